// State texts, filter texts and the project status filter.
#include "funcs/HLFuncsStateTexts.h"

#include "funcs/HLFuncsCaches.h"

#include <array>

namespace hl {

namespace {

// A null pointer means the number is no built-in state and sends HLGetTaskstateText on to the
// cache. State 0 is missing here because its text depends on withZero and is settled before this
// is called.
const char* BuiltInTaskState(int state) {
    switch (state) {
    case 1:
        return "Wird geprüft";
    case 2:
        return "In Bearbeitung";
    case 3:
        return "Zurückgestellt";
    case 4:
        return "Warte auf Rückmeldung";
    case 5:
        return "Zurückgewiesen";
    case 6:
        return "Erledigt";
    case 7:
        return "Testen";
    case 8:
        return "Test nicht bestanden";
    case 9:
        return "Test bestanden";
    case 10:
        return "Problem";
    case 11:
        return "Kann begonnen werden";
    case 20:
        return "Läuft";
    default:
        return nullptr;
    }
}

// The numbers are independent of the task states: 3 is "Abgeschlossen" here and "Zurückgestellt"
// there.
const char* BuiltInProjectState(int state) {
    switch (state) {
    case 1:
        return "Pausiert";
    case 2:
        return "Abgebrochen";
    case 3:
        return "Abgeschlossen";
    case 4:
        return "Inaktiv";
    case 5:
        return "Abgerechnet";
    case 6:
        return "Freigegeben";
    default:
        return nullptr;
    }
}

// The position is the group number, so a new text belongs at the end; one put in between would
// shift the numbers of those after it. HLGetTextphraseGroupText takes its upper bound from the
// size.
constexpr std::array<const char*, 16> kGroups = {"< Allgemein >",
                                                 "Aufgaben",
                                                 "Historie",
                                                 "Zeitstempel",
                                                 "Projektkommentar",
                                                 "Notiz",
                                                 "E-Mailtext",
                                                 "Leistung",
                                                 "Rechnung",
                                                 "Erinnerungen",
                                                 "Zahlungserinnerung",
                                                 "Angebot",
                                                 "Rechnungsposten",
                                                 "Angebotsposten",
                                                 "Rechnungspostenkommentar",
                                                 "Angebotspostenkommentar"};

} // namespace

// The built-in text is tried before the cache, so a cached state with a built-in number such as 6
// does not show its own name. A number found in neither gives an empty text.
std::string HLGetTaskstateText(int state, bool withZero) {
    if (state == 0) return withZero ? "Nicht begonnen" : "";
    if (const char* text = BuiltInTaskState(state)) return text;
    THLTaskstateRec rec;
    return HLTaskstateCache().Find(state, rec) ? rec.taskstatename : std::string();
}

std::string HLGetTaskstateFilterText(int state) {
    return state == 30 ? std::string("Alle Anzeigen") : HLGetTaskstateText(state, true);
}

std::string HLGetProjectstateText(int state, bool withZero) {
    if (state == 0) return withZero ? "Aktiv" : "";
    if (const char* text = BuiltInProjectState(state)) return text;
    THLProjectstateRec rec;
    return HLProjectstateCache().Find(state, rec) ? rec.projectstatename : std::string();
}

std::string HLGetProjectStatusFilterText(int state) {
    if (state == 10) return "< Alle >";
    if (state == 11) return "Archiviert";
    return HLGetProjectstateText(state, true);
}

void HLGetTextphraseGroupText(int group, std::string& text) {
    // The remainder of a negative number is negative or zero in C++, so 128 is added and the
    // remainder taken again to keep the index within 0 to 127: 130 gives 2 ("Historie"), -1 gives
    // 127, which has no text.
    const int g = ((group % 128) + 128) % 128;
    if (g < static_cast<int>(kGroups.size())) text = kGroups[static_cast<std::size_t>(g)];
}

// Starts from an empty text, so a group without an entry gives an empty string here.
std::string HLGetTextphraseGroupText(int group) {
    std::string text;
    HLGetTextphraseGroupText(group, text);
    return text;
}

std::vector<std::string> HLTextphraseGroupsToList() {
    return std::vector<std::string>(kGroups.begin(), kGroups.end());
}

// The fallback is one space and not an empty string, so a caller cannot recognise it with empty().
std::string HLGetDescriptionTypeText(int type, bool withZero) {
    switch (type) {
    case 0:
        return withZero ? "Text, Formatierung & Bilder" : " ";
    case 2:
        return "Text";
    case 3:
        return "Text & Formatierung";
    default:
        return " ";
    }
}

std::string HLGetDescriptionTypeShortText(int type, bool withZero) {
    switch (type) {
    case 0:
        return withZero ? "Bilder" : " ";
    case 2:
        return "Text";
    case 3:
        return "Formatierung";
    default:
        return " ";
    }
}

// Built-in states get no exemption: once the cache exists, state 6 counts as active only when it
// is cached with the flag set, although its text needs no cache.
bool HLIsTaskstateActive(int state) {
    if (!HLTaskstateCache().Exists()) return true;
    THLTaskstateRec rec;
    return HLTaskstateCache().Find(state, rec) && rec.Active;
}

bool HLIsProjectstateActive(int state) {
    if (!HLProjectstateCache().Exists()) return true;
    THLProjectstateRec rec;
    return HLProjectstateCache().Find(state, rec) && rec.Active;
}

// Works on its own copy and returns it. Toggling 3 in {1} gives {1, 3}, and toggling it again
// gives {1}, because erase reports whether the state was there and only a missing one is inserted.
THLProjectStatusFilter HLToggleProjectStatusFilter(THLProjectStatusFilter filter, int state) {
    if (state == 10)
        filter.clear();
    else if (state >= 0 && state < 112 && !filter.erase(state))
        filter.insert(state);
    // Must follow the toggle: 1 toggled in {11} first gives {1, 11} and here {1}. When 11 itself
    // was toggled on in {1, 3}, the next line reduces the set to {11}.
    if (state != 11) filter.erase(11);
    if (filter.count(11)) filter = {11};
    return filter;
}

} // namespace hl
