// The RTF output of prepared pages: texts escaped for RTF, each text in a frame at its place with its font and
// alignment, pictures of lines and boxes as PNG, a page break between pages, and a file word processors read.
#include "reporting/engine/HLRPRTFExport.h"

#include "core/HLRunTime.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace hl {
namespace {

TEST(RTFExport, TextsAreEscaped) {
    const struct {
        const char *In, *Out;
    } cases[] = {
        {"Summe", "Summe"},
        {"a\\b {c}", "a\\\\b \\{c\\}"},
        {"Zeile 1\nZeile 2\r\n3", "Zeile 1\\line Zeile 2\\line 3"},
        {"a\tb", "a\\tab b"},
        {"Grüße", "Gr\\u252?\\u223?e"},
        {"12 €", "12 \\u8364?"},
        {"\xEF\xBC\xA1", "\\u-223?"},                // a code unit above 0x7FFF is written signed
        {"\xF0\x9F\x99\x82", "\\u-10179?\\u-8638?"}, // beyond the basic plane: two units
    };
    for (const auto& c : cases) EXPECT_EQ(HLRPRTFEscape(c.In), c.Out) << c.In;
}

THLRPDrawItem Text(double x, double y, const std::string& text, int hAlign = 0, int style = 0) {
    THLRPDrawItem item;
    item.Kind = THLRPDrawKind::Text;
    item.X = x;
    item.Y = y;
    item.W = 200;
    item.H = 20;
    item.Text = text;
    item.HAlign = hAlign;
    item.Font.Size = 9;
    item.Font.Style = style;
    item.Font.Color = 0x336699;
    return item;
}

int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(RTFExport, PagesFramesFontsAndPictures) {
    THLRPPrepared report;
    THLRPPreparedPage first;
    first.Width = 794;
    first.Height = 1123;
    first.Items.push_back(Text(96, 48, "Rechnung {1}", 0, 1));
    first.Items.push_back(Text(400, 48, "Betrag", 1, 2));
    THLRPDrawItem line;
    line.Kind = THLRPDrawKind::Line;
    line.X = 96;
    line.Y = 80;
    line.W = 500;
    line.H = 0;
    line.Frame.Lines = 15;
    first.Items.push_back(line);
    THLRPPreparedPage second = first;
    second.Items = {Text(96, 48, "Seite 2", 2)};
    report.Pages = {first, second};

    const std::string rtf = HLRPRTFText(report);
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi", 0), 0u);
    EXPECT_NE(rtf.find("\\paperw11910\\paperh16845"), std::string::npos);
    EXPECT_NE(rtf.find("{\\f0\\fnil DejaVu Sans;}"), std::string::npos);
    EXPECT_NE(rtf.find("\\red51\\green102\\blue153;"), std::string::npos);
    // a text at 96, 48 units is at one inch and half an inch, 200 x 20 units, exactly that high
    EXPECT_NE(rtf.find("\\pvpg\\phpg\\posx1440\\posy720\\absw3000\\absh-300"), std::string::npos);
    EXPECT_NE(rtf.find("\\ql\\li0\\ri0\\f0\\fs18\\cf1\\b Rechnung \\{1\\}\\par}"), std::string::npos);
    EXPECT_NE(rtf.find("\\qr\\li0\\ri0\\f0\\fs18\\cf1\\i Betrag\\par}"), std::string::npos);
    EXPECT_NE(rtf.find("\\qc\\li0\\ri0\\f0\\fs18\\cf1 Seite 2\\par}"), std::string::npos);
    EXPECT_EQ(Occurrences(rtf, "\\page\n"), 1);
    EXPECT_EQ(Occurrences(rtf, "{\\pict\\pngblip"), 1);
    EXPECT_NE(rtf.find("89504e47"), std::string::npos) << "the picture's PNG signature";
    // balanced groups
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);

    test::TempDir dir;
    const std::string file = dir.Path() + "/liste.rtf";
    ASSERT_TRUE(HLRPExportRTF(report, file));
    std::stringstream written;
    written << std::ifstream(file, std::ios::binary).rdbuf();
    EXPECT_EQ(written.str(), rtf);
    EXPECT_FALSE(HLRPExportRTF(report, dir.Path() + "/fehlt/liste.rtf"));
}

} // namespace
} // namespace hl
