/*
 * Modal dialog that lists project items under a set of filters and hands back the numbers of the
 * ticked ones. ShowProjectItemsSelect builds the form, presets the filters and runs it; the first
 * show event restores the saved choices, reads the list and ticks it completely. A filter change
 * goes through ReadList, which copies the controls into fBinding, reads the tree again and puts
 * the ticks back. The ticks are kept in fTicks apart from the tree nodes, so they outlive a new
 * read, and Chosen() builds the result from them. fShown holds back the filter handlers until the
 * first show event.
 */
#include "screens/prices/widgets/FormProjectItemsSelect.h"

#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsRights.h"
#include "screens/prices/widgets/qdHLPricesFields.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "screens/prices/HLTreeProjectItems.h"
#include "screens/prices/widgets/FormProjectItemEdit.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"
#include "ui/lists/widgets/qdHLToolbarVisibility.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

namespace hl {

namespace {

const char* const kSettingsGuid = "{7B854482-142F-4D37-9F55-24ED9D299DC6}";
// Kept apart from the list's key above, so the visibility bar and the tree each have their own
// settings. With a changed key, settings saved under the old one are no longer found.
const char* const kVisibilityGuid = "{4763FF8E-D928-421C-83D4-4716D1B2F99F}";

// The host name is part of the section, so each machine keeps its own last category: on a host
// "PC7" the section is "frmProjectItemsSelectPC7". Reading and writing must both use this
// function.
std::string Section() {
    return "frmProjectItemsSelect" + QSysInfo::machineHostName().toStdString();
}

} // namespace

TfrmProjectItemsSelect::TfrmProjectItemsSelect(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                                               std::shared_ptr<const THLDesktopContext> opener)
    : TfrmHLBaseDialog(owner), fConnection(connection), fUser(user) {
    setObjectName("frmProjectItemsSelect");
    setWindowTitle("Auswahl Leistungsposten");
    HelpTopic = "projectitem_select.htm";
    setMinimumSize(700, 480);
    resize(900, 640);
    dialogheader->SetTitel("Offene Leistungsposten abrechnen");
    dialogheader->SetText({QString::fromUtf8("Bitte wählen Sie alle Leistungsposten aus, die Sie in die Rechnung "
                                             "übernehmen möchten.")});
    btnOk->setText("&Ok");
    // Nothing is ticked yet; ShowState enables the button as soon as there is a tick.
    btnOk->setEnabled(false);
    btnCancel->setText("Abbruch");

    auto* main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 4, 8, 4);
    auto* filters = new QGridLayout;
    filters->setColumnStretch(1, 1);
    // One context for the pickers, the visibility bar and the list core, made from the opener's
    // context with this dialog's user and connection.
    const std::shared_ptr<const THLDesktopContext> context = tsdialogs::DialogContext(opener, user, connection);
    edClient = new THLPickClient(paMain);
    tsdialogs::AddRow(filters, 0, "&Kunde", edClient);
    // The label made by AddRow sits in column 0 of the row. It is kept so that SetClientShown can
    // hide it together with the picker.
    if (QLayoutItem* label = filters->itemAtPosition(0, 0)) lbClient = label->widget();
    edProject = new THLPickProject(paMain);
    tsdialogs::AddRow(filters, 1, "&Projekt", edProject);
    edUser = new THLPickUser(paMain);
    tsdialogs::AddRow(filters, 2, "&Mitarbeiter", edUser);
    for (THLCustomPicker* picker : {static_cast<THLCustomPicker*>(edClient), static_cast<THLCustomPicker*>(edProject),
                                    static_cast<THLCustomPicker*>(edUser)}) {
        picker->Connection = &connection; // the pickers read their texts on the dialog's connection
        picker->Context = context;        // and act as its user
    }
    cbItemCategory = new QComboBox(paMain);
    // Cancelled categories and the one with the fixed number are left out of the choice.
    pricesfields::FillCategories(cbItemCategory, connection,
                                 "select itemcategoryname, itemcategory_nr, color from itemcategory where storniert is "
                                 "null and itemcategory_nr <> '{11111111-1111-1111-1111-111111111111}' order by "
                                 "itemcategoryname");
    // Must stay at index 0 with empty data: showEvent falls back to index 0, and ReadList then
    // passes an empty category number to the binding.
    cbItemCategory->insertItem(0, "< Alle >", QString());
    tsdialogs::AddRow(filters, 3, "Leistungs&kategorie", cbItemCategory);
    edSearch = new THLSearchEdit(paMain);
    tsdialogs::AddRow(filters, 4, "Leistungs&name", edSearch);
    edFrom = new THLPickDate(paMain);
    edFrom->setToolTip("Abrechnungsbeginn");
    edTill = new THLPickDate(paMain);
    edTill->setToolTip("Abrechnungsende");
    tsdialogs::AddRow(filters, 5, "Von",
                      tsdialogs::Row(paMain, {edFrom, tsdialogs::Label(paMain, "Bis"), edTill}, false));
    main->addLayout(filters);
    SetClientShown(false);
    tbVisibility = new TqdHLToolbarVisibility(paMain, context);
    tbVisibility->Presenter.SetObjectType(hlotProjectItem);
    tbVisibility->Presenter.SetShowButtons(HLVisibilityButton(hltbOwn) | HLVisibilityButton(hltbWorkgroup) |
                                               HLVisibilityButton(hltbAll) | HLVisibilityButton(hltbInChargeOfProject),
                                           true);
    tbVisibility->SetSettingsGUID(kVisibilityGuid);
    tbVisibility->VisibilityFacts = [this] { return HLVisibilityFactsOf(THLDesktopUser(fUser), &fConnection); };
    // Another visibility mode reads the list again and ticks everything it shows, unlike the other
    // filters, which only bring back the earlier ticks.
    tbVisibility->OnButtonClick = [this] {
        fCore.SetVisibilitymode(tbVisibility->VisibilityMode());
        ReadList();
        CheckAll(true);
    };
    main->addWidget(tbVisibility);

