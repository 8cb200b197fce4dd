/*
 * Shows week models as top rows with seven weekday rows below each, and runs the filters, the
 * deletion and the assignment of day models to weekdays. For a read, BeginRows must load the day
 * models into fDays before FillNode looks them up, and EndRows can add up the hours once the
 * weekday rows exist. The commands work on the same list object: they write its filter fields,
 * which BuildSQL uses at the next read. Assignments go straight to the database, and the tree
 * follows by rereading.
 */
#include "screens/worktimemaster/HLWTWorkmodelWeekList.h"

#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "screens/worktime/HLWTDialog.h"
#include "screens/worktimemaster/HLWTWorkmodelDayEdit.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "worktime/WTWorkmodels.h"

namespace hl {

namespace {
// TColor holds blue in the high byte and red in the low one, so 0x800000 is a dark blue, not a
// dark red.
constexpr TColor kNavy = 0x800000, kGray = 0x808080, kSilver = 0xC0C0C0;

std::string Hours2(double hours) {
    return FormatFloat("0.00", hours);
}
} // namespace

void THLWTWorkmodelWeekList::DeclareColumns(const TqdHLListCore&, THLTreeColumns& columns) {
    // The entries must stand in the order of the wmdc column indices, because FillNode and
    // CellStyle address the cells by those numbers and not by caption.
    const struct {
        const char* Caption;
        int Width, Min;
    } table[] = {{"Tag", 80, 80},        {"Kürzel", 60, 40},   {"Sollzeit", 60, 40},  {"Kurzarbeit", 80, 40},
                 {"Rahmenzeit", 80, 40}, {"Kernzeit", 80, 40}, {"Gleitzeit", 80, 40}, {"Flexipause", 80, 40},
                 {"Pause 1", 80, 80},    {"Pause 2", 80, 80},  {"Pause 3", 80, 80}};
    int index = 0;
    // The last argument is true for the indices 0 to 7 and false from wmdcBreak1 (8) on, which
    // sets the three break columns apart from the rest.
    for (const auto& c : table) HLAddColumn(columns, c.Caption, c.Width, c.Min, -1, index++ < wmdcBreak1);
}

THLListSQL THLWTWorkmodelWeekList::BuildSQL(const TqdHLListCore&) {
    THLListSQL sql;
    // The row with the empty key is a placeholder for "no model", so it is kept out of the list.
    sql.SQL =
        "select wmw.*  from workmodelweeks wmw  where wmw.storniert is null and wmw.workmodelweek_nr <> :emptyguid";
    // A filter key that is no valid GUID, such as an empty one, is ignored, and the list then
    // shows the week models of all keys.
    if (IsValidGUID(FilterWorkmodelweek_Nr)) {
        sql.SQL = SQLAddWhere(sql.SQL, "wmw.workmodelweek_nr = :filterweek");
        sql.Params.Add("filterweek", Variant(FilterWorkmodelweek_Nr));
    }
    // Both sides are upper-cased in the database, so the case typed does not matter: "teil" is
    // bound as "%teil%" and finds "Vollzeit Teil 2" as well as "TEILZEIT".
    if (!FilterWeekmodelname.empty()) {
        sql.SQL = SQLAddWhere(sql.SQL, "{fn ucase(wmw.weekmodelname)} like {fn ucase(:filtername)}");
        sql.Params.Add("filtername", Variant("%" + FilterWeekmodelname + "%"));
    }
    Filter.AddCondition(sql, "wmw");
    sql.SQL = SQLSetOrderBy(sql.SQL, "wmw.weekmodelname");
    return sql;
}

// Reads the day models once per read of the list, so that FillNode needs no query of its own for
// the seven weekdays of a row. Inactive day models are loaded too, since a week model may still
// use one; cancelled ones are left out and count as no model. If the query cannot be opened, fDays
// stays empty and the weekdays all appear without a model.
void THLWTWorkmodelWeekList::BeginRows(TqdHLListCore&) {
    // Without this, day models that were cancelled since the last read would still be found, and
    // emplace would keep the old values of changed ones.
    fDays.clear();
    THLDBQueryPtr q = HLDBOpenSql(
        &fConnection, "select * from workmodeldays wmd where wmd.storniert is null  order by wmd.daymodelname", true);
    if (!q) return;
    for (; !q->Eof(); q->Next()) {
        TDay d;
        d.Name = q->FieldByName("daymodelname").AsString();
        d.Shortcut = q->FieldByName("daymodelshortcut").AsString();
        d.Hours = q->FieldByName("hoursday").AsFloat();
        d.Shortwork = q->FieldByName("shortworkhoursday").AsFloat();
        d.Flexi = q->FieldByName("flexibreakhours").AsFloat();
        d.CoreFrom = q->FieldByName("coretime_from").AsDateTime();
        d.CoreTill = q->FieldByName("coretime_till").AsDateTime();
        d.FrameFrom = q->FieldByName("frametime_from").AsDateTime();
        d.FrameTill = q->FieldByName("frametime_till").AsDateTime();
        for (int b = 0; b < 3; ++b) {
            // The fields are numbered from 1 and the array from 0: b = 0 reads fixedbreak1_from
            // and fixedbreak1_till.
            const std::string n = "fixedbreak" + std::to_string(b + 1);
            d.Break[b][0] = q->FieldByName(n + "_from").AsDateTime();
            d.Break[b][1] = q->FieldByName(n + "_till").AsDateTime();
        }
        fDays.emplace(q->FieldByName("workmodelday_nr").AsString(), d);
    }
}

// The week key with the weekday 0 to 6 behind it, so Wednesday of week model K is "K/2". The key
// of the day model could not identify the row, because the same day model may stand on several
// weekdays and in several week models.
std::string THLWTWorkmodelWeekList::DayRowKey(const std::string& week, int weekday) {
    return week + "/" + std::to_string(weekday);
}

// Turns one database row into a bold week row and seven weekday rows. The week's record is filled
// first and serves as the template for the weekday records, so each weekday row also knows its
// week's key and switches; CellStyle and the assignment of day models rely on that.
void THLWTWorkmodelWeekList::FillNode(TqdHLListCore&, THLTreeNode& node, THLDataSet& row) {
    TWorkmodelWeekRec week;
    week.workmodelweek_nr = row.FieldByName("workmodelweek_nr").AsString();
    week.weekmodelname = row.FieldByName("weekmodelname").AsString();
    week.weekmodelshortcut = row.FieldByName("weekmodelshortcut").AsString();
    week.monthmode = row.FieldByName("hoursmode").AsInteger() == wthmMonthTotal;
    week.shortworkactive = row.FieldByName("shortworkactive").AsInteger() == 1;
    week.flextimeactive = row.FieldByName("flextimeactive").AsInteger() == 1;
    week.coretimeactive = row.FieldByName("coretimeactive").AsInteger() == 1;
    week.frametimeactive = row.FieldByName("frametimeactive").AsInteger() == 1;
    week.fixbreaks = row.FieldByName("breakmode").AsInteger() == wtbmFixBreak;
    std::string caption = week.weekmodelname;
    // Short name and month hours are added when they apply: the name "Vollzeit" with the short
    // name "VZ" gives "Vollzeit (VZ)".
    if (!week.weekmodelshortcut.empty()) caption += " (" + week.weekmodelshortcut + ")";
    if (week.monthmode) caption += " (Monatsstunden " + Hours2(row.FieldByName("hoursmonth").AsFloat()) + " h)";
    node.Key = week.workmodelweek_nr;
    node.Kind = ntwmwWeekmodel;
    node.ImageIndex = 331;
    node.FontStyle = THLFontStyles{fsBold};
    node.Values = {caption};
    for (int weekday = 0; weekday < 7; ++weekday) {
        TWorkmodelWeekRec day = week;
        // The record counts weekdays from 0 (Monday) to 6 (Sunday), while the day names and the
        // workmodelday fields of the table count from 1. Hence the + 1 below: weekday 0 reads
        // workmodelday1_nr.
        day.wmd_weekday = weekday;
        std::string dayName;
        GetDayTypeShortName(weekday + 1, dayName);
        std::vector<std::string> values(wmdcBreak3 + 1, std::string());
        values[wmdcName] = dayName;
        const std::string key = row.FieldByName("workmodelday" + std::to_string(weekday + 1) + "_nr").AsString();
        const auto found = fDays.find(key);
        // Three cases end here: no key, the placeholder key, and a key whose day model BeginRows
        // did not load, for instance a cancelled one. The record's day-model key then stays empty,
        // which OpenEdit and DaymodelMenu take as "no model". In month mode the day counts as
        // possible for work, otherwise as free.
        if (key.empty() || key == kWTEmptyKey || found == fDays.end()) {
            values[wmdcShortcut] = week.monthmode ? "möglich" : "Kein Arbeitstag";
        } else {
            const TDay& d = found->second;
            day.wmd_workmodelday_nr = key;
            day.wmd_daymodelname = d.Name;
            day.wmd_hoursday = d.Hours;
            day.wmd_shortworkhoursday = d.Shortwork;
            values[wmdcShortcut] = d.Shortcut;
            values[wmdcHoursDay] = WTHoursText(d.Hours);
            // Short work needs both the week model's switch and a day model with more than 0
            // short-work hours; failing either, the cell gets a blank.
            values[wmdcShortworkHours] =
                week.shortworkactive && d.Shortwork > 0 ? FloatToStrF(d.Shortwork, 3, false) + " h" : " ";
            values[wmdcFrameTime] = WTTimeRangeText(d.FrameFrom, d.FrameTill);
            values[wmdcCoreTime] = values[wmdcFlexTime] = WTTimeRangeText(d.CoreFrom, d.CoreTill);
            // The flexible break is stored in hours and shown in minutes: 0.5 becomes 30 min.
            values[wmdcFlexiBreakhours] = WTAmountText(d.Flexi * 60, " min");
            for (int b = 0; b < 3; ++b) values[wmdcBreak1 + b] = WTTimeRangeText(d.Break[b][0], d.Break[b][1]);
        }
        THLTreeNode* child = node.Add(values, DayRowKey(week.workmodelweek_nr, weekday));
        child->Kind = ntwmwDaymodel;
        child->Record = std::move(day);
    }
    // Moved last, because the loop above still copies the record and takes its key for the row
    // keys; moved earlier, the weekday rows would get emptied strings.
    node.Record = std::move(week);
}

// The pointer form of any_cast returns null when the node holds no record or one of another type,
// instead of throwing. Callers must therefore test the result.
const TWorkmodelWeekRec* THLWTWorkmodelWeekList::Rec(const THLTreeNode& node) {
    return std::any_cast<TWorkmodelWeekRec>(&node.Record);
}

// Adds up the hours of the weekday rows per week row and writes the total behind its caption. It
// works on the stored record, not on a copy, so the total stays available in TotalHours. Five days
// of 8 hours give 40; a total of 0 shows no text, which is the usual case for a week without day
// models.
void THLWTWorkmodelWeekList::EndRows(TqdHLListCore& list) {
    for (auto& top : list.ChangingNodes().Root().Children) {
        auto* week = std::any_cast<TWorkmodelWeekRec>(&top->Record);
        if (!week) continue;
        week->TotalHours = 0;
        for (const auto& child : top->Children)
            if (const TWorkmodelWeekRec* day = Rec(*child)) week->TotalHours += day->wmd_hoursday;
        top->StaticTexts = {week->TotalHours != 0 ? "(" + Hours2(week->TotalHours) + "h)" : std::string()};
    }
}

std::optional<THLCellStyle> THLWTWorkmodelWeekList::CellStyle(const TqdHLListCore&, const THLTreeNode& node,
                                                              int column) const {
    // A week row gets its colour at once; the rules further down apply to weekday rows. A node
    // without a record gets no style from here.
    const TWorkmodelWeekRec* r = Rec(node);
    if (!r) return std::nullopt;
    THLCellStyle s;
    if (node.Kind == ntwmwWeekmodel) {
        s.FontColor = kNavy;
        return s;
    }
    // A weekday without target hours steps back in grey. The empty style set takes away bold and
    // the like for this cell.
    if (r->wmd_hoursday == 0) {
        s.FontColor = kGray;
        s.FontStyle = THLFontStyles{};
    }
    const bool silver =
        (column == wmdcCoreTime && !r->coretimeactive) || (column == wmdcFrameTime && !r->frametimeactive) ||
        (column == wmdcFlexTime && !r->flextimeactive) || (column >= wmdcFlexiBreakhours && !r->fixbreaks);
    // Comes after the grey on purpose: a cell whose time the week model has switched off turns
    // silver even on a weekday without hours, though its plain font style remains.
    if (silver) s.FontColor = kSilver;
    return s;
}

// Weekday rows are compared by weekday whichever column is sorted, so they do not get mixed by
// name or hours. Week rows have text in the first column alone, so they compare as equal for a
// column above 0 and by name, in the user's locale, otherwise.
int THLWTWorkmodelWeekList::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const TWorkmodelWeekRec *ra = Rec(a), *rb = Rec(b);
    if (!ra || !rb) return 0;
    if (a.Kind == ntwmwDaymodel || b.Kind == ntwmwDaymodel)
        return (ra->wmd_weekday > rb->wmd_weekday) - (ra->wmd_weekday < rb->wmd_weekday);
    return column > 0 ? 0 : HLCompareTextUserLocale(ra->weekmodelname, rb->weekmodelname);
}

