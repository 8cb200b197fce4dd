/*
 * Runs a dialog that bills recorded working time for a date range as one invoice line. The user's
 * dates, project, employee, task and "still open" choice become filters of an embedded timestamp
 * list, and the finished read of that list supplies minutes, hourly price, total and a proposed
 * line text. Edits are kept in a working record, which is copied to the result record when saving
 * succeeds. Filling the form from the record happens under an event lock, because the pickers
 * would otherwise start reads halfway through. A successful save either closes the dialog or hands
 * the line to a callback and starts an empty period for the same invoice.
 */
#include "screens/invoices/widgets/FormDateRangeEdit.h"

#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "model/invoices/HLInvoiceItemsAdd.h"
#include "screens/invoices/widgets/FormDocItemsPage.h"
#include "screens/invoices/widgets/FormInvoiceEdit.h"
#include "screens/timestamps/HLTimestampsViewer.h"
#include "screens/timestamps/widgets/qdHLTimestampsDialogList.h"
#include "ui/components/qdEdits.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"
#include "ui/qdHLConnect.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace hl {

namespace {

const char* const kTitleNew = "Abrechnungszeitraum erfassen";
const char* const kTitleEdit = "Abrechnungszeitraum bearbeiten";
const char* const kListGuid = "{6C1E2B47-93D0-4A7E-8F25-B04D1C9E3A58}";

// An unset number gives an empty name without asking the database, so callers can pass the
// picker's value as it is.
std::string ProjectName(THLADConnection& c, const std::string& projectNr) {
    return HLIsSetNr(projectNr) ? HLDocText(c, "select projectname from projects where project_nr = :nr", projectNr)
                                : std::string();
}

} // namespace

// Both ends are inclusive whole days. The time of day is cut off first, so a call at 14:30 gives
// the same range as one at midnight.
void HLPeriodChoiceRange(THLPeriodChoice choice, TDateTime today, TDateTime& from, TDateTime& till) {
    today = DateOf(today);
    int y = 0, m = 0, d = 0;
    DecodeDate(today, y, m, d);
    // Writes straight to from and till through the reference capture. For February 2024 it sets 1
    // February and 29 February, since the last day comes from the real length of that month.
    const auto month = [&](int year, int mon) {
        from = EncodeDate(year, mon, 1);
        till = EncodeDate(year, mon, CivilDaysInMonth(year, mon));
    };
    switch (choice) {
    case THLPeriodChoice::All:
        // Zero at both ends is also what SaveAndNew passes for a period whose dates have not been
        // chosen yet.
        from = till = 0;
        break;
    case THLPeriodChoice::Today:
        from = till = today;
        break;
    case THLPeriodChoice::Yesterday:
        from = till = today - 1;
        break;
    case THLPeriodChoice::ThisWeek:
        from = GetWeekStart(today);
        // One day is 1 in a TDateTime, so adding 6 to the first day covers seven days with both
        // ends counted.
        till = from + 6;
        break;
    case THLPeriodChoice::LastWeek:
        // Going back seven days lands on the same weekday of the previous week, so its week start
        // is the one wanted, whatever weekday today is.
        from = GetWeekStart(today - 7);
        till = from + 6;
        break;
    case THLPeriodChoice::ThisMonth:
        month(y, m);
        break;
    case THLPeriodChoice::LastMonth:
        // January has to step back into the previous year: for 15 January 2024 this passes 2023
        // and 12, giving 1 to 31 December 2023. For 15 March 2024 it passes 2024 and 2.
        month(m == 1 ? y - 1 : y, m == 1 ? 12 : m - 1);
        break;
    }
}

