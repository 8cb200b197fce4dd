/*
 * Fills and serves a two-level tree with holiday calendars on top and the days of one year beneath
 * them, and carries out the commands on it. A read first caches the templates and the year's rows,
 * then builds one calendar node with its days per result row, and at the end filters the days and
 * counts them. Each node carries a THolidayCalendarRec, which painting, sorting, ticking and the
 * commands read back. The command class changes the filter fields of the tree object, saves them
 * and reads again, while a tick writes to the database and adjusts the existing nodes in place.
 */
#include "screens/worktimemaster/HLWTHolidayCalendarTree.h"

#include "core/HLFuncsTypedTexts.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRights.h"
#include "screens/worktime/HLWTDialog.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTHolidayCalendars.h"
#include "worktime/records/WTDefaultData.h"

namespace hl {

namespace {
constexpr TColor kNavy = 0x800000, kRed = 0x0000FF;
// The pressed states, which stand for disabled boxes, count as well. Without that, a user without
// the right to change would see each calendar counted as having no assigned day.
bool IsChecked(TqdHLCheckState s) {
    return s == csCheckedNormal || s == csCheckedPressed || s == csMixedPressed;
}
} // namespace

THLWTHolidayCalendarTree::THLWTHolidayCalendarTree(THLADConnection& connection, const THLUserContext& user)
    : fConnection(connection), fUser(user) {}

int THLWTHolidayCalendarTree::Year() const {
    // Zero or a negative value stands for the current year. It is worked out on each call, so an
    // unset filter moves on by itself at the turn of the year.
    return FilterYear > 0 ? FilterYear : YearOfDate(Date());
}

bool THLWTHolidayCalendarTree::MayChange(const TqdHLListCore& list) const {
    // FillNode uses this to choose enabled or disabled boxes, and UserChecked asks again before it
    // writes.
    return HLUserHasRight(fUser, hlrights::EditHoliday) && !list.ReadOnly && !list.HasOption(hlopActionDisabledEdit);
}

void THLWTHolidayCalendarTree::DeclareColumns(const TqdHLListCore&, THLTreeColumns& columns) {
    HLAddColumn(columns, "Name", 300, 80, -1, true);
    HLAddColumn(columns, "Datum", 100, 80, -1, true);
    HLAddColumn(columns, "Aktiv", 120, 80, -1, true, hlcaCenter);
}

THLListSQL THLWTHolidayCalendarTree::BuildSQL(const TqdHLListCore&) {
    return WTHolidayCalendarsSQL(FilterHolidayCalendar_Nr, FilterCalendarname, FilterCountrycode, FilterState);
}

void THLWTHolidayCalendarTree::BeginRows(TqdHLListCore&) {
    // FillNode reads both caches, so they have to be complete before the first calendar row
    // arrives. They are emptied first because the country, name or year filter may have changed
    // since the last read.
    fTemplates.clear();
    fYear.clear();
    const THLListSQL templates = WTHolidayTemplatesSQL(FilterCountrycode, FilterHolidayname);
    // A null query ends the loop at once; the calendars then appear without days.
    for (THLDBQueryPtr q = HLDBOpenSql(&fConnection, templates.SQL, templates.Params, true); q && !q->Eof(); q->Next())
        fTemplates.push_back({q->FieldByName("holidaytemplate_nr").AsString(), q->FieldByName("holidayname").AsString(),
                              q->FieldByName("countrycode").AsString(), q->FieldByName("halfday").AsInteger() == 1,
                              q->FieldByName("holidaytype").AsInteger(), q->FieldByName("date_holiday").AsDateTime()});
    const THLListSQL year = WTHolidaysOfYearSQL(Year());
    // The map key is calendar, bar, template. FillNode builds the same text to look a day up, so
    // both places must change together. The stored flag is true for a cancelled row.
    for (THLDBQueryPtr q = HLDBOpenSql(&fConnection, year.SQL, year.Params, true); q && !q->Eof(); q->Next())
        fYear[q->FieldByName("holidaycalendar_nr").AsString() + "|" + q->FieldByName("holidaytemplate_nr").AsString()] =
            {q->FieldByName("holiday_nr").AsString(), !q->FieldByName("storniert").IsNull()};
}

void THLWTHolidayCalendarTree::FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet& row) {
    THolidayCalendarRec calendar;
    calendar.holidaycalendar_nr = row.FieldByName("holidaycalendar_nr").AsString();
    calendar.calendarname = row.FieldByName("calendarname").AsString();
    const bool active = row.FieldByName("active").AsInteger() != 0;
    node.Key = calendar.holidaycalendar_nr;
    node.Kind = nthdcHolidayCalendar;
    node.ImageIndex = active ? 295 : 169;
    node.FontStyle = THLFontStyles{fsBold};
    // The values follow the order of DeclareColumns, so a calendar shows its state text in the
    // column titled Datum.
    node.Values = {calendar.calendarname, row.FieldByName("state").AsString(), active ? "J" : "N"};
    const int year = Year();
    const bool mayChange = MayChange(list);
    // Each template becomes a day under each calendar, whether or not a row exists, so that
    // unassigned days can be ticked too. Three calendars and twelve templates give 36 day nodes
    // before filtering.
    for (const TTemplate& t : fTemplates) {
        // The day's record starts as a copy of the calendar's, which gives it the calendar key
        // that ticking and removing need later.
        THolidayCalendarRec day = calendar;
        day.holidaytemplate_nr = t.Nr;
        day.holidayname = t.Name;
        day.date_holiday = WTHolidayDayDate(static_cast<std::uint8_t>(t.Type), t.Date, year);
        std::string name = t.Name;
        if (t.Halfday) name += " ½";
        if (t.Type == 1 || t.Type == 2) name += " *";
        // A date of 0 means that there is none for this year. The text stays empty, and the same
        // test below makes the box unchecked and disabled.
        const std::string date = day.date_holiday == 0
                                     ? std::string()
                                     : DateToStr(day.date_holiday) + " " + FormatDateTime("ddd", day.date_holiday);
        const auto found = fYear.find(calendar.holidaycalendar_nr + "|" + t.Nr);
        const bool hasRow = found != fYear.end();
        if (hasRow) {
            day.holiday_nr = found->second.Nr;
            day.storniert = found->second.Cancelled;
        }
        // The same template hangs under several calendars, so its key alone would not be unique in
        // the tree; "calendar/template" is.
        THLTreeNode* child = node.Add({name, date, std::string()}, calendar.holidaycalendar_nr + "/" + t.Nr);
        child->Kind = nthdcHoliday;
        // The test of hasRow has to come first in the last argument, because found must not be
        // dereferenced when it is the end iterator.
        child->CheckState = WTHolidayDayCheckState(day.date_holiday != 0 && YearOfDate(day.date_holiday) == year,
                                                   mayChange, hasRow, hasRow && found->second.Cancelled);
        // The move comes last because the check state above still reads the day's date.
        child->Record = std::move(day);
    }
    // The calendar's mark is derived from its children, so it is set after the last day has been
    // added.
    node.CheckState = HLCheckChildCheckMarksForCheckstate(node);
    node.Record = std::move(calendar);
}