// A week row hints its name without the additions of the caption, a weekday row the full name of
// its day model, of which the cell shows just the short name.
std::optional<std::string> THLWTWorkmodelWeekList::Hint(const TqdHLListCore&, const THLTreeNode& node, int) const {
    const TWorkmodelWeekRec* r = Rec(node);
    if (!r) return std::nullopt;
    return HLWTCutText(node.Kind == ntwmwWeekmodel ? r->weekmodelname : r->wmd_daymodelname, 1000);
}

THLWTListDescriptor WTWorkmodelWeeksDescriptor() {
    // The commands 2 to 7 have the same numbers as in the day-model list.
    static_assert(int(pmcwmwEdit) == int(pmcwmdEdit) && int(pmcwmwCollapseAll) == int(pmcwmdCollapseAll));
    THLWTListDescriptor d = WTWorkmodelDescriptor(hlitWorkmodelWeek, "Wochenmodell", "Wochenmodelle", "Neues Modell",
                                                  pmcwmwNewWeekModel, {ntwmwWeekmodel, ntwmwDaymodel});
    // the context menu edits the focused row and deletes a focused weekly model
    d.EditMenuKinds = {ntwmwWeekmodel, ntwmwDaymodel};
    // A weekday row is a place in the week model and no record of its own, so it has nothing to
    // delete; CheckEnabled applies the same rule to the command.
    d.DeleteMenuKinds = {ntwmwWeekmodel};
    return d;
}

