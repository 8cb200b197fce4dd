/*
 * Adds the payment part to an invoice report: either the Swiss QR bill or the GiroCode for euro
 * transfers. The Swiss path first sets report variables and then places memos and a QR code whose
 * texts name these variables, so nearly all of its content is worked out when the report prints.
 * The GiroCode path works the other way round: it reads the invoice, builds the finished payload
 * and places it as literal text. Both hang their objects on a report summary band and add none
 * where the chosen page already has one. The company data comes in as a plain settings copy, so
 * the layout code needs no lock.
 */
#include "reporting/HLFRPaymentSections.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsPaymentQR.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsCurrency.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "model/invoices/HLEInvoice.h"
#include "reporting/HLFRFunctions.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPExpression.h"

namespace hl {

// Copies the settings under a shared lock that ends with the if block, so callers work on a
// snapshot. Without a configuration the result is a default-constructed struct. The braces fill
// the struct by position: a field added or moved in THLFRCompanySettings has to be added or moved
// here at the same place.
THLFRCompanySettings HLFRCompanySettingsOf(const TSysConfiguration* c) {
    THLFRCompanySettings s;
    if (c) {
        std::shared_lock lock(c->Guard());
        s = {c->company_name,   c->company_address1,       c->company_address2,
             c->company_zip,    c->company_city,           c->company_country,
             c->company_qriban, c->company_besr,           c->company_iban,
             c->company_bic,    c->company_vatid,          c->company_phone,
             c->company_email,  c->invoice_qrinvoice_type, c->invoice_qrinvoice_printonnewpage};
    }
    return s;
}

// Fills both the QR-IBAN and the IBAN, so the account check in AddSwissQRBill passes for whichever
// type is given. The blanks inside the numbers are for reading; AddSwissQRBill strips them. Fields
// not set here keep their defaults.
THLFRCompanySettings HLFRSampleSwissCompany(THLQRInvoiceType type) {
    THLFRCompanySettings s;
    s.company_name = "Horalog AG";
    s.company_address1 = "Weg 2";
    s.company_zip = "3000";
    s.company_city = "Bern";
    s.company_country = "Schweiz";
    s.company_qriban = "CH44 3199 9123 0008 8901 2";
    s.company_iban = "CH93 0076 2011 6238 5295 7";
    s.company_besr = "210000";
    s.invoice_qrinvoice_type = type;
    return s;
}

namespace {

const char* const kInvoice = "<sqlInvoice.\"";

// Builds the report expression for an invoice column: F("total") gives <sqlInvoice."total">. The
// result has no square brackets, so it can be nested in larger expressions; a memo text has to add
// them.
std::string F(const char* field) {
    return std::string(kInvoice) + field + "\">";
}

// One bracketed expression for the whole address. Each filled part brings its own line break, so
// an empty one leaves no blank line; the country instead puts the break in front, so the block
// does not end with one. Postcode and city are trimmed together: "3000" and "Bern" give "3000
// Bern", and without a postcode the leading blank before the city goes.
std::string CreditorBlock(bool qrr) {
    return std::string("[") +
           (qrr ? "iif(<company_qriban> = '', '', HLFormatQRIBAN(<company_qriban>)+#13#10)+"
                : "iif(<company_iban> = '', '', HLFormatIBAN(<company_iban>)+#13#10)+") +
           "iif(<company_name> = '', '', <company_name>+#13#10)+"
           "iif(<company_address1> = '', '', <company_address1>+#13#10)+"
           "iif(<company_address2> = '', '', <company_address2>+#13#10)+"
           "trim(iif(<company_zip> = '', '', <company_zip>) +iif(<company_city> = '', '', ' ' + <company_city>))+"
           "iif(<company_country> = '', '', #13#10 + <company_country> )]";
}

// Works like CreditorBlock but on the invoice's columns. It names the report variable clientname,
// which AddSwissQRBill has to set, and the name is followed by a line break even when all the
// address parts are empty.
std::string DebtorBlock() {
    return "[<clientname> + #13#10 +iif(" + F("invoice_address1") + " = '', '', " + F("invoice_address1") +
           " + #13#10)+iif(" + F("invoice_address2") + " = '', '', " + F("invoice_address2") + " + #13#10)+trim(iif(" +
           F("invoice_zip") + " = '', '', " + F("invoice_zip") + ") +iif(" + F("invoice_city") + " = '', '', ' ' + " +
           F("invoice_city") + "))+ iif(" + F("invoice_country") + " = '', '', #13#10 + " + F("invoice_country") +
           " )]";
}

// The Swiss QR code's data (Swiss Payment Standards 2.0, structured addresses), one expression per line.
std::string SwissPayload(THLQRInvoiceType type) {
    // Decides the account line below. It has to follow the same rule as qrr in AddSwissQRBill,
    // which checks that very account for content and prints it in the creditor block.
    const bool qrr = type == hlQRIT_QRR;
    // The countries as ISO codes of the printed names; a debtor whose country has none is left out of the code
    // (the standard takes a debtor with a country or none at all).
    const auto debtor = [](const std::string& line) { return "[iif(<debtor_countrycode> = '', '', " + line + ")]"; };
    // An address field within the standard's length (name and street 70, postcode 16, town 35 characters): a longer
    // one is cut, by characters.
    const auto cut = [](const std::string& field, int length) {
        // Yields expression text, not a cut value: cut("<company_zip>", 16) gives
        // copy(<company_zip>, 1, 16), evaluated at print time with 1 as the first character.
        return "copy(" + field + ", 1, " + std::to_string(length) + ")";
    };
    const std::vector<std::string> lines = {"SPC",
                                            "0200",
                                            "1",
                                            qrr ? "[<company_qriban>]" : "[<company_iban>]",
                                            "S",
                                            "[" + cut("<company_name>", 70) + "]",
                                            "[" + cut("<company_address1>", 70) + "]",
                                            "",
                                            "[" + cut("<company_zip>", 16) + "]",
                                            "[" + cut("<company_city>", 35) + "]",
                                            "[<company_countrycode>]",
                                            "",
                                            "",
                                            "",
                                            "",
                                            "",
                                            "",
                                            "",
                                            "[<betrag_qrcode>]",
                                            "[<währung>]",
                                            debtor("'S'"),
                                            debtor(cut("<clientname>", 70)),
                                            debtor(cut(F("invoice_address1"), 70)),
                                            "",
                                            debtor(cut(F("invoice_zip"), 16)),
                                            debtor(cut(F("invoice_city"), 35)),
                                            "[<debtor_countrycode>]",
                                            type == hlQRIT_QRR    ? "QRR"
                                            : type == hlQRRT_SCOR ? "SCOR"
                                                                  : "NON",
                                            type == hlQRRT_NON ? "" : "[<referenzqr>]",
                                            type == hlQRRT_NON ? "[<zusaetzliche_info>]" : "",
                                            "EPD"};
    // The break goes before each line except the first, so the text ends with the last entry and
    // no trailing break.
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
    return text;
}

// The bill is set in a sans serif of the widths its style rules name (those of the common office fonts), in which
// the receipt's 27-digit reference stands on one line.
constexpr const char* kSwissQRBillFont = "Liberation Sans";

// Places a memo of the bill. All tops are counted from the bill's upper edge, which lies 0.4 cm
// below the top of the band; the strip above holds the separation text. Objects built without this
// helper have to add the 0.4 themselves. Callers finish with the returned pointer before they add
// the next object.
THLRPObject* Memo(THLRPBand& band, const std::string& name, const std::string& text, double size, bool bold,
                  double left, double top, double width, double height, bool autoWidth = false) {
    // The argument order changes here: this helper takes left, top, width, height, while
    // AddReportNamedMemo takes top, left, height, width. All four are doubles, so a mix-up
    // compiles without notice.
    THLRPObject* memo =
        AddReportNamedMemo(band, name, text, top + 0.4, left, height, width, 0, 0, size, autoWidth, true, "");
    memo->Font.Name = kSwissQRBillFont;
    memo->Font.Style = bold ? 1 : 0;
    memo->GapX = 0;
    memo->GapY = 0;
    if (bold) memo->AutoWidth = true;   // labels take the width of their text
    if (size < 11) memo->ShiftMode = 2; // below a block that grew, when it overlaps
    return memo;
}

} // namespace

// Returns the new band, or null when the account is missing, the page is not found or the page has
// its own summary. In the last two cases the variables are already set, so a payment part that the
// template brings along can use them. The invoice dataset should be in the report before the call,
// as its columns are looked up here.
THLRPBand* AddSwissQRBill(THLReport& report, const THLFRCompanySettings& s) {
    // The expressions set below call functions such as HLFormatQRBetrag, which the report engine
    // must know by the time it evaluates them.
    HLFRRegisterFunctions();
    const THLQRInvoiceType type = s.invoice_qrinvoice_type;
    // The account of the reference type: a QR-IBAN for QR references, the IBAN for the others.
    const bool qrr = type == hlQRIT_QRR;
    // Only the account that the type uses is checked, and one made of blanks alone counts as
    // missing. The check comes before any change to the report, so this exit leaves its variables
    // and pages as they were.
    if ((qrr && RemoveBlanks(s.company_qriban).empty()) || (!qrr && RemoveBlanks(s.company_iban).empty())) {
        HLShowErrorMessage(
            qrr ? "Sie müssen eine QR-IBAN für Ihre Firma in der Konfiguration auf dem Reiter System->Rechnung "
                  "eingeben."
                : "Sie müssen eine IBAN für Ihre Firma in der Konfiguration auf dem Reiter System->Rechnung eingeben.",
            "Fehlende Eingabe in der Konfiguration");
        return nullptr;
    }
    // Not every dataset has the column invoice_clientname, so the expression names it only when it
    // was found. Where it exists but is empty for the invoice, clientname of the dataset is taken.
    bool invoiceClientname = false;
    if (const auto ds = report.FindDataset("sqlInvoice")) invoiceClientname = ds->FieldIndex("invoice_clientname") >= 0;
    report.SetVariableExpression("clientname", invoiceClientname
                                                   ? "iif(length(" + F("invoice_clientname") + ") = 0, " +
                                                         F("clientname") + ", " + F("invoice_clientname") + ")"
                                                   : F("clientname"));
    // The account numbers are stored without blanks because the QR payload takes them as they are:
    // "CH93 0076 2011 6238 5295 7" becomes "CH9300762011623852957". The printed blocks pass them
    // through the formatting functions again.
    const std::pair<const char*, std::string> company[] = {{"company_name", s.company_name},
                                                           {"company_address1", s.company_address1},
                                                           {"company_address2", s.company_address2},
                                                           {"company_country", s.company_country},
                                                           {"company_city", s.company_city},
                                                           {"company_zip", s.company_zip},
                                                           {"company_vatid", s.company_vatid},
                                                           {"company_phone", s.company_phone},
                                                           {"company_email", s.company_email},
                                                           {"company_qriban", RemoveBlanks(s.company_qriban)},
                                                           {"company_besr", RemoveBlanks(s.company_besr)},
                                                           {"company_iban", RemoveBlanks(s.company_iban)}};
    for (const auto& [name, value] : company) report.SetVariable(name, Variant(value));
    report.SetVariable("company_countrycode", Variant(HLEInvoiceCountryCode(s.company_country)));
    // The print run names the debtor's country code; a bare report takes a country written in two letters.
    if (!report.HasVariable("debtor_countrycode"))
        report.SetVariableExpression("debtor_countrycode",
                                     "iif(length(" + F("invoice_country") + ") = 2, " + F("invoice_country") + ", '')");
    // An expression fragment that the branches below wrap in a formatting call: the invoice's
    // reference number, or the invoice number where that is empty.
    const std::string reference =
        "iif(" + F("referencenumber") + " = ''," + F("invoicenumber") + ", " + F("referencenumber") + ")";
    // Each type sets the same three names, so the memos and the payload need no case of their own
    // for missing variables: referenz is the printed form, referenzqr the one for the code,
    // zusaetzliche_info the free text.
    if (type == hlQRRT_SCOR) {
        report.SetVariableExpression("referenz", "HLFormatQRReferenceISO11649(" + reference + ")");
        report.SetVariableExpression("referenzqr", "HLFormatQRReferenceISO11649NoSpaces(" + reference + ")");
        report.SetVariableExpression("zusaetzliche_info", F("invoicecomment"));
    } else if (type == hlQRIT_QRR) {
        report.SetVariableExpression("referenz",
                                     "HLFormatQRReferenceESR(" + reference + ", true, true, <company_besr>)");
        report.SetVariableExpression("referenzqr", "HLStripSpaces(HLFormatQRReferenceESR(" + reference +
                                                       ", true, false, <company_besr>))");
        report.SetVariable("zusaetzliche_info", Variant(""));
    } else {
        // Without a reference the invoice number moves to the additional information, which is
        // then both printed and put into the code, so the payment can still be matched.
        report.SetVariable("referenz", Variant(""));
        report.SetVariableExpression("referenzqr", "<referenz>");
        report.SetVariableExpression("zusaetzliche_info", F("invoicenumber"));
    }
    // The print run sets the invoice's resolved currency; a bare report takes the dataset's column.
    if (!report.HasVariable("currency_lcid")) report.SetVariableExpression("currency_lcid", F("currency_lcid"));
    // The variables build on each other: currency_lcid gives währung, which decides the rounding
    // in betrag, from which both amount texts come. For a bare report with total 100.00 and vat
    // 8.12, francs give 108.10 and any other currency keeps 108.12.
    report.SetVariableExpression("währung", "HLGetCurrencyText(<currency_lcid>)");
    // The print run sets what is left to pay; a bare report asks the gross, rounded to 0.05 in francs only.
    if (report.HasVariable("amountdue"))
        report.SetVariableExpression("betrag", "<amountdue>");
    else
        report.SetVariableExpression("betrag", "iif(<währung> = 'CHF', HLRoundCurrencySwiss(" + F("total") + " + " +
                                                   F("vat") + "), " + F("total") + " + " + F("vat") + ")");
    report.SetVariableExpression("betrag_formatiert", "HLFormatQRBetrag(<betrag>)");
    // Printed amount and coded amount come from the same formatting call, so they cannot differ in
    // value; only spaces are taken out for the code.
    report.SetVariableExpression("betrag_qrcode", "HLStripSpaces(HLFormatQRBetrag(<betrag>))");
    // The memos for the alternative procedures are placed in any case and name these variables, so
    // both must exist. Values that the caller has set are kept.
    for (const char* name : {"additional_av1", "additional_av2"})
        if (!report.HasVariable(name)) report.SetVariable(name, Variant(""));

    THLRPTemplate& t = report.Template();
    THLRPPage* page = nullptr;
    // A page of its own is looked for as "PageSwissQRCode", then as "Page2", and only then
    // created. The new page has no margins, so x0 below is 0 there.
    if (s.invoice_qrinvoice_printonnewpage) {
        page = t.FindPage("PageSwissQRCode");
        if (!page) page = t.FindPage("Page2");
        if (!page) {
            THLRPPage fresh;
            fresh.Name = "PageSwissQRCode";
            fresh.LeftMargin = fresh.TopMargin = fresh.RightMargin = fresh.BottomMargin = 0;
            fresh.FontSize = 8;
            // The address is taken from the list after the page was moved in; a pointer to the
            // local object would not reach the page that the template holds.
            t.Pages.push_back(std::move(fresh));
            page = &t.Pages.back();
        }
    } else {
        page = t.FindPage("Page1");
    }
    if (!page) return nullptr;
    for (const THLRPBand& b : page->Bands)
        if (b.Kind == THLRPBandKind::ReportSummary) return nullptr; // the template's own payment part
    // The bill is set at the bottom of the page, where the footer would stand, so the footers give
    // way on the last page. This follows the summary check, so a page that is turned down keeps
    // its footers.
    for (THLRPBand& b : page->Bands)
        if (b.Kind == THLRPBandKind::PageFooter) b.PrintOnLastPage = false;
    // 10.9 cm is the 0.4 cm strip for the separation text plus the 10.5 cm of the bill, the height
    // of the vertical line below.
    THLRPBand* band = AddReportSummary(*page, 10.9);
    band->Name = "rsSwissInvoice";
    band->PrintAtBottom = true;
    // The bill spans the paper's full width (21 cm); on a page with margins it starts at the paper edge.
    const double x0 = -page->LeftMargin / 10.0;
    // Decides what fills the slot under the creditor: the reference, or the additional information
    // in the payment part and nothing in the receipt.
    const bool withReference = type != hlQRRT_NON;
    const std::string creditor = CreditorBlock(qrr);
    // Every left position is counted from the paper's edge through x0. With a LeftMargin of 20 mm
    // x0 is -2, so this title gets the left position -1.5 cm, which is 0.5 cm from the edge.
    Memo(*band, "lbTitelEmpfangsschein", "Empfangsschein", 11, true, x0 + 0.5, 0.5, 5.2, 0.7);
    Memo(*band, "lbESZahlbarAn", "Konto / Zahlbar an", 6, true, x0 + 0.5, 1.4, 5.2, 0.3);
    // The block starts one line high and grows with the address; the smaller memos below it move
    // down when it would overlap them, through the ShiftMode that Memo sets.
    Memo(*band, "memESZahlbarAn", creditor, 8, false, x0 + 0.5, 1.7, 5.2, 0.5)->Stretch = 1;
    // The running top of the receipt's middle part. With a reference the debtor's label stands at
    // 3.8 cm, without one it moves up to 2.6 cm.
    double r = 2.6;
    if (withReference) {
        Memo(*band, "lbESReferenz", "Referenz", 6, true, x0 + 0.5, r, 5.2, 0.3);
        Memo(*band, "memESReferenz", "[referenz]", 8, false, x0 + 0.5, r + 0.3, 5.2, 0.5)->Stretch = 1;
        r += 1.2;
    }
    const std::string debtor = DebtorBlock();
    Memo(*band, "lbESZahlbarDurch", "Zahlbar durch", 6, true, x0 + 0.5, r, 5.2, 0.3);
    Memo(*band, "memESZahlbarDurch", debtor, 8, false, x0 + 0.5, r + 0.3, 5.2, 3.0);
    // From here on the tops are fixed: the currency and amount rows do not depend on whether a
    // reference was placed.
    Memo(*band, "lbESWährung", "Währung", 6, true, x0 + 0.5, 6.9, 1.4, 0.3);
    Memo(*band, "memESWährung", "[währung]", 8, false, x0 + 0.5, 7.3, 1.4, 0.5);
    Memo(*band, "lbESBetrag", "Betrag", 6, true, x0 + 1.9, 6.9, 1.4, 0.3);
    Memo(*band, "memESBetrag", "[betrag_formatiert]", 8, false, x0 + 1.9, 7.3, 3.4, 0.5);
    Memo(*band, "lbESAnnahmestelle", "Annahmestelle", 6, true, x0 + 4.1, 8.1, 1.6, 0.3)->HAlign = 1;
    Memo(*band, "lbTitelZahlteil", "Zahlteil", 11, true, x0 + 6.7, 0.5, 5.6, 0.7);
    // Built by hand, so the 0.4 cm offset is added to its top here. Expressions must stay allowed
    // for this object, as its text consists of bracketed expressions that get their values at
    // print time.
    THLRPObject code;
    code.Kind = THLRPObjectKind::QRCode;
    // AddGiroCodeSection looks for a QR code under this same name and fills it, so renaming it or
    // adding both sections to one report affects the other function.
    code.Name = "bcQRCode";
    code.Text = SwissPayload(type);
    code.Left = HLRPcm(x0 + 6.7);
    code.Top = HLRPcm(1.7 + 0.4);
    code.Width = code.Height = HLRPcm(4.6);
    // The Swiss cross covers modules in the middle of the code; the error correction has to make
    // up for them.
    code.ErrorLevel = 'M';
    code.SwissCross = true;
    band->Objects.push_back(code);
    Memo(*band, "lbZTZahlbarAn", "Konto / Zahlbar an", 8, true, x0 + 11.8, 0.5, 8.7, 0.4);
    Memo(*band, "memZTZahlbarAn", creditor, 10, false, x0 + 11.8, 0.9, 8.7, 0.5)->Stretch = 1;
    // The running top of the payment part's right column, starting at 3.1 cm. Unlike in the
    // receipt, one of the two branches fills the slot in either case, so the debtor's label stands
    // at 4.4 cm for every type.
    double p = 1.8 + 1.3;
    if (withReference) {
        Memo(*band, "lbZTReferenz", "Referenz", 8, true, x0 + 11.8, p, 8.7, 0.4);
        Memo(*band, "memZTReferenz", "[referenz]", 10, false, x0 + 11.8, p + 0.4, 8.7, 0.5);
    } else {
        Memo(*band, "lbZTZusätzlich", "Zusätzliche Informationen", 8, true, x0 + 11.8, p, 8.7, 0.4);
        Memo(*band, "memZTZusätzlich", "[zusaetzliche_info]", 10, false, x0 + 11.8, p + 0.4, 8.7, 0.5);
    }
    p += 1.3;
    Memo(*band, "lbZTZahlbarDurch", "Zahlbar durch", 8, true, x0 + 11.8, p, 8.7, 0.4);
    Memo(*band, "memZTZahlbarDurch", debtor, 10, false, x0 + 11.8, p + 0.4, 8.7, 2.0);
    Memo(*band, "lbZTWährung", "Währung", 8, true, x0 + 6.7, 6.8, 1.4, 0.4);
    // Currency and amount take the width of their text, so a long amount is not held to the 2.9 cm
    // given for it.
    Memo(*band, "memZTWährung", "[währung]", 10, false, x0 + 6.7, 7.3, 1.4, 0.5, true);
    Memo(*band, "lbZTBetrag", "Betrag", 8, true, x0 + 8.3, 6.8, 2.9, 0.4);
    Memo(*band, "memZTBetrag", "[betrag_formatiert]", 10, false, x0 + 8.3, 7.3, 2.9, 0.5, true);
    // The label is an expression too: it prints nothing while the variable is empty, so an unused
    // procedure leaves no trace on the bill.
    Memo(*band, "lbZTWeiteresAV1", "[iif(<additional_av1> = '', '', 'Name AV1:')]", 8, true, x0 + 6.7, 9.0, 1.6, 0.4);
    Memo(*band, "memZTWeiteresAV1", "[additional_av1]", 8, false, x0 + 8.3, 9.0, 8.0, 0.4);
    Memo(*band, "lbZTWeiteresAV2", "[iif(<additional_av2> = '', '', 'Name AV2:')]", 8, true, x0 + 6.7, 9.4, 1.6, 0.4);
    Memo(*band, "memZTWeiteresAV2", "[additional_av2]", 8, false, x0 + 8.3, 9.4, 8.0, 0.4);
    THLRPObject vertical;
    vertical.Kind = THLRPObjectKind::Line;
    vertical.Name = "TrennlinieSwissInvoiceVertical";
    vertical.Left = HLRPcm(x0 + 6.2);
    vertical.Height = HLRPcm(10.5);
    vertical.Top = HLRPcm(0.4);
    vertical.Frame = {0, kHLFRGray, 1, 2};
    band->Objects.push_back(vertical);
    // The copy takes over kind, frame and the top of 0.4 cm, so both lines look alike and meet at
    // the bill's upper edge. Only name, position and extent are changed, and it is a separate
    // object, as the vertical line was already stored.
    THLRPObject horizontal = vertical;
    horizontal.Name = "Trennlinie2SwissInvoiceHorizontal";
    horizontal.Left = HLRPcm(x0);
    horizontal.Width = HLRPcm(21);
    horizontal.Height = 0;
    band->Objects.push_back(horizontal);
    // The separation text on one line above the perforation, the scissors on both lines (the left end of the
    // horizontal one, the top of the vertical one).
    THLRPObject* cut =
        Memo(*band, "lbTrennlinie", "Vor der Einzahlung abzutrennen", 8, false, x0 + 10.5 - 3.0, -0.4, 6.0, 0.4);
    // The text is a fixed wording. Its box runs from 7.5 to 13.5 cm, centred on the 21 cm of the
    // paper, and its top of -0.4 cancels the offset in Memo, so it starts at the very top of the
    // band.
    cut->AllowExpressions = false;
    cut->HAlign = 2;
    cut->WordWrap = false;
    // Both boxes are 0.4 cm square and straddle their line: the horizontal one spans 0.18 to 0.58
    // cm around the line at 0.4, the vertical one 6.0 to 6.4 cm around the line at 6.2. Moving a
    // line means moving its symbol.
    for (const auto& [name, left, top] :
         {std::tuple{"lbScissorsHorizontal", x0 + 0.3, -0.22}, std::tuple{"lbScissorsVertical", x0 + 6.2 - 0.2, 0.3}}) {
        THLRPObject* scissors = Memo(*band, name, "\u2702", 10, false, left, top, 0.4, 0.4);
        scissors->AllowExpressions = false;
        scissors->HAlign = 2;
        scissors->Fill = 0xFFFFFF; // the symbol interrupts the line
    }
    return band;
}

// An empty result stands for "no code" and makes AddGiroCodeSection do nothing. That covers
// amounts below the limit, zero and negative ones among them, and every currency text other than
// EUR.
std::string HLFRGiroCodePayload(const THLFRCompanySettings& s, Currency amount, const std::string& invoiceNumber,
                                int currencyLcid) {
    const std::string currency = HLGetCurrencyText(currencyLcid);
    if (amount < Currency::FromRaw(100) || currency != "EUR") return {}; // a SEPA transfer knows euros only
    // One remittance line only, as unstructured text (the structured line takes ISO 11649 references alone).
    const std::string purpose = "Rechnungsnummer: " + invoiceNumber;
    return HLBuildGiroCode(amount, currency, s.company_bic, s.company_name, RemoveBlanks(s.company_iban), "", purpose,
                           "");
}

// Null does not always mean that the report has no code: it is also returned when the template's
// own QR code was filled. A band comes back only when a new section was added.
THLRPBand* AddGiroCodeSection(THLReport& report, const std::string& payload, const std::string& invoiceNumber) {
    if (payload.empty()) return nullptr;
    THLRPPage* page = report.Template().FindPage("Page1");
    if (!page) return nullptr;
    // This comes before the summary check, so a template that keeps its code in a summary band of
    // its own still gets it filled. The payload is finished text, hence the expressions are
    // switched off: a bracket in a company name would otherwise be read as one.
    if (THLRPObject* own = report.Template().FindObject("bcQRCode"); own && own->Kind == THLRPObjectKind::QRCode) {
        own->Text = payload;
        own->AllowExpressions = false;
        return nullptr;
    }
    for (const THLRPBand& b : page->Bands)
        if (b.Kind == THLRPBandKind::ReportSummary) return nullptr;
    // The GiroCode stands above the footer: the last page keeps its page number and bank line.
    THLRPBand* band = AddReportSummary(*page, 5.6);
    band->Name = "rsGiroCode";
    band->Stretch = true;
    band->Shrink = true; // as high as its box: it fits where there is room for the box
    // On a page of its own the code names the invoice it pays.
    const double top = invoiceNumber.empty() ? 0 : 0.5;
    // The box and all below the number move by top. Without a number the box spans 0.3 to 4.1 cm,
    // the comment 0.5 to 1.6 and the code 1.6 to 3.6; with one the box ends at 4.6, and the code
    // spans 2.1 to 4.1.
    THLRPObject* box = AddReportShape(*band, 0, 3.15, 0.3, 14.7, 3.8 + top);
    box->Name = "box";
    // The box, the texts and the code all take the same Align value; a change to one belongs in
    // the others, or they no longer line up.
    box->Align = 3;
    if (!invoiceNumber.empty()) {
        THLRPObject* number = AddReportNamedMemo(*band, "lbGiroCodeInvoiceNumber", "Rechnungsnr. " + invoiceNumber, 0.5,
                                                 0.5, 0.5, 14, 3, 2, 9, false, false, "");
        number->AllowExpressions = false;
        number->Font.Style = 1;
    }
    AddReportNamedMemo(*band, "lbGiroCodeComment",
                       "Sofern Ihre Banking-App das Einlesen von Giro-Codes unterstützt, sparen Sie sich die "
                       "Tipparbeit und scannen einfach folgenden QR-Code ein:",
                       0.5 + top, 0.5, 1.1, 14, 3, 2, 9, false, false, "");
    THLRPObject code;
    code.Kind = THLRPObjectKind::QRCode;
    code.Name = "bcQRCode";
    code.Text = payload;
    code.AllowExpressions = false;
    code.Align = 3;
    code.Left = HLRPcm(9);
    code.Top = HLRPcm(1.6 + top);
    code.Width = code.Height = HLRPcm(2);
    band->Objects.push_back(code);
    return band;
}

// Reads the invoice's amounts and leaves the sum to HLInvoicePayable, in the currency that the
// invoice is printed in. An unknown invoice gives a default result. Cancelled invoices are not
// filtered out here; AddGiroCode does that before it calls.
THLInvoicePayable HLFRInvoicePayable(THLADConnection& connection, const std::string& invoiceNr,
                                     const TSysConfiguration* system) {
    THLADQuery q(&connection);
    q.SQL = "select total, vat, payment_received, invoiceoutputtype from invoices where invoice_nr = :invoice_nr";
    q.Params.Add("invoice_nr", Variant(invoiceNr));
    q.Open();
    if (q.Eof()) return {};
    return HLInvoicePayable(q.FieldByName("total").AsCurrency(), q.FieldByName("vat").AsCurrency(),
                            q.FieldByName("payment_received").AsCurrency(),
                            HLGetCurrencyText(HLGetInvoiceOutputCurrency(invoiceNr, system, &connection)),
                            q.FieldByName("invoiceoutputtype").AsInteger());
}

// Runs the whole GiroCode path: find the invoice, work out what is due, build the payload, add the
// section. A null result follows from an empty key, an invoice not found, a payload that came out
// empty or one of the cases in AddGiroCodeSection.
THLRPBand* AddGiroCode(THLReport& report, const std::string& invoiceNr, THLADConnection& connection,
                       const THLFRCompanySettings& s, const TSysConfiguration* system) {
    if (HLCheckGuidEmpty(invoiceNr)) return nullptr;
    THLADQuery q(&connection);
    // An invoice whose storniert is set is not found by this query and so gets no code.
    q.SQL = "select * from invoices where invoice_nr = :invoice_nr and storniert is null";
    q.Params.Add("invoice_nr", Variant(invoiceNr));
    q.Open();
    if (q.Eof()) return nullptr;
    const std::string number = q.FieldByName("invoicenumber").AsString();
    // The code asks for the amount still due, not the invoice total, so a settled invoice gives an
    // empty payload. The currency comes from the same call that HLFRInvoicePayable uses, so amount
    // and currency belong together.
    const std::string payload = HLFRGiroCodePayload(s, HLFRInvoicePayable(connection, invoiceNr, system).Due, number,
                                                    HLGetInvoiceOutputCurrency(invoiceNr, system, &connection));
    return AddGiroCodeSection(report, payload, number);
}

} // namespace hl
