/*
 * Offers the catalogue templates in two windows built on the same tree: a modeless manager, kept
 * to one instance, and a modal dialog that returns the chosen numbers. In both, a BeforeRead hook
 * copies the current filter inputs into the tree's binding, so typed text takes effect with the
 * next read. In the selection dialog, focus, check marks and double clicks feed fSelection, and
 * ShowState derives the count and the Ok button from it. ReadList is the path for a new search: it
 * rereads the tree, then restores marks and focus.
 */
#include "screens/prices/widgets/FormCatalogItems.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/prices/widgets/FormCatalogItemEdit.h"
#include "screens/prices/widgets/qdHLTreeCatalogItems.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

namespace hl {

namespace {

const char* const kManagerGuid = "{953FBBB2-BBF0-48EF-A6C1-2BD1C849C5A2}";
const char* const kSelectionGuid = "{DA341D5C-6B22-406D-B18B-AA17F9A63976}";

QPointer<TfrmCatalogItemManager>& TheManager() {
    // A QPointer turns null when its object is destroyed. With WA_DeleteOnClose this makes the
    // next call after closing build a new window rather than use a dead one.
    static QPointer<TfrmCatalogItemManager> manager;
    return manager;
}

// The user-parameter section of the selection dialog: the form's name and the computer's name.
std::string SelectionSection() {
    // No separator: on a computer named PC7 the section is FrmCatalogItemsPC7. Reading in
    // showEvent and writing after the dialog both use it, so the remembered category belongs to
    // one computer.
    return "FrmCatalogItems" + QSysInfo::machineHostName().toStdString();
}

} // namespace

TfrmCatalogItemManager::TfrmCatalogItemManager(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                                               const std::shared_ptr<const THLDesktopContext>& opener)
    : TfrmHLBaseDialog(owner) {
    setObjectName("frmCatalogItemManager");
    setWindowTitle("Leistungsvorlagen");
    HelpTopic = "catalogitemmanager.htm";
    setModal(false);
    setMinimumSize(700, 460);
    resize(900, 560);
    dialogheader->SetTitel("Leistungsvorlagen");
    dialogheader->SetText({QString::fromUtf8("Hier sehen Sie alle möglichen zu erbringenden Leistungen im "
                                             "Gesamtüberblick.")});
    btnOk->setVisible(false);
    btnCancel->setText(QString::fromUtf8("Schließen"));
    auto* main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 4, 8, 4);
    auto* search = new QGridLayout;
    edSearch = new THLSearchEdit(paMain);
    edSearch->SetEmptyText("Text");
    tsdialogs::AddRow(search, 0, "Suche", edSearch);
    main->addLayout(search);
    vtvCatalogitems = new TqdHLTreeCatalogItems(kManagerGuid, paMain);
    vtvCatalogitems->DoubleClickToEdit = true;
    vtvCatalogitems->Binding().OfferedColumns = {hlcicItemnumber,   hlcicActive,           hlcicItemname,
                                                 hlcicPricePayable, hlcicPriceAccountable, hlcicQuantity,
                                                 hlcicTotalPayable, hlcicTotalAccountable, hlcicCategory};
    vtvCatalogitems->BeforeRead = [this] { vtvCatalogitems->Binding().FilterText = edSearch->Searchtext(); };
    vtvCatalogitems->Core().Context = opener;
    vtvCatalogitems->Connect(user, connection);
    main->addWidget(vtvCatalogitems, 1);
    HLConnect(edSearch, &THLSearchEdit::ButtonClicked, this, [this] { vtvCatalogitems->Read(); });
}

// Reads at each show event, so the first display fills the list. ShowCatalogItemManager on a
// window that is already visible raises it without a new show event, and the list stays as it was.
void TfrmCatalogItemManager::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        TfrmHLBaseDialog::showEvent(event);
        setWindowTitle(HLQ(HLGetCaptionWithWorkgroups(HLContextUser(vtvCatalogitems->Core().Context),
                                                      "Leistungsvorlagen", vtvCatalogitems->Core().Connection)));
        vtvCatalogitems->Read();
    });
}

void TfrmCatalogItemManager::closeEvent(QCloseEvent* event) {
    HLGuardHandler([&] {
        vtvCatalogitems->Core().Close();
        TfrmHLBaseDialog::closeEvent(event);
    });
}

bool ShowCatalogItemManager(QWidget* owner, THLADConnection* connection, const THLUserContext* user,
                            const std::shared_ptr<const THLDesktopContext>& opener) {
    // The arguments count when the window is built. While it is open, owner, connection, user and
    // opener of a later call are ignored and the existing window comes to the front. The result is
    // true on each path, even when a missing connection prevents the window.
    QPointer<TfrmCatalogItemManager>& manager = TheManager();
    if (!manager) {
        THLADConnection* c = connection;
        if (!c) return true;
        manager = new TfrmCatalogItemManager(HLGetOwnerForm(owner), *c, HLGivenUser(user), opener);
        manager->setAttribute(Qt::WA_DeleteOnClose);
    }
    manager->show();
    manager->raise();
    manager->activateWindow();
    return true;
}