THLWTWorkmodelWeekCommands::THLWTWorkmodelWeekCommands(TqdHLListCore& core, THLWTWorkmodelWeekList& list,
                                                       const THLUserContext& user, THLADConnection& connection)
    : THLWTListKit(core, WTWorkmodelWeeksDescriptor(), user), fList(list), fConnection(connection) {
    DisplayDataWithoutMaster = true;
    // Captures the connection by reference, so the connection must outlive this object.
    DeleteInDB = [&connection](const std::string& key) { return DeleteWeekModel(connection, key); };
    DeleteEntryText = [](const THLTreeNode& node) {
        const TWorkmodelWeekRec* r = THLWTWorkmodelWeekList::Rec(node);
        return r ? r->weekmodelname : node.Value(0);
    };
    Broadcast = [](THLItemType type, THLItemChangedState state, const std::string& key) {
        HLItemChanged(type, state, key);
    };
    // The key is a row key, either that of a week model or one made by DayRowKey. The node's kind
    // decides which dialog opens, and the real database key comes from the record, since "K/2"
    // exists in no table. A weekday without a day model has nothing to edit and returns false, as
    // does a key that is not in the tree.
    OpenEdit = [this](const std::string& key) {
        const THLTreeNode* node = fCore.Nodes().Find(key);
        const TWorkmodelWeekRec* r = node ? THLWTWorkmodelWeekList::Rec(*node) : nullptr;
        if (!r) return false;
        if (node->Kind == ntwmwWeekmodel) return OpenEditWeek(r->workmodelweek_nr);
        return !r->wmd_workmodelday_nr.empty() && OpenEditDay(r->wmd_workmodelday_nr);
    };
}

