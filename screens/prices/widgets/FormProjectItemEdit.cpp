/*
 * Records one service item of a project, priced either by quantity and unit price or, for a
 * billing period, from the time entries of that period. fPresenter holds the values and rules;
 * DisplayData and GetData carry them to and from the widgets. For a billing period SumPeriod
 * starts a read of the time list: ApplyTimesFilter narrows it at the start, TakeTimesSums hands
 * the totals to the presenter at the end. fNoEvents and IsDisplayingData keep values set by code
 * from being handled as input. ShowProjectItemEdit builds the form, opens the item and runs it
 * modally.
 */
#include "screens/prices/widgets/FormProjectItemEdit.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsText.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCategories.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/widgets/HLFRQtOutputs.h"
#include "screens/prices/HLTreeCatalogItems.h"
#include "screens/prices/widgets/FormCatalogItems.h"
#include "screens/prices/widgets/qdHLCurrencyCombo.h"
#include "screens/prices/widgets/qdHLPricesFields.h"
#include "screens/timestamps/HLTimestampsViewer.h"
#include "screens/timestamps/HLTreeTimestamps.h"
#include "screens/timestamps/widgets/qdHLTimestampsDialogList.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/HLFuncsDesktopRules.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdHLDateRange.h"
#include "ui/components/qdPanels.h"
#include "ui/dialogs/qdHLUserdefinedFields.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"
#include "ui/qdHLConnect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace hl {

using namespace pricesfields;

namespace {

constexpr const char* kSection = kHLProjectItemEditSection;
constexpr const char* kTimesGuid = "{7FBCA36A-A4CC-4BDD-B0E5-B178C9604FDE}";
constexpr const char* kTimesCaption = "Zeitstempel im Abrechnungszeitraum";

// Passes the base's load and save on to the presenter. Load works on the dialog's own fArgs, so
// what the presenter's Open writes there is at hand when TFrmProjectItemEdit::Open copies fArgs
// back to its caller.
class TProjectItemRecord : public THLRecordEditor {
public:
    TProjectItemRecord(THLProjectItemEditPresenter& p, THLProjectItemEditArgs& args) : fP(p), fArgs(args) {}
    bool Load(const std::string& guid) override {
        fArgs.ProjectItem_Nr = guid;
        return fP.Open(fArgs);
    }
    bool Save() override { return fP.Save(); }
    std::string JSON() const override { return fP.Record().projectitem_nr + "\n" + fP.Record().projectitemname; }
    std::string Number() const override { return fP.Record().projectitem_nr; }

private:
    THLProjectItemEditPresenter& fP;
    THLProjectItemEditArgs& fArgs;
};

} // namespace

