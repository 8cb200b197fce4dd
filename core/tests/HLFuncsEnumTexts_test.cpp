/*
 * Checks the functions that turn enum numbers into German display texts and image-list indices,
 * using tables of input and expected output. A row holds a label, a callable taking one int, the
 * input and the result; one loop per table calls it and prints the label on a mismatch. Project
 * and task states also depend on a lookup that tells which user-defined states exist. That lookup
 * is either passed as an argument or installed process-wide, and the last test must remove the
 * installed ones again so that no state leaks into other tests.
 */
#include "core/HLFuncsEnumTexts.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hl {
namespace {

// One row of the text table. The std::function member lets plain functions and lambdas share a
// vector. A function with a further defaulted parameter needs a lambda, because default arguments
// are not part of a function's type and a call through std::function could not supply them.
struct TextCase {
    const char* name;
    std::function<std::string(int)> op;
    int value;
    std::string expected;
};

// Covers values at the edges of the tables and just beyond them. An unknown number mostly gives an
// empty text, but priorities fall back to the middle entry: 9 and -4 both give "Normal", the same
// as 3. Code that calls these functions can therefore not use an empty result as a general test
// for bad input.
TEST(HLFuncsEnumTexts, TextsOfEveryTable) {
    // With the flag set, 1 and 2 gain the prefix "Nur ", so "Projektzeit" becomes "Nur
    // Projektzeit". The texts for 0 and 255 stay the same with and without it.
    const auto accessOnly = [](int v) { return HLGetAccessmodeText(v, true); };
    // The flag affects the value 0, which changes from "keine" to an empty text; 5 still gives its
    // normal text.
    const auto securityEmpty = [](int v) { return HLGetSecuritytext(v, true); };
    // Same idea as for the security levels: 0 gives an empty text instead of "Unbekannt", while 2
    // and 4 keep their texts.
    const auto escalationEmpty = [](int v) { return HLGetEscalationstateText(v, true); };
    // The contact type is taken from the low 7 bits of a byte. For 0x83 the top bit is dropped,
    // 0x83 & 0x7F = 3, and the text of type 3 comes back. The value 8 has no top bit to drop and
    // lies past the last known type 7, so its text is empty.
    const std::vector<TextCase> cases = {
        {"quote 0", HLGetQuoteStateText, 0, "Angeboten"},
        {"quote 4", HLGetQuoteStateText, 4, "In Bearbeitung"},
        {"quote 5", HLGetQuoteStateText, 5, ""},
        {"quote -1", HLGetQuoteStateText, -1, ""},
        {"priority 0", HLGetPrioritytext, 0, "Sofort"},
        {"priority 1", HLGetPrioritytext, 1, "Höchste"},
        {"priority 3", HLGetPrioritytext, 3, "Normal"},
        {"priority 5", HLGetPrioritytext, 5, "Niedrigste"},
        {"priority 9", HLGetPrioritytext, 9, "Normal"},
        {"priority -4", HLGetPrioritytext, -4, "Normal"},
        {"reminder 1", HLGetReminderleveltext, 1, "1.Mahnung"},
        {"reminder 3", HLGetReminderleveltext, 3, "Letzte Mahnung"},
        {"reminder 4", HLGetReminderleveltext, 4, ""},
        {"account 1", HLGetAccountmodetext, 1, "Nur interne Kalkulation"},
        {"account 3", HLGetAccountmodetext, 3, ""},
        {"filter account 0", HLGetFilterAccountmodeText, 0, ""},
        {"filter account 1", HLGetFilterAccountmodeText, 1, "Nicht verrechnen"},
        {"filter account 3", HLGetFilterAccountmodeText, 3, "Verrechnen"},
        {"filter account 4", HLGetFilterAccountmodeText, 4, "Nur interne Kalkulation & Verrechnen"},
        {"filter account 5", HLGetFilterAccountmodeText, 5, ""},
        {"booking archive 0", HLGetFilterBookingArchiveText, 0, "Alles"},
        {"booking archive 2", HLGetFilterBookingArchiveText, 2, "Nicht festgeschrieben"},
        {"timestamp 2", HLGetTimestampStateText, 2, "Bereits verrechnet"},
        {"security 0", [](int v) { return HLGetSecuritytext(v); }, 0, "keine"},
        {"security 0 empty flag", securityEmpty, 0, ""},
        {"security 5 empty flag", securityEmpty, 5, "Streng vertr."},
        {"security 6", [](int v) { return HLGetSecuritytext(v); }, 6, ""},
        {"escalation 0", [](int v) { return HLGetEscalationstateText(v); }, 0, "Unbekannt"},
        {"escalation 0 empty flag", escalationEmpty, 0, ""},
        {"escalation 2", escalationEmpty, 2, "Außer Plan"},
        {"escalation 4", escalationEmpty, 4, "Eskalation wird bearbeitet"},
        {"login 2", HLGetLoginmodetext, 2, "Nur Android"},
        {"login 4", HLGetLoginmodetext, 4, "Desktop und Web"},
        {"access 255", [](int v) { return HLGetAccessmodeText(v); }, 255, "Kein"},
        {"access 0", [](int v) { return HLGetAccessmodeText(v); }, 0, "Projekt- und Arbeitszeit"},
        {"access 1", [](int v) { return HLGetAccessmodeText(v); }, 1, "Projektzeit"},
        {"access 0 only", accessOnly, 0, "Projekt- und Arbeitszeit"},
        {"access 1 only", accessOnly, 1, "Nur Projektzeit"},
        {"access 2 only", accessOnly, 2, "Nur Arbeitszeit"},
        {"access 255 only", accessOnly, 255, "Kein"},
        {"access 3 only", accessOnly, 3, ""},
        {"document 3", HLGetDocumenttypetext, 3, "Verknüpfung (zentrale Ablage)"},
        {"document 6", HLGetDocumenttypetext, 6, "Notiz"},
        {"document 7", HLGetDocumenttypetext, 7, ""},
        {"relation 0", HLGetRelationstateText, 0, "< unbekannt >"},
        {"relation 6", HLGetRelationstateText, 6, "Wiederhergestellt"},
        {"price from 3", HLGetPriceFromModeText, 3, "Buchungsarchiv"},
        {"price from short 1", HLGetPriceFromModeShortText, 1, "(HP)"},
        {"price from short 4", HLGetPriceFromModeShortText, 4, "(PL)"},
        {"price from short 5", HLGetPriceFromModeShortText, 5, ""},
        {"call outgoing", [](int v) { return HLGetCallTypeStringPast(v != 0); }, 1, "Ausgegangen"},
        {"call incoming", [](int v) { return HLGetCallTypeStringPast(v != 0); }, 0, "Eingegangen"},
        {"contact type 0", [](int v) { return HLGetContacttypeTextByte(static_cast<std::uint8_t>(v)); }, 0,
         "Firmenanschrift"},
        {"contact type 7", [](int v) { return HLGetContacttypeTextByte(static_cast<std::uint8_t>(v)); }, 7,
         "Leistungsempfänger"},
        {"contact type 8", [](int v) { return HLGetContacttypeTextByte(static_cast<std::uint8_t>(v)); }, 8, ""},
        {"contact type 0x83 (low 7 bits)", [](int v) { return HLGetContacttypeTextByte(static_cast<std::uint8_t>(v)); },
         0x83, "Geschäftsleitung"},
    };
    // EXPECT_EQ does not stop at a mismatch, so one run reports all wrong rows, each with its
    // label.
    for (const TextCase& c : cases) EXPECT_EQ(c.op(c.value), c.expected) << c.name;
}

// Same shape as the text rows, but with an image index as the result. -1 means no image, whereas 0
// is a real index, so a test such as "index > 0" would lose a valid image.
struct IconCase {
    const char* name;
    std::function<int(int)> op;
    int value;
    int expected;
};

// These functions need no lookup. Unknown numbers give -1 except for priorities, where 9 falls
// back to 90, the image of priority 3. The flag on security and escalation turns the image of 0
// into -1 (0 and 196 without it) and leaves security level 3 alone.
TEST(HLFuncsEnumTexts, IconsOfTheFixedTables) {
    const std::vector<IconCase> cases = {
        {"quote 0", HLGetQuoteStateImageIndex, 0, 48},
        {"quote 3", HLGetQuoteStateImageIndex, 3, 188},
        {"quote 4", HLGetQuoteStateImageIndex, 4, 2},
        {"quote 9", HLGetQuoteStateImageIndex, 9, -1},
        {"priority 0", HLGetPriorityImageIndex, 0, 93},
        {"priority 3", HLGetPriorityImageIndex, 3, 90},
        {"priority 5", HLGetPriorityImageIndex, 5, 88},
        {"priority 9", HLGetPriorityImageIndex, 9, 90},
        {"security 0", [](int v) { return HLGetSecuritylevelImageIndex(v); }, 0, 0},
        {"security 0 flag", [](int v) { return HLGetSecuritylevelImageIndex(v, true); }, 0, -1},
        {"security 3 flag", [](int v) { return HLGetSecuritylevelImageIndex(v, true); }, 3, 3},
        {"security 6", [](int v) { return HLGetSecuritylevelImageIndex(v); }, 6, -1},
        {"escalation 0", [](int v) { return HLGetEscalationstateImageIndex(v); }, 0, 196},
        {"escalation 0 flag", [](int v) { return HLGetEscalationstateImageIndex(v, true); }, 0, -1},
        {"escalation 1", [](int v) { return HLGetEscalationstateImageIndex(v); }, 1, 194},
        {"escalation 3", [](int v) { return HLGetEscalationstateImageIndex(v); }, 3, 195},
        {"escalation 4", [](int v) { return HLGetEscalationstateImageIndex(v); }, 4, 192},
        {"escalation 5", [](int v) { return HLGetEscalationstateImageIndex(v); }, 5, -1},
    };
    for (const IconCase& c : cases) EXPECT_EQ(c.op(c.value), c.expected) << c.name;
}

// User-defined states 104 and 120 are known, with the stored icons 40 and 41.
std::optional<int> KnownStates(unsigned id) {
    if (id == 104) return 40;
    if (id == 120) return 41;
    // An empty optional says that the state does not exist, which the image functions answer with
    // -1. It differs from a known state whose stored icon happens to be 0.
    return std::nullopt;
}
// A cache that also holds a row for state 0.
std::optional<int> KnownStatesWithZero(unsigned id) {
    // 77 is expected nowhere else in the table, so a result of 77 proves that the row for state 0
    // was really read from the lookup.
    return id == 0 ? std::optional<int>(77) : KnownStates(id);
}

// Project and task states use the lookup differently. For a project state it only decides whether
// the state exists, and the index comes from the number: 104 - 91 = 13 and 120 - 91 = 29, not the
// stored 40 and 41. For a task state the stored icon itself is returned, so 104 gives 40 and 120
// gives 41.
TEST(HLFuncsEnumTexts, StateIconsWithTheLookup) {
    // The lambdas below capture these two by reference, so they must stay declared before the
    // table and outlive the loop that calls it.
    const THLStateIconLookup known = KnownStates;
    const THLStateIconLookup withZero = KnownStatesWithZero;
    // The filter variants are not aliases of the plain ones. Project 0 gives -1 (or 0 with the
    // flag) but 8 as a filter, and 11 is unknown as a project state but 7 as a filter. Task 0
    // keeps its fixed image 96 even when the lookup has a row for 0, while the task filter asks
    // the lookup: 77 with that row, -1 without it. Number 20 gives 14 in both task functions.
    const std::vector<IconCase> cases = {
        {"project 0", [&](int v) { return HLGetProjectstateImageIndex(v, false, known); }, 0, -1},
        {"project 0 flag", [&](int v) { return HLGetProjectstateImageIndex(v, true, known); }, 0, 0},
        {"project 1", [&](int v) { return HLGetProjectstateImageIndex(v, false, known); }, 1, 1},
        {"project 6", [&](int v) { return HLGetProjectstateImageIndex(v, false, known); }, 6, 6},
        {"project 11", [&](int v) { return HLGetProjectstateImageIndex(v, false, known); }, 11, -1},
        {"project user 104", [&](int v) { return HLGetProjectstateImageIndex(v, false, known); }, 104, 13},
        {"project user 120", [&](int v) { return HLGetProjectstateImageIndex(v, false, known); }, 120, 29},
        {"project unknown 105", [&](int v) { return HLGetProjectstateImageIndex(v, false, known); }, 105, -1},
        {"filter 0", [&](int v) { return HLGetProjectStatusFilterImageIndex(v, known); }, 0, 8},
        {"filter 6", [&](int v) { return HLGetProjectStatusFilterImageIndex(v, known); }, 6, 6},
        {"filter 11", [&](int v) { return HLGetProjectStatusFilterImageIndex(v, known); }, 11, 7},
        {"filter 104", [&](int v) { return HLGetProjectStatusFilterImageIndex(v, known); }, 104, 13},
        {"filter 7", [&](int v) { return HLGetProjectStatusFilterImageIndex(v, known); }, 7, -1},
        {"task 0", [&](int v) { return HLGetTaskstateImageIndex(v, withZero); }, 0, 96},
        {"task 1", [&](int v) { return HLGetTaskstateImageIndex(v, known); }, 1, 48},
        {"task 5", [&](int v) { return HLGetTaskstateImageIndex(v, known); }, 5, 290},
        {"task 7", [&](int v) { return HLGetTaskstateImageIndex(v, known); }, 7, 232},
        {"task 8", [&](int v) { return HLGetTaskstateImageIndex(v, known); }, 8, 257},
        {"task 9", [&](int v) { return HLGetTaskstateImageIndex(v, known); }, 9, 256},
        {"task 10", [&](int v) { return HLGetTaskstateImageIndex(v, known); }, 10, 131},
        {"task 11", [&](int v) { return HLGetTaskstateImageIndex(v, known); }, 11, 289},
        {"task 12", [&](int v) { return HLGetTaskstateImageIndex(v, known); }, 12, -1},
        {"task 20", [&](int v) { return HLGetTaskstateImageIndex(v, known); }, 20, 14},
        {"task user 104", [&](int v) { return HLGetTaskstateImageIndex(v, known); }, 104, 40},
        {"task unknown 30", [&](int v) { return HLGetTaskstateImageIndex(v, known); }, 30, -1},
        {"task filter 0 not cached", [&](int v) { return HLGetTaskstateFilterImageIndex(v, known); }, 0, -1},
        {"task filter 0 cached", [&](int v) { return HLGetTaskstateFilterImageIndex(v, withZero); }, 0, 77},
        {"task filter 3", [&](int v) { return HLGetTaskstateFilterImageIndex(v, known); }, 3, 97},
        {"task filter 20", [&](int v) { return HLGetTaskstateFilterImageIndex(v, known); }, 20, 14},
        {"task filter 30 (all)", [&](int v) { return HLGetTaskstateFilterImageIndex(v, withZero); }, 30, -1},
        {"task filter 120", [&](int v) { return HLGetTaskstateFilterImageIndex(v, known); }, 120, 41},
    };
    for (const IconCase& c : cases) EXPECT_EQ(c.op(c.value), c.expected) << c.name;
}

// The overloads without a lookup argument use the installed one. Project and task states have
// separate slots, and the filter functions read the same slot as their plain counterparts.
TEST(HLFuncsEnumTexts, InstalledLookupsServeTheShortForms) {
    EXPECT_EQ(HLGetProjectstateImageIndex(104), -1); // nothing installed: no user state known
    EXPECT_EQ(HLGetTaskstateImageIndex(104), -1);
    HLInstallProjectstateIconLookup(KnownStates);
    HLInstallTaskstateIconLookup(KnownStates);
    // The installed lookups outlive this function, so the clearing is tied to the scope and also
    // happens if a call below throws. Without it later tests would see 104 and 120 as known.
    const test::ScopeExit uninstall([] {
        HLInstallProjectstateIconLookup(nullptr);
        HLInstallTaskstateIconLookup(nullptr);
    });
    // The same results as with an explicit lookup: 13 and 29 are computed from the state number,
    // 40 and 41 are the stored icons.
    EXPECT_EQ(HLGetProjectstateImageIndex(104), 13);
    EXPECT_EQ(HLGetProjectStatusFilterImageIndex(120), 29);
    EXPECT_EQ(HLGetTaskstateImageIndex(104), 40);
    EXPECT_EQ(HLGetTaskstateFilterImageIndex(120), 41);
    // Installing nullptr must bring back the starting behaviour, where user states are unknown,
    // and not leave the previous lookup active. The guard repeats these two calls on leaving.
    HLInstallProjectstateIconLookup(nullptr);
    HLInstallTaskstateIconLookup(nullptr);
    EXPECT_EQ(HLGetProjectstateImageIndex(104), -1);
    EXPECT_EQ(HLGetTaskstateFilterImageIndex(120), -1);
}

} // namespace
} // namespace hl