const TWorkmodelWeekRec* THLWTWorkmodelWeekCommands::FocusedRec() const {
    const THLTreeNode* node = FocusedRecord();
    return node ? THLWTWorkmodelWeekList::Rec(*node) : nullptr;
}

// Adds the conditions on the focused row to the kit's checks. Deletion needs a week row, assigning
// a day model needs a weekday row, and the remaining commands are left to the kit.
bool THLWTWorkmodelWeekCommands::CheckEnabled(int command) const {
    const THLTreeNode* focused = FocusedRecord();
    const bool writable = !fCore.ReadOnly && (Right(Descriptor.RightEdit) || Right(Descriptor.RightCreate));
    if (command == pmcwmwDelete)
        return THLWTListKit::CheckEnabled(command) && focused && focused->Kind == ntwmwWeekmodel;
    if (command == pmcwmwSetDaymodel || command == pmcwmwSetDaymodelOpenPopupmenu)
        return writable && !fCore.HasOption(hlopActionDisabledEdit) && focused && focused->Kind == ntwmwDaymodel;
    // Asks for no focused weekday, because a day model can also be created by itself; Execute
    // assigns it just when a weekday row has the focus.
    if (command == pmcwmwNewDayModel)
        return Right(Descriptor.RightCreate) && !fCore.HasOption(hlopActionDisabledNew) && !fCore.ReadOnly;
    return THLWTListKit::CheckEnabled(command);
}

