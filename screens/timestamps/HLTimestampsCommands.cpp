#include "screens/timestamps/HLTimestampsCommands.h"

#include "core/HLException.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLURLCodec.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsProjectChecks.h"
#include "screens/timestamps/HLTimestampsDialogSeam.h"
#include "screens/timestamps/HLTimestampsPrint.h"

#include <algorithm>

namespace hl {

namespace {

int ToInt(const std::string& text, int def = 0) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        return used == text.size() ? value : def;
    } catch (const std::exception&) {
        return def;
    }
}

bool IsProjectRow(const TTimestampRec& rec) {
    return rec.nodetype == nttsTimestamp || rec.nodetype == nttsProjekt || rec.nodetype == nttsTeilprojekt ||
           rec.nodetype == nttsTodo;
}

} // namespace

bool HLTimestampLockedByProject(int projectstate) {
    return (projectstate >= 2 && projectstate <= 99) || projectstate >= 110;
}

TqdHLTreeTimestampsCommands::TqdHLTreeTimestampsCommands(TqdHLListCore& core, TqdHLTreeTimestampsBase& list,
                                                         THLADConnection* connection)
    : fCore(core), fList(list), fConnection(connection) {
    Seams.SplitTimestamp = [](const std::string& times_nr, std::string& newTimes_nr) {
        const THLTimestampsDialogs& dialogs = HLTimestampsDialogs();
        return dialogs.ShowTimestampSplit && dialogs.ShowTimestampSplit(times_nr, newTimes_nr);
    };
    // The printed list of the listed (or selected) entries; the key and the preview flag do not change it.
    Seams.Outputs.Print = [this](const std::string&, bool) {
        return HLTimestampsPrint(fList, fCore, fConnection ? fConnection : fCore.Connection);
    };
    // The sums, the chart and the status follow the rows: a read on a worker thread has none yet when Read returns.
    fAfterRead = fCore.ReadFinished.Connect([this] { AfterRead(); });
}

TqdHLTreeTimestampsCommands::~TqdHLTreeTimestampsCommands() = default;

THLTimestampsDialogs& HLTimestampsDialogs() {
    static THLTimestampsDialogs dialogs;
    return dialogs;
}

// --- helpers ----------------------------------------------------------------------------------------------------

bool TqdHLTreeTimestampsCommands::Has(const char* right) const {
    return fList.HasRight(right);
}

bool TqdHLTreeTimestampsCommands::RightSetLoaded() const {
    return !User().Rights.empty();
}

const THLUserContext& TqdHLTreeTimestampsCommands::User() const {
    return fList.User();
}

bool TqdHLTreeTimestampsCommands::ReadOnly() const {
    return fList.ReadOnly(fCore.ReadOnly);
}

bool TqdHLTreeTimestampsCommands::ListEnabled() const {
    return true;
}

bool TqdHLTreeTimestampsCommands::MayChange(const TTimestampRec& rec) const {
    return (rec.user_nr == User().UserNr || Has(tsrights::EditOthers)) && rec.bookingarchive_nr.empty();
}

bool TqdHLTreeTimestampsCommands::IsOwnOrMay(const TTimestampRec& rec, const char* othersRight) const {
    return rec.user_nr == User().UserNr || User().Admin || Has(othersRight);
}

bool TqdHLTreeTimestampsCommands::IsRunningProject(const TTimestampRec* rec) const {
    return rec && !Facts.RunningProject_Nr.empty() && rec->project_nr == Facts.RunningProject_Nr;
}

// The focused row is an entry, project, sub-project or task row of a project that does not run, or a master
// project (or main project) is set that does not run.
bool TqdHLTreeTimestampsCommands::StartOffered(const TTimestampRec* rec) const {
    const std::string& running = Facts.RunningProject_Nr;
    if (rec && IsProjectRow(*rec) && (running.empty() || rec->project_nr != running)) return true;
    if (!fList.MasterProject_Nr.empty() && fList.MasterProject_Nr != running) return true;
    return !fList.MasterParent_Project_Nr.empty() && fList.MasterParent_Project_Nr != running;
}

void TqdHLTreeTimestampsCommands::Broadcast(THLItemType type, THLItemChangedState state, const std::string& key) const {
    if (Seams.ItemChanged)
        Seams.ItemChanged(type, state, key);
    else
        HLItemChanged(type, state, key);
}

