/*
 * Builds and runs the modal dialog that configures working time: a tab widget with one page per
 * list and a last page of global settings. The constructor creates the widgets without reading
 * data; the first show event starts a timer whose LoadSettings fills the settings page, restores
 * the stored view and reads the lists of the open tab. Later tab changes read the lists of the tab
 * that is opened. Settings go from the presenter's Loaded into the controls and come back through
 * ControlsToSettings into its Current, on which both enabling and saving work. Two flags keep the
 * order: fInitialised means the controls hold loaded values, fLoaded means tab changes may read
 * lists. ShowWTConfig is the entry point; it checks the right, runs the dialog and reports whether
 * it was accepted.
 */
#include "screens/worktimemaster/widgets/FormWTConfig.h"

#include "core/HLDateTime.h"
#include "core/datefuncCalendar.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "screens/worktimemaster/widgets/qdWTTreeAbsencetypes.h"
#include "screens/worktimemaster/widgets/qdWTTreeHolidayCalendars.h"
#include "screens/worktimemaster/widgets/qdWTTreeOrgLists.h"
#include "screens/worktimemaster/widgets/qdWTTreeRules.h"
#include "screens/worktimemaster/widgets/qdWTTreeStampcards.h"
#include "screens/worktimemaster/widgets/qdWTTreeWorkmodelDays.h"
#include "screens/worktimemaster/widgets/qdWTTreeWorkmodelWeeks.h"
#include "ui/components/HLFuncsGUIMode.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdFuncsControlsQt.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/lists/widgets/qdHLDialogEnter.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace hl {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Size from construction until LoadSettings runs, which then passes the current size, the stored
// size and the screen area to WTConfigClampedSize.
constexpr int kDesignWidth = 980, kDesignHeight = 640;

// Text is taken as UTF-8 and wraps, so a long hint does not force the page to its full line width.
// The parent owns the label.
QLabel* Hint(const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setWordWrap(true);
    return label;
}

// "nur <days> rückwirkend" in a panel.
QWidget* DaysRow(QWidget* parent, QSpinBox*& edit) {
    // The spin box goes back through the reference into the caller's member, while the panel is
    // returned so that label and field can be disabled as one unit. The left margin of 20 indents
    // the row below its radio button.
    auto* panel = new QWidget(parent);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(20, 0, 0, 0);
    row->addWidget(new QLabel("nur", panel));
    edit = new TqdHLSpinBox(panel);
    // QSpinBox clamps setValue to this range: a stored 400 appears as 365, and 365 is what
    // ControlsToSettings then reads. The lower bound 0 keeps the cast to unsigned there free of
    // negative values.
    edit->setRange(0, 365);
    edit->setSuffix(" Tage");
    row->addWidget(edit);
    row->addWidget(new QLabel(QString::fromUtf8("rückwirkend"), panel));
    row->addStretch(1);
    return panel;
}

// Builds one "no limit / limit to n days" box and hands its parts back through the reference
// parameters, so the same code serves manual entries and time edits. Neither radio button is
// checked here; SettingsToControls makes the choice later.
QGroupBox* RangeGroup(QWidget* parent, const char* caption, QRadioButton*& inactive, QRadioButton*& active,
                      QWidget*& panel, QSpinBox*& edit) {
    auto* box = new QGroupBox(QString::fromUtf8(caption), parent);
    auto* layout = new QVBoxLayout(box);
    inactive = new QRadioButton("Keine Einschränkung", box);
    active = new QRadioButton(QString::fromUtf8("Einschränken"), box);
    // The group makes the two buttons exclusive, so SettingsToControls can check one and rely on
    // the other being cleared.
    auto* group = new QButtonGroup(box);
    group->addButton(inactive);
    group->addButton(active);
    layout->addWidget(inactive);
    layout->addWidget(active);
    panel = DaysRow(box, edit);
    layout->addWidget(panel);
    return box;
}

} // namespace