// Writes the day model to the selected weekdays, which may belong to different week models. Week
// rows in the selection are skipped. The placeholder key is a valid argument too: it comes from
// the entry "< kein >" and takes the day model away. The tree is not touched here, so the caller
// has to reread.
void THLWTWorkmodelWeekCommands::SetDaymodelForSelection(const std::string& daymodel) {
    for (const THLTreeNode* node : SelectedRecords())
        if (const TWorkmodelWeekRec* r = THLWTWorkmodelWeekList::Rec(*node); r && node->Kind == ntwmwDaymodel)
            SetWeekModelDay(fConnection, r->workmodelweek_nr, daymodel, r->wmd_weekday);
}

bool THLWTWorkmodelWeekCommands::DeleteWeekModel(THLADConnection& connection, const std::string& key) {
    return WTSoftDeleteRow(connection, "workmodelweeks", "workmodelweek_nr", key);
}

// Builds the choice of day models, with the one of the focused weekday marked as current. If the
// query cannot be opened, the menu is empty.
THLMenuItems THLWTWorkmodelWeekCommands::DaymodelMenu() const {
    THLMenuItems items;
    const TWorkmodelWeekRec* focused = FocusedRec();
    // The placeholder row is let in whatever its active state, since it supplies the entry "< kein
    // >"; other day models must be active to be assigned anew.
    THLDBQueryPtr q = HLDBOpenSql(&fConnection,
                                  "select workmodelday_nr,daymodelname, daymodelshortcut from workmodeldays where "
                                  "storniert is null and (active <> 0 or workmodelday_nr = :emptyguid)  order by "
                                  "daymodelname",
                                  true);
    for (; q && !q->Eof(); q->Next()) {
        const std::string key = q->FieldByName("workmodelday_nr").AsString();
        const bool none = key == kWTEmptyKey;
        const std::string name = q->FieldByName("daymodelname").AsString();
        // A weekday without a model has an empty key in its record, not the placeholder key, so
        // that case needs its own test or "< kein >" would never be marked for it.
        const bool current =
            focused && (focused->wmd_workmodelday_nr == key || (none && focused->wmd_workmodelday_nr.empty()));
        items.push_back(HLMenuItem(none ? "< kein >" : name, pmcwmwSetDaymodel, key, current));
        if (name.empty()) items.push_back(HLMenuSeparator());
    }
    return items;
}

