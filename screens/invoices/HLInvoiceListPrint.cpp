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

std::string Field(const char* name) {
    return std::string("<sqlquery.\"") + name + "\">";
}
std::string Money(const std::string& amount) {
    return "[HLFormatCurrency(" + amount + "," + Field("currency_lcid") + ")]";
}

struct TPrintColumn {
    std::string Caption, Text;
    double Width; // cm
    int HAlign;   // 0 left, 1 right
    std::string Format;
    std::string SumField; // the money field summed under the column
};

// Whether the documents of each group and of the whole list share one currency.
struct TCurrencies {
    std::map<std::string, std::set<int>> Groups;
    std::set<int> All;
};
template <class KeyOf> TCurrencies CurrenciesOf(const std::vector<THLDocListRec>& docs, KeyOf key) {
    TCurrencies c;
    for (const THLDocListRec& r : docs) {
        c.Groups[key(r)].insert(r.currency_lcid);
        c.All.insert(r.currency_lcid);
    }
    return c;
}

std::string QuoteGroupKey(const THLDocListRec& r, int groupBy) {
    switch (groupBy) {
    case hlgbqNone:
        return std::string();
    case hlgbqClient:
        return r.client_nr;
    case hlgbqMonthQuote:
        return FormatDateTime("yyyymm", r.date);
    case hlgbqState:
        return std::to_string(r.state);
    default:
        return r.userdef[std::min(groupBy, 13) - hlgbqUserdef1];
    }
}

std::string QuoteGroupCaption(const THLDocListRec& r, int groupBy) {
    switch (groupBy) {
    case hlgbqNone:
        return std::string();
    case hlgbqClient:
        return r.clientname;
    case hlgbqMonthQuote:
        return FormatDateTime("mmmm yyyy", r.date);
    case hlgbqState:
        return HLGetQuoteStateText(r.state);
    default: {
        const std::string& v = r.userdef[std::min(groupBy, 13) - hlgbqUserdef1];
        return Trim(v).empty() ? std::string("< ohne Inhalt >") : v;
    }
    }
}

// The report of a document list over its dataset "sqlquery": the columns in their order, the note under a row, the
// groups with their sums and the grand total (each only in one currency).
std::unique_ptr<THLReport> BuildDocListReport(const THLInvoiceListPrintArgs& args, const std::string& filterName,
                                              const std::vector<TPrintColumn>& columns,
                                              std::shared_ptr<THLRPDataset> dataset,
                                              const THLFRCreateSettings& settings);

std::string GroupKey(const THLDocListRec& r, int groupBy) {
    switch (groupBy) {
    case hlgbivNone:
        return std::string();
    case hlgbivClient:
        return r.client_nr;
    case hlgbivMonthInvoice:
        return FormatDateTime("yyyymm", r.date);
    case hlgbivMonthDue:
        return FormatDateTime("yyyymm", r.date_due);
    case hlgbivMonthPaid:
        return r.date_payed == 0 ? std::string() : FormatDateTime("yyyymm", r.date_payed);
    default:
        return r.userdef[std::min(groupBy, 14) - hlgbivUserdef1];
    }
}

std::string GroupCaption(const THLDocListRec& r, int groupBy) {
    switch (groupBy) {
    case hlgbivNone:
        return std::string();
    case hlgbivClient:
        return r.clientname;
    case hlgbivMonthInvoice:
        return FormatDateTime("mmmm yyyy", r.date);
    case hlgbivMonthDue:
        return "Fällig " + FormatDateTime("mmmm yyyy", r.date_due);
    case hlgbivMonthPaid:
        return r.date_payed == 0 ? std::string("< Noch nicht bezahlt >")
                                 : "Bezahlt " + FormatDateTime("mmmm yyyy", r.date_payed);
    default: {
        const std::string& v = r.userdef[std::min(groupBy, 14) - hlgbivUserdef1];
        return Trim(v).empty() ? std::string("< ohne Inhalt >") : v;
    }
    }
}

} // namespace