// Creates all pages, buttons and connections, but leaves the controls at their widget defaults and
// the lists unread. Handlers that fire during construction do nothing harmful to the settings
// because fInitialised and fLoaded are still unset.
TfrmWTConfig::TfrmWTConfig(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                           TSysConfiguration& sys, int page, std::shared_ptr<const THLDesktopContext> opener)
    : TfrmHLBase(owner), fConnection(connection), fUser(user), fPresenter(connection, user, sys), fRequestedPage(page) {
    // Resolved once up front, because the lists, their dialogs and the two user pickers on the
    // settings page all share this one context.
    const std::shared_ptr<const THLDesktopContext> context = tsdialogs::DialogContext(opener, user, connection);
    setObjectName("frmWTConfig");
    setWindowTitle(kWTConfigCaption);
    resize(kDesignWidth, kDesignHeight);
    fPresenter.Owner = this;
    auto* layout = new QVBoxLayout(this);
    pcSystem = new QTabWidget(this);
    // Runs while the tab widget is still empty; the pages are added further down.
    HLKeepTabsInView(pcSystem); // every tab in view, none behind the scroll arrows
    pcSystem->setObjectName("pcSystem");
    layout->addWidget(pcSystem, 1);

    // work models: the week models above, the day models in a collapsible panel below
    vtvWorkmodels = new TqdWTTreeWorkmodelWeeks(connection, user);
    vtvWorkmodelsDay = new TqdWTTreeWorkmodelDays(connection, user);
    auto* models = new QWidget(pcSystem);
    auto* modelsLayout = new QVBoxLayout(models);
    spDaymodels = new QSplitter(Qt::Vertical, models);
    spDaymodels->setObjectName("spDaymodels");
    // The week list becomes splitter widget 0 and the day panel widget 1. SetDaymodelsCollapsed
    // depends on this order for its handle and its sizes.
    spDaymodels->addWidget(vtvWorkmodels);
    paDaymodels = new QWidget(spDaymodels);
    paDaymodels->setObjectName("paDaymodels");
    auto* dayLayout = new QVBoxLayout(paDaymodels);
    dayLayout->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel("<B>Tagesmodelle</B>", paDaymodels), 1);
    btnDaymodelsCollapse = new QToolButton(paDaymodels);
    btnDaymodelsCollapse->setText("-");
    header->addWidget(btnDaymodelsCollapse);
    dayLayout->addLayout(header);
    // The list was created without a parent; from here the day panel owns it. Collapsing hides
    // this list, not the header with the toggle button beside it.
    vtvWorkmodelsDay->setParent(paDaymodels);
    dayLayout->addWidget(vtvWorkmodelsDay, 1);
    spDaymodels->addWidget(paDaymodels);
    modelsLayout->addWidget(spDaymodels);
    // The index of a tab is used directly as its page constant in ReadPageLists, in setTabVisible
    // and for the help topic. The addTab calls must therefore follow the order of the wtcp
    // constants; a page inserted in between shifts all that come after it.
    pcSystem->addTab(models, Q(WTConfigPageCaption(wtcpWorkmodels)));
    HLConnect(btnDaymodelsCollapse, &QToolButton::clicked, this, [this] {
        SetDaymodelsCollapsed(!DaymodelsCollapsed());
        UpdateControlStates();
    });
    // Editing a day model changes the week rows that show it; a new one does not.
    auto& dayCommands = vtvWorkmodelsDay->Commands();
    // The capture copies the original command before the assignment replaces it, so the wrapper
    // calls the old one and not itself. The week list is read again whatever the result, keeping
    // its focused row, and the caller still receives the original result, or false if no edit
    // command was set.
    dayCommands.OpenEdit = [this, edit = dayCommands.OpenEdit](const std::string& key) {
        const bool saved = edit && (*edit)(key);
        vtvWorkmodels->Read(vtvWorkmodels->Core().FocusedKey());
        return saved;
    };

    // holidays with the hint about the year
    vtvHolidays = new TqdWTTreeHolidayCalendars(connection, user);
    vtvHolidays->Core().Objectname = "Feiertage";
    auto* holidays = new QWidget(pcSystem);
    auto* holidaysLayout = new QVBoxLayout(holidays);
    lbMessageHolidays = new QLabel(holidays);
    lbMessageHolidays->setObjectName("lbMessageHolidays");
    lbMessageHolidays->setStyleSheet("color: #b00000;");
    // Stays hidden until a finished read of the holiday list has supplied a text.
    lbMessageHolidays->hide();
    holidaysLayout->addWidget(lbMessageHolidays);
    holidaysLayout->addWidget(vtvHolidays, 1);
    pcSystem->addTab(holidays, Q(WTConfigPageCaption(wtcpHolidays)));
    // The message depends on the year the list is filtered by and on today's year, so it is worked
    // out again after each read. An empty text hides the label and gives its space back to the
    // list.
    fHolidaysRead = vtvHolidays->Core().ReadFinished.Connect([this] {
        const std::string text = WTConfigHolidayMessage(vtvHolidays->Definition().FilterYear, YearOfDate(Date()));
        lbMessageHolidays->setText(Q(text));
        lbMessageHolidays->setVisible(!text.empty());
    });
    auto& holidayCommands = vtvHolidays->Commands();
    // Wraps a list command of any signature: it runs the original and sets HasChanged when that
    // reports success. A cancelled or failed command leaves the flag as it was, and a missing one
    // returns false. SaveAndClose hands the flag to the presenter, so a new command that alters
    // holidays needs this wrapper too.
    const auto marks = [this](auto command) {
        return [this, command](auto&&... args) {
            const bool done = command && (*command)(args...);
            if (done) vtvHolidays->Definition().HasChanged = true;
            return done;
        };
    };
    holidayCommands.OpenNew = marks(holidayCommands.OpenNew);
    holidayCommands.OpenEdit = marks(holidayCommands.OpenEdit);
    holidayCommands.DeleteInDB = marks(holidayCommands.DeleteInDB);

    // Both rule pages use the same tree class; the first argument tells them apart, false here for
    // breaks and true below for overtime.
    vtvBreaktimerules = new TqdWTTreeRules(false, connection, user);
    pcSystem->addTab(BuildListPage(vtvBreaktimerules,
                                   "Über die gesetzliche Pausenregelung wird sichergestellt das jeder Mitarbeiter je "
                                   "nach Dauer der täglichen Arbeitszeit genügend Pausenzeiten erhält."),
                     Q(WTConfigPageCaption(wtcpBreaktimerules)));
    vtvOvertimerules = new TqdWTTreeRules(true, connection, user);
    pcSystem->addTab(BuildListPage(vtvOvertimerules, "Die Überstundenregelungen sorgen dafür das vertraglich "
                                                     "geregelte Vorschriften automatisch eingehalten werden."),
                     Q(WTConfigPageCaption(wtcpOvertimerules)));
    vtvAbsencetypes = new TqdWTTreeAbsencetypes(user);
    pcSystem->addTab(BuildListPage(vtvAbsencetypes, nullptr), Q(WTConfigPageCaption(wtcpAbsencetypes)));
    vtvCompanysites = new TqdWTTreeCompanysites(user);
    ConnectWTCompanysitesListDialogs(*vtvCompanysites, context);
    pcSystem->addTab(BuildListPage(vtvCompanysites, nullptr), Q(WTConfigPageCaption(wtcpCompanysites)));
    vtvDepartments = new TqdWTTreeDepartments(context);
    vtvDepartments->List().DisplayDataWithoutMaster = true; // the departments of every site
    ConnectWTDepartmentsListDialogs(*vtvDepartments, context);
    pcSystem->addTab(BuildListPage(vtvDepartments, nullptr), Q(WTConfigPageCaption(wtcpDepartments)));
    vtvWorkplaces = new TqdWTTreeWorkplaces(user);
    ConnectWTWorkplacesListDialogs(*vtvWorkplaces, context);
    pcSystem->addTab(BuildListPage(vtvWorkplaces, "Die Arbeitsplätze geben Ihnen einen Überblick wo die Mitarbeiter "
                                                  "Ihre Arbeitszeit verbracht haben. "),
                     Q(WTConfigPageCaption(wtcpWorkplaces)));
    vtvStampcards = new TqdWTTreeStampcards(user);
    pcSystem->addTab(BuildListPage(vtvStampcards, nullptr), Q(WTConfigPageCaption(wtcpStampcards)));
    // the lists act in the dialog's context and work on its connection from the start, not only once their page was
    // first read
    for (TqdWTList* list : std::initializer_list<TqdWTList*>{vtvWorkmodels, vtvWorkmodelsDay, vtvHolidays,
                                                             vtvBreaktimerules, vtvOvertimerules, vtvAbsencetypes,
                                                             vtvCompanysites, vtvWorkplaces, vtvStampcards})
        list->Core().Context = context;
    // These four were constructed with the user alone, while the model, holiday and rule lists
    // received the connection in their constructors. What is stored is a pointer to the caller's
    // connection, so that object has to outlive the dialog.
    for (TqdWTList* list :
         std::initializer_list<TqdWTList*>{vtvAbsencetypes, vtvCompanysites, vtvWorkplaces, vtvStampcards})
        list->Core().Connection = &connection;
    // This list already got the context through its constructor, which is why it is absent from
    // the context loop and needs just the connection.
    vtvDepartments->Core().Connection = &connection;
    pcSystem->addTab(BuildSettingsPage(context), Q(WTConfigPageCaption(wtcpGlobalSettings)));
    // The options this dialog gives its lists on top of their own: no print button (Ctrl+P stays), no export.
    const struct {
        TqdHLListCore& Core;
        bool NoExport, AllowEmptySelection;
    } hosted[] = {{vtvBreaktimerules->Core(), true, true}, {vtvOvertimerules->Core(), true, true},
                  {vtvAbsencetypes->Core(), false, false}, {vtvCompanysites->Core(), true, false},
                  {vtvDepartments->Core(), true, false},   {vtvWorkplaces->Core(), true, false},
                  {vtvStampcards->Core(), true, false}};
    // Include adds to the options a list already has and removes none. For example, the absence
    // types row {false, false} adds only the print option, while the two rule lists receive all
    // three. The model and holiday lists are not in the table and keep their own options.
    for (const auto& h : hosted) {
        h.Core.Options.Include(hlopActionDisabledPrint);
        if (h.NoExport) h.Core.Options.Include(hlopActionDisabledExport);
        if (h.AllowEmptySelection) h.Core.Options.Include(hlopAllowEmptySelection);
    }
    // The tab is hidden, not removed, so the indices of the other pages still match their
    // constants. LoadSettings applies the same test to all pages.
    pcSystem->setTabVisible(wtcpStampcards, WTConfigPageShown(user, wtcpStampcards));

    auto* buttons = new QHBoxLayout;
    btnHelp = new QPushButton("Hilfe", this);
    btnOk = new QPushButton("&Speichern", this);
    HLRecordDialogEnterRule(this);
    btnCancel = new QPushButton("Abbruch", this);
    buttons->addWidget(btnHelp);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    HLConnect(btnHelp, &QPushButton::clicked, this, [this] { ShowHelp(); });
    HLConnect(btnOk, &QPushButton::clicked, this, [this] { SaveAndClose(); });
    HLConnect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Until LoadSettings has set fLoaded, tab changes caused by setting up or hiding pages must
    // not start database reads. UpdateControlStates has its own guard and returns early in that
    // phase.
    HLConnect(pcSystem, &QTabWidget::currentChanged, this, [this](int index) {
        if (fLoaded) ReadPageLists(index);
        UpdateControlStates();
    });
    pcSystem->setCurrentIndex(wtcpWorkmodels);
}

