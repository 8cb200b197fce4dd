/*
 * Builds the lists that the user dialog embeds and registers a factory for each in the shared
 * table that HLUserEditEmbeddedLists returns. A factory takes the dialog's arguments (parent,
 * connection, acting user, context), sets up a list widget once and returns it together with a
 * Read callback. Each Read copies the fields it needs from the dialog's filter into the list's own
 * filter or master user and then reads, so one widget serves changing users and periods. The
 * callbacks hold raw pointers to the widget and the connection and may be called only while both
 * live. The table is filled when the file's static objects are initialized, and
 * HLUsersInstallEmbeddedLists can fill it again on request.
 */
#include "screens/users/embedded/widgets/HLUserEditEmbedded.h"

#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "screens/timestamps/HLTimestampsItemChanged.h"
#include "screens/timestamps/HLTreeTimestamps.h"
#include "screens/timestamps/widgets/qdHLTimestampsDialogList.h"
#include "screens/worktime/HLWTAbsencesTeamList.h"
#include "screens/worktime/HLWTDayTotalsBinding.h"
#include "screens/worktime/HLWTDayTotalsKit.h"
#include "screens/worktime/widgets/FormWTDayTotalEdit.h"
#include "screens/worktime/widgets/qdWTAbsencesTeamTree.h"
#include "screens/worktime/widgets/qdWTPairsTree.h"
#include "screens/worktime/widgets/qdWTVacationRequestTree.h"
#include "screens/worktimemaster/widgets/FormWTConfig.h"
#include "screens/worktimemaster/widgets/FormWTOvertimeAccountEdit.h"
#include "screens/worktimemaster/widgets/FormWTVacationAccountEdit.h"
#include "screens/worktimemaster/widgets/qdWTTreeEmployments.h"
#include "screens/worktimemaster/widgets/qdWTTreeVacationaccounts.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdHLConnect.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include <memory>