// The order matters: the context comes before the pickers that share it, the combo boxes are
// filled before their handlers are connected, and no item is loaded yet, which is left to Open.
// The presenter gets the clock as a function, so that it can ask for the time when it needs it.
TFrmProjectItemEdit::TFrmProjectItemEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                                         double defaultVat, int systemCurrency, THLDocumentPrintOutputs* outputs,
                                         const TSysConfiguration* sys, std::shared_ptr<const THLDesktopContext> opener)
    : TfrmHLBaseDBObject(owner), fConnection(connection), fUser(user),
      fPresenter(
          connection, user, [] { return Now(); }, defaultVat, systemCurrency) {
    setObjectName("FrmProjectItemEdit");
    fPresenter.Sys = sys;
    // The dialog's user, whose entries the time list shows and as whom the pickers and the comment act; the printed
    // list goes out through the outputs given, else through the desktop's print dialogs.
    static THLQtDocumentPrintOutputs desktop;
    // Either branch builds a new context object, so the connection and the outputs set below
    // change this dialog's copy and not the opener's.
    auto dialogContext =
        opener ? std::make_shared<THLDesktopContext>(*tsdialogs::DialogContext(opener, user, connection))
               : std::make_shared<THLDesktopContext>(HLDesktopContextOfProgram(user, outputs ? outputs : &desktop));
    dialogContext->Connections.Main = &connection; // the dialog's connection, not the program's
    if (opener && outputs) dialogContext->Outputs = outputs;
    // From here the context is read-only; the handlers below capture this pointer by value and so
    // keep it alive.
    const std::shared_ptr<const THLDesktopContext> context = dialogContext;
    setWindowTitle("Leistung");
    Title = "Leistung erfassen";
    HelpTopic = "projectitem_edit.htm";
    dialogheader->SetTitel(HLQ(Title));
    dialogheader->SetShowObjectInfoCreated(true);
    setMinimumSize(640, 560);
    resize(700, 600);
    SetRecord(std::make_unique<TProjectItemRecord>(fPresenter, fArgs));

    auto* main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 4, 8, 4);
    lbMessageBookingArchive = tsdialogs::MessageLabel(paMain);
    lbMessageBookingArchive->setText(QString::fromUtf8("Diese Leistung wurde bereits in einem Buchungsarchiv "
                                                       "festgeschrieben und kann nicht mehr geändert werden."));
    main->addWidget(lbMessageBookingArchive);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    main->addLayout(grid);
    int row = 0;
    edProject = new THLPickProject(paMain);
    tsdialogs::AddRow(grid, row++, "&Projekt", edProject);
    edUser = new THLPickUser(paMain);
    tsdialogs::AddRow(grid, row++, "&Mitarbeiter", edUser);
    edCatalogItem = new THLPickCatalogItem(paMain);
    // The casts give the three pickers one type, without which the braced list would not compile.
    for (THLCustomPicker* picker : {static_cast<THLCustomPicker*>(edProject), static_cast<THLCustomPicker*>(edUser),
                                    static_cast<THLCustomPicker*>(edCatalogItem)}) {
        picker->Connection = &connection; // the pickers read their texts on the dialog's connection
        picker->Context = context;
    }
    btnCatalogManager = tsdialogs::EditButton(paMain, "Leistungsvorlagenverwaltung öffnen");
    btnCatalogManager->setText("Verwaltung");
    tsdialogs::AddRow(grid, row++, "&Vorlage", tsdialogs::WithButtons(paMain, edCatalogItem, {btnCatalogManager}));
    // The pages "Allgemein" and "Benutzerdefinierte Felder" below the assignment.
    pc = new QTabWidget(paMain);
    pc->setObjectName("pc");
    main->addWidget(pc, 1);
    auto* general = new QWidget(pc);
    pc->addTab(general, "Allgemein");
    // grid and row start again for the page. The fields below are created under paMain, but Qt
    // moves a widget to the parent of the layout it is added to, so they end up on this page.
    grid = new QGridLayout(general);
    grid->setColumnStretch(1, 1);
    row = 0;
    edUserdefined = new TqdHLUserdefinedFields(pc);
    edUserdefined->Tablename = "projectitems";
    // DisplayData and GetData run over the same five fields, index 0 to 4 in the presenter and
    // field 1 to 5 in this widget.
    edUserdefined->FieldCount = 5;
    edUserdefined->Connection = &fConnection;
    edUserdefined->HasRight = [this] { return HLUserHasRight(fUser, kUserFieldsRight); };
    pc->addTab(edUserdefined, "Benutzerdefinierte Felder");
    edName = new QLineEdit(paMain);
    edName->setMaxLength(80);
    chkbxAddToCatalog = new QCheckBox(QString::fromUtf8("Zu Leistungskatalog hinzufügen"), paMain);
    tsdialogs::AddRow(grid, row++, "&Bezeichnung", tsdialogs::Row(paMain, {edName, chkbxAddToCatalog}));
    edDate = new THLPickDate(paMain);
    edLocation = tsdialogs::LocationCombo(paMain);
    edLocation->MaxItemCount = 30;
    edLocation->setMinimumWidth(260);
    if (HLUserParamStore()) edLocation->Open(false); // without a store there is no list to read
    tsdialogs::AddRow(
        grid, row++, "Erbringungs&datum",
        tsdialogs::Row(paMain, {edDate, tsdialogs::Label(paMain, "Erbringungso&rt", edLocation), edLocation}, false));
    cbCategory = new QComboBox(paMain);
    edVat = new TqdHLDoubleSpinBox(paMain);
    edVat->setRange(-1, 100);
    edVat->setDecimals(2);
    edVat->setLocale(QLocale(QLocale::German));
    btnCategories = tsdialogs::EditButton(paMain, "Leistungskategorien verwalten");
    // "Leistungskategorien verwalten" would open the program's category window, which it has not: hidden for all
    btnCategories->setVisible(false);
    tsdialogs::AddRow(grid, row++, "K&ategorie",
                      tsdialogs::Row(paMain, {tsdialogs::WithButtons(paMain, cbCategory, {btnCategories}),
                                              tsdialogs::Label(paMain, "Mwst.%"), edVat}));
    cbCurrency = new TqdHLCurrencyCombo(paMain, systemCurrency);

    tsdialogs::AddRow(grid, row++, "&Währung", cbCurrency);
    edQuantity = new TqdHLDoubleSpinBox(paMain);
    // Set before values arrive, since a spin box rounds to its decimals and clamps to its range:
    // with Qt's defaults 0.3333 would become 0.33 and 120 would become 99.99.
    edQuantity->setDecimals(4);
    edQuantity->setRange(0, 999999999);
    edQuantity->setLocale(QLocale(QLocale::German));
    lbDuration = new QLabel(paMain);
    cbUnit = new QComboBox(paMain);
    paQuantity = tsdialogs::Row(paMain, {edQuantity, lbDuration, tsdialogs::Label(paMain, "x Einheit"), cbUnit}, false);
    tsdialogs::AddRow(grid, row++, "Men&ge", paQuantity);
    // A new billing-period item chooses its period here, in place of the quantity.
    edDaterange = new TqdHLDateRangeEdit(paMain, context);
    edDaterange->setObjectName("edDaterange");
    edDaterange->SetDateLabel("Zeitraum");
    edDaterange->SetRange(hldrFree);
    chkbxOpenOnly = new QCheckBox("Nur \"noch zu verrechnende\" Zeitstempel summieren/anzeigen", paMain);
    chkbxOpenOnly->setToolTip(
        QString::fromUtf8("Nur Zeitstempel berücksichtigen die bisher noch nicht als abgerechnet markiert wurden"));
    chkbxOpenOnly->setChecked(true);
    paDaterange = new QWidget(paMain);
    paDaterange->setObjectName("paDaterange");
    auto* range = new QVBoxLayout(paDaterange);
    range->setContentsMargins(0, 0, 0, 0);
    range->addWidget(edDaterange);
    range->addWidget(chkbxOpenOnly);
    grid->addWidget(paDaterange, row++, 0, 1, 2);
    // The call creates the widgets and sets the three member pointers passed last.
    AddMoneyRow(grid, row++, paMain, "&Einkaufspreis (Netto)", "Summe (EK, Netto)", edPricePayable, edTotalPayable,
                lbCurrencyPayable);
    AddMoneyRow(grid, row++, paMain, "Verkaufspreis (Netto)", "Summe (VK, Netto)", edPriceAccountable,
                edTotalAccountable, lbCurrencyAccountable);
    chkbxAccountable = new QCheckBox("&Leistung ist an Kunden verrechenbar", paMain);
    grid->addWidget(chkbxAccountable, row++, 1);
    memComment = new QPlainTextEdit(paMain);
    memComment->setTabChangesFocus(true);
    memComment->installEventFilter(this);
    HLAttachMemoTextphrases(memComment, hltpProjectitems, &connection, std::nullopt, context);
    // The comment, or for a billing-period item its time entries, fill the rest of the page.
    auto* bottom = new QWidget(paMain);
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addWidget(memComment, 1);
    chkbxAddTextphrase = new QCheckBox("Als Textbaustein aufnehmen", bottom);
    chkbxAddTextphrase->setVisible(HLUserHasRightByRules(user, hlrights::NewTextphrase));
    bottomLayout->addWidget(chkbxAddTextphrase);
    gbTimes = new QGroupBox(kTimesCaption, bottom);
    gbTimes->setObjectName("gbTimes");
    bottomLayout->addWidget(gbTimes, 1);
    auto* lbComment = tsdialogs::Label(paMain, "&Kommentar", memComment);
    // Displaystatus looks the label up by this name and uses the result directly, so the two texts
    // have to stay the same.
    lbComment->setObjectName("lbComment");
    grid->addWidget(lbComment, row, 0, Qt::AlignLeft | Qt::AlignTop);
    // Label and field share one grid row; row is raised after the second, so row - 1 below is the
    // row that takes the spare height.
    grid->addWidget(bottom, row++, 1);
    grid->setRowStretch(row - 1, 1);

    fTimesCore = std::make_unique<TqdHLListCore>();
    fTimesCore->SetTreeGUID(kTimesGuid);
    fTimesCore->Objectname = "Zeitstempel";
    fTimesCore->Connection = &connection;
    fTimesCore->Options = {hlopCreateHeaderPopupmenu, hlopCreatePopupmenu, hlopCreateToolbar, hlopUseContextPopupmenu,
                           hlopAlternatingColors};
    fTimes = std::make_unique<TqdHLTreeTimestampsBase>();
    // The entries the dialog's user may see, in the dialect of the connection.
    fTimes->Env.Context = context;
    fTimes->Env.Kind = connection.GetDatabaseType();
    fTimes->GroupBy = hlgbtsNone;
    fTimes->GroupByUser = false;
    // The footer row carries the sums the item takes.
    fTimes->OptionsExt = {hltsShowFooter, hltsShowFilterDate};
    fTimes->FilterBookingArchive = hlfbaOnlyWhenNotArchived;
    // Tied to the core's own signals, so a read the user starts inside the list gets the same
    // filter and gives its sums like one started by the dialog.
    fTimesEvents += fTimesCore->ReadStarted.Connect([this] { ApplyTimesFilter(); });
    fTimesEvents += fTimesCore->ReadFinished.Connect([this] { TakeTimesSums(); });
    fTimesBinding = std::make_unique<THLTimestampsListBinding>(*fTimesCore, *fTimes);
    fTimesBinding->ReadContext.DisplayDataWithoutMaster = true;
    fTimesBinding->ReadContext.Owner = this;
    fTimesBinding->ReadLikeWindow(false);
    auto* times = new QVBoxLayout(gbTimes);
    times->setContentsMargins(4, 2, 4, 4);
    vtvTimes = new TqdHLCustomTree(*fTimesCore, gbTimes);
    times->addWidget(vtvTimes);
    fTimesCommands =
        std::make_unique<TqdHLTimestampsDialogList>(*fTimesCore, *fTimes, *fTimesBinding, *vtvTimes, &connection);
    // With two pages the stored number is held to 0 or 1: 5 becomes 1, -1 becomes 0. This comes
    // before the handler is connected, so restoring the page does not write it back.
    pc->setCurrentIndex(
        std::clamp(static_cast<int>(HLReadUserParam(kSection, "pc", Variant(0)).AsInteger()), 0, pc->count() - 1));
    HLConnect(pc, &QTabWidget::currentChanged, this, [](int page) { HLWriteUserParam(kSection, "pc", Variant(page)); });
    HLConnect(edUserdefined, &TqdHLUserdefinedFields::FieldValueChanged, this, [this] {
        if (!fNoEvents) Displaystatus();
    });

    // Before Open, because DisplayData selects units and categories among the entries filled in
    // here.
    FillLists();
    HLConnect(btnCatalogManager, &QToolButton::clicked, this, [this, context] {
        ShowCatalogItemManager(this, &fConnection, &fUser, context);
        edCatalogItem->Reread();
    });
    // the template picker's button and search open the catalogue's selection of one template
    edCatalogItem->SelectionDialog = [this, context](const std::string& held,
                                                     const std::string& text) -> std::optional<std::string> {
        // Starts with the held number so that the dialog opens on it; nullopt tells the picker
        // that nothing was chosen.
        std::string chosen = held;
        if (!ShowCatalogItemsSelect(this, chosen, text, false, &fConnection, &fUser, context)) return std::nullopt;
        return chosen;
    };
    // For fields that do not touch the period: the status is renewed, the time list is not read.
    const auto changed = [this] {
        if (!fNoEvents) Displaystatus();
    };
    HLConnect(edProject, &THLCustomPicker::SelectionChanged, this, [this] {
        if (fNoEvents) return;
        // The user picker learns the new project first; GetData then passes the project on,
        // because ProjectChanged works on the presenter's values and not on the widgets.
        edUser->project_nr = edProject->project_nr();
        GetData();
        fPresenter.ProjectChanged();
        fNoEvents = true;
        cbCurrency->Setcurrency_lcid(fPresenter.CurrencyLcid);
        fNoEvents = false;
        if (HLCheckGuidNotEmpty(fPresenter.ProjectNr)) edCatalogItem->setFocus();
        SumPeriod();
    });
    HLConnect(edCatalogItem, &THLCustomPicker::SelectionChanged, this, [this] {
        if (fNoEvents || edCatalogItem->Catalogitem_nr().empty()) return;
        // Takes what was typed into the presenter before the template is applied, as DisplayData
        // afterwards rewrites the widgets from there.
        GetData();
        fPresenter.ApplyTemplate(edCatalogItem->Catalogitem_nr());
        IsDisplayingData = true;
        DisplayData();
        IsDisplayingData = false;
        SumPeriod();
    });
    HLConnect(edUser, &THLCustomPicker::SelectionChanged, this, [this] {
        if (fNoEvents) return;
        GetData();
        SumPeriod();
    });
    HLConnect(edName, &QLineEdit::textChanged, this, changed);
    HLConnect(edLocation, &QComboBox::currentTextChanged, this, changed);
    HLConnect(edDate, &QDateEdit::dateChanged, this, changed);
    HLConnect(chkbxAccountable, &QCheckBox::toggled, this, changed);
    HLConnect(memComment, &QPlainTextEdit::textChanged, this, changed);
    HLConnect(edQuantity, &QDoubleSpinBox::valueChanged, this, changed);
    HLConnect(edVat, &QDoubleSpinBox::valueChanged, this, changed);
    HLConnect(cbUnit, &QComboBox::currentIndexChanged, this, changed);
    HLConnect(cbCategory, &QComboBox::currentIndexChanged, this, changed);
    HLConnect(cbCurrency, &QComboBox::currentIndexChanged, this, changed);
    HLConnect(edPricePayable, &QLineEdit::textChanged, this, changed);
    HLConnect(edPriceAccountable, &QLineEdit::textChanged, this, changed);
    HLConnect(edDaterange, &TqdHLDateRangeEdit::DateChanged, this, [this] {
        if (fNoEvents) return;
        GetData();
        SumPeriod();
    });
    HLConnect(chkbxOpenOnly, &QCheckBox::toggled, this, [this] {
        if (fNoEvents) return;
        GetData();
        SumPeriod();
    });
}