TfrmWTConfig::~TfrmWTConfig() = default;

// Puts a list on a page of its own and passes its ownership to that page. A null hint leaves out
// the label; the stretch gives the list all remaining height.
QWidget* TfrmWTConfig::BuildListPage(QWidget* list, const char* hint) {
    auto* page = new QWidget(pcSystem);
    auto* layout = new QVBoxLayout(page);
    if (hint) layout->addWidget(Hint(hint, page));
    list->setParent(page);
    layout->addWidget(list, 1);
    return page;
}

// Creates the controls of the global settings and stores them in members. SettingsToControls,
// ControlsToSettings and UpdateControlStates dereference these members unchecked, so this has to
// run in the constructor before any of them does real work.
QWidget* TfrmWTConfig::BuildSettingsPage(const std::shared_ptr<const THLDesktopContext>& context) {
    auto* scroll = new QScrollArea(pcSystem);
    // Lets fpSystem grow with the viewport; scroll bars appear when the window is smaller than the
    // content needs.
    scroll->setWidgetResizable(true);
    fpSystem = new QWidget(scroll);
    fpSystem->setObjectName("fpSystem");
    auto* grid = new QGridLayout(fpSystem);
    grid->addWidget(RangeGroup(fpSystem, "Nachträge erlauben", rbManualEntryRangeInactive, rbManualEntryRangeActive,
                               paManualEntryRange, edManualEntryRangeDays),
                    0, 0);
    grid->addWidget(RangeGroup(fpSystem, "Ändern von Zeiten erlauben", rbEditTimesRangeInactive, rbEditTimesRangeActive,
                               paEditTimesRange, edEditTimesRangeDays),
                    1, 0);

    auto* closing = new QGroupBox("Monatsabschluss (Überstunden, Urlaub)", fpSystem);
    auto* closingLayout = new QVBoxLayout(closing);
    auto* modes = new QHBoxLayout;
    rbMonthEndClosingOff = new QRadioButton("Aus", closing);
    rbMonthEndClosingManual = new QRadioButton("Manuell", closing);
    rbMonthEndClosingAuto = new QRadioButton("Automatisch", closing);
    auto* modeGroup = new QButtonGroup(closing);
    for (QRadioButton* rb : {rbMonthEndClosingOff, rbMonthEndClosingManual, rbMonthEndClosingAuto}) {
        modeGroup->addButton(rb);
        modes->addWidget(rb);
    }
    btnHelpMonthEnd = new QPushButton("?", closing);
    btnHelpMonthEnd->setToolTip("Hilfe zum Monatsabschluss");
    btnHelpMonthEnd->setFixedWidth(28);
    modes->addStretch(1);
    modes->addWidget(btnHelpMonthEnd);
    closingLayout->addLayout(modes);
    // The nesting of the panels mirrors the dependency of the options: paApproveTimes lies inside
    // this panel, so switching off the closing options also covers the approval options.
    paMonthEndClosingOptions = new QWidget(closing);
    auto* options = new QVBoxLayout(paMonthEndClosingOptions);
    options->setContentsMargins(0, 0, 0, 0);
    chkbxAccountOnlyWhenNoErrors =
        new QCheckBox("Nur fehlerfreie Monate können abgeschlossen werden", paMonthEndClosingOptions);
    chkbxUseApprovementWorkflow = new QCheckBox("Genehmigungsprozess verwenden", paMonthEndClosingOptions);
    chkbxUserCanAccountOwnTimes =
        new QCheckBox("Mitarbeiter darf seine Zeiten selber abschließen", paMonthEndClosingOptions);
    paApproveTimes = new QWidget(paMonthEndClosingOptions);
    auto* approve = new QVBoxLayout(paApproveTimes);
    approve->setContentsMargins(20, 0, 0, 0);
    chkbxUserMustConfirmTimes = new QCheckBox("Mitarbeiter muss seine Zeiten bestätigen", paApproveTimes);
    chkbxSupervisorMustApproveTimes = new QCheckBox("Vorgesetzter muss Mitarbeiterzeiten genehmigen", paApproveTimes);
    approve->addWidget(chkbxUserMustConfirmTimes);
    approve->addWidget(chkbxSupervisorMustApproveTimes);
    options->addWidget(chkbxAccountOnlyWhenNoErrors);
    options->addWidget(chkbxUseApprovementWorkflow);
    options->addWidget(paApproveTimes);
    options->addWidget(chkbxUserCanAccountOwnTimes);
    closingLayout->addWidget(paMonthEndClosingOptions);
    // Column 1 across rows 0 and 1, next to the two range boxes stacked in column 0.
    grid->addWidget(closing, 0, 1, 2, 1);

    auto* request = new QGroupBox("Urlaubsantrag - Genehmigungsprozess", fpSystem);
    auto* requestLayout = new QVBoxLayout(request);
    auto* onOff = new QHBoxLayout;
    rbVacationRequestOff = new QRadioButton("Aus", request);
    rbVacationRequestOn = new QRadioButton("An", request);
    auto* onOffGroup = new QButtonGroup(request);
    onOffGroup->addButton(rbVacationRequestOff);
    onOffGroup->addButton(rbVacationRequestOn);
    onOff->addWidget(rbVacationRequestOff);
    onOff->addWidget(rbVacationRequestOn);
    onOff->addStretch(1);
    requestLayout->addLayout(onOff);
    paVacationRequestNotify = new QWidget(request);
    auto* notify = new QVBoxLayout(paVacationRequestNotify);
    notify->setContentsMargins(0, 0, 0, 0);
    auto* notifyLabel = new QLabel("Benachrichtigung bei Genehmigung an:", paVacationRequestNotify);
    cbVacationRequestNotify = new THLPickUser(paVacationRequestNotify);
    cbVacationRequestNotify->Context = context;
    cbVacationRequestNotify->ShowSYSTEMOnEmptyUser = false;
    cbVacationRequestNotify->setToolTip(
        "Hiermit kann eine weitere Stelle benachrichtigt werden. z.B. Der Personalverantwortliche");
    chkbxVRNotifyByEmail = new QCheckBox("E-Mail-Benachrichtigung versenden", paVacationRequestNotify);
    chkbxVRNotifyWorkgroupInCharge =
        new QCheckBox("Arbeitsgruppenleiter benachrichtigen (Beantragt, Genehmigt)", paVacationRequestNotify);
    chkbxVRNotifyDepartmentInCharge =
        new QCheckBox("Abteilungsvorgesetzten benachrichtigen (Beantragt, Genehmigt)", paVacationRequestNotify);
    chkbxVacationRequestUseFinalApprover = new QCheckBox("Abschließende Genehmigung", paVacationRequestNotify);
    paFinalApprover = new QWidget(paVacationRequestNotify);
    auto* finalRow = new QHBoxLayout(paFinalApprover);
    finalRow->setContentsMargins(0, 0, 0, 0);
    finalRow->addWidget(new QLabel("Abschließende Genehmigung durch:", paFinalApprover));
    cbVacationRequestFinalApprover = new THLPickUser(paFinalApprover);
    cbVacationRequestFinalApprover->Context = context;
    cbVacationRequestFinalApprover->ShowSYSTEMOnEmptyUser = false;
    cbVacationRequestFinalApprover->setToolTip("Der Chef kann hier die finale Bestätigung erteilen");
    finalRow->addWidget(cbVacationRequestFinalApprover, 1);
    auto* notifyRow = new QHBoxLayout;
    notifyRow->addWidget(notifyLabel);
    notifyRow->addWidget(cbVacationRequestNotify, 1);
    notify->addLayout(notifyRow);
    for (QWidget* w : std::initializer_list<QWidget*>{chkbxVRNotifyByEmail, chkbxVRNotifyWorkgroupInCharge,
                                                      chkbxVRNotifyDepartmentInCharge,
                                                      chkbxVacationRequestUseFinalApprover, paFinalApprover})
        notify->addWidget(w);
    // The final approval is not offered; its values are shown and written back unchanged.
    chkbxVacationRequestUseFinalApprover->hide();
    paFinalApprover->hide();
    requestLayout->addWidget(paVacationRequestNotify);
    grid->addWidget(request, 2, 0, 1, 2);

    auto* accountType = new QGroupBox("Urlaubskonto führen in", fpSystem);
    auto* typeRow = new QHBoxLayout(accountType);
    // These two have no button group. They exclude each other because Qt makes radio buttons with
    // the same parent auto-exclusive, so both must stay direct children of accountType.
    rbVacationHours = new QRadioButton("Stunden", accountType);
    rbVacationDays = new QRadioButton("Tagen", accountType);
    typeRow->addWidget(rbVacationHours);
    typeRow->addWidget(rbVacationDays);
    typeRow->addStretch(1);
    grid->addWidget(accountType, 3, 0, 1, 2);
    // The empty row 4 takes the spare height and keeps the boxes together at the top.
    grid->setRowStretch(4, 1);
    // Set after fpSystem has its layout; QScrollArea does not show a widget whose layout is added
    // later.
    scroll->setWidget(fpSystem);

    const auto update = [this] { UpdateControlStates(); };
    // findChildren searches the whole subtree at this moment, so a button created after this loop
    // would not be connected. Switching between two radio buttons fires toggled twice, once for
    // each; that is fine because the update recalculates all states from scratch. The user
    // pickers' values are not watched here.
    for (QAbstractButton* b : fpSystem->findChildren<QAbstractButton*>())
        HLConnect(b, &QAbstractButton::toggled, this, update);
    for (QSpinBox* e : {edManualEntryRangeDays, edEditTimesRangeDays})
        HLConnect(e, &QSpinBox::valueChanged, this, update);
    HLConnect(btnHelpMonthEnd, &QPushButton::clicked, this, [this] {
        if (HLHelpOffered(OnHelp)) OnHelp(WTConfigHelpTopic(wtcpGlobalSettings));
    });
    return scroll;
}