std::shared_ptr<THLRPDataset> HLInvoiceListPrintDataset(const std::vector<THLDocListRec>& invoices, int groupBy) {
    auto d = std::make_shared<THLRPDataset>(
        "sqlquery",
        std::vector<std::string>{"invoice_nr",   "invoicedate",   "invoicenumber", "clientname",   "invoicename",
                                 "date_printed", "date_due",      "date_payed",    "date_created", "payment_received",
                                 "discount",     "skonto",        "skontodays",    "vat",          "total",
                                 "totalvat",     "currency_lcid", "comment",       "groupkey",     "groupcaption",
                                 "userdefined1", "userdefined2",  "userdefined3",  "userdefined4", "userdefined5",
                                 "userdefined6", "userdefined7",  "userdefined8",  "userdefined9", "userdefined10",
                                 "samegroup",    "sameall"});
    const auto day = [](TDateTime t) { return t == 0 ? Variant() : Variant::FromDateTime(t); };
    TCurrencies currencies = CurrenciesOf(invoices, [groupBy](const THLDocListRec& r) { return GroupKey(r, groupBy); });
    for (const THLDocListRec& r : invoices) {
        std::vector<Variant> row;
        row.reserve(32);
        const auto text = [&row](const std::string& value) { row.emplace_back(value); };
        const auto money = [&row](Currency value) { row.emplace_back(value); };
        text(r.nr);
        row.push_back(day(r.date));
        text(r.number);
        text(r.clientname);
        text(r.name);
        for (TDateTime when : {r.date_printed, r.date_due, r.date_payed, r.date_created}) row.push_back(day(when));
        money(r.payment_received);
        text(HLFormatListPercent(r.discountpercentage));
        text(HLFormatListPercent(r.skontopercentage));
        text(r.skontodays == 0 ? std::string() : std::to_string(r.skontodays));
        money(r.vat);
        money(r.total);
        money(r.total + r.vat);
        row.emplace_back(static_cast<std::int64_t>(r.currency_lcid));
        text(Trim(r.nodecomment));
        text(GroupKey(r, groupBy));
        text(GroupCaption(r, groupBy));
        for (const std::string& u : r.userdef) row.push_back(Variant(u));
        row.push_back(Variant(static_cast<std::int64_t>(currencies.Groups[GroupKey(r, groupBy)].size() == 1)));
        row.push_back(Variant(static_cast<std::int64_t>(currencies.All.size() == 1)));
        d->AddRow(row);
    }
    return d;
}

std::string HLInvoiceListPrintStatusText(TqdHLTreeInvoiceFilterState state) {
    switch (state) {
    case hlisUnpayed:
        return "Unbezahlt";
    case hlisDue:
        return "Fällig";
    case hlisPayed:
        return "Bezahlt";
    case hlisUnprinted:
        return "Noch nicht gedruckt / verschickt";
    case hlisPrinted:
        return "Gedruckt / Verschickt";
    case hlisCanceled:
        return "Stornierte";
    case hlisInvoiceReminder:
        return "Angemahnte";
    default:
        return std::string();
    }
}