// Renews the totals and the count text of each calendar from the children it has at this moment.
// With 12 days of which 9 are ticked the text is "(9 / 12)" when all days are shown, and "(12)"
// under any other filter state. A calendar without children gets an empty text.
void THLWTHolidayCalendarTree::Recount(THLTreeNodes& nodes) const {
    for (auto& top : nodes.Root().Children) {
        // The pointer form of any_cast gives null instead of throwing when a node holds no such
        // record.
        auto* calendar = std::any_cast<THolidayCalendarRec>(&top->Record);
        if (!calendar) continue;
        calendar->totalcount = static_cast<int>(top->Children.size());
        calendar->totalcheckcount = 0;
        for (const auto& day : top->Children) calendar->totalcheckcount += IsChecked(day->CheckState) ? 1 : 0;
        std::string text;
        if (calendar->totalcount > 0)
            text = FilterState == wtfshdcAll ? "(" + std::to_string(calendar->totalcheckcount) + " / " +
                                                   std::to_string(calendar->totalcount) + ")"
                                             : "(" + std::to_string(calendar->totalcount) + ")";
        top->StaticTexts = {text};
    }
}

void THLWTHolidayCalendarTree::EndRows(TqdHLListCore& list) {
    THLTreeNodes& nodes = list.ChangingNodes();
    if (FilterState == wtfshdcAssignedDaysOnly || FilterState == wtfshdcUnassignedDaysOnly)
        for (auto& top : nodes.Root().Children)
            std::erase_if(top->Children, [this](const THLTreeNodeOwner& day) {
                // Under the assigned filter the right side is false, so unticked days are erased;
                // under the unassigned filter it is true, so ticked ones go. This needs the check
                // states that FillNode has set.
                return IsChecked(day->CheckState) == (FilterState == wtfshdcUnassignedDaysOnly);
            });
    // Counting has to follow the erasing, so that the totals describe the days that are left.
    Recount(nodes);
}

