/*
 * Turns overtime bookings into a list or a two-level tree. BuildSQL produces one statement from
 * masters, filters, grouping and sort column; for each row ParentOfRow finds or creates the group
 * node and FillNode stores a TOvertimeRec with the cell texts; EndRows then sums the groups.
 * Sorting, styling, hints and the delete text all work from that stored record, not from the
 * cells. The command class holds the grouping that the list reads through its Kit pointer, copies
 * the date range into the list, and reuses BuildSQL to refresh a single booking.
 */
#include "screens/worktime/HLWTOvertimeList.h"

#include "core/HLFormatSettings.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdGraphicFuncs.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBCoreStartup.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "worktime/WTOvertimeAccounts.h"
#include "worktime/WTWorktimestampEdits.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

// Blue sits in the high byte and red in the low one, so 0x800000 is a dark blue and 0x0000FF is
// red.
constexpr TColor kNavy = 0x800000, kRed = 0x0000FF, kGrey = 0x808080;
const char* const kNoDate = "< ohne Datum >";
const char* const kNoUser = "< ohne Mitarbeiter >";
// Indexed by the stored account type, 0 to 4. FillNode checks the range against the literal 5, so
// a further name needs that bound raised too.
const char* const kAccountNames[] = {"Überstunden", "Gleitzeit", "Konjunktur", "Jahresarbeitszeit",
                                     "Lebensarbeitszeit"};

std::string ShortDate(TDateTime d) {
    return FormatDateTime(FormatSettings().ShortDateFormat, d);
}
std::string Hours(double h) {
    return FloatToStrF(h, 2, false);
}
// Leading blanks and dots removed.
std::string TrimName(const std::string& name) {
    const std::size_t at = name.find_first_not_of(" .");
    return at == std::string::npos ? std::string() : name.substr(at);
}

// Member is only looked up in ColumnsAvailable to decide whether the column is offered; elsewhere
// a column is known by its position in kColumns.
struct TColumnDef {
    int Member;
    const char* Caption;
    int Width, Min, Max;
    THLColumnAlignment Alignment;
};
// The order here fixes the column numbers used in FillNode, EndRows, CompareNodes, CellStyle and
// the SQL sort. They differ from the enum values: wtotcDateRange is 5 but stands at column 0.
// Moving an entry means changing all those places.
constexpr TColumnDef kColumns[] = {
    {wtotcDateRange, "Von/Bis", 200, 120, 400, hlcaLeft},   {wtotcTotalhours, "Überstunden", 90, 50, 300, hlcaLeft},
    {wtotcManualentry, "Nachtrag", 80, 40, -1, hlcaCenter}, {wtotcAccountname, "Konto", 100, 40, -1, hlcaLeft},
    {wtotcUsername, "Mitarbeiter", 120, 50, 300, hlcaLeft}, {wtotcDatecreated, "Erstellt", 80, 80, 200, hlcaLeft},
    {wtotcComment, "Kommentar", 150, 50, 600, hlcaLeft},
};

} // namespace

// The two dates are judged separately, so a begin of 0 with an end set gives "< ohne Datum > - "
// followed by the end date.
std::string HLWTOvertimeDateRangeText(TDateTime begin, TDateTime end) {
    std::string text = begin == 0 ? std::string(kNoDate) : ShortDate(begin);
    if (end > 0) text += " - " + ShortDate(end);
    return text;
}

const TOvertimeRec* THLWTOvertimeList::Rec(const THLTreeNode& node) {
    return std::any_cast<TOvertimeRec>(&node.Record);
}

// One filled master is enough. ReadEntry and the condition on the employee grouping both rest on
// this answer.
bool THLWTOvertimeList::MasterSet() const {
    return HLCheckGuidNotEmpty(MasterUser_nr) || HLCheckGuidNotEmpty(MasterOvertimeaccount_Nr);
}

void THLWTOvertimeList::DeclareColumns(const TqdHLListCore&, THLTreeColumns& columns) {
    for (const TColumnDef& c : kColumns)
        HLAddColumn(columns, c.Caption, c.Width, c.Min, c.Max, ColumnsAvailable.count(c.Member) > 0, c.Alignment);
}

