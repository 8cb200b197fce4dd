// The named rights against the rights catalogue: every name stands for a right of the catalogue, spelled as the
// catalogue spells it (right identifiers are compared exactly), and no right is named twice.
#include "data/HLDBRightNames.h"
#include "data/schema/HLDBRights.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace hl;

TEST(HLDBRightNames, EveryNamedRightIsInTheCatalogueAsSpelledThere) {
    for (const THLNamedRight& named : HLNamedRights) {
        const THLRightDef* def = HLDBFindRightDef(named.RightNr);
        // A missing right ends the test at this point, because the next line reads through the
        // pointer.
        ASSERT_NE(def, nullptr) << named.Name;
        // Finding the right does not prove its spelling, so the identifiers are compared once more
        // as strings; a constant that differs in one letter's case fails here even where the
        // lookup accepts it.
        EXPECT_EQ(def->RightNr, named.RightNr) << named.Name;
    }
}

TEST(HLDBRightNames, EveryRightAndEveryNameOnce) {
    std::set<std::string_view> names, rights;
    for (const THLNamedRight& named : HLNamedRights) {
        // insert() reports false in second when the value is already in the set, so the later of
        // two equal entries is the one named in the message.
        EXPECT_TRUE(names.insert(named.Name).second) << named.Name;
        EXPECT_TRUE(rights.insert(named.RightNr).second) << named.Name << " " << named.RightNr;
    }
}

TEST(HLDBRightNames, NamesStandForTheCataloguesRights) {
    // Two constants with swapped identifiers would pass both tests above, as both identifiers are
    // still in the catalogue and still unique. Pairing a constant with the display name written
    // out here catches such a swap.
    const struct {
        const char* Constant;
        std::string_view RightName;
    } cases[] = {
        {hlrights::ViewTimestamps, "Zeitstempel anzeigen"},
        {hlrights::AddTimestamps, "Zeitstempel nachtragen"},
        {hlrights::EditTimestampCommentOnly, "Zeitstempel bearbeiten (nur Kommentar)"},
        {hlrights::DeleteTimestampsOfOthers, "Zeitstempel anderer Mitarbeiter löschen"},
        {hlrights::StartProjects, "Projekt starten"},
        {hlrights::StartTodos, "Aufgaben starten"},
        {hlrights::PricesVisible, "Preise sichtbar"},
        {hlrights::SeeTimesOfCompany, "Alle Zeiten des Unternehmens sehen"},
        {hlrights::SeeProjectsOfCompany, "Alle Projekte des Unternehmens sehen"},
        {hlrights::AnonymizeUsers, "Mitarbeiter anonymisieren"},
        {hlrights::EditConfiguration, "Konfiguration bearbeiten"},
        {hlrights::MonthEndRevoke, "Monatsabschluss: Monatsabschluss zurückziehen"},
    };
    for (const auto& c : cases) {
        const THLRightDef* def = HLDBFindRightDef(c.Constant);
        ASSERT_NE(def, nullptr) << c.RightName;
        EXPECT_EQ(def->RightName, c.RightName);
    }
}