// An empty invoiceitem_nr decides between a new and an existing period. The widgets must exist
// before the title or the record can be shown, and fNoEvents must be cleared before Calculate,
// which does nothing while the flag is set.
TFrmDateRangeEdit::TFrmDateRangeEdit(THLADConnection& connection, const THLUserContext& user,
                                     const TSysConfiguration& settings, const THLItemTotalsSettings& totals,
                                     TInvoiceItemRec& item, QWidget* parent,
                                     std::shared_ptr<const THLDesktopContext> opener)
    : QDialog(parent), fConnection(connection), fUser(user), fSettings(settings), fTotals(totals), fItem(item),
      fOpener(std::move(opener)) {
    setObjectName("FrmDateRangeEdit");
    setWindowTitle("Abrechnungszeitraum");
    BuildWidgets();
    if (!item.invoiceitem_nr.empty()) {
        lbTitle->setText(kTitleEdit);
        fWork = item;
        // An existing record is raised to at least position 1 as well, the same lower limit that
        // InitDateRangeItem applies to new ones.
        fWork.orderpos_intern = std::max(fWork.orderpos_intern, 1);
        fMinutes = item.daterange_minutesneeded;
        fPricePerHour = item.daterange_priceperhour;
    } else {
        lbTitle->setText(kTitleNew);
        // The new number goes into the caller's record at once, before anything is saved. The copy
        // to fWork follows so that a preset itemdate and the other fields survive
        // InitDateRangeItem.
        item.invoiceitem_nr = CreateGUIDString();
        fWork = item;
        InitDateRangeItem(item.invoiceitem_nr,
                          item.daterange_project_nr.empty() ? item.project_nr : item.daterange_project_nr,
                          item.daterange_from, item.daterange_till);
    }
    RecordToForm();
    fNoEvents = false;
    Calculate();
    btnCalc->setFocus();
}

// The order matters. The ReadFinished handler uses the check box and the edits, so its connection
// is let go first. fCommands was built on the tree and goes before it. The tree is deleted by hand
// because Qt would delete this child only in the base class destructor, after the members,
// fListCore among them, are gone.
TFrmDateRangeEdit::~TFrmDateRangeEdit() {
    fListEvents = THLConnections();
    fCommands.reset();
    delete vtvTimes; // before the list core it shows
    vtvTimes = nullptr;
}

TDateTime TFrmDateRangeEdit::TodayDate() const {
    return DateOf(Today());
}