const THolidayCalendarRec* THLWTHolidayCalendarTree::Rec(const THLTreeNode& node) {
    // Gives null for a node without this record. The pointer leads into the node itself, so it
    // must not be used after the node has been removed or read anew.
    return std::any_cast<THolidayCalendarRec>(&node.Record);
}

std::optional<THLCellStyle> THLWTHolidayCalendarTree::CellStyle(const TqdHLListCore&, const THLTreeNode& node,
                                                                int) const {
    if (node.Kind != nthdcHolidayCalendar) return std::nullopt;
    THLCellStyle s;
    s.FontColor = kNavy;
    // A calendar with no days at all, 0 of 0, keeps the normal colour. Under the filter for
    // unassigned days each calendar that still has days turns red, since no ticked day is left in
    // it.
    if (const THolidayCalendarRec* r = Rec(node); r && r->totalcheckcount == 0 && r->totalcount > 0)
        s.FontColor = kRed; // the count of a calendar without a ticked day
    return s;
}

int THLWTHolidayCalendarTree::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const THolidayCalendarRec *ra = Rec(a), *rb = Rec(b);
    if (!ra || !rb) return 0;
    // A day's record carries the name of its calendar, so two days of one calendar tie on this
    // column.
    if (column == 0) return HLCompareTextUserLocale(ra->calendarname, rb->calendarname);
    if (column == 1) {
        // The casts drop the time of day, so two values on the same date compare as equal. The
        // return line reduces the difference to -1, 0 or 1.
        const double d = static_cast<int>(ra->date_holiday) - static_cast<int>(rb->date_holiday);
        return (d > 0) - (d < 0);
    }
    return 0;
}

std::optional<std::string> THLWTHolidayCalendarTree::Hint(const TqdHLListCore&, const THLTreeNode& node, int) const {
    const THolidayCalendarRec* r = Rec(node);
    if (!r) return std::nullopt;
    // A day's record holds both names, so the kind of the node decides which one is shown.
    return HLWTCutText(node.Kind == nthdcHoliday ? r->holidayname : r->calendarname, 1000);
}

bool THLWTHolidayCalendarTree::HasCheckBox(const TqdHLListCore&, const THLTreeNode& node) const {
    return node.Kind == nthdcHoliday; // the calendars carry none
}

// Carries a tick into the database and then into the nodes, without a new read. A calendar node
// passes the wanted state on to its days, and each day is written with its own statements.
bool THLWTHolidayCalendarTree::UserChecked(TqdHLListCore& list, const THLTreeNode& node, TqdHLCheckState state) {
    if (!MayChange(list)) {
        HLShowInfoMessage("Sie haben keine Rechte um Feiertage zu ändern.", "Rechtesystem", std::string(), "icoInfo");
        return true; // the tick does not take
    }
    const int year = Year();
    const bool assign = IsChecked(state);
    // This is set for the attempt, before any statement has run, so it does not prove that a row
    // was changed.
    HasChanged = true;
    const auto apply = [&](const THLTreeNode& day) {
        if (day.CheckState == csUncheckedPressed || day.CheckState == csCheckedPressed) return; // outside the year
        const THolidayCalendarRec* r = Rec(day);
        if (!r) return;
        // WTSetHolidayAssigned may write a found or new key into this copy, as the record itself
        // is const here. ChangeNode below stores the key, which spares the next tick the lookup.
        std::string nr = r->holiday_nr;
        // When taking away, false can also mean that the day had no row, so just an assign stops
        // here and leaves its box as it was.
        if (!WTSetHolidayAssigned(fConnection, r->holidaycalendar_nr, r->holidaytemplate_nr, year, assign, nr) &&
            assign)
            return;
        list.ChangeNode(day, [&](THLTreeNode& n) {
            n.CheckState = assign ? csCheckedNormal : csUncheckedNormal;
            if (auto* rec = std::any_cast<THolidayCalendarRec>(&n.Record)) {
                rec->holiday_nr = nr;
                // A day counts as cancelled if it has a row and was taken away; a day without a
                // row has nothing to cancel.
                rec->storniert = !nr.empty() && !assign;
            }
        });
    };
    if (node.Kind == nthdcHoliday) {
        apply(node);
    } else {
        // This reaches the days still in the tree; those that EndRows has erased under a filter
        // are not touched.
        for (const auto& day : node.Children) apply(*day);
    }
    // The calendars' marks and counts depend on the days changed above, so they are derived again
    // afterwards. The day filter is not applied again here: a day unticked under the assigned
    // filter stays in the tree until the next read.
    list.ChangeValues([this](THLTreeNodes& nodes) {
        for (auto& top : nodes.Root().Children) top->CheckState = HLCheckChildCheckMarksForCheckstate(*top);
        Recount(nodes);
    });
    return true;
}

