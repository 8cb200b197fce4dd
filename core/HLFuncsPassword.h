#pragma once
// User passwords and record identifiers: the stored password hash (bcrypt, and the older digest form that
// rows written by earlier versions still hold), the rules a new password must meet, the scrambling of the
// passwords kept in the settings file and the tests for the empty record identifier.
//
// Every operation may be called from any thread.
#include <cstdint>
#include <string>
#include <string_view>

namespace hl {

enum THLPasswordComplexity : std::uint8_t { hlpwcNone = 0, hlpwcLow = 1, hlpwcMedium = 2, hlpwcHigh = 3 };

// Cost factor of new bcrypt hashes (verification takes the cost from the stored hash).
inline constexpr int HLBCryptCost = 10;

// --- stored password hashes ------------------------------------------------------------------------
// The hashed input is upper(user number) + password + upper(user number), or the password alone when the
// user number is empty (only a-z are upper-cased).
std::string HLHashPassword(std::string_view password, std::string_view userNr);
bool HLCheckPassword(std::string_view password, std::string_view storedHash, std::string_view userNr);
bool HLIsPasswordHash(std::string_view text);
bool HLIsBCryptHash(std::string_view text);
bool HLIsLegacyPasswordHash(std::string_view text);
// Older form: 32 lower-case hexadecimal digits of the MD5 digest of the UTF-8 input. Only checked, never
// written for new passwords.
std::string HLHashPasswordLegacy(std::string_view password, std::string_view userNr);
bool HLCheckPasswordLegacy(std::string_view password, std::string_view storedHash, std::string_view userNr);
// "$2a$" hash with a new salt from the system's secure random source. Raises hl::Exception only when no
// hash can be made at all (no random bytes, hashing refused).
std::string HLHashPasswordBCrypt(std::string_view password, std::string_view userNr);
bool HLCheckPasswordBCrypt(std::string_view password, std::string_view storedHash, std::string_view userNr);

// --- password rules --------------------------------------------------------------------------------
// Empty text when the password is acceptable, else the message. The length demand applies only when the
// system setting PasswordMinimumLength (systemMinimumLength) is not 0: the password needs minimumLength
// characters, and the message names the system setting's value.
std::string HLCheckPasswordRules(std::string_view password, THLPasswordComplexity complexity, int minimumLength,
                                 int systemMinimumLength);
bool HLHasDigit(std::string_view text);
bool HLHasLetter(std::string_view text); // also the blank and Ä Ö Ü ß ä ö ü
bool HLHasLowerCase(std::string_view text);
bool HLHasUpperCase(std::string_view text);
bool HLHasSpecialChar(std::string_view text);

// --- passwords of the settings file ----------------------------------------------------------------
// Scrambled with ScrambleString under the settings-password key, base-64 output on.
std::string HLEncryptPassword(std::string_view password);
std::string HLDecryptPassword(std::string_view scrambled);
// The settings-password key; its default is SettingsPasswordKeyDefault (qdFuncsScramble.h). All programs that
// share a settings file must use the same key.
std::string HLSettingsPasswordKey();
void HLSetSettingsPasswordKey(std::string_view key);

// --- record identifiers ----------------------------------------------------------------------------
// The empty record identifier: the all-ones GUID. Comparison is exact and case-sensitive.
inline constexpr std::string_view HLEmptyGuid = "{11111111-1111-1111-1111-111111111111}";
// The same as a quoted SQL text: the default of reference columns and the value of the ":emptyguid" macro.
inline constexpr std::string_view HLEmptyGuidQuoted = "'{11111111-1111-1111-1111-111111111111}'";
static_assert(HLEmptyGuidQuoted.substr(1, HLEmptyGuidQuoted.size() - 2) == HLEmptyGuid);
inline bool HLCheckGuidEmpty(std::string_view guid) {
    return guid.empty() || guid == HLEmptyGuid;
}
inline bool HLCheckGuidNotEmpty(std::string_view guid) {
    return !HLCheckGuidEmpty(guid);
}

} // namespace hl
