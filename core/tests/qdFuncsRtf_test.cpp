#include "core/HLException.h"
#include "core/qdFuncsRtf.h"

#include <gtest/gtest.h>

#include <string>

namespace hl {
namespace {

// A document as a rich-text editor writes it.
const std::string kDocument = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1031"
                              "{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}{\\f1\\fswiss Arial;}}\r\n"
                              "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
                              "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
                              "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang7 Sehr geehrte Damen und Herren,\\par\r\n"
                              "{\\b Termin:}\\b0  Montag\\tab 10:00\\par\r\n"
                              "Gr\\'fc\\'dfe\\par\r\n}\r\n";

TEST(qdFuncsRtf, RtfToPlainText) {
    struct Row {
        const char* name;
        std::string rtf;
        std::string expected;
    };
    const Row rows[] = {
        {"paragraph", "{\\rtf1\\ansi Hello\\par World}", "Hello\r\nWorld"},
        {"line and tab", "{\\rtf1 a\\line b\\tab c}", "a\r\nb\tc"},
        {"font table", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}{\\f1 Arial;}}\\f0 Text}",
         "Text"},
        {"colour table", "{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}\\cf1 Rot\\cf0}", "Rot"},
        {"style sheet", "{\\rtf1{\\stylesheet{\\s0 Normal;}}x}", "x"},
        {"document info", "{\\rtf1{\\info{\\title T}{\\author A}}Body}", "Body"},
        {"hex escapes", "{\\rtf1 Gr\\'fc\\'dfe \\'80}",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC"},
        {"hex escape upper case", "{\\rtf1 \\'FC}", "\xC3\xBC"},
        {"unicode with replacement", "{\\rtf1 \\u1040?\\u1041?}", "\xD0\x90\xD0\x91"},
        {"unicode after blank", "{\\rtf1 \\u1040 ?x}", "\xD0\x90x"},
        {"unicode hex replacement", "{\\rtf1 \\u252\\'fc!}", "\xC3\xBC!"},
        {"uc0", "{\\rtf1\\uc0 \\u8364 x}",
         "\xE2\x82\xAC"
         "x"},
        {"surrogate pair", "{\\rtf1 \\u-10179?\\u-8704?}", "\xF0\x9F\x98\x80"},
        {"lone surrogate", "{\\rtf1 \\u-10179?x}", "\xEF\xBF\xBDx"},
        {"hidden destination", "{\\rtf1{\\*\\generator Riched20 10.0;}Hi}", "Hi"},
        {"bookmark", "{\\rtf1 A{\\*\\bkmkstart x}B}", "AB"},
        {"picture", "{\\rtf1 A{\\pict\\wmetafile8\\picw100\\pich100\\picwgoal50\\pichgoal50 0100090000}B}", "AB"},
        {"escaped symbols", "{\\rtf1 C:\\\\temp\\\\ \\{x\\}}", "C:\\temp\\ {x}"},
        {"non-breaking", "{\\rtf1 a\\~b\\_c\\-d}", "a b-cd"},
        {"source line breaks", "{\\rtf1 Hel\r\nlo}", "Hello"},
        {"backslash before line break", "{\\rtf1 a\\\r\nb}", "a\r\nb"},
        {"group right after a control word", "{\\rtf1 Hello\\par{\\b World}}", "Hello\r\nWorld"},
        {"punctuation after a control word", "{\\rtf1 {\\b fett}\\b0, normal.}", "fett, normal."},
        {"only one delimiter blank", "{\\rtf1\\b  x}", " x"},
        {"semicolon in the text", "{\\rtf1 {\\b Hinweis;}}", "Hinweis;"},
        {"quotes and dashes", "{\\rtf1 don\\rquote t \\endash  \\ldblquote x\\rdblquote}",
         "don\xE2\x80\x99t \xE2\x80\x93 \xE2\x80\x9Cx\xE2\x80\x9D"},
        {"table cells", "{\\rtf1 a\\cell b\\cell\\row c}", "a\tb\t\r\nc"},
        {"only the first group", "{\\rtf1 a}{b}", "a"},
        {"raw UTF-8",
         "{\\rtf1 Gr\xC3\xBC\xC3\x9F"
         "e}",
         "Gr\xC3\xBC\xC3\x9F"
         "e"},
        {"raw 8-bit",
         "{\\rtf1 Gr\xFC\xDF"
         "e}",
         "Gr\xC3\xBC\xC3\x9F"
         "e"},
        {"binary data", "{\\rtf1 a{\\pict\\bin3 }{\\}b}", "ab"},
        {"empty document", "{\\rtf1}", ""},
        {"editor document", kDocument,
         "Sehr geehrte Damen und Herren,\r\nTermin: Montag\t10:00\r\nGr\xC3\xBC\xC3\x9F"
         "e\r\n"},
    };
    for (const auto& r : rows) EXPECT_EQ(RtfToPlainText(r.rtf), r.expected) << r.name;
}

