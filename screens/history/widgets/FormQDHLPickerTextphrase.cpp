/*
 * Lets the user search the text phrases and hands back the text of the chosen one. The filter
 * controls lead to Read, which copies them into the definition's filter, has the list core read
 * the phrases and shows them in the tree. Read ends in TakeFocused, which also runs when the focus
 * moves and keeps Text and the OK button in step. OK, Enter and double click all meet in accept,
 * which follows that button. AllowNew has to be set before Open, as ShowTextphrasePicker does.
 */
#include "screens/history/widgets/FormQDHLPickerTextphrase.h"

#include "core/HLFuncsUserParams.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsCategories.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsStateTexts.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/history/HLTextphrasesCommands.h"
#include "screens/history/HLTextphrasesPrint.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/HLFuncsTreeRecordCommands.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLMemoTextphraseMenu.h"
#include "ui/qdHLConnect.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace hl {

namespace {

// Section and key under which the public-only box is stored; the constructor reads and the
// destructor writes them, so renaming either loses the saved state.
constexpr const char* kSection = "dialog_FrmQDHLPickerTextphrase";
constexpr const char* kGlobalOnly = "Filter_GlobalOnly";
constexpr const char* kTreeGUID = "{2FA69BC4-E726-4A59-9120-8A2C916D0504}";

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// The environment is moved into fEnv first and the other members are initialised from fEnv, as the
// parameter is empty by then. This relies on fEnv being declared before them.
TFrmQDHLPickerTextphrase::TFrmQDHLPickerTextphrase(QWidget* owner, THLTextphrasePickerEnv env)
    : TfrmHLBaseDialog(owner), fEnv(std::move(env)), fConnection(*fEnv.Connection), fUser(HLGivenUser(fEnv.User)),
      fDefinition(fUser, fConnection) {
    setObjectName("FrmQDHLPickerTextphrase");
    setWindowTitle("Auswahl");
    HelpTopic = "selector_textphrase.htm";
    setMinimumSize(520, 380);
    resize(640, 480);
    dialogheader->SetTitel(Q("Textbaustein wählen"));
    dialogheader->SetShowText(false);
    btnOk->setText("&Ok");
    btnCancel->setText("Abbruch");
    btnNew = new QPushButton("Neu", paButtons);
    btnNew->setObjectName("btnNew");
    btnNew->setToolTip("Neuen Textbaustein anlegen");
    if (auto* buttons = qobject_cast<QBoxLayout*>(paButtons->layout())) buttons->insertWidget(0, btnNew);

    auto* main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 4, 8, 4);
    auto* filters = new QGridLayout;
    main->addLayout(filters);
    edSearch = new QLineEdit(paMain);
    edSearch->setObjectName("edSearch");
    edSearch->setPlaceholderText("Suche nach Text");
    tsdialogs::AddRow(filters, 0, "&Text", edSearch);
    cbGroup = new QComboBox(paMain);
    cbGroup->setObjectName("cbGroup");
    cbGroup->setToolTip("Filter auf Gruppe");
    cbGroup->addItem(Q("< Alle >"), kHLTextphraseAllGroups);
    const std::vector<std::string> groups = HLTextphraseGroupsToList();
    // A group's number is its position in the list and is kept as item data, because "< Alle >"
    // shifts the rows by one: the first group has number 0 but stands in row 1.
    for (std::size_t i = 0; i < groups.size(); ++i) cbGroup->addItem(Q(groups[i]), static_cast<int>(i));
    tsdialogs::AddRow(filters, 1, "&Gruppe", cbGroup);
    chkbxGlobalOnly = new QCheckBox(QString::fromUtf8("Nur Öffentliche"), paMain);
    chkbxGlobalOnly->setObjectName("chkbxGlobalOnly");
    filters->addWidget(chkbxGlobalOnly, 2, 1);
    chkbxGlobalOnly->setChecked(HLReadUserParam(kSection, kGlobalOnly, Variant(false)).AsBoolean());