// Supplies the texts, rights and command ids with which THLWTListKit runs this list. Days are left
// out of the record, edit and delete kinds, because they are changed by ticks and by commands of
// their own.
THLWTListDescriptor WTHolidayCalendarsDescriptor() {
    THLWTListDescriptor d;
    d.ItemType = hlitWorktimesummary; // none of its own: the list sends and answers no broadcast
    d.ObjectName = "Feiertagskalender";
    d.Article = "den";
    d.ObjectNamePlural = "Feiertagskalender";
    d.NewMenuCaption = "Neuer Feiertagskalender";
    d.RightView = hlrights::ViewHolidays;
    d.RightCreate = hlrights::NewHoliday;
    d.RightEdit = hlrights::EditHoliday;
    d.RightDelete = hlrights::DeleteHoliday;
    d.Ids.New = pmchdcNew;
    d.Ids.Edit = pmchdcEdit;
    d.Ids.Delete = pmchdcDelete;
    d.Ids.ExpandAll = pmchdcExpandAll;
    d.Ids.CollapseAll = pmchdcCollapseAll;
    d.RecordKinds = {nthdcHolidayCalendar};
    // the context menu renames and deletes a focused calendar
    d.EditMenuCaption = "Umbenennen";
    d.EditMenuKinds = d.DeleteMenuKinds = {nthdcHolidayCalendar};
    d.ExpandAllBelow = 2;
    d.ExpandFirstOnly = true;
    return d;
}

THLWTHolidayCalendarCommands::THLWTHolidayCalendarCommands(TqdHLListCore& core, THLWTHolidayCalendarTree& tree,
                                                           const THLUserContext& user, THLADConnection& connection)
    : THLWTListKit(core, WTHolidayCalendarsDescriptor(), user), fTree(tree), fConnection(connection) {
    DisplayDataWithoutMaster = true;
    // The callback keeps a reference, so the connection has to outlive this object.
    DeleteInDB = [&connection](const std::string& key) { return DeleteCalendar(connection, key); };
    DeleteEntryText = [](const THLTreeNode& node) {
        const THolidayCalendarRec* r = THLWTHolidayCalendarTree::Rec(node);
        return r ? r->calendarname : node.Value(0);
    };
    Broadcast = [](THLItemType, THLItemChangedState, const std::string&) {}; // the delete announces nothing
    // These two callbacks hold this, so the object must stay at its address for as long as they
    // can be called.
    OpenNew = [this](std::string& key) { return NewCalendar(key); };
    OpenEdit = [this](const std::string& key) { return RenameCalendar(key); };
}

// Looks the focused node up and tests its kind in one step. Null means that nothing in the tree
// has the focused key or that the node is of another kind.
const THLTreeNode* THLWTHolidayCalendarCommands::Focused(int kind) const {
    const THLTreeNode* node = fCore.Nodes().Find(fCore.FocusedKey());
    return node && node->Kind == kind ? node : nullptr;
}

bool THLWTHolidayCalendarCommands::CheckEnabled(int command) const {
    const bool writable = !fCore.ReadOnly;
    switch (command) {
    case pmchdcEdit:
        // The kit's own check has to pass first; in addition a calendar, not a day, must have the
        // focus.
        return THLWTListKit::CheckEnabled(command) && Focused(nthdcHolidayCalendar);
    case pmchdcDelete:
        return THLWTListKit::CheckEnabled(command) && Focused(nthdcHolidayCalendar);
    case pmchdcRemoveDay: {
        const THLTreeNode* day = Focused(nthdcHoliday);
        const THolidayCalendarRec* r = day ? THLWTHolidayCalendarTree::Rec(*day) : nullptr;
        // There has to be a live row to cancel, so a day without a key and one already cancelled
        // are both refused. Execute relies on this test for its pointers.
        return writable && Right(hlrights::EditHoliday) && r && !r->holiday_nr.empty() && !r->storniert;
    }
    case pmchdcDuplicate:
        return writable && Right(hlrights::EditHoliday) && Right(hlrights::NewHoliday) && Focused(nthdcHolidayCalendar);
    case pmchdcRecreateDays:
        return writable && Right(hlrights::EditHoliday);
    default:
        return THLWTListKit::CheckEnabled(command);
    }
}

