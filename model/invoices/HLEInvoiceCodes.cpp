// The code lists of e-invoices: countries, units, the EU member states, and file-name parts.
#include "core/HLRunTime.h"
#include "model/invoices/HLEInvoice.h"

#include <array>
#include <utility>

namespace hl {

namespace {

// ISO 3166-1 alpha-2 as the e-invoice code list holds it (with "1A" and "XI").
constexpr std::string_view kCountryCodes = " 1A AD AE AF AG AI AL AM AO AQ AR AS AT AU AW AX AZ BA BB BD BE BF BG BH "
                                           "BI BJ BL BM BN BO BQ BR BS BT BV BW BY BZ CA CC"
                                           " CD CF CG CH CI CK CL CM CN CO CR CU CV CW CX CY CZ DE DJ DK DM DO DZ EC "
                                           "EE EG EH ER ES ET FI FJ FK FM FO FR GA GB GD GE"
                                           " GF GG GH GI GL GM GN GP GQ GR GS GT GU GW GY HK HM HN HR HT HU ID IE IL "
                                           "IM IN IO IQ IR IS IT JE JM JO JP KE KG KH KI KM"
                                           " KN KP KR KW KY KZ LA LB LC LI LK LR LS LT LU LV LY MA MC MD ME MF MG MH "
                                           "MK ML MM MN MO MP MQ MR MS MT MU MV MW MX MY MZ"
                                           " NA NC NE NF NG NI NL NO NP NR NU NZ OM PA PE PF PG PH PK PL PM PN PR PS "
                                           "PT PW PY QA RE RO RS RU RW SA SB SC SD SE SG SH"
                                           " SI SJ SK SL SM SN SO SR SS ST SV SX SY SZ TC TD TF TG TH TJ TK TL TM TN "
                                           "TO TR TT TV TW TZ UA UG UM US UY UZ VA VC VE VG"
                                           " VI VN VU WF WS XI YE YT ZA ZM ZW ";

// Each code stands between blanks, the first and last too, because InList looks for the code with
// a blank on either side. Greece is held twice, as "EL" for VAT-ID prefixes and as "GR" for the
// country code.
constexpr std::string_view kEUCodes =
    " AT BE BG CY CZ DE DK EE EL ES FI FR GR HR HU IE IT LT LU LV MT NL PL PT RO SE SI SK ";

// Country names (upper case, German and English) of the countries the invoices meet most.
constexpr std::pair<std::string_view, std::string_view> kCountryNames[] = {
    {"DEUTSCHLAND", "DE"},
    {"GERMANY", "DE"},
    {"SCHWEIZ", "CH"},
    {"SWITZERLAND", "CH"},
    {"ÖSTERREICH", "AT"},
    {"AUSTRIA", "AT"},
    {"FRANKREICH", "FR"},
    {"FRANCE", "FR"},
    {"ITALIEN", "IT"},
    {"ITALY", "IT"},
    {"NIEDERLANDE", "NL"},
    {"NETHERLANDS", "NL"},
    {"BELGIEN", "BE"},
    {"BELGIUM", "BE"},
    {"LUXEMBURG", "LU"},
    {"LUXEMBOURG", "LU"},
    {"DÄNEMARK", "DK"},
    {"DENMARK", "DK"},
    {"POLEN", "PL"},
    {"POLAND", "PL"},
    {"TSCHECHIEN", "CZ"},
    {"CZECHIA", "CZ"},
    {"CZECH REPUBLIC", "CZ"},
    {"SPANIEN", "ES"},
    {"SPAIN", "ES"},
    {"PORTUGAL", "PT"},
    {"SCHWEDEN", "SE"},
    {"SWEDEN", "SE"},
    {"FINNLAND", "FI"},
    {"FINLAND", "FI"},
    {"IRLAND", "IE"},
    {"IRELAND", "IE"},
    {"UNGARN", "HU"},
    {"HUNGARY", "HU"},
    {"SLOWAKEI", "SK"},
    {"SLOVAKIA", "SK"},
    {"SLOWENIEN", "SI"},
    {"SLOVENIA", "SI"},
    {"KROATIEN", "HR"},
    {"CROATIA", "HR"},
    {"GRIECHENLAND", "GR"},
    {"GREECE", "GR"},
    {"RUMÄNIEN", "RO"},
    {"ROMANIA", "RO"},
    {"BULGARIEN", "BG"},
    {"BULGARIA", "BG"},
    {"LIECHTENSTEIN", "LI"},
    {"NORWEGEN", "NO"},
    {"NORWAY", "NO"},
    {"GROSSBRITANNIEN", "GB"},
    {"VEREINIGTES KÖNIGREICH", "GB"},
    {"UNITED KINGDOM", "GB"},
    {"USA", "US"},
    {"VEREINIGTE STAATEN", "US"},
    {"UNITED STATES", "US"},
    {"ENGLAND", "GB"},
    {"MONACO", "MC"},
};

// Both views point into string literals, so they stay valid for the whole run.
struct TUnitCode {
    std::string_view UnitNr;
    std::string_view Code;
};
// The keys are compared with an upper-cased argument, so a new key has to be entered in upper case
// and with its braces. The array size has to grow with the rows: a size larger than the list would
// leave empty pairs, and an empty unit would then get an empty code instead of "H87".
constexpr std::array<TUnitCode, 8> kUnitCodes = {{
    {"{194A12FC-A93C-4F52-B550-D778ED9C02C8}", "HUR"},
    {"{8D949B17-80BF-4C1D-93CC-628B13D9A76F}", "H87"},
    {"{58C75C45-F520-472D-B2A1-0E0920EBACFA}", "LTR"},
    {"{00486995-FF3F-4BE2-8825-F28362A7EFF0}", "KMT"},
    {"{9307E6BD-F2D6-4B9E-98E6-B2D1C307CC48}", "MTR"},
    {"{D45EAE63-3D23-4519-881F-2DD5DCA7A491}", "MTK"},
    {"{098E835B-B07C-4EA6-BEC2-631F6CAFCF72}", "MTQ"},
    {"{BD9DA0EA-95CB-4E7A-8416-27A228E2AAA0}", "H87"},
}};

// Case-sensitive search for one whole code: "DE" is looked up as " DE ", so a half code such as "E
// " finds nothing.
bool InList(std::string_view list, std::string_view code) {
    // Without the length test a text like "DE DJ" would match as a run of two neighbouring codes.
    if (code.size() != 2) return false;
    const std::string key = " " + std::string(code) + " ";
    return list.find(key) != std::string_view::npos;
}

} // namespace

std::string HLEInvoiceCountryCode(std::string_view country) {
    // The table holds umlauts in upper case, so "Österreich" is met only if the upper-casing turns
    // its first letter too.
    const std::string upper = AnsiUpperCase(Trim(country));
    for (const auto& [name, code] : kCountryNames)
        if (upper == name) return std::string(code);
    // Reached by texts that are no known name: " at " gives "AT", while "UK" and the VAT prefix
    // "EL" are not in this list and give an empty result.
    if (InList(kCountryCodes, upper)) return upper;
    return {};
}

// Takes exactly two upper-case letters; "de", "GB" and "XI" all give false.
bool HLEInvoiceIsEUCountry(std::string_view code) {
    return InList(kEUCodes, code);
}

std::string HLEInvoiceUnitCode(std::string_view itemunitNr) {
    const std::string upper = UpperCase(itemunitNr);
    for (const TUnitCode& u : kUnitCodes)
        if (upper == u.UnitNr) return std::string(u.Code);
    // An empty or unknown unit still yields a code, so a line is never left without one.
    return "H87";
}

std::string HLEInvoiceFileNamePart(std::string_view invoiceNumber) {
    std::string out;
    // The bytes are taken unsigned: as signed values the UTF-8 bytes of an umlaut could be
    // negative and would fall under the control-character test. They pass unchanged.
    for (unsigned char c : invoiceNumber) {
        const bool bad = c < 0x20 || c == 0x7F ||
                         std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
        // One character replaces one, so "R/7:1" becomes "R_7_1". Different numbers can end in the
        // same part, as "A/1" and "A:1" do.
        out += bad ? '_' : static_cast<char>(c);
    }
    if (out.empty() || out == "." || out == "..") out = "_";
    return out;
}

} // namespace hl
