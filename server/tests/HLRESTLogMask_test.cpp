// labels: unit
#include "server/HLRESTLogMask.h"

#include "core/HLURLCodec.h"

#include "core/HLFuncsPassword.h"

#include <gtest/gtest.h>

#include <string>

namespace hl {
namespace {

// Each row pairs a raw log text with the exact text HLMaskSecretsInLogText must give back. Names
// match regardless of case and also as part of a longer name, as in smtp_Password, yet usepassword
// keeps its 1. A value becomes one star per character, not per byte, so "äö" gives two stars. In
// text that parses as JSON, a masked number gains quotes (7 becomes "*"), which keeps the result
// valid JSON, and null stays null.
TEST(RestLogMask, MasksTheSecretMembersOfJSONTextsAtEveryDepth) {
    const struct {
        const char* Text;
        const char* Masked;
    } cases[] = {
        {R"({"user_nr":"{A}","password":"$2a$10$abc"})", R"({"user_nr":"{A}","password":"**********"})"},
        {R"([{"LoginToken":"t1"},{"x":{"smtp_Password":"pw","Kennwort":7}}])",
         R"([{"LoginToken":"**"},{"x":{"smtp_Password":"**","Kennwort":"*"}}])"},
        {R"({"logintoken_nr":"{B}","passwort":"äö","secret":null})",
         R"({"logintoken_nr":"***","passwort":"**","secret":null})"},
        {R"({"usepassword":1,"pwd":"x"})", R"({"usepassword":1,"pwd":"*"})"},
        {R"({"apikey":"Sekret5","Api_Key":"k"})", R"({"apikey":"*******","Api_Key":"*"})"},
        // Nothing to mask: the text stays as it was sent, blanks included.
        {R"({ "clientname" : "a" })", R"({ "clientname" : "a" })"},
        {"password=geheim", "password=geheim"},
        {"", ""},
    };
    // The input is streamed into the failure message because the rows carry no names; without it a
    // failing row would be hard to find.
    for (const auto& c : cases) EXPECT_EQ(HLMaskSecretsInLogText(c.Text), c.Masked) << c.Text;
}

// A body that looks like JSON but does not parse (cut off, a character JSON does not allow) still shows no secret
// member's value; what masking gives is masked already.
TEST(RestLogMask, MasksTheSecretMembersOfTextsThatAreNotQuiteJSON) {
    const struct {
        // std::string rather than const char*, because the last row holds a NUL byte and needs its
        // explicit length of 58. Its literal is split after \x0f since a hex escape would
        // otherwise swallow the following "d" as another digit.
        std::string Text;
        std::string Masked;
    } cases[] = {
        {R"({"password":"broken)", R"({"password":"******)"},
        {std::string("{\"user\":\"anna\",\"pwd\" : \"ge\x01heim\"}"), R"({"user":"anna","pwd":"*******"})"},
        {std::string("{\"kennwort\":12345,\"n\":\"a\x02\"}"), std::string("{\"kennwort\":*****,\"n\":\"a\x02\"}")},
        {std::string("{\"pa\\u0073s\":\"x\\\"y\"\x03"), std::string("{\"pa\\u0073s\":\"****\"\x03")},
        {std::string("{\"apikey\":{\"a\":[1,2]},\"b\":\"\x04\"}"),
         std::string("{\"apikey\":***********,\"b\":\"\x04\"}")},
        {std::string("{\"secret\":null,\"x\":\"\x05\"}"), std::string("{\"secret\":null,\"x\":\"\x05\"}")},
        // A masked value held what kept the text from parsing: the whole text is masked as JSON then.
        {std::string("{\"3(password\":\"insert into user' (\x0f"
                     "d) w\xff\x0f"
                     "ds\0sn=o d ''z')\"}",
                     58),
         R"({"3(password":"*****************************************"})"},
    };
    for (const auto& c : cases) {
        const std::string masked = HLMaskSecretsInLogText(c.Text);
        EXPECT_EQ(masked, c.Masked) << c.Text;
        // Masking must be idempotent: a second pass over masked text changes nothing. This matters
        // most where the first pass removes the characters that blocked parsing, because the
        // second pass then meets valid JSON.
        EXPECT_EQ(HLMaskSecretsInLogText(masked), masked) << c.Text;
    }
}

// The hash with every "/" written as the JSON escape.
std::string Escaped(const std::string& hash, const std::string& slash) {
    std::string out;
    for (char c : hash) out += c == '/' ? slash : std::string(1, c);
    return out;
}

// Hashes are found by their shape, even under harmless names such as note or p, or in plain text.
// The prefix alone is not enough, as the "too short" row shows.
TEST(RestLogMask, MasksStoredHashesAndNamesThatSayPassword) {
    const std::string hash = HLHashPasswordBCrypt("geheim", "{A}");
    const std::string legacy = HLHashPasswordLegacy("geheim", "{A}");
    // The star counts are the lengths of the unescaped hashes. An escaped slash still counts as
    // one character, so the escaped rows expect 60 stars too.
    const std::string stars60(60, '*'), stars32(32, '*');
    const struct {
        std::string Text;
        std::string Masked;
    } cases[] = {
        {R"({"note":")" + hash + R"("})", R"({"note":")" + stars60 + R"("})"},
        {R"(["x",")" + legacy + R"("])", R"(["x",")" + stars32 + R"("])"},
        {R"({"pass":"a","PassPhrase":"bc"})", R"({"pass":"*","PassPhrase":"**"})"},
        {"Server-Exception: no row for " + hash + " here", "Server-Exception: no row for " + stars60 + " here"},
        {hash, stars60},
        {"$2a$ too short", "$2a$ too short"},
        // Inside a longer value, in a JSON text with its slashes escaped, and in every variant of the prefix.
        {R"([{"p":"x)" + hash + R"("}])", R"([{"p":"x)" + stars60 + R"("}])"},
        {"select '" + Escaped(hash, "\\u002f") + "'", "select '" + stars60 + "'"},
        {R"({"sql":"a )" + Escaped(hash, "\\/") + R"( b"})", R"({"sql":"a )" + stars60 + R"( b"})"},
        {"$2b$" + hash.substr(4), stars60},
        {"$2y$" + hash.substr(4), stars60},
        {"'x" + hash + "y'", "'x" + stars60 + "y'"},
    };
    for (const auto& c : cases) EXPECT_EQ(HLMaskSecretsInLogText(c.Text), c.Masked) << c.Text;
}

// A peer's statement that sets or tests a password shows the value as stars, in a JSON block and as free text;
// other values of the statement stay readable.
TEST(RestLogMask, MasksThePasswordsThatStatementsSet) {
    // Literals are masked by their link to a secret column, and the quotes stay. A doubled quote
    // counts as two characters, so 'ab''c' gives five stars. In an insert, values are not matched
    // to columns: one secret column masks the whole value list, including '{A}'. The word password
    // inside a literal triggers nothing. Numbers are starred inside the expression that builds the
    // value, hence *=* within the "case", while a later 1 = 1 stays readable.
    const struct {
        std::string Text;
        std::string Masked;
    } cases[] = {
        {R"({"sqlcommand":"update users set password = 'Roh-Passwort-6' where shortcut = 'anna'"})",
         R"({"sqlcommand":"update users set password = '**************' where shortcut = 'anna'"})"},
        {"update users set lastname = 'Berg', PASSWORD='ab''c' where 1 = 1",
         "update users set lastname = 'Berg', PASSWORD='*****' where 1 = 1"},
        {"update users set \"password\" = 'x1', smtp_pwd= 'y2'",
         "update users set \"password\" = '**', smtp_pwd= '**'"},
        {"select count(*) from users where `kennwort` = 'geheim'",
         "select count(*) from users where `kennwort` = '******'"},
        {"insert into users (user_nr, password) values ('{A}', 'klar')",
         "insert into users (user_nr, password) values ('***', '****')"},
        {"insert into clients (clientname) values ('Muster')", "insert into clients (clientname) values ('Muster')"},
        {"update users set lastname = 'Pass' where x = 'password'",
         "update users set lastname = 'Pass' where x = 'password'"},
        {"update users set password = 'offen", "update users set password = '*****"},
        {"update users set password=\"Roh-7\" where 1 = 1", "update users set password=\"*****\" where 1 = 1"},
        {R"({"sqlcommand":"update users set password=\"Roh-8\""})",
         R"({"sqlcommand":"update users set password=\"*****\""})"},
        {"update users set password = lower('Roh-9')", "update users set password = lower('*****')"},
        {"update users set password = upper( trim('Roh-10'))", "update users set password = upper( trim('******'))"},
        {"update users set password = 'Roh'||'Passwort-11' where lastname = 'Berg'",
         "update users set password = '***'||'***********' where lastname = 'Berg'"},
        {"select 'Roh-12' as password", "select '******' as password"},
        {"select 'Roh' || 'Pw-13' AS Kennwort, 'Berg' as lastname",
         "select '***' || '*****' AS Kennwort, 'Berg' as lastname"},
        {"select lastname = lower('Berg'), 'x' || 'y' n from users",
         "select lastname = lower('Berg'), 'x' || 'y' n from users"},
        {"update users set \"lastname\" = \"Berg\"", "update users set \"lastname\" = \"Berg\""},
        // Whatever builds the value: character codes, a hexadecimal literal, a function of literals, a "case", a
        // sub-select, and a value compared with a sub-select of the password.
        {"update users set password = char(75,108,97,114) || 'Klar-11' where shortcut = 'anna'",
         "update users set password = char(**,***,**,***) || '*******' where shortcut = 'anna'"},
        {"update users set password = x'4b6c6172', lastname = 'Berg'",
         "update users set password = x'********', lastname = 'Berg'"},
        {"update users set password = coalesce(null, 'Klar-12')",
         "update users set password = coalesce(null, '*******')"},
        {"update users set password = case when 1=1 then 'Klar-13' end where lastname = 'Berg'",
         "update users set password = case when *=* then '*******' end where lastname = 'Berg'"},
        {"update users set password = (select 'Klar-14') where 1 = 1",
         "update users set password = (select '*******') where 1 = 1"},
        {"select count(*) from users where 'Klar-15' = (select password from users where shortcut = 'anna')",
         "select count(*) from users where '*******' = (select password from users where shortcut = 'anna')"},
        {"select 1 from users where kennwort like 'Kl%' and lastname like 'B%'",
         "select 1 from users where kennwort like '***' and lastname like 'B%'"},
    };
    for (const auto& c : cases) EXPECT_EQ(HLMaskSecretsInLogText(c.Text), c.Masked) << c.Text;
    EXPECT_EQ(HLMaskSecretsInLogPath(R"(report/*/{"sqlcommand":"update users set pwd = 'z'"})",
                                     R"({"sqlcommand":"update users set pwd = 'z'"})"),
              R"(report/*/{"sqlcommand":"update users set pwd = '*'"})");
    // The request line of a statement that selects a secret.
    const std::string select = R"({"sqlselect":"select 'Roh-14' as password"})";
    // The path carries the block URL-encoded, but the expected line shows it decoded and masked,
    // taken from the second argument.
    EXPECT_EQ(HLMaskSecretsInLogPath("report/*/" + URLEncode(select), select),
              R"(report/*/{"sqlselect":"select '******' as password"})");
}

// A statement cut off in a literal (after a concatenation, or at an escaped quote) is read to its end, not past it.
TEST(RestLogMask, AStatementCutOffInAConcatenatedLiteralIsMaskedToItsEnd) {
    // These rows fix no exact output; they require only that no exception escapes and that a
    // second pass changes nothing.
    for (const std::string text :
         {"select 'a' || '", "select 'a' ||", "set password = 'a' || 'b", "x ''||'", "x = '\\'", "pas = '\\''"}) {
        // Declared outside the macro so the assignment is still visible to the check after it.
        std::string masked;
        EXPECT_NO_THROW(masked = HLMaskSecretsInLogText(text)) << text;
        EXPECT_EQ(HLMaskSecretsInLogText(masked), masked) << text;
    }
}

// A raw CR or LF would start a new log line, so control characters are written as visible escapes:
// \r, \n, or \x with two uppercase hex digits. UTF-8 letters pass unchanged. An overlong value is
// cut at kHLLogValueLimit, and the three dots come on top of that limit.
TEST(RestLogMask, ValuesFromOutsideCannotForgeOrFloodLogLines) {
    const struct {
        // The NUL row needs its explicit length of 9; otherwise the string would end after "a".
        std::string Value;
        std::string Logged;
    } cases[] = {
        {"anna", "anna"},
        {"x\r\nREQUEST: GET forged", "x\\r\\nREQUEST: GET forged"},
        {std::string("a\0b\x1b[31m\x7f", 9), "a\\x00b\\x1B[31m\\x7F"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         "Gr\xC3\xBC\xC3\x9F"
         "e"},
        {std::string(5000, 'a'), std::string(kHLLogValueLimit, 'a') + "..."},
    };
    for (const auto& c : cases) EXPECT_EQ(HLLogValue(c.Value), c.Logged);
}

TEST(RestLogMask, ATokenIsNamedByItsFirstCharactersOnly) {
    // Four characters are kept, and the dots mark that something was cut.
    EXPECT_EQ(HLLogTokenHint("{7E6FB215-E96D-4152-A39C-ACC347876707}"), "{7E6...");
    // A value shorter than four characters appears whole, without dots.
    EXPECT_EQ(HLLogTokenHint("ab"), "ab");
    // CR, LF, the quote and "<" each turn into "?", and the fifth character is dropped.
    EXPECT_EQ(HLLogTokenHint("\r\n\"<x"), "????...");
    EXPECT_TRUE(HLIsSecretLogName("apikey"));
}

TEST(RestLogMask, APathShowsItsParameterBlockMaskedOnlyWhenItHoldsSecrets) {
    const std::string block = R"({"password":"abc"})";
    EXPECT_EQ(HLMaskSecretsInLogPath("user/{A}/" + block, block), R"(user/{A}/{"password":"***"})");
    // The last segment does not contain the block as readable text, so the whole segment gives way
    // to the masked block.
    EXPECT_EQ(HLMaskSecretsInLogPath("ushe/jlZfPKOps74bERV9SfXdMbX5", block), R"(user/{"password":"***"})");
    // With no secret member in the block, the path is returned as it came, and the block is not
    // written into it.
    EXPECT_EQ(HLMaskSecretsInLogPath("user/*/x", R"({"a":1})"), "user/*/x");
    EXPECT_EQ(HLMaskSecretsInLogPath("echo", ""), "echo");
    const std::string hash = HLHashPasswordBCrypt("geheim", "{A}");
    // Even with an empty block the path itself is searched for hashes.
    EXPECT_EQ(HLMaskSecretsInLogPath("report/select '" + hash + "'", ""),
              "report/select '" + std::string(60, '*') + "'");
}

} // namespace
} // namespace hl