// The sums and the status follow in AfterRead, when the rows are in.
bool TqdHLTreeTimestampsCommands::ReadList(const std::string& times_nr) {
    return Seams.Read ? Seams.Read(times_nr) : fCore.Read(times_nr);
}

THLADConnection& TqdHLTreeTimestampsCommands::Conn() const {
    return *HLDBConnectionOrMain(fConnection);
}

// --- the rows ---------------------------------------------------------------------------------------------------

const THLTreeNode* TqdHLTreeTimestampsCommands::FocusedNode() const {
    for (const THLTreeNode* n : fCore.Nodes().All())
        if (n->Focused) return n;
    return fCore.FocusedKey().empty() ? nullptr : fCore.Nodes().Find(fCore.FocusedKey());
}

const TTimestampRec* TqdHLTreeTimestampsCommands::SelectedData() const {
    return HLTimestampRecOf(FocusedNode());
}

std::vector<const THLTreeNode*> TqdHLTreeTimestampsCommands::SelectedEntryNodes() const {
    std::vector<const THLTreeNode*> nodes;
    for (const THLTreeNode* n : fCore.Nodes().All()) {
        const TTimestampRec* rec = HLTimestampRecOf(n);
        if (n->Selected && rec && rec->nodetype == nttsTimestamp) nodes.push_back(n);
    }
    return nodes;
}

std::vector<std::string> TqdHLTreeTimestampsCommands::SelectedListTimes_Nr() const {
    std::vector<std::string> keys;
    for (const THLTreeNode* n : SelectedEntryNodes()) keys.push_back(HLTimestampRecOf(n)->times_nr);
    return keys;
}

int TqdHLTreeTimestampsCommands::SelectedTimestampsCount() const {
    return static_cast<int>(SelectedEntryNodes().size());
}

int TqdHLTreeTimestampsCommands::SelectedCount() const {
    int count = 0;
    for (const THLTreeNode* n : fCore.Nodes().All()) count += n->Selected ? 1 : 0;
    return count;
}

const THLTreeNode* TqdHLTreeTimestampsCommands::FindByNr(const std::string& times_nr) const {
    if (times_nr.empty()) return nullptr;
    for (const THLTreeNode* n : fCore.Nodes().All()) {
        const TTimestampRec* rec = HLTimestampRecOf(n);
        if (rec && rec->nodetype == nttsTimestamp && rec->times_nr == times_nr) return n;
    }
    return nullptr;
}

bool TqdHLTreeTimestampsCommands::DeleteNodeByNr(const std::string& times_nr) {
    const THLTreeNode* node = FindByNr(times_nr);
    if (!node) return false;
    if (const THLTreeNode* next = fCore.RemoveNodeAndFocusNext(*node)) {
        fCore.SetNodeState(*next, next->Selected, true);
        fCore.SetFocusedKey(next->Key);
    }
    RecalcGroupSum();
    return true;
}

bool TqdHLTreeTimestampsCommands::DeleteNodeByProjectNr(const std::string& project_nr) {
    bool removed = false;
    for (bool again = true; again;) {
        again = false;
        const std::vector<const THLTreeNode*> all = fCore.Nodes().All();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            const TTimestampRec* rec = HLTimestampRecOf(*it);
            if (rec && rec->nodetype == nttsTimestamp && rec->project_nr == project_nr) {
                fCore.RemoveNodeAndFocusNext(**it);
                removed = again = true;
                break; // the deletion may have removed parents: walk anew
            }
        }
    }
    RecalcGroupSum();
    return removed;
}

void TqdHLTreeTimestampsCommands::RecalcGroupSum() {
    // the sums of the groups and the footer
    fCore.ChangeValues([this](THLTreeNodes& nodes) { HLTimestampsRecalcGroupSum(nodes, Totals); });
}

void TqdHLTreeTimestampsCommands::AfterRead() {
    RecalcGroupSum();
    if (fList.ChartMode != hlcmNone && Seams.CalcChart) Seams.CalcChart();
    if (Seams.DisplayStatus) Seams.DisplayStatus();
}

std::string TqdHLTreeTimestampsCommands::MapSearchURL(const std::string& location) {
    return "https://www.openstreetmap.org/search?q=" + URLEncode(location);
}

// --- CheckEnabled -----------------------------------------------------------------------------------------------