// Builds the complete statement, with order and bound filters. ReadEntry extends the same
// statement, so a filter added here also governs the refresh of a single row. The joins are inner
// ones: a booking whose account or user row is absent does not appear.
THLListSQL THLWTOvertimeList::BuildSQL(const TqdHLListCore& list) {
    THLListSQL sql;
    sql.SQL = "select ot.Overtime_Nr, ot.overtimeaccount_nr, ot.totalhours, u.user_nr, ota.accounttype, "
              "ot.date_created, ot.manualentry, " +
              SQLUserNameExpressionForKind(HLDBGetDatabaseType(list.Connection), "u.firstname", "u.lastname", "u.title",
                                           "u.nickname", true) +
              " as username ,ot.date_begin,ot.date_end,ot.comment from overtimes ot, users u, overtimeaccounts ota "
              " where ot.storniert is null and ot.overtimeaccount_nr = ota.overtimeaccount_nr and u.user_nr = "
              "ota.user_nr ";
    // The groups come from the order: the group expression first, then the sort column's field.
    const int group = GroupBy();
    // Any other grouping value leaves the field empty, and the rows are then ordered by the sort
    // field alone.
    const std::string groupField = group == wtgbotUser   ? "ota.user_nr"
                                   : group == wtgbotYear ? "{fn YEAR(ot.date_begin)}"
                                                         : std::string();
    const std::string direction = list.Header().SortDirection == 1 ? " desc " : " asc ";
    const std::string sortField =
        list.Header().SortColumn == 4 ? "u.lastname,u.firstname, ota.user_nr" : std::string("ot.date_begin");
    std::string order = sortField + direction;
    // The group field is put in front unless the sort field already contains it. Grouped by year
    // and sorted descending by period, the order becomes "{fn YEAR(ot.date_begin)},ot.date_begin
    // desc ". Grouped by employee with column 4 sorted, ota.user_nr is already there and is not
    // repeated.
    if (!groupField.empty() && sortField.find(groupField) == std::string::npos) order = groupField + "," + order;
    sql.SQL = SQLSetOrderBy(sql.SQL, order);
    if (HLCheckGuidNotEmpty(MasterUser_nr)) {
        sql.SQL = SQLAddWhere(sql.SQL, "ota.user_nr = :masteruser");
        sql.Params.Add("masteruser", Variant(MasterUser_nr));
    }
    if (HLCheckGuidNotEmpty(MasterOvertimeaccount_Nr)) {
        sql.SQL = SQLAddWhere(sql.SQL, "ota.overtimeaccount_nr = :masteraccount");
        sql.Params.Add("masteraccount", Variant(MasterOvertimeaccount_Nr));
    }
    if (!FilterComment.empty()) {
        // Both sides are upper-cased so that case does not matter, and the percent signs let the
        // text match anywhere in the comment.
        sql.SQL = SQLAddWhere(sql.SQL, "{fn ucase(ot.comment)} like {fn ucase(:filtercomment)}");
        sql.Params.Add("filtercomment", Variant("%" + FilterComment + "%"));
    }
    if (!FilterUsername.empty()) {
        sql.SQL = SQLAddWhere(sql.SQL, "({fn ucase(u.firstname)} like {fn ucase(:filtername)} or {fn "
                                       "ucase(u.lastname)} like {fn ucase(:filtername)} or {fn ucase(u.nickname)} "
                                       "like {fn ucase(:filtername)})");
        // This one parameter serves all three name comparisons, so a hit in first name, last name
        // or nickname is enough.
        sql.Params.Add("filtername", Variant("%" + FilterUsername + "%"));
    }
    if (FilterDateFrom > 0) {
        sql.SQL = SQLAddWhere(sql.SQL, "ot.date_begin >= :datefrom");
        sql.Params.Add("datefrom", Variant::FromDateTime(std::floor(FilterDateFrom)), TFieldType::ftDateTime);
    }
    // The last day counts in full: a till value of 45000.6 becomes "before 45001", which still
    // includes a booking beginning at 45000.9. A booking whose begin is null meets neither range
    // condition and drops out once a bound is set.
    if (FilterDateTill > 0) {
        sql.SQL = SQLAddWhere(sql.SQL, "ot.date_begin < :datetill");
        sql.Params.Add("datetill", Variant::FromDateTime(std::floor(FilterDateTill) + 1), TFieldType::ftDateTime);
    }
    return sql;
}