// The list widget goes before the core it shows, the commands after it.
TFrmProjectItemEdit::~TFrmProjectItemEdit() {
    // The handlers use this and its members, so they are cut off before anything is taken down.
    fTimesEvents.Clear();
    // As a child of the group box it would otherwise go in the base class destructor, which runs
    // after the members, fTimesCore among them, are destroyed.
    delete vtvTimes;
    vtvTimes = nullptr;
    fTimesCommands.reset();
}

bool TFrmProjectItemEdit::eventFilter(QObject* watched, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        if (watched == memComment && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Both the main and the keypad Enter count. The key is consumed even while OK is
            // disabled, so it does not reach the memo.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                (key->modifiers() & Qt::ControlModifier)) {
                if (btnOk->isEnabled()) btnOk->click();
                return true;
            }
        }
        return TfrmHLBaseDBObject::eventFilter(watched, event);
    });
}

void TFrmProjectItemEdit::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        const bool first = !IsInitialized;
        TfrmHLBaseDBObject::showEvent(event);
        if (!first) return;
        const THLProjectItemEditPresenter& p = fPresenter;
        // Focus goes to the first thing still to choose: without a project, the project; with
        // project and template, the name; with a project alone, the template.
        if (!HLCheckGuidNotEmpty(p.ProjectNr))
            edProject->setFocus();
        else if (HLCheckGuidNotEmpty(p.TemplateNr))
            edName->setFocus();
        else
            edCatalogItem->setFocus();
    });
}

