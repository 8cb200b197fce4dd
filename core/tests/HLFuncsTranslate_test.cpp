/*
 * Checks how German business terms in interface texts are replaced by the terms the options
 * select, for example "Projekt" by "Akte". The replacement depends on shared state: a switch, a
 * source that delivers the options and a test for the German language. The fixture sets these
 * three through Use and clears them in TearDown, so no test inherits the setup of another. One
 * table covers the conditions under which the replacement is active, a second one the resulting
 * texts.
 */
#include "core/HLFuncsTranslate.h"

#include <gtest/gtest.h>

using namespace hl;

namespace {

// Turns the switch on and registers options and language for one test; restores everything afterwards.
class TranslateTest : public ::testing::Test {
protected:
    // GoogleTest runs this even after a failed expectation. Without it NothingRegisteredIsInactive
    // could still find the options and the language test of an earlier test and see an active
    // translation.
    void TearDown() override {
        BusinessTranslationsAvailable = false;
        SetBusinessTranslationOptionsSource({});
        SetBusinessTranslationGermanLanguageTest({});
    }
    // Sets all three conditions at once, so a table loop can call it for row after row. Options of
    // std::nullopt stand for a missing settings object, not for options left at their defaults.
    static void Use(bool available, std::optional<THLBusinessTranslationOptions> options, bool german = true) {
        BusinessTranslationsAvailable = available;
        // The lambda keeps its own copy of the options because it is called after Use has
        // returned; a reference to the parameter would then dangle.
        SetBusinessTranslationOptionsSource([options] { return options; });
        SetBusinessTranslationGermanLanguageTest([german] { return german; });
    }
};

// Chooses only the project term and leaves the other options at their defaults, which is enough to
// make the translation active.
THLBusinessTranslationOptions Project(THLBusinessTranslationsProject p) {
    THLBusinessTranslationOptions o;
    o.BusinessTranslationsProject = p;
    return o;
}

} // namespace