TEST(qdFuncsRtf, TextThatIsNoRtfComesBackUnchanged) {
    const std::string rows[] = {
        "Hello",
        "",
        "{\\rtf1 Hello",
        "{\\rtf1 a}}",
        "{\\rtf1 a}}{",
        "{\\rt a}",
        "{\\RTF1 x}",
        " {\\rtf1 x}",
        "{\\rtf1 a\\}",
        std::string("Gr\xFC\xDF"
                    "e"),
    };
    for (const auto& text : rows) {
        EXPECT_FALSE(IsBalancedRtf(text)) << text;
        EXPECT_EQ(RtfToPlainText(text), text) << text;
    }
}

TEST(qdFuncsRtf, IsBalancedRtf) {
    struct Row {
        const char* text;
        bool expected;
    };
    const Row rows[] = {
        {"{\\rtf1 x}", true},      {"{\\rtf}", true},         {"{\\rtf1 \\{}", true},  {"{\\rtf1 \\}}", true},
        {"{\\rtf1 C:\\\\}", true}, {"{\\rtf1 {a}{b}}", true}, {"{\\rtf1 a}{b}", true}, {"{\\rtf1 {a}", false},
        {"{\\rtf1 a}}{", false},   {"{\\rtf1 \\\\}}", false}, {"{\\rtf1\r\n}", true},  {"{\\rtf1 a\\", false},
    };
    for (const auto& r : rows) EXPECT_EQ(IsBalancedRtf(r.text), r.expected) << r.text;
}

TEST(qdFuncsRtf, MalformedInputEndsCleanly) {
    struct Row {
        const char* name;
        std::string rtf;
        std::string expected;
    };
    const Row rows[] = {
        {"bad hex escape", "{\\rtf1 \\'zz}", "zz"},
        {"short hex escape", "{\\rtf1 \\'f}", "f"},
        {"unicode without number", "{\\rtf1 \\u}", ""},
        {"huge unicode number", "{\\rtf1 \\u99999999999999 x}", "\xEF\xBF\xBD"},
        {"huge uc", "{\\rtf1\\uc999999999 \\u65 abc}", "A"},
        {"binary past the end", "{\\rtf1 a\\bin999 abc}", "{\\rtf1 a\\bin999 abc}"}, // the brace is data
        {"negative binary", "{\\rtf1 a\\bin-5 b}", "ab"},
        {"long control word", "{\\rtf1 \\" + std::string(10000, 'x') + " y}", "y"},
        {"deep nesting", "{\\rtf1 " + std::string(100000, '{') + "x" + std::string(100000, '}') + "}", "x"},
        {"nul bytes", std::string("{\\rtf1 a\0b}", 11), std::string("a\0b", 3)},
        {"minus without digits", "{\\rtf1 \\par- x}", "\r\n- x"},
    };
    for (const auto& r : rows) EXPECT_EQ(RtfToPlainText(r.rtf), r.expected) << r.name;
}

TEST(qdFuncsRtf, EveryTruncationOfADocumentIsRead) {
    // Each prefix, also one cut inside an escape or control word, closed with the braces it lacks.
    for (std::size_t k = 0; k <= kDocument.size(); ++k) {
        std::string text = kDocument.substr(0, k);
        EXPECT_NO_THROW(RtfToPlainText(text)) << k;
        int depth = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\\') {
                ++i;
            } else if (text[i] == '{') {
                ++depth;
            } else if (text[i] == '}') {
                --depth;
            }
        }
        if (!text.empty() && text.back() == '\\') text.push_back(' ');
        text.append(static_cast<std::size_t>(depth > 0 ? depth : 0), '}');
        EXPECT_NO_THROW(RtfToPlainText(text)) << k;
    }
}

TEST(qdFuncsRtf, HexToInt) {
    struct Row {
        const char* text;
        int expected;
    };
    const Row rows[] = {{"FF", 255},      {"ff", 255},       {"0", 0},   {"7FFFFFFF", 2147483647},
                        {"FFFFFFFF", -1}, {"000000010", 16}, {"fc", 252}};
    for (const auto& r : rows) EXPECT_EQ(HexToInt(r.text), r.expected) << r.text;
    const char* bad[] = {"", "G", "-1", "$FF", " FF", "100000000", "1 "};
    for (const char* text : bad) EXPECT_THROW(HexToInt(text), EConvertError) << text;
    try {
        HexToInt("xyz");
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'xyz' is not a valid integer value");
    }
}

TEST(qdFuncsRtf, UnicodeToCodePageChar) {
    struct Row {
        int code;
        int expected;
    };
    const Row rows[] = {{65, 65},    {1, 1},     {255, 255}, {0, 63},    {256, 63}, {1040, 192},
                        {1103, 255}, {1039, 63}, {1104, 63}, {8364, 63}, {-5, 63}};
    for (const auto& r : rows) EXPECT_EQ(UnicodeToCodePageChar(r.code), r.expected) << r.code;
}

} // namespace
} // namespace hl