// Creates the widgets, the list with its binding, and the connections, but reads no timestamps.
// The binding needs fListCore and fList set up, and fCommands needs the binding and the tree, so
// these are created in that order.
void TFrmDateRangeEdit::BuildWidgets() {
    auto* layout = new QVBoxLayout(this);
    lbTitle = HLAddDocTitle(this, layout);
    auto* grid = new QGridLayout;
    const auto line = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        // textEdited is emitted for typing but not for setText, so filling the name from code does
        // not come back through this handler.
        HLConnect(e, &QLineEdit::textEdited, this, [this] { UpdateDateRangeState(); });
        return e;
    };
    const auto add = [&](int row, int column, const char* caption, QWidget* w) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(w);
        grid->addWidget(label, row, column);
        grid->addWidget(w, row, column + 1);
    };
    edItemname = line("edItemname");
    const auto value = [this](const char* name, bool date, const char* format) {
        return HLDocValueEdit(this, name, date, format, [this] { UpdateDateRangeState(); });
    };
    edDaterange_start = value("edDaterange_start", true, "");
    edDaterange_end = value("edDaterange_end", true, "");
    for (TqdHLValueEdit* e : {edDaterange_start, edDaterange_end})
        HLConnect(e, &QLineEdit::returnPressed, this, [this] { Calculate(); });
    btnDateRange = new QToolButton(this);
    btnDateRange->setObjectName("btnDateRange");
    btnDateRange->setText("...");
    btnDateRange->setToolTip("Datumsbereich auswählen");
    btnDateRange->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(btnDateRange);
    const std::pair<const char*, THLPeriodChoice> choices[] = {
        {"Alles", THLPeriodChoice::All},
        {"Heute", THLPeriodChoice::Today},
        {"Gestern", THLPeriodChoice::Yesterday},
        {"Aktuelle Woche", THLPeriodChoice::ThisWeek},
        {"Letzte Woche", THLPeriodChoice::LastWeek},
        {"Aktueller Monat", THLPeriodChoice::ThisMonth},
        {"Letzter Monat", THLPeriodChoice::LastMonth},
    };
    for (const auto& [caption, choice] : choices) {
        // A structured binding cannot be captured portably by a lambda in C++17, and the choices
        // array ends with this method, so the action keeps its own copy of the value.
        const THLPeriodChoice c = choice;
        menu->addAction(caption, this, HLGuarded([this, c] { ChoosePeriod(c); }));
    }
    btnDateRange->setMenu(menu);
    btnCalc = new QPushButton("Berechnen", this);
    btnCalc->setObjectName("btnCalc");
    btnCalc->setToolTip("Zeitstempelsumme berechnen");
    HLConnect(btnCalc, &QPushButton::clicked, this, [this] { Calculate(); });
    edTotal = value("edTotal", false, "#,##0.00");
    edTotal->SetAmountField();
    lbHours = new QLabel(this);
    lbHours->setObjectName("lbHours");
    chkbxNurOffeneZeitstempel = new QCheckBox("Nur \"noch zu verrechnende\" Zeitstempel summieren / anzeigen", this);
    chkbxNurOffeneZeitstempel->setObjectName("chkbxNurOffeneZeitstempel");
    chkbxNurOffeneZeitstempel->setChecked(true);
    // clicked reports user clicks but not setChecked. RecordToForm and the ReadFinished handler
    // can therefore set the box without starting another read.
    HLConnect(chkbxNurOffeneZeitstempel, &QCheckBox::clicked, this, [this] { Calculate(); });

    add(0, 0, "Bezeichnung", edItemname);
    auto* dates = new QHBoxLayout;
    dates->addWidget(edDaterange_start);
    dates->addWidget(new QLabel("Bis", this));
    dates->addWidget(edDaterange_end);
    dates->addWidget(btnDateRange);
    dates->addWidget(btnCalc);
    grid->addWidget(new QLabel("Von", this), 1, 0);
    grid->addLayout(dates, 1, 1);
    auto* sum = new QHBoxLayout;
    sum->addWidget(edTotal);
    sum->addWidget(lbHours, 1);
    add(2, 0, "Summe (Netto)", edTotal);
    grid->addLayout(sum, 2, 1);
    grid->addWidget(chkbxNurOffeneZeitstempel, 3, 1);

    gbFilter = new QGroupBox("Filter", this);
    gbFilter->setObjectName("gbFilter");
    auto* filter = new QGridLayout(gbFilter);
    cbProject = new THLPickProject(gbFilter);
    cbProject->setObjectName("cbProject");
    cbProject->Connection = &fConnection;
    cbUser = new THLPickUser(gbFilter);
    cbUser->setObjectName("cbUser");
    cbUser->Connection = &fConnection;
    cbTodo = new THLPickTodo(gbFilter);
    cbTodo->setObjectName("cbTodo");
    cbTodo->Connection = &fConnection;
    filter->addWidget(new QLabel("Projekt", gbFilter), 0, 0);
    filter->addWidget(cbProject, 0, 1);
    filter->addWidget(new QLabel("Mitarbeiter", gbFilter), 1, 0);
    filter->addWidget(cbUser, 1, 1);
    auto* todoLabel = new QLabel("Aufgabe", gbFilter);
    filter->addWidget(todoLabel, 2, 0);
    filter->addWidget(cbTodo, 2, 1);
    // The task filter needs both the active module and the user's right to view tasks. Hiding it
    // does not clear it: a task stored in the record is still loaded into cbTodo and still narrows
    // the list.
    const bool todos = fSettings.ModuleActiveTodo && HLUserHasRightByRules(fUser, hlrights::ViewTodos);
    todoLabel->setVisible(todos);
    cbTodo->setVisible(todos);
    HLConnect(cbProject, &THLCustomPicker::SelectionChanged, this, [this] {
        // Leaving here also protects the task picker's project while RecordToForm fills the
        // pickers, not just the list from an early read.
        if (fNoEvents) return;
        // The task picker has to know the new project before Calculate, which reads the chosen
        // task back from it.
        cbTodo->project_nr = cbProject->project_nr();
        Calculate();
    });
    for (THLCustomPicker* p : {static_cast<THLCustomPicker*>(cbUser), static_cast<THLCustomPicker*>(cbTodo)})
        HLConnect(p, &THLCustomPicker::SelectionChanged, this, [this] {
            if (!fNoEvents) Calculate();
        });
    grid->addWidget(gbFilter, 0, 2, 4, 1);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);

    layout->addWidget(new QLabel("Zeitstempel im Abrechnungszeitraum", this));
    fListCore.SetTreeGUID(kListGuid);
    fListCore.Connection = &fConnection;
    fListCore.Options = {hlopCreateHeaderPopupmenu, hlopCreatePopupmenu, hlopUseContextPopupmenu,
                         hlopAlternatingColors};
    fList.Env.Context = HLDocDialogContext(fOpener, fUser, fConnection, fSettings);
    for (THLCustomPicker* picker : {static_cast<THLCustomPicker*>(cbProject), static_cast<THLCustomPicker*>(cbUser),
                                    static_cast<THLCustomPicker*>(cbTodo)})
        picker->Context = fList.Env.Context; // the filters act as the dialog's user
    fList.GroupBy = hlgbtsNone;
    fList.GroupByUser = false;
    fList.OptionsExt = {hltsShowFooter};
    // Matches the check box, which starts out checked; the two are kept in step from here on.
    fList.FilterStatus = hlfstsNotAccounted;
    fBinding = std::make_unique<THLTimestampsListBinding>(fListCore, fList);
    fBinding->ReadContext.DisplayDataWithoutMaster = true;
    fBinding->ReadContext.Owner = this;
    fBinding->ReadLikeWindow(false);
    // The list's own status filters decide the check box.
    fListEvents += fListCore.ReadFinished.Connect([this] {
        chkbxNurOffeneZeitstempel->setChecked(fList.FilterStatus == hlfstsNotAccounted);
        TakeSums();
    });
    vtvTimes = new TqdHLCustomTree(fListCore, this);
    vtvTimes->setObjectName("vtvTimes");
    layout->addWidget(vtvTimes, 1);
    fCommands = std::make_unique<TqdHLTimestampsDialogList>(fListCore, fList, *fBinding, *vtvTimes, &fConnection);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton("&Speichern", this);
    btnOK->setObjectName("btnOK");
    HLConnect(btnOK, &QPushButton::clicked, this, [this] {
        // The dialog stays open when saving is refused, so the user can correct the input.
        if (SaveDateRangeItem()) accept();
    });
    // The doubled ampersand shows as one character, while the single one makes N the shortcut key.
    btnSaveAndNew = new QPushButton("Speichern && &Neu", this);
    btnSaveAndNew->setObjectName("btnSaveAndNew");
    HLConnect(btnSaveAndNew, &QPushButton::clicked, this, [this] { SaveAndNew(); });
    btnCancel = new QPushButton("Abbrechen", this);
    btnCancel->setObjectName("btnCancel");
    HLConnect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnSaveAndNew);
    buttons->addWidget(btnCancel);
    btnHelp = new QPushButton("Hilfe", this);
    btnHelp->setObjectName("btnHelp");
    // Push buttons in a QDialog are auto-default unless told otherwise; switching that off keeps
    // Enter from opening the help.
    btnHelp->setAutoDefault(false);
    buttons->addWidget(btnHelp);
    HLDocInstallHelp(this, btnHelp, [] { return std::string("invoiceitems_daterange.htm"); });
    layout->addLayout(buttons);
    setMinimumSize(900, 600);
}

