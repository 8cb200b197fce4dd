#pragma once
// Currency texts of a locale identifier (LCID, Windows numbering; 0 is the system default locale): its currency
// symbol and international code, amounts in its currency format, the test whether several amounts share one
// currency, Swiss five-centime rounding and the currency choice list.
//
// The locales and their data come from the locale database of the system (ICU), looked up by the LCID; the
// system default locale is the user's locale of the environment (LC_ALL, LC_MONETARY, LANG), as for the system
// settings' default currency. Every operation may be called from any thread.
#include "core/HLCurrency.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

// --- what the currency texts need of the user-interface language ---------------------------------------------
// The user-interface language registers its German test and its `CurrencyFormatMode` here (2: amounts in the
// system default locale use the program's own format settings). By default German and mode 0 hold.
struct THLCurrencyLanguageState {
    std::function<bool()> IsGermanLanguage = [] { return true; };
    std::function<int()> CurrencyFormatMode = [] { return 0; };
};
void HLSetCurrencyLanguageState(THLCurrencyLanguageState state);
bool HLCurrencyIsGermanLanguage();
int HLCurrencyFormatMode();

// --- locale information --------------------------------------------------------------------------------------------
// The kinds of locale information HLGetLocaleString answers (the Windows numbers).
inline constexpr int LOCALE_SCOUNTRY = 0x00000006;    // country name in the user-interface language
inline constexpr int LOCALE_SCURRENCY = 0x00000014;   // currency symbol
inline constexpr int LOCALE_SINTLSYMBOL = 0x00000015; // international currency code ("EUR")
inline constexpr int LOCALE_SENGCOUNTRY = 0x00001002; // country name in English
inline constexpr int LOCALE_SNAME = 0x0000005C;       // locale name ("de-DE")

// The LCID that 0 stands for.
int HLSystemDefaultLCID();
// The locale's text of that kind; empty for an unknown locale or kind.
std::string HLGetLocaleString(int lcid, int kind);

// --- currency symbol and code ------------------------------------------------------------------------------------
// The currency symbol (at most 7 characters) / the international currency code (at most 8); empty for an unknown
// locale. A failure on the way is shown in the error dialog and gives the empty text.
std::string HLGetCurrency(int lcid);
std::string HLGetCurrencyText(int lcid);

// --- amounts -------------------------------------------------------------------------------------------------------
// The amount in the currency format of the locale (symbol, its place, the negative form, the separators) with
// that many decimals (0 to 4); "Untersch.Währungen" when same is false. With CurrencyFormatMode 2 an amount of
// the system default locale uses the program's own format settings.
std::string HLFormatCurrency(int lcid, int decimals, bool same, Currency amount);
std::string HLFormatCurrencyTwoDecimals(int lcid, bool same, Currency amount);
// The amount as HLFormatCurrency writes it, without the currency symbol ("1'437.40" in francs, "1.437,40" in
// euros), with two decimals and up to `decimals` where it has them ("0.1235"): the number format of lines whose
// column names the currency.
std::string HLFormatCurrencyNumber(int lcid, int decimals, Currency amount);
// One step of testing a list of amounts (start with first 0 and same true, call it for each amount's LCID, then
// format the total with first and same): first takes the LCID while it is below 1 and the LCID is not negative;
// same becomes false (never true again) when both are not negative and their symbols differ.
void HLCheckSameCurrency(int lcid, int& first, bool& same);
// True when both locales have the same currency symbol.
bool HLSameCurrency(int lcid1, int lcid2);
// The amount rounded to a multiple of 0.05 (halves away from zero).
Currency HLRoundCurrencySwiss(Currency amount);

// --- the currency choice list --------------------------------------------------------------------------------------
// One line of the list: a country name with its currency symbol in brackets, carrying its LCID.
struct THLCurrencyListEntry {
    std::string Text;
    int Lcid = 0;
    bool operator==(const THLCurrencyListEntry&) const = default;
};
// The currency combo box of the user interface, as the list fills it.
class THLCurrencyComboBox {
public:
    virtual ~THLCurrencyComboBox() = default;
    // Replaces every item by the entries, in their order.
    virtual void SetItems(const std::vector<THLCurrencyListEntry>& entries) = 0;
    // Selects the item at that position (from 0).
    virtual void SetItemIndex(int index) = 0;
};
// The separator line between the favourites and the other entries (69 minus signs; it carries LCID 0 and is
// never selected).
inline constexpr int HLCurrencyListSeparatorLength = 69;
// The choice list: "EURO - €" (LCID 1031) standing for every euro country, and one entry per other locale with
// a country, sorted by text without duplicate texts; with favourites a separator line at the top and the
// favourite currencies above it (United States dollar first). The combo box (when given) takes the list and
// selects the entry of the LCID when there is one. The list's text, one entry per line (each ended by CR LF).
std::string HLFillCurrencyList(THLCurrencyComboBox* comboBox, int lcid, bool favourites);

} // namespace hl