namespace hl {

namespace {

// May be null, so callers test it: SystemWorkgroupMode falls back to hlwmOff, TDayTotalsList to a
// default configuration of its own.
const TSysConfiguration* System(const THLUserEditListArgs& a) {
    return HLContextSystemSettings(a.Context);
}

THLWorkgroupMode SystemWorkgroupMode(const THLUserEditListArgs& a) {
    const TSysConfiguration* sys = System(a);
    return sys ? sys->WorkgroupMode : hlwmOff;
}

// The time entries of "Erfasste Zeiten": the windows' time-entry list with its commands, grouped by month, reading
// in the background as the windows do and answering the change broadcast while it shows.
class TTimesPane : public QWidget {
public:
    // The core's identity, connection, context and options and the list's grouping and columns are
    // set first; the binding, the tree, the change receiver and the commands are then built on
    // these two objects, each taking those made before it.
    TTimesPane(const THLUserEditListArgs& a) : QWidget(a.Parent) {
        setObjectName("paTimes");
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        fCore.SetTreeGUID("{519C8B38-A33A-4DE1-B378-D9EDE042F87E}");
        fCore.Objectname = "Zeitstempel";
        fCore.Connection = a.Connection;
        fCore.Context = a.Context;
        fCore.Options = {hlopCreateHeaderPopupmenu, hlopCreatePopupmenu,   hlopCreateToolbar,
                         hlopUseContextPopupmenu,   hlopAlternatingColors, hlopShowProgressCircle,
                         hlopShowFilterVisibility};
        fList.Env.Context = a.Context;
        fList.GroupBy = hlgbtsMonth;
        fList.GroupByUser = false;
        fList.OptionsExt = {hltsShowFooter, hltsShowDateFilterUserdefinedDialog, hltsShowFilterAccountMode,
                            hltsShowFilterDate};
        // Starts from an empty set and adds the seven columns named below, whatever columns the
        // list object came with.
        fList.ColumnsAvailable = TqdHLTreeTimestampsColumns();
        for (TqdHLTreeTimestampsColumn c :
             {hltsFrom, hltsMinutes, hltsMinutesPause, hltsNachtrag, hltsComment, hltsPriceExtern, hltsActions})
            fList.ColumnsAvailable.Include(c);
        fBinding = std::make_unique<THLTimestampsListBinding>(fCore, fList);
        fBinding->ReadContext.DisplayDataWithoutMaster = true;
        fBinding->ReadContext.WorkgroupMode = SystemWorkgroupMode(a);
        fBinding->ReadContext.Owner = this;
        fBinding->ReadLikeWindow();
        vtvTimes = new TqdHLCustomTree(fCore, this);
        vtvTimes->setObjectName("vtvTimes");
        column->addWidget(vtvTimes);
        fReceiver = std::make_unique<THLTimestampsItemChangedReceiver>(fCore, *fBinding);
        // The pointer is tested because the destructor clears vtvTimes while the receiver still
        // exists; from then on the pane counts as not visible.
        fReceiver->IsVisible = [this] { return vtvTimes && vtvTimes->isVisible(); };
        fReceiver->Wrap = [this](const std::function<void()>& change) { vtvTimes->ChangeRows(change); };
        vtvTimes->ItemChangedReceiver = fReceiver.get();
        fCommands = std::make_unique<TqdHLTimestampsDialogList>(fCore, fList, *fBinding, *vtvTimes, a.Connection);
    }
    // Members are destroyed before the QWidget base deletes its children. Left to the base, the
    // tree would still exist when fCore, fList and the binding are already gone, so it is deleted
    // here by hand.
    ~TTimesPane() override {
        delete vtvTimes; // before the list core it shows
        vtvTimes = nullptr;
    }
    // Only the user is taken from the filter; the dialog's month, dates and search text have no
    // effect on this list. The tree is initialized by the first read and not again, and the user
    // is set before either step.
    void Read(const THLUserEditListFilter& f) {
        fList.FilterUser_Nr = f.User_nr;
        if (!fCore.IsInitialized()) vtvTimes->Initialize(0);
        vtvTimes->Read();
    }
    TqdHLListCore& Core() { return fCore; }

private:
    // The declaration order matters: members are destroyed in reverse, so the core and the list
    // outlive the binding, the receiver and the commands that were built on them. Keep these two
    // first.
    TqdHLListCore fCore;
    TqdHLTreeTimestampsBase fList;
    std::unique_ptr<THLTimestampsListBinding> fBinding;
    TqdHLCustomTree* vtvTimes = nullptr;
    std::unique_ptr<THLTimestampsItemChangedReceiver> fReceiver;
    std::unique_ptr<TqdHLTimestampsDialogList> fCommands;
};

THLUserEditEmbeddedList Times(const THLUserEditListArgs& a) {
    auto* pane = new TTimesPane(a);
    // The three empty entries are callbacks this list does not offer; Absences and
    // Vacationaccounts show how they are filled by name. The lambda keeps the bare pane pointer
    // and does not own the pane.
    return {pane, [pane](const THLUserEditListFilter& f) { pane->Read(f); }, nullptr, nullptr, nullptr};
}

// The daily totals of "Arbeitszeiten": the month of the filter, the user's days, the search text; edit and new open
// the day's dialogs.
class TDayTotalsList : public TqdWTList {
public:
    // Connection and User are dereferenced here, so both must be set. The settings in the context
    // may be absent.
    TDayTotalsList(const THLUserEditListArgs& a)
        : TqdWTList("TqdWTTreeWorktimeTotals", "{B3733351-F08B-4B9D-8618-7456EFECB78C}", "Tagessummen", a.Parent),
          fConnection(*a.Connection), fLookups(HLWTDayTotalsCacheLookups(*a.Connection, HLContextUser(a.Context))) {
        setObjectName("vtvWorktimeTotals");
        Core().Connection = a.Connection;
        Core().Context = a.Context;
        Core().Options.Include(hlopAlternatingColors);
        fBinding.Args.User = a.User;
        // The binding only borrows this pointer. fLookups owns the object and is declared before
        // fBinding, so it is destroyed after it.
        fBinding.Args.Lookups = fLookups.get();
        THLWTDayTotalsFilter& f = fBinding.Args.Filter;
        // View mode, date kind and visibility are fixed once here; Read later supplies the year,
        // the month and the from and till dates that go with them.
        f.ViewMode = wtvmMonth;
        f.FilterDate = hlfdDateUserdefined;
        f.Visibility = hlvmAll; // narrowed to the edited user; the viewer's rights still apply
        if (const TSysConfiguration* sys = System(a)) {
            fKit = std::make_unique<THLWTDayTotalsKit>(Core(), fBinding, *a.User, *a.Connection, *sys);
        } else {
            // Without system settings the kit gets the default-constructed fSys. It is a member
            // declared before fKit and not a local variable, so it lives longer than the kit.
            fKit = std::make_unique<THLWTDayTotalsKit>(Core(), fBinding, *a.User, *a.Connection, fSys);
        }
        HLWTDayTotalsConnectKit(*fKit, fBinding, *a.Connection, *a.User);

        HLWTDayTotalsConnectDialogs(*fKit, this, *a.Connection, *a.User);
        Attach(fBinding, *fKit);
    }
    // The whole filter is filled before the base class reads. The call names TqdWTList explicitly
    // because this method hides the base's Read, and an unqualified call would find only this one.
    void Read(const THLUserEditListFilter& filter) {
        THLWTDayTotalsFilter& f = fBinding.Args.Filter;
        f.MasterUser_Nr = filter.User_nr;
        f.FilterText = filter.Text;
        f.FilterYear = filter.Month.Year;
        f.FilterMonth = filter.Month.Month;
        f.FilterDateFrom = filter.From;
        f.FilterDateTill = filter.Till;
        TqdWTList::Read(fConnection);
    }
    THLWTDayTotalsListBinding& Binding() { return fBinding; }

private:
    // A reference, not owned: the connection must outlive the list, since each Read uses it.
    THLADConnection& fConnection;
    std::unique_ptr<IHLWTDayTotalsLookups> fLookups;
    THLWTDayTotalsListBinding fBinding;
    TSysConfiguration fSys;
    std::unique_ptr<THLWTDayTotalsKit> fKit;
};

THLUserEditEmbeddedList DayTotals(const THLUserEditListArgs& a) {
    auto* list = new TDayTotalsList(a);
    return {list, [list](const THLUserEditListFilter& f) { list->Read(f); }, nullptr, nullptr, nullptr};
}

// The clock stamps of "Arbeitszeiten": the user's pairs of the month by day, the search text on the comment.
THLUserEditEmbeddedList Worktimestamps(const THLUserEditListArgs& a) {
    auto* list = new TqdWTPairsTree(a.Parent);
    list->setObjectName("vtvWorktimestamps");
    list->Core().Connection = a.Connection;
    list->Core().Context = a.Context;
    for (TqdHLTreeOption o : {hlopAlternatingColors, hlopAllowEmptySelection}) list->Core().Options.Include(o);
    list->Binding().Connection = a.Connection;
    list->Binding().Acting = a.User;
    // the stamps are the edited user's, whose dialog this is: no employee's dialog to open from them
    list->Connect(*a.User, *a.Connection).Services.OpenUser.reset();
    // The pointer is copied out because the lambda runs long after this function has returned,
    // when the arguments behind the reference may be gone. The other factories do the same.
    THLADConnection* c = a.Connection;
    return {list,
            [list, c](const THLUserEditListFilter& f) {
                // the list's stored choices are read before the dialog's month is set: the month decides the range
                if (!list->Core().IsInitialized()) list->Tree().Initialize(0);
                THLWTPairsFilter& filter = list->Binding().Filter;
                filter.MasterUser_Nr = f.User_nr;
                filter.FilterText = f.Text;
                // Set again on each read, after the stored choices were loaded, so neither a
                // stored grouping nor one chosen since the last read survives; the list comes back
                // grouped by day.
                filter.GroupBy = wtgbwtspDay;
                filter.FilterDateFrom = f.From;
                filter.FilterDateTill = f.Till;
                list->Read(*c);
            },
            nullptr, nullptr, nullptr};
}

// The vacation taken below the vacation accounts: the absence calendar of the user over the year, only the
// vacation-type absences.
constexpr const char* kVacationAbsencetypes =
    "{3BA9E55A-04F6-41FC-9304-6EFBD6362904};{21C18076-BB3F-4D5F-9383-53165466D42D};"
    "{F47F226C-E252-4E88-9C41-0E3D1B6EB36A};{16736561-3BFB-4099-A7CE-A55D8390BCE5};"
    "{32F250D4-8FC3-428E-806C-21C46468A274};{5CBAF024-981B-4042-BED0-71FDAF0DE65A};"
    "{1F9C83B6-EFDB-4EB1-AE98-75DE08AAFE0C};{811B6F7B-0F61-46D5-BD37-0757B074158D};"
    "{D90A7B19-FD16-4941-8288-0D52EA1CA149};{3967974A-A165-4687-A517-2D0C69727973};"
    "{A4854694-42EF-40A6-AC19-E8B55CDD8917};{76450E68-266C-417D-A5FF-647B1569C136};"
    "{3A53D27B-E83C-48EA-A66C-9EC888B13695}";

// Wraps the calendar in a plain widget and adds what the dialog needs around it: a read for one
// user and one year, and a count of the days found.
class TAbsencesPane : public QWidget {
public:
    TAbsencesPane(const THLUserEditListArgs& a) : QWidget(a.Parent), fConnection(*a.Connection) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // the calendar with its own commands, reading and cells
        fList = new TqdWTAbsencesTeamTree(this);
        fList->setObjectName("vtvAbsences");
        fList->Core().SetTreeGUID("{AEBD1E83-4F6C-4890-A731-7D829B0E5769}");
        fList->Core().Connection = a.Connection;
        fList->Core().Context = a.Context;
        fList->Core().Options.Include(hlopAlternatingColors);
        layout->addWidget(fList);
        THLWTAbsencesTeamListBinding& binding = fList->Binding();
        binding.Rows.Username = [](const THLUserContext* acting, const std::string& user_nr, THLADConnection* c) {
            // Without an acting user no name can be looked up, and the user number itself is
            // shown.
            return acting ? HLGetUsername(*acting, user_nr, false, false, true, c) : user_nr;
        };
        binding.Visibility.Mode = hlvmAll; // narrowed to the edited user; the viewer's rights still apply
        const THLWorkgroupMode mode = SystemWorkgroupMode(a);
        // Two flags come from one mode. With hlwmMultiWorkgroup both are true; with hlwmOff, or
        // when there are no system settings, both are false; with another mode workgroups are
        // active but not multiple.
        binding.Visibility.WorkgroupsActive = mode != hlwmOff;
        binding.Visibility.MultiWorkgroups = mode == hlwmMultiWorkgroup;
        THLWTAbsencesTeamFilter& f = binding.Rows.Filter;
        f.ViewMode = wtabtvmYear;
        f.ShowWeekends = true;
        f.FilterAbsencetype_Nr = kVacationAbsencetypes;
        // the employee is the one whose dialog this is: no employee's dialog to open from the calendar
        fList->Connect(*a.User, *a.Connection).Services.OpenUser.reset();
    }
    // Deletes the calendar before the base class cleans up its children. A deleted child leaves
    // its parent's list, so it is not deleted twice.
    ~TAbsencesPane() override { delete fList; }
    void Read(const THLUserEditListFilter& filter) {
        THLWTAbsencesTeamFilter& f = fList->Binding().Rows.Filter;
        f.MasterUser_Nr = filter.User_nr;
        f.FilterYear = filter.AbsenceYear;
        // Works on the filter as it stands, so the year must already be assigned; called earlier,
        // it would still see the year of the previous read. Month, dates and search text of the
        // dialog's filter are not used here.
        HLWTAbsencesTeamSetPeriod(f);
        fList->Read(fConnection);
    }
    // The absence days read.
    int Entries() const {
        int n = 0;
        // Counts days, not absences, and only those that carry an absence type: a row whose days
        // have the types A, none and A adds 2. It walks the rows in memory and asks no database,
        // so the number is as fresh as the last Read.
        for (const TAbsenceTeamRec& row : fList->Binding().Rows.Rows)
            for (const TAbsenceDayRec& day : row.Absences) n += day.absencetype_nr.empty() ? 0 : 1;
        return n;
    }

private:
    THLADConnection& fConnection;
    TqdWTAbsencesTeamTree* fList = nullptr;
};

THLUserEditEmbeddedList Absences(const THLUserEditListArgs& a) {
    auto* pane = new TAbsencesPane(a);
    THLUserEditEmbeddedList result;
    result.Widget = pane;
    // The result is filled by field name since this list also offers EntryCount, which is
    // meaningful once Read has run.
    result.Read = [pane](const THLUserEditListFilter& f) { pane->Read(f); };
    result.EntryCount = [pane] { return pane->Entries(); };
    return result;
}

THLUserEditEmbeddedList Employments(const THLUserEditListArgs& a) {
    auto* list = new TqdWTTreeEmployments(*a.Connection, *a.User, a.Parent);
    list->setObjectName("vtvEmployments");
    list->Core().Connection = a.Connection;
    list->Core().Context = a.Context;
    list->Core().Options.Include(hlopAlternatingColors);
    return {list,
            [list](const THLUserEditListFilter& f) {
                // The user has to be set before the read. Read takes no connection here because
                // the list received it in its constructor.
                list->SetMasterUser_nr(f.User_nr);
                list->Read();
            },
            nullptr, nullptr, nullptr};
}

THLUserEditEmbeddedList Overtimeaccounts(const THLUserEditListArgs& a) {
    auto* list = new TqdWTTreeOvertimeaccounts(*a.User, a.Parent);
    list->setObjectName("vtvOvertimeAccounts");
    list->Core().Connection = a.Connection;
    list->Core().Context = a.Context;
    // New, delete, print and export are switched off; editing is not among the disabled actions,
    // and its dialogs are connected below.
    for (TqdHLTreeOption o : {hlopActionDisabledNew, hlopActionDisabledDelete, hlopActionDisabledPrint,
                              hlopActionDisabledExport, hlopAlternatingColors, hlopAllowEmptySelection})
        list->Core().Options.Include(o);
    ConnectWTOvertimeaccountsListDialogs(*list);
    THLADConnection* c = a.Connection;
    return {list,
            [list, c](const THLUserEditListFilter& f) {
                // The master user sits in the kit's list, not in the widget, and must be set
                // before the read that uses it.
                list->Kit().List.MasterUser_nr = f.User_nr;
                list->Read(*c);
            },
            nullptr, nullptr, nullptr};
}

THLUserEditEmbeddedList Vacationaccounts(const THLUserEditListArgs& a) {
    auto* list = new TqdWTTreeVacationaccounts(*a.User, a.Parent);
    list->setObjectName("vtvVacationAccounts");
    list->Core().Connection = a.Connection;
    list->Core().Context = a.Context;
    list->Core().SortColumnDefault = 1; // "Jahr", the latest year first
    list->Core().SortDirectionDefault = 1;
    // Unlike the overtime accounts, delete and export are not disabled here.
    for (TqdHLTreeOption o :
         {hlopActionDisabledNew, hlopActionDisabledPrint, hlopAlternatingColors, hlopAllowEmptySelection})
        list->Core().Options.Include(o);
    ConnectWTVacationaccountsListDialogs(*list);
    THLADConnection* c = a.Connection;
    THLUserEditEmbeddedList result;
    result.Widget = list;
    result.Read = [list, c](const THLUserEditListFilter& f) {
        list->Kit().List.MasterUser_nr = f.User_nr;
        list->Read(*c);
    };
    result.SelectedYear = [list] {
        const TVacationaccountRec* rec = HLVacationaccountRecOf(list->Kit().Kit.FocusedRecord());
        // Returns 0 when there is no focused record or when the focused row is not an account
        // itself. With the focus on the account row of 2024 it returns 2024; on a row of another
        // node type it returns 0, so callers must treat 0 as no year.
        return rec && rec->Nodetype == ntvaVacationaccount ? rec->year : 0;
    };
    result.OnSelectionChanged = [list](std::function<void()> changed) {
        // A Qt view has no selection model until it has a model, and then nothing is connected and
        // no error is raised. The signal follows the current cell, so the callback can also run
        // when only the column changed and the year is the same.
        if (QItemSelectionModel* selection = list->Tree().View()->selectionModel())
            HLConnect(selection, &QItemSelectionModel::currentChanged, list,
                      [changed = std::move(changed)] { changed(); });
    };
    return result;
}

// The vacation requests of "Urlaubsanträge": the edited user's requests, the latest first; New and Edit open the
// request dialog.
THLUserEditEmbeddedList Vacationrequests(const THLUserEditListArgs& a) {
    auto* list = new TqdWTVacationRequestTree(a.Parent);
    list->setObjectName("vtvVacationrequests");
    list->Core().SetTreeGUID("{C2630236-EF53-4D3C-9585-ADDB6A74BAF0}");
    list->Core().Connection = a.Connection;
    list->Core().Context = a.Context;
    list->Core().SortDirectionDefault = 1;
    for (TqdHLTreeOption o : {hlopAlternatingColors, hlopShowButtonRefresh}) list->Core().Options.Include(o);
    THLWTVacationRequestList& requests = list->List();
    requests.ColumnsAvailable.insert(wtvrcDepartment); // every column but the check's
    requests.Visibility.Mode = hlvmAll;                // narrowed to the edited user; the viewer's rights still apply
    // The same two flags as in the absence calendar; keep both places in step when a workgroup
    // mode is added.
    const THLWorkgroupMode mode = SystemWorkgroupMode(a);
    requests.Visibility.WorkgroupsActive = mode != hlwmOff;
    requests.Visibility.MultiWorkgroups = mode == hlwmMultiWorkgroup;
    const THLUserContext* acting = a.User;
    THLADConnection* c = a.Connection;
    // Captures the user and the connection as pointers, so both must live as long as the list. The
    // second argument is ignored, and the acting user is dereferenced without a fallback, which
    // requires a.User just as Connect does.
    requests.Username = [acting, c](const std::string& user_nr, const std::string&) {
        return HLGetUsername(*acting, user_nr, false, false, true, c);
    };
    list->Connect(*a.User, *a.Connection);
    return {list,
            [list, c](const THLUserEditListFilter& f) {
                // Set on each read, so the same widget can switch to another user's requests.
                list->List().MasterUser_nr = f.User_nr;
                list->Read(*c);
            },
            nullptr, nullptr, nullptr};
}

} // namespace