// Counterpart of ControlsToSettings. For each radio choice the matching button is checked and its
// group clears the others; a closing mode that is neither manual nor automatic shows as "Aus". The
// setters fire toggled and valueChanged, so LoadSettings calls this while fInitialised is still
// false; otherwise half-filled controls would be copied into the presenter.
void TfrmWTConfig::SettingsToControls(const TWTConfigSettings& s) {
    (s.ManualEntryRangeActive ? rbManualEntryRangeActive : rbManualEntryRangeInactive)->setChecked(true);
    edManualEntryRangeDays->setValue(static_cast<int>(s.ManualEntryRangeDays));
    (s.EditTimesRangeActive ? rbEditTimesRangeActive : rbEditTimesRangeInactive)->setChecked(true);
    edEditTimesRangeDays->setValue(static_cast<int>(s.EditTimesRangeDays));
    (s.MonthEndClosingMode == wtmecmManual ? rbMonthEndClosingManual
     : s.MonthEndClosingMode == wtmecmAuto ? rbMonthEndClosingAuto
                                           : rbMonthEndClosingOff)
        ->setChecked(true);
    chkbxAccountOnlyWhenNoErrors->setChecked(s.AccountOnlyWhenNoErrors);
    chkbxUseApprovementWorkflow->setChecked(s.UseApprovementWorkflow);
    chkbxUserCanAccountOwnTimes->setChecked(s.UserCanAccountOwnTimes);
    chkbxUserMustConfirmTimes->setChecked(s.UserHasToConfirmTimes);
    chkbxSupervisorMustApproveTimes->setChecked(s.SupervisorHasToApproveTimes);
    (s.VacationRequestActive ? rbVacationRequestOn : rbVacationRequestOff)->setChecked(true);
    cbVacationRequestNotify->Setuser_nr(s.VacationRequestNotify_nr);
    chkbxVRNotifyByEmail->setChecked(s.VacationRequestNotifySendEmail);
    chkbxVRNotifyWorkgroupInCharge->setChecked(s.VacationRequestNotifyWorkgroupInChargeOf);
    chkbxVRNotifyDepartmentInCharge->setChecked(s.VacationRequestNotifyDepartmentInChargeOf);
    chkbxVacationRequestUseFinalApprover->setChecked(s.VacationRequestUseFinalApprover);
    cbVacationRequestFinalApprover->Setuser_nr(s.VacationRequestFinalApprover_nr);
    (s.VacationAccounttype == wtvaHours ? rbVacationHours : rbVacationDays)->setChecked(true);
}