TfrmCatalogItems::TfrmCatalogItems(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                                   bool multiple, const std::shared_ptr<const THLDesktopContext>& opener)
    : TfrmHLBaseDialog(owner), fConnection(connection), fUser(user), fSelection(multiple) {
    setObjectName("FrmCatalogItems");
    setWindowTitle("Auswahl");
    HelpTopic = "selector_catalogitems.htm";
    setMinimumSize(640, 440);
    resize(760, 540);
    dialogheader->SetTitel("Leistungskatalog");
    dialogheader->SetText(
        {QString::fromUtf8(multiple ? "Bitte wählen Sie einen oder mehrere vordefinierten Leistungsposten aus dem "
                                      "Leistungkatalog aus."
                                    : "Bitte wählen Sie einen vordefinierten Leistungsposten aus dem Leistungkatalog "
                                      "aus.")});
    btnOk->setText("&Ok");
    btnOk->setEnabled(false);
    btnCancel->setText("Abbruch");
    btnNew = new QPushButton("&Neu", paButtons);
    btnNew->setToolTip("Neue Leistungsvorlage anlegen");
    btnNew->setVisible(HLUserHasRightByRules(user, hlrights::NewCatalogItems));
    static_cast<QBoxLayout*>(paButtons->layout())->insertWidget(0, btnNew);

    auto* main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 4, 8, 4);
    auto* filters = new QGridLayout;
    cbItemCategory = new QComboBox(paMain);
    cbItemCategory->addItem("< Alle >", QString());
    // If the query yields no object, the box keeps "< Alle >" alone. Rows with an empty key are
    // skipped, as they could not serve as a category filter.
    if (THLDBQueryPtr q = HLDBOpenSql(&connection,
                                      "select itemcategoryname, itemcategory_nr from itemcategory where storniert is "
                                      "null and itemcategory_nr <> '{11111111-1111-1111-1111-111111111111}' order by "
                                      "itemcategoryname",
                                      THLDBParams(), true))
        for (q->First(); !q->Eof(); q->Next())
            if (HLCheckGuidNotEmpty(q->FieldByName("itemcategory_nr").AsString()))
                cbItemCategory->addItem(HLQ(q->FieldByName("itemcategoryname").AsString()),
                                        HLQ(q->FieldByName("itemcategory_nr").AsString()));
    tsdialogs::AddRow(filters, 0, "Leistungs&kategorie", cbItemCategory);
    edSearch = new THLSearchEdit(paMain);
    tsdialogs::AddRow(filters, 1, "Leistungsna&me/Nr.", edSearch);
    main->addLayout(filters);

    vtvCatalogitems = new TqdHLTreeCatalogItems(kSelectionGuid, paMain);
    THLCatalogItemsBinding& b = vtvCatalogitems->Binding();
    b.ShowSystemRecords = true;
    b.FilterStatus = hlfsciActiveOnly;
    b.CheckBoxes = multiple;
    b.OfferedColumns = {hlcicItemnumber, hlcicItemname, hlcicPricePayable, hlcicPriceAccountable, hlcicQuantity};
    vtvCatalogitems->Core().Options.Include(hlopActionDisabledPrint);
    vtvCatalogitems->BeforeRead = [this] {
        THLCatalogItemsBinding& binding = vtvCatalogitems->Binding();
        binding.FilterText = edSearch->Searchtext();
        binding.FilterItemCategory_Nr = cbItemCategory->currentData().toString().toStdString();
    };
    vtvCatalogitems->Core().Context = opener;
    vtvCatalogitems->Connect(user, connection);
    main->addWidget(vtvCatalogitems, 1);
    lbCount = new QLabel(paMain);
    main->addWidget(lbCount);

    TqdHLListCore& core = vtvCatalogitems->Core();
    HLConnect(edSearch, &THLSearchEdit::ButtonClicked, this, [this] { ReadList(vtvCatalogitems->FocusedTemplate()); });
    HLConnect(cbItemCategory, &QComboBox::currentIndexChanged, this, [this] {
        // Before fShown is set, the index change comes from showEvent restoring the saved
        // category, and showEvent reads the list itself right after. Without the test the list
        // would be read twice.
        if (fShown) ReadList(vtvCatalogitems->FocusedTemplate());
    });
    // Bound to the selection model the view has now. Qt creates another one when a view gets a new
    // model, so setting a model later would silently cut this link.
    HLConnect(vtvCatalogitems->Tree().View()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        fSelection.Focused(vtvCatalogitems->FocusedTemplate());
        ShowState();
    });
    fEvents += core.Checked.Connect([this, &core] {
        // Goes through all loaded nodes, not just the one clicked, and reports marked and unmarked
        // templates alike; nodes without a template are skipped. Choices from an earlier search
        // that are not loaded now are not reported as unchecked, and thus stay chosen.
        for (const THLTreeNode* node : core.Nodes().All())
            if (THLCatalogItemsBinding::TemplateOf(*node))
                fSelection.Checked(node->Key, node->CheckState == csCheckedNormal);
        ShowState();
    });
    vtvCatalogitems->Tree().View()->installEventFilter(this);
    // A double click on a template chooses it as "&Ok" does.
    vtvCatalogitems->Binding().OnDoubleClick = [this](const THLTreeNode& node) {
        // False for a node without a template tells the tree that the double click was not used.
        // Focused comes before Accept, because Accept looks at the selection's state.
        if (!THLCatalogItemsBinding::TemplateOf(node)) return false;
        fSelection.Focused(node.Key);
        Accept();
        return true;
    };
    // Removes the links from btnOk to this dialog, those made by the base class included, so that
    // a click runs Accept alone. It has to stand before the next line, whose link it would remove
    // too.
    disconnect(btnOk, nullptr, this, nullptr);
    HLConnect(btnOk, &QPushButton::clicked, this, [this] { Accept(); });
    HLConnect(btnNew, &QPushButton::clicked, this, [this] {
        std::string nr;
        if (ShowCatalogItemEdit(this, nr, &fConnection, &fUser,
                                HLContextSystemSettings(vtvCatalogitems->Core().Context)))
            ReadList(nr);
        ShowState();
    });
}