// Without a master the old rows are cleared and no query runs, so bookings of a previous master do
// not stay on screen. DisplayDataWithoutMaster lifts this and lets the list read across all
// accounts.
bool THLWTOvertimeList::Read(TqdHLListCore& list, const std::string& guid) {
    if (!IsValidGUID(MasterUser_nr) && !IsValidGUID(MasterOvertimeaccount_Nr) && !DisplayDataWithoutMaster) {
        list.ChangeRows([&] { list.ChangingNodes().Clear(); });
        return false;
    }
    return IHLListDefinition::Read(list, guid);
}

// Returns the group node under which the row belongs, or null when the row goes to the top level.
// Only employee and year grouping create nodes here. The node is looked up by rec.groupby, while
// rec.groupbytext is what the user sees.
THLTreeNode* THLWTOvertimeList::ParentOfRow(TqdHLListCore& list, THLDataSet& row) {
    const int group = GroupBy();
    if (group != wtgbotUser && group != wtgbotYear) return nullptr;
    TOvertimeRec rec;
    rec.user_nr = row.FieldByName("user_nr").AsString();
    rec.date_begin = row.FieldByName("date_begin").AsDateTime();
    const TDateTime end = row.FieldByName("date_end").AsDateTime();
    if (group == wtgbotUser) {
        const std::string name = TrimName(row.FieldByName("username").AsString());
        rec.groupby = name.empty() ? std::string(kNoUser) : name;
        rec.username = rec.user_nr == HLAllZeroGuid ? std::string(kNoUser) : name;
        rec.groupbytext = rec.username;
        rec.Nodetype = ntotUser;
    } else {
        rec.groupby = FormatDateTime("yyyy", rec.date_begin);
        rec.groupbytext = rec.date_begin == 0 || end == 0 ? std::string(kNoDate) : rec.groupby;
        rec.date_begin = std::floor(rec.date_begin);
        rec.Nodetype = ntotYear;
    }
    THLTreeNode* node = HLWTGroupNode(list.ChangingNodes(), rec.groupby, rec.groupbytext, rec.Nodetype);
    // Later rows of the same group find a record already present, so the group keeps the details
    // taken from its first booking. Hours and count are filled in by EndRows.
    if (!node->Record.has_value()) {
        node->ImageIndex = -1;
        node->Record = std::move(rec);
    }
    return node;
}

void THLWTOvertimeList::FillNode(TqdHLListCore&, THLTreeNode& node, THLDataSet& row) {
    TOvertimeRec rec;
    rec.overtime_nr = row.FieldByName("overtime_nr").AsString();
    rec.date_begin = row.FieldByName("date_begin").AsDateTime();
    rec.date_end = row.FieldByName("date_end").AsDateTime();
    rec.totalhours = row.FieldByName("totalhours").AsFloat();
    rec.overtimeaccounttype = row.FieldByName("accounttype").AsInteger();
    rec.user_nr = row.FieldByName("user_nr").AsString();
    rec.username = TrimName(row.FieldByName("username").AsString());
    rec.overtimeaccount_nr = row.FieldByName("overtimeaccount_nr").AsString();
    rec.date_created = row.FieldByName("date_created").AsDateTime();
    rec.comment = row.FieldByName("comment").AsString();
    rec.manualentry = row.FieldByName("manualentry").AsInteger() == 1;
    node.Key = rec.overtime_nr;
    node.Kind = ntotOvertime;
    const int type = rec.overtimeaccounttype;
    // One text per column, in the order of kColumns. An account type outside 0 to 4 gives an empty
    // cell, and so does a creation date of 0.
    node.Values = {HLWTOvertimeDateRangeText(rec.date_begin, rec.date_end),
                   Hours(rec.totalhours),
                   rec.manualentry ? "J" : "N",
                   type >= 0 && type < 5 ? kAccountNames[type] : "",
                   rec.username,
                   rec.date_created == 0 ? std::string() : ShortDate(rec.date_created),
                   rec.comment};
    // Moved last, because the key and texts above still read from rec.
    node.Record = std::move(rec);
}