bool TqdHLTreeTimestampsCommands::CheckEnabled(int pmcmd, std::string guid_nr) const {
    if (fList.IsReading || fCore.IsReading()) return false;
    const TTimestampRec* focused = SelectedData();
    if (guid_nr.empty() && focused) guid_nr = focused->times_nr;
    const bool readOnly = ReadOnly();
    const bool noEdits = fCore.HasOption(hlopActionDisabledEdit);
    const bool deleted = focused && focused->storniert != 0;
    const bool extClass = ClassName == "TqdHLTreeTimestampsExt" || ClassName == "TqdHLTreeTimestampsExtREST";
    const int selected = SelectedCount();
    const bool edit = Has(tsrights::Edit);
    const bool entryKey = !guid_nr.empty();
    bool enabled = true;
    switch (pmcmd) {
    case pmctsNew:
        enabled = Has(tsrights::New) && !fCore.HasOption(hlopActionDisabledNew) && !readOnly &&
                  !fList.OptionsExt.Contains(hltsShowArchivedProjectsOnly) && extClass &&
                  (DisplayDataWithoutMaster || !fList.MasterClient_Nr.empty() || !fList.MasterTodo_Nr.empty() ||
                   !fList.MasterProject_Nr.empty() || !fList.MasterParent_Project_Nr.empty() ||
                   (focused && !focused->project_nr.empty())) &&
                  selected < 2;
        break;
    case pmctsEdit:
        enabled = !noEdits && entryKey && !readOnly && !deleted && extClass && focused &&
                  (((Has(tsrights::View) || Has(tsrights::EditCommentOnly)) && focused->user_nr == User().UserNr) ||
                   User().Admin || Has(tsrights::EditOthers)) &&
                  selected == 1;
        break;
    case pmctsDelete:
        enabled = !fCore.HasOption(hlopActionDisabledDelete) && entryKey && !readOnly && !deleted && focused &&
                  focused->TillTime != 0 &&
                  ((Has(tsrights::Delete) && focused->user_nr == User().UserNr) || User().Admin ||
                   Has(tsrights::DeleteOthers));
        break;
    case pmctsPrint:
        enabled = Has(tsrights::View) && !fCore.Nodes().Empty() && selected < 2;
        break;
    case pmctsSetStateAccountNormal:
    case pmctsSetStateDontAccount:
    case pmctsSetStateIsAccounted:
        enabled = !noEdits && entryKey && !readOnly && !deleted && focused &&
                  ((edit && focused->user_nr == User().UserNr) || User().Admin || Has(tsrights::EditOthers)) &&
                  selected >= 1 && Has(tsrights::ChangeState);
        break;
    case pmctsCollapseAll:
        enabled = HLAreNodesExpanded(fCore.Nodes());
        break;
    case pmctsExpandAll:
        enabled = !fCore.Nodes().Empty() && HLHasExpandableNodes(fCore.Nodes());
        break;
    case pmctsReminderAdd:
        enabled = selected >= 1;
        break;
    case pmctsDuplicateWholeDay:
        enabled = edit && !readOnly && focused && focused->itemdate != 0;
        break;
    case pmctsDuplicate:
        enabled = edit && !readOnly && focused && selected >= 1;
        break;
    case pmctsStartProject:
    case pmctsStartProjectRetroactively:
    case pmctsStartProjectWithComment:
        enabled = Has(tsrights::StartProject) && !Facts.BuiltInAdmin && !readOnly && focused &&
                  CheckProjectStateOpenForTimestamps(nullptr, User(), focused->projectstate, false) &&
                  StartOffered(focused);
        break;
    case pmctsStopProject:
        enabled = Has(tsrights::StartProject) && !Facts.BuiltInAdmin && !readOnly && IsRunningProject(focused) &&
                  IsProjectRow(*focused);
        break;
    case pmctsTimestampSplit:
        enabled = selected == 1 && entryKey && !readOnly && edit;
        break;
    case pmctsTimestampJoin: {
        enabled = selected > 1 && entryKey && !readOnly && edit;
        for (const THLTreeNode* n : SelectedEntryNodes())
            if (HLTimestampRecOf(n)->TillTime == 0) enabled = false;
        break;
    }
    case pmctsTimestampEnd:
        enabled = selected == 1 && entryKey && !readOnly && edit && Has(tsrights::EditOthers);
        break;
    case pmctsShowChartOpenPopupmenu:
        enabled = Facts.ChartAttached;
        break;
    case pmctsExportToExcel:
        enabled = !fCore.Nodes().Empty();
        break;
    case pmctsInvoice:
        enabled = !fCore.Nodes().Empty() && Has(tsrights::Invoice) &&
                  (!fList.MasterProject_Nr.empty() || !fList.MasterParent_Project_Nr.empty() ||
                   (focused && !focused->project_nr.empty()));
        break;
    case pmctsEditProject:
        enabled =
            !noEdits && entryKey && !readOnly && focused && !focused->project_nr.empty() && Has(tsrights::ViewProjects);
        break;
    case pmctsEditTodo:
        enabled = !noEdits && entryKey && !readOnly && focused && !focused->todo_nr.empty() && Has(tsrights::ViewTodos);
        break;
    case pmctsEditProjectitem:
        enabled =
            !noEdits && !readOnly && focused && focused->nodetype == nttsProjectItem && Has(tsrights::EditProjectItem);
        break;
    case pmctsEditInvoiceitem:
        enabled =
            !noEdits && !readOnly && focused && focused->nodetype == nttsInvoiceItem && Has(tsrights::EditInvoice);
        break;
    case pmctsEditUser:
        enabled = focused && !focused->user_nr.empty() && focused->user_nr != HLEmptyGuid;
        break;
    default:
        break;
    }
    return enabled && ListEnabled();
}