// Reads the controls whether they are enabled or not, so a dependent value survives while its
// option is off: with "Keine Einschränkung" checked and 14 in the day field, the result is
// inactive with 14 days. If no radio button of a choice is checked, the last alternative applies,
// for example wtmecmOff or wtvaDays.
TWTConfigSettings TfrmWTConfig::ControlsToSettings() const {
    TWTConfigSettings s;
    s.ManualEntryRangeActive = rbManualEntryRangeActive->isChecked();
    s.ManualEntryRangeDays = static_cast<unsigned>(edManualEntryRangeDays->value());
    s.EditTimesRangeActive = rbEditTimesRangeActive->isChecked();
    s.EditTimesRangeDays = static_cast<unsigned>(edEditTimesRangeDays->value());
    s.MonthEndClosingMode = rbMonthEndClosingManual->isChecked() ? wtmecmManual
                            : rbMonthEndClosingAuto->isChecked() ? wtmecmAuto
                                                                 : wtmecmOff;
    s.AccountOnlyWhenNoErrors = chkbxAccountOnlyWhenNoErrors->isChecked();
    s.UseApprovementWorkflow = chkbxUseApprovementWorkflow->isChecked();
    s.UserCanAccountOwnTimes = chkbxUserCanAccountOwnTimes->isChecked();
    s.UserHasToConfirmTimes = chkbxUserMustConfirmTimes->isChecked();
    s.SupervisorHasToApproveTimes = chkbxSupervisorMustApproveTimes->isChecked();
    s.VacationRequestActive = rbVacationRequestOn->isChecked();
    s.VacationRequestNotify_nr = cbVacationRequestNotify->user_nr();
    s.VacationRequestNotifySendEmail = chkbxVRNotifyByEmail->isChecked();
    s.VacationRequestNotifyWorkgroupInChargeOf = chkbxVRNotifyWorkgroupInCharge->isChecked();
    s.VacationRequestNotifyDepartmentInChargeOf = chkbxVRNotifyDepartmentInCharge->isChecked();
    s.VacationRequestUseFinalApprover = chkbxVacationRequestUseFinalApprover->isChecked();
    s.VacationRequestFinalApprover_nr = cbVacationRequestFinalApprover->user_nr();
    s.VacationAccounttype = rbVacationHours->isChecked() ? wtvaHours : wtvaDays;
    return s;
}

