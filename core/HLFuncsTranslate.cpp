// Business-term translation: the word tables and the replacement passes.
#include "core/HLFuncsTranslate.h"

#include <cstddef>
#include <mutex>

namespace hl {

// ActiveOptions reads this first on each call, so a change takes effect with the next text,
// without a lock or a new registration. The constant initialiser means it already holds false
// while constructors of other global objects run, so a text translated that early comes back
// unchanged unless one of them turns the switch on.
std::atomic<bool> BusinessTranslationsAvailable{false};

namespace {

// Each row: the source word, then its replacement for option 1, 2, ... of the term. Longer compounds and
// phrases come before the shorter words they contain; a plural form therefore precedes its singular
// ("der Aufgaben" before "der Aufgabe"), or the singular's replacement would be left with a stray ending.
constexpr const char* kProjectItemWords[][5] = {
    {"Leistungsname", "Leistungsname", "Auslagenname", "Tätigkeitsname", "Artikelname"},
    {"Neue Projektleistung", "Neue Leistung", "Neue Auslage", "Neue Tätigkeit", "Neuer Artikel"},
    {"Projektleistung löschen", "Leistung löschen", "Auslage löschen", "Tätigkeit löschen", "Artikel löschen"},
    {"Projektleistungsverwaltung", "Leistungsverwaltung", "Auslagenverwaltung", "Tätigkeitsverwaltung",
     "Artikelverwaltung"},
    {"Leistungsverwaltung", "Leistungsverwaltung", "Auslagenverwaltung", "Tätigkeitsverwaltung", "Artikelverwaltung"},
    {"Leistungskatalog", "Leistungskatalog", "Auslagenkatalog", "Tätigkeitskatalog", "Artikelkatalog"},
    {"Leistungsvorlagen", "Leistungsvorlagen", "Auslagenvorlagen", "Tätigkeitsvorlagen", "Artikelvorlagen"},
    {"Leistungskategorie", "Leistungskategorie", "Auslagenkategorie", "Tätigkeitskategorie", "Artikelkategorie"},
    {"der Projektleistungen", "der Leistungen", "der Auslagen", "der Tätigkeiten", "der Artikel"},
    {"der Projektleistung", "der Leistung", "der Auslage", "der Tätigkeit", "des Artikels"},
    {"der Leistungen", "der Leistungen", "der Auslagen", "der Tätigkeiten", "der Artikel"},
    {"der Leistung", "der Leistung", "der Auslage", "der Tätigkeit", "des Artikels"},
    {"den Leistungen", "den Leistungen", "den Auslagen", "den Tätigkeiten", "den Artikeln"},
    {"Leistungs", "Leistungs", "Auslagen", "Tätigkeits", "Artikel"},
    {"Projektleistungen", "Leistungen", "Auslagen", "Tätigkeiten", "Artikel"},
    {"Projektleistung", "Leistung", "Auslage", "Tätigkeit", "Artikel"},
    {"projektleistungen", "leistungen", "auslagen", "tätigkeiten", "artikel"},
    {"Leistungen", "Leistungen", "Auslagen", "Tätigkeiten", "Artikel"},
    {"Leistung", "Leistung", "Auslage", "Tätigkeit", "Artikel"},
    {"leistungen", "leistungen", "auslagen", "tätigkeiten", "artikel"},
};

// Column n holds the words for option n of THLBusinessTranslationsClient, so columns and enum
// values must move together. Row order decides the result: with option 1 "Kundenname" becomes
// "Mandant", but it would become "Mandantenname" if the "Kunden" row ran before it, and "Kunden"
// would become "Mandantn" if "Kunde" ran first. Rows with an article carry the case ending: with
// option 2 "des Kunden" gives "des Auftraggebers", where the bare row would leave "des
// Auftraggeber". The lower-case row serves compounds such as "Stammkunden".
constexpr const char* kClientWords[][5] = {
    {"Kundennamen", "Mandanten", "Auftraggeber", "Klienten", "Patienten"},
    {"Kundenname", "Mandant", "Auftraggeber", "Klient", "Patient"},
    {"Kundennummer", "Mandantennummer", "Auftraggebernummer", "Klientennummer", "Patientennummer"},
    {"Kundennr.", "Mandantennr.", "Auftraggebernr.", "Klientennr.", "Patientennr."},
    {"Neuer Kunde", "Neuer Mandant", "Neuer Auftraggeber", "Neuer Klient", "Neuer Patient"},
    {"Kunde löschen", "Mandant löschen", "Auftraggeber löschen", "Klient löschen", "Patient löschen"},
    {"des Kunden", "des Mandanten", "des Auftraggebers", "des Klienten", "des Patienten"},
    {"der Kunden", "der Mandanten", "der Auftraggeber", "der Klienten", "der Patienten"},
    {"eines Kunden", "eines Mandanten", "eines Auftraggebers", "eines Klienten", "eines Patienten"},
    {"Kunden", "Mandanten", "Auftraggeber", "Klienten", "Patienten"},
    {"Kunde", "Mandant", "Auftraggeber", "Klient", "Patient"},
    {"kunden", "mandanten", "auftraggeber", "klienten", "patienten"},
};

// Lower-case articles stand mostly inside sentences as objects and take the accusative; capitalised ones
// open a sentence and take the nominative.
constexpr const char* kProjectWords[][6] = {
    {"Projekttyp", "Aktentyp", "Auftragstyp", "Mandatstyp", "Untersuchungstyp", "Behandlungstyp"},
    {"Projektstatus", "Aktenstatus", "Auftragsstatus", "Mandatsstatus", "Untersuchungsstatus", "Behandlungsstatus"},
    {"Projektname", "Aktenname", "Auftragsname", "Mandatsname", "Untersuchungsname", "Behandlungsname"},
    {"projektspezifisch", "aktenspezifisch", "auftragsspezifisch", "mandatsspezifisch", "untersuchungsspezifisch",
     "behandlungsspezifisch"},
    {"projektabhängig", "aktenabhängig", "auftragsabhängig", "mandatsabhängig", "untersuchungsabhängig",
     "behandlungsabhängig"},
    {"Schnellstartprojekt", "Schnellstartakte", "Schnellstartauftrag", "Schnellstartmandat", "Schnellstartuntersuchung",
     "Schnellstartbehandlung"},
    {"Projektleiter", "Verantwortlicher Bearbeiter", "Auftragsleiter", "Mandatsleiter", "Verantwortlicher Bearbeiter",
     "Verantwortlicher Bearbeiter"},
    {"Projektfortschritt", "Aktenfortschritt", "Auftragsfortschritt", "Mandatsfortschritt", "Untersuchungsfortschritt",
     "Behandlungsfortschritt"},
    {"Projektmanager", "Aktenmanager", "Auftragsmanager", "Mandatsmanager", "Untersuchungsmanager",
     "Behandlungsmanager"},
    {"Projektkontrolle", "Aktenkontrolle", "Auftragskontrolle", "Mandatskontrolle", "Untersuchungskontrolle",
     "Behandlungskontrolle"},
    {"Projektwechsel", "Aktenwechsel", "Auftragswechsel", "Mandatswechsel", "Untersuchungswechsel",
     "Behandlungswechsel"},
    {"Projektnummer", "Aktennummer", "Auftragsnummer", "Mandatsnummer", "Untersuchungsnummer", "Behandlungsnummer"},
    {"Projektnr.", "Aktennr.", "Auftragsnr.", "Mandatsnr.", "Untersuchungsnr.", "Behandlungsnr."},
    {"Projekteigenschaften", "Akteneigenschaften", "Auftragseigenschaften", "Mandatseigenschaften",
     "Untersuchungseigenschaften", "Behandlungseigenschaften"},
    {"Gelöschtes Projekt", "Gelöschte Akte", "Gelöschter Auftrag", "Gelöschtes Mandat", "Gelöschte Untersuchung",
     "Gelöschte Behandlung"},
    {"Neues Projekt", "Neue Akte", "Neuer Auftrag", "Neues Mandat", "Neue Untersuchung", "Neue Behandlung"},
    {"Projekt löschen", "Akte löschen", "Auftrag löschen", "Mandat löschen", "Untersuchung löschen",
     "Behandlung löschen"},
    {"sprojekte", "sakten", "saufträge", "smandate", "suntersuchungen", "sbehandlungen"},
    {"zum letzten Projekt", "zur letzten Akte", "zum letzten Auftrag", "zum letzten Mandat", "zur letzten Untersuchung",
     "zur letzten Behandlung"},
    {"des Projekts", "der Akte", "des Auftrags", "des Mandats", "der Untersuchung", "der Behandlung"},
    {"der Projekte", "der Akten", "der Aufträge", "der Mandate", "der Untersuchungen", "der Behandlungen"},
    {"ein Projekt", "eine Akte", "einen Auftrag", "ein Mandat", "eine Untersuchung", "eine Behandlung"},
    {"das Projekt", "die Akte", "den Auftrag", "das Mandat", "die Untersuchung", "die Behandlung"},
    {"dem Projekt", "der Akte", "dem Auftrag", "dem Mandat", "der Untersuchung", "der Behandlung"},
    {"Ein Projekt", "Eine Akte", "Ein Auftrag", "Ein Mandat", "Eine Untersuchung", "Eine Behandlung"},
    {"Das Projekt", "Die Akte", "Der Auftrag", "Das Mandat", "Die Untersuchung", "Die Behandlung"},
    {"Dem Projekt", "Der Akte", "Dem Auftrag", "Dem Mandat", "Der Untersuchung", "Der Behandlung"},
    {"eines Projekts", "einer Akte", "eines Auftrags", "eines Mandats", "einer Untersuchung", "einer Behandlung"},
    {"Projekte", "Akten", "Aufträge", "Mandate", "Untersuchungen", "Behandlungen"},
    {"Projekt", "Akte", "Auftrag", "Mandat", "Untersuchung", "Behandlung"},
    {"projekte", "akten", "aufträge", "mandate", "untersuchungen", "behandlungen"},
    {"projekt", "akte", "auftrag", "mandat", "untersuchung", "behandlung"},
};

// Columns follow the values of THLBusinessTranslationsTask. The compounds need rows of their own
// because the joint differs from the plural: with option 1 "Aufgabenverwaltung" gives
// "Tätigkeitsverwaltung", while the "Aufgaben" row alone would give "Tätigkeitenverwaltung". The
// rows with articles change the gender along with the noun, reading "der Aufgabe" as a genitive
// and "die Aufgabe" as an accusative: with option 2 they give "des Vorgangs" and "den Vorgang". A
// new compound or phrase belongs above the shorter words it contains.
constexpr const char* kTaskWords[][4] = {
    {"Aufgabenbezeichnung", "Tätigkeitsbezeichnung", "Vorgang", "Ticket"},
    {"Neue Aufgabe", "Neue Tätigkeit", "Neuer Vorgang", "Neues Ticket"},
    {"Aufgabe löschen", "Tätigkeit löschen", "Vorgang löschen", "Ticket löschen"},
    {"Aufgabenverwaltung", "Tätigkeitsverwaltung", "Vorgangsverwaltung", "Ticketverwaltung"},
    {"Aufgabenpaket", "Tätigkeitspaket", "Vorgangspaket", "Ticketpaket"},
    {"Aufgabenstatus", "Tätigkeitsstatus", "Vorgangsstatus", "Ticketstatus"},
    {"Aufgabenvorlage", "Tätigkeitsvorlage", "Vorgangsvorlage", "Ticketvorlage"},
    {"der Aufgaben", "der Tätigkeiten", "der Vorgänge", "der Tickets"},
    {"der Aufgabe", "der Tätigkeit", "des Vorgangs", "des Tickets"},
    {"die Aufgabe", "die Tätigkeit", "den Vorgang", "das Ticket"},
    {"einer Aufgabe", "einer Tätigkeit", "eines Vorgangs", "eines Tickets"},
    {"Aufgaben", "Tätigkeiten", "Vorgänge", "Tickets"},
    {"Aufgabe", "Tätigkeit", "Vorgang", "Ticket"},
    {"aufgaben", "tätigkeiten", "vorgänge", "tickets"},
};

// "Mitarbeiter" and "mitarbeiter" appear twice: first as plural, then as singular (which the plural row
// has already replaced wherever it occurs).
constexpr const char* kUserWords[][4] = {
    {"Name", "Name", "Name", "Name"},
    {"Neuer Mitarbeiter", "Neuer Benutzer", "Neuer Anwalt", "Neuer Bearbeiter"},
    {"Mitarbeiter löschen", "Benutzer löschen", "Anwalt löschen", "Bearbeiter löschen"},
    {"des Mitarbeiters", "des Benutzers", "des Anwalts", "des Bearbeiters"},
    {"der Mitarbeiter", "der Benutzer", "der Anwälte", "der Bearbeiter"},
    {"eines Mitarbeiters", "eines Benutzers", "eines Anwalts", "eines Bearbeiters"},
    {"Mitarbeiter(mz)", "Benutzer", "Anwälte", "Bearbeiter"},
    {"Mitarbeiter(ez)", "Benutzer", "Anwalt", "Bearbeiter"},
    {"mitarbeiter", "benutzer", "anwälte", "bearbeiter"},
    {"Mitarbeiter", "Benutzer", "Anwälte", "Bearbeiter"},
    {"Mitarbeiter", "Benutzer", "Anwalt", "Bearbeiter"},
    {"mitarbeiter", "benutzer", "anwalt", "bearbeiter"},
};

// Columns follow the values of THLBusinessTranslationsWorkgroup. Compounds stand first because
// their first part is not the plural of the new word: with option 2 "Arbeitsgruppenleiter" gives
// "Teamleiter", where the "Arbeitsgruppen" row would make "Teamsleiter". For the same reason as in
// the other tables the plural precedes the singular, or option 1 would turn "Arbeitsgruppen" into
// "Abteilungn".
constexpr const char* kWorkgroupWords[][5] = {
    {"Arbeitsgruppenname", "Abteilungsname", "Teamname", "Referatsname", "Bereichsname"},
    {"Arbeitsgruppenleiter", "Abteilungsleiter", "Teamleiter", "Referatsleiter", "Bereichsleiter"},
    {"Arbeitsgruppenzuordnung", "Abteilungszuordnung", "Teamzuordnung", "Referatszuordnung", "Bereichszuordnung"},
    {"arbeitsgruppenübergreifend", "abteilungsübergreifend", "teamübergreifend", "referatsübergreifend",
     "bereichsübergreifend"},
    {"Arbeitsgruppenprojekte", "Abteilungsprojekte", "Teamprojekte", "Referatsprojekte", "Bereichsprojekte"},
    {"Arbeitsgruppenmitarbeiter", "Abteilungsmitarbeiter", "Teammitarbeiter", "Referatsmitarbeiter",
     "Bereichsmitarbeiter"},
    {"Neue Arbeitsgruppe", "Neue Abteilung", "Neues Team", "Neues Referat", "Neuer Bereich"},
    {"Arbeitsgruppe löschen", "Abteilung löschen", "Team löschen", "Referat löschen", "Bereich löschen"},
    {"der Arbeitsgruppen", "der Abteilungen", "der Teams", "der Referate", "der Bereiche"},
    {"der Arbeitsgruppe", "der Abteilung", "des Teams", "des Referats", "des Bereichs"},
    {"Arbeitsgruppen", "Abteilungen", "Teams", "Referate", "Bereiche"},
    {"Arbeitsgruppe", "Abteilung", "Team", "Referat", "Bereich"},
    {"arbeitsgruppen", "abteilungen", "teams", "referate", "bereiche"},
    {"arbeitsgruppe", "abteilung", "team", "referat", "bereich"},
};

// One pass: every source word of the table, first to last, by the option's column. An option beyond the
// table's columns leaves the text as it is.
template <std::size_t Rows, std::size_t Columns>
void TranslatePass(std::string& text, const char* const (&table)[Rows][Columns], unsigned option) {
    // Column 0 holds the source words, so option 0 would only replace words by themselves and is
    // skipped. The upper check keeps row[option] inside the row: a table of five columns takes
    // options 1 to 4. It matters because the option enums are plain bytes that can hold values
    // without a name.
    if (option == 0 || option >= Columns) return;
    // Each row works on the text that the rows before it have left, not on the original. A
    // replacement that contains the source word of a later row is therefore replaced again, which
    // a new row has to take into account; a row that maps a word to itself does not shield it from
    // the rows below.
    for (const auto& row : table) text = StringReplaceAll(text, row[0], row[option]);
}

// The two registered callbacks and the mutex that guards both. The setters write them and
// ActiveOptions copies them, each under Lock; either callback may be empty.
struct Sources {
    std::mutex Lock;
    THLBusinessTranslationOptionsSource Options;
    std::function<bool()> IsGerman;
};

// The object is created on the first call, so a setter may run from the constructor of a global
// object in another source file, whatever the order of initialisation. The language makes this
// first creation safe against several threads arriving at once.
Sources& TheSources() {
    static Sources sources;
    return sources;
}

// The options when the translation is active.
std::optional<THLBusinessTranslationOptions> ActiveOptions() {
    // Tested before anything else, so while the switch is off no lock is taken and neither
    // callback is called.
    if (!BusinessTranslationsAvailable) return std::nullopt;
    THLBusinessTranslationOptionsSource optionsSource;
    std::function<bool()> isGerman;
    {
        Sources& s = TheSources();
        // The lock covers just the copying, and the callbacks run after it is released. Called
        // under the lock, a callback that itself translated a text or registered a source would
        // block for good, since std::mutex cannot be locked twice by one thread. The copies also
        // stay callable if another thread replaces the registration meanwhile.
        std::lock_guard<std::mutex> guard(s.Lock);
        optionsSource = s.Options;
        isGerman = s.IsGerman;
    }
    // Calling an empty std::function throws, so a missing source has to be caught here; the
    // language test below is guarded in the same way.
    if (!optionsSource) return std::nullopt;
    // One call yields all six options as a single snapshot, which the caller then uses for the
    // whole text.
    const std::optional<THLBusinessTranslationOptions> options = optionsSource();
    if (!options) return std::nullopt;
    if (isGerman && !isGerman()) return std::nullopt;
    const THLBusinessTranslationOptions& o = *options;
    // With all six options at 0 the passes would change nothing, but the translation would still
    // strip the "&" marks. Counting this case as inactive keeps them in the text. A further option
    // has to be added to this condition, or it would have no effect when set alone.
    if (o.BusinessTranslationsClient == 0 && o.BusinessTranslationsProject == 0 && o.BusinessTranslationsTask == 0 &&
        o.BusinessTranslationsUser == 0 && o.BusinessTranslationsProjectitem == 0 &&
        o.BusinessTranslationsWorkgroup == 0)
        return std::nullopt;
    return options;
}

} // namespace

// Replaces the earlier source; an empty function makes the translation inactive. A translation
// running on another thread may have copied the old source already and can still call it after
// this returns, so whatever a source captures has to outlive such calls.
void SetBusinessTranslationOptionsSource(THLBusinessTranslationOptionsSource source) {
    Sources& s = TheSources();
    std::lock_guard<std::mutex> guard(s.Lock);
    s.Options = std::move(source);
}

// Replaces the earlier test, and an empty function removes it. As with the options source, a copy
// of the old test may still be called shortly after the change. The test runs once per translated
// text when there are options, so it should be cheap.
void SetBusinessTranslationGermanLanguageTest(std::function<bool()> isGerman) {
    Sources& s = TheSources();
    std::lock_guard<std::mutex> guard(s.Lock);
    s.IsGerman = std::move(isGerman);
}

// Asks the callbacks afresh, so the answer holds for this moment only. There is no need to call it
// before TranslateBusinessTerms, which makes the same check itself.
bool BusinessTranslationsActive() {
    return ActiveOptions().has_value();
}

// Runs the six tables one after another over a copy of the text, each with its own option, so some
// terms can be replaced while others stay. With client option 1 and project option 1,
// "Kundenprojekte" first becomes "Mandantenprojekte" and then "Mandantenakten".
std::string TranslateBusinessTerms(std::string_view text) {
    std::string result(text);
    const std::optional<THLBusinessTranslationOptions> options = ActiveOptions();
    if (!options) return result;
    // A menu mark inside a word would hide it from the tables: "Pro&jekt" does not contain
    // "Projekt". The marks are gone from the result even if no term was found.
    result = StringReplaceAll(result, "&", "");
    if (result.empty()) return result;
    // Must run before the project words, because "Projektleistung" contains "Projekt". With option
    // 1 for both, this order gives "Leistung"; the other way round the text would already read
    // "Akteleistung", and no row of this table would match it.
    TranslatePass(result, kProjectItemWords, options->BusinessTranslationsProjectitem);
    TranslatePass(result, kClientWords, options->BusinessTranslationsClient);
    TranslatePass(result, kProjectWords, options->BusinessTranslationsProject);
    TranslatePass(result, kTaskWords, options->BusinessTranslationsTask);
    // A bare "Mitarbeiter" is taken as a plural, so option 2 gives "Anwälte"; a text that means
    // one person has to say "Mitarbeiter(ez)" to get "Anwalt".
    TranslatePass(result, kUserWords, options->BusinessTranslationsUser);
    TranslatePass(result, kWorkgroupWords, options->BusinessTranslationsWorkgroup);
    return result;
}

} // namespace hl