// Cancels the calendar's days first and then the calendar. If the first statement fails, the
// calendar stays live and the deletion can be tried again. The condition on storniert keeps the
// original time on days that had been cancelled earlier.
bool THLWTHolidayCalendarCommands::DeleteCalendar(THLADConnection& connection, const std::string& key) {
    THLDBParams p = THLDBParams::Texts({{"nr", key}});
    if (!HLDBExecSql(&connection,
                     "update holidays set storniert = :now, lastchange = :utcnow where storniert is null and "
                     "holidaycalendar_nr = :nr",
                     p, true))
        return false;
    return HLDBExecSql(&connection,
                       "update holidaycalendars set storniert = :now , lastchange = :utcnow , storniertvon_nr = "
                       ":hluser_nr where holidaycalendar_nr = :nr and storniert is null",
                       p, true);
}

bool THLWTHolidayCalendarCommands::NewCalendar(std::string& key) {
    std::string name;
    if (!HLShowInputDialogOnForm(Owner, "Neuer Feiertagskalender", "Kalendername", name, false, 250) ||
        Trim(name).empty())
        return false;
    // The key is filled in before the insert runs, so a caller must go by the return value and not
    // by a non-empty key. Without a country filter the new calendar gets "DE".
    key = CreateGUIDString();
    THLDBParams p =
        THLDBParams::Texts({{"nr", key}, {"name", name}, {"country", WTHolidayCountry(fTree.FilterCountrycode)}});
    return HLDBExecSql(
        &fConnection,
        "insert into holidaycalendars (holidaycalendar_nr, calendarname, countrycode, active, lastchange, "
        "date_created, creator_nr) values (:nr, :name, :country, 1, :utcnow, :now, :hluser_nr)",
        p, true);
}

bool THLWTHolidayCalendarCommands::RenameCalendar(const std::string& key) {
    const THLTreeNode* node = fCore.Nodes().Find(key);
    const THolidayCalendarRec* r =
        node && node->Kind == nthdcHolidayCalendar ? THLWTHolidayCalendarTree::Rec(*node) : nullptr;
    // The key of a day node fails the kind test above, so just a calendar gets past this line.
    if (!r) return false;
    std::string name = r->calendarname;
    if (!HLShowInputDialogOnForm(Owner, "Feiertagskalender umbenennen", "Kalendername", name, false, 250) ||
        Trim(name).empty())
        return false;
    THLDBParams p = THLDBParams::Texts({{"nr", key}, {"name", name}});
    return HLDBExecSql(&fConnection,
                       "update holidaycalendars set calendarname = :name, lastchange = :utcnow where "
                       "holidaycalendar_nr = :nr",
                       p, true);
}

void THLWTHolidayCalendarCommands::AddCommands(THLListCommands& table) {
    for (int id : {pmchdcFilterOpenPopupmenu, pmchdcFilterHolidaycalendarOpenPopupmenu, pmchdcFilterYearOpenPopupmenu,
                   pmchdcFilterCountryOpenPopupmenu})
        fCore.VisibleButtons[id] = true;
    const auto dropDown = [&](int id, const char* caption, const char* hint, int image) -> THLListCommand& {
        THLListCommand& c = AddCommand(table, id, caption, hint, image, hlcpFilterToolbar);
        c.Style = hlcsDropDown;
        c.Enabled = nullptr;
        // The command keeps this function after AddCommands has returned, so it captures id by
        // value; a reference would dangle by then.
        c.Menu = [this, id](const TqdHLListCore&) { return DropDownMenu(id); };
        return c;
    };
    // Each command returned by dropDown is set up completely before the next one is added, because
    // adding to the table may move its entries and invalidate the reference.
    THLListCommand& filter = dropDown(pmchdcFilterOpenPopupmenu, "Anzeigefilter", "Feiertage filtern", 35);
    // The captions are indexed by FilterState and must keep the order of the enum. They are static
    // because the caption function reads them after this method has ended.
    static const char* const states[] = {"Alle Anzeigen", "Nur zugewiesene Feiertage",
                                         "Nur noch nicht zugewiesene Feiertage", "Nur zugewiesene Feiertagskalender"};
    filter.Caption = [this](const TqdHLListCore&, const THLListCommand&) {
        return std::string(states[fTree.FilterState]);
    };
    filter.Image = [this](const TqdHLListCore&, const THLListCommand&) {
        return fTree.FilterState == wtfshdcAll ? 35 : 124;
    };
    THLListCommand& calendar =
        dropDown(pmchdcFilterHolidaycalendarOpenPopupmenu, "< Alle Kalender >", "< Alle Kalender >", 169);
    calendar.Caption = [this](const TqdHLListCore&, const THLListCommand&) { return CalendarFilterText(); };
    THLListCommand& year = dropDown(pmchdcFilterYearOpenPopupmenu, "Jahr", "Jahr", 16);
    year.Caption = [this](const TqdHLListCore&, const THLListCommand&) {
        return "Jahr " + std::to_string(fTree.Year());
    };
    year.Image = [this](const TqdHLListCore&, const THLListCommand&) {
        // The resolved years are compared, so an unset filter and an explicitly chosen current
        // year get the same image.
        return fTree.Year() == YearOfDate(Date()) ? 16 : 123;
    };
    THLListCommand& country = dropDown(pmchdcFilterCountryOpenPopupmenu, "Filter auf Land", "Land", 30);
    country.Caption = [this](const TqdHLListCore&, const THLListCommand&) {
        return WTHolidayCountry(fTree.FilterCountrycode);
    };
    table.push_back(HLCommandSeparator(hlcpFilterToolbar));
    // Enters the remaining commands without a place on a toolbar, so that menus can use them. The
    // loop relies on consecutive ids between the two bounds, and it skips drop-downs already added
    // above so that none is entered twice.
    for (int id = pmchdcFilterShowAll; id <= pmchdcRecreateDays; ++id)
        if (id != pmchdcFilterHolidaycalendarOpenPopupmenu && id != pmchdcFilterYearOpenPopupmenu &&
            id != pmchdcFilterCountryOpenPopupmenu)
            AddCommand(table, id, std::string(), std::string(), -1, hlcpNone);
}

