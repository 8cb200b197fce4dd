#pragma once
// The e-invoice of a stored invoice: the invoice model filled from the invoice, its client, its recipient
// contact, its lines and the company data of the system settings; the check of the fields an e-invoice needs;
// and the export into a file.
#include "model/invoices/HLEInvoice.h"

#include <optional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLDataSet;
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

// Where a buyer is for VAT, by the country prefixes of the two VAT identifiers: domestic when either is missing or
// both prefixes agree (compared case-sensitively), else in another EU country or outside the EU.
enum class THLBuyerTaxCountry { Domestic, OtherEU, OutsideEU };
THLBuyerTaxCountry HLBuyerTaxCountry(const std::string& sellerVatId, const std::string& buyerVatId);
// The buyer's VAT identifier of an invoice: the recipient contact's, else the client's.
std::string HLInvoiceBuyerVatId(THLADConnection& connection, const std::string& contactNr, const std::string& clientNr);
// An invoice charges VAT when its VAT flag is set and its VAT (as stored; unknown counts as charged) is not 0.
bool HLInvoiceChargesVat(bool hasVat, const std::optional<Currency>& vat);
// The stored VAT of an invoice's row (its "vat" and "discountpercentage") as it tells whether VAT is charged: none
// when not stored, and none for a VAT of 0 of an invoice worth nothing (its net 0, or a discount of 100 %): its lines
// keep their rates and categories.
std::optional<Currency> HLInvoiceChargedVat(THLDataSet& invoice);
// The tax category of a whole invoice: empty when it charges VAT (each line's rate decides then, whoever the buyer
// is); otherwise reverse charge (AE) for a buyer in another EU country, an export (G) for one outside the EU, and
// exempt (E) at home.
std::string HLInvoiceTaxCategory(bool hasVat, const std::optional<Currency>& vat, const std::string& sellerVatId,
                                 const std::string& buyerVatId);
// True when the stored invoice is exempt by reverse charge; its print carries the note kHLReverseChargeNote.
inline constexpr const char* kHLReverseChargeNote = "Steuerschuldnerschaft des Leistungsempfängers";
bool HLInvoiceIsReverseCharge(THLADConnection& connection, const TSysConfiguration& settings,
                              const std::string& invoiceNr);
// The note on the tax that the printed invoice carries, as its e-invoice states the reason: the reverse-charge
// note, the reason of an export or of an exempt invoice, and the exemption of lines at 0 % on an invoice with VAT;
// empty when every line bears VAT.
std::string HLInvoiceTaxNote(THLADConnection& connection, const TSysConfiguration& settings,
                             const std::string& invoiceNr);

// Fills the model of the invoice; false when the invoice, its client or its contact is not found.
bool HLBuildEInvoice(THLADConnection& connection, const TSysConfiguration& settings, const std::string& invoiceNr,
                     THLEInvoice& model);

// ExportEInvoice: checks the mandatory fields (asking), fills the model and writes the file of the invoice's
// version. fileName empty: a new private file "XRechnung_<number>.xml" (mode 0600) in the temporary folder, with
// "_2", "_3" ... before the extension when that name is taken; otherwise fileName with its extension replaced by
// "_<number>.xml", replaced whole when written. Returns the path written, empty when nothing was written (a file
// that cannot be written raises hl::Exception with the reason, an earlier file staying); version 1.2.2
// shows its error and writes nothing.
std::string ExportEInvoice(THLADConnection& connection, const TSysConfiguration& settings, const std::string& invoiceNr,
                           const std::string& fileName = "");

// Writes the text to a new private file (mkstemps, mode 0600) "<folder>/<prefix>XXXXXX<suffix>"; returns its path.
// Raises hl::Exception when the file cannot be written.
std::string HLWritePrivateTempFile(const std::string& folder, const std::string& prefix, const std::string& suffix,
                                   const std::string& text);
// Writes the text to a new private file (mode 0600, never through a link) "<folder>/<stem><suffix>", or, when that
// name is taken, "<stem>_2<suffix>", "<stem>_3<suffix>" ...; returns its path. Raises hl::Exception on failure.
std::string HLWriteNewPrivateFile(const std::string& folder, const std::string& stem, const std::string& suffix,
                                  const std::string& text);

} // namespace hl