// Turns fWork into a billing period with quantity 1 and the hours unit. Fields not named here keep
// their values, so the caller decides beforehand whether fWork is a copy of a given item or a
// blank record.
void TFrmDateRangeEdit::InitDateRangeItem(const std::string& itemNr, const std::string& projectNr, TDateTime from,
                                          TDateTime till) {
    TInvoiceItemRec& r = fWork;
    // A date that is already set is kept; only an empty one becomes today.
    if (r.itemdate == 0) r.itemdate = TodayDate();
    r.invoiceitem_nr = itemNr;
    r.daterange_project_nr = HLIsSetNr(projectNr) ? projectNr : std::string();
    r.quantity = 1;
    r.orderpos_intern = std::max(r.orderpos_intern, 1);
    r.itemunit_nr = kHLItemUnitHoursNr;
    r.itemunitname = "Stunden";
    r.catalogitem_nr = kHLBillingPeriodCatalogitemNr;
    r.daterange_from = from;
    r.daterange_till = till;
    // The first text knows nothing but the two dates. TakeSums replaces it with project, task and
    // user once the timestamps have been read.
    r.invoiceitemname = HLBillingPeriodItemText(from, till, std::string(), std::string(), std::string(), 0, 0);
}

// Copies fWork into the widgets without starting a calculation. The previous value of fNoEvents is
// put back instead of false, so a caller that already holds the lock keeps it.
void TFrmDateRangeEdit::RecordToForm() {
    const bool old = fNoEvents;
    fNoEvents = true;
    cbProject->Setclient_nr(fWork.client_nr);
    cbProject->Setproject_nr(fWork.daterange_project_nr);
    // The handler that normally passes the project on to the task picker returns early under
    // fNoEvents, so it is done by hand here, before the task itself is set.
    cbTodo->project_nr = fWork.daterange_project_nr;
    cbTodo->Settodo_nr(fWork.daterange_todo_nr);
    cbUser->Setuser_nr(fWork.daterange_user_nr);
    chkbxNurOffeneZeitstempel->setChecked(fWork.daterange_onlyopen);
    fList.FilterStatus = fWork.daterange_onlyopen ? hlfstsNotAccounted : hlfstsAll;
    edItemname->setText(HLDocQ(Trim(fWork.invoiceitemname)));
    edTotal->SetAmount(fWork.total);
    edDaterange_start->SetDate(fWork.daterange_from);
    edDaterange_end->SetDate(fWork.daterange_till);
    fNoEvents = old;
}

