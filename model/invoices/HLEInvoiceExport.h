#pragma once
// The e-invoice of a stored invoice: the invoice model filled from the invoice, its client, its recipient
// contact, its lines and the company data of the system settings; the check of the fields an e-invoice needs;
// and the export into a file.
#include "model/invoices/HLEInvoice.h"

#include <string>
#include <vector>

namespace hl {

class THLADConnection;
struct TSysConfiguration;

// The lines "<group>: <field>" of every field an e-invoice needs that is empty (or, for a country, names no
// country of the code list), in the order of the check. Without an invoice, client or contact found: empty and
// false from found.
std::vector<std::string> HLEInvoiceMissingFields(THLADConnection& connection, const TSysConfiguration& settings,
                                                 const std::string& invoiceNr, bool* found = nullptr);
// The question text that lists the missing fields.
std::string HLEInvoiceMissingFieldsQuestion(const std::vector<std::string>& missing);
// CheckEInvoiceMandatoryFields: true when nothing is missing; with ask and missing fields the user is asked
// (caption "Pflichtfelder für XRechnung") whether to go on.
bool CheckEInvoiceMandatoryFields(THLADConnection& connection, const TSysConfiguration& settings,
                                  const std::string& invoiceNr, bool ask);

// Fills the model of the invoice; false when the invoice, its client or its contact is not found.
bool HLBuildEInvoice(THLADConnection& connection, const TSysConfiguration& settings, const std::string& invoiceNr,
                     THLEInvoice& model);

// ExportEInvoice: checks the mandatory fields (asking), fills the model and writes the file of the invoice's
// version. fileName empty: a new private file "XRechnung_<number>_XXXXXX.xml" (mode 0600) in the temporary
// folder; otherwise fileName with its extension replaced by "_<number>.xml", replaced whole when written.
// Returns the path written, empty when nothing was written; version 1.2.2 shows its error and writes nothing.
std::string ExportEInvoice(THLADConnection& connection, const TSysConfiguration& settings, const std::string& invoiceNr,
                           const std::string& fileName = "");

// Writes the text to a new private file (mkstemps, mode 0600) "<folder>/<prefix>XXXXXX<suffix>"; returns its path.
// Raises hl::Exception when the file cannot be written.
std::string HLWritePrivateTempFile(const std::string& folder, const std::string& prefix, const std::string& suffix,
                                   const std::string& text);

} // namespace hl