// With replace false only empty slots are filled; with true each slot is overwritten. If a host
// has set Times and nothing else, a call with false keeps that Times and fills the others, while a
// call with true replaces it as well.
void HLUsersInstallEmbeddedLists(bool replace) {
    THLUserEditEmbeddedLists& lists = HLUserEditEmbeddedLists();
    const auto set = [replace](THLUserEditListFactory& slot, THLUserEditListFactory factory) {
        // A slot converts to false while no factory is in it. Each entry pairs the factory with
        // the name of a right.
        if (replace || !slot) slot = std::move(factory);
    };
    set(lists.Times, {Times, std::string()});
    set(lists.DayTotals, {DayTotals, hlrights::ViewDayTotals});
    set(lists.Worktimestamps, {Worktimestamps, std::string()});
    set(lists.Employments, {Employments, hlrights::ViewEmployments});
    set(lists.Overtimeaccounts, {Overtimeaccounts, hlrights::ViewOvertimeaccount});
    set(lists.Vacationaccounts, {Vacationaccounts, hlrights::ViewVacationaccount});
    set(lists.Absences, {Absences, std::string()});
    set(lists.Vacationrequests, {Vacationrequests, hlrights::ViewVacationRequests});
    // The button beside the stamp card: the stamp-card page of the work-time settings.
    if (replace || !lists.Stampcards)
        lists.Stampcards = {[](const THLUserEditListArgs& a) {
                                // Opens a settings page and returns no widget, so this slot has a
                                // different type from the list factories; that is why the replace
                                // test is written out here and does not go through set.
                                ShowWTConfig(a.Parent, wtcpStampcards, a.Connection, a.User, a.Context);
                            },
                            hlrights::EditConfiguration};
}

namespace {
// Wherever this library is linked and this file loaded, the user dialog embeds the lists; factories a host set
// already stay.
const bool kEmbeddedListsInstalled = [] {
    // The constant exists for the side effect of its initializer. Passing false keeps slots filled
    // before this runs; code that runs later can still replace entries by assigning them or by
    // calling the function with true.
    HLUsersInstallEmbeddedLists(false);
    return true;
}();
} // namespace

} // namespace hl
