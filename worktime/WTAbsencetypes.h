#pragma once
// Absence types: the category enumeration, the process-wide cache of absence types from which the work-time model
// answers what an absence counts as (vacation, sickness, holiday, short work, half a day), the tests by category
// and by the fixed keys of the built-in types, and the conversions between a category and its German text.
//
// The cache is one immutable snapshot (a re-read replaces it whole); every lookup may run on any thread. Until the
// first ReadAbsencetypes every lookup answers its default; the key tests need no cache.
#include "funcs/HLFuncsCaches.h"
#include "worktime/records/WTTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace hl {

class THLADConnection;

enum TWTAbsencetypeNodeType : std::uint8_t { ntabtAbsencetype, ntabtMasterGroup, ntabtCategory };

// A cached absence type; the list-node fields at the front belong to the list views and stay empty here.
struct TWTAbsencetypeRec {
    std::string guid_nr;
    std::string nodetext;
    const void* node = nullptr;
    std::string nodecomment;
    std::int32_t nodeimageindex = 0;
    std::int32_t nodecolor = 0;
    std::uint8_t nodefontstyle = 0;
    TWTAbsencetypeNodeType Nodetype = ntabtAbsencetype;
    bool noParent = false;
    bool nodeblinking = false;
    std::string groupby;
    std::string groupbytext;
    std::int32_t totalcount = 0;
    std::string absencetype_nr;
    std::string shortcut;
    std::string absencetypename;
    TWTAbsencetypeCategory category = wtatcNone;
    bool substituteneeded = false;
    bool approvalneeded = false;
    std::string comment;
    std::uint32_t color = 0; // 536870911: no colour
    bool halfday = false;
    bool active = false;
    std::int32_t colorindex = 0;
};

// The colour value that draws no colour box.
inline constexpr std::uint32_t WTAbsencetypeNoColor = 536870911;

// The keys of the built-in types that the tests below recognise.
inline constexpr std::string_view WTAbsencetypeZeitausgleichNr = "{955E8454-3739-45C6-BF75-4190D72727DE}";
inline constexpr std::string_view WTAbsencetypeVerfuegungstagNr = "{523808B2-78C4-4231-84C7-90BCB97CE460}";
inline constexpr std::string_view WTAbsencetypeUrlaubNr = "{3BA9E55A-04F6-41FC-9304-6EFBD6362904}";
inline constexpr std::string_view WTAbsencetypeUrlaubHalfNr = "{811B6F7B-0F61-46D5-BD37-0757B074158D}";
inline constexpr std::string_view WTAbsencetypeFeiertagNr = "{66E368F4-416A-4996-86DA-DBF5831E71AB}";
inline constexpr std::string_view WTAbsencetypeFeiertagHalfNr = "{4B0A2B1A-C8D6-400B-940B-C419263D641D}";
inline constexpr std::string_view WTAbsencetypeKurzarbeitNr = "{2DB225FD-085E-4839-9209-EC6F66BFAEDE}";
inline constexpr std::string_view WTAbsencetypeKurzarbeitHalfNr = "{A6626150-876C-4C11-A0E4-CE743861738C}";

// By absencetype_nr, compared exactly.
extern THLLookupCache<std::string, TWTAbsencetypeRec> gWTAbsencetypeCache;

// The picture list of the absence types in the lists (a colour box per type), which the desktop installs; the cache
// refill clears it and adds one picture per type. Without one the types keep colorindex 0.
class TWTAbsencetypeImageList {
public:
    virtual ~TWTAbsencetypeImageList() = default;
    virtual void Clear() = 0;
    // Adds a 16 x 16 picture, with a box of the colour when drawBox is set (else empty); its index.
    virtual int AddColorBox(std::uint32_t color, bool drawBox) = 0;
};
// Installs the picture list (null: none).
void WTSetAbsencetypeImageList(std::shared_ptr<TWTAbsencetypeImageList> images);

// Refills the cache with every live absence type (inactive ones too), ordered by name; a later row of the same key
// replaces an earlier one. False while the cache does not exist. Database failures are raised and leave the old
// content.
bool ReadAbsencetypes(THLADConnection& adc);

// "< Keine >" for an empty key (empty text with emptyForNone); the name, empty when not cached.
std::string GetAbsencetypeName(const std::string& absencetype_nr, bool emptyForNone);
std::string GetAbsencetypeShortcut(const std::string& absencetype_nr);
std::uint32_t GetAbsencetypeColor(const std::string& absencetype_nr);
TWTAbsencetypeCategory GetAbsencetypeCategory(const std::string& absencetype_nr);
bool GetAbsencetypeHalfday(const std::string& absencetype_nr);
// The cached record (a record of zeros when not cached, or inactive with onlyActive); rec unchanged for an empty
// key or without cache.
void GetAbsencetypeRec(const std::string& absencetype_nr, bool onlyActive, TWTAbsencetypeRec& rec);

bool IsAbsencetypeVacation(const std::string& absencetype_nr);
bool IsAbsencetypeSick(const std::string& absencetype_nr);
bool IsAbsencetypeSpecialVacation(const std::string& absencetype_nr);
bool IsAbsencetypeEducation(const std::string& absencetype_nr);
bool IsAbsencetypeHalfday(const std::string& absencetype_nr);
bool IsAbsencetypeVacationFullday(const std::string& absencetype_nr);
bool IsAbsencetypeHoliday(const std::string& absencetype_nr);
bool IsAbsencetypeAnyHoliday(const std::string& absencetype_nr);
bool IsAbsencetypeVerfuegungstag(const std::string& absencetype_nr);
bool IsAbsencetypeZeitausgleich(const std::string& absencetype_nr);
bool IsAbsencetypeShortwork(const std::string& absencetype_nr);
bool IsAbsencetypeProtected(const std::string& absencetype_nr);

// "Urlaub", "Krank", "Sonderurlaub", "Fortbildung", "Zeitausgleich", "Kurzarbeit"; empty for 0 and above 6.
std::string GetAbsencetypeCategoryName(int category);
// The category whose text equals the text (letters A to Z compared without case), else wtatcNone.
TWTAbsencetypeCategory GetAbsencetypeCategoryByName(const std::string& text);

} // namespace hl
