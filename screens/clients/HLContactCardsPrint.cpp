/*
 * Turns the contact cards of a list into a printable report in two stages. The first runs the
 * list's last statement again with its bound values and condenses each record into one row of
 * finished texts. The second lays out bands whose memos fetch those texts by field name while the
 * report runs. Both stages meet in the dataset name "sqlclients" and in the column table, which
 * supplies the field names to the dataset and to the memos, so a renamed field has to change there
 * and nowhere else by hand.
 */
#include "screens/clients/HLContactCardsPrint.h"
#include "screens/clients/HLContactsPrint.h"

#include "core/HLDateTime.h"
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPDataset.h"

#include <vector>

namespace hl {

namespace {

// The engine's expression for a dataset field: Field("fax") gives <sqlclients."fax">. The prefix
// has to match the name the dataset is created with.
std::string Field(const std::string& name) {
    return "<sqlclients.\"" + name + "\">";
}

// The printed columns: caption, width in centimetres and the dataset's field.
struct TCardColumn {
    const char* Caption;
    double Width;
    const char* Field;
};
// The order here is also the order of the first six values of each dataset row. The widths add up
// to 27.4 cm, so widening one column pushes those to its right.
constexpr TCardColumn kColumns[] = {
    {"Adressart", 3.9, "contacttype"}, {"Kontakt", 5.5, "contact"}, {"Adresse", 6.0, "address"},
    {"Telefonnummer", 3.9, "phone"},   {"Faxnummer", 3.2, "fax"},   {"E-Mail", 4.9, "email"},
};

// The texts joined by line breaks, the empty ones left out.
std::string Lines(const std::vector<std::string>& parts) {
    // A break is added only once there is text, so "a", "", "b" gives two lines without a gap, and
    // only empty parts give an empty string.
    std::string text;
    for (const std::string& part : parts)
        if (!part.empty()) text += (text.empty() ? "" : "\n") + part;
    return text;
}

} // namespace

std::shared_ptr<THLRPDataset> HLContactCardsPrintDataset(THLADConnection& connection, const THLListSQL& lastRead) {
    std::vector<std::string> fields;
    for (const TCardColumn& c : kColumns) fields.push_back(c.Field);
    fields.push_back("clientname");
    fields.push_back("info");
    auto d = std::make_shared<THLRPDataset>("sqlclients", fields);
    // Before the first read there is no statement. This case and a query that does not open both
    // return a dataset with fields but no rows, for which no report is built.
    if (lastRead.SQL.empty()) return d;
    THLDBQueryPtr q = HLDBOpenSql(&connection, lastRead.SQL, lastRead.Params, true);
    if (!q) return d;
    for (q->First(); !q->Eof(); q->Next()) {
        const auto text = [&q](const char* name) { return Trim(q->FieldByName(name).AsString()); };
        const std::string type = HLGetContacttypeText(q->FieldByName("contacttype").AsInteger());
        // A null birthday becomes 0, which the test for a positive date below leaves out of the
        // contact text.
        const TDateTime birthday = q->FieldByName("birthday").IsNull() ? 0 : q->FieldByName("birthday").AsDateTime();
        const std::string contact =
            Lines({text("clientnameaddress"),
                   HLBuildContactname(text("firstname"), text("name"), q->FieldByName("salutation").AsInteger(),
                                      text("title"), std::string(), -1, text("description")),
                   birthday > 0 ? DateToStr(birthday) : std::string()});
        // A free letter address is printed untrimmed, with its own line layout; one of blanks
        // alone counts as missing and the single address fields step in.
        std::string address = q->FieldByName("textualaddress").AsString();
        if (Trim(address).empty())
            address = Lines({text("address1"), text("address2"), Trim(text("zip") + " " + text("city")), text("state"),
                             text("country")});
        // The label is joined to the mobile number before the call, because Lines would otherwise
        // keep the label for a contact without one.
        const std::string phone = Lines({text("phone1"), text("phone2"),
                                         text("mobile").empty() ? std::string() : "Mobilnummer:\n" + text("mobile")});
        const std::string email = Lines({text("email1"), text("email2"),
                                         text("website").empty() ? std::string() : "Webseite:\n" + text("website")});
        // Values are matched to fields by position: the six printed columns, then clientname and
        // info. A new column needs its value at the same place here.
        d->AddRow({Variant(type.empty() ? std::string() : type + ":"), Variant(contact), Variant(address),
                   Variant(phone), Variant(text("fax")), Variant(email),
                   Variant(q->FieldByName("clientname").AsString()), Variant(q->FieldByName("info").AsString())});
    }
    return d;
}

std::unique_ptr<THLReport> HLContactCardsBuildReport(const THLContactCardsPrintArgs& args,
                                                     std::shared_ptr<THLRPDataset> dataset,
                                                     const THLFRCreateSettings& settings) {
    if (!dataset || dataset->RowCount() == 0) return nullptr;
    THLFRReportArgs r;
    r.ReportTitle = args.Title;
    r.TemplateName = args.TemplateName;
    r.ClientName = args.ClientName;
    r.ShowHeader = args.ShowHeader;
    r.Orientation = args.Orientation;
    r.Dataset = dataset;
    std::unique_ptr<THLReport> report = CreateReport(r, settings);
    THLRPPage* page = GetReportPage(*report);
    const THLFRFontSizes sizes = GetReportFontSizes(report->Template(), 0);

    // A group per first letter of the client name, shown only while the list shows every client.
    THLRPBand* groupHeader =
        AddReportGroupHeader(*page, "copy(" + Field("clientname") + ",1,1)", args.ClientName.empty(), 0.8, 5);
    groupHeader->Name = "GroupHeader";
    THLRPObject* letter = AddReportGroupHeaderMemo(*groupHeader, "[copy(" + Field("clientname") + ",1,1)]", 0, true, 0);
    letter->Name = "memGroupheaderText";
    THLRPBand* columnHeader = AddReportColumnHeader(*page, sizes.HeaderFontSize, 0.8);
    THLRPBand* master = AddReportMasterData(*report, *page, "sqlclients", "MasterData", dataset, 0.65, 7, "");
    // One cell can hold several lines, an address up to five from its single fields, so the row
    // must be able to grow beyond its base height.
    master->Stretch = true;
    double left = 0;
    for (const TCardColumn& c : kColumns) {
        AddReportColumnHeaderMemo(*columnHeader, c.Caption, 0, c.Width, HLRPcm(left), 0, 0, left == 0);
        THLRPObject* memo =
            AddReportDataMemo(*master, "[" + Field(c.Field) + "]", 0, c.Width, left, 0, 0, "", 0, false, 9);
        memo->Name = std::string("field_") + c.Field;
        // Running left edge of the next column; after the loop it holds the total width, which the
        // comment memo below uses.
        left += c.Width;
    }
    // Under each group a grey line and the client's comment when there is one.
    THLRPBand* footer = AddReportGroupFooter(*page, true, 0xC0C0C0, 0.4, 8, 0);
    footer->Name = "GroupFooter";
    THLRPBand* comment = AddReportChildBand(*page, false, 0, 0.6, 9);
    comment->Name = "ChildComment";
    comment->Stretch = true;
    comment->VisibleWhen = "length(trim(" + Field("info") + ")) > 0";
    // The child is linked by name, so the comment band must have been given its name before this
    // line.
    footer->Child = comment->Name;
    AddReportMemo(*comment, "Bemerkung:\n\n[" + Field("info") + "]", 0, left, 0, 0, 0, 0, "", 0, 9, false);
    SetReportBandFrames(*report, 0, 1.0);
    return report;
}

// Hands over the client name alone, so cards and contact list follow the same naming rule.
std::string HLContactCardsPrintFileName(const THLContactCardsPrintArgs& args) {
    THLContactsPrintArgs contacts;
    contacts.ClientName = args.ClientName;
    return HLContactsPrintFileName(contacts);
}

} // namespace hl
