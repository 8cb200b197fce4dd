/*
 * Turns the rows and visible columns of the price, catalogue and project item lists into printable
 * reports. Row records are written to a dataset named sqlquery, which goes with a table of
 * printable columns to one shared builder for widths, headings, groups, data and sums. Bands find
 * their data by field name, so the names in column tables, groups and datasets must agree. For
 * project items the print options are read first, then the header texts are filled in, and only
 * then are dataset and report built. A report over no rows is a null pointer.
 */
#include "screens/prices/HLPricesPrint.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTranslate.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsText.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsEnumTextsDB.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPDataset.h"
#include "screens/prices/HLPricegroupRatesRules.h"
#include "screens/prices/HLPricetableDaysRules.h"
#include "screens/prices/HLTreeCatalogItems.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <algorithm>

namespace hl {

namespace {

// Ties a column of the list to its heading and to the dataset field printed under it. Caption and
// Field are bare pointers, so their texts must live until the report is built.
struct TPrintColumn {
    int Column;
    const char* Caption;
    const char* Field;
    double Width; // cm
    int HAlign;   // 0 left, 1 right
    // A field of colours: a small square of the row's colour in front of the text (none without a colour).
    const char* ColorField = nullptr;
    // A text column that takes the width the others leave when it is the first such column shown (a column of
    // width 0 always does).
    bool Fills = false;
};

// Copies the records of the nodes directly under the root, in their order. A node whose record is
// of another type gives a null any_cast and is skipped. Deeper nodes are not visited, so this
// suits only flat lists.
template <typename TRec> std::vector<TRec> RowsOf(const TqdHLListCore& list) {
    std::vector<TRec> rows;
    for (const auto& child : list.Nodes().Root().Children)
        if (const auto* r = std::any_cast<TRec>(&child->Record)) rows.push_back(*r);
    return rows;
}

// A report group: the field that starts a new group and the field of its caption.
struct TPrintGroup {
    // Compared to find where a group begins; it can be a key that is not itself printed, so two
    // groups with the same caption stay apart.
    const char* Field;
    // The dataset field whose text the group header shows.
    const char* Caption;
    // With colours printed: the field of the caption's fill (none: light grey), or of the square in front of it.
    const char* ColorField = nullptr;
    // Has an effect only together with ColorField and with PrintColors set in the report
    // arguments.
    bool Square = false;
};

// A column summed under its data in the group footers and the report summary: the dataset's amount field.
struct TPrintSum {
    // Matched against the shown columns: a sum whose column is hidden is not printed.
    int Column;
    // A numeric field for SUM, separate from the formatted text that the column itself prints.
    const char* Field;
};

// The report of the title over the dataset with the printed columns among the visible ones, in their order, and
// the groups from the outer one in; with report arguments their title, header, orientation, font size and page
// breaks per group.
std::unique_ptr<THLReport> BuildListReport(const char* name, const char* title, const std::vector<int>& visible,
                                           const std::vector<TPrintColumn>& printed,
                                           std::shared_ptr<THLRPDataset> dataset, const THLFRCreateSettings& settings,
                                           const std::vector<TPrintGroup>& groups = {},
                                           const THLProjectItemsPrintArgs* look = nullptr,
                                           const std::vector<TPrintSum>& sums = {}) {
    // Callers must expect a null pointer: a missing dataset or one without rows gives no report at
    // all.
    if (!dataset || dataset->RowCount() == 0) return nullptr;
    // The printed columns in the list's order; a list wider than the portrait page prints in landscape, and a
    // column of width 0 takes what the others leave.
    std::vector<TPrintColumn> shown;
    // The summed width in cm of the columns other than the filling one.
    double fixed = 0;
    TPrintColumn* filling = nullptr;
    // The visible columns give the order and the table gives the layout. A visible column without
    // an entry in the table is left out silently; the builders use this to drop a column that a
    // group header already shows.
    for (int column : visible) {
        const auto c = std::find_if(printed.begin(), printed.end(),
                                    [column](const TPrintColumn& p) { return p.Column == column; });
        if (c == printed.end()) continue;
        shown.push_back(*c);
    }
    // Runs only after shown is complete, because filling points into that vector and would dangle
    // if it grew afterwards.
    for (TPrintColumn& c : shown) {
        if (!filling && (c.Width == 0 || c.Fills))
            filling = &c;
        else
            fixed += c.Width;
    }
    // With report arguments the chosen orientation decides, whatever the widths are. Otherwise the
    // fixed widths decide: the day factors with all columns need 13 cm and stay in portrait, while
    // the rates need 28.6 cm and turn to landscape.
    const bool landscape = look ? look->Orientation == 1 : fixed > 18.0;
    const double pageWidth = landscape ? 27.0 : 18.0;
    // Columns that do not fit the paper all narrow alike (their texts step down or wrap), so that none is cut off;
    // the filling column keeps at least 3 cm.
    constexpr double kFillFloor = 3.0;
    // What the other columns may take together: in landscape 27 cm, or 24 cm when a filling column
    // must keep its 3 cm.
    const double room = pageWidth - (filling ? kFillFloor : 0.0);
    // All fixed columns shrink by the same factor. The rates with all columns shown need 28.6 cm
    // and have 27, so each is multiplied by about 0.944 and the name column goes from 5 to about
    // 4.72 cm.
    if (fixed > room && fixed > 0)
        for (TPrintColumn& c : shown)
            if (&c != filling) c.Width *= room / fixed;
    // The fixed columns now take at most room, hence the min. With 20.3 cm of them in landscape
    // the filling column gets 6.7 cm; with 24.3 cm they have been narrowed to 24 and it gets its
    // floor of 3 cm.
    if (filling) filling->Width = std::max(kFillFloor, pageWidth - std::min(fixed, room));
    THLFRReportArgs args;
    // Stands only when there are no report arguments; otherwise their title replaces it below.
    args.ReportTitle = title;
    args.Dataset = dataset;
    args.Orientation = landscape ? 1 : 0;
    if (look) {
        args.ReportTitle = look->Title;
        args.TemplateName = look->TemplateName;
        args.ShowHeader = look->ShowHeader;
        args.ShowSignatureField = look->ShowSignatureField;
        args.ClientName = look->ClientName;
        args.ProjectName = look->ProjectName;
        args.ProjectNumber = look->ProjectNumber;
        args.UserName = look->UserName;
        args.DateRange = look->DateRange;
        args.BookingArchiveName = look->BookingArchiveName;
    }
    std::unique_ptr<THLReport> report = CreateReport(args, settings);
    report->Template().Name = name;
    THLRPPage* page = GetReportPage(*report);
    // The same sizes are used for the headings, the data and the sums, so that a chosen font size
    // changes the whole table. Without report arguments mode 0 is used.
    const THLFRFontSizes sizes = GetReportFontSizes(report->Template(), look ? look->FontSizeMode : 0);
    THLRPBand* header = AddReportColumnHeader(*page, sizes.HeaderFontSize, 1.0);
    int level = 0;
    // The groups come from the outer one in, and level counts them from 0. Level 0 gets the page
    // break and the name GroupHeader0, to which GroupFooter0 belongs.
    for (const TPrintGroup& g : groups) {
        THLRPBand* band =
            AddReportGroupHeader(*page, std::string("<sqlquery.\"") + g.Field + "\">", true, 0.8, 5 + level);
        band->Name = "GroupHeader" + std::to_string(level);
        // Only the outer group may start a page; an inner group breaking as well would leave a
        // page for each of its captions.
        band->StartNewPage = look && look->NewPagePerGroup && level == 0;
        THLRPObject* memo =
            AddReportGroupHeaderMemo(*band, std::string("[<sqlquery.\"") + g.Caption + "\">]", level, level == 0, 0);
        // Without report arguments there are no colours, even when the group names a colour field.
        if (g.ColorField && look && look->PrintColors) {
            const std::string field = std::string("<sqlquery.\"") + g.ColorField + "\">";
            if (!g.Square) {
                AddReportFieldColorRules(*memo, field, 0xF9F9F9);
            } else {
                // A square of the colour at the left, the caption after it.
                const double side = 0.6;
                THLRPObject* square = AddReportShape(*band, 0, 0, 0.1, side, side);
                square->Align = 0; // its own size, not the band's width
                square->Name = "shapeCategoryGroup";
                // A colour of 0, which stands for none chosen, or a negative one hides the square.
                square->VisibleWhen = field + " > 0";
                // The condition holds for every row, so the fill is taken from the field of the
                // row at hand instead of being fixed when the report is built.
                THLRPRule fill;
                fill.When = "true";
                fill.FillFrom = field;
                square->Rules.push_back(fill);
                // Moves the caption behind the square, by 0.6 cm for the square and 0.1 cm of
                // space.
                memo->Left += HLRPcm(side + 0.1);
                // Takes the same 0.7 cm off the width so that the right edge stays where it was; a
                // memo no wider than that is left alone, since its width would become zero or
                // negative.
                if (memo->Width > HLRPcm(side + 0.1)) memo->Width -= HLRPcm(side + 0.1);
            }
        }
        ++level;
    }
    // The dataset name sqlquery is the one in all field expressions here, and the band name
    // MasterData is the one the sums refer to. Renaming either needs the same change in those
    // expressions.
    THLRPBand* master = AddReportMasterData(*report, *page, "sqlquery", "MasterData", dataset, 0.5, 7, "");
    master->Stretch = true;
    master->AlternateRowColor = GetReportAlternateRowColor(report->Template());
    // The left edge of the next column in cm. Heading and data of a column both start from it,
    // which keeps them in line.
    double left = 0;
    std::vector<std::pair<const TPrintSum*, const THLRPObject*>> summed; // a sum and the data memo it goes under
    for (const TPrintColumn& c : shown) {
        // the heading is named for its column, so that one leaving the paper is marked and the print warns of it
        // a gap of 2 on either side keeps a right-aligned value apart from the text of the next column
        AddReportColumnHeaderMemoGap2(*header, c.Caption, c.HAlign, c.Width, HLRPcm(left), 0, left == 0)->Name =
            std::string("memLabel_") + c.Field;
        // The square takes 0.2 cm from its own column: the text starts that much further right and
        // is that much narrower, so the columns after it do not move.
        const double square = c.ColorField ? 0.2 : 0;
        THLRPObject* data = AddReportDataMemo(*master, std::string("[<sqlquery.\"") + c.Field + "\">]", c.HAlign,
                                              c.Width - square, left + square, 0, 2, "", 0, false, sizes.DataFontSize);
        data->Name = std::string("mem_") + c.Field;
        if (c.ColorField) {
            const std::string field = std::string("<sqlquery.\"") + c.ColorField + "\">";
            THLRPObject* shape = AddReportShape(*master, 0, left, 0.15, square, square);
            shape->Align = 0;
            shape->Name = "shapeCategory";
            // A row without a colour shows no square, but its text keeps the same indent, so the
            // texts of the column stay in line.
            shape->VisibleWhen = field + " > 0";
            THLRPRule colour;
            colour.When = "true";
            colour.FillFrom = field;
            shape->Rules.push_back(colour);
        }
        // Remembers the data memo so that the sums can later take over its position and width. The
        // pointers into sums hold for the length of this call only.
        for (const TPrintSum& sum : sums)
            if (sum.Column == c.Column) summed.emplace_back(&sum, data);
        left += c.Width;
    }
    // Lists without sums end here, and so does a list whose summed columns are all hidden; neither
    // gets group footers or a summary.
    if (summed.empty()) return report;
    // The sums of each group (the inner one first) and of the report, in the rows' currency; a group or a report
    // of several currencies adds nothing up.
    const std::string lcid = "<sqlquery.\"currency_lcid\">";
    // The smallest and the largest currency identifier are equal only when all rows in the scope
    // share one currency. Rows with 1031 and 1031 are added up; rows with 1031 and 1033 give an
    // empty caption and empty sums instead of a meaningless total.
    const std::string same = "(MIN(" + lcid + ",MasterData) = MAX(" + lcid + ",MasterData))";
    // Fills a group footer or the summary in the same way; caption gives both the printed word and
    // the names of the memos. The scope of SUM, MIN and MAX follows from the band that the memos
    // stand on.
    const auto fill = [&](THLRPBand& band, const char* caption, const char* style) {
        AddReportNamedMemo(band, std::string("mem") + caption, std::string("[iif(") + same + ",'" + caption + ":','')]",
                           0, 0, 0.6, 3, 0, 0, sizes.HeaderFontSize, false, true, "")
            ->Style = style;
        // The sum is formatted with the currency of a row at hand, which is enough because the
        // expression prints only when all rows have the same one.
        for (const auto& [sum, data] : summed) {
            THLRPObject* memo = AddReportNamedMemo(band, std::string("mem") + caption + "_" + sum->Field,
                                                   "[iif(" + same + ",HLFormatCurrency(SUM(<sqlquery.\"" + sum->Field +
                                                       "\">,MasterData,1)," + lcid + "),'')]",
                                                   0, 0, 0.6, 3, 0, 1, sizes.HeaderFontSize, false, true, "");
            // Replaces the zero position and the default width given above by those of the data
            // memo, so that each sum stands exactly under its column with the same gap, even after
            // columns were narrowed.
            memo->Left = data->Left;
            memo->Width = data->Width;
            memo->GapX = data->GapX;
            memo->Font.Style = 1;
            memo->Style = style;
        }
    };
    // Tests before it decrements, so the body sees the indexes from the last group down to 0 and
    // an empty list runs no pass; a plain countdown with g >= 0 would never end on an unsigned
    // type.
    for (std::size_t g = groups.size(); g-- > 0;) {
        // The added hundredths keep the footers in this order: of two groups the inner one gets
        // 7.61 and the outer one 7.62.
        THLRPBand* footer =
            AddReportGroupFooter(*page, false, 0, 0.6, 7.6 + 0.01 * static_cast<double>(groups.size() - g), 0);
        footer->Name = "GroupFooter" + std::to_string(g);
        // With two groups the inner footer gets the style subgroupheader and the outer one
        // groupfooter. A single group counts as an outer one and gets groupfooter.
        fill(*footer, "Summe", g + 1 == groups.size() && groups.size() > 1 ? "subgroupheader" : "groupfooter");
    }
    // The summary is added with or without groups, so an ungrouped list still ends with its
    // totals.
    fill(*AddReportSummary(*page, 0.6), "Gesamt", "reportsum");
    return report;
}

} // namespace

// Gives the visible columns from left to right as the user has arranged them. The index of a
// column in the list is its column constant, which is what the tables of printed columns are
// matched against.
std::vector<int> HLPricesPrintColumns(const TqdHLListCore& list) {
    std::vector<std::pair<int, int>> shown; // position, column
    const THLTreeColumns& columns = list.Columns();
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].Visible) shown.emplace_back(columns[c].Position, static_cast<int>(c));
    // Pairs sort by position first, then by column number. Columns 0, 1 and 2 at the positions 2,
    // 0 and 1 come out as 1, 2, 0.
    std::sort(shown.begin(), shown.end());
    std::vector<int> out;
    for (const auto& [position, column] : shown) out.push_back(column);
    return out;
}

