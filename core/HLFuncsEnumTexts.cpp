/*
 * Turns small integer codes into German display texts and icon indexes. Constant tables hold one
 * row per code; Find searches them by value, and TextOrEmpty and IconOrNone add the fallback of an
 * empty text or -1. User-defined project and task states are not in the tables: they are resolved
 * by a lookup function, either passed in by the caller or installed beforehand. The installed
 * lookups are the only changeable state here; a mutex guards them, and a call works on the shared
 * pointer it fetched at its start. Until a lookup is installed, user-defined states give -1.
 */
#include "core/HLFuncsEnumTexts.h"

#include "core/HLIncludesRecords.h"

#include <array>
#include <atomic>
#include <mutex>
#include <string_view>
#include <utility>

namespace hl {

namespace {

// The view points to a string literal, which lives as long as the program, so rows and search
// results can be passed around without copying the text.
struct TextEntry {
    int value;
    std::string_view text;
};
struct IconEntry {
    int value;
    int icon;
};

// --- the tables, one row per value ------------------------------------------------------------------------------
constexpr std::array<TextEntry, 5> kQuoteStateTexts{
    {{0, "Angeboten"}, {1, "Angenommen"}, {2, "Abgelehnt"}, {3, "Abgeschlossen"}, {4, "In Bearbeitung"}}};
constexpr std::array<IconEntry, 5> kQuoteStateIcons{{{0, 48}, {1, 11}, {2, 12}, {3, 188}, {4, 2}}};

constexpr std::array<TextEntry, 6> kPriorityTexts{
    {{0, "Sofort"}, {1, "Höchste"}, {2, "Hoch"}, {3, "Normal"}, {4, "Niedrig"}, {5, "Niedrigste"}}};
constexpr std::array<IconEntry, 6> kPriorityIcons{{{0, 93}, {1, 92}, {2, 91}, {3, 90}, {4, 89}, {5, 88}}};
// Text and icon repeat row 3 of the two priority tables. If that row changes, these two must
// follow, or an unknown priority will no longer look like a normal one.
constexpr std::string_view kPriorityDefaultText = "Normal";
constexpr int kPriorityDefaultIcon = 90;

constexpr std::array<TextEntry, 4> kReminderLevelTexts{
    {{0, "Zahlungserinnerung"}, {1, "1.Mahnung"}, {2, "2.Mahnung"}, {3, "Letzte Mahnung"}}};

// Named because the table below and HLGetFilterAccountmodeText share these words but number them
// differently.
constexpr std::string_view kNotAccount = "Nicht verrechnen";
constexpr std::string_view kInternalOnly = "Nur interne Kalkulation";
constexpr std::string_view kAccount = "Verrechnen";
constexpr std::array<TextEntry, 3> kAccountModeTexts{{{0, kNotAccount}, {1, kInternalOnly}, {2, kAccount}}};

constexpr std::array<TextEntry, 3> kFilterBookingArchiveTexts{
    {{0, "Alles"}, {1, "Festgeschrieben"}, {2, "Nicht festgeschrieben"}}};

// The numbering runs against that of kAccountModeTexts: 0 is "Verrechnen" here but "Nicht
// verrechnen" there, so the two codes must not be mixed.
constexpr std::array<TextEntry, 3> kTimestampStateTexts{
    {{0, "Verrechnen"}, {1, "Nicht verrechnen"}, {2, "Bereits verrechnet"}}};

constexpr std::array<TextEntry, 6> kSecurityTexts{
    {{0, "keine"}, {1, "Niedrig"}, {2, "Mittel"}, {3, "Hoch"}, {4, "Sehr hoch"}, {5, "Streng vertr."}}};

constexpr std::array<TextEntry, 5> kEscalationTexts{
    {{0, "Unbekannt"}, {1, "Im Plan"}, {2, "Außer Plan"}, {3, "Kritisch"}, {4, "Eskalation wird bearbeitet"}}};
// Texts and icons are in separate tables, and nothing checks that they cover the same codes. A new
// state needs a row in both, or it will have a text but the icon -1.
constexpr std::array<IconEntry, 5> kEscalationIcons{{{0, 196}, {1, 194}, {2, 193}, {3, 195}, {4, 192}}};

constexpr std::array<TextEntry, 5> kLoginModeTexts{
    {{0, "Nur Desktop"}, {1, "Keine Anmeldung"}, {2, "Nur Android"}, {3, "Nur Web"}, {4, "Desktop und Web"}}};

// Rows are found by value and not by position, so 255 can stand first and a table may have gaps.
constexpr std::array<TextEntry, 4> kAccessModeTexts{
    {{255, "Kein"}, {0, "Projekt- und Arbeitszeit"}, {1, "Projektzeit"}, {2, "Arbeitszeit"}}};
constexpr std::string_view kAccessModeOnly = "Nur";

constexpr std::array<TextEntry, 7> kDocumentTypeTexts{{{0, "Datensafe"},
                                                       {1, "Datensafe nicht edit."},
                                                       {2, "Verknüpfung"},
                                                       {3, "Verknüpfung (zentrale Ablage)"},
                                                       {4, "Verknüpfung (Projektstruktur)"},
                                                       {5, "Vorlage"},
                                                       {6, "Notiz"}}};

constexpr std::array<TextEntry, 7> kRelationStateTexts{{{0, "< unbekannt >"},
                                                        {1, "Sehr gut"},
                                                        {2, "Gut"},
                                                        {3, "Problemlos"},
                                                        {4, "Angespannt"},
                                                        {5, "Kritisch"},
                                                        {6, "Wiederhergestellt"}}};

constexpr std::array<TextEntry, 5> kPriceFromModeTexts{
    {{0, "Projekt"}, {1, "Hauptprojekt"}, {2, "Benutzer"}, {3, "Buchungsarchiv"}, {4, "Preisliste"}}};
constexpr std::array<TextEntry, 5> kPriceFromModeShortTexts{
    {{0, "(P)"}, {1, "(HP)"}, {2, "(B)"}, {3, "(BA)"}, {4, "(PL)"}}};

// The numbers 12 to 19 have no row; HLGetTaskstateImageIndex passes them on to the lookup like any
// other number not listed here.
constexpr std::array<IconEntry, 13> kTaskStateIcons{{{0, 96},
                                                     {1, 48},
                                                     {2, 2},
                                                     {3, 97},
                                                     {4, 98},
                                                     {5, 290},
                                                     {6, 4},
                                                     {7, 232},
                                                     {8, 257},
                                                     {9, 256},
                                                     {10, 131},
                                                     {11, 289},
                                                     {20, 14}}};

// From the first to the last built-in state the icon index equals the state number, so these need
// no table.
constexpr int kProjectStateFirstBuiltIn = 1;
constexpr int kProjectStateLastBuiltIn = 6;
constexpr int kProjectStateArchived = 11;
constexpr int kProjectStateAllIcon = 8;
constexpr int kProjectStateArchivedIcon = 7;
constexpr int kUserProjectStateIconOffset = 91; // user states from 100 take the icons from 9 on
constexpr int kTaskStateFilterAll = 30;

// Compares each pair of rows once. It is constexpr so that the static_assert below can run it
// while compiling.
template <std::size_t N> constexpr bool UniqueValues(const std::array<TextEntry, N>& table) {
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (table[i].value == table[j].value) return false;
    return true;
}
template <std::size_t N> constexpr bool UniqueValues(const std::array<IconEntry, N>& table) {
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (table[i].value == table[j].value) return false;
    return true;
}
// Find stops at the first match, so a second row with the same value would never be reached. This
// turns such a slip into a build error. A new table has to be added here by hand to be covered.
static_assert(UniqueValues(kQuoteStateTexts) && UniqueValues(kQuoteStateIcons) && UniqueValues(kPriorityTexts) &&
              UniqueValues(kPriorityIcons) && UniqueValues(kReminderLevelTexts) && UniqueValues(kAccountModeTexts) &&
              UniqueValues(kFilterBookingArchiveTexts) && UniqueValues(kTimestampStateTexts) &&
              UniqueValues(kSecurityTexts) && UniqueValues(kEscalationTexts) && UniqueValues(kEscalationIcons) &&
              UniqueValues(kLoginModeTexts) && UniqueValues(kAccessModeTexts) && UniqueValues(kDocumentTypeTexts) &&
              UniqueValues(kRelationStateTexts) && UniqueValues(kPriceFromModeTexts) &&
              UniqueValues(kPriceFromModeShortTexts) && UniqueValues(kTaskStateIcons));

// An empty result means that the value has no row. The callers choose the fallback, which is how
// priorities can use a default other than the empty text.
template <std::size_t N> std::optional<std::string_view> Find(const std::array<TextEntry, N>& table, int value) {
    for (const TextEntry& e : table)
        if (e.value == value) return e.text;
    return std::nullopt;
}
template <std::size_t N> std::optional<int> Find(const std::array<IconEntry, N>& table, int value) {
    for (const IconEntry& e : table)
        if (e.value == value) return e.icon;
    return std::nullopt;
}
template <std::size_t N> std::string TextOrEmpty(const std::array<TextEntry, N>& table, int value) {
    return std::string(Find(table, value).value_or(std::string_view()));
}
template <std::size_t N> int IconOrNone(const std::array<IconEntry, N>& table, int value) {
    return Find(table, value).value_or(-1);
}

// --- the installed lookups (replaced whole) ----------------------------------------------------------------------
struct InstalledLookups {
    // Guards both pointers below. It is held only while a pointer is copied or replaced, not while
    // a lookup runs.
    std::mutex lock;
    std::shared_ptr<const THLStateIconLookup> project;
    std::shared_ptr<const THLStateIconLookup> task;
};
InstalledLookups& Lookups() {
    // Created on first use, which C++ makes safe across threads, so a lookup can be installed even
    // while other static objects are still being set up.
    static InstalledLookups lookups;
    return lookups;
}
// The member pointer selects the project or the task lookup. Returning a copy of the shared
// pointer keeps that function alive for the caller, even if another thread installs a new one in
// the meantime.
std::shared_ptr<const THLStateIconLookup> Current(std::shared_ptr<const THLStateIconLookup> InstalledLookups::*which) {
    InstalledLookups& l = Lookups();
    std::lock_guard guard(l.lock);
    return l.*which;
}
void Install(std::shared_ptr<const THLStateIconLookup> InstalledLookups::*which, THLStateIconLookup lookup) {
    // An empty function is stored as a null pointer, so installing one removes the current lookup.
    // The new object is built before the lock is taken, which keeps the locked part short.
    auto next = lookup ? std::make_shared<const THLStateIconLookup>(std::move(lookup)) : nullptr;
    InstalledLookups& l = Lookups();
    std::lock_guard guard(l.lock);
    l.*which = std::move(next);
}
std::optional<int> Ask(const THLStateIconLookup& lookup, int state) {
    // Calling an empty std::function would throw, so it counts as "state not known". Negative
    // states are stopped here because the cast would turn -1 into 4294967295.
    if (!lookup || state < 0) return std::nullopt;
    return lookup(static_cast<unsigned>(state));
}
// Gives callers a reference in either case. The empty function is static, so the reference stays
// valid; otherwise it is valid only as long as the shared pointer passed in.
const THLStateIconLookup& OrNone(const std::shared_ptr<const THLStateIconLookup>& p) {
    static const THLStateIconLookup none;
    return p ? *p : none;
}

} // namespace

std::string HLGetQuoteStateText(int state) {
    return TextOrEmpty(kQuoteStateTexts, state);
}
int HLGetQuoteStateImageIndex(int state) {
    return IconOrNone(kQuoteStateIcons, state);
}

std::string HLGetPrioritytext(int priority) {
    return std::string(Find(kPriorityTexts, priority).value_or(kPriorityDefaultText));
}
int HLGetPriorityImageIndex(int priority) {
    return Find(kPriorityIcons, priority).value_or(kPriorityDefaultIcon);
}

std::string HLGetReminderleveltext(int level) {
    return TextOrEmpty(kReminderLevelTexts, level);
}
std::string HLGetAccountmodetext(int mode) {
    return TextOrEmpty(kAccountModeTexts, mode);
}

// The codes are those of kAccountModeTexts plus 1, because 0 is taken by "all": account mode 0 is
// filter 1. Filter 4 has no single account mode and joins the texts of modes 1 and 2.
std::string HLGetFilterAccountmodeText(int mode) {
    switch (mode) {
    case 1:
        return std::string(kNotAccount);
    case 2:
        return std::string(kInternalOnly);
    case 3:
        return std::string(kAccount);
    case 4:
        return std::string(kInternalOnly) + " & " + std::string(kAccount);
    default:
        return std::string(); // 0: all
    }
}

std::string HLGetFilterBookingArchiveText(int mode) {
    return TextOrEmpty(kFilterBookingArchiveTexts, mode);
}
std::string HLGetTimestampStateText(int state) {
    return TextOrEmpty(kTimestampStateTexts, state);
}

std::string HLGetSecuritytext(int level, bool emptyForNone) {
    if (level == 0 && emptyForNone) return std::string();
    return TextOrEmpty(kSecurityTexts, level);
}
int HLGetSecuritylevelImageIndex(int level, bool noneForZero) {
    if (level == 0) return noneForZero ? -1 : 0;
    // The levels 1 to 5 are their own icon indexes; 6 and above and negative levels give -1.
    return level >= 1 && level <= 5 ? level : -1;
}

std::string HLGetEscalationstateText(int state, bool emptyForUnknown) {
    if (state == 0 && emptyForUnknown) return std::string();
    return TextOrEmpty(kEscalationTexts, state);
}
int HLGetEscalationstateImageIndex(int state, bool noneForUnknown) {
    // Has to come before the table, which holds an icon for state 0 as well.
    if (state == 0 && noneForUnknown) return -1;
    return IconOrNone(kEscalationIcons, state);
}

std::string HLGetLoginmodetext(int mode) {
    return TextOrEmpty(kLoginModeTexts, mode);
}

std::string HLGetAccessmodeText(int mode, bool onlyFlag) {
    std::string text = TextOrEmpty(kAccessModeTexts, mode);
    // Only 1 and 2 name a single kind of time, so 1 becomes "Nur Projektzeit". Mode 0 covers both
    // kinds and 255 neither, and an unknown mode stays empty instead of turning into a lone "Nur".
    if (onlyFlag && (mode == 1 || mode == 2)) text = std::string(kAccessModeOnly) + " " + text;
    return text;
}

std::string HLGetDocumenttypetext(int type) {
    return TextOrEmpty(kDocumentTypeTexts, type);
}
std::string HLGetRelationstateText(int state) {
    return TextOrEmpty(kRelationStateTexts, state);
}
std::string HLGetPriceFromModeText(int mode) {
    return TextOrEmpty(kPriceFromModeTexts, mode);
}
std::string HLGetPriceFromModeShortText(int mode) {
    return TextOrEmpty(kPriceFromModeShortTexts, mode);
}
std::string HLGetCallTypeStringPast(bool outgoing) {
    return outgoing ? "Ausgegangen" : "Eingegangen";
}

std::string HLGetContacttypeTextByte(std::uint8_t type) {
    // The top bit is masked off before the range test, so 0x83 and 0x03 both give entry 3.
    const unsigned index = type & 0x7Fu;
    if (index >= ContactAddressTypeTexts.size()) return std::string();
    return std::string(ContactAddressTypeTexts[index]);
}

void HLInstallProjectstateIconLookup(THLStateIconLookup lookup) {
    Install(&InstalledLookups::project, std::move(lookup));
}
void HLInstallTaskstateIconLookup(THLStateIconLookup lookup) {
    Install(&InstalledLookups::task, std::move(lookup));
}

int HLGetProjectstateImageIndex(int state, bool zeroAsIcon, const THLStateIconLookup& lookup) {
    // State 0 is settled before anything else, so the lookup is not asked about it.
    if (state == 0) return zeroAsIcon ? 0 : -1;
    if (state >= kProjectStateFirstBuiltIn && state <= kProjectStateLastBuiltIn) return state;
    // Only whether the state is known counts here; the icon that the lookup returns is not used.
    // The index is worked out from the number, so a known state 105 gives 105 - 91 = 14.
    if (Ask(lookup, state)) return state - kUserProjectStateIconOffset;
    return -1;
}
int HLGetProjectstateImageIndex(int state, bool zeroAsIcon) {
    // The shared pointer from Current is a temporary that lives until the end of this whole
    // statement, so the reference from OrNone holds during the call. Storing that reference in a
    // variable first would leave it dangling once a new lookup is installed.
    return HLGetProjectstateImageIndex(state, zeroAsIcon, OrNone(Current(&InstalledLookups::project)));
}

// In the filter 0 means all projects and has an icon of its own, hence no zeroAsIcon choice as in
// HLGetProjectstateImageIndex.
int HLGetProjectStatusFilterImageIndex(int state, const THLStateIconLookup& lookup) {
    if (state == 0) return kProjectStateAllIcon;
    if (state >= kProjectStateFirstBuiltIn && state <= kProjectStateLastBuiltIn) return state;
    // Tested before the lookup, so the archive icon wins even if the lookup knows a state 11.
    if (state == kProjectStateArchived) return kProjectStateArchivedIcon;
    if (Ask(lookup, state)) return state - kUserProjectStateIconOffset;
    return -1;
}
int HLGetProjectStatusFilterImageIndex(int state) {
    return HLGetProjectStatusFilterImageIndex(state, OrNone(Current(&InstalledLookups::project)));
}

int HLGetTaskstateImageIndex(int state, const THLStateIconLookup& lookup) {
    // The table comes first, so a lookup cannot replace the icon of a built-in state. For other
    // states the icon stored by the lookup is returned as it is, unlike for project states, where
    // it is calculated.
    if (const auto icon = Find(kTaskStateIcons, state)) return *icon;
    return Ask(lookup, state).value_or(-1);
}
int HLGetTaskstateImageIndex(int state) {
    return HLGetTaskstateImageIndex(state, OrNone(Current(&InstalledLookups::task)));
}

int HLGetTaskstateFilterImageIndex(int state, const THLStateIconLookup& lookup) {
    if (state == kTaskStateFilterAll) return -1;
    // Goes past the table, where 0 has icon 96. In the filter, state 0 shows an icon only if the
    // lookup supplies one, and otherwise gives -1.
    if (state == 0) return Ask(lookup, state).value_or(-1);
    return HLGetTaskstateImageIndex(state, lookup);
}
int HLGetTaskstateFilterImageIndex(int state) {
    return HLGetTaskstateFilterImageIndex(state, OrNone(Current(&InstalledLookups::task)));
}

} // namespace hl
