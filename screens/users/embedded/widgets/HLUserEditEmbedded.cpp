#include "screens/users/embedded/widgets/HLUserEditEmbedded.h"

#include "data/HLConfigSys.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/timestamps/HLTimestampsItemChanged.h"
#include "screens/timestamps/HLTreeTimestamps.h"
#include "screens/timestamps/widgets/qdHLTimestampsDialogList.h"
#include "screens/worktimemaster/HLWTEmploymentEdit.h"
#include "screens/worktimemaster/HLWTOrgRights.h"
#include "screens/worktimemaster/widgets/FormWTOvertimeAccountEdit.h"
#include "screens/worktimemaster/widgets/qdWTTreeEmployments.h"
#include "screens/worktimemaster/widgets/qdWTTreeVacationaccounts.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include <memory>

namespace hl {

namespace {

THLWorkgroupMode SystemWorkgroupMode(const THLUserEditListArgs& a) {
    const TSysConfiguration* sys = a.Context && a.Context->Settings.System ? a.Context->Settings.System
                                                                           : SysConfiguration;
    return sys ? sys->WorkgroupMode : hlwmOff;
}

// The time entries of "Erfasste Zeiten": the windows' time-entry list with its commands, grouped by month, reading
// in the background as the windows do and answering the change broadcast while it shows.
class TTimesPane : public QWidget {
public:
    TTimesPane(const THLUserEditListArgs& a) : QWidget(a.Parent) {
        setObjectName("paTimes");
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        fCore.SetTreeGUID("{519C8B38-A33A-4DE1-B378-D9EDE042F87E}");
        fCore.Objectname = "Zeitstempel";
        fCore.Connection = a.Connection;
        fCore.Options = {hlopCreateHeaderPopupmenu, hlopCreatePopupmenu,   hlopCreateToolbar,
                         hlopUseContextPopupmenu,   hlopAlternatingColors, hlopShowProgressCircle,
                         hlopShowFilterVisibility};
        fList.Env.Context = a.Context;
        fList.GroupBy = hlgbtsMonth;
        fList.GroupByUser = false;
        fList.OptionsExt = {hltsShowFooter, hltsShowDateFilterUserdefinedDialog, hltsShowFilterAccountMode,
                            hltsShowFilterDate};
        fList.ColumnsAvailable = TqdHLTreeTimestampsColumns();
        for (TqdHLTreeTimestampsColumn c :
             {hltsFrom, hltsMinutes, hltsMinutesPause, hltsNachtrag, hltsComment, hltsPriceExtern, hltsActions})
            fList.ColumnsAvailable.Include(c);
        fBinding = std::make_unique<THLTimestampsListBinding>(fCore, fList, THLTimestampRowServices{});
        fBinding->ReadContext.DisplayDataWithoutMaster = true;
        fBinding->ReadContext.WorkgroupMode = SystemWorkgroupMode(a);
        fBinding->ReadContext.Owner = this;
        fBinding->ReadLikeWindow();
        vtvTimes = new TqdHLCustomTree(fCore, this);
        vtvTimes->setObjectName("vtvTimes");
        column->addWidget(vtvTimes);
        fReceiver = std::make_unique<THLTimestampsItemChangedReceiver>(fCore, *fBinding);
        fReceiver->IsVisible = [this] { return vtvTimes && vtvTimes->isVisible(); };
        fReceiver->Wrap = [this](const std::function<void()>& change) { vtvTimes->ChangeRows(change); };
        vtvTimes->ItemChangedReceiver = fReceiver.get();
        fCommands = std::make_unique<TqdHLTimestampsDialogList>(fCore, fList, *fBinding, *vtvTimes, a.Connection);
    }
    ~TTimesPane() override {
        delete vtvTimes; // before the list core it shows
        vtvTimes = nullptr;
    }
    void Read(const THLUserEditListFilter& f) {
        fList.FilterUser_Nr = f.User_nr;
        if (!fCore.IsInitialized()) vtvTimes->Initialize(0);
        vtvTimes->Read();
    }
    TqdHLListCore& Core() { return fCore; }

private:
    TqdHLListCore fCore;
    TqdHLTreeTimestampsBase fList;
    std::unique_ptr<THLTimestampsListBinding> fBinding;
    TqdHLCustomTree* vtvTimes = nullptr;
    std::unique_ptr<THLTimestampsItemChangedReceiver> fReceiver;
    std::unique_ptr<TqdHLTimestampsDialogList> fCommands;
};

THLUserEditEmbeddedList Times(const THLUserEditListArgs& a) {
    auto* pane = new TTimesPane(a);
    return {pane, [pane](const THLUserEditListFilter& f) { pane->Read(f); }, nullptr, nullptr, nullptr};
}

THLUserEditEmbeddedList Employments(const THLUserEditListArgs& a) {
    auto* list = new TqdWTTreeEmployments(*a.Connection, *a.User, a.Parent);
    list->setObjectName("vtvEmployments");
    list->Core().Options.Include(hlopAlternatingColors);
    return {list,
            [list](const THLUserEditListFilter& f) {
                list->SetMasterUser_nr(f.User_nr);
                list->Read();
            },
            nullptr, nullptr, nullptr};
}

THLUserEditEmbeddedList Overtimeaccounts(const THLUserEditListArgs& a) {
    auto* list = new TqdWTTreeOvertimeaccounts(*a.User, a.Parent);
    list->setObjectName("vtvOvertimeAccounts");
    list->Core().Connection = a.Connection;
    for (TqdHLTreeOption o : {hlopActionDisabledNew, hlopActionDisabledDelete, hlopActionDisabledPrint,
                            hlopActionDisabledExport, hlopAlternatingColors, hlopAllowEmptySelection})
        list->Core().Options.Include(o);
    list->Kit().List.WorkgroupMode = SystemWorkgroupMode(a);
    ConnectWTOvertimeaccountsListDialogs(*list);
    THLADConnection* c = a.Connection;
    return {list,
            [list, c](const THLUserEditListFilter& f) {
                list->Kit().List.MasterUser_nr = f.User_nr;
                list->Read(*c);
            },
            nullptr, nullptr, nullptr};
}

THLUserEditEmbeddedList Vacationaccounts(const THLUserEditListArgs& a) {
    auto* list = new TqdWTTreeVacationaccounts(*a.User, a.Parent);
    list->setObjectName("vtvVacationAccounts");
    list->Core().Connection = a.Connection;
    list->Core().SortDirectionDefault = 1; // the latest year first
    for (TqdHLTreeOption o : {hlopActionDisabledNew, hlopActionDisabledPrint, hlopAlternatingColors,
                            hlopAllowEmptySelection})
        list->Core().Options.Include(o);
    list->Kit().List.WorkgroupMode = SystemWorkgroupMode(a);
    THLADConnection* c = a.Connection;
    THLUserEditEmbeddedList result;
    result.Widget = list;
    result.Read = [list, c](const THLUserEditListFilter& f) {
        list->Kit().List.MasterUser_nr = f.User_nr;
        list->Read(*c);
    };
    result.SelectedYear = [list] {
        const TVacationaccountRec* rec = HLVacationaccountRecOf(list->Kit().Kit.FocusedRecord());
        return rec && rec->Nodetype == ntvaVacationaccount ? rec->year : 0;
    };
    result.OnSelectionChanged = [list](std::function<void()> changed) {
        if (QItemSelectionModel* selection = list->Tree().View()->selectionModel())
            QObject::connect(selection, &QItemSelectionModel::currentChanged, list,
                             [changed = std::move(changed)] { changed(); });
    };
    return result;
}

} // namespace

void HLUsersInstallEmbeddedLists(bool replace) {
    THLUserEditEmbeddedLists& lists = HLUserEditEmbeddedLists();
    const auto set = [replace](THLUserEditListFactory& slot, THLUserEditListFactory factory) {
        if (replace || !slot) slot = std::move(factory);
    };
    set(lists.Times, {Times, std::string()});
    set(lists.Employments, {Employments, WTEmploymentRights().View});
    set(lists.Overtimeaccounts, {Overtimeaccounts, hlrights::wtovertimeaccounts::ViewOvertimeaccount});
    set(lists.Vacationaccounts, {Vacationaccounts, hlrights::wtvacationaccounts::ViewVacationaccount});
}

namespace {
// Wherever this library is linked and this file loaded, the user dialog embeds the lists; factories a host set
// already stay.
const bool kEmbeddedListsInstalled = [] {
    HLUsersInstallEmbeddedLists(false);
    return true;
}();
} // namespace

} // namespace hl
