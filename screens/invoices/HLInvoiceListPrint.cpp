/*
 * Turns a list of invoices or quotes into a printable report in two steps: a dataset function
 * flattens the documents into rows, and a build function lays out bands whose expressions read
 * those rows by field name. Both document kinds run through the same code and differ only in a
 * static table of fields, groupings, columns and state texts. The two steps must be given the same
 * grouping, because the group key, the caption and the one-currency flags are computed with the
 * rows and merely referred to by the report. Field names are therefore the contract between the
 * halves: a column can only show a field that the dataset also fills.
 */
#include "screens/invoices/HLInvoiceListPrint.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsEnumTexts.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPDataset.h"
#include "screens/invoices/HLInvoiceList.h"
#include "screens/invoices/HLQuoteList.h"

#include <algorithm>
#include <map>
#include <set>

namespace hl {

namespace {

// Gives expression text for the report, not a value: Field("vat") becomes <sqlquery."vat">. The
// name "sqlquery" has to match the one given to the dataset and to the master band.
std::string Field(const char* name) {
    return std::string("<sqlquery.\"") + name + "\">";
}
// Formats with the currency of the row itself, so a list of mixed currencies still prints each
// amount in its own. The amount is an expression, usually one made by Field.
std::string Money(const std::string& amount) {
    return "[HLFormatCurrency(" + amount + "," + Field("currency_lcid") + ")]";
}

// A column made ready for one print, in contrast to TColumnDef, its fixed description.
// PrintColumns fills it by position, so a new member belongs at the end or both initialisers must
// change.
struct TPrintColumn {
    std::string Caption, Text;
    double Width; // cm
    int HAlign;   // 0 left, 1 right
    std::string Format;
    std::string SumField; // the money field summed under the column
    bool Fills = false;   // the client or subject column: the first one printed takes the free width
    std::string Name;     // of the dataset field (the heading is "memLabel" followed by it)
};

// A field of the dataset: its name and its value of a document.
struct TDatasetField {
    const char* Name;
    Variant (*Value)(const THLDocListRec&);
};

// A grouping of the list: its key and its caption of a document.
struct TGrouping {
    int GroupBy;
    std::string (*Key)(const THLDocListRec&);
    std::string (*Caption)(const THLDocListRec&);
};

// Both money kinds are formatted as currency, but only ckMoneySum is added up in the footers. The
// amount paid is ckMoney and so gets no sum; ckDate columns get the date format.
enum TCellKind : std::uint8_t { ckText, ckDate, ckMoney, ckMoneySum };

// A printable list column and the dataset field it shows.
struct TColumnDef {
    int Column;
    const char* Caption;
    const char* Field;
    double Width; // cm
    int HAlign;   // 0 left, 1 right
    TCellKind Kind;
};

// What tells the printed invoice list from the quote list; the rest of the dataset (currency, note, group, user
// fields and the currency flags), the user field columns and the report are the same.
struct TDocPrintKind {
    const char* Prefix; // of the document's key, date, number and subject fields: "invoice_nr", "invoicedate", ...
    std::vector<TDatasetField> Fields; // the kind's own fields between the printed date and the amounts
    std::vector<TGrouping> Groupings;
    int FirstUserGrouping, LastUserGrouping;
    std::vector<TColumnDef> Columns;
    int FirstUserColumn, EndUserColumn;
    std::vector<std::pair<int, const char*>> StateTexts;
};

// A zero date means that there is none and becomes an empty Variant, so that the cell is not
// filled with a date.
Variant Day(TDateTime t) {
    return t == 0 ? Variant() : Variant::FromDateTime(t);
}
// Used when nothing is grouped: every document gets the same empty key, so the whole list counts
// as one group.
std::string NoKey(const THLDocListRec&) {
    return std::string();
}
std::string ClientKey(const THLDocListRec& r) {
    return r.client_nr;
}
std::string ClientCaption(const THLDocListRec& r) {
    return r.clientname;
}
// The year comes first and the month has two digits, so the keys sort as text in the order of
// time, and the same month of two years gives two groups.
std::string MonthKey(TDateTime t) {
    return FormatDateTime("yyyymm", t);
}
std::string MonthCaption(TDateTime t) {
    return FormatDateTime("mmmm yyyy", t);
}

// Built once on the first call and shared by reference afterwards. The entries are positional and
// follow the order of the members of TDocPrintKind. A new printable column needs an entry in the
// column table and a dataset field of the same name, either among the kind's own fields here or
// among those DocListPrintDataset adds for both kinds, such as "vat" or "comment".
const TDocPrintKind& InvoicePrint() {
    static const TDocPrintKind kind{
        "invoice",
        {
            {"date_due", [](const THLDocListRec& r) { return Day(r.date_due); }},
            {"date_payed", [](const THLDocListRec& r) { return Day(r.date_payed); }},
            {"date_created", [](const THLDocListRec& r) { return Day(r.date_created); }},
            {"payment_received", [](const THLDocListRec& r) { return Variant(r.payment_received); }},
            {"discount", [](const THLDocListRec& r) { return Variant(HLFormatListPercent(r.discountpercentage)); }},
            {"skonto", [](const THLDocListRec& r) { return Variant(HLFormatListPercent(r.skontopercentage)); }},
            {"skontodays",
             [](const THLDocListRec& r) {
                 return Variant(r.skontodays == 0 ? std::string() : std::to_string(r.skontodays));
             }},
        },
        {
            {hlgbivNone, NoKey, NoKey},
            {hlgbivClient, ClientKey, ClientCaption},
            {hlgbivMonthInvoice, [](const THLDocListRec& r) { return MonthKey(r.date); },
             [](const THLDocListRec& r) { return MonthCaption(r.date); }},
            {hlgbivMonthDue, [](const THLDocListRec& r) { return MonthKey(r.date_due); },
             [](const THLDocListRec& r) { return "Fällig " + MonthCaption(r.date_due); }},
            {hlgbivMonthPaid,
             [](const THLDocListRec& r) { return r.date_payed == 0 ? std::string() : MonthKey(r.date_payed); },
             [](const THLDocListRec& r) {
                 // Belongs to the empty key above: all unpaid invoices share that key and so come
                 // under this one caption.
                 return r.date_payed == 0 ? std::string("< Noch nicht bezahlt >")
                                          : "Bezahlt " + MonthCaption(r.date_payed);
             }},
        },
        hlgbivUserdef1,
        hlgbivUserdef1 + 9,
        {
            {hlilcInvoicedate, "Rechnungsdat.", "invoicedate", 2.9, 0, ckDate},
            {hlilcInvoicenumber, "Rech.Nr.", "invoicenumber", 2.8, 0, ckText},
            {hlilcClientname, "Kunde", "clientname", 5, 0, ckText},
            {hlilcInvoicename, "Betreff", "invoicename", 8, 0, ckText},
            {hlilcPrintDate, "Gedruckt am", "date_printed", 2.8, 0, ckDate},
            {hlilcDueDate, "Fällig am", "date_due", 2.5, 0, ckDate},
            {hlilcDatePayed, "Bezahlt am", "date_payed", 2.5, 0, ckDate},
            {hlilcDateCreated, "Erstellt", "date_created", 2.4, 0, ckDate},
            {hlilcPaymentReceived, "Betrag bezahlt", "payment_received", 3, 1, ckMoney},
            {hlilcDiscount, "Rabatt", "discount", 2, 1, ckText},
            {hlilcSkontoPercentage, "Skonto%", "skonto", 2, 1, ckText},
            {hlilcSkontoDays, "Skonto(Tage)", "skontodays", 2, 1, ckText},
            {hlilcVAT, "Mwst.", "vat", 3, 1, ckMoneySum},
            {hlilcTotal, "Betrag (netto)", "total", 3, 1, ckMoneySum},
            {hlilcTotalVAT, "Gesamt", "totalvat", 3, 1, ckMoneySum},
            {hlilcComment, "Notiz", "comment", 3, 0, ckText},
            // the remaining amount, the reminder, the e-mail and the upload stamp are not printed
        },
        hlilcUserDefined1,
        hlilcContactEmail,
        {
            {hlisUnpayed, "Unbezahlt"},
            {hlisDue, "Fällig"},
            {hlisPayed, "Bezahlt"},
            {hlisUnprinted, "Noch nicht gedruckt / verschickt"},
            {hlisPrinted, "Gedruckt / Verschickt"},
            {hlisCanceled, "Stornierte"},
            {hlisInvoiceReminder, "Angemahnte"},
        },
    };
    return kind;
}

// Works like InvoicePrint, with the prefix "quote" giving "quotedate", "quotenumber" and
// "quotename". Grouping by state uses the number as key and the text only as caption.
const TDocPrintKind& QuotePrint() {
    static const TDocPrintKind kind{
        "quote",
        {
            {"date_accepted", [](const THLDocListRec& r) { return Day(r.date_accepted); }},
            {"date_created", [](const THLDocListRec& r) { return Day(r.date_created); }},
            {"discount",
             [](const THLDocListRec& r) {
                 // No discount leaves the cell blank; otherwise whole percent are shown, so 10
                 // gives "10%".
                 return Variant(r.discountpercentage == 0
                                    ? std::string()
                                    : std::to_string(static_cast<int>(r.discountpercentage)) + "%");
             }},
            {"state", [](const THLDocListRec& r) { return Variant(HLGetQuoteStateText(r.state)); }},
        },
        {
            {hlgbqNone, NoKey, NoKey},
            {hlgbqClient, ClientKey, ClientCaption},
            {hlgbqMonthQuote, [](const THLDocListRec& r) { return MonthKey(r.date); },
             [](const THLDocListRec& r) { return MonthCaption(r.date); }},
            {hlgbqState, [](const THLDocListRec& r) { return std::to_string(r.state); },
             [](const THLDocListRec& r) { return HLGetQuoteStateText(r.state); }},
        },
        hlgbqUserdef1,
        hlgbqUserdef1 + 9,
        {
            {hlqlcQuotedate, "Angebotsdatum", "quotedate", 3, 0, ckDate},
            {hlqlcQuotenumber, "Angebotsnr.", "quotenumber", 3, 0, ckText},
            {hlqlcClientname, "Kunde", "clientname", 5, 0, ckText},
            {hlqlcQuotename, "Betreff", "quotename", 6, 0, ckText},
            {hlqlcPrintDate, "Gedruckt am", "date_printed", 2.8, 0, ckDate},
            {hlqlcDateAccepted, "Angenommen am", "date_accepted", 2.9, 0, ckDate},
            {hlqlcDateCreated, "Erstellt", "date_created", 2.4, 0, ckDate},
            {hlqlcDiscount, "Rabatt", "discount", 1.7, 1, ckText},
            {hlqlcState, "Status", "state", 3, 0, ckText},
            {hlqlcVAT, "Mwst.", "vat", 3, 1, ckMoneySum},
            {hlqlcTotal, "Betrag (netto)", "total", 3, 1, ckMoneySum},
            {hlqlcTotalVAT, "Gesamt", "totalvat", 3, 1, ckMoneySum},
        },
        hlqlcUserDefined1,
        hlqlcCount,
        {
            {hlqfsAccepted, "Angenommen"},
            {hlqfsDeclined, "Abgelehnt"},
            {hlqfsFinished, "Abgeschlossene"},
            {hlqfsUnprinted, "Noch nicht gedruckt / verschickt"},
            {hlqfsPrinted, "Gedruckt / Verschickt"},
            {hlqfsSent, "Offene"},
        },
    };
    return kind;
}

// The group key and caption of a document: the grouping's own, else the user field's.
std::string GroupKey(const TDocPrintKind& kind, const THLDocListRec& r, int groupBy) {
    // The kind's own groupings are searched first; only a value that none of them has is taken for
    // a user field.
    for (const TGrouping& g : kind.Groupings)
        if (g.GroupBy == groupBy) return g.Key(r);
    // The distance from the first user grouping is the index: two above it reads userdef[2], the
    // third field. Values beyond the last grouping are held at the last field, index 9. There is
    // no lower limit, so a grouping below the user fields must be listed in Groupings.
    return r.userdef[std::min(groupBy, kind.LastUserGrouping) - kind.FirstUserGrouping];
}
std::string GroupCaption(const TDocPrintKind& kind, const THLDocListRec& r, int groupBy) {
    for (const TGrouping& g : kind.Groupings)
        if (g.GroupBy == groupBy) return g.Caption(r);
    const std::string& v = r.userdef[std::min(groupBy, kind.LastUserGrouping) - kind.FirstUserGrouping];
    // A value that is empty or only blanks would leave the heading bare and gets a placeholder;
    // any other value is shown untrimmed.
    return Trim(v).empty() ? std::string("< ohne Inhalt >") : v;
}

// A state without an entry gives an empty text, which then goes to the report as an empty filter
// name.
std::string StateText(const TDocPrintKind& kind, int state) {
    for (const auto& [s, text] : kind.StateTexts)
        if (s == state) return text;
    return std::string();
}

// Makes one row per document in the order given. Nothing is sorted by group here, so documents of
// one group have to arrive next to each other for it to print in one piece.
std::shared_ptr<THLRPDataset> DocListPrintDataset(const TDocPrintKind& kind, const std::vector<THLDocListRec>& docs,
                                                  int groupBy) {
    const std::string prefix = kind.Prefix;
    // Names and row values are matched by position, so each name added here needs its value at the
    // same place in the row loop below. Invoices have 6 common, 7 own, 7 shared, 10 user and 2
    // flag fields, 32 in all; quotes have 4 of their own and 29 in all.
    std::vector<std::string> names{prefix + "_nr", prefix + "date", prefix + "number",
                                   "clientname",   prefix + "name", "date_printed"};
    for (const TDatasetField& f : kind.Fields) names.emplace_back(f.Name);
    for (const char* name : {"vat", "total", "totalvat", "currency_lcid", "comment", "groupkey", "groupcaption"})
        names.emplace_back(name);
    // Ten names are fixed here, while the row loop appends whatever userdef holds. It must have
    // ten entries, or the two flags after it would land in the wrong fields.
    for (int k = 1; k <= 10; ++k) names.push_back("userdefined" + std::to_string(k));
    for (const char* name : {"samegroup", "sameall"}) names.emplace_back(name);
    auto d = std::make_shared<THLRPDataset>("sqlquery", names);
    // Whether the documents of each group and of the whole list share one currency.
    std::map<std::string, std::set<int>> groupCurrencies;
    std::set<int> allCurrencies;
    // A pass of its own, because the flags in the first row already depend on the last document.
    // The sets drop duplicates, so a size of 1 means one currency. If group A has two documents in
    // one currency and group B has one each in two, samegroup is 1 for A and 0 for B, and sameall
    // is 0 on every row.
    for (const THLDocListRec& r : docs) {
        groupCurrencies[GroupKey(kind, r, groupBy)].insert(r.currency_lcid);
        allCurrencies.insert(r.currency_lcid);
    }
    for (const THLDocListRec& r : docs) {
        std::vector<Variant> row;
        row.reserve(names.size());
        row.emplace_back(r.nr);
        row.push_back(Day(r.date));
        row.emplace_back(r.number);
        row.emplace_back(r.clientname);
        row.emplace_back(r.name);
        row.push_back(Day(r.date_printed));
        for (const TDatasetField& f : kind.Fields) row.push_back(f.Value(r));
        row.emplace_back(r.vat);
        row.emplace_back(r.total);
        // The total with tax is computed here from net and tax: 100 and 19 give 119.
        row.emplace_back(r.total + r.vat);
        row.emplace_back(static_cast<std::int64_t>(r.currency_lcid));
        // Trimmed so that a note of only blanks becomes empty and the note band, which tests for
        // an empty text, stays hidden.
        row.emplace_back(Trim(r.nodecomment));
        const std::string key = GroupKey(kind, r, groupBy);
        row.emplace_back(key);
        row.emplace_back(GroupCaption(kind, r, groupBy));
        for (const std::string& u : r.userdef) row.push_back(Variant(u));
        // The key was made by the same GroupKey call as in the first pass, so the lookup finds an
        // existing set and does not insert an empty one.
        row.push_back(Variant(static_cast<std::int64_t>(groupCurrencies[key].size() == 1)));
        row.push_back(Variant(static_cast<std::int64_t>(allCurrencies.size() == 1)));
        d->AddRow(row);
    }
    return d;
}

// The list's visible printable columns in their order.
std::vector<TPrintColumn> PrintColumns(const TDocPrintKind& kind, const THLInvoiceListPrintArgs& args) {
    const std::string date = "dd.mm.yyyy";
    std::vector<TPrintColumn> columns;
    // The order of VisibleColumns becomes the order on paper.
    for (int c : args.VisibleColumns) {
        // The end is exclusive: EndUserColumn is the first column number after the user fields.
        if (c >= kind.FirstUserColumn && c < kind.EndUserColumn) {
            // Counts from 0 for UserFieldNames, while the dataset fields count from 1: the first
            // user column has k = 0 and reads "userdefined1". Without a name of its own it is
            // headed "Benutzerdefiniert 1".
            const int k = c - kind.FirstUserColumn;
            const std::string name = "userdefined" + std::to_string(k + 1);
            columns.push_back(
                {args.UserFieldNames[k].empty() ? "Benutzerdefiniert " + std::to_string(k + 1) : args.UserFieldNames[k],
                 "[" + Field(name.c_str()) + "]", 3, 0, "", "", false, name});
            continue;
        }
        const auto def =
            std::find_if(kind.Columns.begin(), kind.Columns.end(), [c](const TColumnDef& d) { return d.Column == c; });
        // A visible column without a definition, such as the reminder or the upload stamp, is left
        // out without notice.
        if (def == kind.Columns.end()) continue;
        const bool money = def->Kind == ckMoney || def->Kind == ckMoneySum;
        // True for "clientname" and for the prefix plus "name", so "invoicename" or "quotename".
        // Several columns can be marked; the report widens only the first.
        const bool fills =
            std::string(def->Field) == "clientname" || std::string(def->Field) == kind.Prefix + std::string("name");
        // Money gets no Format, since HLFormatCurrency already returns finished text. SumField is
        // filled only for ckMoneySum and is what later puts the column into the footers.
        columns.push_back({def->Caption, money ? Money(Field(def->Field)) : "[" + Field(def->Field) + "]", def->Width,
                           def->HAlign, def->Kind == ckDate ? date : "", def->Kind == ckMoneySum ? def->Field : "",
                           fills, def->Field});
    }
    return columns;
}

// The report of a document list over its dataset "sqlquery": the columns in their order, the note under a row, the
// groups with their sums and the grand total (each only in one currency).
std::unique_ptr<THLReport> BuildDocListReport(const THLInvoiceListPrintArgs& args, const std::string& filterName,
                                              const std::vector<TPrintColumn>& columns,
                                              std::shared_ptr<THLRPDataset> dataset,
                                              const THLFRCreateSettings& settings) {
    // Nothing to print gives a null pointer, which callers have to test before they use the
    // report.
    if (!dataset || dataset->RowCount() == 0) return nullptr;
    THLFRReportArgs r;
    r.ReportTitle = args.Title;
    r.TemplateName = args.TemplateName;
    r.ClientName = args.ClientName;
    r.ProjectName = args.ProjectName;
    r.DateRange = args.DateRange;
    r.FilterName = filterName;
    r.ShowHeader = args.ShowHeader;
    r.Orientation = args.Orientation;
    r.ShowSignatureField = args.ShowSignatureField;
    r.Dataset = dataset;
    std::unique_ptr<THLReport> report = CreateReport(r, settings);
    THLRPPage* page = GetReportPage(*report);
    const THLFRFontSizes sizes = GetReportFontSizes(report->Template(), args.FontSize);
    // The value 0 is taken as ungrouped for both document kinds.
    const bool grouped = args.GroupBy != 0;
    // The first client or subject column printed takes the width the others leave on the paper (at least its own
    // when they leave less: the headings that leave the paper then say so).
    std::vector<TPrintColumn> placed = columns;
    // Searched in the copy, because the width is changed in place and the caller's columns stay as
    // they are.
    const auto filler = std::find_if(placed.begin(), placed.end(), [](const TPrintColumn& c) { return c.Fills; });
    if (filler != placed.end()) {
        double others = 0;
        for (const TPrintColumn& c : placed)
            if (&c != &*filler) others += c.Width;
        // Page and margins are in millimetres, column widths in centimetres. With a page of 210 mm
        // and margins of 10 mm there are 19 cm; if the other columns take 8.7, a client column of
        // 5 grows to 10.3, and if they take 16, it stays at 5.
        const double paper = (page->PageWidthMM() - page->LeftMargin - page->RightMargin) / 10.0;
        filler->Width = std::max(filler->Width, paper - others);
    }

    THLRPBand* columnHeader = AddReportColumnHeader(*page, sizes.HeaderFontSize, 1.1);
    // "MasterData" is also the band name inside the SUM expressions below, so both must change
    // together.
    THLRPBand* master = AddReportMasterData(*report, *page, "sqlquery", "MasterData", dataset, 0.5, 7, "");
    master->Stretch = true;
    master->AlternateRowColor = GetReportAlternateRowColor(report->Template());
    // The band is added without grouping too, then with an empty expression and the flag false, so
    // the code after it needs no second path.
    THLRPBand* groupHeader = AddReportGroupHeader(*page, grouped ? Field("groupkey") : "", grouped, 0.8, 6);
    groupHeader->Name = "GroupHeader";
    AddReportGroupHeaderMemo(*groupHeader, "[" + Field("groupcaption") + "]", 0, true, 0)->Name = "memGroupheaderText";

    double left = 0;
    struct TSum {
        std::string Field;
        double Left, Width;
    };
    std::vector<TSum> sums; // the money columns' fields and places
    for (const TPrintColumn& c : placed) {
        // The heading is given its position through HLRPcm, the data cell below it as plain
        // centimetres. Both start from the same running left edge, which keeps them in line.
        AddReportColumnHeaderMemo(*columnHeader, c.Caption, c.HAlign, c.Width, HLRPcm(left), 0, 0, left == 0)->Name =
            "memLabel" + c.Name;
        AddReportDataMemo(*master, c.Text, c.HAlign, c.Width, left, 0, 0, c.Format, 0, false, sizes.DataFontSize)
            ->Name = "mem" + c.Name;
        // Keeps the place as well as the field, so that the sums in the footers can stand exactly
        // under their column.
        if (!c.SumField.empty()) sums.push_back({c.SumField, left, c.Width});
        left += c.Width;
    }
    // The note under a document that has one.
    THLRPBand* note = AddReportChildBand(*page, false, 0, 0.6, 6);
    note->Name = "ChildComment";
    note->Stretch = true;
    // The master band finds its child by name, so the name has to be set before this line.
    master->Child = note->Name;
    AddReportMemo(*note, "[" + Field("comment") + "]", 0, 18, 0, 2.2, 0, 0, "", 0, 8, false)->Name = "memComment";
    note->VisibleWhen = Field("comment") + " <> ''";
    // Without a summed column there is neither group footer nor grand total. The note band is set
    // up before this return because every report needs it.
    if (sums.empty()) return report;
    const double firstSum = sums.front().Left;
    const auto sum = [](const std::string& field) {
        // The sum takes its currency from a single row, which is only right when all summed rows
        // share it. That is why the footer and the summary are tied to samegroup and sameall.
        return "[HLFormatCurrency(SUM(" + Field(field.c_str()) + ",MasterData)," + Field("currency_lcid") + ")]";
    };
    if (grouped) {
        THLRPBand* footer = AddReportGroupFooter(*page, false, kHLFRSilver, 0.8, 8, 0);
        footer->Name = "GroupFooter1";
        // The label may not run into the first sum: with the first sum at 7 cm it is 2.2 wide,
        // with only a discount column of 1.7 before it, 1.7.
        AddReportMemo(*footer, "Summe:", 0, std::min(2.2, firstSum), 0.1, 0, 0, 0, "", 1, 10, true);
        // each sum as wide as its column, so that its digits end under the column's
        for (const TSum& s : sums)
            AddReportMemo(*footer, sum(s.Field), 1, s.Width, 0.1, s.Left, 0, 0, "", 1, sizes.DataFontSize, true)->Name =
                "memSum" + s.Field;
        // All rows of a group carry the same flag, so it does not matter which of them is current
        // when the footer is printed.
        footer->VisibleWhen = Field("samegroup") + " = 1"; // the sums only in one currency
    }
    THLRPBand* summary = AddReportSummary(*page, 0.6);
    summary->Name = "ReportSummary1";
    // "Gesamt:" ends where the first sum begins
    AddReportMemo(*summary, "Gesamt:", 0, firstSum > 0 ? firstSum : 2.2, 0.1, 0, 0, 0, "", 1, 10, false)->Style =
        "reportsum";
    for (const TSum& s : sums) {
        THLRPObject* total =
            AddReportMemo(*summary, sum(s.Field), 1, s.Width, 0.1, s.Left, 0, 0, "", 1, sizes.DataFontSize, false);
        total->Style = "reportsum";
        total->Name = "memTotal" + s.Field;
    }
    // In a list with two currencies the grand total disappears, while groups that keep to one
    // currency still show their sums.
    summary->VisibleWhen = Field("sameall") + " = 1";
    return report;
}

} // namespace

// groupBy must be the GroupBy of the arguments later given to HLInvoiceListBuildReport; otherwise
// the headings follow another grouping than the one asked for.
std::shared_ptr<THLRPDataset> HLInvoiceListPrintDataset(const std::vector<THLDocListRec>& invoices, int groupBy) {
    return DocListPrintDataset(InvoicePrint(), invoices, groupBy);
}

std::string HLInvoiceListPrintStatusText(TqdHLTreeInvoiceFilterState state) {
    return StateText(InvoicePrint(), state);
}

// Expects the dataset of HLInvoiceListPrintDataset, whose field names the invoice columns use.
// Returns null when it is missing or has no rows.
std::unique_ptr<THLReport> HLInvoiceListBuildReport(const THLInvoiceListPrintArgs& args,
                                                    std::shared_ptr<THLRPDataset> dataset,
                                                    const THLFRCreateSettings& settings) {
    return BuildDocListReport(args, HLInvoiceListPrintStatusText(args.FilterInvoiceState),
                              PrintColumns(InvoicePrint(), args), std::move(dataset), settings);
}

std::shared_ptr<THLRPDataset> HLQuoteListPrintDataset(const std::vector<THLDocListRec>& quotes, int groupBy) {
    return DocListPrintDataset(QuotePrint(), quotes, groupBy);
}

std::string HLQuoteListPrintStatusText(TqdHLTreeQuoteFilterState state) {
    return StateText(QuotePrint(), state);
}

// The quote state is a parameter of its own, because the status in the arguments is that of the
// invoice filter; the rest of the arguments is used as for invoices.
std::unique_ptr<THLReport> HLQuoteListBuildReport(const THLInvoiceListPrintArgs& args, TqdHLTreeQuoteFilterState state,
                                                  std::shared_ptr<THLRPDataset> dataset,
                                                  const THLFRCreateSettings& settings) {
    return BuildDocListReport(args, HLQuoteListPrintStatusText(state), PrintColumns(QuotePrint(), args),
                              std::move(dataset), settings);
}

// Joins the parts that are not empty with "_", each followed by one, and then cuts off the last:
// client "A" and range "B" without a project give "A_B". The test before pop_back matters, since
// that call is undefined on an empty string; with no parts the name stays empty. No extension is
// added.
std::string HLInvoiceListPrintFileName(const THLInvoiceListPrintArgs& args) {
    std::string name;
    for (const std::string* part : {&args.ClientName, &args.ProjectName, &args.DateRange})
        if (!part->empty()) name += *part + "_";
    if (!name.empty()) name.pop_back();
    return name;
}

} // namespace hl
