#pragma once
// The export of the listed invoices and quotes: the query of their export columns (the documents bound, never
// written into the text), the workbook's columns and the file written as CSV, XML or workbook. Plain C++.
#include "core/HLIncludesEnums.h"
#include "exchange/HLFuncsExport.h"
#include "ui/lists/HLFuncsTreeNodes.h"
#include "ui/lists/HLFuncsTreeSQL.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

struct THLInvoiceExportSettings {
    bool ClientsModule = true; // the client columns
    bool PricesVisible = true; // the amounts
    std::string TreeGuid;      // the options' settings
};

// The export query of the invoices that are still not deleted, with their client, project, main project and
// contact; empty text without invoices.
THLListSQL HLInvoiceExportSQL(const std::vector<std::string>& invoiceNrs, const THLInvoiceExportSettings& settings);
// The workbook's columns, in their order.
void HLInvoiceExportColumns(const THLInvoiceExportSettings& settings, THLExportOptions& options);
// Writes the invoices as CSV (comma separated, with heading), as XML of the table "invoices" or as a workbook after
// the options (showOptions false: cancelled; empty: accepted). No invoice found: "Es wurden keine Rechnungen
// gefunden."; another mode writes nothing. False when nothing was written; fileName then holds the file.
bool HLInvoiceExportToFile(THLADConnection& connection, const std::vector<std::string>& invoiceNrs, THLExportmode mode,
                           std::string& fileName, const THLInvoiceExportSettings& settings,
                           const std::function<bool(THLExportOptions&)>& showOptions = {},
                           THLDialogOwner owner = nullptr);

// The same for quotes: the query, the workbook's columns, and the file ("Es wurden keine Angebote gefunden." when the
// query finds none).
THLListSQL HLQuoteExportSQL(const std::vector<std::string>& quoteNrs, const THLInvoiceExportSettings& settings);
void HLQuoteExportColumns(const THLInvoiceExportSettings& settings, THLExportOptions& options);
bool HLQuoteExportToFile(THLADConnection& connection, const std::vector<std::string>& quoteNrs, THLExportmode mode,
                         std::string& fileName, const THLInvoiceExportSettings& settings,
                         const std::function<bool(THLExportOptions&)>& showOptions = {},
                         THLDialogOwner owner = nullptr);

} // namespace hl