// --- CheckVisible -----------------------------------------------------------------------------------------------

bool TqdHLTreeTimestampsCommands::CheckVisible(int pmcmd, const std::string& guid_nr) const {
    const bool readOnly = ReadOnly();
    const bool loaded = RightSetLoaded();
    const TTimestampRec* focused = SelectedData();
    (void)guid_nr;
    bool visible = true;
    switch (pmcmd) {
    case pmctsNew:
        visible = !readOnly && (!loaded || (Has(tsrights::New) && !fCore.HasOption(hlopActionDisabledNew)));
        break;
    case pmctsEdit:
        visible = !readOnly && (!loaded || (Has(tsrights::Edit) && !fCore.HasOption(hlopActionDisabledEdit)));
        break;
    case pmctsDelete:
        visible = !readOnly && (!loaded || (Has(tsrights::Delete) && !fCore.HasOption(hlopActionDisabledDelete)));
        break;
    case pmctsPrint:
        visible = !loaded || (Has(tsrights::View) && !fCore.HasOption(hlopActionDisabledPrint));
        break;
    case pmctsRefresh:
        visible = fCore.HasOption(hlopShowButtonRefresh);
        break;
    case pmctsFilterAccountmodeOpenPopupMenu:
        visible = fList.OptionsExt.Contains(hltsShowFilterAccountMode);
        break;
    case pmctsFilterBookingArchiveOpenPopupMenu:
        visible = fList.OptionsExt.Contains(hltsShowFilterBookingArchive);
        break;
    case pmctsFilterProjecttypeOpenPopupMenu:
        visible = fList.OptionsExt.Contains(hltsShowFilterProjecttype);
        break;
    case pmctsCollapseAll:
    case pmctsExpandAll:
        visible = fList.GroupBy != hlgbtsNone || fList.GroupByUser;
        break;
    case pmctsStartProject:
    case pmctsStartProjectRetroactively:
    case pmctsStartProjectWithComment:
        visible = (Has(tsrights::StartProject) || Has(tsrights::StartTodo)) &&
                  !fList.ColumnsAvailable.Contains(hltsActions) && StartOffered(focused);
        break;
    case pmctsShowChartOpenPopupmenu:
        visible = Facts.ChartAttached;
        break;
    case pmctsOptionsOpenPopupmenu:
        visible = fList.OptionsExt.Contains(hltsShowOptionsButton);
        break;
    case pmctsFilterDateOpenPopupmenu:
        visible = fList.OptionsExt.Contains(hltsShowFilterDate) && fList.FilterBookingArchive_Nr.empty();
        break;
    case pmctsExportToExcel:
        visible = Has(tsrights::Export) && Facts.UseExcel && !fCore.HasOption(hlopActionDisabledExport);
        break;
    case pmctsInvoice:
        visible = Has(tsrights::NewInvoice) && Has(tsrights::Invoice) && Has(tsrights::Prices) && !readOnly &&
                  (!fList.MasterClient_Nr.empty() || !fList.MasterProject_Nr.empty() ||
                   !fList.MasterParent_Project_Nr.empty() ||
                   (focused && (!focused->project_nr.empty() || !focused->client_nr.empty()))) &&
                  fList.OptionsExt.Contains(hltsShowInvoiceButton) && fList.ModuleActive("ProjectItems");
        break;
    case pmctsFilterRecordLimitOpenPopupMenu:
    case pmctsGroupByOpenPopupmenu:
    case pmctsFilterStatusOpenPopupmenu:
    case pmctsRoundModeToggle:
        break;
    default:
        if (Facts.DeveloperSwitch)
            HLShowInfoMessage(ClassName + ". CheckVisible. Button \"" + std::to_string(pmcmd) + "\" not supported");
        break;
    }
    return visible && (!fCore.VisibleButtons.count(pmcmd) || fCore.IsToolbarButtonVisible(pmcmd));
}

