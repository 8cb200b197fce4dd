#pragma once
// The payment sections of invoice reports: the Swiss QR bill (receipt and payment part with the Swiss QR code,
// on the invoice's last page or a page of its own) and the GiroCode (the EPC QR code for SEPA transfers).
#include "core/HLCurrency.h"
#include "data/HLConfigTypes.h"
#include "model/invoices/HLInvoiceTotals.h"
#include "reporting/engine/HLRPReport.h"

#include <string>

namespace hl {

class THLADConnection;
class TSysConfiguration;

struct THLFRCompanySettings {
    std::string company_name, company_address1, company_address2, company_zip, company_city, company_country,
        company_qriban, company_besr, company_iban, company_bic, company_vatid, company_phone, company_email;
    THLQRInvoiceType invoice_qrinvoice_type = hlQRRT_NON;
    bool invoice_qrinvoice_printonnewpage = false;
};
// The company data of these system settings (read under their lock; empty for none).
THLFRCompanySettings HLFRCompanySettingsOf(const TSysConfiguration* system);
// A Swiss sample company with a QR-IBAN (the gallery's pictures and the tests).
THLFRCompanySettings HLFRSampleSwissCompany(THLQRInvoiceType type);

// Adds the Swiss QR bill to an invoice report whose dataset "sqlInvoice" holds the invoice; returns the summary
// band "rsSwissInvoice", or null when nothing was added (a missing account is reported to the user).
THLRPBand* AddSwissQRBill(THLReport& report, const THLFRCompanySettings& settings);

// The GiroCode of an invoice: empty when the amount is not payable (0.01 and more) or not in euros. The remittance text
// is the invoice number alone: the invoice's comment holds internal notes, which the payer's bank would show.
std::string HLFRGiroCodePayload(const THLFRCompanySettings& settings, Currency amount, const std::string& invoiceNumber,
                                int currencyLcid);
// Puts the payload into the template's own "bcQRCode" (result null) or adds the summary band "rsGiroCode", which
// names the invoice number (it may stand alone on the last page).
THLRPBand* AddGiroCodeSection(THLReport& report, const std::string& payload, const std::string& invoiceNumber = "");
// What the stored invoice asks to be paid (model/invoices/HLInvoiceTotals.h): the payment codes ask its Due. Its
// currency falls back on the system currency of the settings the print acts in.
THLInvoicePayable HLFRInvoicePayable(THLADConnection& connection, const std::string& invoiceNr,
                                     const TSysConfiguration* system);
// Reads the invoice (a bound parameter) and adds its GiroCode; null for an empty identifier or no invoice.
THLRPBand* AddGiroCode(THLReport& report, const std::string& invoiceNr, THLADConnection& connection,
                       const THLFRCompanySettings& settings, const TSysConfiguration* system);

} // namespace hl