    fCore.ClassName = "TfrmProjectItemsSelect";
    fCore.Objectname = "Leistungsposten";
    fCore.SetTreeGUID(kSettingsGuid);
    fCore.Options.Include(hlopCheckboxSupport);
    fCore.Options.Include(hlopActionDisabledPrint);
    fCore.Toolbars.HasMain = false;
    fCore.Connection = &connection;
    fCore.Context = context;
    // Without a store for user parameters the list works on the dialog's own one. showEvent later
    // gives the visibility bar the same store.
    if (!HLUserParamStore()) fCore.Store = &fStore;
    fBinding.User = &user;
    fBinding.WorkgroupsActive = HLWorkgroupsActive(HLContextSystemSettings(context));
    fCore.VisibilityRights = HLProjectItemsVisibilityRights();
    fCore.SetDefinition(&fBinding);
    vtvProjectItems = new TqdHLCustomTree(fCore, paMain);
    main->addWidget(vtvProjectItems, 1);
    lbCount = new QLabel(paMain);
    main->addWidget(lbCount);

    // Copies the check state of every listed node into fTicks. Items that the present filters
    // leave out are not touched, so their ticks stay.
    fEvents += fCore.Checked.Connect([this] {
        for (const THLTreeNode* node : fCore.Nodes().All())
            fTicks.Checked(node->Key, node->CheckState == csCheckedNormal);
        ShowState();
    });
    HLConnect(edSearch, &THLSearchEdit::ButtonClicked, this, [this] { ReadList(); });
    HLConnect(cbItemCategory, &QComboBox::currentIndexChanged, this, [this] {
        // While the form is being prepared fShown is false, so presetting a filter does not start
        // a read; showEvent does one read for all of them.
        if (fShown) ReadList();
    });
    HLConnect(edClient, &THLCustomPicker::SelectionChanged, this, [this] {
        // The client is passed to the project picker before the list is read, as the project
        // passes itself to the user picker below.
        edProject->Setclient_nr(edClient->client_nr());
        if (fShown) ReadList();
    });
    HLConnect(edProject, &THLCustomPicker::SelectionChanged, this, [this] {
        edUser->project_nr = edProject->project_nr();
        if (fShown) ReadList();
    });
    HLConnect(edUser, &THLCustomPicker::SelectionChanged, this, [this] {
        if (fShown) ReadList();
    });
    for (THLPickDate* date : {edFrom, edTill})
        HLConnect(date, &QDateEdit::editingFinished, this, [this] {
            if (fShown) ReadList();
        });
    // The popup menu: "Bearbeiten", "Alle auswählen" and "Alles abwählen".
    const auto command = [](int id, const char* text) {
        THLListCommand c = HLListCommand({}, id, text, text, -1, hlcpContextMenu);
        c.Configurable = false;
        return c;
    };
    THLListCommand edit = command(1, "Bearbeiten");
    edit.ImageIndex = 2;
    edit.Enabled = [this](const TqdHLListCore& core) {
        return HLUserHasRightByRules(fUser, hlrights::EditProjectItem) && core.Nodes().Find(core.FocusedKey());
    };
    edit.Run = [this](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        // Runs the same handler as a double click, so both ways share the check of the right and
        // the reading afterwards. It is assigned further down, before a command can run.
        if (const THLTreeNode* node = core.Nodes().Find(core.FocusedKey())) fBinding.OnDoubleClick(*node);
    };
    THLListCommand all = command(2, "Alle auswählen");
    all.Shortcut = "Ctrl+A";
    all.Enabled = [this](const TqdHLListCore& core) { return fTicks.Chosen().size() < core.Nodes().All().size(); };
    all.Run = [this](TqdHLListCore&, const THLListCommand&, const std::string&) { CheckAll(true); };
    THLListCommand none = command(3, "Alles abwählen");
    none.Enabled = [this](const TqdHLListCore&) { return !fTicks.Chosen().empty(); };
    none.Run = [this](TqdHLListCore&, const THLListCommand&, const std::string&) { CheckAll(false); };
    fCore.Commands = {edit, HLCommandSeparator(hlcpContextMenu), all, none};
    fBinding.DefaultCommand = edit.Id; // "Bearbeiten" in bold
    fBinding.OnDoubleClick = [this](const THLTreeNode& node) {
        // A copy, because ShowProjectItemEdit takes the number by non-const reference and the key
        // of the node is const.
        std::string nr = node.Key;
        if (!HLUserHasRightByRules(fUser, hlrights::EditProjectItem) || nr.empty()) return false;
        // The empty project, user and client and the zero dates only matter for a new item; here
        // the number is never empty. The list is read again only when the user saved.
        if (ShowProjectItemEdit(this, nr, std::string(), std::string(), std::string(), 0, 0, 0, false, &fConnection,
                                &fUser))
            ReadList();
        return true;
    };
}