void THLWTWorkmodelWeekCommands::AddCommands(THLListCommands& table) {
    fCore.VisibleButtons[pmcwmwFilterOpenPopupmenu] = true;
    fCore.VisibleButtons[pmcwmwFilterWeekmodelOpenPopupmenu] = true;
    THLListCommand& week = AddCommand(table, pmcwmwFilterWeekmodelOpenPopupmenu, "Arbeitszeitmodell",
                                      "Arbeitszeitmodell filtern", 169, hlcpFilterToolbar);
    week.Style = hlcsDropDown;
    week.Enabled = nullptr;
    week.Menu = [this](const TqdHLListCore&) { return DropDownMenu(pmcwmwFilterWeekmodelOpenPopupmenu); };
    // Reads the name afresh, so a renamed week model shows its new name. The query does not
    // exclude cancelled rows: a filter on a week model deleted meanwhile still shows its name.
    // "[unbekannt]" appears when the key has no row or the query fails.
    week.Caption = [this](const TqdHLListCore&, const THLListCommand&) {
        if (!IsValidGUID(fList.FilterWorkmodelweek_Nr)) return std::string("< Alle Modelle >");
        THLDBParams p;
        p.Add("w", Variant(fList.FilterWorkmodelweek_Nr));
        THLDBQueryPtr q =
            HLDBOpenSql(&fConnection, "select weekmodelname from workmodelweeks where workmodelweek_nr = :w", p, true);
        return q && !q->Eof() ? q->FieldByName("weekmodelname").AsString() : std::string("[unbekannt]");
    };
    THLListCommand& filter =
        AddCommand(table, pmcwmwFilterOpenPopupmenu, "Anzeigefilter", "Modelle filtern", 35, hlcpFilterToolbar);
    filter.Style = hlcsDropDown;
    filter.Enabled = nullptr;
    filter.Menu = [this](const TqdHLListCore&) { return DropDownMenu(pmcwmwFilterOpenPopupmenu); };
    filter.Caption = [this](const TqdHLListCore&, const THLListCommand&) { return fList.Filter.StateText(); };
    filter.Image = [this](const TqdHLListCore&, const THLListCommand&) { return fList.Filter.Image(); };
    table.push_back(HLCommandSeparator(hlcpFilterToolbar));
    // These commands have no caption and no place on a toolbar; the menu entries built in this
    // class carry their numbers and bring them to Execute.
    for (int id : {pmcwmwFilterShowAll, pmcwmwFilterActiveOnly, pmcwmwFilterInactiveOnly, pmcwmwFilterWeekmodelAll,
                   pmcwmwFilterWeekmodelSet})
        AddCommand(table, id, std::string(), std::string(), -1, hlcpNone).Enabled = nullptr;
    AddCommand(table, pmcwmwSetDaymodel, std::string(), std::string(), -1, hlcpNone);
    AddCommand(table, pmcwmwNewDayModel, std::string(), std::string(), -1, hlcpNone);
}

// Runs the list's own commands and returns true when the command was dealt with, which includes a
// refused or cancelled one. Branches that change something fall through to the common end, where
// the filters are stored and the list is reread if needed.
bool THLWTWorkmodelWeekCommands::Execute(int command, const std::string& data) {
    bool reread = false;
    // Taken before anything changes and given to Read at the end, so that the reread starts from
    // the key held at the time of the command.
    std::string key = KeyOr(std::string());
    // The state filter is asked first and returns true if the command was one of its own.
    if (fList.Filter.Execute(command)) {
        reread = true;
    } else if (command == pmcwmwFilterWeekmodelAll) {
        fList.FilterWorkmodelweek_Nr.clear();
        reread = true;
    } else if (command == pmcwmwFilterWeekmodelSet) {
        fList.FilterWorkmodelweek_Nr = data;
        reread = !data.empty();
    } else if (command == pmcwmwSetDaymodel) {
        if (!CheckEnabled(command)) return true;
        SetDaymodelForSelection(data);
        reread = true;
    } else if (command == pmcwmwNewDayModel) {
        if (!CheckEnabled(command)) return true;
        std::string day;
        // On success the dialog has put the key of the new day model into day; if it fails,
        // nothing is assigned or reread.
        if (!OpenNewDay(day)) return true;
        // The focus is asked for after the dialog, so no node pointer is held while it is open.
        // Without a focused weekday row the new day model exists but is assigned to no week model,
        // and this list, which shows day models just through their weeks, needs no reread.
        const THLTreeNode* node = FocusedRecord();
        const TWorkmodelWeekRec* r = node ? THLWTWorkmodelWeekList::Rec(*node) : nullptr;
        if (!r || node->Kind != ntwmwDaymodel) return true;
        SetWeekModelDay(fConnection, r->workmodelweek_nr, day, r->wmd_weekday);
        reread = true;
    } else {
        // The three commands named here count as handled without doing anything; for others the
        // result is false.
        return command == pmcwmwSetDaymodelOpenPopupmenu || command == pmcwmwDuplicate ||
               command == pmcwmwRecreateWorkmodels;
    }
    // The parameters are stored before the reread, and just once the list is initialized.
    if (fCore.IsInitialized()) fCore.WriteUserparams("", 0);
    if (reread) fCore.Read(key);
    return true;
}

