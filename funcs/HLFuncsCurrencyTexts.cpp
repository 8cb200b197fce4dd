// Currency texts of a locale identifier and the currency choice list, from the locale database (ICU).
#include "funcs/HLFuncsCurrencyTexts.h"

#include "core/HLFormatSettings.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigStore.h"

#include <unicode/coll.h>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/ucurr.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>

namespace hl {

namespace {

// The symbol and the list text are spelled as UTF-8 bytes, so they compare byte for byte with the
// UTF-8 texts that HLGetLocaleString gives.
constexpr const char* kEuroSign = "\xE2\x82\xAC";
constexpr const char* kEuroEntry = "EURO - \xE2\x82\xAC";
constexpr int kEuroEntryLcid = 1031;
// The favourites, moved one after another to the top: the last one ends first.
constexpr int kFavourites[] = {1036, 2060, 2067, 1043, 1122, 1030, 1044, 1040, 1053, 1034,
                               5129, 1153, 3081, 4105, 3084, 1117, 1148, 2141, 2057, 1169,
                               1106, 2055, 1047, 2064, 4108, 3079, 1031, 1070, 2094, 1033};

// Guards languageState. The getters hold it just long enough to copy a function out, and call the
// copy after releasing it.
std::mutex stateLock;
THLCurrencyLanguageState languageState;

// The translatable texts stand in German until the language layer supplies its translation.
std::string UiText(std::string_view german) {
    return std::string(german);
}

// The LCID with 0 resolved to the system default.
int Resolve(int lcid) {
    // An LCID of 0 must be replaced before it is compared or looked up, since 0 itself is no
    // locale. Other values, negative ones included, pass through unchanged.
    return lcid == 0 ? HLSystemDefaultLCID() : lcid;
}

// The ICU locale of an LCID; false for an unknown one.
bool LocaleOf(int lcid, icu::Locale& locale) {
    lcid = Resolve(lcid);
    // A negative LCID has to stop here, because the cast to uint32_t below would turn it into a
    // large positive number.
    if (lcid <= 0) return false;
    char name[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_getLocaleForLCID(static_cast<uint32_t>(lcid), name, sizeof name, &status);
    if (U_FAILURE(status) || name[0] == '\0') return false;
    locale = icu::Locale(name);
    return !locale.isBogus();
}

std::string Utf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

// --- the currency format of a locale ------------------------------------------------------------------------------

bool IsSpace(char16_t ch) {
    // Locale data writes blanks as no-break, narrow no-break or thin spaces, while the Windows
    // forms know one plain blank, so all four count as the same.
    return ch == u' ' || ch == u'\u00A0' || ch == u'\u202F' || ch == u'\u2009';
}

// A side of a pattern reduced to the marks that make the Windows forms: "$" the symbol, "-" the sign, "(" ")",
// " " a blank.
std::string Marks(const icu::UnicodeString& part) {
    std::string marks;
    for (int32_t i = 0; i < part.length(); ++i) {
        const char16_t ch = part.charAt(i);
        char mark = 0;
        if (ch == u'\u00A4')
            mark = '$';
        else if (ch == u'-')
            mark = '-';
        else if (ch == u'(' || ch == u')')
            mark = static_cast<char>(ch);
        else if (IsSpace(ch))
            mark = ' ';
        // Characters without a mark (letters, dots, quotes) are dropped, and a run of blanks gives
        // a single one. The result can then be compared with the fixed strings in kNegativeForms.
        if (mark && !(mark == ' ' && !marks.empty() && marks.back() == ' ')) marks += mark;
    }
    return marks;
}

// The prefix and suffix of one sub-pattern around its digits, as marks.
void SplitPattern(const icu::UnicodeString& pattern, std::string& prefix, std::string& suffix) {
    // Everything between the first and the last digit placeholder, grouping and decimal marks
    // included, belongs to the number. For "#,##0.00 ¤" first is 0 and last is 7, which leaves an
    // empty prefix and the suffix " $".
    int32_t first = -1, last = -1;
    for (int32_t i = 0; i < pattern.length(); ++i) {
        const char16_t ch = pattern.charAt(i);
        if (ch == u'#' || ch == u'0') {
            if (first < 0) first = i;
            last = i;
        }
    }
    // A pattern without digit placeholders counts as prefix alone; first and last would not be
    // valid positions for the cuts below.
    if (first < 0) {
        prefix = Marks(pattern);
        suffix.clear();
        return;
    }
    prefix = Marks(pattern.tempSubString(0, first));
    suffix = Marks(pattern.tempSubString(last + 1));
}

// The Windows numbering of the positive (0 "$1", 1 "1$", 2 "$ 1", 3 "1 $") and negative currency forms.
constexpr const char* kNegativeForms[] = {"($1)", "-$1",  "$-1",  "$1-",  "(1$)", "-1$",  "1-$",   "1$-",
                                          "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};

// Writes the two form numbers only once the pattern has been read. On a failure both keep the
// values the caller passed in, which are the defaults of TFormatSettings.
void CurrencyForms(const icu::Locale& locale, std::uint8_t& positive, std::uint8_t& negative) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, UNUM_CURRENCY, status));
    auto* decimal = dynamic_cast<icu::DecimalFormat*>(format.get());
    if (U_FAILURE(status) || !decimal) return;
    icu::UnicodeString pattern;
    decimal->toPattern(pattern);
    // ICU puts an explicit negative pattern after a semicolon; without one the negative form is
    // the positive one with a minus sign in front.
    const int32_t semicolon = pattern.indexOf(u';');
    const icu::UnicodeString pos = semicolon < 0 ? pattern : pattern.tempSubString(0, semicolon);
    std::string prefix, suffix;
    SplitPattern(pos, prefix, suffix);
    const bool before = prefix.find('$') != std::string::npos;
    // The blank counts only where it stands between symbol and digits. For "#,##0.00 ¤" before is
    // false and the suffix " $" has the blank, so positive becomes 3 and the derived negative form
    // is kDerived[3] = 8, "-1 $".
    const bool spaced = before ? prefix.find("$ ") != std::string::npos : suffix.find(" $") != std::string::npos;
    positive = static_cast<std::uint8_t>(before ? (spaced ? 2 : 0) : (spaced ? 3 : 1));
    static constexpr std::uint8_t kDerived[] = {1, 5, 9, 8}; // "-" put before the positive form
    negative = kDerived[positive];
    if (semicolon < 0) return;
    std::string negPrefix, negSuffix;
    SplitPattern(pattern.tempSubString(semicolon + 1), negPrefix, negSuffix);
    // The "1" stands in for the digits, as in the table. A negative pattern "(¤#,##0.00)" gives
    // "($1)" and so form 0; a form the table does not hold leaves the derived number in place.
    const std::string form = negPrefix + "1" + negSuffix;
    for (std::uint8_t n = 0; n < std::size(kNegativeForms); ++n)
        if (form == kNegativeForms[n]) negative = n;
}

// A separator of the locale as one character of the format settings: blanks as a blank, apostrophes as an
// apostrophe; 0 when it has no such form.
char SeparatorChar(const icu::UnicodeString& text) {
    // The format settings hold each separator in a single char, so an empty or longer symbol
    // cannot be represented and gives 0.
    if (text.length() != 1) return 0;
    const char16_t ch = text.charAt(0);
    if (ch > 0x20 && ch < 0x7F) return static_cast<char>(ch);
    if (IsSpace(ch)) return ' ';
    if (ch == u'\u2019' || ch == u'\u02BC') return '\'';
    return 0;
}

// An unknown locale gives the default-constructed settings, without a currency symbol taken from
// the locale.
TFormatSettings LocaleFormatSettings(int lcid) {
    TFormatSettings fs;
    icu::Locale locale;
    if (!LocaleOf(lcid, locale)) return fs;
    fs.CurrencyString = HLGetCurrency(lcid);
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(locale, status);
    if (U_SUCCESS(status)) {
        char dec = SeparatorChar(symbols.getSymbol(icu::DecimalFormatSymbols::kMonetarySeparatorSymbol));
        char thou = SeparatorChar(symbols.getSymbol(icu::DecimalFormatSymbols::kMonetaryGroupingSeparatorSymbol));
        if (!dec) dec = '.';
        // The two separators must differ, or an amount could not be read unambiguously. With the
        // decimal separator ',' a missing thousand separator, or one that is also ',', becomes
        // '.'; with '.' it becomes ','.
        if (!thou || thou == dec) thou = dec == '.' ? ',' : '.';
        fs.DecimalSeparator = dec;
        fs.ThousandSeparator = thou;
    }
    CurrencyForms(locale, fs.CurrencyFormat, fs.NegCurrFormat);
    return fs;
}

// --- the choice list ----------------------------------------------------------------------------------------------

// Every LCID of a locale with a country that the locale database knows, in ascending order.
std::set<int> KnownLcids() {
    // The set drops an LCID that several locale names share and hands the rest over in ascending
    // order, which HLFillCurrencyList relies on when two entries have the same text.
    std::set<int> lcids;
    const int32_t count = uloc_countAvailable();
    for (int32_t i = 0; i < count; ++i) {
        const char* name = uloc_getAvailable(i);
        char country[ULOC_COUNTRY_CAPACITY] = {};
        UErrorCode status = U_ZERO_ERROR;
        uloc_getCountry(name, country, sizeof country, &status);
        if (U_FAILURE(status) || country[0] == '\0') continue;
        // an LCID of the language alone, or one that stands for another locale, is not this locale's own
        const uint32_t lcid = uloc_getLCID(name);
        // The low ten bits of an LCID hold the language and the bits above them the regional
        // variant, so a value below 0x400 names no region.
        if (lcid < 0x400) continue;
        char back[ULOC_FULLNAME_CAPACITY] = {};
        uloc_getLocaleForLCID(lcid, back, sizeof back, &status);
        if (U_FAILURE(status)) continue;
        char backCountry[ULOC_COUNTRY_CAPACITY] = {};
        uloc_getCountry(back, backCountry, sizeof backCountry, &status);
        // The LCID is kept only when translating it back leads to the same country. Otherwise the
        // entry would show one country and carry the LCID of another.
        if (U_SUCCESS(status) && std::strcmp(country, backCountry) == 0) lcids.insert(static_cast<int>(lcid));
    }
    return lcids;
}

} // namespace