    // The core is completed before the tree is created on it below.
    fCore.Connection = &fConnection;
    fCore.Context = tsdialogs::DialogContext(fEnv.Context, fUser, fConnection); // the list acts as the picker's user
    fCore.Store = fEnv.Store;
    fCore.SetTreeGUID(kTreeGUID);
    fCore.Objectname = "Textbausteine";
    fCore.SortColumnDefault = hlctpText;
    fCore.AutoSizeColumnDefault = hlctpText;
    fCore.Options.Exclude(hlopShowFilterVisibility); // phrases are seen by their own rule
    fCore.ReadOnly = true;                           // neither edited nor deleted from the picker
    // Core and definition point to each other, so both links are set; the definition's filter is
    // what Read fills.
    fCore.SetDefinition(&fDefinition);
    fDefinition.SetCore(&fCore);
    // The context menu's "Liste drucken", the listed phrases printed; on no toolbar, and a double click still chooses.
    THLListCommand print;
    print.Id = pmctpPrint;
    print.Text = "Liste &drucken\t\t\t" + HLShortcutText("Ctrl+P");
    print.ImageIndex = 3;
    print.Places = hlcpContextMenu;
    print.Configurable = false;
    // Without a context there is nobody to ask for the right, and the command stays hidden.
    print.Visible = [](const TqdHLListCore& core) {
        return HLRecordCommandVisible(core, hlrcPrint,
                                      core.Context && core.Context->HasRight(hlrights::ViewTextphrases));
    };
    print.Run = [](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        const TSysConfiguration* sys = HLContextSystemSettings(core.Context);
        // Without system settings the print gets an empty template name.
        HLTextphrasesPrint(core, sys ? sys->Printtemplate : std::string(), core.Context.get());
    };
    fCore.Commands.push_back(std::move(print));
    vtvTextphrases = new TqdHLCustomTree(fCore, paMain);
    vtvTextphrases->setObjectName("vtvTextphrases");
    vtvTextphrases->Initialize(0);
    main->addWidget(vtvTextphrases, 1);
    lbCount = new QLabel(paMain);
    lbCount->setObjectName("lbCount");
    main->addWidget(lbCount);

    vtvTextphrases->View()->installEventFilter(this);
    edSearch->installEventFilter(this);
    // Bound to the selection model the view has at this point; a view that is given another model
    // gets a new selection model and would need this connection again.
    HLConnect(vtvTextphrases->View()->selectionModel(), &QItemSelectionModel::currentChanged, this,
              [this] { TakeFocused(); });
    HLConnect(vtvTextphrases->View(), &QAbstractItemView::doubleClicked, this, [this] { accept(); });
    // textChanged also fires when code sets the text, as Open does, so this handler depends on
    // NoEvents.
    HLConnect(edSearch, &QLineEdit::textChanged, this, [this] {
        if (!NoEvents) Read();
    });
    // activated, like clicked below, comes from the user's action and not from setCurrentIndex or
    // setChecked.
    HLConnect(cbGroup, &QComboBox::activated, this, [this] {
        if (!NoEvents) Read();
    });
    HLConnect(chkbxGlobalOnly, &QCheckBox::clicked, this, [this] {
        if (!NoEvents) Read();
    });
    HLConnect(btnNew, &QPushButton::clicked, this, [this] { NewTextphrase(); });
}

TFrmQDHLPickerTextphrase::~TFrmQDHLPickerTextphrase() {
    // Stored however the dialog was closed, so the box is remembered after a cancel too.
    HLWriteUserParam(kSection, kGlobalOnly, Variant(chkbxGlobalOnly->isChecked()));
    delete vtvTextphrases; // the tree shows the core, which goes before the widgets
}