// Can run more than once. The help buttons are set on each show because OnHelp may be assigned
// after construction; centering and loading are skipped once the dialog is initialised.
void TfrmWTConfig::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        TfrmHLBase::showEvent(event);
        // help where the program gives it
        btnHelp->setVisible(HLHelpOffered(OnHelp));
        btnHelpMonthEnd->setVisible(HLHelpOffered(OnHelp));
        if (fInitialised) return;
        CenterFormOnOwner(this, parentWidget());
        // Loading runs from the event loop after this handler has returned, so the window can
        // appear before the reads begin. The flag is tested again inside, since two shows within
        // 100 ms start two timers and the second must not load over the user's input.
        HLSingleShot(100, this, [this] {
            if (!fInitialised) LoadSettings();
        });
    });
}

// Runs once, and the order of its steps matters: view and tab visibility, then settings into the
// controls, then fInitialised, then the start page, then fLoaded and the first list read.
void TfrmWTConfig::LoadSettings() {
    BeginWaitCursor();
    const TWTConfigViewSettings view = WTConfigReadViewSettings();
    // Without a screen the rectangle is empty, so 0 is passed as available width and height.
    const QRect area = screen() ? screen()->availableGeometry() : QRect();
    resize(WTConfigClampedSize(view.FormWidth, width(), area.width()),
           WTConfigClampedSize(view.FormHeight, height(), area.height()));
    SetDaymodelsCollapsed(view.DaymodelsCollapsed);
    // One set of flags decides which tabs are visible, whether the presenter counts the settings
    // page as shown, and which page may be the start page.
    std::vector<bool> shown(wtcpCount, true);
    for (int page = 0; page < wtcpCount; ++page) {
        shown[page] = WTConfigPageShown(fUser, page);
        pcSystem->setTabVisible(page, shown[page]);
    }
    fPresenter.SettingsShown = shown[wtcpGlobalSettings];
    fPresenter.Load();
    SettingsToControls(fPresenter.Loaded);
    // Set only now that the controls carry the loaded values. Earlier, UpdateControlStates would
    // overwrite the presenter's Current with widget defaults, and StoreViewSettings and
    // SaveAndClose would write such defaults.
    fInitialised = true;
    UpdateControlStates();
    const int page = WTConfigStartPage(fRequestedPage, view.ActivePageIndex, shown);
    {
        // Keeps currentChanged silent while the start page is selected; its lists are read
        // explicitly below. The inner scope ends the block so that later tab changes are signalled
        // again.
        const QSignalBlocker block(pcSystem);
        HLSetActivePage(pcSystem, page);
    }
    // the stored week model and weekday selected by the first read
    const std::string week = view.SelectedWorkmodelweek_Nr;
    // A weekday of 0 or more selects the day row within the week, a negative one the week row
    // itself: 2 gives DayRowKey(week, 2), -1 gives week. The key must be set before the first
    // read, because ReadPageLists passes the focused key on to Read.
    if (!week.empty())
        vtvWorkmodels->Core().SetFocusedKey(
            view.SelectedWeekDay >= 0 ? THLWTWorkmodelWeekList::DayRowKey(week, view.SelectedWeekDay) : week);
    fLoaded = true;
    ReadPageLists(pcSystem->currentIndex());
    EndWaitCursor();
    UpdateControlStates();
}

