#include "core/HLFuncsPassword.h"

#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsScramble.h"

#include <crypt.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <mutex>

namespace hl {

namespace {

std::string SaltedInput(std::string_view password, std::string_view userNr) {
    if (userNr.empty()) return std::string(password);
    const std::string upper = UpperCase(userNr);
    std::string input;
    input.reserve(upper.size() * 2 + password.size());
    input.append(upper).append(password).append(upper);
    return input;
}

// Equal length and equal bytes, in time that does not depend on where the texts differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a.empty()) return true;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBCryptSaltChar(char c) {
    return c == '.' || c == '/' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDecimalDigit(c);
}

// The whole text matches "$2[aby]?$<1 or 2 digits>$" followed by 53 characters of "./A-Za-z0-9".
bool MatchesBCryptPattern(std::string_view text) {
    std::size_t i = 0;
    if (text.substr(0, 2) != "$2") return false;
    i = 2;
    if (i < text.size() && (text[i] == 'a' || text[i] == 'b' || text[i] == 'y')) ++i;
    if (i >= text.size() || text[i] != '$') return false;
    ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDecimalDigit(text[i]) && digits < 3) ++i, ++digits;
    if (digits < 1 || digits > 2) return false;
    if (i >= text.size() || text[i] != '$') return false;
    ++i;
    const std::string_view rest = text.substr(i);
    if (rest.size() != 53) return false;
    for (char c : rest)
        if (!IsBCryptSaltChar(c)) return false;
    return true;
}

// crypt_rn over the input and a setting (a stored hash or a new salt); empty when hashing was refused.
std::string CryptHash(const std::string& input, const std::string& setting) {
    auto data = std::make_unique<crypt_data>(); // zero-filled, as the library asks
    const char* result = crypt_rn(input.c_str(), setting.c_str(), data.get(), sizeof(crypt_data));
    std::string hash = (result && result[0] != '*') ? std::string(result) : std::string();
    OPENSSL_cleanse(data.get(), sizeof(crypt_data));
    return hash;
}

template <class Pred> bool HasCodePoint(std::string_view text, Pred pred) {
    for (char32_t cp : DecodeCodePoints(text))
        if (pred(cp)) return true;
    return false;
}

std::mutex settingsKeyLock;
std::string& SettingsKey() {
    static std::string key(SettingsPasswordKeyDefault);
    return key;
}

} // namespace

// --- stored password hashes ------------------------------------------------------------------------

bool HLIsBCryptHash(std::string_view text) {
    return text.size() == 60 && MatchesBCryptPattern(text);
}

bool HLIsLegacyPasswordHash(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!(IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || c == '$')) return false;
    return true;
}

bool HLIsPasswordHash(std::string_view text) {
    return HLIsLegacyPasswordHash(text) || HLIsBCryptHash(text);
}

std::string HLHashPasswordLegacy(std::string_view password, std::string_view userNr) {
    const std::string input = SaltedInput(password, userNr);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_md5(), nullptr) != 1 || length != 16)
        return std::string();
    return BytesToHex(std::string_view(reinterpret_cast<const char*>(digest), length), true);
}

bool HLCheckPasswordLegacy(std::string_view password, std::string_view storedHash, std::string_view userNr) {
    const std::string hash = HLHashPasswordLegacy(password, userNr);
    return !hash.empty() && ConstantTimeEquals(hash, storedHash);
}

std::string HLHashPasswordBCrypt(std::string_view password, std::string_view userNr) {
    unsigned char random[16];
    if (RAND_bytes(random, sizeof random) != 1) throw Exception("No random bytes for a password salt");
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    const char* salt = crypt_gensalt_rn("$2a$", HLBCryptCost, reinterpret_cast<const char*>(random), sizeof random,
                                        setting, sizeof setting);
    OPENSSL_cleanse(random, sizeof random);
    if (!salt) throw Exception("No password salt could be made");
    std::string input = SaltedInput(password, userNr);
    std::string hash = CryptHash(input, setting);
    OPENSSL_cleanse(input.data(), input.size());
    if (!HLIsBCryptHash(hash)) throw Exception("The password hash could not be made");
    return hash;
}

