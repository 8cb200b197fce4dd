/*
 * Checks the login name filter and the masking of passwords in connection texts. The character
 * test and the cleaning belong together: cleaning removes what the character test refuses and
 * keeps the rest in order. Masking replaces a password value with one asterisk per character and
 * must leave the other text unchanged. It has to cope with two layouts, pairs separated by
 * semicolons and one pair per line.
 */
#include "core/HLFuncsLogin.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// Letters and digits of any script shown here pass, but signs such as the section or euro sign do
// not. The accepted control codes are single values, not a range: 1 and 3 pass while 2 fails.
// 0x110000 is one past the last Unicode code point.
TEST(HLIsValidLoginnameChar, Table) {
    const struct {
        char32_t c;
        bool valid;
    } cases[] = {
        {U'a', true},       {U'Z', true},       {U'0', true},      {U'9', true},      {U'\u00E4', true},
        {U'\u00DF', true},  {U'\u0416', true},  {U'\u4E2D', true}, {U'\u0663', true}, // Arabic-Indic three
        {U' ', true},       {U'+', true},       {U'-', true},      {U'.', true},      {U'/', true},
        {U'@', true},       {U'\\', true},      {U'_', true},      {1, true},         {3, true},
        {8, true},          {22, true},         {24, true},        {U'\r', false},    {U'\n', false},
        {U'"', false},      {U'\'', false},     {U',', false},     {U';', false},     {U'=', false},
        {U'%', false},      {U'*', false},      {0, false},        {2, false},        {U'\t', false},
        {U'\u00A7', false}, {U'\u20AC', false}, {0x110000, false},
    };
    for (const auto& c : cases) EXPECT_EQ(HLIsValidLoginnameChar(c.c), c.valid) << static_cast<unsigned>(c.c);
}

// Refused characters are dropped, not replaced, so the neighbours close up: "x' OR '1'='1" loses
// its quotes and the equals sign and becomes "x OR 11".
TEST(HLCleanLoginname, Table) {
    // The literal with the stray bytes is split in two because a hex escape takes as many hex
    // digits as follow; written in one piece, the "b" would become part of the escape.
    const struct {
        std::string text, cleaned;
    } cases[] = {
        {"max.mustermann@example.org", "max.mustermann@example.org"},
        {"DOMAIN\\user_1-a/b+c", "DOMAIN\\user_1-a/b+c"},
        {"o'brien", "obrien"},
        {"a\"b,c\r\nd", "abcd"},
        {"x' OR '1'='1", "x OR 11"},
        {"M\u00FCller J\u00F6rg", "M\u00FCller J\u00F6rg"},
        {"\u4E2D\u6587", "\u4E2D\u6587"},
        {"a\xE9"
         "b\xC3",
         "ab"}, // bytes that are no UTF-8 never remain
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HLCleanLoginname(c.text), c.cleaned) << c.text;
}

// Without line breaks a value ends at ";" unless quotes or braces enclose it, so "{a;b}}c}" is
// masked as 8 characters. With line breaks it runs to the line end, and ";", quotes and braces are
// ordinary characters. Key case does not matter, and a longer key ending in the word, such as
// "ProxyPassword", is masked too.
TEST(HLMaskPasswordInConnectionString, Table) {
    const struct {
        std::string text, masked;
    } cases[] = {
        {"DriverID=PG;Password=secret;Server=db", "DriverID=PG;Password=******;Server=db"},
        {"DriverID=MSSQL\r\nUser_Name=sa\r\nPassword=geheim\r\nServer=x",
         "DriverID=MSSQL\r\nUser_Name=sa\r\nPassword=******\r\nServer=x"},
        {"Server=x\nPassword=geheim\nDatabase=y", "Server=x\nPassword=******\nDatabase=y"},
        {"UID=sa;PWD=abc;DSN=x", "UID=sa;PWD=***;DSN=x"},
        {"uid=sa;pwd=abc", "uid=sa;pwd=***"},
        {"PASSWORD=Ab;pAsSwOrD=Cd", "PASSWORD=**;pAsSwOrD=**"}, // every occurrence, any case
        {"Password=a;PWD=bc;Password=def", "Password=*;PWD=**;Password=***"},
        {"Password=", "Password="},
        {"Password=;Server=x", "Password=;Server=x"},
        {"Password = secret;x=1", "Password =*******;x=1"}, // the value starts right after "="
        {"Password=p\u00E4ss;x=1", "Password=****;x=1"},    // one asterisk per character
        {"PWD={a;b}}c};DSN=x", "PWD=********;DSN=x"},       // a braced value with ";" and "}}" inside
        {"Password=\"a;b\";x=1", "Password=*****;x=1"},
        {"Password='a;b", "Password=****"}, // unterminated quote: masked to the end
        {"ProxyPassword=pp;User=u", "ProxyPassword=**;User=u"},
        {"Server=x;User=y", "Server=x;User=y"},
        {"Passwor=d;PW=x", "Passwor=d;PW=x"},
        {"", ""},
        // the line-based parameter text: a value runs to the end of its line, whatever it holds
        {"DriverID=PG\r\nPassword=a b'c\\d;e=f\"g\r\nDatabase=y",
         "DriverID=PG\r\nPassword=*************\r\nDatabase=y"},
        {"Server=x\nPassword=;pw;\nUser=u", "Server=x\nPassword=****\nUser=u"},
        {"Server=x\r\nPassword= lead and trail ", "Server=x\r\nPassword=****************"},
        {"Server=x\r\nPWD={a}b=c\r\n", "Server=x\r\nPWD=******\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(HLMaskPasswordInConnectionString(c.text), c.masked) << c.text;
}

// Complements the exact table with one secret placed in different layouts, including a tab after
// "=" and a ";" inside a line-based value.
TEST(HLMaskPasswordInConnectionString, NoPasswordCharacterSurvives) {
    const std::string secret = "Zq9#xY";
    const std::string texts[] = {
        "Password=" + secret + ";Server=a",
        "PWD=" + secret,
        "Pwd={" + secret + "};Server=a",
        "a=1\r\nPASSWORD=" + secret + "\r\nb=2",
        "Password=x;Password=" + secret + ";",
        "pwd =\t" + secret,
        "Server=a\r\nPassword=p;" + secret + "\r\n",
        "Server=a\nPassword=\"" + secret + " =x\"",
    };
    for (const std::string& text : texts) {
        const std::string masked = HLMaskPasswordInConnectionString(text);
        // Two fragments are searched for instead of the whole secret, since a mask that stops
        // halfway would still leave the start or the end readable.
        EXPECT_EQ(masked.find("Zq9"), std::string::npos) << masked;
        EXPECT_EQ(masked.find("xY"), std::string::npos) << masked;
    }
}

} // namespace
} // namespace hl
