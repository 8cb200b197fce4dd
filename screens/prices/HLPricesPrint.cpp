#include "screens/prices/HLPricesPrint.h"

#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPDataset.h"
#include "screens/prices/HLPricegroupRatesRules.h"
#include "screens/prices/HLPricetableDaysRules.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <algorithm>

namespace hl {

namespace {

struct TPrintColumn {
    int Column;
    const char* Caption;
    const char* Field;
    double Width; // cm
    int HAlign;   // 0 left, 1 right
};

template <typename TRec> std::vector<TRec> RowsOf(const TqdHLListCore& list) {
    std::vector<TRec> rows;
    for (const auto& child : list.Nodes().Root().Children)
        if (const auto* r = std::any_cast<TRec>(&child->Record)) rows.push_back(*r);
    return rows;
}

// The report of the title over the dataset with the printed columns among the visible ones, in their order.
std::unique_ptr<THLReport> BuildListReport(const char* name, const char* title, const std::vector<int>& visible,
                                           const std::vector<TPrintColumn>& printed,
                                           std::shared_ptr<THLRPDataset> dataset, const THLFRCreateSettings& settings) {
    if (!dataset || dataset->RowCount() == 0) return nullptr;
    THLFRReportArgs args;
    args.ReportTitle = title;
    args.Dataset = dataset;
    std::unique_ptr<THLReport> report = CreateReport(args, settings);
    report->Template().Name = name;
    THLRPPage* page = GetReportPage(*report);
    const THLFRFontSizes sizes = GetReportFontSizes(report->Template(), 0);
    THLRPBand* header = AddReportColumnHeader(*page, sizes.HeaderFontSize, 1.0);
    THLRPBand* master = AddReportMasterData(*report, *page, "sqlquery", "MasterData", dataset, 0.5, 7, "");
    master->Stretch = true;
    master->AlternateRowColor = GetReportAlternateRowColor(report->Template());
    double left = 0;
    for (int column : visible) {
        const auto c = std::find_if(printed.begin(), printed.end(),
                                    [column](const TPrintColumn& p) { return p.Column == column; });
        if (c == printed.end()) continue;
        AddReportColumnHeaderMemo(*header, c->Caption, c->HAlign, c->Width, HLRPcm(left), 0, 0, left == 0);
        AddReportDataMemo(*master, std::string("[<sqlquery.\"") + c->Field + "\">]", c->HAlign, c->Width, left, 0, 0,
                          "", 0, false, sizes.DataFontSize);
        left += c->Width;
    }
    return report;
}

} // namespace

std::vector<int> HLPricesPrintColumns(const TqdHLListCore& list) {
    std::vector<std::pair<int, int>> shown; // position, column
    const THLTreeColumns& columns = list.Columns();
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].Visible) shown.emplace_back(columns[c].Position, static_cast<int>(c));
    std::sort(shown.begin(), shown.end());
    std::vector<int> out;
    for (const auto& [position, column] : shown) out.push_back(column);
    return out;
}

std::vector<TPricetableDayRec> HLPricetableDaysPrintRows(const TqdHLListCore& list) {
    return RowsOf<TPricetableDayRec>(list);
}

std::shared_ptr<THLRPDataset> HLPricetableDaysPrintDataset(const std::vector<TPricetableDayRec>& rows) {
    auto d = std::make_shared<THLRPDataset>(
        "sqlquery",
        std::vector<std::string>{"pricetableday_nr", "pricetable_nr", "date_fromtime", "date_tilltime", "factor",
                                 "active", "weekday_start", "weekday_end", "weekday_start_text", "weekday_end_text",
                                 "date_fromtime_text", "date_tilltime_text", "active_text", "factor_text"});
    for (const TPricetableDayRec& r : rows)
        d->AddRow(
            {Variant(r.Pricetableday_Nr), Variant(r.Pricetable_Nr), Variant::FromDateTime(r.date_fromtime),
             Variant::FromDateTime(r.date_tilltime), Variant(static_cast<double>(r.factor)), Variant(r.active),
             Variant(r.weekday_start), Variant(r.weekday_end), Variant(HLPricetableDayCellText(r, hlptdcWeekdayStart)),
             Variant(HLPricetableDayCellText(r, hlptdcWeekdayEnd)), Variant(HLPricetableDayCellText(r, hlptdcFromTime)),
             Variant(HLPricetableDayCellText(r, hlptdcTillTime)), Variant(HLPricetableDayCellText(r, hlptdcActive)),
             Variant(HLPricetableDayCellText(r, hlptdcFactor))});
    return d;
}