bool HLCheckPasswordBCrypt(std::string_view password, std::string_view storedHash, std::string_view userNr) {
    if (!HLIsBCryptHash(storedHash)) return false;
    std::string input = SaltedInput(password, userNr);
    const std::string hash = CryptHash(input, std::string(storedHash));
    OPENSSL_cleanse(input.data(), input.size());
    return !hash.empty() && ConstantTimeEquals(hash, storedHash);
}

std::string HLHashPassword(std::string_view password, std::string_view userNr) {
    return HLHashPasswordBCrypt(password, userNr);
}

bool HLCheckPassword(std::string_view password, std::string_view storedHash, std::string_view userNr) {
    if (HLIsBCryptHash(storedHash)) return HLCheckPasswordBCrypt(password, storedHash, userNr);
    return HLCheckPasswordLegacy(password, storedHash, userNr);
}

// --- password rules --------------------------------------------------------------------------------

bool HLHasDigit(std::string_view text) {
    return HasCodePoint(text, [](char32_t c) { return c >= U'0' && c <= U'9'; });
}

bool HLHasLetter(std::string_view text) {
    return HasCodePoint(text, [](char32_t c) {
        return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c == U' ' || c == 196 || c == 214 || c == 220 ||
               c == 223 || c == 228 || c == 246 || c == 252;
    });
}

bool HLHasLowerCase(std::string_view text) {
    return HasCodePoint(text, [](char32_t c) { return (c >= U'a' && c <= U'z') || c == 228 || c == 246 || c == 252; });
}

bool HLHasUpperCase(std::string_view text) {
    return HasCodePoint(text, [](char32_t c) { return (c >= U'A' && c <= U'Z') || c == 196 || c == 214 || c == 220; });
}

bool HLHasSpecialChar(std::string_view text) {
    return HasCodePoint(text, [](char32_t c) {
        return (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126);
    });
}

std::string HLCheckPasswordRules(std::string_view password, THLPasswordComplexity complexity, int minimumLength,
                                 int systemMinimumLength) {
    std::string message;
    const bool letter = HLHasLetter(password);
    const bool digit = HLHasDigit(password);
    switch (complexity) {
    case hlpwcLow:
        if (!(letter && digit)) message = "Das Passwort muss Buchstaben und Ziffern beinhalten";
        break;
    case hlpwcMedium:
        if (!(letter && digit && HLHasSpecialChar(password)))
            message = "Das Passwort muss Buchstaben, Ziffern und Sonderzeichen beinhalten";
        break;
    case hlpwcHigh:
        if (!(letter && digit && HLHasSpecialChar(password) && HLHasLowerCase(password) && HLHasUpperCase(password)))
            message = "Das Passwort muss Buchstaben, Ziffern, Sonderzeichen und Groß-/Klein beinhalten";
        break;
    case hlpwcNone:
        break;
    }
    if (systemMinimumLength != 0 && static_cast<int>(DecodeCodePoints(password).size()) < minimumLength) {
        const std::string clause = Format("mind. %d Zeichen lang sein", systemMinimumLength);
        if (!message.empty())
            message += " und " + clause;
        else
            message = "Das Passwort muss " + clause;
    }
    if (!message.empty()) message += ".";
    return message;
}

// --- passwords of the settings file ----------------------------------------------------------------

std::string HLSettingsPasswordKey() {
    std::lock_guard<std::mutex> guard(settingsKeyLock);
    return SettingsKey();
}

void HLSetSettingsPasswordKey(std::string_view key) {
    std::lock_guard<std::mutex> guard(settingsKeyLock);
    SettingsKey() = std::string(key);
}

std::string HLEncryptPassword(std::string_view password) {
    return ScrambleString(password, HLSettingsPasswordKey(), true);
}

std::string HLDecryptPassword(std::string_view scrambled) {
    return UnscrambleString(scrambled, HLSettingsPasswordKey(), true);
}

} // namespace hl
