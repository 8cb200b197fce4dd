#pragma once
// The printed lists of the price table dialog, built in code on the report engine over the listed rows (the list's
// order) as the dataset "sqlquery", one column per visible list column in the list's column order: the day entries
// "Tagesfaktoren" ("Erstellt am" is not printed) and the rates "Abrechnungssätze". Building them needs no window.
#include "core/HLIncludesRecords.h"
#include "reporting/HLFRReportCreation.h"
#include "reporting/engine/HLRPReport.h"
#include "screens/prices/HLTreeProjectItems.h"
#include "ui/qdListViewNodeRecords.h"

#include <memory>
#include <vector>

namespace hl {

class THLRPDataset;
class TqdHLListCore;

// The visible columns of the list in their display order.
std::vector<int> HLPricesPrintColumns(const TqdHLListCore& list);

// --- the day entries ---------------------------------------------------------------------------------------------
std::vector<TPricetableDayRec> HLPricetableDaysPrintRows(const TqdHLListCore& list);
// The entries' values and the weekday and time texts the report prints.
std::shared_ptr<THLRPDataset> HLPricetableDaysPrintDataset(const std::vector<TPricetableDayRec>& rows);
// The report "PricetableDays" with the columns (THLPricetableDayColumn in display order); null without rows.
std::unique_ptr<THLReport> HLPricetableDaysBuildReport(const std::vector<int>& visibleColumns,
                                                       std::shared_ptr<THLRPDataset> dataset,
                                                       const THLFRCreateSettings& settings = HLFRCurrentSettings());

// --- the rates ---------------------------------------------------------------------------------------------------
std::vector<TPricegroupRateRec> HLPricegroupRatesPrintRows(const TqdHLListCore& list);
// The rates' values and the money and mode texts the report prints.
std::shared_ptr<THLRPDataset> HLPricegroupRatesPrintDataset(const std::vector<TPricegroupRateRec>& rows);
// The report "PricegroupRates" with the columns (THLPricegroupRateColumn in display order); null without rows.
std::unique_ptr<THLReport> HLPricegroupRatesBuildReport(const std::vector<int>& visibleColumns,
                                                        std::shared_ptr<THLRPDataset> dataset,
                                                        const THLFRCreateSettings& settings = HLFRCurrentSettings());

// --- the catalogue ---------------------------------------------------------------------------------------------
std::vector<TCatalogItemRec> HLCatalogItemsPrintRows(const TqdHLListCore& list);
// The templates' values and the texts the report prints (prices and totals in the template's currency, the margin
// of the totals, the group captions).
std::shared_ptr<THLRPDataset> HLCatalogItemsPrintDataset(const std::vector<TCatalogItemRec>& rows);
// The report "Catalogitems" "Leistungsvorlagen" with the columns (THLCatalogItemColumn in display order; the
// comment and VAT columns are not printed, the category not while grouping by it), grouped by currency and by
// category as the list is; null without rows.
std::unique_ptr<THLReport> HLCatalogItemsBuildReport(const std::vector<int>& visibleColumns,
                                                     std::shared_ptr<THLRPDataset> dataset, bool byCurrency,
                                                     bool byCategory,
                                                     const THLFRCreateSettings& settings = HLFRCurrentSettings());

// --- the project items --------------------------------------------------------------------------------------------
// The dataset rows' values and the texts the report prints (dates, quantity with its unit, prices and totals in the
// item's currency; billing-period items without unit prices), with the caption of each row's group (the list's
// grouping; empty without) and of its category.
std::shared_ptr<THLRPDataset> HLProjectItemsPrintDataset(const std::vector<THLProjectItemDatasetRow>& rows,
                                                         int groupBy);
// The report "Projectitems" "Projektleistungen" with the columns (THLProjectItemsColumn in display order; the type
// never, the project while grouping by project, the category while grouping by it), grouped as the list is; null
// without rows.
std::unique_ptr<THLReport> HLProjectItemsBuildReport(const std::vector<int>& visibleColumns,
                                                     std::shared_ptr<THLRPDataset> dataset, bool grouped,
                                                     bool byProject, bool byCategory,
                                                     const THLFRCreateSettings& settings = HLFRCurrentSettings());

} // namespace hl