void THLWTOvertimeList::EndRows(TqdHLListCore& list) {
    // The group sums: the hours and the number of the bookings below each group.
    list.ChangeRows([&] {
        for (auto& top : list.ChangingNodes().Root().Children) {
            auto* group = std::any_cast<TOvertimeRec>(&top->Record);
            // Without grouping the top rows are bookings themselves and must keep their own
            // values.
            if (!group || group->Nodetype == ntotOvertime) continue;
            // Reset before adding, so that a repeated pass does not count twice: children with 1.5
            // and 2 hours give 3.5 hours and a count of 2 each time.
            group->totalhours = 0;
            group->totalcount = 0;
            for (auto& child : top->Children)
                if (const TOvertimeRec* r = Rec(*child)) {
                    group->totalhours += r->totalhours;
                    ++group->totalcount;
                }
            // Every column gets a cell, although only the first two carry text on a group row.
            top->Values.assign(std::size(kColumns), std::string());
            top->Values[0] = group->groupbytext;
            top->Values[1] = Hours(group->totalhours);
            top->StaticTexts = {top->Children.empty() ? std::string()
                                                      : "(" + std::to_string(top->Children.size()) + ")"};
        }
    });
}

// Group rows are compared through the same record fields as bookings; for hours that is the sum
// EndRows stored. Rows without a record compare as equal, which leaves their order to the sort.
int THLWTOvertimeList::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const TOvertimeRec *ra = Rec(a), *rb = Rec(b);
    if (!ra || !rb) return 0;
    const auto cut = [](double d) { return d > 0 ? 1 : d < 0 ? -1 : 0; };
    switch (column) {
    case 0:
        return cut(std::trunc(ra->date_begin - rb->date_begin));
    case 1:
        return cut(std::trunc(ra->totalhours - rb->totalhours));
    case 2:
        return int(ra->manualentry) - int(rb->manualentry);
    case 4:
        return HLCompareTextUserLocale(ra->username, rb->username);
    case 5:
        return cut(std::trunc(ra->date_created - rb->date_created));
    case 6:
        return HLCompareTextUserLocale(ra->comment, rb->comment);
    default:
        return 0;
    }
}

// Layers independent marks: the font shows the kind of row or a missing date, the gradient a
// checked row, the corner a comment. They can occur together, so a checked booking without an end
// date is red on a tinted background.
std::optional<THLCellStyle> THLWTOvertimeList::CellStyle(const TqdHLListCore&, const THLTreeNode& node,
                                                         int column) const {
    const TOvertimeRec* r = Rec(node);
    if (!r) return std::nullopt;
    THLCellStyle s;
    bool any = false;
    if (r->Nodetype != ntotOvertime) {
        s.FontColor = kNavy;
        s.FontStyle = THLFontStyles{fsBold};
        any = true;
    } else if (r->date_begin == 0 || r->date_end == 0) {
        s.FontColor = kRed;
        any = true;
    }
    if (node.CheckState == csCheckedNormal) {
        s.GradientTop = 0x00FFE1E1; // RGB(225,225,255)
        s.GradientBottom = ScaleColorLightness(s.GradientTop, 0.9);
        any = true;
    }
    // A booking with a comment is marked in its period and its comment.
    if (r->Nodetype == ntotOvertime && !r->comment.empty() && (column == 0 || column == 6)) {
        s.CornerMark = true;
        any = true;
    }
    // No style at all is returned when nothing applied, rather than an empty one.
    if (!any) return std::nullopt;
    return s;
}

// The full comment may be long, so it is cut to 1000 for the hint. Group records carry no comment
// and therefore show none.
std::optional<std::string> THLWTOvertimeList::Hint(const TqdHLListCore&, const THLTreeNode& node, int) const {
    const TOvertimeRec* r = Rec(node);
    if (!r || r->comment.empty()) return std::nullopt;
    return HLWTCutText(r->comment, 1000);
}