// --- ExecutePopupmenuCommand ------------------------------------------------------------------------------------

void TqdHLTreeTimestampsCommands::ExecutePopupmenuCommand(int pmcmd, const std::string& data) {
    std::string result;
    ExecutePopupmenuCommand(pmcmd, std::string(), result, data);
}

void TqdHLTreeTimestampsCommands::ExecutePopupmenuCommand(int pmcmd, std::string guid_nr, std::string& result,
                                                          const std::string& data) {
    result.clear();
    if (fList.IsReading || fCore.IsReading()) return;
    const TTimestampRec* focused = SelectedData();
    if (guid_nr.empty() && focused) guid_nr = focused->times_nr;
    if (OnBeforeExecuteCommand) {
        bool canceled = false;
        OnBeforeExecuteCommand(pmcmd, guid_nr, canceled);
        if (canceled) {
            if (Seams.ExtendedCommand && Seams.ExtendedCommand(pmcmd, guid_nr)) ReadList(guid_nr);
            return;
        }
    }
    bool reread = false;
    const auto display = [this] {
        if (Seams.DisplayStatus) Seams.DisplayStatus();
    };
    const auto dateChanged = [this] {
        if (OnFilterDateChanged) OnFilterDateChanged();
    };
    const auto toggle = [this](TqdHLTreeTimestampsOptionExt option) {
        if (fList.OptionsExt.Contains(option))
            fList.OptionsExt.Exclude(option);
        else
            fList.OptionsExt.Include(option);
    };
    static constexpr TqdHLTreeTimestampsGroupBy kGroupings[] = {
        hlgbtsNone,        hlgbtsComment,  hlgbtsProject,       hlgbtsParentProject, hlgbtsDate,
        hlgbtsNone,        hlgbtsWeek,     hlgbtsMonth,         hlgbtsYear,          hlgbtsTodo,
        hlgbtsLocation,    hlgbtsActivity, hlgbtsPricegroup,    hlgbtsProjecttype,   hlgbtsInvoiceitem,
        hlgbtsProjectitem, hlgbtsClient,   hlgbtsTimestampState};
    static constexpr TqdHLTreeFilterDate kDates[] = {hlfdDateAll,       hlfdDateToday,    hlfdDateYesterday,
                                                     hlfdDateThisWeek,  hlfdDateLastWeek, hlfdDateThisMonth,
                                                     hlfdDateLastMonth, hlfdDateThisYear, hlfdDateLastYear};
    try {
        switch (pmcmd) {
        case pmctsGroupByUser:
            fList.GroupByUser = !fList.GroupByUser;
            reread = true;
            break;
        case pmctsGroupByUserOn:
        case pmctsGroupByUserOff:
            fList.GroupByUser = pmcmd == pmctsGroupByUserOn;
            reread = true;
            break;
        case pmctsRefresh:
            reread = true;
            break;
        case pmctsFilterShowAll:
        case pmctsFilterNotAccounted:
        case pmctsFilterAccounted:
        case pmctsFilterNotToBeAccounted: {
            static constexpr TqdHLTreeTimestampsFilterStatus kStates[] = {hlfstsAll, hlfstsNotAccounted,
                                                                          hlfstsAccounted, hlfstsNotAccountable};
            fList.FilterStatus = kStates[pmcmd - pmctsFilterShowAll];
            reread = true;
            break;
        }
        case pmctsFilterDateUserdefined:
            fList.SetFilterDate(hlfdDateUserdefined);
            dateChanged();
            break;
        case pmctsFilterDateUserdefinedDialog: {
            TDateTime from = fList.FilterDateFrom, till = fList.FilterDateTill;
            if (Seams.Input.InputDateRange &&
                Seams.Input.InputDateRange("Datumsbereich eingeben", "Von", "bis", from, till)) {
                fList.SetFilterDate(hlfdDateUserdefined);
                fList.FilterDateFrom = from;
                fList.FilterDateTill = till;
            }
            dateChanged();
            reread = true;
            break;
        }
        case pmctsFilterAccountmode:
            fList.FilterAccountMode = static_cast<TFilterAccountmodes>(ToInt(data));
            reread = true;
            break;
        case pmctsFilterBookingArchive:
            if (data.empty()) {
                fList.FilterBookingArchive = hlfbaAll;
                fList.FilterBookingArchive_Nr.clear();
            } else if (IsValidGUID(data)) {
                fList.FilterBookingArchive = hlfbaAll;
                fList.FilterBookingArchive_Nr = data;
            } else {
                fList.FilterBookingArchive_Nr.clear();
                fList.FilterBookingArchive = static_cast<TFilterBookingArchive>(ToInt(data));
            }
            reread = true;
            break;
        case pmctsFilterProjecttype: {
            std::string& types = fList.FilterProjecttype_Nr;
            if (data.empty())
                types.clear();
            else if (types.find(data) != std::string::npos)
                for (std::size_t at; (at = types.find(data)) != std::string::npos;) types.erase(at, data.size());
            else
                types += (types.empty() ? "" : ";") + data;
            reread = true;
            break;
        }
        case pmctsFilterSetRecordLimit:
            fList.LimitRecordCount = ToInt(data);
            reread = true;
            break;
        case pmctsFilterAccountmodeOpenPopupMenu:
        case pmctsFilterBookingArchiveOpenPopupMenu:
        case pmctsFilterProjecttypeOpenPopupMenu:
        case pmctsFilterRecordLimitOpenPopupMenu:
        case pmctsGroupByOpenPopupmenu:
        case pmctsFilterStatusOpenPopupmenu:
        case pmctsFilterDateOpenPopupmenu:
        case pmctsShowChartOpenPopupmenu:
        case pmctsOptionsOpenPopupmenu:
            if (Seams.DropDown) Seams.DropDown(pmcmd);
            break;
        case pmctsCollapseAll:
            fCore.FullCollapse();
            display();
            break;
        case pmctsExpandAll:
            fCore.FullExpand();
            display();
            break;
        case pmctsMarkFullEntryOn:
        case pmctsMarkFullEntryOff:
            fList.MarkFullEntry = pmcmd == pmctsMarkFullEntryOn;
            break;
        case pmctsShowDateOnlyOn:
        case pmctsShowDateOnlyOff:
            if (pmcmd == pmctsShowDateOnlyOn)
                fList.OptionsExt.Include(hltsShowDateOnly);
            else
                fList.OptionsExt.Exclude(hltsShowDateOnly);
            fCore.CreateHeader();
            reread = true;
            break;
        case pmctsShowChartTime:
        case pmctsShowChartMoney:
        case pmctsShowChartOff:
            fList.ChartMode = pmcmd - pmctsShowChartTime; // hlcmShowTimes, hlcmShowMoney, hlcmNone
            display();
            if (fList.ChartMode != hlcmNone && Seams.CalcChart) Seams.CalcChart();
            if (pmcmd != pmctsShowChartOff && fList.GroupBy == hlgbtsNone && !fList.GroupByUser)
                HLShowInfoMessage(
                    "Bitte wählen Sie erst eine Gruppierung um deren Ergebnis im Kuchendiagramm anzeigen zu "
                    "können.",
                    "", "{7745BAF1-1D93-47DD-99E6-EF9A31263F35}", "icoInfo");
            break;
        case pmctsShowChartLegendToogle:
        case pmctsShowChart3DToogle:
            if (pmcmd == pmctsShowChartLegendToogle)
                fList.ChartShowLegend = !fList.ChartShowLegend;
            else
                fList.ChartShow3D = !fList.ChartShow3D;
            display();
            if (fList.ChartMode != hlcmNone && Seams.CalcChart) Seams.CalcChart();
            break;
        case pmctsOptionsShowClientNumbersToggle:
            toggle(hltsOptionShowClientNumbers);
            reread = true;
            break;
        case pmctsOptionsShowProjectNumbersToggle:
            toggle(hltsOptionShowProjectNumbers);
            reread = true;
            break;
        case pmctsOptionsShowPersNumbersToggle:
            toggle(hltsOptionShowPersNumbers);
            reread = true;
            break;
        case pmctsOptionsDisplayTimesDecimalToggle:
            toggle(hltsOptionDisplayTimesDecimal);
            reread = true;
            break;
        case pmctsOptionsShowCalendarToggle:
            toggle(hltsOptionShowCalendar);
            reread = true;
            break;
        case pmctsMultilineOff:
        case pmctsMultilineOn:
            if (pmcmd == pmctsMultilineOn)
                fList.OptionsExt.Include(hltsMultiline);
            else
                fList.OptionsExt.Exclude(hltsMultiline);
            display();
            reread = true;
            break;
        case pmctsRoundModeNone:
        case pmctsRoundModeTimestamp:
            fList.RoundMode = pmcmd == pmctsRoundModeNone ? rtsmNone : rtsmTimestamp;
            reread = true;
            break;
        case pmctsRoundModeToggle:
            fList.RoundMode = fList.RoundMode == rtsmTimestamp ? rtsmNone : rtsmTimestamp;
            reread = true;
            break;
        // --- entries ---
        case pmctsNew: {
            std::string key = guid_nr;
            ExecuteActionNew(key);
            break;
        }
        case pmctsEdit:
            ExecuteActionEdit(guid_nr);
            break;
        case pmctsDelete:
            ExecuteActionDelete(guid_nr);
            break;
        case pmctsPrint:
            ExecuteActionPrint(guid_nr, std::string());
            break;
        case pmctsSetStateAccountNormal:
        case pmctsSetStateDontAccount:
        case pmctsSetStateIsAccounted:
            reread = SetSelectedState(pmcmd);
            break;
        case pmctsSetLocationDirect:
            SetSelectedLocation(data, false);
            break;
        case pmctsSetLocation: {
            std::string text = data;
            if (Seams.Input.InputText && Seams.Input.InputText("Ort", "Ort", 250, text)) {
                SetSelectedLocation(text, true);
                AddRecentLocation(text);
            }
            break;
        }
        case pmctsSetPricegroup:
            SetSelectedPricegroup(data, true);
            break;
        case pmctsSetActivity:
            SetSelectedActivity(data, true);
            break;
        case pmctsShowLocationOnMap:
            if (focused && Seams.Outputs.OpenDocument) Seams.Outputs.OpenDocument(MapSearchURL(focused->location));
            break;
        case pmctsDuplicateWholeDay:
            reread = focused && DuplicateWholeDay(focused->itemdate);
            break;
        case pmctsDuplicate:
            DuplicateSelected();
            break;
        case pmctsStartProject:
        case pmctsStartProjectRetroactively:
        case pmctsStartProjectWithComment:
            StartCommand(pmcmd);
            break;
        case pmctsStopProject:
            if (fList.OptionsExt.Contains(hltsStartStopViaProjectmanager))
                Broadcast(hlitStopProject, hlicsNone);
            else if (Seams.TimeMeasurement.StopProject)
                Seams.TimeMeasurement.StopProject();
            break;
        case pmctsCancelTimestamp:
        case pmctsMoveTimestamp:
        case pmctsShortenTimestamp:
            if (!guid_nr.empty() && Seams.TimeMeasurement.RunningTimestamp)
                Seams.TimeMeasurement.RunningTimestamp(pmcmd);
            break;
        case pmctsTimestampSplit: {
            std::string key;
            if (focused && Seams.SplitTimestamp && Seams.SplitTimestamp(focused->times_nr, key) && !key.empty()) {
                guid_nr = key;
                reread = true;
            }
            break;
        }
        case pmctsTimestampJoin:
            reread = JoinSelected(guid_nr);
            break;
        case pmctsTimestampEnd:
            reread = Seams.TimeMeasurement.EndTimestamp && Seams.TimeMeasurement.EndTimestamp(guid_nr);
            break;
        case pmctsExportToExcel:
            if (Seams.Outputs.ExportToExcel) {
                const std::string file = Seams.Outputs.ExportToExcel();
                if (!file.empty() && Seams.Outputs.OpenDocument) Seams.Outputs.OpenDocument(file);
            }
            break;
        case pmctsCopyToClipboard:
            if (Seams.Clipboard.CopyToClipboard) Seams.Clipboard.CopyToClipboard();
            break;
        default:
            if (pmcmd >= pmctsGroupByNone && pmcmd <= pmctsGroupByTimestampState) {
                fList.GroupBy = kGroupings[pmcmd - pmctsGroupByNone];
                reread = true;
            } else if (pmcmd >= pmctsFilterDateAll && pmcmd <= pmctsFilterDateLastYear) {
                fList.SetFilterDate(kDates[pmcmd - pmctsFilterDateAll]);
                dateChanged();
                reread = true;
            }
            // 55, 84, 91, 96, 99, 101-106: carried out by the extended list after this call.
            break;
        }
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
    }
    fCore.WriteUserparams("", 0);
    if (TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore())
        if (!fCore.Section().empty()) fList.WriteUserparams(*store, fCore.Section());
    if (Seams.ExtendedCommand && Seams.ExtendedCommand(pmcmd, guid_nr)) reread = true;
    if (reread) ReadList(guid_nr);
    if (OnAfterExecuteCommand) OnAfterExecuteCommand(pmcmd, guid_nr);
}