// Both functions must be set: the getters call them without a test, and calling an empty
// std::function throws. They can run on whichever thread asks for a text.
void HLSetCurrencyLanguageState(THLCurrencyLanguageState state) {
    std::lock_guard lock(stateLock);
    languageState = std::move(state);
}

bool HLCurrencyIsGermanLanguage() {
    std::function<bool()> test;
    {
        // The function is copied under the lock and called outside it, so a registered function
        // may itself call HLSetCurrencyLanguageState without a deadlock, and a slow one does not
        // block other threads.
        std::lock_guard lock(stateLock);
        test = languageState.IsGermanLanguage;
    }
    return test();
}

int HLCurrencyFormatMode() {
    std::function<int()> mode;
    {
        std::lock_guard lock(stateLock);
        mode = languageState.CurrencyFormatMode;
    }
    return mode();
}

int HLSystemDefaultLCID() {
    return HLConfigThreadLocaleId();
}

std::string HLGetLocaleString(int lcid, int kind) {
    icu::Locale locale;
    // An unknown locale ends here whatever the kind, so the cases below can count on a valid ICU
    // locale.
    if (!LocaleOf(lcid, locale)) return std::string();
    icu::UnicodeString text;
    switch (kind) {
    case LOCALE_SCURRENCY:
        return GetCurrencySymbol(Resolve(lcid));
    case LOCALE_SINTLSYMBOL: {
        // Room for a three-letter code and its terminator.
        UChar code[4] = {};
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = ucurr_forLocale(locale.getName(), code, 4, &status);
        if (U_FAILURE(status) || length <= 0) return std::string();
        return Utf8(icu::UnicodeString(code, length));
    }
    case LOCALE_SCOUNTRY:
        // The language is asked at each call, so a change of the user-interface language shows in
        // the next text without any reset.
        locale.getDisplayCountry(icu::Locale(HLCurrencyIsGermanLanguage() ? "de" : "en"), text);
        return Utf8(text);
    case LOCALE_SENGCOUNTRY:
        locale.getDisplayCountry(icu::Locale("en"), text);
        return Utf8(text);
    case LOCALE_SNAME: {
        char tag[ULOC_FULLNAME_CAPACITY] = {};
        UErrorCode status = U_ZERO_ERROR;
        // With strict set to false, parts of the locale that have no place in a language tag are
        // left out instead of failing the conversion. The call also turns the underscore form
        // "de_DE" into "de-DE".
        uloc_toLanguageTag(locale.getName(), tag, sizeof tag, false, &status);
        return U_FAILURE(status) ? std::string() : std::string(tag);
    }
    default:
        return std::string();
    }
}

