/*
 * Turns the stamp pairs of the work-time list into a memory table, a printable report and the
 * column set of an Excel export. HLWTPairsPrintRows copies the wanted pairs out of the list; the
 * table and the report dataset are each built from such copies and share the helpers for hours and
 * user name. HLWTPairsBuildReport then lays out bands over the dataset, addressing its fields
 * purely by name. The dataset and the report must be given the same grouping, because the group
 * header breaks on the key stored in each row.
 */
#include "screens/worktime/HLWTPairsPrint.h"

#include "core/HLFormatSettings.h"
#include "core/HLFuncsPassword.h"
#include "core/datefuncCalendar.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPDataset.h"

#include <algorithm>

namespace hl {

namespace {

// Gives the report expression for a dataset field, e.g. <sqlquery."duration">. The prefix has to
// equal the name given to the dataset in HLWTPairsReportDataset. Callers add square brackets where
// the expression stands in a memo text, and none where it is a group condition.
std::string Field(const char* name) {
    return std::string("<sqlquery.\"") + name + "\">";
}

// A pair without a go time counts 0 hours, whatever its duration holds, unless it is the currently
// running stamp, which keeps its duration.
double PrintedHours(const TWorktimestampPairRec& r) {
    return r.tilltime != 0 || r.iscurrenttimestamp ? r.duration : 0;
}

// Rows without a user name of their own take the name of the list's master.
std::string Username(const TWorktimestampPairRec& r, const std::string& masterName) {
    return r.username.empty() ? masterName : r.username;
}

} // namespace

// Group and total rows are skipped and don't count as selected. The pairs are returned as copies
// in node order, so the result doesn't depend on the nodes afterwards.
std::vector<TWorktimestampPairRec> HLWTPairsPrintRows(const TqdHLListCore& list) {
    std::vector<TWorktimestampPairRec> all, selected;
    for (const THLTreeNode* node : list.Nodes().All())
        if (const TWorktimestampPairRec* r = THLWTPairsListBinding::Rec(*node);
            r && r->Nodetype == ntwtspWorktimestamp) {
            all.push_back(*r);
            if (node->Selected) selected.push_back(*r);
        }
    // A single selected row doesn't narrow the output: of 10 pairs with 1 selected all 10 are
    // returned, with 3 selected just those 3.
    return selected.size() >= 2 ? selected : all;
}

// The result belongs to the caller. An empty row list still gives a table with all its fields.
// Unlike in the report dataset, a missing come or go time is written as the date value 0 and not
// as an empty value.
std::unique_ptr<THLMemTable> HLWTPairsPrintTable(const std::vector<TWorktimestampPairRec>& rows,
                                                 const std::string& masterName) {
    auto t = std::make_unique<THLMemTable>();
    for (const auto& [name, type, size] :
         {std::tuple{"Worktimestamp_pair_nr", TFieldType::ftString, 38},
          std::tuple{"Worktimestamp_from_nr", TFieldType::ftString, 38},
          std::tuple{"Worktimestamp_till_nr", TFieldType::ftString, 38},
          std::tuple{"itemdate", TFieldType::ftDateTime, 0}, std::tuple{"fromtime", TFieldType::ftDateTime, 0},
          std::tuple{"tilltime", TFieldType::ftDateTime, 0}, std::tuple{"comment", TFieldType::ftString, 500},
          std::tuple{"duration", TFieldType::ftFloat, 0}, std::tuple{"stampmode", TFieldType::ftInteger, 0},
          std::tuple{"stampmodename", TFieldType::ftString, 20}, std::tuple{"isvirtual_from", TFieldType::ftInteger, 0},
          std::tuple{"isvirtual_till", TFieldType::ftInteger, 0}, std::tuple{"ismanualentry", TFieldType::ftInteger, 0},
          std::tuple{"user_nr", TFieldType::ftString, 38}, std::tuple{"username", TFieldType::ftString, 200},
          std::tuple{"workplacename", TFieldType::ftString, 200}, std::tuple{"workplace_nr", TFieldType::ftString, 38}})
        t->AddFieldDef(name, type, size);
    // The fields have to be defined before this call, and the names used by set below have to
    // match those definitions.
    t->CreateDataSet();
    const auto set = [&](const char* name, Variant value) { t->FieldByName(name).SetValue(std::move(value)); };
    // Flags are stored as 1 or 0, since their fields are integers.
    const auto integer = [](bool b) { return Variant(static_cast<std::int64_t>(b ? 1 : 0)); };
    for (const TWorktimestampPairRec& r : rows) {
        t->Insert();
        set("Worktimestamp_pair_nr", Variant(r.worktimestamp_pair_nr));
        set("Worktimestamp_from_nr", Variant(r.worktimestamp_from_Nr));
        set("Worktimestamp_till_nr", Variant(r.worktimestamp_till_Nr));
        set("itemdate", Variant::FromDateTime(r.itemdate));
        set("fromtime", Variant::FromDateTime(r.fromtime));
        set("tilltime", Variant::FromDateTime(r.tilltime));
        set("comment", Variant(r.comment));
        set("duration", Variant(PrintedHours(r)));
        set("stampmode", Variant(static_cast<std::int64_t>(r.stampmode)));
        set("stampmodename", Variant(HLWTStampModeName(r.stampmode)));
        set("isvirtual_from", integer(r.isvirtual_from));
        set("isvirtual_till", integer(r.isvirtual_till));
        set("ismanualentry", integer(r.ismanualentry));
        set("user_nr", Variant(r.user_nr));
        set("username", Variant(Username(r, masterName)));
        set("workplacename", Variant(r.workplacename));
        t->Post();
    }
    // After the loop the cursor stands on a row just posted; a reader should start at the first
    // one.
    t->First();
    return t;
}

// The heading above a group. Rows of one group share the key, so the text is built from the same
// part of the row as the key. No grouping and grouping by workplace give an empty caption.
std::string HLWTPairsReportGroupCaption(const TWorktimestampPairRec& r, int groupBy) {
    switch (groupBy) {
    case wtgbwtspUser:
        return r.user_nr == HLEmptyGuid ? "< ohne Mitarbeiter >" : r.username;
    case wtgbwtspDay:
        return FormatDateTime("dd. mmmm yyyy", r.itemdate);
    case wtgbwtspWeek:
        return "KW" + HLWTPairsGroupKey(r, wtgbwtspWeek);
    case wtgbwtspMonth:
        return FormatDateTime("mmmm yyyy", r.itemdate);
    case wtgbwtspYear:
        return FormatDateTime("yyyy", r.itemdate);
    default:
        return std::string();
    }
}

std::shared_ptr<THLRPDataset> HLWTPairsReportDataset(const std::vector<TWorktimestampPairRec>& rows, int groupBy,
                                                     const std::string& masterName) {
    // The values in AddRow are matched to these names by position, so a new field must be inserted
    // at the same place in both lists.
    auto d = std::make_shared<THLRPDataset>(
        "sqlquery", std::vector<std::string>{"worktimestamp_pair_nr", "itemdate", "fromtime", "tilltime", "comment",
                                             "duration", "stampmode", "stampmodetext", "user_nr", "username",
                                             "workplacename", "groupkey", "groupcaption", "workhours"});
    // Without a key of its own each row gets the constant "1", which puts them all into one group.
    // HLWTPairsBuildReport tests the same condition as grouped; change both together.
    const bool byKey = groupBy != wtgbwtspNone && groupBy != wtgbwtspWorkplace;
    for (const TWorktimestampPairRec& r : rows)
        d->AddRow({Variant(r.worktimestamp_pair_nr), Variant::FromDateTime(r.itemdate),
                   r.fromtime > 0 ? Variant::FromDateTime(r.fromtime) : Variant(),
                   r.tilltime > 0 ? Variant::FromDateTime(r.tilltime) : Variant(), Variant(r.comment),
                   Variant(PrintedHours(r)), Variant(static_cast<std::int64_t>(r.stampmode)),
                   Variant(std::string(r.stampmode == wtsmPause ? "Pause" : "")), Variant(r.user_nr),
                   Variant(Username(r, masterName)), Variant(r.workplacename),
                   Variant(byKey ? HLWTPairsGroupKey(r, groupBy) : std::string("1")),
                   Variant(HLWTPairsReportGroupCaption(r, groupBy)),
                   Variant(r.stampmode == wtsmPause ? 0.0 : PrintedHours(r))});
    return d;
}

// Returns null when there is no dataset or it has no rows, so the caller must test the result
// before using it.
std::unique_ptr<THLReport> HLWTPairsBuildReport(const THLWTPairsPrintArgs& args, std::shared_ptr<THLRPDataset> dataset,
                                                const THLFRCreateSettings& settings) {
    if (!dataset || dataset->RowCount() == 0) return nullptr;
    THLFRReportArgs r;
    r.ReportTitle = args.Title;
    r.TemplateName = args.TemplateName;
    r.UserName = args.UserName;
    r.DateRange = args.DateRange;
    r.ShowHeader = args.ShowHeader;
    r.Orientation = args.Orientation;
    r.Dataset = dataset;
    std::unique_ptr<THLReport> report = CreateReport(r, settings);
    THLRPPage* page = GetReportPage(*report);
    // The sizes depend on the template of the report, hence the report is created first.
    const THLFRFontSizes sizes = GetReportFontSizes(report->Template(), args.FontSize);
    const int groupBy = args.GroupBy;
    const bool grouped = groupBy != wtgbwtspNone && groupBy != wtgbwtspWorkplace;
    const auto visible = [&](int c) {
        return std::find(args.VisibleColumns.begin(), args.VisibleColumns.end(), c) != args.VisibleColumns.end();
    };
    const bool withDuration = visible(wtwtspDuration);

    THLRPBand* columnHeader = AddReportColumnHeader(*page, sizes.HeaderFontSize, 1.0);
    THLRPBand* master = AddReportMasterData(*report, *page, "sqlquery", "MasterData", dataset, 0.5, 7, "");
    master->Stretch = true;
    master->AlternateRowColor = GetReportAlternateRowColor(report->Template());
    // The header band is added even without grouping; the constant condition 1=1 then never
    // changes and so starts no further group.
    THLRPBand* groupHeader = AddReportGroupHeader(*page, grouped ? Field("groupkey") : "1=1", grouped, 0.8, 6);
    groupHeader->Name = "GroupHeader";
    groupHeader->StartNewPage = grouped && args.NewPagePerGroup;
    AddReportGroupHeaderMemo(*groupHeader, "[" + Field("groupcaption") + "]", 0, true, 0)->Name = "memGroup";

    // One printed column. Width is in centimetres, and Name must begin with a three-letter prefix,
    // which is cut off below to form the name of the heading memo.
    struct TColumn {
        const char* Caption;
        std::string Text;
        double Width;
        int HAlign;
        const char* Name;
        const char* Format;
    };
    std::vector<TColumn> columns;
    // The date column keeps a bare pointer into this string, so it must stay alive and unchanged
    // until the memos are built.
    const std::string date = "ddd. " + FormatSettings().ShortDateFormat;
    // The columns print in the order of VisibleColumns. A column whose value the grouping already
    // fixes is left out, and unknown column numbers are ignored.
    for (int c : args.VisibleColumns) {
        switch (c) {
        case wtwtspDate:
            if (groupBy != wtgbwtspDay)
                columns.push_back({"Datum", "[" + Field("itemdate") + "]", 3.0, 0, "memDate", date.c_str()});
            break;
        case wtwtspFromTime:
            columns.push_back({"Von", "[" + Field("fromtime") + "]", 1.4, 0, "memFromtime", "hh:nn"});
            break;
        case wtwtspTillTime:
            columns.push_back({"Bis", "[" + Field("tilltime") + "]", 1.4, 0, "memTilltime", "hh:nn"});
            break;
        case wtwtspDuration:
            // The duration is held in hours and the function takes minutes: 7.5 hours are passed
            // as 450.
            columns.push_back({"Dauer", "[HLMinutesToTimeStringNotDecimal(" + Field("duration") + " * 60)]", 1.5, 1,
                               "memDuration", ""});
            break;
        case wtwtspStampMode:
            columns.push_back({"Modus", "[" + Field("stampmodetext") + "]", 2.0, 0, "memStampmode", ""});
            break;
        case wtwtspComment:
            columns.push_back({"Kommentar", "[" + Field("comment") + "]", 12.0, 0, "memComment", ""});
            break;
        case wtwtspUsername:
            // With a master set the name column is dropped as well. For the empty user key the
            // cell stays blank.
            if (groupBy != wtgbwtspUser && !args.MasterSet)
                columns.push_back({"Mitarbeiter",
                                   "[iif(" + Field("user_nr") + " = '" + std::string(HLEmptyGuid) + "',''," +
                                       Field("username") + ")]",
                                   4.0, 0, "memUsername", ""});
            break;
        case wtwtspWorkplace:
            if (groupBy != wtgbwtspWorkplace)
                columns.push_back({"Arbeitsplatz", "[" + Field("workplacename") + "]", 3.0, 0, "memWorkplace", ""});
            break;
        default:
            break;
        }
    }
    // -1 stands for no duration column, because 0 is a valid position when that column comes
    // first.
    double left = 0, durationLeft = -1, durationWidth = 0;
    for (const TColumn& c : columns) {
        // Columns are placed side by side: with date, come, go and duration visible they start at
        // 0, 3.0, 4.4 and 5.8. Nothing here scales them to the page; all eight together take 28.3.
        // The name memDate gives the heading memLabelDate.
        AddReportColumnHeaderMemo(*columnHeader, c.Caption, c.HAlign, c.Width, HLRPcm(left), 0, 0, left == 0)->Name =
            std::string("memLabel") + (c.Name + 3);
        THLRPObject* memo =
            AddReportDataMemo(*master, c.Text, c.HAlign, c.Width, left, 0, 2, c.Format, 0, false, sizes.DataFontSize);
        memo->Name = c.Name;
        // The duration column is recognised by its caption, so renaming it above without changing
        // this text would drop the sums. The std::string makes this a comparison of text and not
        // of pointers.
        if (c.Caption == std::string("Dauer")) {
            durationLeft = left;
            durationWidth = c.Width;
        }
        left += c.Width;
    }
    if (withDuration && durationLeft >= 0) {
        // The hours worked, as the list sums them (pauses add nothing), right under the column's values.
        const std::string sum = "[HLMinutesToTimeStringNotDecimal(SUM(" + Field("workhours") + " * 60,MasterData,1))]";
        // The same expression serves subtotal and grand total; the band it stands in decides which
        // rows it covers. Pairs of 4 and 4 hours with a pause of 0.5 between them sum to 8, as
        // workhours is 0 for the pause.
        if (grouped) {
            THLRPBand* footer = AddReportGroupFooter(*page, true, kHLFRSilver, 0.8, 8, 0);
            AddReportMemo(*footer, "Summe:", 0, 2.2, 0.1, 0, 0, 0, "", 1, sizes.DataFontSize, true)->Style =
                "groupfooter";
            THLRPObject* subtotal =
                AddReportMemo(*footer, sum, 1, durationWidth, 0.1, durationLeft, 0, 0, "", 1, sizes.DataFontSize, true);
            subtotal->Name = "memZwischensummeDuration";
            subtotal->Style = "groupfooter";
        }
        THLRPBand* summary = AddReportSummary(*page, 0.6);
        // The label is as wide as the space left of the duration column, 5.8 in the example above,
        // so it ends where the total begins.
        THLRPObject* label =
            AddReportMemo(*summary, "Gesamt:", 0, durationLeft, 0.1, 0, 0, 0, "", 1, sizes.DataFontSize, false);
        label->Style = "reportsum";
        THLRPObject* total =
            AddReportMemo(*summary, sum, 1, durationWidth, 0.1, durationLeft, 0, 0, "", 1, sizes.DataFontSize, false);
        total->Name = "memEndsummeDuration";
        total->Style = "reportsum";
    }
    return report;
}

// Joins user name and date range with an underscore and then strips trailing underscores: user "A"
// with an empty range gives "A_" and finally "A". With both empty the name is empty, and no
// extension is added.
std::string HLWTPairsPrintFileName(const THLWTPairsPrintArgs& args) {
    std::string name = args.UserName.empty() ? std::string() : args.UserName + "_";
    name += args.DateRange;
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

// The column names are, apart from case, fields of HLWTPairsPrintTable. The report dataset can't
// stand in for that table, as it has no stampmodename and no ismanualentry.
THLExportOptions HLWTPairsExportOptions(const std::string& treeGuid) {
    THLExportOptions o;
    o.SettingsGUID = treeGuid;
    o.exporttitle = "Arbeitszeitstempel";
    o.exportfilename = "Arbeitszeitstempel";
    o.exportobject = hleoWorktimestamps;
    o.exporttype = hletExcel;
    o.AddColumn("ITEMDATE", "Datum", true, false, 10, hlftDate);
    o.AddColumn("FROMTIME", "Von", true, false, 10, hlftTime);
    o.AddColumn("TILLTIME", "Bis", true, false, 10, hlftTime);
    o.AddColumn("COMMENT", "Kommentar", true, false, 20, hlftString);
    o.AddColumn("DURATION", "Dauer", true, true, 5, hlftFloat);
    o.AddColumn("STAMPMODENAME", "Art", true, false, 5, hlftString);
    o.AddColumn("ISMANUALENTRY", "Nachtrag", true, false, 5, hlftBoolean);
    o.AddColumn("WORKPLACENAME", "Arbeitsplatz", true, false, 30, hlftString);
    o.AddColumn("USERNAME", "Mitarbeiter", true, false, 15, hlftString);
    return o;
}

} // namespace hl
