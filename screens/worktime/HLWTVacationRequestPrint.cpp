/*
 * Copies the vacation requests out of the list's tree, sorts them, and turns them into a memory
 * table or a report dataset with the same fields. Both forms take their cells from Values, whose
 * order follows kFields, so a record is converted in one place. The report is then laid out in
 * code over the dataset: its texts address fields by name, so the dataset's name, the field names
 * and the column texts must agree. For a grouped report the rows should be sorted with the same
 * grouping value that the layout gets. The export options are built separately and name the fields
 * in upper case.
 */
#include "screens/worktime/HLWTVacationRequestPrint.h"

#include "core/HLFormatSettings.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPDataset.h"
#include "worktime/WTVacationRequests.h"

#include <algorithm>
#include <tuple>

namespace hl {

namespace {

// Field("username") gives <sqlquery."username">. The prefix has to match the name that
// HLWTVacationRequestReportDataset gives its dataset. A memo text adds square brackets around the
// expression, while the group header takes it bare.
std::string Field(const char* name) {
    return std::string("<sqlquery.\"") + name + "\">";
}

// Calling an empty std::function throws, so the function is tested before the call. A missing
// function and an empty key, as on a request nobody has decided, both give an empty text.
std::string NameOf(const THLWTUsernameOf& username, const std::string& key) {
    return username && !key.empty() ? username(key) : std::string();
}

// The fields in their order with the types and sizes of the print table.
const std::tuple<const char*, TFieldType, int> kFields[] = {
    {"vacationrequest_nr", TFieldType::ftString, 38},
    {"user_nr", TFieldType::ftString, 38},
    {"username", TFieldType::ftString, 200},
    {"date_begin", TFieldType::ftDateTime, 0},
    {"date_end", TFieldType::ftDateTime, 0},
    {"approvementstate", TFieldType::ftInteger, 0},
    {"approvementstatename", TFieldType::ftString, 20},
    {"daystotal", TFieldType::ftFloat, 0},
    {"daysneeded", TFieldType::ftFloat, 0},
    {"date_approved", TFieldType::ftDateTime, 0},
    {"approvedby", TFieldType::ftString, 200},
    {"date_rejected", TFieldType::ftDateTime, 0},
    {"rejectedby", TFieldType::ftString, 200},
    {"rejectedcomment", TFieldType::ftString, 200},
    {"supervisorname", TFieldType::ftString, 200},
    {"substitutename", TFieldType::ftString, 200},
    {"departmentname", TFieldType::ftString, 200},
    {"date_created", TFieldType::ftDateTime, 0},
    {"creatorname", TFieldType::ftString, 200},
    {"comment", TFieldType::ftString, 200},
};

// A date of zero or less counts as not set and becomes a default Variant, so that an open request
// does not show a day for its approval or rejection.
Variant When(TDateTime d) {
    return d > 0 ? Variant::FromDateTime(d) : Variant();
}

// The values are matched to kFields by position alone: the fourth value belongs to the fourth
// field, date_begin. A new field must go into both lists at the same place, or the values after it
// land in their neighbours' fields. The two deciders are stored as keys and looked up here; the
// other names come ready from the record.
std::vector<Variant> Values(const TVacationrequestRec& r, const THLWTUsernameOf& username) {
    return {Variant(r.vacationrequest_nr),
            Variant(r.user_nr),
            Variant(r.username),
            When(r.date_begin),
            When(r.date_end),
            Variant(static_cast<std::int64_t>(r.approvementstate)),
            Variant(WTVacationrequestGetApprovementstatename(r.approvementstate)),
            Variant(r.daystotal),
            Variant(r.daysneeded),
            When(r.date_approved),
            Variant(NameOf(username, r.approvedby_nr)),
            When(r.date_rejected),
            Variant(NameOf(username, r.rejectedby_nr)),
            Variant(r.rejectedcomment),
            Variant(r.supervisorname),
            Variant(r.substitutename),
            Variant(r.departmentname),
            When(r.date_created),
            Variant(r.creatorname),
            Variant(r.nodecomment)};
}

} // namespace

std::vector<TVacationrequestRec> HLWTVacationRequestPrintRows(const TqdHLListCore& list, int groupBy) {
    std::vector<TVacationrequestRec> rows;
    // Group rows fail the test on the node type, and a node without a record is passed over before
    // it is read. The records are copied, so the result does not depend on the tree afterwards.
    for (const THLTreeNode* node : list.Nodes().All())
        if (const TVacationrequestRec* r = THLWTVacationRequestList::Rec(*node);
            r && r->Nodetype == ntvrVacationRequest && !r->vacationrequest_nr.empty())
            rows.push_back(*r);
    // Any grouping other than department or state, no grouping included, sorts by employee name.
    // The state sorts by its text and not by its number, which is the same text the report groups
    // by.
    const auto key = [groupBy](const TVacationrequestRec& r) {
        if (groupBy == wtgbvrDepartment) return r.departmentname;
        if (groupBy == wtgbvrApprovementstate) return WTVacationrequestGetApprovementstatename(r.approvementstate);
        return r.username;
    };
    // Only the value 1 means descending; everything else sorts ascending.
    const bool descending = list.Header().SortDirection == 1;
    // Equal keys give an order of 0 and so false in both directions, which the sort requires of
    // its comparison. Equal rows therefore keep their tree order even when descending: A, B1, B2
    // becomes B1, B2, A, whereas reversing an ascending result would swap B1 and B2.
    std::stable_sort(rows.begin(), rows.end(), [&](const TVacationrequestRec& a, const TVacationrequestRec& b) {
        const int order = HLCompareTextUserLocale(key(a), key(b));
        return descending ? order > 0 : order < 0;
    });
    return rows;
}

std::unique_ptr<THLMemTable> HLWTVacationRequestPrintTable(const std::vector<TVacationrequestRec>& rows,
                                                           const THLWTUsernameOf& username) {
    auto t = std::make_unique<THLMemTable>();
    // The fields have to be defined before CreateDataSet builds the table from them. The size 0
    // stands at the types that have no text length.
    for (const auto& [name, type, size] : kFields) t->AddFieldDef(name, type, size);
    t->CreateDataSet();
    for (const TVacationrequestRec& r : rows) {
        t->Insert();
        const std::vector<Variant> values = Values(r, username);
        // The index pairs each value with its name in kFields, so the table is filled by name
        // although Values delivers by position.
        for (std::size_t i = 0; i < values.size(); ++i) t->FieldByName(std::get<0>(kFields[i])).SetValue(values[i]);
        t->Post();
    }
    // Leaves the cursor on the first row, so that a reader can start at once instead of at the row
    // posted last.
    t->First();
    return t;
}

// Takes the field names from kFields and the cells from Values, just as the print table does, so a
// change to either reaches both forms.
std::shared_ptr<THLRPDataset> HLWTVacationRequestReportDataset(const std::vector<TVacationrequestRec>& rows,
                                                               const THLWTUsernameOf& username) {
    std::vector<std::string> names;
    for (const auto& f : kFields) names.push_back(std::get<0>(f));
    auto d = std::make_shared<THLRPDataset>("sqlquery", names);
    for (const TVacationrequestRec& r : rows) d->AddRow(Values(r, username));
    return d;
}

std::unique_ptr<THLReport> HLWTVacationRequestBuildReport(const THLWTVacationRequestPrintArgs& args,
                                                          std::shared_ptr<THLRPDataset> dataset,
                                                          const THLFRCreateSettings& settings) {
    // A missing dataset and one without rows give the same null result, so the caller has to test
    // the report before using it.
    if (!dataset || dataset->RowCount() == 0) return nullptr;
    THLFRReportArgs r;
    r.ReportTitle = args.Title;
    r.TemplateName = args.TemplateName;
    r.ShowHeader = true;
    r.Orientation = args.Orientation;
    r.Dataset = dataset;
    std::unique_ptr<THLReport> report = CreateReport(r, settings);
    THLRPPage* page = GetReportPage(*report);
    const THLFRFontSizes sizes = GetReportFontSizes(report->Template(), args.FontSizeMode);
    const int g = args.GroupBy;
    // This differs from having a group field. Grouping by site, for example, leaves groupField
    // null while grouped is true, so the header is requested with an empty expression.
    const bool grouped = g != wtgbvrNone;
    // Employee, department and state print a caption per group; the site and the main workgroup have no field in
    // the print table: one group without caption.
    const char* groupField = g == wtgbvrUser               ? "username"
                             : g == wtgbvrDepartment       ? "departmentname"
                             : g == wtgbvrApprovementstate ? "approvementstatename"
                                                           : nullptr;
    THLRPBand* groupHeader =
        AddReportGroupHeader(*page, groupField ? Field(groupField) : std::string(), grouped, 0.8, 6);
    groupHeader->Name = "GroupHeader";
    AddReportGroupHeaderMemo(*groupHeader, groupField ? "[" + Field(groupField) + "]" : std::string(), 0, true, 0)
        ->Name = "memGroup";
    THLRPBand* columnHeader = AddReportColumnHeader(*page, sizes.HeaderFontSize, 1.0);
    THLRPBand* master = AddReportMasterData(*report, *page, "sqlquery", "MasterData", dataset, 0.55, 7, "");
    master->Stretch = true;
    master->AlternateRowColor = GetReportAlternateRowColor(report->Template());

    // Text holds the bracketed field or fields, and Format applies to the whole text, so both
    // dates of a range are written alike. Name must begin with three characters that can be
    // dropped, because the heading's name is made from the rest.
    struct TColumn {
        int Column;
        const char* Header; // empty: the list column's caption
        std::string Text;
        double Width;
        int HAlign;
        const char* Name;
        const char* Format;
    };
    // The entries of printable keep a pointer into this string, so it must stay alive and
    // unchanged until the loop over the columns has finished.
    const std::string date = FormatSettings().ShortDateFormat;
    // A list column without an entry here is not printed. The widths are in centimetres and add up
    // to 26.6 with all ten columns shown, which matters when a column is added or widened.
    const TColumn printable[] = {
        {wtvrcUsername, "Mitarbeiter", "[" + Field("username") + "]", 3.0, 0, "memUsername", ""},
        {wtvrcApprovementstate, "", "[" + Field("approvementstatename") + "]", 2.0, 0, "memApprovementstate", ""},
        {wtvrcDays, "", "[" + Field("daysneeded") + "]", 2.8, 1, "memDays", "%.2f"}, // days, not hours
        {wtvrcDateCreated, "Erstellt", "[" + Field("date_created") + "]", 2.4, 0, "memDateCreated", date.c_str()},
        {wtvrcDateBeginEnd, "", "[" + Field("date_begin") + "] - [" + Field("date_end") + "]", 3.6, 0,
         "memDateBeginEnd", date.c_str()},
        {wtvrcApproved, "", "[" + Field("date_approved") + "]", 2.4, 0, "memApproved", date.c_str()},
        {wtvrcRejected, "", "[" + Field("date_rejected") + "]", 2.4, 0, "memRejected", date.c_str()},
        {wtvrcSupervisor, "", "[" + Field("supervisorname") + "]", 3.0, 0, "memSupervisor", ""},
        {wtvrcSubstitute, "", "[" + Field("substitutename") + "]", 3.0, 0, "memSubstitute", ""},
        {wtvrcComment, "", "[" + Field("comment") + "]", 2.0, 0, "memComment", ""},
    };
    double left = 0;
    // The order of VisibleColumns decides the order on paper, not the order of printable. The
    // index i also belongs to Captions, so it has to count skipped columns as well.
    for (std::size_t i = 0; i < args.VisibleColumns.size(); ++i) {
        const int column = args.VisibleColumns[i];
        const auto c = std::find_if(std::begin(printable), std::end(printable),
                                    [column](const TColumn& p) { return p.Column == column; });
        // A skipped column adds no width, so the next one closes up. Employee, an unprintable
        // column and supervisor are placed at 0 and 3.0.
        if (c == std::end(printable)) continue;
        // A fixed heading wins over the list's caption. If Captions is shorter than
        // VisibleColumns, the heading stays empty instead of reading past the end.
        const std::string header =
            *c->Header ? std::string(c->Header) : (i < args.Captions.size() ? args.Captions[i] : std::string());
        // left is exactly 0 until the first printed column has added its width, so the comparison
        // marks the first printed column, even if unprintable ones came before it.
        THLRPObject* label =
            column == wtvrcDays
                ? AddReportColumnHeaderMemo(*columnHeader, header, c->HAlign, c->Width, HLRPcm(left), 0, 10, left == 0)
                : AddReportColumnHeaderMemoGap2(*columnHeader, header, c->HAlign, c->Width, HLRPcm(left), 0, left == 0);
        // Skips the leading "mem", so memDays gets the heading memLabelDays.
        label->Name = std::string("memLabel") + (c->Name + 3);
        // the values keep the gap of their headings: a right-aligned number does not touch the next column's text
        AddReportDataMemo(*master, c->Text, c->HAlign, c->Width, left, 0, column == wtvrcDays ? 10 : 2, c->Format, 0,
                          false, sizes.DataFontSize)
            ->Name = c->Name;
        left += c->Width;
    }
    SetReportBandFrames(*report, args.FontSizeMode, 1.0);
    return report;
}

// The tree's GUID becomes the key of the export settings. Each column name is the upper-case form
// of a name in kFields, so renaming a field there concerns this list too.
THLExportOptions HLWTVacationRequestExportOptions(const std::string& treeGuid) {
    THLExportOptions o;
    o.SettingsGUID = treeGuid;
    o.exporttitle = "Urlaubsanträge";
    o.exportfilename = "Urlaubsanträge";
    o.exportobject = hleoVacationrequests;
    o.exporttype = hletExcel;
    o.AddColumn("USERNAME", "Mitarbeiter", true, false, 30, hlftString);
    o.AddColumn("DATE_BEGIN", "Anfang", false, false, 10, hlftDate);
    o.AddColumn("DATE_END", "Ende", false, false, 10, hlftDate);
    o.AddColumn("APPROVEMENTSTATENAME", "Status", true, false, 20, hlftString);
    o.AddColumn("DAYSNEEDED", "Tage", true, true, 10, hlftFloat);
    o.AddColumn("SUPERVISORNAME", "Prüfer", true, false, 30, hlftString);
    o.AddColumn("SUBSTITUTENAME", "Vertretung", true, false, 30, hlftString);
    o.AddColumn("DEPARTMENTNAME", "Abteilung", true, false, 30, hlftString);
    o.AddColumn("DATE_APPROVED", "Genehmigt", false, false, 10, hlftDate);
    o.AddColumn("DATE_REJECTED", "Abgelehnt", false, false, 10, hlftDate);
    o.AddColumn("REJECTEDCOMMENT", "Grund", true, false, 30, hlftString);
    o.AddColumn("COMMENT", "Kommentar", true, false, 30, hlftString);
    return o;
}

} // namespace hl