std::string HLGetCurrency(int lcid) {
    try {
        return HLGetLocaleString(lcid, LOCALE_SCURRENCY);
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what());
        return std::string();
    }
}

std::string HLGetCurrencyText(int lcid) {
    try {
        return Utf8Copy(HLGetLocaleString(lcid, LOCALE_SINTLSYMBOL), 1, 8);
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what());
        return std::string();
    }
}

namespace {
// The number format of the currency's amounts.
TFormatSettings CurrencyFormatSettings(int lcid, int decimals) {
    // The program's own settings apply only when both conditions hold. The LCID is resolved first,
    // so 0 and the explicit LCID of the system locale give the same format.
    TFormatSettings fs = HLCurrencyFormatMode() == 2 && Resolve(lcid) == HLSystemDefaultLCID()
                             ? FormatSettings()
                             : LocaleFormatSettings(lcid);
    // Clamped before the cast, because a negative number would wrap to a large one in the unsigned
    // byte: -1 becomes 0 and 6 becomes 4.
    fs.CurrencyDecimals = static_cast<std::uint8_t>(std::clamp(decimals, 0, 4));
    return fs;
}
} // namespace

std::string HLFormatCurrency(int lcid, int decimals, bool same, Currency amount) {
    // Amounts in different currencies have no meaningful total, so the text replaces the number
    // and neither the LCID nor the amount is looked at.
    if (!same) return UiText("Untersch.W\xC3\xA4hrungen");
    return CurrToStrMoney(amount, CurrencyFormatSettings(lcid, decimals));
}

