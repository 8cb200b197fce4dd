// labels: unit
#include "server/HLRESTLogMask.h"

#include "core/HLFuncsPassword.h"

#include <gtest/gtest.h>

#include <string>

namespace hl {
namespace {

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
        // Nothing to mask: the text stays as it was sent, blanks included.
        {R"({ "clientname" : "a" })", R"({ "clientname" : "a" })"},
        {"password=geheim", "password=geheim"},
        {R"({"password":"broken)", R"({"password":"broken)"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HLMaskSecretsInLogText(c.Text), c.Masked) << c.Text;
}

TEST(RestLogMask, MasksStoredHashesAndNamesThatSayPassword) {
    const std::string hash = HLHashPasswordBCrypt("geheim", "{A}");
    const std::string legacy = HLHashPasswordLegacy("geheim", "{A}");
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
    };
    for (const auto& c : cases) EXPECT_EQ(HLMaskSecretsInLogText(c.Text), c.Masked) << c.Text;
}

TEST(RestLogMask, ValuesFromOutsideCannotForgeOrFloodLogLines) {
    const struct {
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

TEST(RestLogMask, APathShowsItsParameterBlockMaskedOnlyWhenItHoldsSecrets) {
    const std::string block = R"({"password":"abc"})";
    EXPECT_EQ(HLMaskSecretsInLogPath("user/{A}/" + block, block), R"(user/{A}/{"password":"***"})");
    EXPECT_EQ(HLMaskSecretsInLogPath("user/eyJwYXNzd29yZCI6ImFiYyJ9", block), R"(user/{"password":"***"})");
    EXPECT_EQ(HLMaskSecretsInLogPath("user/*/x", R"({"a":1})"), "user/*/x");
    EXPECT_EQ(HLMaskSecretsInLogPath("echo", ""), "echo");
}

} // namespace
} // namespace hl