// The menus of the two filter buttons; other commands go to the kit.
THLMenuItems THLWTWorkmodelWeekCommands::DropDownMenu(int command) const {
    if (command == pmcwmwFilterOpenPopupmenu) return fList.Filter.Menu(fCore.Toolbars.FilterCaptions);
    if (command != pmcwmwFilterWeekmodelOpenPopupmenu) return THLWTListKit::DropDownMenu(command);
    THLMenuItems items;
    if (!fCore.Toolbars.FilterCaptions) HLMenuInsertTitle(items, "Arbeitszeitmodell filtern");
    items.push_back(
        HLMenuItem("Alle Anzeigen", pmcwmwFilterWeekmodelAll, std::string(), fList.FilterWorkmodelweek_Nr.empty(), 1));
    items.push_back(HLMenuSeparator());
    // Inactive week models are offered as well, independent of the state filter. Choosing one
    // while "active only" is set can therefore give an empty list, as BuildSQL joins both
    // conditions.
    THLDBQueryPtr q = HLDBOpenSql(&fConnection,
                                  "select workmodelweek_nr,weekmodelname,active from workmodelweeks where storniert is "
                                  "null and workmodelweek_nr <> :emptyguid order by weekmodelname",
                                  true);
    for (; q && !q->Eof(); q->Next()) {
        const std::string key = q->FieldByName("workmodelweek_nr").AsString();
        // The key travels as the entry's data and arrives in Execute as the new
        // FilterWorkmodelweek_Nr.
        items.push_back(HLMenuItem(q->FieldByName("weekmodelname").AsString(), pmcwmwFilterWeekmodelSet, key,
                                   key == fList.FilterWorkmodelweek_Nr, 1, 331));
    }
    return items;
}

void THLWTWorkmodelWeekCommands::AddContextItems(THLMenuItems& items) const {
    const bool writable = !fCore.ReadOnly;
    THLMenuItem day = HLMenuItem("Neues Tagesmodell", pmcwmwNewDayModel, std::string(), false, 0, 0);
    // Without the right, or in a read-only list, the entry is hidden; if just the option
    // hlopActionDisabledNew stands against it, it is visible but disabled.
    day.Visible = writable && Right(Descriptor.RightCreate);
    day.Enabled = CheckEnabled(pmcwmwNewDayModel);
    items.push_back(std::move(day));
    const THLTreeNode* focused = FocusedRecord();
    if (focused && focused->Kind == ntwmwDaymodel) {
        items.push_back(HLMenuSeparator());
        // This entry merely opens the submenu and so has -1 as its command; the entries of
        // DaymodelMenu carry the real one. The submenu is queried each time the items are built
        // for a weekday row.
        THLMenuItem assign = HLMenuItem("Tagesmodell zuweisen", -1, std::string(), false, 0, 342);
        assign.Enabled = writable && Right(Descriptor.RightEdit);
        assign.Items = DaymodelMenu();
        items.push_back(std::move(assign));
    }
}

void THLWTWorkmodelWeekCommands::ReadUserparams(TqdMemIniFile& store, const std::string& section) {
    fList.Filter.Read(store, section);
    // A missing entry gives an empty key and thus no filter. The name of the entry must match the
    // one in WriteUserparams, or the filter is lost between sessions.
    fList.FilterWorkmodelweek_Nr = store.ReadString(section, "FilterWorkmodelweek_Nr", std::string());
}

void THLWTWorkmodelWeekCommands::WriteUserparams(TqdMemIniFile& store, const std::string& section) {
    fList.Filter.Write(store, section);
    store.WriteString(section, "FilterWorkmodelweek_Nr", fList.FilterWorkmodelweek_Nr);
}

} // namespace hl
