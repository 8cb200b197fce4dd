/*
 * Drives the team absence calendar: which commands exist, when they show and are enabled, the
 * menus, and the work behind them. The focused record and column give FocusedRow and FocusedSlot
 * the employee and day on which the menus and Execute act. Execute runs a command and, where it
 * reports a change, re-reads the list at the end; ToggleCell instead updates the slot in memory.
 * Filter and rows live in the binding, while edit mode and the chosen absence type live in the kit
 * and are saved with the user's parameters.
 */
#include "screens/worktime/HLWTAbsencesTeamKit.h"

#include "funcs/HLFuncsRights.h"
#include "screens/worktime/HLWTAbsencetypeMenu.h"

#include "core/HLFormatSettings.h"
#include "core/HLFuncsPassword.h"
#include "core/datefuncCalendar.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "exchange/HLFuncsExport.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/worktime/HLWTDayTotalsCommands.h"
#include "screens/worktime/HLWTDialog.h"
#include "screens/worktime/HLWTVacationRequestStates.h"
#include "worktime/WTAbsences.h"
#include "worktime/WTDayTotals.h"
#include "worktime/WTEmployments.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTFuncsDateRules.h"
#include "worktime/WTVacationAccounts.h"
#include "worktime/WTVacationRequestNotices.h"
#include "worktime/WTVacationRequests.h"
#include "worktime/WTWorktimestampEdits.h"

#include <algorithm>
#include <map>

