/*
 * Rewrites a telephone number into the spellings it may be stored or searched under, relative to
 * an own country and area code. Those codes come from the installed line source or, when it gives
 * none, from the registry store. The conversions normalise their input before testing prefixes,
 * and the search text joins the variant lists of three numbers. The installed source is the shared
 * state here, guarded by a mutex.
 */
#include "core/HLCTIPhoneNumbers.h"

#include "core/qdFuncsText.h"
#include "platform/HLRegistryStore.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace hl {

namespace {

constexpr const char* kLocationKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Telephony\\Locations\\Location1";

std::mutex& SourceLock() {
    static std::mutex lock;
    return lock;
}

THLCTILineLocationSource& Source() {
    static THLCTILineLocationSource source;
    return source;
}

THLCTILocation RegistryLocation() {
    THLCTILocation location;
    const IHLRegistryStore& store = HLRegistryStore();
    if (const auto country = store.ReadValue(THLRegistryRoot::LocalMachine, kLocationKey, "Country")) {
        // A value of another type leaves the code empty, which switches off the country code
        // conversions.
        if (country->Type == THLRegistryValueType::Integer) location.CountryCode = std::to_string(country->Int);
    }
    if (const auto area = store.ReadValue(THLRegistryRoot::LocalMachine, kLocationKey, "AreaCode")) {
        if (area->Type == THLRegistryValueType::Text) location.AreaCode = area->Text;
    }
    return location;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return !prefix.empty() && text.starts_with(prefix);
}

// Appends the variant and a bar unless it is the number itself or one of its variants already listed (from
// `start`, where the number's own entry begins).
void AppendIfNew(std::string& list, std::size_t start, const std::string& variant) {
    // The bars on both sides make this a whole-entry match: 123 does not count as listed because
    // 1234 is.
    if (list.find("|" + variant + "|", start) == std::string::npos) list += variant + "|";
}

} // namespace

void CTISetLineLocationSource(THLCTILineLocationSource source) {
    std::lock_guard guard(SourceLock());
    Source() = std::move(source);
}

THLCTILocation CTIGetOwnLocation() {
    THLCTILineLocationSource source;
    {
        // The source is copied under the lock and called after its release: the mutex is not
        // recursive, so a source that installs another one would otherwise deadlock.
        std::lock_guard guard(SourceLock());
        source = Source();
    }
    if (source) {
        if (std::optional<THLCTILocation> line = source()) return *line;
    }
    return RegistryLocation();
}

std::string CTIGetOwnCountryCode() {
    return CTIGetOwnLocation().CountryCode;
}

std::string CTIGetOwnAreaCode() {
    return CTIGetOwnLocation().AreaCode;
}

std::string CTINormalizeNumber(std::string_view number) {
    std::string n = NormalizePhoneNumber(number, false);
    if (std::none_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; })) n.clear();
    return n;
}

std::string CTINumberAddAreaCode(std::string_view number, const THLCTILocation& own) {
    const std::string n = CTINormalizeNumber(number);
    if (own.AreaCode.empty() || n.empty() || n.front() == '0' || n.front() == '+') return n;
    return own.AreaCode + n;
}

std::string CTINumberToInternational(std::string_view number, const THLCTILocation& own) {
    const std::string n = CTINormalizeNumber(number);
    if (own.CountryCode.empty() || n.empty() || n.front() == '+') return n;
    const std::string withArea = CTINumberAddAreaCode(n, own);
    // With the codes 49 and 30, 0301234567 gets no area code above, loses its zero here and
    // becomes +49301234567. A number of zeros only gives +49, as substr from npos would throw.
    const std::size_t first = withArea.find_first_not_of('0');
    return "+" + own.CountryCode + (first == std::string::npos ? std::string() : withArea.substr(first));
}

bool CTINumberHasOwnCountryCode(std::string_view number, const THLCTILocation& own) {
    if (own.CountryCode.empty()) return false;
    const std::string n = CTINormalizeNumber(number);
    return StartsWith(n, "+" + own.CountryCode) || StartsWith(n, "00" + own.CountryCode);
}

std::string CTINumberStripCountryCode(std::string_view number, const THLCTILocation& own) {
    const std::string n = CTINormalizeNumber(number);
    if (!CTINumberHasOwnCountryCode(n, own)) return n;
    // The plus is one character, 00 is two: +49301234567 drops 1 + 2 characters and becomes
    // 0301234567. The match above guarantees that n is not empty.
    const std::size_t prefix = (n.front() == '+' ? 1 : 2) + own.CountryCode.size();
    const std::string rest = n.substr(prefix);
    return rest.starts_with('0') ? rest : "0" + rest;
}

std::string CTINumberStripAreaCode(std::string_view number, const THLCTILocation& own) {
    const std::string n = CTINormalizeNumber(number);
    if (!StartsWith(n, own.AreaCode)) return n;
    return n.substr(own.AreaCode.size());
}

std::string CTINumberToLocal(std::string_view number, const THLCTILocation& own) {
    return CTINumberStripAreaCode(CTINumberStripCountryCode(number, own), own);
}

void CTIGetNumberVariants(std::string_view number, std::string& list, const THLCTILocation& own) {
    const std::string n = CTINormalizeNumber(number);
    if (n.empty()) return;
    if (list.empty()) list = "|";
    // The bar that opens this number's own entry, so a variant listed for an earlier number is
    // still added; a non-empty list must therefore end with a bar. With the codes 49 and 30,
    // 1234567 gives |1234567|301234567|+49301234567|, the remaining forms being repeats.
    const std::size_t start = list.size() - 1;
    list += n + "|";
    AppendIfNew(list, start, CTINumberAddAreaCode(n, own));
    AppendIfNew(list, start, CTINumberToInternational(n, own));
    AppendIfNew(list, start, CTINumberStripAreaCode(n, own));
    const std::string withoutCountry = CTINumberStripCountryCode(n, own);
    AppendIfNew(list, start, withoutCountry != n ? withoutCountry : CTINumberToLocal(n, own));
}

std::string BuildCTIPhoneSearchText(std::string_view phone1, std::string_view phone2, std::string_view mobile,
                                    const THLCTILocation& own) {
    std::string list;
    for (std::string_view number : {phone1, phone2, mobile}) CTIGetNumberVariants(number, list, own);
    // A number equal to the area code strips to an empty variant, which leaves two bars together.
    // The search resumes at the same position, so longer runs shrink to one bar too.
    for (std::size_t pos = list.find("||"); pos != std::string::npos; pos = list.find("||", pos)) list.erase(pos, 1);
    if (list.size() > HLCTIPhoneSearchTextMax) {
        // The bar that closes the last whole variant within the column's length.
        const std::size_t last = list.rfind('|', HLCTIPhoneSearchTextMax - 1);
        // Position 0 is the opening bar: not even the first variant fits, and the text becomes
        // empty.
        list.resize(last == 0 ? 0 : last + 1);
    }
    return list;
}

std::string CTIStrippedPhoneSQL(std::string_view column) {
    std::string sql = "{fn IFNULL(" + std::string(column) + ",'')}";
    // Each pass wraps the expression so far, so the slash is replaced innermost and the hyphen
    // outermost.
    for (const char* sign : {"/", "(", ")", " ", "-"}) sql = "REPLACE(" + sql + ",'" + sign + "','')";
    return sql;
}

} // namespace hl