// Without a billing period or a project there is nothing to list, and the list stays as it is. It
// is initialised at its first read, so an item priced by quantity does not pay for it.
void TFrmProjectItemEdit::ReadTimes() {
    if (!fPresenter.IsBillingPeriod() || !HLCheckGuidNotEmpty(fPresenter.ProjectNr)) return;
    if (!fTimesCore->IsInitialized()) vtvTimes->Initialize(0);
    vtvTimes->Read();
}

// The read goes first, since TakeTimesSums can change the presenter's totals that Displaystatus
// then judges. For an item priced by quantity ReadTimes returns at once and the status alone is
// renewed.
void TFrmProjectItemEdit::SumPeriod() {
    ReadTimes();
    Displaystatus();
}

// A stored item lists exactly the entries assigned to it; a new one those of its project (a main project with its
// sub-projects), user and period that are not in a booking archive, the open ones only when so chosen. A date
// filter chosen in the list itself becomes the period.
void TFrmProjectItemEdit::ApplyTimesFilter() {
    THLProjectItemEditPresenter& p = fPresenter;
    TqdHLTreeTimestampsBase& t = *fTimes;
    // The fApplied fields hold what the last run set; a difference means the user changed the
    // filter in the list. Applied 1 to 31 March and now 1 to 15 March: the till date differs, so
    // the shorter period goes to the presenter. A negative fAppliedFilter skips the comparison.
    if (p.IsNew() && fAppliedFilter >= 0 &&
        (t.FilterDate() != fAppliedFilter || t.FilterDateFrom != fAppliedFrom || t.FilterDateTill != fAppliedTill)) {
        const bool all = t.FilterDate() == hlfdDateAll;
        // With all dates chosen the list's from and till may still hold old days, so 0 is taken
        // for both.
        p.RangeFrom = all ? 0 : t.FilterDateFrom;
        p.RangeTill = all ? 0 : t.FilterDateTill;
        // The date widgets have to follow, or the next GetData would bring the old period back.
        ShowDaterange();
    }
    // One of the two is set below; both are cleared so that a project chosen earlier does not
    // linger in the other.
    t.MasterParent_Project_Nr.clear();
    t.MasterProject_Nr.clear();
    THLDBParams params;
    params.Add("p", Variant(p.ProjectNr));
    // A main project is known by naming itself as parent: number 7 with parent 7 lists its
    // sub-projects too, number 8 with parent 7 lists itself alone. When the query finds no row,
    // the empty default leads to the single project.
    const std::string parent =
        HLDBOpenSQLFieldValue<std::string>(&fConnection, "select parent_project_nr from projects where project_nr = :p",
                                           params, "parent_project_nr", std::string(), false);
    if (parent == p.ProjectNr)
        t.MasterParent_Project_Nr = p.ProjectNr;
    else
        t.MasterProject_Nr = p.ProjectNr;
    if (p.IsNew()) {
        t.FilterProjectitem_Nr.clear();
        t.FilterBookingArchive = hlfbaOnlyWhenNotArchived;
        // The empty GUID is turned into an empty string, which leaves the user filter off instead
        // of looking for that number.
        t.FilterUser_Nr = HLCheckGuidNotEmpty(p.UserNr) ? p.UserNr : std::string();
        t.FilterStatus = p.OpenOnly ? hlfstsNotAccounted : hlfstsAll;
        t.FilterDateFrom = p.RangeFrom;
        t.FilterDateTill = p.RangeTill;
        t.SetFilterDate(HLGetFilterDateFromRange(hlfdDateUserdefined, true, p.RangeFrom, p.RangeTill));
    } else {
        // The item number alone decides here. The other filters are opened, because an assigned
        // entry may by now be accounted or archived and would drop out of the list and its sums.
        t.FilterProjectitem_Nr = p.Record().projectitem_nr;
        t.FilterBookingArchive = hlfbaAll;
        t.FilterUser_Nr.clear();
        t.FilterStatus = hlfstsAll;
        t.SetFilterDate(hlfdDateAll);
    }
    // Read back from the list, not from the presenter, so that the next comparison meets the
    // values the list itself keeps.
    fAppliedFilter = t.FilterDate();
    fAppliedFrom = t.FilterDateFrom;
    fAppliedTill = t.FilterDateTill;
}