// Each branch changes a filter or does its work and then falls through to the shared saving and
// reading at the end. The result tells whether the command was handled here, not whether it
// succeeded.
bool THLWTHolidayCalendarCommands::Execute(int command, const std::string& data) {
    std::string key = KeyOr(std::string());
    // A day's node key is "calendar/template", so the calendar's own key is taken from the record.
    // The tree is then read with that calendar's key.
    if (const THLTreeNode* day = Focused(nthdcHoliday)) key = THLWTHolidayCalendarTree::Rec(*day)->holidaycalendar_nr;
    bool reread = true;
    if (command >= pmchdcFilterShowAll && command <= pmchdcFilterAssignedCalendarsOnly) {
        // The ids must run in the order of the enum: pmchdcFilterShowAll + 2 gives 2, which is
        // wtfshdcUnassignedDaysOnly. The country ids below depend on the order of their array in
        // the same way.
        fTree.FilterState = static_cast<TqdWTTreeHolidayCalendarsFilterState>(command - pmchdcFilterShowAll);
    } else if (command >= pmchdcFilterCountryDE && command <= pmchdcFilterCountryPL) {
        static const char* const countries[] = {"DE", "AT", "CH", "PL"};
        fTree.FilterCountrycode = countries[command - pmchdcFilterCountryDE];
    } else if (command == pmchdcFilterCalendarAll) {
        fTree.FilterHolidayCalendar_Nr.clear();
    } else if (command == pmchdcFilterCalendarSet) {
        fTree.FilterHolidayCalendar_Nr = data;
        // An empty key clears the filter and still has the settings saved, but starts no new read.
        reread = !data.empty();
    } else if (command == pmchdcFilterYearCurrentYear) {
        fTree.FilterYear = 0;
    } else if (command == pmchdcFilterYearSet) {
        double year = 0;
        // Text that is not a number becomes 0 and so means the current year, just like the "0"
        // sent by the year menu.
        fTree.FilterYear = TryStrToFloat(data, year) ? static_cast<int>(year) : 0;
    } else if (command == pmchdcRemoveDay) {
        // Once this check has passed, a day is focused and has a record, so the pointers below can
        // be dereferenced without further tests.
        if (!CheckEnabled(command)) return true;
        const THolidayCalendarRec* r = THLWTHolidayCalendarTree::Rec(*Focused(nthdcHoliday));
        std::string nr = r->holiday_nr;
        fTree.HasChanged = true;
        // The result is not examined; the read at the end shows what the database then holds.
        WTSetHolidayAssigned(fConnection, r->holidaycalendar_nr, r->holidaytemplate_nr, fTree.Year(), false, nr);
    } else if (command == pmchdcDuplicate) {
        if (!CheckEnabled(command)) return true;
        // The year after the shown one is proposed: with 2025 in the filter the dialog starts with
        // "2026".
        std::string text = std::to_string(fTree.Year() + 1);
        double year = 0;
        // A year that does not read, or one before 2020, is answered and asked again with the text as typed.
        for (;;) {
            if (!HLShowInputDialogOnForm(Owner, "Feiertagskalender für weiteres Jahr erstellen", "Jahr", text, false,
                                         250) ||
                Trim(text).empty())
                return true;
            const std::string answer = HLReadNumberField(text, HLWholeNumberField(2020, 9999), year);
            // An empty answer means that the text was accepted and year now holds the number;
            // otherwise the answer is the message to show.
            if (answer.empty()) break;
            HLShowInfoMessageOnForm(Owner, answer, "Eingabeprüfung", std::string(), "icoInfo");
        }
        // The tree is read again if the days were generated. HasChanged keeps a true value from an
        // earlier change.
        reread = GenerateHolidaysOfYear(fConnection, key, static_cast<int>(year));
        fTree.HasChanged = fTree.HasChanged || reread;
    } else if (command == pmchdcRecreateDays) {
        if (!CheckEnabled(command) ||
            !HLShowQuestionOnForm(Owner, "Wollen Sie wirklich die Feiertage in der Datenbank neu generieren?",
                                  "Systemmeldung"))
            return true;
        fTree.HasChanged = true;
        // The templates come before the calendars, since holidays rows name a template by its key.
        // The calendars follow for the previous and the current year: run in 2025, that is 2024
        // and then 2025.
        WTCreateDefaultHolidayTemplates(&fConnection);
        WTCreateDefaultHolidayCalendars(&fConnection, YearOfDate(Date()) - 1);
        WTCreateDefaultHolidayCalendars(&fConnection, YearOfDate(Date()));
    } else {
        // Ids from this bound upwards count as handled although nothing is done, for example for a
        // drop-down button itself. Lower ids give false and are left to the caller.
        return command >= pmchdcFilterOpenPopupmenu;
    }
    // The early returns above skip this part, so a cancelled dialog neither saves the settings nor
    // reads the tree.
    if (fCore.IsInitialized()) fCore.WriteUserparams("", 0);
    if (reread) fCore.Read(key);
    return true;
}