void TqdHLTreeTimestampsCommands::StartCommand(int pmcmd) {
    const TTimestampRec* focused = SelectedData();
    std::string project, todo;
    if (focused) {
        project = focused->project_nr;
        todo = focused->todo_nr == HLEmptyGuid ? std::string() : focused->todo_nr;
    } else {
        project = !fList.MasterProject_Nr.empty() ? fList.MasterProject_Nr : fList.MasterParent_Project_Nr;
    }
    if (fList.OptionsExt.Contains(hltsStartStopViaProjectmanager) && todo.empty()) {
        static constexpr THLItemType kItems[] = {hlitStartProject, hlitStartProjectRetroactively,
                                                 hlitStartProjectWithComment};
        Broadcast(kItems[pmcmd - pmctsStartProject], hlicsNone, project);
        return;
    }
    std::string comment;
    if (pmcmd == pmctsStartProjectWithComment) {
        const std::string caption = todo.empty() ? "Projekt mit Kommentar starten" : "Aufgabe mit Kommentar starten";
        if (!Seams.Input.InputMemo ||
            !Seams.Input.InputMemo(caption, "Kommentar", "Memo_TqdHLTreeTimestampsBase_Comment", comment))
            return;
    }
    if (Seams.TimeMeasurement.StartProject &&
        Seams.TimeMeasurement.StartProject(project, todo, comment, pmcmd == pmctsStartProjectRetroactively) &&
        Seams.DisplayStatus)
        Seams.DisplayStatus();
}