namespace hl {

namespace {

// Must agree with the column numbering of the cell functions, which subtract the same 3 to reach a
// slot.
constexpr int kFirstDayColumn = 3; // name, vacation and sick sums, then the days

// Two values mean "no type": an empty key, and kWTEmptyKey, which the menus pass for "Entfernen"
// and "< Alle >". Testing only for an empty string would take the second one for a type.
bool RealType(const std::string& nr) {
    return HLCheckGuidNotEmpty(nr) && nr != kWTEmptyKey;
}
// Only a full holiday blocks the entry of an absence; a half holiday still leaves half a day to be
// absent from.
bool FullHoliday(const TAbsenceDayRec& slot) {
    return slot.isholiday && !slot.isholidayhalfday;
}
std::string ShortDate(TDateTime day) {
    return FormatDateTime(FormatSettings().ShortDateFormat, day);
}
int YearOf(TDateTime day) {
    int y = 0, m = 0, d = 0;
    DecodeDate(day, y, m, d);
    return y;
}

} // namespace

THLWTListDescriptor HLWTAbsencesTeamDescriptor() {
    THLWTListDescriptor d;
    d.ItemType = hlitAbsence;
    d.ObjectName = "Abwesenheit";
    d.Article = "die";
    d.ObjectNamePlural = "Abwesenheiten";
    d.NewMenuCaption = "Neue Abwesenheit\t" + HLShortcutText("Ins");
    d.NewCaption = "Neue Abwesenheit";
    d.NewHint = "Neue Abwesenheit";
    d.NewOnToolbar = false; // the toolbar's "Neue Abwesenheit" is the drop-down that holds it
    d.PrintCaption = "Drucken";
    d.RightView = hlrights::ViewAbsences;
    d.RightCreate = hlrights::NewAbsence;
    d.RightEdit = hlrights::EditAbsences;
    d.RightDelete = hlrights::DeleteAbsences;
    d.RightExport = hlrights::ExportData;
    d.Ids.New = pmcabtNewBlock;
    d.Ids.Print = pmcabtPrint;
    d.Ids.Refresh = pmcabtRefresh;
    d.ShowGroupBy = false;
    d.ExpandAllBelow = 0;
    return d;
}

// The names of the columns refer to fields of the table that HLWTAbsencesTeamExportTable builds,
// so a renamed field has to be changed in both. That table also carries user_nr and persnr, which
// are not added as columns here.
THLExportOptions HLWTAbsencesTeamExportOptions(const std::string& treeGuid) {
    THLExportOptions o;
    o.SettingsGUID = treeGuid;
    o.exportobject = hleoReporttotals;
    o.exporttype = hletExcel;
    o.AddColumn("USERNAME", "Mitarbeiter", true, false, 15, hlftString);
    o.AddColumn("absencename", "Bezeichnung", true, false, 50, hlftString);
    return o;
}

// Makes one record per calendar row, also for an employee without absences, whose absencename is
// then empty. The absences of the period are condensed into a single text instead of one record
// per day.
std::unique_ptr<THLMemTable> HLWTAbsencesTeamExportTable(const THLWTAbsencesTeamRows& rows,
                                                         const std::function<std::string(const std::string&)>& name) {
    auto table = std::make_unique<THLMemTable>();
    for (const char* f : {"user_nr", "username", "absencename"}) table->AddFieldDef(f, TFieldType::ftString);
    table->AddFieldDef("persnr", TFieldType::ftInteger);
    table->CreateDataSet();
    // A braced GUID is 38 characters long, so when the master holds several keys only the first is
    // taken.
    const std::string master = rows.Filter.MasterUser_Nr.substr(0, 38);
    for (const TAbsenceTeamRec& r : rows.Rows) {
        // The row's absences of the period: each type with its number of days, in the order they first occur.
        std::vector<std::pair<std::string, double>> types;
        for (const TAbsenceDayRec& slot : r.Absences) {
            // A slot counts only when it has both a type and the key of a stored absence day;
            // requests and calendar holidays without such a day stay out.
            if (!RealType(slot.absencetype_nr) || slot.absenceday_nr.empty()) continue;
            const std::string text = slot.absencetext.empty() ? slot.absencetype.absencetypename : slot.absencetext;
            // Days are grouped by their text, not by type key, so two types with the same text
            // share one total. The linear search over a vector keeps the order of first
            // occurrence, which a sorted map would lose.
            auto it = std::find_if(types.begin(), types.end(), [&](const auto& t) { return t.first == text; });
            if (it == types.end()) it = types.insert(types.end(), {text, 0.0});
            it->second += slot.isabsencehalfday ? 0.5 : 1.0;
        }
        std::string absences;
        // Two half days and one full day of "Urlaub" add up to 0.5 + 0.5 + 1.0 and give "Urlaub: 2
        // Tage"; a single half day keeps its decimal. Further types follow after a comma.
        for (const auto& [text, days] : types)
            absences += (absences.empty() ? "" : ", ") + text + ": " + FormatFloat("0.#", days) + " Tage";
        std::string username = r.username;
        // The name callback may be empty, so it is tested before the call; the username then stays
        // empty.
        if (username.empty() && !master.empty() && name) username = name(master);
        table->Insert();
        table->FieldByName("user_nr").SetValue(Variant(r.user_nr));
        table->FieldByName("username").SetValue(Variant(username));
        table->FieldByName("absencename").SetValue(Variant(absences));
        table->FieldByName("persnr").SetValue(Variant(static_cast<std::int64_t>(r.persnr)));
        table->Post();
    }
    // Inserting leaves the cursor at the last record, so the table is rewound for the reader.
    table->First();
    return table;
}

// Wires the kit to the list. The binding and its rows receive pointers to the connection and the
// acting user, so both must outlive them. The settings are read once here; a later change of the
// configuration does not reach this kit.
THLWTAbsencesTeamKit::THLWTAbsencesTeamKit(TqdHLListCore& core, THLWTAbsencesTeamListBinding& binding,
                                           const THLUserContext& user, THLADConnection& connection)
    : THLWTListKit(core, HLWTAbsencesTeamDescriptor(), user), fBinding(binding), fConnection(connection) {
    fBinding.Connection = &connection;
    fBinding.Acting = &user;
    const TConfiguration* settings = HLContextUserSettings(core.UsedContext());
    // Without user settings UseExcel becomes false, which takes the export out of the available
    // commands and hides it.
    UseExcel = settings && settings->UseExcel;
    if (const TSysConfiguration* sys = HLContextSystemSettings(core.UsedContext()))
        VacationRequestsActive = sys->WTVacationRequestActive;
    // The cells need the same switch as the menus: it decides whether a rejected request is struck
    // out.
    fBinding.Context.VacationRequestsActive = VacationRequestsActive;
    fBinding.Rows.Connection = &connection;
    fBinding.Rows.Acting = &fUser;
    core.VisibilityRights.All = hlrights::SeeAbsencesOfCompany;
    core.VisibilityRights.Workgroup = hlrights::SeeAbsencesOfWorkgroups;
    core.VisibilityRights.InChargeOfWorkgroupUsers = hlrights::WorkgroupLeaderSeesAbsencesOfStaff;
    MasterSet = [this] { return !fBinding.Rows.Filter.MasterUser_Nr.empty(); };
    // The employee of a new absence is chosen in order: the focused row, else the first master
    // employee, else the acting user. The date is 0 when no day cell is focused, and the chosen
    // absence type is handed on as the preset.
    OpenNew = [this](std::string& key) {
        std::string employee = fBinding.Rows.Filter.MasterUser_Nr.substr(0, 38);
        if (!HLCheckGuidNotEmpty(employee)) employee = fUser.UserNr;
        if (const TAbsenceTeamRec* r = FocusedRow())
            if (HLCheckGuidNotEmpty(r->user_nr)) employee = r->user_nr;
        return Services.NewBlock(key, employee, SlotDate(), ChosenAbsencetype_Nr);
    };
}

// Null when no record is focused or the binding has no row for the node; callers must test it.
const TAbsenceTeamRec* THLWTAbsencesTeamKit::FocusedRow() const {
    const THLTreeNode* node = FocusedRecord();
    return node ? fBinding.RowOf(*node) : nullptr;
}

// Column 5 is slot 2, for example. Null results for the name and sum columns, for a column beyond
// the period and for a slot without a date, so a non-null slot has a valid itemdate.
const TAbsenceDayRec* THLWTAbsencesTeamKit::FocusedSlot() const {
    const TAbsenceTeamRec* r = FocusedRow();
    const int slot = FocusedColumn - kFirstDayColumn;
    if (!r || slot < 0 || slot >= static_cast<int>(r->Absences.size())) return nullptr;
    const TAbsenceDayRec& day = r->Absences[static_cast<std::size_t>(slot)];
    return day.itemdate > 0 ? &day : nullptr;
}

// Reuses the const lookup; the cast is sound because the rows belong to a non-const binding. The
// pointer leads into the row's vector, so it must not be kept across a re-read of the list.
TAbsenceDayRec* THLWTAbsencesTeamKit::FocusedSlot() {
    return const_cast<TAbsenceDayRec*>(std::as_const(*this).FocusedSlot());
}

// 0 stands for "no day focused"; the commands test for day > 0 before they rely on it.
TDateTime THLWTAbsencesTeamKit::SlotDate() const {
    const TAbsenceDayRec* slot = FocusedSlot();
    return slot ? slot->itemdate : 0;
}

// Lists the commands that the current rights, options and host allow on the toolbar. CheckVisible
// consults this list, so a command missing here is treated there as one of the context menu and is
// not checked against the user's toolbar choice.
std::vector<int> THLWTAbsencesTeamKit::AvailableCommands() const {
    std::vector<int> c = {pmcabtNewBlock,
                          pmcabtNewOpenPopupmenu,
                          pmcabtRefresh,
                          pmcabtOptionsOpenPopupmenu,
                          pmcabtEditModeToggle,
                          pmcabtSetChosenAbsencetypeOpenPopupmenu,
                          pmcabtFilterAbsencetypeOpenPopupmenu};
    // the calendar has no printout of its own: print is a command only where its host installs one
    if (Right(Descriptor.RightView) && !fCore.HasOption(hlopActionDisabledPrint) && PrintList) c.push_back(pmcabtPrint);
    if (Right(hlrights::ExportData) && !fCore.HasOption(hlopActionDisabledExport) && UseExcel)
        c.push_back(pmcabtExportToExcel);
    if (Right(Descriptor.RightCreate)) {
        c.push_back(pmcabtNewSickNote);
        c.push_back(pmcabtNewVacationblock);
    }
    // Requests have a right of their own, so an employee who may not enter absences can still
    // apply for vacation.
    if (Right(hlrights::NewVacationRequest)) c.push_back(pmcabtNewVacationrequest);
    if (ShowButtonToday) c.push_back(pmcabtGotoToday);
    return c;
}

// Decides whether a command is greyed, as opposed to CheckVisible, which decides whether it
// appears. Execute asks it again for several commands, so a shortcut does not get past a greyed
// button. Ids without a case count as enabled.
bool THLWTAbsencesTeamKit::CheckEnabled(int command) const {
    // A new entry needs somebody to belong to: a focused employee or a master, unless the host
    // shows data without a master.
    const bool rowOrMaster = FocusedRecord() || MasterSet() || DisplayDataWithoutMaster;
    const bool ro = fCore.ReadOnly;
    switch (command) {
    case pmcabtNewBlock:
    case pmcabtNewOpenPopupmenu:
    case pmcabtNewSickNote:
    case pmcabtNewVacationblock:
        return Right(Descriptor.RightCreate) && !fCore.HasOption(hlopActionDisabledNew) && !ro && rowOrMaster;
    case pmcabtNewVacationrequest:
        return Right(hlrights::NewVacationRequest) && !fCore.HasOption(hlopActionDisabledNew) && !ro && rowOrMaster;
    case pmcabtEditBlock:
        // Editing and deleting need a focused record, since a master alone names no absence.
        // Whether the focused day belongs to a block is tested later, in the context menu and in
        // Execute.
        return Right(Descriptor.RightEdit) && !fCore.HasOption(hlopActionDisabledEdit) && !ro && FocusedRecord();
    case pmcabtDeleteBlock:
        return Right(Descriptor.RightDelete) && !fCore.HasOption(hlopActionDisabledDelete) && !ro && FocusedRecord();
    case pmcabtPrint:
        return (Right(Descriptor.RightView) || Right(Descriptor.RightEdit)) && RecordCount() > 0;
    case pmcabtExportToExcel:
        return RecordCount() > 0 && Right(hlrights::ExportData);
    case pmcabtOpenUser: {
        // greyed where the host opens no employee's dialog (in the employee's own dialog)
        const TAbsenceTeamRec* r = FocusedRow();
        return r && HLCheckGuidNotEmpty(r->user_nr) && Services.OpenUser;
    }
    default:
        return true;
    }
}

// Works in two stages: first rights, options and state of the command, then the user's toolbar
// choice for commands that AvailableCommands lists. A command hidden by the first stage cannot be
// brought back by the second.
bool THLWTAbsencesTeamKit::CheckVisible(int command) const {
    const bool ro = fCore.ReadOnly;
    bool visible = true;
    switch (command) {
    case pmcabtNewBlock:
    case pmcabtNewOpenPopupmenu:
        visible = !ro && !fCore.HasOption(hlopActionDisabledNew) && Right(Descriptor.RightCreate);
        break;
    case pmcabtEditBlock:
        // The right to view is enough for the entry to be visible, while CheckEnabled asks for the
        // right to edit; a user who may only view gets it greyed.
        visible = !ro && !fCore.HasOption(hlopActionDisabledEdit) &&
                  (Right(Descriptor.RightView) || Right(Descriptor.RightEdit));
        break;
    case pmcabtDeleteBlock:
        visible = !ro && !fCore.HasOption(hlopActionDisabledDelete) && Right(Descriptor.RightDelete);
        break;
    case pmcabtNewVacationrequest:
        visible = !ro && Right(hlrights::NewVacationRequest);
        break;
    case pmcabtNewSickNote:
    case pmcabtNewVacationblock:
    case pmcabtEditModeToggle:
        visible = !ro && Right(Descriptor.RightCreate);
        break;
    case pmcabtPrint:
        visible = (Right(Descriptor.RightView) || Right(Descriptor.RightEdit)) &&
                  !fCore.HasOption(hlopActionDisabledPrint) && PrintList;
        break;
    case pmcabtRefresh:
        visible = fCore.HasOption(hlopShowButtonRefresh);
        break;
    case pmcabtExportToExcel:
        visible = Right(hlrights::ExportData) && UseExcel && !fCore.HasOption(hlopActionDisabledExport);
        break;
    case pmcabtOpenVacationAccount:
        visible = static_cast<bool>(Services.OpenVacationAccount); // the opener holds the account's right

        break;
    case pmcabtGotoToday:
        visible = ShowButtonToday;
        break;
    case pmcabtSetChosenAbsencetypeOpenPopupmenu:
        // Outside edit mode the chosen type has no button, though its value is kept for the next
        // time.
        visible = EditMode == wtemOn;
        break;
    default:
        break;
    }
    if (!visible) return false;
    const std::vector<int> available = AvailableCommands();
    // The commands of the context menu only are not toolbar buttons; the toolbar shows the available ones.
    return std::find(available.begin(), available.end(), command) == available.end() ||
           fCore.IsToolbarButtonVisible(command);
}

// Registers the commands with their toolbar places; the order of the calls is the order in the
// table. Each returned reference is fully set up before the next command is added, which matters
// should the table move its entries as it grows.
void THLWTAbsencesTeamKit::AddCommands(THLListCommands& table) {
    const auto dropDown = [&](int id, const std::string& text, const std::string& hint, int image,
                              std::uint8_t places) -> THLListCommand& {
        THLListCommand& c = AddCommand(table, id, text, hint, image, places);
        c.Style = hlcsDropDown;
        // A drop-down starts without an enabling test, since its entries carry their own state.
        // Only the one for new absences gets a test back, further down.
        c.Enabled = nullptr;
        // The menu is built each time it is opened, so its ticks and greyed entries follow the
        // current filter, focus and rights.
        c.Menu = [this, id](const TqdHLListCore&) { return DropDownMenu(id); };
        return c;
    };
    dropDown(pmcabtOptionsOpenPopupmenu, "Optionen", "Optionen", 172, hlcpMainToolbar);
    table.push_back(HLCommandSeparator());
    THLListCommand& filter = dropDown(pmcabtFilterAbsencetypeOpenPopupmenu, "Abwesenheitsfilter",
                                      "Filter auf Abwesenheitsart", 35, hlcpFilterToolbar);
    filter.Caption = [this](const TqdHLListCore&, const THLListCommand&) {
        const std::string& f = fBinding.Rows.Filter.FilterAbsencetype_Nr;
        return RealType(f) ? GetAbsencetypeName(f, true) : std::string("< Alle >");
    };
    // The second picture shows at a glance that a filter is active. The test is for an empty
    // string, which is why Execute stores "< Alle >" as one and not as kWTEmptyKey.
    filter.Image = [this](const TqdHLListCore&, const THLListCommand&) {
        return fBinding.Rows.Filter.FilterAbsencetype_Nr.empty() ? 35 : 124;
    };
    AddCommand(table, pmcabtGotoToday, "Heute", "Heutiges Datum anspringen", 16, hlcpFilterToolbar);
    table.push_back(HLCommandSeparator());
    THLListCommand& chosen = dropDown(pmcabtSetChosenAbsencetypeOpenPopupmenu, "Abwesenheitsart",
                                      "Abwesenheitsart festlegen", 99, hlcpFilterToolbar);
    // Three states are told apart: nothing chosen yet, "Entfernen" chosen, and a type chosen. The
    // first two must not be merged, as only the second is a choice of the user.
    chosen.Caption = [this](const TqdHLListCore&, const THLListCommand&) {
        if (ChosenAbsencetype_Nr.empty()) return std::string("Abwesenheitsart");
        if (ChosenAbsencetype_Nr == kWTEmptyKey) return std::string("Entfernen");
        return GetAbsencetypeName(ChosenAbsencetype_Nr, true);
    };
    chosen.Visible = [this](const TqdHLListCore&) { return CheckVisible(pmcabtSetChosenAbsencetypeOpenPopupmenu); };
    THLListCommand& edit = AddCommand(table, pmcabtEditModeToggle, "Bearbeiten", "Bearbeiten", 2, hlcpFilterToolbar);
    edit.Style = hlcsCheck;
    edit.Checked = [this](const TqdHLListCore&) { return EditMode == wtemOn; };
    table.push_back(HLCommandSeparator());
    AddCommand(table, pmcabtExportToExcel, "Export", "Export nach Excel", 70, hlcpMainToolbar);
    table.push_back(HLCommandSeparator());
    THLListCommand& add = dropDown(pmcabtNewOpenPopupmenu, "Neue Abwesenheit", "Neue Abwesenheit", 0, hlcpMainToolbar);
    add.Enabled = [this](const TqdHLListCore&) { return CheckEnabled(pmcabtNewOpenPopupmenu); };
    // These ids are registered without text, picture or toolbar place: they are reached through
    // menus or by code and take their captions from there.
    for (int id : {pmcabtEditBlock,
                   pmcabtDeleteBlock,
                   pmcabtNewTimestamp,
                   pmcabtNewVacationrequest,
                   pmcabtNewSickNote,
                   pmcabtNewVacationblock,
                   pmcabtEdit,
                   pmcabtOpenUser,
                   pmcabtOpenVacationAccount,
                   pmcabtVacationrequestApprove,
                   pmcabtVacationrequestReject,
                   pmcabtVacationrequestFeedbackRequired,
                   pmcabtVacationrequestRetract,
                   pmcabtVacationrequestOpen,
                   pmcabtOptionsShowPersNumbersToggle,
                   pmcabtOptionsShowWeekendsToggle,
                   pmcabtOptionsShowHoursToggle,
                   pmcabtOptionsShowVacationRequestsToggle,
                   pmcabtEditModeSwitchOn,
                   pmcabtEditModeSwitchOff,
                   pmcabtSetAbsencetypeOpenPopupmenu,
                   pmcabtSetAbsencetype,
                   pmcabtSetChosenAbsencetype,
                   pmcabtSetFilterAbsencetype,
                   pmcabtFilterHoliday,
                   pmcabtFilterSick})
        AddCommand(table, id, std::string(), std::string(), -1, hlcpNone);
}

// Builds the list of types for three uses, told apart by the command: set a day's type, choose the
// type for edit mode, and filter. The current type is ticked and shown as default.
THLMenuItems THLWTAbsencesTeamKit::AbsencetypeMenu(int command, const std::string& current) const {
    THLMenuItems items;
    // The filter has no entry for removing; DropDownMenu puts "< Alle >" in front of its list
    // instead.
    if (command != pmcabtSetFilterAbsencetype) {
        // Ticked when no real type is current, so exactly an empty key or kWTEmptyKey selects it.
        THLMenuItem remove = HLMenuItem("Entfernen", command, kWTEmptyKey, !RealType(current));
        remove.Default = remove.Checked;
        items.push_back(std::move(remove));
        items.push_back(HLMenuSeparator());
    }
    const auto item = [&](const TWTAbsencetypeRec& t) {
        THLMenuItem i = HLMenuItem(HLWTAbsencetypeMenuCaption(t), command, t.absencetype_nr,
                                   t.absencetype_nr == current, 0, t.colorindex);
        i.Default = i.Checked;
        // Holidays come from the calendar, so their types are greyed for setting but may still be
        // used as a filter.
        i.Enabled = !(command != pmcabtSetFilterAbsencetype && IsAbsencetypeAnyHoliday(t.absencetype_nr));
        return i;
    };
    // The common types first, the others, special leave, short work; each group closed by a separator.
    for (const std::vector<TWTAbsencetypeRec>& group : HLWTAbsencetypeMenuGroups()) {
        for (const TWTAbsencetypeRec& t : group) items.push_back(item(t));
        items.push_back(HLMenuSeparator());
    }
    // Every group ends with a separator, so an empty group would leave two in a row.
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

// Supplies the content of the drop-down buttons; ContextMenu reuses the filter menu. Ids not
// handled here go to the base class.
THLMenuItems THLWTAbsencesTeamKit::DropDownMenu(int command) const {
    THLMenuItems items;
    const THLWTAbsencesTeamFilter& f = fBinding.Rows.Filter;
    const auto add = [&](const std::string& caption, int id, int image) {
        THLMenuItem i = HLMenuItem(caption, id, std::string(), false, 0, image);
        i.Visible = CheckVisible(id);
        i.Enabled = CheckEnabled(id);
        items.push_back(std::move(i));
    };
    switch (command) {
    case pmcabtNewOpenPopupmenu:
        // The menu gets a title only where the toolbar shows no captions, since the bare picture
        // would not say what the menu is for.
        if (!fCore.Toolbars.MainCaptions) HLMenuInsertTitle(items, "Neu");
        add("Neue Abwesenheit", pmcabtNewBlock, 0);
        items.push_back(HLMenuSeparator());
        add("Urlaubsantrag", pmcabtNewVacationrequest, 344);
        add("Krankmeldung", pmcabtNewSickNote, 343);
        add("Urlaub eintragen", pmcabtNewVacationblock, 342);
        return items;
    case pmcabtOptionsOpenPopupmenu:
        if (!fCore.Toolbars.MainCaptions) HLMenuInsertTitle(items, "Optionen");
        for (const auto& [caption, id, on] :
             {std::tuple{"Personalnummern anzeigen", pmcabtOptionsShowPersNumbersToggle, f.ShowPersNumbers},
              std::tuple{"Wochenenden anzeigen", pmcabtOptionsShowWeekendsToggle, f.ShowWeekends},
              std::tuple{"Zeiten anzeigen", pmcabtOptionsShowHoursToggle, f.ShowHours},
              std::tuple{"Urlaubsanträge anzeigen", pmcabtOptionsShowVacationRequestsToggle, f.ShowVacationRequests}}) {
            THLMenuItem i = HLMenuItem(caption, id, std::string(), on);
            i.Default = on;
            items.push_back(std::move(i));
        }
        return items;
    case pmcabtSetAbsencetypeOpenPopupmenu: {
        if (!fCore.Toolbars.FilterCaptions) HLMenuInsertTitle(items, "Abwesenheitsart");
        // Without a focused day the current type is empty, so "Entfernen" is the ticked entry.
        const TAbsenceDayRec* slot = FocusedSlot();
        THLMenuItems menu = AbsencetypeMenu(pmcabtSetAbsencetype, slot ? slot->absencetype_nr : std::string());
        items.insert(items.end(), menu.begin(), menu.end());
        return items;
    }
    case pmcabtSetChosenAbsencetypeOpenPopupmenu: {
        if (!fCore.Toolbars.FilterCaptions) HLMenuInsertTitle(items, "Abwesenheitsart");
        THLMenuItems menu = AbsencetypeMenu(pmcabtSetChosenAbsencetype, ChosenAbsencetype_Nr);
        items.insert(items.end(), menu.begin(), menu.end());
        return items;
    }
    case pmcabtFilterAbsencetypeOpenPopupmenu: {
        if (!fCore.Toolbars.FilterCaptions) HLMenuInsertTitle(items, "Statusfilter");
        THLMenuItem all =
            HLMenuItem("< Alle >", pmcabtSetFilterAbsencetype, kWTEmptyKey, !RealType(f.FilterAbsencetype_Nr));
        all.Default = all.Checked;
        items.push_back(std::move(all));
        items.push_back(HLMenuSeparator());
        THLMenuItems menu = AbsencetypeMenu(pmcabtSetFilterAbsencetype, f.FilterAbsencetype_Nr);
        items.insert(items.end(), menu.begin(), menu.end());
        return items;
    }
    default:
        return THLWTListKit::DropDownMenu(command);
    }
}

// Builds the right-click menu from the cell under the mouse: general entries first, then those for
// a day, for an employee and for a vacation request. The result holds the state at the moment of
// opening.
std::optional<THLMenuItems> THLWTAbsencesTeamKit::ContextMenu(const TqdHLListCore&, int column) const {
    // Must come before the row and slot are fetched, as FocusedSlot works from this column;
    // otherwise the menu and the command chosen from it would act on the day focused before. A
    // negative column leaves the old focus.
    if (column >= 0) const_cast<THLWTAbsencesTeamKit*>(this)->FocusedColumn = column;
    THLMenuItems items;
    const bool writable = !fCore.ReadOnly;
    // Returns a pointer to the entry just added, so that the caller can adjust it. It is valid
    // only until the next entry is pushed, as the vector may then reallocate.
    const auto add = [&](const std::string& caption, int id, int image, bool visible) {
        THLMenuItem i = HLMenuItem(caption, id, std::string(), false, 0, image);
        i.Visible = visible;
        i.Enabled = CheckEnabled(id) && Installed(id); // no work behind it: greyed, never silent
        items.push_back(std::move(i));
        return &items.back();
    };
    const TAbsenceTeamRec* row = FocusedRow();
    const TAbsenceDayRec* slot = FocusedSlot();
    // The usual enabling is replaced by a stricter one: on a full holiday no absence can be
    // entered, on a half holiday it can.
    add("Neue Abwesenheit\t" + HLShortcutText("Ins"), pmcabtNewBlock, 0, writable && Right(Descriptor.RightCreate))
        ->Enabled = CheckEnabled(pmcabtNewBlock) && !(slot && FullHoliday(*slot));
    if (row && slot) {
        // Editing and deleting work on blocks, so a day without a block key, such as one just set
        // by ToggleCell, does not get these entries.
        if (RealType(slot->absenceblock_nr)) {
            add("&Bearbeiten", pmcabtEditBlock, 2, writable && Right(Descriptor.RightEdit));
            add("&Löschen", pmcabtDeleteBlock, 1, writable && Right(Descriptor.RightDelete));
        }
        if (fBinding.Rows.Filter.ShowHours)
            add("&Nachtrag", pmcabtNewTimestamp, 0, writable && Right(hlrights::AddDayTotals));
        items.push_back(HLMenuSeparator());
        if (Right(Descriptor.RightCreate) || Right(Descriptor.RightEdit)) {
            // The id -1 belongs to no command; the entry only opens its submenu, whose items carry
            // pmcabtSetAbsencetype and the type's key.
            THLMenuItem sub = HLMenuItem("Abwesenheit setzen", -1, std::string(), false, 0, 299);
            sub.Enabled = !FullHoliday(*slot) && writable;
            sub.Items = AbsencetypeMenu(pmcabtSetAbsencetype, slot->absencetype_nr);
            items.push_back(std::move(sub));
        }
    }
    if (row) {
        items.push_back(HLMenuSeparator());
        add("Mitarbeiter öffnen", pmcabtOpenUser, 28, Right(hlrights::ViewUsers));
        add("Urlaubskonto öffnen", pmcabtOpenVacationAccount, 344, CheckVisible(pmcabtOpenVacationAccount));
    }
    if (VacationRequestsActive && row && slot && !slot->vacationrequest_nr.empty()) {
        const int state = slot->vacationrequestapprovementstate;
        // Only a request still open for decision can be decided, and not by the employee who made
        // it. VacationDecision repeats the tests of the right and of the employee, because the
        // command can also arrive without this menu.
        if ((state == wtasRequested || state == wtasFeedbackRequired) && Right(hlrights::ApproveVacationRequest) &&
            writable && slot->user_nr != fUser.UserNr) {
            items.push_back(HLMenuSeparator());
            add("Urlaubsantrag genehmigen", pmcabtVacationrequestApprove, 11, true);
            add("Urlaubsantrag ablehnen", pmcabtVacationrequestReject, 1, true);
            add("Rücksprache zu Antrag", pmcabtVacationrequestFeedbackRequired, 28, true);
        }
        items.push_back(HLMenuSeparator());
        add("Urlaubsantrag öffnen", pmcabtVacationrequestOpen, 2, Right(hlrights::ViewVacationRequests));
    }
    // A list without a main toolbar has no filter button, so the filter is offered here instead.
    if (!fCore.Toolbars.HasMain) {
        items.push_back(HLMenuSeparator());
        THLMenuItem sub = HLMenuItem("Filter nach Status", -1, std::string(), false, 0, 35);
        sub.Items = DropDownMenu(pmcabtFilterAbsencetypeOpenPopupmenu);
        items.push_back(std::move(sub));
    }
    items.push_back(HLMenuSeparator());
    add("Export nach Excel", pmcabtExportToExcel, 70, Right(Descriptor.RightView) && CheckVisible(pmcabtExportToExcel));
    items.push_back(HLMenuSeparator());
    add("Liste &drucken\t\t" + HLShortcutText("Ctrl+P"), pmcabtPrint, 3, CheckVisible(pmcabtPrint));
    // Many entries are conditional, so separators can end up next to each other; they are reduced
    // once the menu is complete.
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

// Sets the chosen absence type on one day in edit mode, or takes the stored absence away. The
// checks run from rights over employment, work model and editable date to the closed month, and
// nothing is written before all have passed. Returns true only when the day was changed.
bool THLWTAbsencesTeamKit::ToggleCell(const std::string& user_nr, int index) {
    if (!Right(Descriptor.RightCreate) && !Right(Descriptor.RightEdit)) return false;
    TAbsenceTeamRec* row = fBinding.Rows.RowOf(user_nr, false);
    // The size test also covers a row that has no slots yet.
    if (!row || index < 0 || index >= static_cast<int>(row->Absences.size())) return false;
    TAbsenceDayRec& slot = row->Absences[static_cast<std::size_t>(index)];
    if (slot.itemdate <= 0) return false;
    const std::string name = HLGetUsernameCached(fUser, user_nr, false, false, false, &fConnection);
    const auto employments = WTEmploymentsRead(fConnection);
    // The employment is looked up for the day clicked, not for today, so days before entry or
    // after leaving are refused even for a current employee.
    const auto employment = employments ? employments->FindEmploymentByUserNr(user_nr, slot.itemdate) : nullptr;
    if (!employment) {
        HLShowInfoMessage("Es konnte keine gültige Beschäftigung für den " + ShortDate(slot.itemdate) +
                          " für den Mitarbeiter \"" + name + "\" gefunden werden.");
        return false;
    }
    if (!RealType(employment->workmodelweek_nr)) {
        HLShowInfoMessage("Dem Mitarbeiter \"" + name + "\" wurde noch kein Arbeitszeitmodel zugeordnet.");
        return false;
    }
    // The date check receives a pointer to a configuration in any case; when neither the host nor
    // the system supplies one, the default values apply.
    static const TSysConfiguration none;
    const TSysConfiguration* sys = Sys ? Sys : SystemSettings();
    const std::string editable = WTCheckDateEditable(slot.itemdate, sys ? sys : &none, HLIsAdminUser(fUser));
    if (!editable.empty()) {
        HLShowInfoMessage(editable);
        return false;
    }
    // A day of a month whose closing has started keeps its absence.
    const std::string closed = WTStampDayClosedText(fConnection, fUser, user_nr, slot.itemdate);
    if (!closed.empty()) {
        HLShowInfoMessage(closed);
        return false;
    }
    bool changed = false;
    // With vacation chosen, a click on a free work day sets it and a second click on the same day
    // removes it, because the type then equals the chosen one and the next branch is taken. That
    // branch is also reached when "Entfernen" or no type is chosen, or when the day is no work day
    // or a full holiday.
    if (RealType(ChosenAbsencetype_Nr) && slot.absencetype_nr != ChosenAbsencetype_Nr && slot.isworkday &&
        !FullHoliday(slot)) {
        const std::string key =
            SetAbsenceForDateRange(fConnection, fUser, user_nr, ChosenAbsencetype_Nr, std::string(), slot.itemdate);
        // An empty key means that nothing was stored, so the slot is left untouched and keeps
        // matching the database.
        if (key.empty()) return false;
        slot.absenceday_nr = key;
        // The old block key no longer fits the new day; the calendar learns of a new one at the
        // next reading.
        slot.absenceblock_nr.clear();
        slot.absencetype_nr = ChosenAbsencetype_Nr;
        slot.absencetext = GetAbsencetypeName(ChosenAbsencetype_Nr, true);
        GetAbsencetypeRec(ChosenAbsencetype_Nr, false, slot.absencetype);
        slot.isabsencehalfday = IsAbsencetypeHalfday(ChosenAbsencetype_Nr);
        changed = true;
    } else if (!slot.absenceday_nr.empty()) {
        // The slot is cleared only after the cancellation has succeeded. Date, holiday and work
        // day facts remain, since they do not depend on the absence.
        if (!CancelAbsenceDay(fConnection, fUser, slot.absenceday_nr)) return false;
        slot.absenceday_nr.clear();
        slot.absenceblock_nr.clear();
        slot.absencetype_nr.clear();
        slot.absencetext.clear();
        slot.absencetype = TWTAbsencetypeRec();
        slot.isabsencehalfday = false;
        changed = true;
    }
    // Only this employee's row is passed on for display; there is no full reading as after the
    // commands of Execute, so the slot fields set above must be complete.
    if (changed) fBinding.ShowRows(fCore, user_nr);
    return changed;
}

// Applies one type, or its removal, to the focused day column for every selected employee.
// Employees who cannot be changed are skipped and the others go on, so one refusal does not stop
// the run.
bool THLWTAbsencesTeamKit::SetTypeForSelected(const std::string& type) {
    const int index = FocusedColumn - kFirstDayColumn;
    if (index < 0) return false;
    std::string confirmed;
    bool last = false;
    const auto employments = WTEmploymentsRead(fConnection);
    std::vector<std::string> users;
    // The keys are collected first, so the loop below, which opens dialogs, no longer depends on
    // the selection or its tree nodes.
    for (const THLTreeNode* node : SelectedRecords())
        if (const TAbsenceTeamRec* r = fBinding.RowOf(*node)) users.push_back(r->user_nr);
    for (const std::string& user_nr : users) {
        TAbsenceTeamRec* row = fBinding.Rows.RowOf(user_nr, false);
        if (!row || index >= static_cast<int>(row->Absences.size())) continue;
        TAbsenceDayRec& slot = row->Absences[static_cast<std::size_t>(index)];
        // Nothing to do: the day has the type already, or a removal meets a day without a type.
        // Skipping avoids needless messages and recalculations.
        if (slot.itemdate <= 0 || slot.absencetype_nr == type || (!RealType(type) && !RealType(slot.absencetype_nr)))
            continue;
        if (!employments || !employments->FindEmploymentByUserNr(user_nr, slot.itemdate)) {
            HLShowInfoMessage(employments ? employments->HasEmploymentGetText(user_nr, slot.itemdate)
                                          : std::string("Keine Beschäftigung"));
            continue;
        }
        // Days of a closed month are passed over without a message here, whereas ToggleCell shows
        // the reason for its single day.
        if (!WTStampDayClosedText(fConnection, fUser, user_nr, slot.itemdate).empty()) continue;
        // Overwriting asks once per run of the same existing type: with K, K, U, K in the
        // selection the questions come for the first, third and fourth employee, as only the last
        // confirmed type is remembered. A refusal is not remembered. Removing a type and replacing
        // a holiday type do not ask.
        if (RealType(slot.absencetype_nr) && RealType(type) && slot.absencetype_nr != confirmed &&
            slot.absencetype_nr != wtabsencetypes::F && slot.absencetype_nr != wtabsencetypes::FHalf) {
            if (!HLShowQuestion("Für den " + ShortDate(slot.itemdate) + " ist bereits die Abwesenheit \"" +
                                    GetAbsencetypeName(slot.absencetype_nr, true) +
                                    "\" gesetzt.\r\n\r\nWollen Sie diese wirklich mit \"" +
                                    GetAbsencetypeName(type, true) + "\" überschreiben?",
                                "Abwesenheit überschreiben", "{095075F8-673C-41DD-B935-D626F23018BD}"))
                continue;
            confirmed = slot.absencetype_nr;
        }
        // Both forms of "no type" are turned into an empty string before the call, so kWTEmptyKey
        // is not handed over as the type.
        const std::string key = SetAbsenceForDateRange(
            fConnection, fUser, user_nr, RealType(type) ? type : std::string(), std::string(), slot.itemdate);
        last = !key.empty();
        if (!last) continue;
        std::string total;
        // The total is calculated after the write, since it has to take in the absence just
        // stored.
        WTCalculateDayTotal(fConnection, fUser, user_nr, false, total, slot.itemdate);
        if (type == wtabsencetypes::U || type == wtabsencetypes::UHalf)
            RecalcVacationAccountOfYear(fConnection, user_nr, YearOf(slot.itemdate));
    }
    return last;
}

// Handles the commands on the focused day's vacation request. The result tells Execute whether the
// list must be read again, so a cancelled question and a merely opened request both give false.
bool THLWTAbsencesTeamKit::VacationDecision(int command) {
    const TAbsenceDayRec* slot = FocusedSlot();
    if (!slot || slot->vacationrequest_nr.empty()) return false;
    const std::string nr = slot->vacationrequest_nr;
    if (command == pmcabtVacationrequestOpen) {
        Services.OpenVacationRequest(nr);
        return false; // the dialog announces its changes itself
    }
    // Nobody decides on a request of their own, and only with the right to approve.
    if (!Right(hlrights::ApproveVacationRequest) || slot->user_nr == fUser.UserNr) return false;
    // Taken once, before the question, so the decision carries the time at which the command was
    // started.
    const TDateTime now = Now();
    switch (command) {
    case pmcabtVacationrequestApprove:
        if (!HLShowQuestion("Wollen Sie den Urlaubsantrag von \"" +
                                HLGetUsernameCached(fUser, slot->user_nr, false, false, false, &fConnection) +
                                "\" genehmigen?",
                            "Urlaubsantrag genehmigen", "{C2597D6B-FCC7-4385-BA87-7E56ED0AAB02}"))
            return false;
        return ApproveVacationRequest(fConnection, fUser, Owner, nr, now);
    case pmcabtVacationrequestReject:
    case pmcabtVacationrequestFeedbackRequired: {
        const bool reject = command == pmcabtVacationrequestReject;
        std::string remark;
        // Rejecting and asking for a talk both go through the remark dialog; cancelling it leaves
        // the request as it was.
        if (!Services.InputRemark(reject ? "Urlaubsantrag ablehnen" : "Rücksprache zu Antrag", remark)) return false;
        return reject ? RejectVacationRequest(fConnection, fUser, Owner, nr, remark, now)
                      : SetVacationRequestFeedbackRequired(fConnection, fUser, nr, remark);
    }
    case pmcabtVacationrequestRetract: {
        // The state is read afresh from the database for the question, not taken from the slot,
        // which dates from the last reading.
        const std::string state = GetVacationRequestStateText(fConnection, nr, false);
        if (!HLShowQuestion("Wollen Sie den Antragsstatus \"" + state + "\" zurücknehmen?",
                            "\"" + state + "\" Zurücknehmen", "{BD4B59EA-06B3-4D89-8E44-F2ABBC99640F}"))
            return false;
        return ResetVacationRequest(fConnection, fUser, Owner, nr);
    }
    default:
        return false;
    }
}

// Moves the period to today in the current view and then focuses today's column.
void THLWTAbsencesTeamKit::GotoToday() {
    THLWTAbsencesTeamFilter& f = fBinding.Rows.Filter;
    const TDateTime today = Date();
    int y = 0, m = 0, d = 0;
    DecodeDate(today, y, m, d);
    f.FilterYear = y;
    // Week and month are reset to 1 first, and only the one that the view uses gets its real
    // value.
    f.FilterWeek = 1;
    f.FilterMonth = 1;
    if (f.ViewMode == wtabtvmWeek) f.FilterWeek = CalcISOWeekNumber(today);
    if (f.ViewMode == wtabtvmMonth) f.FilterMonth = m;
    // The rows must be read before the search, because their slots still belong to the old period
    // until then.
    fCore.Read(std::string());
    // The first row with a slot for today gets the focus; with no rows at all the focus stays as
    // it is. Comparing for equality works because Date() has no time part.
    for (const TAbsenceTeamRec& r : fBinding.Rows.Rows)
        for (std::size_t k = 0; k < r.Absences.size(); ++k)
            if (r.Absences[k].itemdate == today) {
                fCore.SetFocusedKey(r.user_nr);
                FocusedColumn = kFirstDayColumn + static_cast<int>(k);
                return;
            }
}

// Carries out a command on the focused employee and day. Each case only sets reread when something
// changed, and the reading happens once at the end. Returns false for an id it does not know, true
// otherwise, even when the user cancelled or a right was missing.
bool THLWTAbsencesTeamKit::Execute(int command, const std::string& data) {
    const TAbsenceTeamRec* row = FocusedRow();
    // A copy, not a reference into the row, because the key is still needed to restore the focus
    // when the rows are read again.
    const std::string user_nr = row ? row->user_nr : std::string();
    const TDateTime day = SlotDate();
    const TAbsenceDayRec* slot = FocusedSlot();
    THLWTAbsencesTeamFilter& f = fBinding.Rows.Filter;
    bool reread = false;
    // Shared by sick note and vacation. It tests pmcabtNewSickNote for both, which is right as
    // long as CheckEnabled treats the two ids alike. Without a focused employee the entry is for
    // the acting user; the day may be 0.
    const auto newBlock = [&](const char* type) {
        std::string key;
        const std::string employee = HLCheckGuidNotEmpty(user_nr) ? user_nr : fUser.UserNr;
        return CheckEnabled(pmcabtNewSickNote) && Services.NewBlock(key, employee, day, type);
    };
    switch (command) {
    case pmcabtEditBlock:
        // Evaluated from left to right, so the dialog opens only for a day that belongs to a block
        // and while editing is allowed.
        reread = slot && RealType(slot->absenceblock_nr) && CheckEnabled(command) &&
                 Services.EditBlock(slot->absenceblock_nr);
        break;
    case pmcabtDeleteBlock:
        if (!slot || !RealType(slot->absenceblock_nr) || !CheckEnabled(command)) break;
        if (!HLShowQuestion("Wollen Sie den Abwesenheitsblock wirklich löschen?", "Abwesenheitsblock löschen")) break;
        // Deletes all days of the block, not just the one clicked, hence the question before it.
        reread = DeleteAbsenceDaysOfBlock(fConnection, fUser, slot->absenceblock_nr);
        break;
    case pmcabtNewTimestamp:
        reread = row && day > 0 && Services.NewFullDay(user_nr, day);
        break;
    case pmcabtNewVacationrequest:
        // Without a focused day the request starts from today, and without a focused employee it
        // is for the acting user.
        reread =
            CheckEnabled(command) &&
            Services.NewVacationRequest(HLCheckGuidNotEmpty(user_nr) ? user_nr : fUser.UserNr, day > 0 ? day : Date());
        break;
    case pmcabtNewSickNote:
        reread = newBlock(wtabsencetypes::K);
        break;
    case pmcabtNewVacationblock:
        reread = newBlock(wtabsencetypes::U);
        break;
    case pmcabtExportToExcel: {
        if (!CheckEnabled(command)) break;
        const std::unique_ptr<THLMemTable> table =
            HLWTAbsencesTeamExportTable(fBinding.Rows, [this](const std::string& nr) {
                return HLGetUsernameCached(fUser, nr, false, false, false, &fConnection);
            });
        // A calendar without rows gives an empty table, which is not exported.
        if (table->RecordCount() > 0) Services.ExportToExcel(*table);
        break;
    }
    case pmcabtOpenUser:
        // The host may leave this opener out, so it is tested before it is dereferenced.
        if (HLCheckGuidNotEmpty(user_nr) && Services.OpenUser) (*Services.OpenUser)(user_nr);
        break;
    case pmcabtOpenVacationAccount: {
        if (!HLCheckGuidNotEmpty(user_nr)) break;
        TDateTime at = day;
        if (at <= 0)
            at = f.FilterYear > 0 ? EncodeDate(f.FilterYear, f.FilterMonth > 0 ? f.FilterMonth : 1, 1) : Date();
        const std::string account = GetVacationAccountNr(fConnection, user_nr, at);
        if (account.empty()) {
            HLShowErrorMessage("Es konnte kein Urlaubskonto für das Jahr " + std::to_string(YearOf(at)) +
                                   " gefunden werden.",
                               "Fehler");
            break;
        }
        // The opener is optional as well; when it is missing, nothing opens and nothing is read
        // again.
        reread = Services.OpenVacationAccount && (*Services.OpenVacationAccount)(account);
        break;
    }
    case pmcabtVacationrequestApprove:
    case pmcabtVacationrequestReject:
    case pmcabtVacationrequestFeedbackRequired:
    case pmcabtVacationrequestRetract:
    case pmcabtVacationrequestOpen:
        reread = VacationDecision(command);
        break;
    case pmcabtGotoToday:
        GotoToday();
        break;
    // The view options flip their flag in the shared filter and ask for a new reading, so that
    // rows, columns and cells are rebuilt with it.
    case pmcabtOptionsShowPersNumbersToggle:
        f.ShowPersNumbers = !f.ShowPersNumbers;
        reread = true;
        break;
    case pmcabtOptionsShowWeekendsToggle:
        f.ShowWeekends = !f.ShowWeekends;
        reread = true;
        break;
    case pmcabtOptionsShowHoursToggle:
        f.ShowHours = !f.ShowHours;
        reread = true;
        break;
    case pmcabtOptionsShowVacationRequestsToggle:
        f.ShowVacationRequests = !f.ShowVacationRequests;
        reread = true;
        break;
    // Edit mode is a state of the kit alone and touches no data, so the list is not read again;
    // the status display below picks it up.
    case pmcabtEditModeToggle:
        EditMode = EditMode == wtemOn ? wtemOff : wtemOn;
        break;
    case pmcabtEditModeSwitchOn:
        EditMode = wtemOn;
        break;
    case pmcabtEditModeSwitchOff:
        EditMode = wtemOff;
        break;
    case pmcabtSetAbsencetype:
        // The rights and the holiday are tested again here, since the command can arrive without
        // the menu that greys it.
        if (!Right(Descriptor.RightCreate) && !Right(Descriptor.RightEdit)) break;
        if (slot && FullHoliday(*slot)) break;
        reread = SetTypeForSelected(data); // the days as stored
        break;
    case pmcabtSetChosenAbsencetype:
        ChosenAbsencetype_Nr = data;
        break;
    case pmcabtSetFilterAbsencetype:
        // "< Alle >" arrives as kWTEmptyKey and is stored as an empty string, the form that the
        // filter button tests for.
        f.FilterAbsencetype_Nr = RealType(data) ? data : std::string();
        reread = true;
        break;
    // Known ids without work of their own here: they count as handled, unlike the ids that reach
    // the default.
    case pmcabtEdit:
    case pmcabtFilterHoliday:
    case pmcabtFilterSick:
        break;
    default:
        return false;
    }
    // Passing the employee's key lets the list return to the same row; it is empty when no row was
    // focused.
    if (reread) fCore.Read(user_nr);
    fCore.DisplayStatus();
    return true;
}

// The current values serve as defaults, so a key missing from the store leaves its setting as it
// is. Nothing is read from the database here; the filter takes effect at the next reading.
void THLWTAbsencesTeamKit::ReadUserparams(TqdMemIniFile& store, const std::string& section) {
    // Any stored number other than that of wtemOn ends as off, so an unknown value cannot reach
    // the enum.
    EditMode = store.ReadInteger(section, "EditMode", EditMode) == wtemOn ? wtemOn : wtemOff;
    ChosenAbsencetype_Nr = store.ReadString(section, "ChosenAbsencetype_Nr", ChosenAbsencetype_Nr);
    THLWTAbsencesTeamFilter& f = fBinding.Rows.Filter;
    f.FilterAbsencetype_Nr = store.ReadString(section, "FilterAbsencetype", f.FilterAbsencetype_Nr);
    f.ShowPersNumbers = store.ReadInteger(section, "ShowPersnumber", f.ShowPersNumbers) != 0;
    f.ShowWeekends = store.ReadInteger(section, "ShowWeekends", f.ShowWeekends) != 0;
    f.ShowHours = store.ReadInteger(section, "ShowHours", f.ShowHours) != 0;
    f.ShowVacationRequests = store.ReadInteger(section, "ShowVacationRequests", f.ShowVacationRequests) != 0;
}

// The key names must match those in ReadUserparams, or a setting falls back to its default without
// notice. Numbers and switches are written as text that ReadInteger can read back, with "1" for on
// and "0" for off.
void THLWTAbsencesTeamKit::WriteUserparams(TqdMemIniFile& store, const std::string& section) {
    const THLWTAbsencesTeamFilter& f = fBinding.Rows.Filter;
    store.WriteString(section, "EditMode", std::to_string(static_cast<int>(EditMode)));
    store.WriteString(section, "ChosenAbsencetype_Nr", ChosenAbsencetype_Nr);
    store.WriteString(section, "FilterAbsencetype", f.FilterAbsencetype_Nr);
    for (const auto& [key, on] :
         {std::pair{"ShowPersnumber", f.ShowPersNumbers}, std::pair{"ShowWeekends", f.ShowWeekends},
          std::pair{"ShowHours", f.ShowHours}, std::pair{"ShowVacationRequests", f.ShowVacationRequests}})
        store.WriteString(section, key, on ? "1" : "0");
}

} // namespace hl