void TFrmQDHLPickerTextphrase::Open(int groupId, const std::string& searchText) {
    // Muted so that presetting the search text does not read the list; the one Read at the end
    // covers all presets.
    NoEvents = true;
    const int index = cbGroup->findData(groupId);
    // Group 2 is found in row 3; a number no entry carries gives -1 and falls back to row 0, all
    // groups.
    cbGroup->setCurrentIndex(index < 0 ? 0 : index);
    edSearch->setText(Q(searchText));
    const std::string program =
        fEnv.ProgramFile.empty() ? QCoreApplication::applicationFilePath().toStdString() : fEnv.ProgramFile;
    btnNew->setVisible(THLTextphrasePickerRules::NewVisible(fUser, program, AllowNew));
    NoEvents = false;
    Read();
    edSearch->setFocus();
}

void TFrmQDHLPickerTextphrase::Read(const std::string& select) {
    // A reference into the definition, so the assignments below change the filter the core reads
    // with.
    THLTextphraseFilter& f = fDefinition.Filter;
    f.FilterText = edSearch->text().toStdString();
    // Stays on for all groups too; that choice is expressed by the number alone.
    f.FilterByGroupId = true;
    f.FilterGroupId = cbGroup->currentData().toInt();
    f.FilterGlobalOnly = chkbxGlobalOnly->isChecked();
    fCore.Read(select);
    vtvTextphrases->ShowState();
    const int count = static_cast<int>(fCore.Nodes().All().size());
    lbCount->setText(Q(THLTextphrasePickerRules::CountText(count)));
    lbCount->setVisible(count > 0);
    // Called directly because a new list need not send a focus change, and Text would then still
    // hold a phrase of the former list.
    TakeFocused();
}

void TFrmQDHLPickerTextphrase::TakeFocused() {
    const THLTreeNode* node = fCore.Nodes().Find(fCore.FocusedKey());
    // The pointer form of any_cast gives null for another record type instead of throwing, so a
    // missing node and a foreign record both end in an empty Text.
    const auto* rec = node ? std::any_cast<TTextphraseRec>(&node->Record) : nullptr;
    Text = rec ? rec->text : std::string();
    btnOk->setEnabled(THLTextphrasePickerRules::OkEnabled(Text));
}

void TFrmQDHLPickerTextphrase::NewTextphrase() {
    std::string text;
    if (!HLShowMemoInputDialogOnForm(this, "Textbaustein anlegen", "Text", text, 0, 0)) return;
    // The phrase takes its group and public flag from the filters in force, and its number lets
    // the following read focus it.
    const std::string nr =
        HLAddTextphrase(fConnection, fUser, text, cbGroup->currentData().toInt(), chkbxGlobalOnly->isChecked());
    Read(nr);
}

void TFrmQDHLPickerTextphrase::accept() {
    // A double click or Enter gets here even while OK is disabled, and then does nothing.
    if (btnOk->isEnabled()) TfrmHLBaseDialog::accept();
}

// Enter in the search edit or on the list chooses as OK does.
bool TFrmQDHLPickerTextphrase::eventFilter(QObject* watched, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                accept();
                // The key counts as handled even if accept refused, so it does not travel on to
                // the dialog's default button.
                return true;
            }
        }
        return TfrmHLBaseDialog::eventFilter(watched, event);
    });
}

bool ShowTextphrasePicker(QWidget* owner, std::string& text, int groupId, bool allowNew, const std::string& searchText,
                          THLTextphrasePickerEnv env) {
    TFrmQDHLPickerTextphrase form(owner ? owner : QApplication::activeWindow(), std::move(env));
    form.AllowNew = allowNew;
    form.Open(groupId, searchText);
    // A cancel leaves the caller's text as it was.
    if (form.exec() != QDialog::Accepted) return false;
    text = form.Text;
    return true;
}

void HLInstallTextphrasePicker(THLTextphrasePickerEnv env) {
    // The environment is copied into the opener, but its connection, user and store are plain
    // pointers and must stay valid as long as the opener is installed.
    HLSetTextphrasePickerOpener([env](QWidget* owner, int group, std::string& text) {
        return ShowTextphrasePicker(owner, text, group, true, std::string(), env);
    });
}

} // namespace hl