// Called for the start page and on each later tab change, so reopening a tab reads its data
// afresh. The focused key goes along to keep the selection across the read. The settings page has
// no list and, like index -1, ends in the default branch.
void TfrmWTConfig::ReadPageLists(int page) {
    switch (page) {
    case wtcpWorkmodels:
        vtvWorkmodels->Read(vtvWorkmodels->Core().FocusedKey());
        vtvWorkmodelsDay->Read(vtvWorkmodelsDay->Core().FocusedKey());
        break;
    case wtcpHolidays:
        vtvHolidays->Read(vtvHolidays->Core().FocusedKey());
        break;
    case wtcpBreaktimerules:
        vtvBreaktimerules->Read(vtvBreaktimerules->Core().FocusedKey());
        break;
    case wtcpOvertimerules:
        vtvOvertimerules->Read(vtvOvertimerules->Core().FocusedKey());
        break;
    case wtcpAbsencetypes:
        vtvAbsencetypes->Read(fConnection, vtvAbsencetypes->Core().FocusedKey());
        break;
    case wtcpCompanysites:
        vtvCompanysites->Read(fConnection, vtvCompanysites->Core().FocusedKey());
        break;
    case wtcpDepartments:
        vtvDepartments->Read(fConnection, vtvDepartments->Core().FocusedKey());
        break;
    case wtcpWorkplaces:
        vtvWorkplaces->Read(fConnection, vtvWorkplaces->Core().FocusedKey());
        break;
    case wtcpStampcards:
        vtvStampcards->Read(fConnection, vtvStampcards->Core().FocusedKey());
        break;
    default:
        break;
    }
}

// Recalculates all enabled states of the settings page from the current control values. The
// presenter's Current is refreshed first because Enabling is asked right after it.
void TfrmWTConfig::UpdateControlStates() {
    if (!fInitialised) return;
    fPresenter.Current = ControlsToSettings();
    const TWTConfigEnabling e = fPresenter.Enabling();
    // Starts from everything enabled, then restricts from outer to inner panels. Since each call
    // reaches the children as well, an outer panel handled after an inner one would overwrite the
    // inner state.
    EnableControlAndChildren(fpSystem, true);
    EnableControlAndChildren(paManualEntryRange, e.ManualEntryRange);
    EnableControlAndChildren(paEditTimesRange, e.EditTimesRange);
    EnableControlAndChildren(paMonthEndClosingOptions, e.MonthEndClosingOptions);
    // The inner panel is touched only while the outer one is enabled. With MonthEndClosingOptions
    // false, paApproveTimes stays off even if ApproveTimes is true. The final approver panel below
    // follows the same rule.
    if (e.MonthEndClosingOptions) EnableControlAndChildren(paApproveTimes, e.ApproveTimes);
    EnableControlAndChildren(paVacationRequestNotify, e.VacationRequestNotify);
    if (e.VacationRequestNotify) EnableControlAndChildren(paFinalApprover, e.FinalApprover);
    // Comes last so that it overrides every panel state set above.
    if (!e.System) EnableControlAndChildren(fpSystem, false);
}

