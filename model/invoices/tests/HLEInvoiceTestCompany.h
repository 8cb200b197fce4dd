#pragma once
// The German sample company of the e-invoice tests: every company field an e-invoice needs.
#include "data/HLConfigSys.h"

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

} // namespace hl::test::einvoice