// The tree works on fCore, a member. Members are destroyed before the base class deletes the child
// widgets, so the tree has to go first, while its core still exists.
TfrmProjectItemsSelect::~TfrmProjectItemsSelect() {
    delete vtvProjectItems;
    vtvProjectItems = nullptr;
}

void TfrmProjectItemsSelect::SetClientShown(bool shown) {
    edClient->setVisible(shown);
    if (lbClient) lbClient->setVisible(shown);
}

void TfrmProjectItemsSelect::ReadList() {
    // With the client row hidden, the number set by ShowProjectItemsSelect stays in force.
    // isVisibleTo tells whether the row was hidden on purpose, even while the dialog itself is not
    // on screen.
    if (edClient->isVisibleTo(this)) fBinding.Client_Nr = edClient->client_nr();
    fBinding.Project_Nr = edProject->project_nr();
    fBinding.User_Nr = edUser->user_nr();
    fBinding.Category_Nr = cbItemCategory->currentData().toString().toStdString();
    fBinding.SearchText = edSearch->Searchtext();
    fBinding.From = edFrom->Date();
    fBinding.Till = edTill->Date();
    if (!fCore.IsInitialized()) vtvProjectItems->Initialize(0);
    // Passing the focused key asks for the same row again after the read.
    vtvProjectItems->Read(fCore.FocusedKey());
    // The check marks of the nodes are set again from fTicks, matched by key; ticks without a
    // listed node stay in fTicks.
    fCore.ChangeValues([this](THLTreeNodes& nodes) {
        for (THLTreeNode* node : nodes.All())
            if (fTicks.IsChosen(node->Key)) node->CheckState = csCheckedNormal;
    });
    ShowState();
}

