#pragma once
// The printed lists of the price table dialog, built in code on the report engine over the listed rows (the list's
// order) as the dataset "sqlquery", one column per visible list column in the list's column order: the day entries
// "Tagesfaktoren" ("Erstellt am" is not printed) and the rates "Abrechnungssätze". Building them needs no window.
#include "core/HLIncludesRecords.h"
#include "reporting/HLFRReportCreation.h"
#include "reporting/HLFRReportOptions.h"
#include "reporting/engine/HLRPReport.h"
#include "screens/prices/HLTreeProjectItems.h"
#include "ui/qdListViewNodeRecords.h"

#include <memory>
#include <vector>

namespace hl {

class THLADConnection;
class THLRPDataset;
class TqdHLListCore;
struct THLUserContext;

// The visible columns of the list in their display order.
std::vector<int> HLPricesPrintColumns(const TqdHLListCore& list);

// --- the day entries ---------------------------------------------------------------------------------------------
std::vector<TPricetableDayRec> HLPricetableDaysPrintRows(const TqdHLListCore& list);
// The entries' values and the weekday and time texts the report prints.
std::shared_ptr<THLRPDataset> HLPricetableDaysPrintDataset(const std::vector<TPricetableDayRec>& rows);
// The report "PricetableDays" with the columns (THLPricetableDayColumn in display order); null without rows.
std::unique_ptr<THLReport> HLPricetableDaysBuildReport(const std::vector<int>& visibleColumns,
                                                       std::shared_ptr<THLRPDataset> dataset,
                                                       const THLFRCreateSettings& settings);

// --- the rates ---------------------------------------------------------------------------------------------------
std::vector<TPricegroupRateRec> HLPricegroupRatesPrintRows(const TqdHLListCore& list);
// The rates' values and the money and mode texts the report prints.
std::shared_ptr<THLRPDataset> HLPricegroupRatesPrintDataset(const std::vector<TPricegroupRateRec>& rows);
// The report "PricegroupRates" with the columns (THLPricegroupRateColumn in display order); null without rows.
std::unique_ptr<THLReport> HLPricegroupRatesBuildReport(const std::vector<int>& visibleColumns,
                                                        std::shared_ptr<THLRPDataset> dataset,
                                                        const THLFRCreateSettings& settings);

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
                                                     bool byCategory, const THLFRCreateSettings& settings);

// --- the project items --------------------------------------------------------------------------------------------
// The dataset rows' values and the texts the report prints (dates, quantity with its unit, prices and totals in the
// item's currency; billing-period items without unit prices), with the caption of each row's group (the list's
// grouping; empty without) and of its category.
// The project of a row and the project group's caption are its path (the client and main project left out where
// the header names them, the client also while grouping by client), the numbers of clients and projects as the
// print arguments choose; a client group's caption carries the client's number with them.
struct THLProjectItemsPrintArgs;
std::shared_ptr<THLRPDataset> HLProjectItemsPrintDataset(const std::vector<THLProjectItemDatasetRow>& rows, int groupBy,
                                                         const THLProjectItemsPrintArgs& print);
std::shared_ptr<THLRPDataset> HLProjectItemsPrintDataset(const std::vector<THLProjectItemDatasetRow>& rows,
                                                         int groupBy);

// What the print of the project items takes from the report options dialog and from the list's filters.
struct THLProjectItemsPrintArgs {
    std::string Title = "Projektleistungen", TemplateName;
    bool ShowHeader = true, ShowSignatureField = false, PrintColors = true;
    int Orientation = 1; // landscape
    int FontSizeMode = 0;
    bool ShowClientNumbers = true, ShowProjectNumbers = true, NewPagePerGroup = false;
    // The header: the master project's name, main project and number, its client (else the master client), the
    // user filter, the date range or the booking archive.
    std::string ClientName, ClientPlainName, ProjectName, MainProjectName, ProjectNumber, UserName, DateRange,
        BookingArchiveName;
    std::string Client_Nr, Project_Nr;          // of the print options
    std::vector<std::string> UserFieldCaptions; // the captions of the user fields 1..5 (the list's)
};
// The report options dialog's record for the list "Projectitems": the print template, the title, header on,
// landscape, the font size changeable, and the four choices "Kundennummern anzeigen" (offered with the clients
// module), "Projektnummern anzeigen", "Neue Seite pro Gruppe anfangen" (offered while grouped) and
// "Kunden-/Projektfarben drucken".
void HLProjectItemsPresetReportOptions(THLReportOptions& options, const std::string& templateName, bool clientsModule,
                                       bool grouped);
// The choices of the dialog.
THLProjectItemsPrintArgs HLProjectItemsPrintArgsOf(const THLReportOptions& options, bool clientsModule);
// The header texts of the list's masters and filters.
void HLProjectItemsPrintHeader(THLADConnection& connection, const THLUserContext& user,
                               const THLProjectItemsBinding& list, THLProjectItemsPrintArgs& args);
// The proposed file: client, project and user, each followed by "_", and the date range written for a file name.
std::string HLProjectItemsPrintFileName(const THLProjectItemsPrintArgs& args, TDateTime from, TDateTime till);

// The report "Projectitems" with the columns (THLProjectItemsColumn in display order; the type never, the project
// while grouping by project, the category while grouping by it), grouped as the list is, with the title, header,
// orientation, font size and page breaks of the print arguments; null without rows.
std::unique_ptr<THLReport> HLProjectItemsBuildReport(const std::vector<int>& visibleColumns,
                                                     std::shared_ptr<THLRPDataset> dataset, bool grouped,
                                                     bool byProject, bool byCategory,
                                                     const THLProjectItemsPrintArgs& print,
                                                     const THLFRCreateSettings& settings);
// The report of the list as it shows (its visible columns, the rows of its dataset, its grouping) with the print
// arguments: the user column not while the list groups by user or shows one user's items; null without rows.
std::unique_ptr<THLReport> HLProjectItemsListReport(const TqdHLListCore& list, const THLProjectItemsBinding& binding,
                                                    const THLProjectItemsPrintArgs& print);

} // namespace hl