namespace {

std::unique_ptr<THLReport> BuildDocListReport(const THLInvoiceListPrintArgs& args, const std::string& filterName,
                                              const std::vector<TPrintColumn>& columns,
                                              std::shared_ptr<THLRPDataset> dataset,
                                              const THLFRCreateSettings& settings) {
    if (!dataset || dataset->RowCount() == 0) return nullptr;
    THLFRReportArgs r;
    r.ReportTitle = args.Title;
    r.TemplateName = args.TemplateName;
    r.ClientName = args.ClientName;
    r.ProjectName = args.ProjectName;
    r.DateRange = args.DateRange;
    r.FilterName = filterName;
    r.ShowHeader = true;
    r.Dataset = dataset;
    std::unique_ptr<THLReport> report = CreateReport(r, settings);
    THLRPPage* page = GetReportPage(*report);
    const THLFRFontSizes sizes = GetReportFontSizes(report->Template(), 0);
    const bool grouped = args.GroupBy != 0;

    THLRPBand* columnHeader = AddReportColumnHeader(*page, sizes.HeaderFontSize, 1.1);
    THLRPBand* master = AddReportMasterData(*report, *page, "sqlquery", "MasterData", dataset, 0.5, 7, "");
    master->Stretch = true;
    master->AlternateRowColor = GetReportAlternateRowColor(report->Template());
    THLRPBand* groupHeader = AddReportGroupHeader(*page, grouped ? Field("groupkey") : "", grouped, 0.8, 6);
    groupHeader->Name = "GroupHeader";
    AddReportGroupHeaderMemo(*groupHeader, "[" + Field("groupcaption") + "]", 0, true, 0)->Name = "memGroupheaderText";

    double left = 0;
    std::vector<std::pair<std::string, double>> sums; // the money column's field and its left edge
    for (const TPrintColumn& c : columns) {
        AddReportColumnHeaderMemo(*columnHeader, c.Caption, c.HAlign, c.Width, HLRPcm(left), 0, 0, left == 0);
        AddReportDataMemo(*master, c.Text, c.HAlign, c.Width, left, 0, 0, c.Format, 0, false, sizes.DataFontSize);
        if (!c.SumField.empty()) sums.push_back({c.SumField, left});
        left += c.Width;
    }
    // The note under a document that has one.
    THLRPBand* note = AddReportChildBand(*page, false, 0, 0.6, 6);
    note->Name = "ChildComment";
    note->Stretch = true;
    master->Child = note->Name;
    AddReportMemo(*note, "[" + Field("comment") + "]", 0, 18, 0, 2.2, 0, 0, "", 0, 8, false)->Name = "memComment";
    note->VisibleWhen = Field("comment") + " <> ''";
    if (sums.empty()) return report;
    const double firstSum = sums.front().second;
    const auto sum = [](const std::string& field) {
        return "[HLFormatCurrency(SUM(" + Field(field.c_str()) + ",MasterData)," + Field("currency_lcid") + ")]";
    };
    if (grouped) {
        THLRPBand* footer = AddReportGroupFooter(*page, false, kHLFRSilver, 0.8, 8, 0);
        footer->Name = "GroupFooter1";
        AddReportMemo(*footer, "Summe:", 0, std::min(2.2, firstSum), 0.1, 0, 0, 0, "", 1, 10, true);
        for (const auto& [field, at] : sums)
            AddReportMemo(*footer, sum(field), 1, 3, 0.1, at, 0, 0, "", 1, sizes.DataFontSize, true);
        footer->VisibleWhen = Field("samegroup") + " = 1"; // the sums only in one currency
    }
    THLRPBand* summary = AddReportSummary(*page, 0.6);
    summary->Name = "ReportSummary1";
    AddReportMemo(*summary, "Gesamt:", 0, std::max(2.2, firstSum), 0.1, 0, 0, 0, "", 1, 10, false)->Style = "reportsum";
    for (const auto& [field, at] : sums)
        AddReportMemo(*summary, sum(field), 1, 3, 0.1, at, 0, 0, "", 1, sizes.DataFontSize, false)->Style = "reportsum";
    summary->VisibleWhen = Field("sameall") + " = 1";
    return report;
}

} // namespace

