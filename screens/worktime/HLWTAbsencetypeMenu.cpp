/*
 * Filters a snapshot of the cached absence types, sorts it by name and deals it out to the groups
 * by fixed key lists. The groups hold copies, so they stay valid when the cache changes later.
 */
#include "screens/worktime/HLWTAbsencetypeMenu.h"

#include <algorithm>

namespace hl {

namespace {

constexpr std::string_view kUnknown = "{FC823FBE-D2B1-4FEF-AC60-8F150A11760C}";
// The first group, in its order.
constexpr std::string_view kCommon[] = {"{D90A7B19-FD16-4941-8288-0D52EA1CA149}", WTAbsencetypeUrlaubNr,
                                        WTAbsencetypeUrlaubHalfNr, WTAbsencetypeZeitausgleichNr,
                                        WTAbsencetypeVerfuegungstagNr};
constexpr std::string_view kSpecialLeave[] = {
    "{21C18076-BB3F-4D5F-9383-53165466D42D}", "{F47F226C-E252-4E88-9C41-0E3D1B6EB36A}",
    "{16736561-3BFB-4099-A7CE-A55D8390BCE5}", "{32F250D4-8FC3-428E-806C-21C46468A274}"};
constexpr std::string_view kShortwork[] = {WTAbsencetypeKurzarbeitNr, WTAbsencetypeKurzarbeitHalfNr};

template <std::size_t N> bool In(const std::string_view (&keys)[N], const std::string& nr) {
    return std::find(std::begin(keys), std::end(keys), nr) != std::end(keys);
}

} // namespace

std::array<std::vector<TWTAbsencetypeRec>, 4> HLWTAbsencetypeMenuGroups() {
    std::vector<TWTAbsencetypeRec> types;
    // The snapshot is held for the length of the loop. Without one, the four groups come back
    // empty.
    if (const auto snapshot = gWTAbsencetypeCache.Snapshot())
        for (const auto& [nr, rec] : *snapshot)
            if (rec.active && !nr.empty() && !rec.absencetypename.empty() && nr != kUnknown) types.push_back(rec);
    // Characters are compared by their plain codes, so "Zeit" comes before "arbeit". Types of the
    // same name keep the order of the snapshot.
    std::stable_sort(types.begin(), types.end(),
                     [](const auto& a, const auto& b) { return a.absencetypename < b.absencetypename; });
    std::array<std::vector<TWTAbsencetypeRec>, 4> groups;
    // the common types, the special leave and the short-time work each in their own order, the others by name
    const auto inOrder = [&types](std::vector<TWTAbsencetypeRec>& group, const auto& keys) {
        // The keys form the outer loop, so their order decides and not the name order of the
        // types. A key whose type is inactive is simply left out, and the next one moves up.
        for (const std::string_view nr : keys)
            for (const TWTAbsencetypeRec& t : types)
                if (t.absencetype_nr == nr) group.push_back(t);
    };
    inOrder(groups[0], kCommon);
    inOrder(groups[2], kSpecialLeave);
    inOrder(groups[3], kShortwork);
    // Whatever no key list claims lands here, so a newly created type appears in the menus without
    // a change to this code.
    for (const TWTAbsencetypeRec& t : types)
        if (!In(kCommon, t.absencetype_nr) && !In(kSpecialLeave, t.absencetype_nr) && !In(kShortwork, t.absencetype_nr))
            groups[1].push_back(t);
    return groups;
}

std::string HLWTAbsencetypeMenuCaption(const TWTAbsencetypeRec& type) {
    return type.absencetypename + " (" + type.shortcut + ")";
}

} // namespace hl