void TFrmProjectItemEdit::TakeTimesSums() {
    THLProjectItemEditPresenter& p = fPresenter;
    TDateTime first = 0, last = 0;
    // Without entries the list keeps the totals of its last read that had some: none are summed then.
    const bool any = HLTimestampsReadRange(fTimesCore->Nodes(), first, last);
    const THLTimestampTotals totals = any ? fTimesBinding->Totals : THLTimestampTotals();
    // The caption is set for stored items as well; the totals below are taken for a new one alone,
    // so reading the list does not change a saved item.
    gbTimes->setTitle(HLQ(HLProjectItemPeriodCaption(p.RangeFrom, p.RangeTill, first, last, totals.MinutesNeeded,
                                                     totals.PricePerHourExtern, totals.PriceExtern, p.CurrencyLcid)));
    if (!p.IsNew()) return;
    THLProjectItemPeriodSums sums;
    sums.Minutes = totals.MinutesNeeded;
    sums.TotalIntern = totals.PriceIntern;
    sums.TotalExtern = totals.PriceExtern;
    sums.PricePerHourIntern = totals.PricePerUnitIntern;
    sums.PricePerHourExtern = totals.PricePerHourExtern;
    p.TakePeriodSums(sums, first, last, p.ProjectName());
    IsDisplayingData = true;
    DisplayData();
    IsDisplayingData = false;
}