std::string HLFormatCurrencyNumber(int lcid, int decimals, Currency amount) {
    const TFormatSettings fs = CurrencyFormatSettings(lcid, decimals);
    // At least two decimals are written even when fewer are asked for; the loop below then removes
    // the superfluous zeros. With four decimals 12.5 is first "12.5000" and ends as "12.50", while
    // "0.1235" stays as it is.
    std::string text = FloatToStrF(amount.ToDouble(), std::max<int>(2, fs.CurrencyDecimals), true, fs);
    // Decimals beyond the second only where the amount has them.
    const std::size_t point = text.rfind(fs.DecimalSeparator);
    // Without this test npos + 3 would wrap round to 2, and the loop would strip zeros from the
    // whole part of a number.
    if (point != std::string::npos)
        while (text.size() > point + 3 && text.back() == '0') text.pop_back();
    return text;
}

std::string HLFormatCurrencyTwoDecimals(int lcid, bool same, Currency amount) {
    return HLFormatCurrency(lcid, 2, same, amount);
}

void HLCheckSameCurrency(int lcid, int& first, bool& same) {
    // first is set before the comparison, so the first amount is compared with itself and cannot
    // clear same. With 1031 and then 1033, first stays 1031 and same turns false if their symbols
    // differ. A negative LCID changes neither.
    if (first < 1 && lcid >= 0) first = lcid;
    if (lcid >= 0 && first >= 0 && !HLSameCurrency(lcid, first)) same = false;
}

bool HLSameCurrency(int lcid1, int lcid2) {
    // The symbols decide, not the LCIDs or the international codes. Two LCIDs that both give the
    // empty text therefore count as the same currency.
    return HLGetCurrency(lcid1) == HLGetCurrency(lcid2);
}