bool TfrmWTConfig::DaymodelsCollapsed() const {
    // isVisibleTo asks whether the list would show if the panel did. Plain isVisible would report
    // a collapsed list whenever another tab is open or the dialog is already hidden, and
    // StoreViewSettings would save that.
    return !vtvWorkmodelsDay->isVisibleTo(paDaymodels);
}

// Keeps list visibility, button text and splitter in step; DaymodelsCollapsed later reads the
// state from the list's visibility alone. QSplitter treats the sizes as weights, so {2, 1} shares
// 300 pixels as 200 and 100 if the minimum sizes allow it.
void TfrmWTConfig::SetDaymodelsCollapsed(bool collapsed) {
    vtvWorkmodelsDay->setVisible(!collapsed);
    btnDaymodelsCollapse->setText(collapsed ? "+" : "-");
    // Handle 1 is the one between widgets 0 and 1; QSplitter keeps handle 0 hidden.
    spDaymodels->handle(1)->setVisible(!collapsed);
    if (collapsed)
        spDaymodels->setSizes({1, 0});
    else
        spDaymodels->setSizes({2, 1});
}

// If the button is pressed before LoadSettings has run, the controls hold no loaded values, so
// nothing is written and the dialog simply closes as accepted.
void TfrmWTConfig::SaveAndClose() {
    if (fInitialised) {
        StoreViewSettings();
        BeginWaitCursor();
        // Read once more because a change in a user picker does not trigger UpdateControlStates,
        // so Current could lack it.
        fPresenter.Current = ControlsToSettings();
        EndWaitCursor();
        fPresenter.Save(vtvHolidays->Definition().HasChanged);
    }
    accept();
}

// Saves size, selected model, collapse state and open tab for the next LoadSettings. The guard
// prevents a dialog closed before loading from replacing the stored view with its initial state.
void TfrmWTConfig::StoreViewSettings() {
    if (!fInitialised) return;
    TWTConfigViewSettings view;
    view.FormWidth = width();
    view.FormHeight = height();
    // There may be no focused record, or Rec may yield null for it; the selection fields then keep
    // their defaults. Otherwise week number and weekday are stored as the pair from which
    // LoadSettings rebuilds the row key.
    if (const auto* rec = vtvWorkmodels->Commands().FocusedRecord()
                              ? THLWTWorkmodelWeekList::Rec(*vtvWorkmodels->Commands().FocusedRecord())
                              : nullptr) {
        view.SelectedWorkmodelweek_Nr = rec->workmodelweek_nr;
        view.SelectedWeekDay = rec->wmd_weekday;
    }
    view.DaymodelsCollapsed = DaymodelsCollapsed();
    view.ActivePageIndex = pcSystem->currentIndex();
    WTConfigWriteViewSettings(view);
}

// The topic follows the open tab. Without offered help this does nothing, so F1 can call it
// unconditionally.
void TfrmWTConfig::ShowHelp() {
    if (HLHelpOffered(OnHelp)) OnHelp(WTConfigHelpTopic(pcSystem->currentIndex()));
}

// Stores the view before the base class handles the closing, while the window still has its final
// size.
void TfrmWTConfig::closeEvent(QCloseEvent* event) {
    HLGuardHandler([&] {
        StoreViewSettings();
        TfrmHLBase::closeEvent(event);
    });
}

void TfrmWTConfig::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        // F1 ends here and is not passed on; all other keys, such as Escape, keep the base class
        // behaviour.
        if (event->key() == Qt::Key_F1) {
            ShowHelp();
            return;
        }
        TfrmHLBase::keyPressEvent(event);
    });
}

// ShowWTConfig applies this same test before it builds the dialog.
bool HLWTConfigMayOpen(const THLUserContext& user) {
    return HLUserHasAnyRight(user, {hlrights::EditConfiguration});
}

// Runs the dialog modally and returns true only if it was accepted. False covers a null
// connection, a missing right and a cancelled dialog alike, so callers cannot tell these apart.
bool ShowWTConfig(QWidget* owner, int page, THLADConnection* connection, const THLUserContext* user,
                  std::shared_ptr<const THLDesktopContext> opener) {
    THLADConnection* c = connection;
    const THLUserContext& u = HLGivenUser(user);
    if (!c || !HLWTConfigMayOpen(u)) return false;
    BeginWaitCursor();
    // The dialog's own copy of the system settings of its database, read when it opens and written back on save;
    // a save on the program's own database reaches the program's settings as every settings write does.
    TSysConfiguration settings;
    // The dialog works on settings by reference. Being declared after it, the dialog is destroyed
    // first and never outlives that object.
    TfrmWTConfig dialog(HLGetOwnerForm(owner), *c, u, settings, page, std::move(opener));
    // The wait cursor covers construction alone and has to end before exec, which blocks until the
    // user closes the dialog.
    EndWaitCursor();
    const bool saved = dialog.exec() == QDialog::Accepted;
    // Also covers the exits through reject(), such as "Abbruch", which do not pass through
    // closeEvent. The dialog object still exists here, so its widgets can be read although it is
    // hidden.
    dialog.StoreViewSettings();
    // Runs after a cancel as well, independent of the value in saved.
    dialog.vtvAbsencetypes->ReloadCacheWhenModified();
    return saved;
}

} // namespace hl