// Builds the items anew on each call, so that the marks fit the current filters and the calendars
// and years come fresh from the database.
THLMenuItems THLWTHolidayCalendarCommands::DropDownMenu(int command) const {
    THLMenuItems items;
    // A title is put into the menu when the toolbar shows no captions that would already name the
    // filter.
    const bool titles = !fCore.Toolbars.FilterCaptions;
    if (command == pmchdcFilterOpenPopupmenu) {
        if (titles) HLMenuInsertTitle(items, "Anzeigefilter");
        const char* const captions[] = {"Alle Anzeigen", "Nur zugewiesene Feiertage",
                                        "Nur noch nicht zugewiesene Feiertage", "Nur zugewiesene Feiertagskalender"};
        for (int s = 0; s < 4; ++s) {
            // The separators set off "all" from the two day filters, and these from the calendar
            // filter.
            if (s == 1 || s == 3) items.push_back(HLMenuSeparator());
            items.push_back(HLMenuItem(captions[s], pmchdcFilterShowAll + s, std::string(), fTree.FilterState == s, 1));
        }
    } else if (command == pmchdcFilterHolidaycalendarOpenPopupmenu) {
        if (titles) HLMenuInsertTitle(items, "Filter auf Kalender");
        items.push_back(HLMenuItem("Alle Anzeigen", pmchdcFilterCalendarAll, std::string(),
                                   fTree.FilterHolidayCalendar_Nr.empty(), 1));
        items.push_back(HLMenuSeparator());
        std::string sql = "select holidaycalendar_nr, calendarname, active from holidaycalendars where storniert is "
                          "null";
        THLDBParams p;
        // The calendars the list shows under the country: its own and those without a country.
        if (!fTree.FilterCountrycode.empty()) {
            // This repeats the country condition of WTHolidayCalendarsSQL. If just one of them
            // changes, the menu offers calendars that the list then leaves out.
            sql += " and ({fn ucase(countrycode)} = :country or countrycode is null)";
            p = THLDBParams::Texts({{"country", WTHolidayCountry(fTree.FilterCountrycode)}});
        }
        // The order is appended here, after the optional condition, because "order by" has to end
        // the statement.
        for (THLDBQueryPtr q = HLDBOpenSql(&fConnection, sql + " order by calendarname", p, true); q && !q->Eof();
             q->Next()) {
            const std::string nr = q->FieldByName("holidaycalendar_nr").AsString();
            items.push_back(HLMenuItem(q->FieldByName("calendarname").AsString(), pmchdcFilterCalendarSet, nr,
                                       fTree.FilterHolidayCalendar_Nr == nr, 1,
                                       q->FieldByName("active").AsInteger() == 1 ? 295 : 169));
        }
    } else if (command == pmchdcFilterYearOpenPopupmenu) {
        if (titles) HLMenuInsertTitle(items, "Filter auf Jahr");
        const int current = YearOfDate(Date());
        // The entry sends "0" and not the year it shows, so the filter stays on the current year
        // when the year changes.
        items.push_back(HLMenuItem("Aktuelles Jahr (" + std::to_string(current) + ")", pmchdcFilterYearSet, "0",
                                   fTree.FilterYear <= 0, 1));
        items.push_back(HLMenuSeparator());
        // Offers the years from 2021 on that have at least one live row, newest first.
        for (THLDBQueryPtr q = HLDBOpenSql(&fConnection,
                                           "select distinct {id year} from holidays where storniert is null and {id "
                                           "year} > 2020 order by 1 desc",
                                           true);
             q && !q->Eof(); q->Next()) {
            const int y = q->FieldByName("year").AsInteger();
            items.push_back(
                HLMenuItem(std::to_string(y), pmchdcFilterYearSet, std::to_string(y), fTree.FilterYear == y, 1));
        }
    } else if (command == pmchdcFilterCountryOpenPopupmenu) {
        if (titles) HLMenuInsertTitle(items, "Filter auf Land");
        const char* const names[] = {"Deutschland", "Österreich", "Schweiz", "Polen"};
        const char* const codes[] = {"DE", "AT", "CH", "PL"};
        // The filter goes through WTHolidayCountry before the comparison, so an empty one marks
        // "Deutschland", in line with the button's caption.
        for (int c = 0; c < 4; ++c)
            items.push_back(HLMenuItem(names[c], pmchdcFilterCountryDE + c, std::string(),
                                       WTHolidayCountry(fTree.FilterCountrycode) == codes[c], 1));
    }
    return items;
}