// The first four rows each spoil exactly one condition of the last row, so a failing row points to
// the condition that is no longer honoured. An inactive translation returns the text with its
// ampersand; the active one also adapts the adjective, from "Neues" to "Neue".
TEST_F(TranslateTest, ActivationTable) {
    THLBusinessTranslationOptions none;
    struct Row {
        const char* name;
        bool available;
        std::optional<THLBusinessTranslationOptions> options; // nullopt: no system settings object
        bool german;
        bool active;
        const char* expected; // for "&Neues Projekt"
    } rows[] = {
        {"switch off", false, Project(btpAkte), true, false, "&Neues Projekt"},
        {"no settings object", true, std::nullopt, true, false, "&Neues Projekt"},
        {"English interface", true, Project(btpAkte), false, false, "&Neues Projekt"},
        {"all options 0", true, none, true, false, "&Neues Projekt"},
        {"active", true, Project(btpAkte), true, true, "Neue Akte"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Use(row.available, row.options, row.german);
        EXPECT_EQ(BusinessTranslationsActive(), row.active);
        EXPECT_EQ(TranslateBusinessTerms("&Neues Projekt"), row.expected);
    }
}

// Use is not called here: with the switch on but neither source nor language test registered, the
// translation has to report itself inactive and return the text unchanged.
TEST_F(TranslateTest, NothingRegisteredIsInactive) {
    BusinessTranslationsAvailable = true;
    EXPECT_FALSE(BusinessTranslationsActive());
    EXPECT_EQ(TranslateBusinessTerms("&Kunden"), "&Kunden");
}

TEST_F(TranslateTest, ReplacementTable) {
    // The arguments stand in the order client, project, task, user, item, workgroup, and 0 leaves
    // a term alone. All are plain unsigned numbers, so a value in the wrong position compiles
    // without complaint. This also lets a row pass 9, which is no entry of the project table.
    auto opts = [](unsigned client, unsigned project, unsigned task, unsigned user, unsigned item, unsigned wg) {
        THLBusinessTranslationOptions o;
        o.BusinessTranslationsClient = static_cast<THLBusinessTranslationsClient>(client);
        o.BusinessTranslationsProject = static_cast<THLBusinessTranslationsProject>(project);
        o.BusinessTranslationsTask = static_cast<THLBusinessTranslationsTask>(task);
        o.BusinessTranslationsUser = static_cast<THLBusinessTranslationsUser>(user);
        o.BusinessTranslationsProjectitem = static_cast<THLBusinessTranslationsProjectitem>(item);
        o.BusinessTranslationsWorkgroup = static_cast<THLBusinessTranslationsWorkgroup>(wg);
        return o;
    };
    // The options belong to the row because one text has several results: "Die Zeiten des
    // Projekts" ends in "des Auftrags" with btpAuftrag but in "der Untersuchung" with
    // btpUntersuchung, as the article follows the gender of the new noun.
    struct Row {
        THLBusinessTranslationOptions options;
        const char* text;
        const char* expected;
    } rows[] = {
        // projects
        {opts(0, btpAkte, 0, 0, 0, 0), "Projektleiter", "Verantwortlicher Bearbeiter"},
        {opts(0, btpAuftrag, 0, 0, 0, 0), "Projektleiter", "Auftragsleiter"},
        {opts(0, btpAkte, 0, 0, 0, 0), "projekt", "akte"},
        {opts(0, btpAkte, 0, 0, 0, 0), "PROJEKT", "PROJEKT"}, // case-sensitive
        {opts(0, btpAkte, 0, 0, 0, 0), "Wollen Sie das Projekt wirklich löschen?",
         "Wollen Sie die Akte wirklich löschen?"},
        {opts(0, btpAuftrag, 0, 0, 0, 0), "Die Zeiten des Projekts", "Die Zeiten des Auftrags"},
        {opts(0, btpUntersuchung, 0, 0, 0, 0), "Die Zeiten des Projekts", "Die Zeiten der Untersuchung"},
        {opts(0, btpAuftrag, 0, 0, 0, 0), "Unterprojekte", "Unteraufträge"},
        {opts(0, btpMandat, 0, 0, 0, 0), "Neues Projekt anlegen", "Neues Mandat anlegen"},
        {opts(0, btpBehandlung, 0, 0, 0, 0), "Projekte: 3, Projektnr. 7", "Behandlungen: 3, Behandlungsnr. 7"},
        // clients
        {opts(btcMandant, 0, 0, 0, 0, 0), "Kundenname", "Mandant"},
        {opts(btcPatient, 0, 0, 0, 0, 0), "Kundennamen", "Patienten"},
        {opts(btcAuftraggeber, 0, 0, 0, 0, 0), "Adresse des Kunden", "Adresse des Auftraggebers"},
        {opts(btcKlient, 0, 0, 0, 0, 0), "&Neuer Kunde", "Neuer Klient"},
        {opts(btcMandant, 0, 0, 0, 0, 0), "Kundennamen", "Mandanten"},
        // the passes run in order: clients before projects
        {opts(btcMandant, btpAkte, 0, 0, 0, 0), "Kundenprojekte", "Mandantenakten"},
        {opts(btcMandant, btpAuftrag, 0, 0, 0, 0), "Alle Kunden des Projekts", "Alle Mandanten des Auftrags"},
        // tasks
        {opts(0, 0, bttVorgang, 0, 0, 0), "Aufgabenbezeichnung", "Vorgang"},
        {opts(0, 0, bttTicket, 0, 0, 0), "Neue Aufgabe", "Neues Ticket"},
        {opts(0, 0, bttTaetigkeit, 0, 0, 0), "Meine Aufgaben", "Meine Tätigkeiten"},
        {opts(0, 0, bttVorgang, 0, 0, 0), "Liste der Aufgaben", "Liste der Vorgänge"},
        {opts(0, 0, bttVorgang, 0, 0, 0), "Status der Aufgabe", "Status des Vorgangs"},
        // users
        {opts(0, 0, 0, btuAnwalt, 0, 0), "Mitarbeiter(ez)", "Anwalt"},
        {opts(0, 0, 0, btuAnwalt, 0, 0), "Mitarbeiter(mz)", "Anwälte"},
        {opts(0, 0, 0, btuAnwalt, 0, 0), "Mitarbeiter", "Anwälte"},
        {opts(0, 0, 0, btuBearbeiter, 0, 0), "Name des Mitarbeiters", "Name des Bearbeiters"},
        // project items
        {opts(0, 0, 0, 0, btpiLeistung, 0), "Neue Projektleistung", "Neue Leistung"},
        {opts(0, 0, 0, 0, btpiAuslage, 0), "Neue Projektleistung", "Neue Auslage"},
        {opts(0, 0, 0, 0, btpiTaetigkeit, 0), "Neue Projektleistung", "Neue Tätigkeit"},
        {opts(0, 0, 0, 0, btpiArtikel, 0), "Neue Projektleistung", "Neuer Artikel"},
        {opts(0, 0, 0, 0, btpiLeistung, 0), "Leistungskatalog", "Leistungskatalog"},
        {opts(0, 0, 0, 0, btpiAuslage, 0), "Leistungskatalog", "Auslagenkatalog"},
        {opts(0, 0, 0, 0, btpiAuslage, 0), "Leistungspreis", "Auslagenpreis"},
        {opts(0, 0, 0, 0, btpiArtikel, 0), "Preise der Projektleistungen", "Preise der Artikel"},
        {opts(0, 0, 0, 0, btpiArtikel, 0), "Preis der Leistung", "Preis des Artikels"},
        // workgroups
        {opts(0, 0, 0, 0, 0, btwgAbteilung), "Neue Arbeitsgruppe", "Neue Abteilung"},
        {opts(0, 0, 0, 0, 0, btwgTeam), "Neue Arbeitsgruppe", "Neues Team"},
        {opts(0, 0, 0, 0, 0, btwgReferat), "Neue Arbeitsgruppe", "Neues Referat"},
        {opts(0, 0, 0, 0, 0, btwgBereich), "Neue Arbeitsgruppe", "Neuer Bereich"},
        {opts(0, 0, 0, 0, 0, btwgTeam), "Leiter der Arbeitsgruppen", "Leiter der Teams"},
        // ampersands go whenever the translation is active, even where no word matches
        {opts(0, btpAkte, 0, 0, 0, 0), "&Speichern", "Speichern"},
        {opts(0, btpAkte, 0, 0, 0, 0), "&", ""},
        {opts(0, btpAkte, 0, 0, 0, 0), "", ""},
        // an option outside its table leaves that term alone
        {opts(0, 9, 0, 0, 0, btwgTeam), "Projekt der Arbeitsgruppe", "Projekt des Teams"},
    };
    for (const Row& row : rows) {
        // Some texts occur in several rows, such as "Neue Projektleistung" with four different
        // items; the expected value in the failure message tells those rows apart.
        SCOPED_TRACE(row.text);
        Use(true, row.options);
        EXPECT_EQ(TranslateBusinessTerms(row.text), row.expected);
    }
}

TEST_F(TranslateTest, FormatTranslated) {
    Use(true, Project(btpAuftrag));
    // The text put in for %s is translated along with the format and loses its ampersand too.
    EXPECT_EQ(FormatTranslated("%d Projekte, %s", 3, "&Neues Projekt"), "3 Aufträge, Neuer Auftrag");
    // Turning off the switch alone stops the translation, although options and language test stay
    // registered; the placeholders are still filled in.
    BusinessTranslationsAvailable = false;
    EXPECT_EQ(FormatTranslated("%d Projekte", 3), "3 Projekte");
}