std::unique_ptr<THLReport> HLPricetableDaysBuildReport(const std::vector<int>& visibleColumns,
                                                       std::shared_ptr<THLRPDataset> dataset,
                                                       const THLFRCreateSettings& settings) {
    static const std::vector<TPrintColumn> printed = {
        {hlptdcWeekdayStart, "Tag von", "weekday_start_text", 2.5, 0},
        {hlptdcWeekdayEnd, "Tag bis", "weekday_end_text", 2.5, 0},
        {hlptdcFromTime, "Von", "date_fromtime_text", 2, 0},
        {hlptdcTillTime, "Bis", "date_tilltime_text", 2, 0},
        {hlptdcActive, "Aktiv", "active_text", 2, 0},
        {hlptdcFactor, "Faktor", "factor_text", 2, 1},
    };
    return BuildListReport("PricetableDays", "Tagesfaktoren", visibleColumns, printed, std::move(dataset), settings);
}

std::vector<TPricegroupRateRec> HLPricegroupRatesPrintRows(const TqdHLListCore& list) {
    return RowsOf<TPricegroupRateRec>(list);
}

std::shared_ptr<THLRPDataset> HLPricegroupRatesPrintDataset(const std::vector<TPricegroupRateRec>& rows) {
    auto d = std::make_shared<THLRPDataset>("sqlquery", std::vector<std::string>{"pricegrouprate_nr",
                                                                                 "pricetable_nr",
                                                                                 "pricegroup_nr",
                                                                                 "pricegroupname",
                                                                                 "priceperunit",
                                                                                 "priceperday",
                                                                                 "priceperdaythreshold",
                                                                                 "billingunit",
                                                                                 "fulltimestampmode",
                                                                                 "fulltimestampthreshold",
                                                                                 "active",
                                                                                 "date_created",
                                                                                 "creatorname",
                                                                                 "currency_lcid",
                                                                                 "comment",
                                                                                 "priceperunit_text",
                                                                                 "priceperday_text",
                                                                                 "priceperdaythreshold_text",
                                                                                 "billingunit_text",
                                                                                 "fulltimestampmode_text",
                                                                                 "fulltimestampthreshold_text",
                                                                                 "active_text",
                                                                                 "date_created_text"});
    const auto text = [](const TPricegroupRateRec& r, int column) {
        const std::string t = HLPricegroupRateCellText(r, column);
        return Variant(t == " " ? std::string() : t);
    };
    for (const TPricegroupRateRec& r : rows)
        d->AddRow({Variant(r.pricegrouprate_nr),
                   Variant(r.Pricetable_Nr),
                   Variant(r.Pricegroup_Nr),
                   Variant(r.pricegroupname),
                   Variant(r.priceperunit),
                   Variant(r.priceperday),
                   Variant(static_cast<double>(r.priceperdaythreshold)),
                   Variant(r.billingunit),
                   Variant(static_cast<int>(r.fulltimestampmode)),
                   Variant(r.fulltimestampthreshold),
                   Variant(r.active),
                   Variant::FromDateTime(r.date_created),
                   Variant(r.creatorname),
                   Variant(r.currency_lcid),
                   Variant(r.nodecomment),
                   text(r, hlpgrcPricePerUnit),
                   text(r, hlpgrcPricePerDay),
                   text(r, hlpgrcPricePerDayThreshold),
                   text(r, hlpgrcBillingUnit),
                   text(r, hlpgrcFulltimestampmode),
                   text(r, hlpgrcFulltimestampthreshold),
                   text(r, hlpgrcActive),
                   text(r, hlpgrcDateCreated)});
    return d;
}

std::unique_ptr<THLReport> HLPricegroupRatesBuildReport(const std::vector<int>& visibleColumns,
                                                        std::shared_ptr<THLRPDataset> dataset,
                                                        const THLFRCreateSettings& settings) {
    static const std::vector<TPrintColumn> printed = {
        {hlpgrcPricegroupname, "Bezeichnung", "pricegroupname", 5, 0},
        {hlpgrcActive, "Aktiv", "active_text", 2, 0},
        {hlpgrcPricePerUnit, "Preis pro Einheit", "priceperunit_text", 2, 1},
        {hlpgrcBillingUnit, "Einheit", "billingunit_text", 2, 1},
        {hlpgrcFulltimestampmode, "Runden bei Erfassen", "fulltimestampmode_text", 2.5, 0},
        {hlpgrcFulltimestampthreshold, "Runden ab", "fulltimestampthreshold_text", 2, 0},
        {hlpgrcPricePerDay, "Tagessatz", "priceperday_text", 2.5, 1},
        {hlpgrcPricePerDayThreshold, "Tagessatz ab", "priceperdaythreshold_text", 2.5, 0},
        {hlpgrcDateCreated, "Erstellt am", "date_created_text", 2.1, 0},
        {hlpgrcCreatorname, "Erstellt von", "creatorname", 3, 0},
        {hlpgrcComment, "Kommentar", "comment", 3, 0},
    };
    return BuildListReport("PricegroupRates", "Abrechnungssätze", visibleColumns, printed, std::move(dataset),
                           settings);
}

} // namespace hl
