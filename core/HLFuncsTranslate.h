#pragma once
// Business-term translation: domain words of user-interface texts replaced by the words of the customer's
// trade ("Kunden" -> "Mandanten", "Projekte" -> "Akten"), after six options of the system settings.
// Works only while BusinessTranslationsAvailable is on and the interface language is German.
#include "core/HLRunTime.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace hl {

enum THLBusinessTranslationsClient : std::uint8_t {
    btcKeine = 0,
    btcMandant = 1,
    btcAuftraggeber = 2,
    btcKlient = 3,
    btcPatient = 4,
};
enum THLBusinessTranslationsProject : std::uint8_t {
    btpKeine = 0,
    btpAkte = 1,
    btpAuftrag = 2,
    btpMandat = 3,
    btpUntersuchung = 4,
    btpBehandlung = 5,
};
enum THLBusinessTranslationsTask : std::uint8_t {
    bttKeine = 0,
    bttTaetigkeit = 1,
    bttVorgang = 2,
    bttTicket = 3,
};
enum THLBusinessTranslationsUser : std::uint8_t {
    btuKeine = 0,
    btuBenutzer = 1,
    btuAnwalt = 2,
    btuBearbeiter = 3,
};
enum THLBusinessTranslationsProjectitem : std::uint8_t {
    btpiKeine = 0,
    btpiLeistung = 1,
    btpiAuslage = 2,
    btpiTaetigkeit = 3,
    btpiArtikel = 4,
};
enum THLBusinessTranslationsWorkgroup : std::uint8_t {
    btwgKeine = 0,
    btwgAbteilung = 1,
    btwgTeam = 2,
    btwgReferat = 3,
    btwgBereich = 4,
};
// The trade preset offered by the settings screen (not read by the translation).
enum THLBusinessTranslations : std::uint8_t {
    btStandard = 0,
    btAnwalt = 1,
    btSoftwareentwicklung = 2,
    btIngenieur = 3,
    btAgentur = 4,
    btIT = 5,
    btConsulting = 6,
    btCallcenter = 7,
    btHandwerk = 8,
    btAerzte = 9,
};

// The six options as the system settings object holds them; 0 leaves a term as it is.
struct THLBusinessTranslationOptions {
    THLBusinessTranslationsClient BusinessTranslationsClient = btcKeine;
    THLBusinessTranslationsProject BusinessTranslationsProject = btpKeine;
    THLBusinessTranslationsTask BusinessTranslationsTask = bttKeine;
    THLBusinessTranslationsUser BusinessTranslationsUser = btuKeine;
    THLBusinessTranslationsProjectitem BusinessTranslationsProjectitem = btpiKeine;
    THLBusinessTranslationsWorkgroup BusinessTranslationsWorkgroup = btwgKeine;
};

// Program-wide switch; off (nothing in the programs turns it on).
extern std::atomic<bool> BusinessTranslationsAvailable;

// Where the translation takes its inputs from. The system settings object registers a source of its options
// (nullopt while it does not exist); the user-interface language registers its German test. Without a
// registered options source the translation is not active; without a language test German is assumed.
using THLBusinessTranslationOptionsSource = std::function<std::optional<THLBusinessTranslationOptions>()>;
void SetBusinessTranslationOptionsSource(THLBusinessTranslationOptionsSource source);
void SetBusinessTranslationGermanLanguageTest(std::function<bool()> isGerman);

// True when the options exist, the interface language is German, the switch is on and an option is not 0.
bool BusinessTranslationsActive();

// The text with the configured terms replaced (unchanged when not active; then "&" are kept too).
std::string TranslateBusinessTerms(std::string_view text);

// Format with the program's format settings, then TranslateBusinessTerms.
template <class... Args> std::string FormatTranslated(std::string_view format, const Args&... args) {
    return TranslateBusinessTerms(Format(format, args...));
}

} // namespace hl