void TFrmProjectItemEdit::ShowDaterange() {
    // DisplayData calls this with the guard already set. Restoring the old value keeps the guard
    // closed for the rest of that call; a plain false would open it too early.
    const bool before = fNoEvents;
    fNoEvents = true;
    edDaterange->SetRange(hldrFree);
    edDaterange->SetDateFrom(fPresenter.RangeFrom);
    edDaterange->SetDateTill(fPresenter.RangeTill);
    chkbxOpenOnly->setChecked(fPresenter.OpenOnly);
    fNoEvents = before;
}

void TFrmProjectItemEdit::FillLists() {
    const bool before = fNoEvents;
    fNoEvents = true;
    Fill(cbUnit, fConnection, "select * from itemunits where storniert is null and active <> 0 order by itemunitname",
         "itemunitname", "itemunit_nr");
    FillCategories(cbCategory, fConnection,
                   "select itemcategoryname, itemcategory_nr, color from itemcategory where storniert is null and "
                   "itemcategory_nr <> '{11111111-1111-1111-1111-111111111111}' order by itemcategoryname");
    // Put in after the sorted entries are loaded, at the top, with HLEmptyGuid as its data, so
    // that choosing no category gives GetData that number and not an empty string.
    cbCategory->insertItem(0, "< Keine >", QString::fromLatin1(HLEmptyGuid));
    fNoEvents = before;
}

bool TFrmProjectItemEdit::Open(THLProjectItemEditArgs& args) {
    // The record adapter works on fArgs, so the caller's values are copied in, and what the
    // presenter changed is copied out again before a successful return.
    fArgs = args;
    if (!args.ProjectItem_Nr.empty()) {
        if (!LoadData(args.ProjectItem_Nr)) return false;
        args = fArgs;
        ShowDaterange();
        ReadTimes();
        return true;
    }
    fPresenter.Open(fArgs);
    ShowDaterange();
    ReadTimes();
    args = fArgs;
    fState.SetUnmodified(obj->JSON());
    return true;
}

void TFrmProjectItemEdit::DisplayData() {
    const bool before = fNoEvents;
    fNoEvents = true;
    const THLProjectItemEditPresenter& p = fPresenter;
    Title = p.Title();
    dialogheader->SetText({HLQ(p.HeaderText())});
    edProject->Setproject_nr(p.ProjectNr);
    edUser->project_nr = p.ProjectNr;
    // The picker holds an empty string for no user, the presenter HLEmptyGuid; GetData turns it
    // back.
    edUser->Setuser_nr(HLCheckGuidNotEmpty(p.UserNr) ? p.UserNr : std::string());
    edCatalogItem->SetCatalogitem_nr(HLCheckGuidNotEmpty(p.TemplateNr) ? p.TemplateNr : std::string());
    edName->setText(HLQ(p.Name));
    memComment->setPlainText(HLQ(p.Comment));
    edLocation->setCurrentText(HLQ(p.Location));
    edDate->SetDate(p.Date);
    edQuantity->setValue(p.Quantity);
    lbDuration->setText(HLQ(HLMinutesToTimeString(p.Minutes, false) + " Std."));
    chkbxAccountable->setChecked(p.Billable);
    edPricePayable->setText(HLQ(MoneyText(p.UnitPayable())));
    edPriceAccountable->setText(HLQ(MoneyText(p.UnitAccountable())));
    Select(cbUnit, p.UnitNr);
    Select(cbCategory, p.CategoryNr);
    edVat->setValue(p.Vat);
    cbCurrency->Setcurrency_lcid(p.CurrencyLcid);
    for (int i = 0; i < 5; ++i) edUserdefined->SetUserFieldValue(i + 1, p.Userdefined[i]);
    ShowDaterange();
    const THLProjectItemData& d = p.Record();
    dialogheader->AssignValues(d.datecreated, d.creator_nr, d.lastchange, d.lastchangeby_nr);
    btnSaveAndNew->setVisible(HLUserHasRightByRules(fUser, hlrights::NewProjectItem));
    // After Setcurrency_lcid, because the symbol is read from the currency box.
    ShowTotals();
    fNoEvents = before;
}