std::unique_ptr<THLReport> HLInvoiceListBuildReport(const THLInvoiceListPrintArgs& args,
                                                    std::shared_ptr<THLRPDataset> dataset,
                                                    const THLFRCreateSettings& settings) {
    const std::string date = "dd.mm.yyyy";
    std::vector<TPrintColumn> columns;
    for (int c : args.VisibleColumns) {
        if (c >= hlilcUserDefined1 && c < hlilcContactEmail) {
            const int k = c - hlilcUserDefined1;
            const std::string name = "userdefined" + std::to_string(k + 1);
            columns.push_back(
                {args.UserFieldNames[k].empty() ? "Benutzerdefiniert " + std::to_string(k + 1) : args.UserFieldNames[k],
                 "[" + Field(name.c_str()) + "]", 3, 0, "", ""});
            continue;
        }
        switch (c) {
        case hlilcInvoicedate:
            columns.push_back({"Rechnungsdat.", "[" + Field("invoicedate") + "]", 2.9, 0, date, ""});
            break;
        case hlilcInvoicenumber:
            columns.push_back({"Rech.Nr.", "[" + Field("invoicenumber") + "]", 2.8, 0, "", ""});
            break;
        case hlilcClientname:
            columns.push_back({"Kunde", "[" + Field("clientname") + "]", 5, 0, "", ""});
            break;
        case hlilcInvoicename:
            columns.push_back({"Betreff", "[" + Field("invoicename") + "]", 8, 0, "", ""});
            break;
        case hlilcPrintDate:
            columns.push_back({"Gedruckt am", "[" + Field("date_printed") + "]", 2.8, 0, date, ""});
            break;
        case hlilcDueDate:
            columns.push_back({"Fällig am", "[" + Field("date_due") + "]", 2.5, 0, date, ""});
            break;
        case hlilcDatePayed:
            columns.push_back({"Bezahlt am", "[" + Field("date_payed") + "]", 2.5, 0, date, ""});
            break;
        case hlilcDateCreated:
            columns.push_back({"Erstellt", "[" + Field("date_created") + "]", 2.4, 0, date, ""});
            break;
        case hlilcPaymentReceived:
            columns.push_back({"Betrag bezahlt", Money(Field("payment_received")), 3, 1, "", ""});
            break;
        case hlilcDiscount:
            columns.push_back({"Rabatt", "[" + Field("discount") + "]", 2, 1, "", ""});
            break;
        case hlilcSkontoPercentage:
            columns.push_back({"Skonto%", "[" + Field("skonto") + "]", 2, 1, "", ""});
            break;
        case hlilcSkontoDays:
            columns.push_back({"Skonto(Tage)", "[" + Field("skontodays") + "]", 2, 1, "", ""});
            break;
        case hlilcVAT:
            columns.push_back({"Mwst.", Money(Field("vat")), 3, 1, "", "vat"});
            break;
        case hlilcTotal:
            columns.push_back({"Betrag (netto)", Money(Field("total")), 3, 1, "", "total"});
            break;
        case hlilcTotalVAT:
            columns.push_back({"Gesamt", Money(Field("totalvat")), 3, 1, "", "totalvat"});
            break;
        case hlilcComment:
            columns.push_back({"Notiz", "[" + Field("comment") + "]", 3, 0, "", ""});
            break;
        default:
            break; // the remaining amount, the reminder, the e-mail and the upload stamp are not printed
        }
    }
    return BuildDocListReport(args, HLInvoiceListPrintStatusText(args.FilterInvoiceState), columns, std::move(dataset),
                              settings);
}

std::shared_ptr<THLRPDataset> HLQuoteListPrintDataset(const std::vector<THLDocListRec>& quotes, int groupBy) {
    auto d = std::make_shared<THLRPDataset>(
        "sqlquery",
        std::vector<std::string>{"quote_nr",     "quotedate",     "quotenumber",  "clientname",    "quotename",
                                 "date_printed", "date_accepted", "date_created", "discount",      "state",
                                 "vat",          "total",         "totalvat",     "currency_lcid", "comment",
                                 "groupkey",     "groupcaption",  "userdefined1", "userdefined2",  "userdefined3",
                                 "userdefined4", "userdefined5",  "userdefined6", "userdefined7",  "userdefined8",
                                 "userdefined9", "userdefined10", "samegroup",    "sameall"});
    const auto day = [](TDateTime t) { return t == 0 ? Variant() : Variant::FromDateTime(t); };
    const auto key = [groupBy](const THLDocListRec& r) { return QuoteGroupKey(r, groupBy); };
    TCurrencies currencies = CurrenciesOf(quotes, key);
    for (const THLDocListRec& r : quotes) {
        std::vector<Variant> row;
        row.reserve(29);
        row.emplace_back(r.nr);
        row.push_back(day(r.date));
        row.emplace_back(r.number);
        row.emplace_back(r.clientname);
        row.emplace_back(r.name);
        for (TDateTime when : {r.date_printed, r.date_accepted, r.date_created}) row.push_back(day(when));
        row.emplace_back(r.discountpercentage == 0 ? std::string()
                                                   : std::to_string(static_cast<int>(r.discountpercentage)) + "%");
        row.emplace_back(HLGetQuoteStateText(r.state));
        row.emplace_back(r.vat);
        row.emplace_back(r.total);
        row.emplace_back(r.total + r.vat);
        row.emplace_back(static_cast<std::int64_t>(r.currency_lcid));
        row.emplace_back(Trim(r.nodecomment));
        row.emplace_back(key(r));
        row.emplace_back(QuoteGroupCaption(r, groupBy));
        for (const std::string& u : r.userdef) row.push_back(Variant(u));
        row.push_back(Variant(static_cast<std::int64_t>(currencies.Groups[key(r)].size() == 1)));
        row.push_back(Variant(static_cast<std::int64_t>(currencies.All.size() == 1)));
        d->AddRow(row);
    }
    return d;
}