// --- the standard actions ---------------------------------------------------------------------------------------

bool TqdHLTreeTimestampsCommands::ExecuteActionNew(std::string& guid_nr) {
    if (!CheckEnabled(pmctsNew, guid_nr)) return false;
    guid_nr.clear();
    bool reread = false;
    if (OnActionNewClicked) OnActionNewClicked(guid_nr, reread);
    if (reread) ReadList(guid_nr);
    return reread;
}

bool TqdHLTreeTimestampsCommands::ExecuteActionEdit(std::string guid_nr) {
    if (!CheckEnabled(pmctsEdit, guid_nr)) return false;
    if (guid_nr.empty() && SelectedData()) guid_nr = SelectedData()->times_nr;
    bool reread = false;
    if (OnActionEditClicked) OnActionEditClicked(guid_nr, reread);
    if (reread) ReadList(guid_nr);
    return reread;
}

bool TqdHLTreeTimestampsCommands::ExecuteActionDelete(std::string guid_nr) {
    if (!CheckEnabled(pmctsDelete, guid_nr)) return false;
    if (guid_nr.empty() && SelectedData()) guid_nr = SelectedData()->times_nr;
    if (!OnActionDeleteClicked) {
        DeleteSelected(true);
        return false;
    }
    bool reread = false;
    OnActionDeleteClicked(guid_nr, reread);
    if (reread) ReadList(guid_nr);
    return reread;
}

bool TqdHLTreeTimestampsCommands::ExecuteActionPrint(std::string guid_nr, const std::string&) {
    if (!CheckEnabled(pmctsPrint, guid_nr)) return false;
    if (guid_nr.empty() && SelectedData()) guid_nr = SelectedData()->times_nr;
    if (!OnActionPrintClicked) {
        if (Seams.Outputs.Print) Seams.Outputs.Print(guid_nr, true);
        return false;
    }
    bool reread = false;
    OnActionPrintClicked(guid_nr, reread);
    return reread;
}

} // namespace hl
