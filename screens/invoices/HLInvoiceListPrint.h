#pragma once
// The printed invoice list "Rechnungen": a report built in code on the report engine over the invoices of the list
// as the dataset "sqlquery", with the list's visible printable columns in their order, the internal note under a
// row, the list's grouping as report groups with their net, VAT and total sums, and the grand total. A group's or
// the total's sums are left out once invoices of two currencies meet in them. Building it needs no window.
#include "model/invoices/HLInvoiceLists.h"
#include "reporting/HLFRReportCreation.h"
#include "reporting/HLFRReportOptions.h"
#include "reporting/engine/HLRPReport.h"

#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLRPDataset;

struct THLInvoiceListPrintArgs {
    int GroupBy = hlgbivNone;
    TqdHLTreeInvoiceFilterState FilterInvoiceState = hlisAll;
    std::vector<int> VisibleColumns; // list columns in display order
    std::array<std::string, 10> UserFieldNames;
    std::string Title = "Rechnungen", TemplateName;
    std::string ClientName, ProjectName, DateRange;
    // The options' choices: landscape with the header at first, the font size changeable.
    bool ShowHeader = true, ShowSignatureField = false;
    int Orientation = 1;
    THLFRReportFontsize FontSize = rpfsNormal;
};

// The dataset "sqlquery" of the invoices (rows in list order), with the group key and caption of the grouping and
// whether the group's and the list's invoices so far share one currency.
std::shared_ptr<THLRPDataset> HLInvoiceListPrintDataset(const std::vector<THLDocListRec>& invoices, int groupBy);
// The report; null when there are no invoices.
std::unique_ptr<THLReport> HLInvoiceListBuildReport(const THLInvoiceListPrintArgs& args,
                                                    std::shared_ptr<THLRPDataset> dataset,
                                                    const THLFRCreateSettings& settings);
// "Unbezahlt", "Fällig", ... for a status filter, else empty.
std::string HLInvoiceListPrintStatusText(TqdHLTreeInvoiceFilterState state);
// The printed quote list "Angebote" on the same report: its dataset of the quotes (rows in list order), the text of
// its state filter, and the report with the quote list's columns; null when there are no quotes.
std::shared_ptr<THLRPDataset> HLQuoteListPrintDataset(const std::vector<THLDocListRec>& quotes, int groupBy);
std::string HLQuoteListPrintStatusText(TqdHLTreeQuoteFilterState state);
std::unique_ptr<THLReport> HLQuoteListBuildReport(const THLInvoiceListPrintArgs& args, TqdHLTreeQuoteFilterState state,
                                                  std::shared_ptr<THLRPDataset> dataset,
                                                  const THLFRCreateSettings& settings);
// The proposed file name: client, project and date range, each followed by "_", the last "_" removed.
std::string HLInvoiceListPrintFileName(const THLInvoiceListPrintArgs& args);

} // namespace hl
