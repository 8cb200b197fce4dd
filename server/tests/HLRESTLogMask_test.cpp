// labels: unit
#include "server/HLRESTLogMask.h"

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

TEST(RestLogMask, APathShowsItsParameterBlockMaskedOnlyWhenItHoldsSecrets) {
    const std::string block = R"({"password":"abc"})";
    EXPECT_EQ(HLMaskSecretsInLogPath("user/{A}/" + block, block), R"(user/{A}/{"password":"***"})");
    EXPECT_EQ(HLMaskSecretsInLogPath("user/eyJwYXNzd29yZCI6ImFiYyJ9", block), R"(user/{"password":"***"})");
    EXPECT_EQ(HLMaskSecretsInLogPath("user/*/x", R"({"a":1})"), "user/*/x");
    EXPECT_EQ(HLMaskSecretsInLogPath("echo", ""), "echo");
}

} // namespace
} // namespace hl