void TfrmCatalogItems::ReadList(const std::string& select) {
    // The marks are set again from fSelection after Read and before Tree().ShowState, which shows
    // them. Example: A is marked, a search lists just B, the next one lists A again; IsChosen is
    // still true for A and its mark returns.
    vtvCatalogitems->Read(select);
    TqdHLListCore& core = vtvCatalogitems->Core();
    if (fSelection.Multiple()) // the choices survive new searches
        for (const THLTreeNode* node : core.Nodes().All())
            if (THLCatalogItemsBinding::TemplateOf(*node) && fSelection.IsChosen(node->Key))
                const_cast<THLTreeNode*>(node)->CheckState = csCheckedNormal;
    vtvCatalogitems->Tree().ShowState();
    fSelection.Focused(vtvCatalogitems->FocusedTemplate());
    edSearch->selectAll();
    ShowState();
}

void TfrmCatalogItems::ShowState() {
    const int nodes = static_cast<int>(vtvCatalogitems->Core().Nodes().All().size());
    lbCount->setText(HLQ(fSelection.CountText(nodes)));
    btnOk->setEnabled(fSelection.OkEnabled());
}

bool TfrmCatalogItems::eventFilter(QObject* watched, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        if (watched == vtvCatalogitems->Tree().View() && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Return on the list acts like Ok and is swallowed. With a modifier, or with nothing
            // to accept, the key goes on to the base class.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier &&
                fSelection.OkEnabled()) {
                Accept();
                return true;
            }
        }
        return TfrmHLBaseDialog::eventFilter(watched, event);
    });
}

void TfrmCatalogItems::Accept() {
    // A double click arrives here without passing the button, so the button being disabled would
    // not stop it.
    if (!fSelection.OkEnabled()) return;
    accept();
}

void TfrmCatalogItems::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        TfrmHLBaseDialog::showEvent(event);
        if (fShown) return;
        const std::string category =
            HLReadUserParam(SelectionSection(), "cbItemCategory", Variant(std::string())).AsString();
        const int index = cbItemCategory->findData(HLQ(category));
        // findData gives -1 for a saved category that is no longer offered; max(0, -1) then
        // selects entry 0, "< Alle >".
        cbItemCategory->setCurrentIndex(std::max(0, index));
        fShown = true;
        ReadList(StartupCatalogItem_nr);
        edSearch->setFocus();
    });
}

bool ShowCatalogItemsSelect(QWidget* owner, std::string& catalogitemNrs, const std::string& searchText, bool multiple,
                            THLADConnection* connection, const THLUserContext* user,
                            const std::shared_ptr<const THLDesktopContext>& opener) {
    THLADConnection* c = connection;
    if (!c) return false;
    TfrmCatalogItems form(HLGetOwnerForm(owner), *c, HLGivenUser(user), multiple, opener);
    form.CenterOnOwner = true;
    if (!searchText.empty()) form.edSearch->SetSearchtext(searchText);
    // Takes the first number of the list as the one to focus: "A;B" gives "A". Without a semicolon
    // find returns npos and substr keeps the whole text; an empty text stays empty.
    form.StartupCatalogItem_nr = catalogitemNrs.substr(0, catalogitemNrs.find(';'));
    const bool ok = form.exec() == QDialog::Accepted;
    // Written after a cancel as well, so the category is remembered either way. The form is on the
    // stack, so its combo box is still readable after exec.
    HLWriteUserParam(SelectionSection(), "cbItemCategory",
                     Variant(form.cbItemCategory->currentData().toString().toStdString()));
    // On cancel the caller's string keeps its former numbers.
    if (!ok) return false;
    catalogitemNrs = form.Selection().Accept();
    return true;
}

} // namespace hl