void TFrmProjectItemEdit::GetData() {
    THLProjectItemEditPresenter& p = fPresenter;
    p.ProjectNr = edProject->project_nr();
    p.UserNr = edUser->user_nr().empty() ? std::string(HLEmptyGuid) : edUser->user_nr();
    p.TemplateNr = edCatalogItem->Catalogitem_nr().empty() ? std::string(HLEmptyGuid) : edCatalogItem->Catalogitem_nr();
    p.Name = edName->text().toStdString();
    p.Comment = memComment->toPlainText().toStdString();
    p.Location = edLocation->currentText().toStdString();
    p.Date = edDate->Date();
    p.Billable = chkbxAccountable->isChecked();
    p.UnitNr = cbUnit->currentData().toString().toStdString();
    p.CategoryNr = cbCategory->currentData().toString().toStdString();
    p.Vat = edVat->value();
    p.CurrencyLcid = cbCurrency->currency_lcid();
    for (int i = 0; i < 5; ++i) p.Userdefined[i] = edUserdefined->UserFieldValue(i + 1);
    p.OpenOnly = chkbxOpenOnly->isChecked();
    // A stored item does not show the date widgets, so its period is left as the presenter has it.
    if (p.IsBillingPeriod() && p.IsNew()) {
        p.RangeFrom = edDaterange->DateFrom();
        p.RangeTill = edDaterange->DateTill();
    }
    // For a billing period the price fields show unit prices worked out by the presenter; reading
    // them back would put a unit price where Payable and Accountable keep the total.
    if (!p.IsBillingPeriod()) {
        // A billing-period item keeps its totals; the others take the typed unit prices and quantity.
        p.Quantity = edQuantity->value();
        p.Payable = MoneyOf(edPricePayable);
        p.Accountable = MoneyOf(edPriceAccountable);
    }
}

// Needs GetData or a fresh load before it, as the totals come from the presenter and not from the
// price fields.
void TFrmProjectItemEdit::ShowTotals() {
    const THLProjectItemEditPresenter& p = fPresenter;
    edTotalPayable->setText(HLQ(MoneyText(p.TotalPayable())));
    edTotalAccountable->setText(HLQ(MoneyText(p.TotalAccountable())));
    const std::string symbol = HLGetCurrency(cbCurrency->currency_lcid());
    lbCurrencyPayable->setText(HLQ(symbol));
    lbCurrencyAccountable->setText(HLQ(symbol));
}

void TFrmProjectItemEdit::Displaystatus() {
    if (IsDisplayingData || fNoEvents) return;
    GetData();
    const THLProjectItemEditPresenter& p = fPresenter;
    ShowTotals();
    const bool period = p.IsBillingPeriod();
    const bool editable = p.Editable();
    const bool prices = HLUserHasRightByRules(fUser, hlrights::PricesVisible);
    lbMessageBookingArchive->setVisible(p.IsArchived());
    edQuantity->setVisible(!period);
    lbDuration->setVisible(period);
    // A new billing-period item chooses its period in place of the quantity; its time entries take the place of
    // the comment.
    tsdialogs::SetRowVisible(paQuantity, !period || !p.IsNew());
    paDaterange->setVisible(period && p.IsNew());
    paDaterange->setEnabled(editable);
    gbTimes->setVisible(period);
    memComment->setVisible(!period);
    findChild<QLabel*>("lbComment")->setVisible(!period);
    chkbxAddTextphrase->setVisible(!period && HLUserHasRightByRules(fUser, hlrights::NewTextphrase));
    for (QWidget* w :
         {static_cast<QWidget*>(edCatalogItem), static_cast<QWidget*>(btnCatalogManager), static_cast<QWidget*>(edName),
          static_cast<QWidget*>(edDate), static_cast<QWidget*>(edLocation), static_cast<QWidget*>(cbCategory),
          static_cast<QWidget*>(edVat), static_cast<QWidget*>(cbCurrency), static_cast<QWidget*>(edQuantity),
          static_cast<QWidget*>(memComment), static_cast<QWidget*>(chkbxAccountable)})
        w->setEnabled(editable);
    // An item without a project can still be given one, even where the rest is locked.
    edProject->setEnabled(editable || p.ProjectNr.empty());
    edUser->setEnabled(editable);
    // A billing period takes its duration and prices from the time entries, so unit and prices are
    // locked there; the sales price also needs the item to be billable.
    cbUnit->setEnabled(editable && !period);
    edPricePayable->setEnabled(editable && !period);
    edPriceAccountable->setEnabled(editable && !period && p.Billable);
    for (QWidget* w : {static_cast<QWidget*>(edPricePayable), static_cast<QWidget*>(edPriceAccountable),
                       static_cast<QWidget*>(edTotalPayable), static_cast<QWidget*>(edTotalAccountable),
                       static_cast<QWidget*>(lbCurrencyPayable), static_cast<QWidget*>(lbCurrencyAccountable)})
        w->setVisible(prices);
    chkbxAddToCatalog->setVisible(!period && HLUserHasRightByRules(fUser, hlrights::NewCatalogItems));
    chkbxAddToCatalog->setEnabled(editable && !period);
    // These marks guide the user; whether the item can be saved is decided by SaveEnabled below. A
    // sales price of zero is marked for a billable item alone.
    tsdialogs::SetValidation(edProject, !p.ProjectNr.empty());
    tsdialogs::SetValidation(edName, !Trim(p.Name).empty());
    tsdialogs::SetValidation(edQuantity, p.Quantity != 0);
    tsdialogs::SetValidation(edPricePayable, p.Payable != Currency());
    tsdialogs::SetValidation(edPriceAccountable, !p.Billable || p.Accountable != Currency());
    edUserdefined->SetReadOnly(!editable);
    chkbxAddTextphrase->setEnabled(editable);
    const bool ok = p.SaveEnabled();
    btnOk->setEnabled(ok);
    btnSave->setEnabled(ok);
    btnSaveAndNew->setEnabled(ok);
    btnCancel->setText(HLQ(p.CancelCaption()));
    // A user without the edit right sees no marker, even if the presenter reports a change.
    dialogheader->SetTitel(
        HLQ(HLSetModifiedMarker(Title, p.Changed() && HLUserHasRightByRules(fUser, hlrights::EditProjectItem))));
}