// Carries the form's choices over to the list's filters and the two dates to fWork. It does not
// read the list; Calculate does that afterwards, while SaveDateRangeItem uses it for the record
// alone. With a project chosen, each call costs one database query for its parent.
void TFrmDateRangeEdit::ApplyFilters() {
    fWork.daterange_from = edDaterange_start->Date();
    fWork.daterange_till = edDaterange_end->Date();
    const std::string project = cbProject->project_nr();
    const std::string parent = HLIsSetNr(project) ? HLDocText(fConnection,
                                                              "select parent_project_nr from projects where "
                                                              "project_nr = :nr",
                                                              project)
                                                  : std::string();
    fList.MasterClient_Nr = fWork.client_nr;
    // Both are emptied first because at most one of them may be set. Project A with parent A goes
    // into MasterParent_Project_Nr, project B with parent A goes into MasterProject_Nr, and with
    // no project chosen both stay empty.
    fList.MasterProject_Nr.clear();
    fList.MasterParent_Project_Nr.clear();
    // A main project (its own parent) brings its sub-projects.
    if (HLIsSetNr(project) && parent == project)
        fList.MasterParent_Project_Nr = project;
    else if (HLIsSetNr(project))
        fList.MasterProject_Nr = project;
    fList.MasterTodo_Nr = HLIsSetNr(cbTodo->todo_nr()) ? cbTodo->todo_nr() : std::string();
    fList.FilterUser_Nr = HLIsSetNr(cbUser->user_nr()) ? cbUser->user_nr() : std::string();
    fList.FilterStatus = chkbxNurOffeneZeitstempel->isChecked() ? hlfstsNotAccounted : hlfstsAll;
    fList.FilterDateFrom = fWork.daterange_from;
    fList.FilterDateTill = fWork.daterange_till;
    fList.SetFilterDate(
        HLGetFilterDateFromRange(hlfdDateUserdefined, true, fWork.daterange_from, fWork.daterange_till));
    // If the filter still counts as user-defined after SetFilterDate, the exact dates are written
    // once more, so they hold whatever that call did to them.
    if (fList.FilterDate() == hlfdDateUserdefined) {
        fList.FilterDateFrom = fWork.daterange_from;
        fList.FilterDateTill = fWork.daterange_till;
    }
}

