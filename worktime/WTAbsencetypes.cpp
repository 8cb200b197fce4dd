/*
 * Loads the absence types from the database into a process-wide cache and answers questions about
 * a type from there. ReadAbsencetypes builds a complete new map and hands it over in one step,
 * adding a colour box per type to the installed picture list on the way. The getters copy a record
 * out of the cache and return a default when the key is empty or not found. The tests by category
 * go through GetAbsencetypeCategory and so depend on a filled cache, while the tests by fixed key
 * compare strings only.
 */
#include "worktime/WTAbsencetypes.h"

#include "core/HLFuncsPassword.h"
#include "worktime/WTFuncsDB.h"

#include <array>
#include <mutex>

namespace hl {

THLLookupCache<std::string, TWTAbsencetypeRec> gWTAbsencetypeCache;

namespace {
// Guards the pointer gImages, not the calls made on the list behind it.
std::mutex gImagesLock;
std::shared_ptr<TWTAbsencetypeImageList> gImages;

// Hands out a copy of the shared pointer, so a refill keeps its list alive even when another one
// is installed meanwhile.
std::shared_ptr<TWTAbsencetypeImageList> Images() {
    std::lock_guard guard(gImagesLock);
    return gImages;
}

// The position in the array is the numeric value of the category, so a new name must stand at the
// index of its enumeration value and the array size must grow with it.
constexpr std::array<std::string_view, 7> kCategoryNames = {
    "", "Urlaub", "Krank", "Sonderurlaub", "Fortbildung", "Zeitausgleich", "Kurzarbeit"};

// The cached record of a non-empty key.
bool Cached(const std::string& absencetype_nr, TWTAbsencetypeRec& rec) {
    return !absencetype_nr.empty() && gWTAbsencetypeCache.Find(absencetype_nr, rec);
}

// Changes only the letters A to Z and leaves other bytes as they are, so the result does not
// depend on the locale.
std::string LowerAscii(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}
} // namespace

// Types already cached keep the colorindex of the earlier list until ReadAbsencetypes runs again.
void WTSetAbsencetypeImageList(std::shared_ptr<TWTAbsencetypeImageList> images) {
    std::lock_guard guard(gImagesLock);
    gImages = std::move(images);
}

bool ReadAbsencetypes(THLADConnection& adc) {
    using namespace wtdb;
    // Tested before anything else, so that without a cache neither the picture list nor the
    // database is touched.
    if (!gWTAbsencetypeCache.Exists()) return false;
    THLLookupCache<std::string, TWTAbsencetypeRec>::TContent content;
    const std::shared_ptr<TWTAbsencetypeImageList> images = Images();
    if (images) images->Clear();
    THLDBQueryPtr q =
        HLDBOpenSql(&adc, "select * from absencetypes where storniert is null  order by absencetypename", true);
    for (q->First(); !q->Eof(); q->Next()) {
        TWTAbsencetypeRec r;
        r.absencetype_nr = TextOf(*q, "absencetype_nr");
        r.absencetypename = TextOf(*q, "absencetypename");
        r.shortcut = TextOf(*q, "shortcut");
        r.comment = TextOf(*q, "comment");
        r.category = static_cast<TWTAbsencetypeCategory>(IntegerOf(*q, "category"));
        r.substituteneeded = FlagOf(*q, "substituteneeded");
        r.approvalneeded = FlagOf(*q, "approvalneeded");
        r.active = FlagOf(*q, "active");
        r.color = static_cast<std::uint32_t>(IntegerOf(*q, "color"));
        r.halfday = FlagOf(*q, "halfday"); // false when the column is missing
        // A type without a colour, or with the empty GUID as key, still gets a picture of its own,
        // only without a box.
        if (images)
            r.colorindex =
                images->AddColorBox(r.color, r.color != WTAbsencetypeNoColor && r.absencetype_nr != HLEmptyGuid);
        content[r.absencetype_nr] = r;
    }
    return gWTAbsencetypeCache.Replace(std::move(content));
}

// The cache test comes first: without a cache even an empty key yields empty text and not "< Keine
// >".
std::string GetAbsencetypeName(const std::string& absencetype_nr, bool emptyForNone) {
    if (!gWTAbsencetypeCache.Exists()) return std::string();
    if (HLCheckGuidEmpty(absencetype_nr)) return emptyForNone ? std::string() : "< Keine >";
    TWTAbsencetypeRec rec;
    return gWTAbsencetypeCache.Find(absencetype_nr, rec) ? rec.absencetypename : std::string();
}

std::string GetAbsencetypeShortcut(const std::string& absencetype_nr) {
    TWTAbsencetypeRec rec;
    return Cached(absencetype_nr, rec) ? rec.shortcut : std::string();
}
// An unknown key yields 0, which differs from WTAbsencetypeNoColor (536870911).
std::uint32_t GetAbsencetypeColor(const std::string& absencetype_nr) {
    TWTAbsencetypeRec rec;
    return Cached(absencetype_nr, rec) ? rec.color : 0;
}
TWTAbsencetypeCategory GetAbsencetypeCategory(const std::string& absencetype_nr) {
    TWTAbsencetypeRec rec;
    return Cached(absencetype_nr, rec) ? rec.category : wtatcNone;
}
bool GetAbsencetypeHalfday(const std::string& absencetype_nr) {
    TWTAbsencetypeRec rec;
    return Cached(absencetype_nr, rec) && rec.halfday;
}

// A caller that reuses one record for several keys must know that an empty key leaves the previous
// type's data in it, while an unknown key resets it.
void GetAbsencetypeRec(const std::string& absencetype_nr, bool onlyActive, TWTAbsencetypeRec& rec) {
    if (!gWTAbsencetypeCache.Exists() || absencetype_nr.empty()) return;
    TWTAbsencetypeRec cached;
    if (!gWTAbsencetypeCache.Find(absencetype_nr, cached) || (onlyActive && !cached.active))
        rec = TWTAbsencetypeRec();
    else
        rec = cached;
}

bool IsAbsencetypeVacation(const std::string& absencetype_nr) {
    return GetAbsencetypeCategory(absencetype_nr) == wtatcVacation;
}
bool IsAbsencetypeSick(const std::string& absencetype_nr) {
    return GetAbsencetypeCategory(absencetype_nr) == wtatcSick;
}
bool IsAbsencetypeSpecialVacation(const std::string& absencetype_nr) {
    return GetAbsencetypeCategory(absencetype_nr) == wtatcSpecialVacation;
}
bool IsAbsencetypeEducation(const std::string& absencetype_nr) {
    return GetAbsencetypeCategory(absencetype_nr) == wtatcEducation;
}
bool IsAbsencetypeHalfday(const std::string& absencetype_nr) {
    return GetAbsencetypeHalfday(absencetype_nr);
}
// Excludes just the built-in half-day vacation key; the halfday flag of the record is not
// consulted.
bool IsAbsencetypeVacationFullday(const std::string& absencetype_nr) {
    return IsAbsencetypeVacation(absencetype_nr) && absencetype_nr != WTAbsencetypeUrlaubHalfNr;
}
bool IsAbsencetypeHoliday(const std::string& absencetype_nr) {
    return absencetype_nr == WTAbsencetypeFeiertagNr;
}
bool IsAbsencetypeAnyHoliday(const std::string& absencetype_nr) {
    return absencetype_nr == WTAbsencetypeFeiertagNr || absencetype_nr == WTAbsencetypeFeiertagHalfNr;
}
bool IsAbsencetypeVerfuegungstag(const std::string& absencetype_nr) {
    return absencetype_nr == WTAbsencetypeVerfuegungstagNr;
}
bool IsAbsencetypeZeitausgleich(const std::string& absencetype_nr) {
    return absencetype_nr == WTAbsencetypeZeitausgleichNr;
}
bool IsAbsencetypeShortwork(const std::string& absencetype_nr) {
    return absencetype_nr == WTAbsencetypeKurzarbeitNr || absencetype_nr == WTAbsencetypeKurzarbeitHalfNr;
}
// Mixes both kinds of test: holidays and Zeitausgleich match by key even without a cache, the
// other three need the cached category. Education and short work are not included.
bool IsAbsencetypeProtected(const std::string& absencetype_nr) {
    return IsAbsencetypeVacation(absencetype_nr) || IsAbsencetypeSick(absencetype_nr) ||
           IsAbsencetypeAnyHoliday(absencetype_nr) || IsAbsencetypeZeitausgleich(absencetype_nr) ||
           IsAbsencetypeSpecialVacation(absencetype_nr);
}

std::string GetAbsencetypeCategoryName(int category) {
    return category > 0 && category < static_cast<int>(kCategoryNames.size()) ? std::string(kCategoryNames[category])
                                                                              : std::string();
}

// Entry 0 is left out of the search. "KRANK" becomes "krank", matches entry 2 and returns the
// category with value 2.
TWTAbsencetypeCategory GetAbsencetypeCategoryByName(const std::string& text) {
    const std::string lower = LowerAscii(text);
    for (std::size_t c = 1; c < kCategoryNames.size(); ++c)
        if (lower == LowerAscii(kCategoryNames[c])) return static_cast<TWTAbsencetypeCategory>(c);
    return wtatcNone;
}

} // namespace hl