std::vector<TPricetableDayRec> HLPricetableDaysPrintRows(const TqdHLListCore& list) {
    return RowsOf<TPricetableDayRec>(list);
}

// Holds each value raw and, where the list shows it differently, once more as the list's cell
// text; the report prints the text fields.
std::shared_ptr<THLRPDataset> HLPricetableDaysPrintDataset(const std::vector<TPricetableDayRec>& rows) {
    auto d = std::make_shared<THLRPDataset>(
        "sqlquery",
        std::vector<std::string>{"pricetableday_nr", "pricetable_nr", "date_fromtime", "date_tilltime", "factor",
                                 "active", "weekday_start", "weekday_end", "weekday_start_text", "weekday_end_text",
                                 "date_fromtime_text", "date_tilltime_text", "active_text", "factor_text"});
    // The values are matched to the field names by their order alone. A new field must be put at
    // the same place in both lists, or every value after it lands under a wrong name.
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
    // No column fills here, so a narrow selection leaves the rest of the page empty instead of
    // stretching.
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

// Carries the raw values of a rate first and then the cell texts. The texts come from the same
// function as the list's cells, so the paper shows the same rounding modes, units and prices as
// the screen.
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
    // The list writes an empty cell as one blank; the paper gets a truly empty text instead. Only
    // a text that is exactly one blank is changed.
    const auto text = [](const TPricegroupRateRec& r, int column) {
        const std::string t = HLPricegroupRateCellText(r, column);
        return Variant(t == " " ? std::string() : t);
    };
    // The order must follow the field names above: fifteen raw values, then eight texts, where the
    // order of prices and units differs from that of the list's columns.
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
    // All eleven columns together are 28.6 cm wide, more than a landscape page holds, so showing
    // all of them narrows each one a little.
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

// Unlike the flat lists this one looks at all nodes of the tree, not only those under the root.
// Nodes for which TemplateOf gives null are left out.
std::vector<TCatalogItemRec> HLCatalogItemsPrintRows(const TqdHLListCore& list) {
    std::vector<TCatalogItemRec> rows;
    for (const THLTreeNode* node : list.Nodes().All())
        if (const TCatalogItemRec* r = THLCatalogItemsBinding::TemplateOf(*node)) rows.push_back(*r);
    return rows;
}

// Prepares the texts of the catalogue report. The fields for category and currency are there
// twice: the raw value that starts a group, and a caption that has a replacement text when the
// value is missing.
std::shared_ptr<THLRPDataset> HLCatalogItemsPrintDataset(const std::vector<TCatalogItemRec>& rows) {
    auto d = std::make_shared<THLRPDataset>(
        "sqlquery",
        std::vector<std::string>{"catalogitem_nr", "itemnumber", "itemname", "comment", "active_text",
                                 "itemcategory_nr", "itemcategoryname", "category_text", "currency_lcid",
                                 "currency_text", "price_payable_text", "price_accountable_text", "quantity_text",
                                 "total_payable_text", "total_accountable_text", "margin_text"});
    for (const TCatalogItemRec& r : rows) {
        // This one item prints neither single prices nor a quantity, only its totals and margin.
        const bool billingPeriod = r.CatalogItem_Nr == kHLCatalogBillingPeriodItem;
        // The totals are worked out here from price, quantity and unit. A quantity of 3 at 10.00
        // and 15.00 gives totals of 30.00 and 45.00 and a margin of 15.00; for a percent unit the
        // product is divided by 100.
        const Currency payable = HLCatalogItemTotal(r.PricePayable, r.quantity, r.itemunit_nr);
        const Currency accountable = HLCatalogItemTotal(r.PriceAccountable, r.quantity, r.itemunit_nr);
        const auto money = [&r](Currency c) { return HLFormatCurrencyTwoDecimals(r.currency_lcid, true, c); };
        // The margin is the difference of the two totals, not of the single prices, so the
        // quantity is already in it. The order of the values must match the field names above.
        d->AddRow({Variant(r.CatalogItem_Nr), Variant(r.itemnumber), Variant(r.nodetext), Variant(r.nodecomment),
                   Variant(std::string(r.active ? "J" : "N")), Variant(r.itemcategory_nr), Variant(r.itemcategoryname),
                   Variant(r.itemcategoryname.empty() ? std::string("< ohne Kategorie >") : r.itemcategoryname),
                   Variant(r.currency_lcid),
                   Variant(r.currency_lcid > 0 ? HLGetCurrency(r.currency_lcid) : std::string("< Ohne Währung >")),
                   Variant(billingPeriod ? std::string() : money(r.PricePayable)),
                   Variant(billingPeriod ? std::string() : money(r.PriceAccountable)),
                   Variant(billingPeriod ? std::string() : FormatFloat("0.00", r.quantity) + " " + r.itemunit),
                   Variant(money(payable)), Variant(money(accountable)), Variant(money(accountable - payable))});
    }
    return d;
}

// Nothing here sorts the rows, so with grouping they must already come with the rows of one group
// together, by currency first and then by category.
std::unique_ptr<THLReport> HLCatalogItemsBuildReport(const std::vector<int>& visibleColumns,
                                                     std::shared_ptr<THLRPDataset> dataset, bool byCurrency,
                                                     bool byCategory, const THLFRCreateSettings& settings) {
    std::vector<TPrintColumn> printed = {
        {hlcicItemnumber, "Nr.", "itemnumber", 1.3, 0},
        {hlcicActive, "Aktiv", "active_text", 1.8, 0},
        {hlcicItemname, "Leistung", "itemname", 0, 0}, // the rest of the width
        {hlcicPricePayable, "Preis (EK)", "price_payable_text", 3.0, 1},
        {hlcicPriceAccountable, "Preis (VK)", "price_accountable_text", 3.0, 1},
        {hlcicQuantity, "Menge", "quantity_text", 2.2, 1},
        {hlcicTotalPayable, "Gesamt(EK)", "total_payable_text", 3.0, 1},
        {hlcicTotalAccountable, "Gesamt(VK)", "total_accountable_text", 3.0, 1},
        {hlcicMargin, "Gewinn", "margin_text", 3.0, 1},
    };
    // Grouped by category, the group header names it, so the column is left out. Without that
    // grouping all fixed columns come to 24.3 cm, just over the 24 cm beside the filling column,
    // and are narrowed slightly.
    if (!byCategory) printed.push_back({hlcicCategory, "Kategorie", "category_text", 4.0, 0});
    std::vector<TPrintGroup> groups;
    // The order of these two lines makes the currency the outer group and the category the inner
    // one.
    if (byCurrency) groups.push_back({"currency_lcid", "currency_text"});
    if (byCategory) groups.push_back({"itemcategoryname", "category_text"});
    return BuildListReport("Catalogitems", "Leistungsvorlagen", visibleColumns, printed, std::move(dataset), settings,
                           groups);
}

// The short form for callers without print options: it builds the same dataset with the arguments
// in their initial state.
std::shared_ptr<THLRPDataset> HLProjectItemsPrintDataset(const std::vector<THLProjectItemDatasetRow>& rows,
                                                         int groupBy) {
    return HLProjectItemsPrintDataset(rows, groupBy, THLProjectItemsPrintArgs());
}

// Builds the rows of the project item report for one way of grouping. The print arguments must
// already hold the header's client and main project names, because these go into the project names
// of the rows.
std::shared_ptr<THLRPDataset> HLProjectItemsPrintDataset(const std::vector<THLProjectItemDatasetRow>& rows, int groupBy,
                                                         const THLProjectItemsPrintArgs& print) {
    const bool clientNumbers = print.ShowClientNumbers;
    // Builds the project name with the numbers the user asked for; a number that is not wanted is
    // passed as an empty text or 0. withClient is false where a group caption already names the
    // client.
    const auto path = [&print](const TProjectItemRec& r, bool withClient) {
        return HLBuildProjectname(withClient ? r.clientname : std::string(), r.mainprojectname, r.projectname,
                                  print.ShowProjectNumbers ? r.projectnumber : std::string(),
                                  print.ShowClientNumbers ? r.clientid : 0,
                                  print.ShowProjectNumbers ? r.mainprojectnumber : std::string(), print.ClientPlainName,
                                  print.MainProjectName);
    };
    auto d = std::make_shared<THLRPDataset>("sqlquery", std::vector<std::string>{"projectitem_nr",
                                                                                 "projectitemname",
                                                                                 "catalogitemnumber",
                                                                                 "projectname",
                                                                                 "itemcategoryname",
                                                                                 "itemdate_text",
                                                                                 "date_accounted_text",
                                                                                 "username",
                                                                                 "location",
                                                                                 "price_payable_text",
                                                                                 "price_accountable_text",
                                                                                 "quantity_text",
                                                                                 "total_payable_text",
                                                                                 "total_accountable_text",
                                                                                 "total_profit_text",
                                                                                 "vat_text",
                                                                                 "userdefined1",
                                                                                 "userdefined2",
                                                                                 "userdefined3",
                                                                                 "userdefined4",
                                                                                 "userdefined5",
                                                                                 "comment",
                                                                                 "group_key",
                                                                                 "group_text",
                                                                                 "category_text",
                                                                                 "group_color",
                                                                                 "itemcategorycolor",
                                                                                 "currency_lcid",
                                                                                 "sum_payable",
                                                                                 "sum_accountable",
                                                                                 "sum_profit"});
    for (const THLProjectItemDatasetRow& row : rows) {
        // Item must not be null and must point to a living record while this runs; the dataset
        // then works on the values taken from it.
        const TProjectItemRec& r = *row.Item;
        const auto money = [&r](Currency c) { return HLFormatCurrencyTwoDecimals(r.currency_lcid, true, c); };
        // Blanks the two single prices of this item further down, while its quantity and totals
        // are still printed.
        const bool period = r.catalogitem_nr == kHLCatalogBillingPeriodItem;
        std::string key, text;
        // Chooses what separates the groups (key) and what their header shows (text). Projects and
        // clients are keyed by their number, so two of the same name do not fall into one group.
        switch (groupBy) {
        case hlgbpiProject:
            key = r.project_nr;
            text = path(r, true);
            break;
        case hlgbpiUser:
            key = r.username;
            text = r.username.empty() ? "< ohne Mitarbeiter >" : r.username;
            break;
        case hlgbpiMonth:
            // The year in the key keeps the same month of two years apart: an item of March 2024
            // has the key 202403, one of March 2025 has 202503.
            key = FormatDateTime("yyyymm", r.itemdate);
            text = FormatDateTime("mmmm yyyy", r.itemdate);
            break;
        case hlgbpiClient:
            // The key stays the client's number even when the caption shows a client identifier,
            // so switching the numbers on or off does not change the groups.
            key = r.client_nr;
            text = r.clientname.empty() ? "< ohne Kunde >"
                                        : HLBuildClientname(r.clientname, clientNumbers ? r.clientid : 0);
            break;
        case hlgbpiCurrency:
            key = std::to_string(r.currency_lcid);
            text = r.currency_lcid > 0 ? HLGetCurrency(r.currency_lcid) : "< Ohne Währung >";
            break;
        // Key and caption stay empty; the report is then built without this group.
        case hlgbpiNone:
            break;
        // Everything else counts as a user field: hlgbpiUserdef1 + 2 gives index 2, the third
        // field. The clamp keeps a value beyond the five fields inside the array.
        default: {
            const std::string* fields[] = {&r.userdef1, &r.userdef2, &r.userdef3, &r.userdef4, &r.userdef5};
            // Rows with the same content form a group, and empty contents form one of their own
            // under the replacement caption.
            key = *fields[std::clamp(groupBy - hlgbpiUserdef1, 0, 4)];
            text = key.empty() ? "< ohne Inhalt >" : key;
            break;
        }
        }
        // The summed amounts: the prices times the quantity (a hundredth of it in percent), the accountable one only
        // of billable items; the profit is the sum of the rows' profits, as the column shows them.
        const Currency payable = HLCatalogItemTotal(r.PricePayable, r.quantity, r.itemunit_nr);
        const Currency accountable = HLCatalogItemTotal(r.PriceAccountable, r.quantity, r.itemunit_nr);
        // The group caption's colour: the client's or the project's (0: none chosen); other groups have none.
        const long long color = groupBy == hlgbpiClient    ? static_cast<long long>(r.client_color)
                                : groupBy == hlgbpiProject ? static_cast<long long>(r.project_color)
                                                           : -1;
        // The values follow the order of the field names above, 31 in each row. An accounting date
        // of 0 prints as empty, and a quantity shows up to four decimals without trailing zeros,
        // so 1.5 stays 1.5 and 2 stays 2. For an item that is not billable 0 goes into the
        // accountable sum, whatever its column shows.
        d->AddRow(
            {Variant(r.ProjectItem_Nr),
             Variant(r.projectitemname),
             Variant(r.catalogitemnumber),
             Variant(path(r, groupBy != hlgbpiClient)),
             Variant(r.itemcategoryname),
             Variant(DateToStr(r.itemdate)),
             Variant(r.date_accounted != 0 ? DateToStr(r.date_accounted) : std::string()),
             Variant(row.Username),
             Variant(r.location),
             Variant(period ? std::string() : money(row.PricePayable)),
             Variant(period ? std::string() : money(row.PriceAccountable)),
             Variant(FormatFloat("0.####", row.Quantity) + " " + r.itemunitname),
             Variant(money(row.TotalPayable)),
             Variant(money(row.TotalAccountable)),
             Variant(money(row.TotalProfit)),
             Variant(FormatFloat("0.00", r.vatpercentage) + "%"),
             Variant(r.userdef1),
             Variant(r.userdef2),
             Variant(r.userdef3),
             Variant(r.userdef4),
             Variant(r.userdef5),
             Variant(r.nodecomment),
             Variant(key),
             Variant(text),
             Variant(HLCheckGuidNotEmpty(r.itemcategory_nr) ? r.itemcategoryname : std::string("< ohne Kategorie >")),
             Variant(static_cast<int>(color)),
             Variant(static_cast<int>(r.categorycolor)),
             Variant(r.currency_lcid),
             Variant(payable),
             Variant(r.accountable ? accountable : Currency()),
             Variant(row.TotalProfit)});
    }
    return d;
}

// Presets the options offered before a project item print. The slot numbers 0 to 3 of the optional
// parameters are a fixed agreement with HLProjectItemsPrintArgsOf, which reads the answers back by
// the same numbers.
void HLProjectItemsPresetReportOptions(THLReportOptions& o, const std::string& templateName, bool clientsModule,
                                       bool grouped) {
    // Comes first, so that the settings below stand over whatever it puts into the options.
    InitReportOptions(o);
    o.reportname = "Projectitems";
    o.reporttitle = TranslateBusinessTerms("Projektleistungen");
    o.templatename = templateName;
    o.showheader = true;
    o.orientation = 1;
    o.canchangefontsize = true;
    // An empty caption marks an option that does not apply. The value is still preset to true, so
    // reading it back must also look at clientsModule.
    o.arrOptionalParameter[0] = clientsModule ? "Kundennummern anzeigen" : "";
    o.arrOptionalParameterValue[0] = Variant(true);
    o.arrOptionalParameter[1] = "Projektnummern anzeigen";
    o.arrOptionalParameterValue[1] = Variant(true);
    // Page breaks make sense only with groups; the empty caption is what tells the reader of the
    // options that there are none.
    o.arrOptionalParameter[2] = grouped ? "Neue Seite pro Gruppe anfangen" : "";
    o.arrOptionalParameterValue[2] = Variant(false);
    o.arrOptionalParameter[3] = "Kunden-/Projektfarben drucken";
    o.arrOptionalParameterValue[3] = Variant(true);
}

// Translates the chosen options into print arguments. The names for the header stay untouched here
// and are filled in afterwards by HLProjectItemsPrintHeader.
THLProjectItemsPrintArgs HLProjectItemsPrintArgsOf(const THLReportOptions& o, bool clientsModule) {
    THLProjectItemsPrintArgs a;
    a.Title = o.reporttitle;
    a.TemplateName = o.templatename;
    a.ShowHeader = o.showheader;
    a.Orientation = o.orientation;
    a.FontSizeMode = static_cast<int>(o.fontsize);
    a.ShowSignatureField = o.showsignaturefield;
    // Without the clients module the preset true in this slot must not count, hence the second
    // condition.
    a.ShowClientNumbers = clientsModule && o.arrOptionalParameterValue[0].AsBoolean();
    a.ShowProjectNumbers = o.arrOptionalParameterValue[1].AsBoolean();
    // Counts only when the option had a caption, that is, when the list was grouped at the time of
    // the preset.
    a.NewPagePerGroup = !o.arrOptionalParameter[2].empty() && o.arrOptionalParameterValue[2].AsBoolean();
    a.PrintColors = o.arrOptionalParameterValue[3].AsBoolean();
    return a;
}

// Fills in the captions, names and period that depend on the list's filters. It must run after
// ShowClientNumbers is set, because the client's name is built with it, and before the dataset is
// built, because the rows use the names found here.
void HLProjectItemsPrintHeader(THLADConnection& c, const THLUserContext& user, const THLProjectItemsBinding& list,
                               THLProjectItemsPrintArgs& a) {
    // Cleared first, so that a second call does not append five more; the report finds the
    // captions by their index 0 to 4.
    a.UserFieldCaptions.clear();
    for (int n = 0; n < 5; ++n) a.UserFieldCaptions.push_back(list.UserdefCaptionText(n));
    std::string client;
    // A project wins over a client: with a master project the client is looked up from that
    // project, and MasterClient_Nr is used only when there is no project.
    if (HLCheckGuidNotEmpty(list.MasterProject_Nr)) {
        THLDBParams p;
        p.Add("p", Variant(list.MasterProject_Nr));
        a.Project_Nr = list.MasterProject_Nr;
        a.ProjectName = HLGetProjectname(list.MasterProject_Nr, false, false, &c);
        // The join finds a row only for a project with a parent, so a top project leaves the name
        // of the main project empty.
        a.MainProjectName = HLDBOpenSQLFieldValue<std::string>(
            &c,
            "select pp.projectname as mainprojectname from projects p, projects pp where p.project_nr = :p and "
            "p.parent_project_nr = pp.project_nr",
            p, "mainprojectname", std::string(), false);
        client = HLDBOpenSQLFieldValue<std::string>(
            &c, "select c.client_nr from clients c, projects p where p.project_nr = :p and c.client_nr = p.client_nr",
            p, "client_nr", std::string(), false);
        a.ProjectNumber =
            HLDBOpenSQLFieldValue<std::string>(&c, "select p.projectnumber from projects p where p.project_nr = :p", p,
                                               "projectnumber", std::string(), false);
    } else if (HLCheckGuidNotEmpty(list.MasterClient_Nr)) {
        client = list.MasterClient_Nr;
    }
    // Checked again, because a project may have no client; the client's names then stay as they
    // were.
    if (HLCheckGuidNotEmpty(client)) {
        a.Client_Nr = client;
        a.ClientName = HLGetClientname(client, a.ShowClientNumbers, &c);
        // The second name never carries the number. The rows' project names are built with this
        // one.
        a.ClientPlainName = HLGetClientname(client, false, &c);
    }
    if (!list.FilterUser_Nr.empty()) a.UserName = HLGetUsername(user, list.FilterUser_Nr, false, false, true, &c);
    // The header shows either the booking archive or the period: with an archive chosen, the date
    // filter is not mentioned.
    if (list.FilterBookingArchive_Nr.empty())
        a.DateRange = BuildDaterangeText(false, drdmStandard, true, list.FilterDateFrom, list.FilterDateTill);
    else
        a.BookingArchiveName = HLGetBookingArchiveText(list.FilterBookingArchive_Nr, c);
}

// Joins the names that are set with underscores and adds the period: client Kunde and project
// Umbau without a user give Kunde_Umbau_ and then the period.
std::string HLProjectItemsPrintFileName(const THLProjectItemsPrintArgs& a, TDateTime from, TDateTime till) {
    std::string name;
    for (const std::string* part : {&a.ClientName, &a.ProjectName, &a.UserName})
        if (!part->empty()) name += *part + "_";
    name += BuildDaterangeText(true, drdmStandard, true, from, till);
    // Removes the underscore left at the end when the text of the period is empty.
    return TrimTrailingSeparator(name, '_');
}

// Puts together the columns, groups and sums of the project item report. byProject and byCategory
// must fit the grouping used for the dataset, since they decide which columns would only repeat a
// group header.
std::unique_ptr<THLReport> HLProjectItemsBuildReport(const std::vector<int>& visibleColumns,
                                                     std::shared_ptr<THLRPDataset> dataset, bool grouped,
                                                     bool byProject, bool byCategory,
                                                     const THLProjectItemsPrintArgs& print,
                                                     const THLFRCreateSettings& settings) {
    std::vector<TPrintColumn> printed = {
        {hlpicDate, "Erbracht", "itemdate_text", 2.4, 0},
        {hlpicDateAccounted, "Abrechnungsdatum", "date_accounted_text", 2.4, 0},
        {hlpicNumber, "Nr.", "catalogitemnumber", 2, 0},
        {hlpicVat, "Mwst.%", "vat_text", 2, 1},
        {hlpicName, "Leistung", "projectitemname", 0, 0}, // the rest of the width
        {hlpicLocation, "Ort", "location", 4, 0, nullptr, true},
        {hlpicComment, "Kommentar", "comment", 3, 0, nullptr, true},
        {hlpicUsername, "Mitarbeiter", "username", 4, 0},
        {hlpicQuantity, "Menge", "quantity_text", 2.5, 1},
        {hlpicPricePayable, "Einkaufspreis", "price_payable_text", 3, 1},
        {hlpicPriceAccountable, "Verkaufspreis", "price_accountable_text", 3, 1},
        {hlpicTotalPayable, "Gesamt(EK)", "total_payable_text", 3, 1},
        {hlpicTotalAccountable, "Gesamt(VK)", "total_accountable_text", 3, 1},
        {hlpicProfit, "Gewinn", "total_profit_text", 3, 1},
    };
    // the user fields' captions as the list shows them (kept here while the report is built)
    std::vector<std::string> userCaptions;
    // Needed for more than speed: the columns keep pointers into these strings, and a vector that
    // grew would move the strings and leave the pointers dangling. The number must not be smaller
    // than the passes of the loop below.
    userCaptions.reserve(5);
    for (int i = 0; i < 5; ++i) {
        static const char* const fields[] = {"userdefined1", "userdefined2", "userdefined3", "userdefined4",
                                             "userdefined5"};
        const std::vector<std::string>& captions = print.UserFieldCaptions;
        const std::size_t k = static_cast<std::size_t>(i);
        // A missing or empty caption gets a numbered replacement, so the first user field becomes
        // Benutzerdefiniert 1.
        userCaptions.push_back(
            k < captions.size() && !captions[k].empty() ? captions[k] : "Benutzerdefiniert " + std::to_string(i + 1));
        // Relies on the five column constants of the user fields following one another from
        // hlpicUserdef1.
        printed.push_back({hlpicUserdef1 + i, userCaptions.back().c_str(), fields[i], 3, 0});
    }
    if (!byCategory) printed.push_back({hlpicCategory, "Kategorie", "itemcategoryname", 4, 0, "itemcategorycolor"});
    if (!byProject) printed.push_back({hlpicProjectname, "Projektname", "projectname", 4, 0, nullptr, true});
    std::vector<TPrintGroup> groups;
    // The outer group uses the key and caption that the dataset worked out for groupBy; its colour
    // fills the caption.
    if (grouped) groups.push_back({"group_key", "group_text", "group_color"});
    // The inner group when both are wanted, else the only one. Its colour appears as a square in
    // front of the caption, which tells it from the filled outer caption.
    if (byCategory) groups.push_back({"itemcategoryname", "category_text", "itemcategorycolor", true});
    // The sums use separate amount fields, since the total columns hold formatted texts. The title
    // given here is replaced by the one in the print arguments.
    return BuildListReport(
        "Projectitems", "Projektleistungen", visibleColumns, printed, std::move(dataset), settings, groups, &print,
        {{hlpicTotalPayable, "sum_payable"}, {hlpicTotalAccountable, "sum_accountable"}, {hlpicProfit, "sum_profit"}});
}

// The whole way from the list on screen to the report: visible columns, rows, dataset, layout. The
// print arguments must be complete before the call, and the result is null for a list without
// items.
std::unique_ptr<THLReport> HLProjectItemsListReport(const TqdHLListCore& list, const THLProjectItemsBinding& binding,
                                                    const THLProjectItemsPrintArgs& print) {
    std::vector<int> columns = HLPricesPrintColumns(list);
    // Grouped by user or filtered to one user, the column would repeat the same name in every row
    // of a group or of the report, so it is dropped before the widths are shared out.
    if (binding.GroupBy == hlgbpiUser || !binding.FilterUser_Nr.empty())
        std::erase(columns, static_cast<int>(hlpicUsername));
    const bool grouped = binding.GroupBy != hlgbpiNone;
    // The same GroupBy goes into the dataset and into the flags, which keeps the group captions
    // and the omitted columns in agreement.
    return HLProjectItemsBuildReport(
        columns, HLProjectItemsPrintDataset(HLProjectItemsDataset(list.Nodes()), binding.GroupBy, print), grouped,
        binding.GroupBy == hlgbpiProject, binding.GroupByCategory, print,
        HLFRSettingsOf(HLContextSystemSettings(list.UsedContext())));
}

} // namespace hl