// Starts the read and takes no sums itself: they arrive through ReadFinished, which calls
// TakeSums. While fNoEvents is set the call has no effect.
void TFrmDateRangeEdit::Calculate() {
    if (fNoEvents) return;
    // The list reads its stored choices when it is set up; the period's own filters are laid over them, so that the
    // row's "still to be billed" is not replaced by the list's last status filter.
    if (!fListCore.IsInitialized()) vtvTimes->Initialize(0);
    ApplyFilters();
    vtvTimes->Read();
}

// Runs after each finished read and replaces the total and the line text, including values the
// user has typed. The dates in the text are those ApplyFilters left in fWork, while first and last
// come from the timestamps in the list.
void TFrmDateRangeEdit::TakeSums() {
    fMinutes = fBinding->Totals.MinutesNeeded;
    fPricePerHour = fBinding->Totals.PricePerHourExtern;
    fWork.total = fBinding->Totals.PriceExtern;
    edTotal->SetAmount(fWork.total);
    TDateTime first = 0, last = 0;
    HLTimestampsReadRange(fListCore.Nodes(), first, last);
    const std::string project = cbProject->project_nr();
    const std::string todo = cbTodo->todo_nr();
    const std::string user = cbUser->user_nr();
    const std::string text = HLBillingPeriodItemText(
        fWork.daterange_from, fWork.daterange_till, ProjectName(fConnection, project),
        HLIsSetNr(todo) ? HLDocText(fConnection, "select todosubject from todo where todo_nr = :nr", todo)
                        : std::string(),
        HLIsSetNr(user) ? HLGetUsername(fUser, user, false, false, false, &fConnection) : std::string(), first, last);
    edItemname->setText(HLDocQ(Trim(text)));
    // Comes last because the label, the colours and the buttons depend on the minutes, price,
    // total and name set above.
    UpdateDateRangeState();
}

// The edits must receive the dates too, not just fWork, because Calculate goes through
// ApplyFilters, which reads both dates back from them.
void TFrmDateRangeEdit::ChoosePeriod(THLPeriodChoice choice) {
    TDateTime from = 0, till = 0;
    HLPeriodChoiceRange(choice, TodayDate(), from, till);
    fWork.daterange_from = from;
    fWork.daterange_till = till;
    edDaterange_start->SetDate(from);
    edDaterange_end->SetDate(till);
    Calculate();
}

// The hours label shows the minutes and price held in the fields, so typing another total changes
// the colours and buttons but not the label. An empty name or a total of zero or less is coloured
// but does not by itself prevent saving.
void TFrmDateRangeEdit::UpdateDateRangeState() {
    const Currency total = edTotal->Amount();
    HLDocColour(edItemname, false, Trim(HLDocS(edItemname->text())).empty());
    HLDocColour(edTotal, false, total <= Currency());
    lbHours->setText(HLDocQ("(" + HLMinutesToTimeString(fMinutes, false) + " Std. * " +
                            HLFormatCurrencyTwoDecimals(fSettings.currency_lcid, true, fPricePerHour) + ")"));
    // A total of 0 with 90 minutes can be saved, as can a typed total with no minutes. Input not
    // yet read also keeps the buttons enabled, so that a click reaches HLCheckTypedInput in
    // SaveDateRangeItem.
    const bool any = total > Currency() || fMinutes > 0 || HLHasUnreadTypedInput(this);
    btnOK->setEnabled(any);
    btnSaveAndNew->setEnabled(any);
    // Saving and starting anew needs someone to receive the finished period, so the button appears
    // only when AddPeriod is set.
    btnSaveAndNew->setVisible(AddPeriod.has_value());
}

