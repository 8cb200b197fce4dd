/*
 * Prints the contact list in two steps. HLContactsPrintDataset runs the list's last statement
 * again and turns its rows into texts, with a group key and a group caption at the end of each
 * row. HLContactsBuildReport then lays out bands over that dataset, placing the visible columns
 * from left to right. Both steps rest on kColumns and on the dataset name "sqlquery", which the
 * report's expressions use to find their values.
 */
#include "screens/clients/HLContactsPrint.h"

#include "core/HLFuncsPassword.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPDataset.h"
#include "screens/clients/HLContactListRows.h"

namespace hl {

namespace {

// Gives the report expression for a dataset field, such as <sqlquery."city">; callers add square
// brackets where a memo should print the value.
std::string Field(const std::string& name) {
    return "<sqlquery.\"" + name + "\">";
}

// The printed columns: the field of the dataset and the minimum width in centimetres.
struct TPrintColumn {
    int Column;
    const char* Field;
    double Width;
};
// The order here is also the order of the values in a dataset row, while the order on paper comes
// from the visible columns.
constexpr TPrintColumn kColumns[] = {
    {hlctClientname, "client", 5},
    {hlctContacttype, "contacttype", 3},
    {hlctName, "name", 4},
    {hlctBirthday, "birthday", 2.4},
    {hlctDateCreated, "date_created", 2.4},
    {hlctCreatedBy, "creatorname", 3},
    {hlctAddress, "address", 3},
    {hlctEmail, "email", 3},
    {hlctPhone, "phone", 3},
    {hlctCity, "city", 3},
    {hlctState, "state", 3},
    {hlctCountry, "country", 3},
    {hlctDescription, "description", 3},
    {hlctWebsite, "website", 3},
    {hlctFax, "fax", 3},
    {hlctInfo, "comment", 3},
};

// Names 28 fields: 16 from kColumns, 10 user fields, then groupkey and groupcaption.
// HLContactsPrintDataset must add its values in exactly this order, or texts end up under the
// wrong field.
std::vector<std::string> DatasetFields() {
    std::vector<std::string> fields;
    for (const TPrintColumn& c : kColumns) fields.push_back(c.Field);
    for (int i = 1; i <= 10; ++i) fields.push_back("userdefined" + std::to_string(i));
    fields.push_back("groupkey");
    fields.push_back("groupcaption");
    return fields;
}

} // namespace

std::shared_ptr<THLRPDataset> HLContactsPrintDataset(THLADConnection& connection, const THLListSQL& lastRead,
                                                     const TqdHLTreeContactListBase& list, bool showClientNumbers) {
    auto d = std::make_shared<THLRPDataset>("sqlquery", DatasetFields());
    // Without a statement or an opened query the dataset keeps its fields but has no rows, and
    // HLContactsBuildReport then returns null.
    if (lastRead.SQL.empty()) return d;
    THLDBQueryPtr q = HLDBOpenSql(&connection, lastRead.SQL, lastRead.Params, true);
    if (!q) return d;
    // The texts of a row are the list's own: each row goes through the builder of an ungrouped list.
    TqdHLTreeContactListBase plain = list;
    // Only the copy loses its grouping; the group key and caption below still come from the
    // original list.
    plain.GroupBy = hlgbctNone;
    for (q->First(); !q->Eof(); q->Next()) {
        // The nodes live for one pass of the loop, so node and rec must not be kept beyond it.
        THLTreeNodes nodes;
        THLContactListTreeBuilder builder(plain, nodes);
        const THLTreeNode* node = builder.AddContactRow(*q);
        const TContactListRec* rec = HLContactRecOf(node);
        std::vector<Variant> values;
        for (const TPrintColumn& c : kColumns) {
            std::string text = node->Value(static_cast<std::size_t>(c.Column));
            if (c.Column == hlctClientname)
                text = HLBuildClientname(rec->clientname, showClientNumbers ? rec->clientid : 0);
            // Trimming the comment matters for the layout: a comment of blanks becomes empty, and
            // the child band that tests its length stays hidden.
            if (c.Column == hlctDateCreated || c.Column == hlctInfo) text = Trim(text);
            values.emplace_back(text);
        }
        for (int i = 0; i < 10; ++i) values.emplace_back(node->Value(static_cast<std::size_t>(hlctUserDefined1 + i)));
        // For city, country and no grouping the caption remains the key itself; the client and
        // user field groupings replace it.
        std::string key = list.GroupKey(*q), caption = key;
        switch (list.GroupBy) {
        case hlgbctClient:
            caption = rec->client_Nr == HLEmptyGuid
                          ? "< ohne Kunde >"
                          : HLBuildClientname(rec->clientname, showClientNumbers ? rec->clientid : 0);
            break;
        case hlgbctNone:
        case hlgbctCity:
        case hlgbctCountry:
        case hlgbctDuplicates:
            break;
        default:
            // The user field groupings count from hlgbctUserdef1, so that value gives field 1 and
            // the next one field 2.
            caption = list.UserFieldCaption(list.GroupBy - hlgbctUserdef1 + 1) + ": " + key;
        }
        values.emplace_back(key);
        values.emplace_back(caption);
        d->AddRow(std::move(values));
    }
    return d;
}

std::unique_ptr<THLReport> HLContactsBuildReport(const THLContactsPrintArgs& args,
                                                 std::shared_ptr<THLRPDataset> dataset,
                                                 const THLFRCreateSettings& settings) {
    // A null result means there is nothing to print; a list grouped by duplicates is refused here
    // even when it has rows.
    if (!dataset || dataset->RowCount() == 0 || args.GroupBy == hlgbctDuplicates) return nullptr;
    THLFRReportArgs r;
    r.ReportTitle = args.Title;
    r.TemplateName = args.TemplateName;
    r.ClientName = args.ClientName;
    r.ShowHeader = args.ShowHeader;
    r.Orientation = args.Orientation;
    r.Dataset = dataset;
    std::unique_ptr<THLReport> report = CreateReport(r, settings);
    THLRPPage* page = GetReportPage(*report);
    const THLFRFontSizes sizes = GetReportFontSizes(report->Template(), args.FontSize);
    const bool grouped = args.GroupBy != hlgbctNone;

    THLRPBand* columnHeader = AddReportColumnHeader(*page, sizes.HeaderFontSize, 0.7 * 1.1);
    THLRPBand* master = AddReportMasterData(*report, *page, "sqlquery", "MasterData", dataset, 0.5, 7, "");
    master->Stretch = true;
    master->AlternateRowColor = GetReportAlternateRowColor(report->Template());
    // The group header is always created, but without grouping it gets an empty condition and
    // false. The rows are not sorted here, they keep the order of the statement.
    THLRPBand* groupHeader = AddReportGroupHeader(*page, grouped ? Field("groupkey") : "", grouped, 0.8, 6);
    groupHeader->Name = "GroupHeader";
    THLRPObject* gh = AddReportGroupHeaderMemo(*groupHeader, "[" + Field("groupcaption") + "]", 0, true, 0);
    gh->Name = "memGroup";

    // A column beyond the end of the captions gets an empty heading.
    const auto caption = [&](int column) {
        return column < static_cast<int>(args.Captions.size()) ? args.Captions[static_cast<std::size_t>(column)]
                                                               : std::string();
    };
    // Here left is the running position in centimetres: client, name and phone start at 0, 5 and
    // 9. The -1 in clientLeft means no client column, since 0 is a valid position.
    double left = 0, clientLeft = -1;
    for (int column : args.VisibleColumns) {
        std::string field;
        double width = 3;
        for (const TPrintColumn& c : kColumns)
            if (c.Column == column) {
                field = c.Field;
                width = c.Width;
            }
        if (column >= hlctUserDefined1 && column <= hlctUserDefined10)
            field = "userdefined" + std::to_string(column - hlctUserDefined1 + 1);
        // A column that is neither in kColumns nor a user field takes no space, so the next one
        // moves up.
        if (field.empty()) continue;
        if (column == hlctClientname) clientLeft = left;
        // the heading is named for its column, so that one leaving the paper is marked and the print warns of it;
        // a gap keeps each column's text apart from the next
        AddReportColumnHeaderMemoGap2(*columnHeader, caption(column), 0, width, HLRPcm(left), 0, left == 0)->Name =
            "memLabel" + field;
        THLRPObject* memo = AddReportDataMemo(*master, "[" + Field(field) + "]", 0, width, left, 0, 2, "", 0, false,
                                              sizes.DataFontSize);
        memo->Name = "mem" + field;
        left += width;
    }
    // Without a visible client column there is no comment band at all.
    if (clientLeft >= 0) {
        // the contact's comment under its row, aligned with the client column
        THLRPBand* child = AddReportChildBand(*page, false, 0, 0.4, 7.5);
        child->Name = "ChildComment";
        child->Stretch = true;
        child->VisibleWhen = "length(" + Field("comment") + ") > 0";
        // The master band finds its child by name, so the name has to be set before this line.
        master->Child = child->Name;
        AddReportMemo(*child, "[" + Field("comment") + "]", 0, 10, 0, clientLeft, 0, 0, "", 0, 8, false);
    }
    // Comes last because it works on the whole report, including the optional comment band.
    SetReportBandFrames(*report, args.FontSize, 1.0);
    return report;
}

// Strips underscores from the end only: "A_B__" becomes "A_B", and a name made up of underscores
// becomes empty.
std::string HLContactsPrintFileName(const THLContactsPrintArgs& args) {
    std::string name = args.ClientName;
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

} // namespace hl
