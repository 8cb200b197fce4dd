/*
 * Checks password hashing, the password rules, the reversible coding of passwords for settings
 * files and the test for an empty identifier. Stored hashes come in two forms, an MD5 digest and
 * bcrypt, and HLCheckPassword accepts both. In both the user number surrounds the password before
 * hashing, so a hash only verifies together with the number it was made with. The settings coding
 * depends on a process-wide key, which a test that changes it must put back.
 */
#include "core/HLFuncsPassword.h"

#include "core/qdFuncsScramble.h"

#include <gtest/gtest.h>

#include <crypt.h>

#include <set>

namespace hl {
namespace {

// The same user number in upper and lower case. Both spellings must give the same hash, since the
// number is converted to upper case before it is mixed in.
constexpr const char* AdminNr = "{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}";
constexpr const char* AdminNrLower = "{a689d2ec-0cae-4fa9-8975-ff5ae16184f3}";

// bcrypt of an input under a fixed low-cost salt, made the same way the library does it.
std::string BCryptAtLowCost(const std::string& input, const std::string& salt22 = "CCCCCCCCCCCCCCCCCCCCC.") {
    // The structure must be zeroed before its first use with crypt_r. The result may point into
    // this local buffer, so it is copied into the returned string before the buffer goes away.
    // Cost 04 means 2^4 = 16 rounds, which keeps the tests quick. On a null result the empty
    // string makes the caller's ASSERT on the hash form fail.
    crypt_data data{};
    const char* result = crypt_r(input.c_str(), ("$2a$04$" + salt22).c_str(), &data);
    return result ? result : "";
}

TEST(HLHashPasswordLegacy, GoldenVectors) {
    // MD5 of upper(user number) + password + upper(user number), as older versions stored it.
    const struct {
        std::string password, userNr, hash;
    } cases[] = {
        {"geheim", AdminNr, "03c8f69bf04f67d43ea9eb19fc9af0d8"},
        {"geheim", AdminNrLower, "03c8f69bf04f67d43ea9eb19fc9af0d8"},
        {"geheim", "", "e8636ea013e682faf61f56ce1cb1ab5c"},
        {"P\u00E4sswort", AdminNr, "96671cb3194ef1fd554aa7f9cf556045"},
        {"", AdminNr, "52dd9108d865176a24936de751d7df42"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password + " / " + c.userNr);
        // The same triple goes through the legacy hash, the legacy check and the general check, so
        // the general one is shown to accept digests of this form. Without a user number the
        // password is hashed alone.
        EXPECT_EQ(HLHashPasswordLegacy(c.password, c.userNr), c.hash);
        EXPECT_TRUE(HLCheckPasswordLegacy(c.password, c.hash, c.userNr));
        EXPECT_TRUE(HLCheckPassword(c.password, c.hash, c.userNr));
    }
}

// The digest is compared as text, with no folding of case and no trimming: an upper-case digest or
// one with a trailing blank fails. An empty stored value matches nothing, not even an empty
// password.
TEST(HLCheckPassword, LegacyDigestsAreComparedExactly) {
    const std::string hash = "03c8f69bf04f67d43ea9eb19fc9af0d8";
    const struct {
        std::string password, stored, userNr;
        bool expected;
    } cases[] = {
        {"geheim", hash, AdminNr, true},
        {"geheim", "03C8F69BF04F67D43EA9EB19FC9AF0D8", AdminNr, false}, // upper-case digest
        {"Geheim", hash, AdminNr, false},
        {"geheim", hash, "", false},
        {"geheim", hash + " ", AdminNr, false},
        {"geheim", "", AdminNr, false},
        {"", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password + " / " + c.stored);
        EXPECT_EQ(HLCheckPassword(c.password, c.stored, c.userNr), c.expected);
    }
}

TEST(HLCheckPasswordBCrypt, KnownVectorsAndEveryVersionLetter) {
    // Published bcrypt vector: "U*U" under cost 5.
    const std::string known = "$2a$05$CCCCCCCCCCCCCCCCCCCCC.E5YPO9kmyuRGyh0XouQYb4YMJKvyOeW";
    // With an empty user number nothing is added around the password, so a vector made from the
    // bare password can be used directly.
    EXPECT_TRUE(HLCheckPassword("U*U", known, ""));
    EXPECT_FALSE(HLCheckPassword("U*V", known, ""));

    // Rebuilds the input by hand as number + password + number. If the library changed this order
    // or the upper-casing, hashes already stored would no longer verify.
    const std::string salted = BCryptAtLowCost(std::string(AdminNr) + "geheim" + AdminNr);
    // An ASSERT, because the rows below cut the text at position 4 and read index 59; with a
    // shorter text substr would throw or the index would be out of range.
    ASSERT_TRUE(HLIsBCryptHash(salted));
    // The letter after "$2" is exchanged by replacing the first 4 characters, and the rest of the
    // hash must still verify under 2a, 2b and 2y. The last row changes only the final character,
    // index 59 of 60, to show that the digest is compared to its end.
    const struct {
        std::string password, stored, userNr;
        bool expected;
    } cases[] = {
        {"geheim", salted, AdminNr, true},
        {"geheim", salted, AdminNrLower, true}, // lower and upper case salt identically
        {"geheim", salted, "", false},          // made with a user number: does not verify without
        {"geheim", salted, "{00000000-0000-0000-0000-000000000000}", false},
        {"Geheim", salted, AdminNr, false},
        {"geheim", "$2b$" + salted.substr(4), AdminNr, true},
        {"geheim", "$2y$" + salted.substr(4), AdminNr, true},
        {"geheim", salted.substr(0, 59) + (salted[59] == 'a' ? "b" : "a"), AdminNr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password + " / " + c.stored + " / " + c.userNr);
        EXPECT_EQ(HLCheckPassword(c.password, c.stored, c.userNr), c.expected);
        EXPECT_EQ(HLCheckPasswordBCrypt(c.password, c.stored, c.userNr), c.expected);
    }
}

// New hashes are bcrypt with cost 10, that is 2^10 = 1024 rounds. The 60 characters are 7 for the
// prefix, 22 for the salt and 31 for the digest. Since the salt is random, the test cannot compare
// with a fixed hash and verifies the result instead.
TEST(HLHashPassword, MakesSaltedBCryptHashes) {
    const std::string hash = HLHashPassword("geheim", AdminNr);
    EXPECT_EQ(hash.size(), 60u);
    EXPECT_EQ(hash.substr(0, 7), "$2a$10$");
    EXPECT_TRUE(HLIsBCryptHash(hash));
    EXPECT_TRUE(HLCheckPassword("geheim", hash, AdminNr));
    EXPECT_TRUE(HLCheckPassword("geheim", hash, AdminNrLower));
    EXPECT_FALSE(HLCheckPassword("geheim", hash, ""));
    EXPECT_FALSE(HLCheckPassword("geheim!", hash, AdminNr));

    // A new random salt every time.
    const std::string again = HLHashPasswordBCrypt("geheim", AdminNr);
    EXPECT_NE(again, hash);
    EXPECT_TRUE(HLCheckPasswordBCrypt("geheim", again, AdminNr));

    // An empty password with no user number still gets a proper hash, which accepts the empty
    // password and refuses another one.
    const std::string plain = HLHashPassword("", "");
    EXPECT_TRUE(HLCheckPassword("", plain, ""));
    EXPECT_FALSE(HLCheckPassword("x", plain, ""));
}

// Several bad rows have the right total length, so length alone is not enough: "$2a$1$" is 6
// characters plus 54 = 60, and "$2a$100$" is 8 plus 52 = 60. The cost must have two digits, the
// letter must be a, b or y, and 53 characters of the bcrypt alphabet must follow. The legacy form
// takes lower-case hex digits and also "$", but no upper-case digits.
TEST(HLIsPasswordHash, RecognisesBothForms) {
    const std::string salt53(53, 'a');
    const struct {
        std::string text;
        bool bcrypt, legacy;
    } cases[] = {
        {"$2a$10$" + salt53, true, false},
        {"$2b$10$" + salt53, true, false},
        {"$2y$04$" + salt53, true, false},
        {"$2x$10$" + salt53, false, false},
        {"$2a$1$" + salt53 + "a", false, false}, // 60 characters, but then 54 after the cost
        {"$2a$10$" + std::string(52, 'a') + "!", false, false},
        {"$2a$10$" + salt53 + "a", false, false},
        {"$2a$100$" + std::string(52, 'a'), false, false},
        {"$3a$10$" + salt53, false, false},
        {"03c8f69bf04f67d43ea9eb19fc9af0d8", false, true},
        {"$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$", false, true},
        {"03C8F69BF04F67D43EA9EB19FC9AF0D8", false, false},
        {"03c8f69bf04f67d43ea9eb19fc9af0d", false, false},
        {"03c8f69bf04f67d43ea9eb19fc9af0dg", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HLIsBCryptHash(c.text), c.bcrypt);
        EXPECT_EQ(HLIsLegacyPasswordHash(c.text), c.legacy);
        EXPECT_EQ(HLIsPasswordHash(c.text), c.bcrypt || c.legacy);
    }
}

// A damaged value in the database must lead to a refused login, not to an exception. The first two
// have the outer shape of a bcrypt hash but a cost outside the 4 to 31 that bcrypt allows. "*0" is
// a text crypt itself returns on failure, so a failed computation must not count as a match with
// it.
TEST(HLCheckPassword, MalformedStoredHashesSimplyFail) {
    const std::string cases[] = {"$2a$99$" + std::string(53, 'a'), "$2a$00$" + std::string(53, '.'), "*0", "$1$abc$",
                                 std::string(60, '$')};
    for (const std::string& stored : cases) EXPECT_FALSE(HLCheckPassword("geheim", stored, AdminNr)) << stored;
}

// --- password rules ----------------------------------------------------------------------------------

TEST(HLPasswordCharacterClasses, Table) {
    const struct {
        std::string text;
        bool digit, letter, lower, upper, special;
    } cases[] = {
        {"", false, false, false, false, false},
        {"7", true, false, false, false, false},
        {" ", false, true, false, false, false},
        {"a", false, true, true, false, false},
        {"Z", false, true, false, true, false},
        {"\u00E4", false, true, true, false, false},
        {"\u00DC", false, true, false, true, false},
        {"\u00DF", false, true, false, false, false}, // ß: a letter, neither lower nor upper case here
        {"\u00E9", false, false, false, false, false},
        {"\u0416", false, false, false, false, false}, // nothing above 255 counts
        {"!", false, false, false, false, true},
        {"/:@[`{~", false, false, false, false, true},
        {"\u00A7", false, false, false, false, false},
        {"aB3$", true, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HLHasDigit(c.text), c.digit);
        EXPECT_EQ(HLHasLetter(c.text), c.letter);
        EXPECT_EQ(HLHasLowerCase(c.text), c.lower);
        EXPECT_EQ(HLHasUpperCase(c.text), c.upper);
        EXPECT_EQ(HLHasSpecialChar(c.text), c.special);
    }
}

// The message is put together from two independent checks. "abc1" at medium lacks a special
// character and has 4 < 8 characters, so both parts are joined with "und". If only the complexity
// fails, the text ends with a full stop, and if only the length fails, it stands alone. An empty
// message means that the password is accepted.
TEST(HLCheckPasswordRules, Table) {
    const std::string low = "Das Passwort muss Buchstaben und Ziffern beinhalten";
    const std::string medium = "Das Passwort muss Buchstaben, Ziffern und Sonderzeichen beinhalten";
    const std::string high = "Das Passwort muss Buchstaben, Ziffern, Sonderzeichen und Gro\u00DF-/Klein beinhalten";
    const struct {
        std::string password;
        THLPasswordComplexity complexity;
        // The length is compared with this number, while the next one appears in the message.
        // "ab1!cd" has 6 characters: 6 < 8 fails, but the text says 4. With 0 and 4 the password
        // "abc" passes, since 3 is not below 0.
        int minimumLength;
        int systemMinimumLength; // gates the demand and is the number the message names
        std::string message;
    } cases[] = {
        {"", hlpwcNone, 0, 0, ""},
        {"abc", hlpwcNone, 4, 4, "Das Passwort muss mind. 4 Zeichen lang sein."},
        {"abcd", hlpwcNone, 4, 4, ""},
        {"\u00E4\u00F6\u00FC\u00DF", hlpwcNone, 4, 4, ""}, // length counts characters
        {"abc1", hlpwcMedium, 8, 8, medium + " und mind. 8 Zeichen lang sein."},
        {"ab1!", hlpwcMedium, 8, 8, "Das Passwort muss mind. 8 Zeichen lang sein."},
        {"ab1!", hlpwcMedium, 4, 4, ""},
        {"abcdefgh", hlpwcLow, 4, 4, low + "."},
        {" 1", hlpwcLow, 0, 0, ""}, // the blank counts as a letter
        {"", hlpwcLow, 0, 0, low + "."},
        {"", hlpwcHigh, 6, 6, high + " und mind. 6 Zeichen lang sein."},
        {"ab1!cd", hlpwcHigh, 6, 6, high + "."},
        {"aB1!cd", hlpwcHigh, 6, 6, ""},
        {"\u00C4\u00E41!", hlpwcHigh, 0, 0, ""},
        {"a1", hlpwcLow, 0, 0, ""},
        {"ab1!cd", hlpwcMedium, 8, 4, "Das Passwort muss mind. 4 Zeichen lang sein."}, // the argument tests
        {"ab1!cd", hlpwcMedium, 8, 0, ""},                                             // the setting is off
        {"abc", hlpwcNone, 0, 4, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password + " / " + std::to_string(c.complexity) + " / " + std::to_string(c.minimumLength) +
                     " / " + std::to_string(c.systemMinimumLength));
        EXPECT_EQ(HLCheckPasswordRules(c.password, c.complexity, c.minimumLength, c.systemMinimumLength), c.message);
    }
}

// --- settings-file passwords ---------------------------------------------------------------------------

TEST(HLEncryptPassword, GoldenVectorsAndRoundTrips) {
    // The fixed texts below hold only under the default key. The ASSERT stops here if another test
    // left a different key behind, instead of reporting confusing mismatches.
    ASSERT_EQ(HLSettingsPasswordKey(), std::string(SettingsPasswordKeyDefault));
    // The stored form is Base64 without padding, with one byte per character: 8 characters are 64
    // bits and give 11 symbols. The next password has 12 characters and gives 16 symbols, while
    // its UTF-8 form of 15 bytes would need 20.
    EXPECT_EQ(HLEncryptPassword("Passwort"), "d4-i7qriMnc");
    EXPECT_EQ(HLEncryptPassword("geheim \u00E7 \u00E9 \u00E8"), "IEDZIEG1OO9xiiqZ");
    // Includes an empty password, the separators and quotes that matter in settings and connection
    // texts, and a trailing blank that must survive the round trip.
    const std::string passwords[] = {"", "Passwort", "geheim \u00E7 \u00E9 \u00E8", "a;b=c\"d'e\\f", "\u00FF\u00E0 "};
    for (const std::string& password : passwords) {
        SCOPED_TRACE(password);
        const std::string stored = HLEncryptPassword(password);
        for (char c : stored) EXPECT_NE(Base64Alphabet.find(c), std::string_view::npos);
        EXPECT_EQ(HLDecryptPassword(stored), password);
        // Left out for the empty password, whose stored form may well be empty too.
        if (!password.empty()) {
            EXPECT_NE(stored, password);
        }
    }
}

// The key takes part in both directions: a text stored under one key reads back correctly with
// that key and turns into something else under another. Changing the key therefore makes passwords
// already stored unreadable.
TEST(HLEncryptPassword, KeyIsASetting) {
    HLSetSettingsPasswordKey("12345");
    const std::string stored = HLEncryptPassword("Passwort");
    EXPECT_NE(stored, "d4-i7qriMnc");
    EXPECT_EQ(HLDecryptPassword(stored), "Passwort");
    // Puts the shared key back and at the same time sets up the check with the wrong key. Without
    // this step the fixed texts of the other test would no longer match.
    HLSetSettingsPasswordKey(SettingsPasswordKeyDefault);
    EXPECT_NE(HLDecryptPassword(stored), "Passwort");
    EXPECT_EQ(HLEncryptPassword("Passwort"), "d4-i7qriMnc");
}

// --- identifiers ---------------------------------------------------------------------------------------

TEST(HLCheckGuidEmpty, Table) {
    const struct {
        std::string guid;
        bool empty;
    } cases[] = {
        {"", true},
        {"{11111111-1111-1111-1111-111111111111}", true},
        {"{00000000-0000-0000-0000-000000000000}", false},
        {AdminNr, false},
        {"11111111-1111-1111-1111-111111111111", false},
        {"{11111111-1111-1111-1111-111111111111} ", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HLCheckGuidEmpty(c.guid), c.empty) << c.guid;
        // Checked on the same rows to keep the two functions exact opposites, including for
        // malformed identifiers.
        EXPECT_EQ(HLCheckGuidNotEmpty(c.guid), !c.empty) << c.guid;
    }
}

} // namespace
} // namespace hl