// Returns false before changing any record if the typed input is rejected. Otherwise fWork is
// completed from the form, the period is applied to it, and the result goes to fItem before the
// change is announced.
bool TFrmDateRangeEdit::SaveDateRangeItem() {
    if (!HLCheckTypedInput(this)) return false;
    ApplyFilters();
    // A reference, so fWork itself holds the saved values afterwards; SaveAndNew takes its
    // invoice, client and project from there.
    TInvoiceItemRec& r = fWork;
    r.daterange_project_nr = HLIsSetNr(cbProject->project_nr()) ? cbProject->project_nr() : std::string();
    r.daterange_todo_nr = HLIsSetNr(cbTodo->todo_nr()) ? cbTodo->todo_nr() : std::string();
    r.daterange_user_nr = HLIsSetNr(cbUser->user_nr()) ? cbUser->user_nr() : std::string();
    r.daterange_onlyopen = chkbxNurOffeneZeitstempel->isChecked();
    r.invoiceitemname = Trim(HLDocS(edItemname->text()));
    // The total comes from the edit and not from the list, so an amount typed by the user wins
    // over the calculated one.
    const Currency total = edTotal->Amount();
    HLApplyBillingPeriod(r, fMinutes, total, fPricePerHour, fTotals);
    // A user who shows decimal hours gets a line of hours, else the billing period whose duration is typed.
    if (HLContextTimes(fList.Env.Context).Decimal) r.catalogitem_nr = HLEmptyGuid;
    fItem = r;
    HLItemChanged(hlitInvoiceItem, hlicsNew, r.invoiceitem_nr);
    return true;
}

// Delivers the saved period through AddPeriod before fWork is emptied, then reuses the open
// dialog. When saving is refused, the form stays as it was.
void TFrmDateRangeEdit::SaveAndNew() {
    if (!SaveDateRangeItem()) return;
    if (AddPeriod) (*AddPeriod)(fItem);
    // A new period of the same invoice, client and project.
    const TInvoiceItemRec saved = fWork;
    fWork = TInvoiceItemRec();
    fWork.invoice_nr = saved.invoice_nr;
    fWork.client_nr = saved.client_nr;
    fWork.project_nr = saved.project_nr;
    fWork.Nodetype = saved.Nodetype;
    // The picker still shows the previous period's project at this point, so the filter carries
    // over, even where it differs from the item's project_nr. The dates start empty and the line
    // gets its own number.
    InitDateRangeItem(CreateGUIDString(), cbProject->project_nr(), 0, 0);
    fMinutes = 0;
    fPricePerHour = Currency();
    lbTitle->setText(kTitleNew);
    RecordToForm();
    Calculate();
    edItemname->setFocus();
}

// Shift+Enter saves and starts anew, Ctrl+Enter saves and closes; with both keys held, Shift wins
// because it is tested first. These combinations are used up even when the button is unavailable,
// so they do not fall through to the default button. Plain Enter is left to QDialog.
void TFrmDateRangeEdit::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (event->modifiers().testFlag(Qt::ShiftModifier)) {
                if (btnSaveAndNew->isEnabled() && btnSaveAndNew->isVisible()) btnSaveAndNew->click();
                return;
            }
            if (event->modifiers().testFlag(Qt::ControlModifier)) {
                if (btnOK->isEnabled()) btnOK->click();
                return;
            }
        }
        QDialog::keyPressEvent(event);
    });
}

// Returns true when the dialog was closed by a successful save. Periods finished with the
// save-and-new button reach the caller through addPeriod as they are saved, so they have been
// delivered even if the result is false.
bool ShowDateRangeEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                       const TSysConfiguration& settings, const THLItemTotalsSettings& totals, TInvoiceItemRec& item,
                       const std::function<void(const TInvoiceItemRec&)>& addPeriod,
                       std::shared_ptr<const THLDesktopContext> opener) {
    TFrmDateRangeEdit form(connection, user, settings, totals, item, owner, std::move(opener));
    // An empty function leaves AddPeriod unset, so a set AddPeriod can be called without another
    // test.
    if (addPeriod) form.AddPeriod = addPeriod;
    // The constructor ran before AddPeriod was assigned, so the visibility of the save-and-new
    // button has to be worked out again.
    form.UpdateDateRangeState();
    return form.exec() == QDialog::Accepted;
}

} // namespace hl