std::string THLWTHolidayCalendarCommands::CalendarFilterText() const {
    // This is the same validity test as in the statement, so a key that does not narrow the list
    // is also not shown as a filter. A calendar whose name comes back empty gets the general text
    // as well.
    if (!IsValidGUID(fTree.FilterHolidayCalendar_Nr)) return "< Alle Kalender >";
    const std::string name = GetHolidayCalendarName(fConnection, fTree.FilterHolidayCalendar_Nr);
    return name.empty() ? "< Alle Kalender >" : name;
}

void THLWTHolidayCalendarCommands::AddContextItems(THLMenuItems& items) const {
    const auto add = [&](const char* caption, int command, int image) {
        THLMenuItem item = HLMenuItem(caption, command, std::string(), false, 0, image);
        // The state is taken while the menu is built, so it belongs to the node focused at that
        // moment. A disabled item is also hidden instead of greyed out.
        item.Enabled = CheckEnabled(command);
        item.Visible = item.Enabled;
        items.push_back(std::move(item));
    };
    items.push_back(HLMenuSeparator());
    add("Feiertag deaktivieren", pmchdcRemoveDay, 54);
    items.push_back(HLMenuSeparator());
    add("Feiertage in Datenbank aktualisieren", pmchdcRecreateDays, -1);
    // The test keeps the separator from being added for a copy command that would be hidden
    // without a focused calendar.
    if (Focused(nthdcHolidayCalendar)) {
        items.push_back(HLMenuSeparator());
        add("Kopie für weiteres Jahr anlegen", pmchdcDuplicate, -1);
    }
}

void THLWTHolidayCalendarCommands::ReadUserparams(TqdMemIniFile& store, const std::string& section) {
    // The stored number is forced into the range of the enum, since it later indexes the caption
    // array: 7 becomes 3 and -1 becomes 0. The country is limited to the known codes in the same
    // way.
    fTree.FilterState = static_cast<TqdWTTreeHolidayCalendarsFilterState>(
        std::clamp<std::int64_t>(store.ReadInteger(section, "FilterState", 0), 0, 3));
    fTree.FilterHolidayCalendar_Nr = store.ReadString(section, "FilterHolidayCalendar_Nr", std::string());
    fTree.FilterCountrycode = WTHolidayCountry(store.ReadString(section, "FilterCountrycode", "DE"));
}

// The names must match those in ReadUserparams, and the state is written as its number because it
// is read back as an integer. The filter year is not saved.
void THLWTHolidayCalendarCommands::WriteUserparams(TqdMemIniFile& store, const std::string& section) {
    store.WriteString(section, "FilterCountrycode", fTree.FilterCountrycode);
    store.WriteString(section, "FilterState", std::to_string(static_cast<int>(fTree.FilterState)));
    store.WriteString(section, "FilterHolidayCalendar_Nr", fTree.FilterHolidayCalendar_Nr);
}

} // namespace hl