THLWTListDescriptor WTOvertimeListDescriptor() {
    THLWTListDescriptor d;
    d.ItemType = hlitOvertime;
    d.ObjectName = "Überstundeneintrag";
    d.Article = "den";
    d.ObjectNamePlural = "Überstundeneinträge";
    d.NewMenuCaption = "&Neuen Überstundeneintrag";
    d.RightView = hlrights::ViewOvertimes;
    d.RightCreate = hlrights::AddOvertimes;
    d.RightEdit = hlrights::EditOvertimes;
    d.RightDelete = hlrights::DeleteOvertimes;
    d.RightExport = hlrights::ExportData;
    d.Ids = {pmcotNew,       pmcotEdit,        pmcotDelete,
             pmcotPrint,     pmcotRefresh,     pmcotExportToExcel,
             pmcotExpandAll, pmcotCollapseAll, pmcotGroupByOpenPopupmenu};
    // The cast is unchecked: this descriptor may only be handed to a kit that really is a
    // THLWTOvertimeCommands, as its constructor does.
    const auto noMaster = [](const THLWTListKit& kit) {
        const auto& self = static_cast<const THLWTOvertimeCommands&>(kit);
        return !self.List().MasterSet();
    };
    d.Groupings = {{pmcotGroupByNone, wtgbotNone, "&Keine"},
                   {pmcotGroupByUser, wtgbotUser, "Mitarbeiter", noMaster, true},
                   {pmcotGroupByYear, wtgbotYear, "Jahr"}};
    d.RecordKinds = {ntotOvertime};
    d.DateFilterMenu = pmcotFilterDateOpenPopupmenu;
    d.DateFilterFirst = pmcotFilterDateAll;
    d.DateFilterBeforeGroupBy = true;
    d.RestoreStoredExpansion = true;
    return d;
}

THLWTOvertimeCommands::THLWTOvertimeCommands(TqdHLListCore& core, THLWTOvertimeList& list, const THLUserContext& user,
                                             THLADConnection& connection)
    : THLWTListKit(core, WTOvertimeListDescriptor(), user), fList(list) {
    // From here on the list's GroupBy follows this object, so the list must not be used for
    // grouping after the commands are gone.
    fList.Kit = this;
    // Wider than the list's own MasterSet: showing data without a master counts as having one.
    MasterSet = [this] { return fList.MasterSet() || fList.DisplayDataWithoutMaster; };
    ExpandAll = [this] { return !fList.FilterComment.empty(); };
    // Connection and user are captured by reference and must outlive this object.
    DeleteInDB = [&connection, &user](const std::string& key) { return DeleteBooking(connection, user, key); };
    DeleteEntryText = [](const THLTreeNode& node) {
        const TOvertimeRec* r = THLWTOvertimeList::Rec(node);
        if (!r) return node.Value(0);
        // An undated booking is named by its creation date instead, and the end date is then left
        // out even if one is stored.
        std::string when = r->date_begin == 0 ? ShortDate(r->date_created) : ShortDate(r->date_begin);
        if (r->date_begin != 0 && r->date_end > 0) when += "-" + ShortDate(r->date_end);
        return when + " " + HLWTCutText(r->username, 80);
    };
}

bool THLWTOvertimeCommands::ReadEntry(const std::string& key) {
    if (key.empty() || (!fList.MasterSet() && !fList.DisplayDataWithoutMaster)) return false;
    THLListSQL sql = fList.BuildSQL(fCore);
    // The master and filter conditions remain in force, so a booking that no longer meets them
    // yields no row even though its key exists.
    sql.SQL = SQLAddWhere(sql.SQL, "ot.Overtime_Nr = :onlykey");
    sql.Params.Add("onlykey", Variant(key));
    return THLWTListKit::ReadEntry(fList, key, sql);
}

// The list holds its own copy of the range, and BuildSQL reads only that copy; without this step a
// new range would not reach the query.
void THLWTOvertimeCommands::DateRangeChanged() {
    fList.FilterDateFrom = FilterDateFrom;
    fList.FilterDateTill = FilterDateTill;
}

// Nothing is announced when the cancellation fails. On success the booking is announced by key,
// while the daily totals are told to reread their whole list.
bool THLWTOvertimeCommands::DeleteBooking(THLADConnection& connection, const THLUserContext& user,
                                          const std::string& key) {
    if (!WTCancelOvertimeBooking(connection, user, key)) return false;
    WTItemChanged(hlitOvertime, hlicsUpdateAndKeepSelection, key);
    WTItemChanged(hlitWorktimesummary, hlicsRereadList, std::string());
    return true;
}

} // namespace hl