std::string HLQuoteListPrintStatusText(TqdHLTreeQuoteFilterState state) {
    switch (state) {
    case hlqfsAccepted:
        return "Angenommen";
    case hlqfsDeclined:
        return "Abgelehnt";
    case hlqfsFinished:
        return "Abgeschlossene";
    case hlqfsUnprinted:
        return "Noch nicht gedruckt / verschickt";
    case hlqfsPrinted:
        return "Gedruckt / Verschickt";
    case hlqfsSent:
        return "Offene";
    default:
        return std::string();
    }
}

std::unique_ptr<THLReport> HLQuoteListBuildReport(const THLInvoiceListPrintArgs& args, TqdHLTreeQuoteFilterState state,
                                                  std::shared_ptr<THLRPDataset> dataset,
                                                  const THLFRCreateSettings& settings) {
    const std::string date = "dd.mm.yyyy";
    const auto text = [](const char* field) { return "[" + Field(field) + "]"; };
    std::vector<TPrintColumn> columns;
    for (int c : args.VisibleColumns) {
        if (c >= hlqlcUserDefined1 && c < hlqlcCount) {
            const int k = c - hlqlcUserDefined1;
            const std::string name = "userdefined" + std::to_string(k + 1);
            columns.push_back(
                {args.UserFieldNames[k].empty() ? "Benutzerdefiniert " + std::to_string(k + 1) : args.UserFieldNames[k],
                 "[" + Field(name.c_str()) + "]", 3, 0, "", ""});
            continue;
        }
        switch (c) {
        case hlqlcQuotedate:
            columns.push_back({"Angebotsdatum", text("quotedate"), 3, 0, date, ""});
            break;
        case hlqlcQuotenumber:
            columns.push_back({"Angebotsnr.", text("quotenumber"), 3, 0, "", ""});
            break;
        case hlqlcClientname:
            columns.push_back({"Kunde", text("clientname"), 5, 0, "", ""});
            break;
        case hlqlcQuotename:
            columns.push_back({"Betreff", text("quotename"), 6, 0, "", ""});
            break;
        case hlqlcPrintDate:
            columns.push_back({"Gedruckt am", text("date_printed"), 2.8, 0, date, ""});
            break;
        case hlqlcDateAccepted:
            columns.push_back({"Angenommen am", text("date_accepted"), 2.9, 0, date, ""});
            break;
        case hlqlcDateCreated:
            columns.push_back({"Erstellt", text("date_created"), 2.4, 0, date, ""});
            break;
        case hlqlcDiscount:
            columns.push_back({"Rabatt", text("discount"), 1.7, 1, "", ""});
            break;
        case hlqlcState:
            columns.push_back({"Status", text("state"), 3, 0, "", ""});
            break;
        case hlqlcVAT:
            columns.push_back({"Mwst.", Money(Field("vat")), 3, 1, "", "vat"});
            break;
        case hlqlcTotal:
            columns.push_back({"Betrag (netto)", Money(Field("total")), 3, 1, "", "total"});
            break;
        case hlqlcTotalVAT:
            columns.push_back({"Gesamt", Money(Field("totalvat")), 3, 1, "", "totalvat"});
            break;
        default:
            break;
        }
    }
    return BuildDocListReport(args, HLQuoteListPrintStatusText(state), columns, std::move(dataset), settings);
}

std::string HLInvoiceListPrintFileName(const THLInvoiceListPrintArgs& args) {
    std::string name;
    for (const std::string* part : {&args.ClientName, &args.ProjectName, &args.DateRange})
        if (!part->empty()) name += *part + "_";
    if (!name.empty()) name.pop_back();
    return name;
}

} // namespace hl
