#pragma once
// The German sample company of the e-invoice tests: every company field an e-invoice needs; and invoices made
// and saved through the invoice dialog's rules (its rounding), as the amounts tests compare them.
#include "data/HLConfigSys.h"
#include "model/invoices/HLInvoiceEdit.h"
#include "model/invoices/HLInvoiceItemsAdd.h"

#include <gtest/gtest.h>

#include <vector>

namespace hl::test::einvoice {

inline void SetSampleCompany(TSysConfiguration& s) {
    s.company_name = "Muster Software GmbH";
    s.company_address1 = "Hauptstraße 1";
    s.company_city = "Berlin";
    s.company_zip = "10115";
    s.company_country = "Deutschland";
    s.company_vatid = "DE123456789";
    s.company_iban = "DE02120300000000202051";
    s.company_bic = "BYLADEM1001";
    s.company_contactname = "Erika Muster";
    s.company_phone = "+49 30 123456";
    s.company_email = "rechnung@muster.example";
    s.invoice_default_vat = 19;
    s.currency_lcid = 1031;
}

// A line of pieces with its VAT rate and its discount in per cent.
struct TDialogLine {
    double Price, Quantity, Vat, Discount;
};

// Saves a new invoice of the client with the lines through the dialog's rules (the edit can set head fields
// before the save); the saved head.
template <class FHead>
THLInvoiceData SaveThroughTheDialog(THLADConnection& connection, const THLUserContext& user,
                                    const TSysConfiguration& settings, const std::string& clientNr,
                                    const std::string& contactNr, const std::vector<TDialogLine>& lines, FHead&& head) {
    THLInvoiceEdit e(connection, user, settings);
    e.InitNew(clientNr, "", contactNr);
    e.Record().ordernumber = "PO-1";
    head(e);
    for (const TDialogLine& l : lines) {
        TInvoiceItemRec r =
            HLNewItemRow("", "Leistung", "", l.Vat, l.Quantity, Currency::FromDouble(l.Price), Date(), 19);
        r.itemunit_nr = kHLItemUnitPieceNr;
        r.discountpercentage = l.Discount;
        e.Items.Rows.push_back(r);
    }
    EXPECT_TRUE(e.Save());
    return e.Record();
}

} // namespace hl::test::einvoice