// Changes the nodes and fTicks together, for the listed items only. Unticking all therefore leaves
// the ticks of items that a filter hides at the moment.
void TfrmProjectItemsSelect::CheckAll(bool checked) {
    fCore.ChangeValues([checked](THLTreeNodes& nodes) {
        for (THLTreeNode* node : nodes.All()) node->CheckState = checked ? csCheckedNormal : csUncheckedNormal;
    });
    for (const THLTreeNode* node : fCore.Nodes().All()) fTicks.Checked(node->Key, checked);
    ShowState();
}

// Joins the numbers with ";" and no trailing separator: ticks A and B give "A;B", no ticks give an
// empty string.
std::string TfrmProjectItemsSelect::Chosen() const {
    std::string out;
    for (const std::string& nr : fTicks.Chosen()) out += (out.empty() ? "" : ";") + nr;
    return out;
}

void TfrmProjectItemsSelect::ShowState() {
    const int listed = static_cast<int>(fCore.Nodes().All().size());
    // Counts the ticks in fTicks, not the ticked rows. After ticking 5 items and narrowing the
    // filter to 2 of them, listed is 2 and ticked is still 5, and Chosen() returns all 5.
    const int ticked = static_cast<int>(fTicks.Chosen().size());
    lbCount->setText(HLQ(HLProjectItemsSelectCountText(listed, ticked)));
    btnOk->setEnabled(ticked > 0);
}

void TfrmProjectItemsSelect::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        TfrmHLBaseDialog::showEvent(event);
        // A dialog can get further show events; the settings, the first read and the full ticking
        // must happen once, or the user's choice would be overwritten.
        if (fShown) return;
        const std::string category = HLReadUserParam(Section(), "cbItemCategory", Variant(std::string())).AsString();
        const int index = cbItemCategory->findData(HLQ(category));
        // findData gives -1 for a category that is no longer offered; max turns that into 0, "<
        // Alle >".
        cbItemCategory->setCurrentIndex(std::max(0, index));
        tbVisibility->Store = fCore.Store;
        tbVisibility->ReadSettings();
        // The restored mode has to reach the core before the first read below.
        if (tbVisibility->isVisibleTo(this)) fCore.SetVisibilitymode(tbVisibility->VisibilityMode());
        // Set after the saved category is restored, so that this change does not cause a read of
        // its own.
        fShown = true;
        ReadList();
        CheckAll(true); // OK at once takes every open item
        edSearch->setFocus();
    });
}

// Returns true only after OK, with the numbers in projectitemNrs. Without a connection or after a
// cancel it returns false and leaves projectitemNrs as it was.
bool ShowProjectItemsSelect(QWidget* owner, const std::string& client_nr, const std::string& project_nr,
                            const std::string& user_nr, std::string& projectitemNrs, const std::string& searchText,
                            TDateTime from, TDateTime till, THLADConnection* connection, const THLUserContext* user,
                            std::shared_ptr<const THLDesktopContext> opener) {
    THLADConnection* c = connection;
    if (!c) return false;
    TfrmProjectItemsSelect form(HLGetOwnerForm(owner), *c, HLGivenUser(user), std::move(opener));
    form.CenterOnOwner = true;
    // Given to the binding directly, because ReadList takes the client from the picker only while
    // the row is shown.
    form.Binding().Client_Nr = client_nr;
    if (!client_nr.empty()) {
        form.SetClientShown(true);
        form.edClient->Setclient_nr(client_nr);
        form.edProject->Setclient_nr(client_nr);
    }
    form.edProject->Setproject_nr(project_nr);
    form.edUser->project_nr = project_nr;
    form.edUser->Setuser_nr(user_nr);
    if (!searchText.empty()) form.edSearch->SetSearchtext(searchText);
    form.edFrom->SetDate(from);
    form.edTill->SetDate(till);
    const bool ok = form.exec() == QDialog::Accepted;
    // The visibility mode and the category are saved after a cancel too, so this stands before the
    // check of ok.
    form.tbVisibility->WriteSettings();
    HLWriteUserParam(Section(), "cbItemCategory", Variant(form.cbItemCategory->currentData().toString().toStdString()));
    if (!ok) return false;
    projectitemNrs = form.Chosen();
    return true;
}

} // namespace hl