Currency HLRoundCurrencySwiss(Currency amount) {
    // Counts the amount in twentieths, rounds to a whole number and divides back: 1.03 becomes
    // 20.6, then 21, then 1.05. The raw value times 20 must still fit its integer type.
    const Currency twenties = RoundCurrency(0, Currency::FromRaw(amount.Raw() * 20));
    return Currency::FromRaw(twenties.Raw() / 20);
}

std::string HLFillCurrencyList(THLCurrencyComboBox* comboBox, int lcid, bool favourites) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(icu::Locale(HLCurrencyIsGermanLanguage() ? "de" : "en"), status));
    // Secondary strength tells accents apart but not upper and lower case, so texts that differ
    // only in case are duplicates here. Without a collator CompareText does the ordering.
    if (U_SUCCESS(status)) collator->setStrength(icu::Collator::SECONDARY);
    auto compare = [&](const std::string& a, const std::string& b) {
        if (!collator) return CompareText(a, b);
        UErrorCode s = U_ZERO_ERROR;
        return static_cast<int>(collator->compareUTF8(a, b, s));
    };

    // the sorted list without duplicate texts
    std::vector<THLCurrencyListEntry> entries;
    // Finds the place by binary search, which needs entries to be sorted by the same comparison at
    // every call. All additions must therefore come before the separator and the favourites break
    // that order. Of two equal texts the one added first stays.
    auto add = [&](std::string text, int entryLcid) {
        const auto at = std::lower_bound(
            entries.begin(), entries.end(), text,
            [&](const THLCurrencyListEntry& e, const std::string& t) { return compare(e.Text, t) < 0; });
        if (at != entries.end() && compare(at->Text, text) == 0) return;
        entries.insert(at, THLCurrencyListEntry{std::move(text), entryLcid});
    };
    add(kEuroEntry, kEuroEntryLcid);
    // LCIDs arrive in ascending order, so where several locales of a country give the same text,
    // the entry carries the lowest of them.
    for (const int entryLcid : KnownLcids()) {
        const std::string symbol = HLGetLocaleString(entryLcid, LOCALE_SCURRENCY);
        // the euro countries are the one euro entry; a locale without a currency of its own has none
        if (symbol.empty() || symbol == kEuroSign || symbol == "\xC2\xA4") continue;
        const std::string country = Trim(HLGetLocaleString(entryLcid, LOCALE_SCOUNTRY));
        if (country.empty()) continue;
        add(country + " (" + symbol + ")", entryLcid);
    }

    // the favourites above a separator line, in the reverse of their order
    if (favourites) {
        // The separator goes in first, so that each favourite moved to the front afterwards lands
        // above it.
        entries.insert(entries.begin(), THLCurrencyListEntry{std::string(HLCurrencyListSeparatorLength, '-'), 0});
        for (const int favourite : kFavourites) {
            const auto at = std::find_if(entries.begin(), entries.end(),
                                         [&](const THLCurrencyListEntry& e) { return e.Lcid == favourite; });
            // The rotation moves the entry to the front and shifts those before it down by one. A
            // favourite is thus moved, not copied, and appears once in the list; one without an
            // entry is passed over.
            if (at != entries.end()) std::rotate(entries.begin(), at, at + 1);
        }
    }

    if (comboBox) {
        comboBox->SetItems(entries);
        // An LCID of 0 is not resolved here and selects nothing: the separator alone carries it,
        // and the text test excludes that line. When no entry matches, SetItemIndex is not called.
        const auto selected = std::find_if(entries.begin(), entries.end(), [&](const THLCurrencyListEntry& e) {
            return e.Lcid == lcid && e.Text != std::string(HLCurrencyListSeparatorLength, '-');
        });
        if (selected != entries.end()) comboBox->SetItemIndex(static_cast<int>(selected - entries.begin()));
    }
    std::string text;
    // Built from the same entries as the combo box, separator included, so line and item positions
    // agree.
    for (const THLCurrencyListEntry& e : entries) text += e.Text + "\r\n";
    return text;
}

} // namespace hl