bool TFrmProjectItemEdit::SaveData() {
    GetData();
    // The catalogue entry, the text phrase and the remembered location follow a successful save,
    // so a refused one leaves no traces there.
    const bool ok = fPresenter.Save();
    if (!ok && fPresenter.FocusCurrency) cbCurrency->setFocus();
    // isHidden asks about this box alone, while isVisible would also be false when the other tab
    // is in front, and the tick would be lost. A tick in a hidden box, as for a billing period,
    // does not count.
    if (ok && chkbxAddToCatalog->isChecked() && !chkbxAddToCatalog->isHidden()) fPresenter.AddToCatalog();
    if (ok && !chkbxAddTextphrase->isHidden() && chkbxAddTextphrase->isChecked() && !Trim(fPresenter.Comment).empty())
        HLAddTextphrase(fConnection, fUser, fPresenter.Comment, hltpProjectitems, false);
    if (ok && !Trim(fPresenter.Location).empty()) edLocation->SaveTextToMRU(HLUserParamStore() != nullptr);
    // A stored billing-period item lists the entries now assigned to it.
    if (ok) ReadTimes();
    Displaystatus();
    return ok;
}

void TFrmProjectItemEdit::NewData() {
    fPresenter.StartNew();
    fArgs.ProjectItem_Nr = fPresenter.Record().projectitem_nr;
    // The ticks belong to the item just saved; left on, they would add the next one to the
    // catalogue and the text phrases as well.
    chkbxAddToCatalog->setChecked(false);
    chkbxAddTextphrase->setChecked(false);
    IsDisplayingData = true;
    DisplayData();
    IsDisplayingData = false;
    ReadTimes();
    edName->setFocus();
}

bool ShowProjectItemEdit(QWidget* owner, std::string& projectitemNr, const std::string& project_nr,
                         const std::string& user_nr, const std::string& client_nr, TDateTime itemDate,
                         TDateTime rangeFrom, TDateTime rangeTill, bool fromDateRange, THLADConnection* connection,
                         const THLUserContext* user, THLDocumentPrintOutputs* outputs, const TSysConfiguration* sys,
                         std::shared_ptr<const THLDesktopContext> opener) {
    const THLUserContext& u = HLGivenUser(user);
    // Right and connection are settled before the form is built, since its constructor takes the
    // connection by reference.
    if (!THLProjectItemEditPresenter::MayOpen(u)) return false;
    THLADConnection* c = connection;
    if (!c) return false;
    TFrmProjectItemEdit form(HLGetOwnerForm(owner), *c, u, sys ? sys->invoice_default_vat : 0,
                             sys ? sys->currency_lcid : 0, outputs, sys, std::move(opener));

    form.CenterOnOwner = true;
    THLProjectItemEditArgs args;
    args.ProjectItem_Nr = projectitemNr;
    args.Project_Nr = project_nr;
    args.User_Nr = user_nr;
    args.Client_Nr = client_nr;
    args.ItemDate = itemDate;
    args.RangeFrom = rangeFrom;
    args.RangeTill = rangeTill;
    args.FromDateRange = fromDateRange;
    // Set before Open, so the project picker knows the client when Open brings the project.
    if (!client_nr.empty()) form.edProject->Setclient_nr(client_nr);
    if (!form.Open(args)) return false;
    // Given back before the dialog runs, so the caller holds the number even after Cancel; the
    // result alone tells whether the user finished with OK.
    projectitemNr = args.ProjectItem_Nr;
    return form.exec() == QDialog::Accepted;
}

} // namespace hl
