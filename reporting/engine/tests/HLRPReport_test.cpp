/*
 * Loads report templates from JSON, gives them datasets and variables, and checks the pages that
 * Prepare returns, either as plain text or item by item. Where a check needs the finished output,
 * the pages are written as a PDF or a picture and read back with the poppler and zbar command line
 * tools; without those tools such a test fails, it is not skipped. Each test builds its own
 * report, so no state passes between them and their order does not matter. The tests of rules and
 * alternate rows prepare from a template that was saved and loaded again, so an attribute lost in
 * saving shows up as a wrong fill, gap or colour.
 */
#include "reporting/engine/HLRPRender.h"
#include "reporting/engine/HLRPReport.h"

#include "core/HLRunTime.h"
#include "reporting/engine/tests/HLRPTestTools.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <QColor>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace hl {
namespace {

using test::Count;
using test::Shell;

// A list with a title, groups with sums, a carried-over page sum, a summary with a QR code and page numbers.
const char* const kFixture = R"({
  "name": "fixture",
  "styles": [{"name": "colheader", "font": {"size": 9, "style": 1}, "frame": {"lines": 15, "color": "#DBDBDB", "width": 0.3}, "fill": "#F9F9F9"}],
  "variables": [{"name": "greeting", "expression": "'Summe ' + <reporttitle>"}],
  "pages": [{
    "name": "Page1", "paperSize": 9, "fontSize": 9,
    "bands": [
      {"kind": "reportTitle", "name": "hlreport", "height": 1.5, "objects": [
        {"name": "memTitle", "text": "[reporttitle]", "align": 4, "height": 0.8, "font": {"size": 16, "style": 1}}]},
      {"kind": "pageHeader", "name": "PageHeader", "height": 0.6, "objects": [
        {"name": "memHead", "text": "Projektliste", "width": 6, "height": 0.5}]},
      {"kind": "columnHeader", "name": "chTotal", "height": 0.6, "carryOver": true, "objects": [
        {"name": "memCarryIn", "text": "Übertrag: [SUM(<items.\"amount\">, MasterData, 2)]", "left": 10, "width": 8, "height": 0.5,
         "displayFormat": "%2.2n", "formatKind": 1, "hAlign": 1}]},
      {"kind": "groupHeader", "name": "ghProject", "height": 0.7, "condition": "<items.\"project\">", "objects": [
        {"name": "memGroup", "text": "Projekt [items.\"project\"]", "width": 10, "height": 0.6, "style": "colheader"}]},
      {"kind": "masterData", "name": "MasterData", "height": 0.5, "dataSet": "items", "alternateRowColor": "#F4F4F4",
       "counterWhen": "<items.\"amount\"> > 0", "objects": [
        {"name": "memPos", "text": "[MasterData.tag].", "width": 1, "height": 0.5},
        {"name": "memText", "text": "[items.\"text\"]", "left": 1, "width": 9, "height": 0.5, "stretch": 1},
        {"name": "memAmount", "text": "[items.\"amount\"]", "left": 14, "width": 4, "height": 0.5, "hAlign": 1,
         "displayFormat": "%2.2n", "formatKind": 1}]},
      {"kind": "groupFooter", "name": "gfProject", "height": 0.6, "objects": [
        {"name": "memGroupSum", "text": "Summe [items.\"project\"]: [SUM(<items.\"amount\">, MasterData)]", "left": 8,
         "width": 10, "height": 0.5, "hAlign": 1, "displayFormat": "%2.2n", "formatKind": 1}]},
      {"kind": "columnFooter", "name": "cfTotal", "height": 0.6, "carryOver": true, "objects": [
        {"name": "memCarryOut", "text": "Übertrag: [SUM(<items.\"amount\">, MasterData, 2)]", "left": 10, "width": 8,
         "height": 0.5, "displayFormat": "%2.2n", "formatKind": 1, "hAlign": 1}]},
      {"kind": "reportSummary", "name": "rsTotal", "height": 5.5, "objects": [
        {"name": "memTotal", "text": "[greeting]: [SUM(<items.\"amount\">, MasterData)]", "width": 10, "height": 0.6,
         "displayFormat": "%2.2n", "formatKind": 1},
        {"kind": "qrCode", "name": "bcQRCode", "text": "[payload]", "left": 1, "top": 1, "width": 4.6, "height": 4.6,
         "swissCross": true}]},
      {"kind": "pageFooter", "name": "footer", "height": 0.6, "objects": [
        {"name": "lbFooterCenter", "text": "Seite [Page#] / [TotalPages#]", "align": 3, "width": 4, "height": 0.5, "hAlign": 2}]}
    ]}]
})";

// Amounts run 10, 20, 30 and so on and start again for the second project, so a project's sum is
// 10 * n * (n + 1) / 2: 60 for three rows, 8200 for forty. The expected sums below depend on this.
// The rows of one project stand together, which gives the fixture's group on the project two
// groups.
std::shared_ptr<THLRPDataset> Items(int perProject) {
    auto ds = std::make_shared<THLRPDataset>("items", std::vector<std::string>{"project", "text", "amount"});
    for (const char* project : {"Alpha", "Beta"})
        for (int i = 1; i <= perProject; ++i)
            ds->AddRow({Variant(std::string(project)), Variant(std::string(project) + " Posten " + IntToStr(i)),
                        Variant(10.0 * i)});
    return ds;
}

// Returns -1 when the output has no page count, for example because pdfinfo is missing or the file
// cannot be read, so a comparison with a real page count then fails. The 6 is the length of
// "Pages:"; std::stoi skips the blanks that follow it.
int PdfPages(const std::string& file) {
    const std::string info = Shell("pdfinfo '" + file + "' 2>/dev/null");
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// Data and variables have to be in place before a test calls Prepare. The title holds an
// apostrophe and square brackets on purpose: the template uses the one to quote strings and the
// other to mark expressions, so a title evaluated a second time would not print as it stands. The
// payload's lines end in CR LF, which the QR code test looks for.
THLReport Fixture(int perProject) {
    THLReport report(HLRPLoadTemplate(kFixture));
    report.AddDataset(Items(perProject));
    report.SetVariable("reporttitle", Variant("Liste O'Neill [x]"));
    report.SetVariable("payload", Variant("SPC\r\n0200\r\n1\r\nCH4431999123000889012\r\nEPD\r\n"));
    return report;
}

// Three rows per project make 10 + 20 + 30 = 60 for each group and 120 for the report. The grand
// total's label comes from the template variable "greeting", which itself joins a text and the
// report title, so that line also covers a variable built on another one.
TEST(HLRPReport, OnePageWithGroupsSumsAndQRCode) {
    THLReport report = Fixture(3);
    const THLRPPrepared prepared = report.Prepare();
    ASSERT_EQ(prepared.Pages.size(), 1u);
    const std::string text = prepared.PlainText();
    EXPECT_NE(text.find("Liste O'Neill [x]"), std::string::npos); // a value stays a value
    EXPECT_NE(text.find("Summe Alpha: 60,00"), std::string::npos);
    EXPECT_NE(text.find("Summe Beta: 60,00"), std::string::npos);
    EXPECT_NE(text.find("Summe Liste O'Neill [x]: 120,00"), std::string::npos);
    EXPECT_NE(text.find("Seite 1 / 1"), std::string::npos);
    EXPECT_EQ(text.find("Übertrag"), std::string::npos);           // no carried-over sum without a page break
    // The position and the text are separate memos, and the plain text puts them on lines of their
    // own, hence the newline in the searched text. Every amount is above zero, so counterWhen
    // holds for each row and the third row of the second project is number 6.
    EXPECT_NE(text.find("3.\nAlpha Posten 3"), std::string::npos); // the counter runs on over the groups
    EXPECT_NE(text.find("6.\nBeta Posten 3"), std::string::npos);
}

// Forty rows per project are enough to need more than one page. The exact number of pages is left
// open and taken from the result, so a small change in the layout does not break the test.
TEST(HLRPReport, PageBreaksCarryTheSumOverAndCountThePages) {
    THLReport report = Fixture(40);
    const THLRPPrepared prepared = report.Prepare();
    ASSERT_GE(prepared.Pages.size(), 2u);
    const std::string text = prepared.PlainText();
    const int pages = static_cast<int>(prepared.Pages.size());
    EXPECT_NE(text.find("Seite 1 / " + IntToStr(pages)), std::string::npos);
    EXPECT_NE(text.find("Seite " + IntToStr(pages) + " / " + IntToStr(pages)), std::string::npos);
    // The carried-over sum stands at the foot of each page but the last and at the head of each later page, with
    // the same amount.
    EXPECT_EQ(Count(text, "Übertrag: "), 2 * (pages - 1));
    // The first match is the foot of page one and the second the head of page two, as the plain
    // text follows the pages. Each is cut at its line end and compared as text, so label, amount
    // and number format must all agree.
    const std::size_t foot = text.find("Übertrag: ");
    const std::size_t head = text.find("Übertrag: ", foot + 1);
    ASSERT_NE(head, std::string::npos);
    EXPECT_EQ(text.substr(foot, text.find('\n', foot) - foot), text.substr(head, text.find('\n', head) - head));
    // Two projects of 8200 each. The total also shows that the grand sum takes in the rows of all
    // pages, not just those of the last one.
    EXPECT_NE(text.find("Summe Liste O'Neill [x]: 16.400,00"), std::string::npos);
}

// Checks the written file instead of the prepared pages: page count, title, last row, page number
// and total must be found by an independent reader.
TEST(HLRPReport, PdfTextPagesAndQRCodeReadBack) {
    test::TempDir dir("hlreport");
    THLReport report = Fixture(40);
    const THLRPPrepared prepared = report.Prepare();
    // An assertion, not an expectation, since everything read back below needs this file.
    ASSERT_TRUE(HLRPExportPDF(prepared, dir / "list.pdf", {"Liste", " "}));
    EXPECT_EQ(PdfPages(dir / "list.pdf"), static_cast<int>(prepared.Pages.size()));
    const std::string text = Shell("pdftotext -layout '" + (dir / "list.pdf") + "' - 2>/dev/null");
    EXPECT_NE(text.find("Liste O'Neill [x]"), std::string::npos);
    EXPECT_NE(text.find("Beta Posten 40"), std::string::npos);
    EXPECT_NE(text.find("Seite 1 / " + IntToStr(static_cast<int>(prepared.Pages.size()))), std::string::npos);
    EXPECT_NE(text.find("16.400,00"), std::string::npos);

    // The QR code belongs to the report summary, which follows the last data row, so it is looked
    // for on the last page. That page is drawn straight to an image here and does not pass through
    // the PDF.
    const QImage last = HLRPRenderPage(prepared.Pages.back(), 200);
    ASSERT_TRUE(last.save(QString::fromStdString(dir / "last.png")));
    const std::string decoded = Shell("zbarimg --raw -q '" + (dir / "last.png") + "' 2>/dev/null");
    EXPECT_NE(decoded.find("CH4431999123000889012"), std::string::npos) << decoded;
    // zbarimg prints the bare content with --raw, without a symbol name in front. The fourth
    // character must be the carriage return: a code whose line ends were reduced to LF would still
    // pass the check above but fail here.
    EXPECT_EQ(decoded.substr(0, 4), "SPC\r");
}

// Each template must be refused with an EReportTemplate whose message contains the given text. The
// text is searched for as a part, so the wording around it may change while the path to the faulty
// element may not.
TEST(HLRPReport, TemplateFaultsNameTheirPlace) {
    struct Case {
        const char* json;
        const char* place;
    };
    // The cases go from text that is no JSON, over an unknown band kind and values of the wrong
    // type, to lengths that are numbers but out of range, both far too large and negative. Indexes
    // in the paths count from zero.
    const std::vector<Case> cases = {
        {"[", "no valid JSON"},
        {R"({"pages": [{"bands": [{"kind": "nonsense"}]}]})", "report.pages[0].bands[0]"},
        {R"({"pages": [{"bands": [{"kind": "masterData", "height": "x"}]}]})", "report.pages[0].bands[0].height"},
        {R"({"pages": [{"bands": [{"kind": "child", "objects": [{"fill": "red"}]}]}]})", "objects[0].fill"},
        {R"({"pages": [{"bands": [{"kind": "masterData", "top": 1.1111111111111112E24}]}]})",
         "report.pages[0].bands[0].top: length out of range"},
        {R"({"pages": [{"bands": [{"kind": "child", "objects": [{"width": -1E6}]}]}]})", "objects[0].width: length"},
    };
    for (const Case& c : cases) {
        try {
            HLRPLoadTemplate(c.json);
            // Reached when the load did not throw. The failure is recorded with the template's
            // text and the loop goes on to the next case.
            ADD_FAILURE() << c.json;
        } catch (const EReportTemplate& e) {
            EXPECT_NE(std::string(e.what()).find(c.place), std::string::npos) << e.what();
        }
    }
}

// Saved text is compared with saved text, not with the fixture, because the fixture's own spacing
// and order of keys need not match what the saver writes. A value lost in the first save would
// slip through that comparison, so the reloaded template is also run and its total checked.
TEST(HLRPReport, SavedTemplatesReadBackAlike) {
    const THLRPTemplate original = HLRPLoadTemplate(kFixture);
    const std::string saved = HLRPSaveTemplate(original);
    EXPECT_EQ(HLRPSaveTemplate(HLRPLoadTemplate(saved)), saved);
    THLReport report(HLRPLoadTemplate(saved));
    report.AddDataset(Items(3));
    report.SetVariable("reporttitle", Variant("X"));
    report.SetVariable("payload", Variant("Y"));
    EXPECT_NE(report.Prepare().PlainText().find("Summe X: 120,00"), std::string::npos);

    // Numbers far beyond what a layout uses, whose nearest double a quick reading of their digits misses, are read
    // exactly and so written back as they were read.
    const char* odd = R"({"pages": [{"bands": [{"kind": "masterData", "height": 0.5, "objects": [{"kind": "memo",
        "gapX": 4.111111111111111E116, "font": {"size": 7.777777777777778E103}}]}]}]})";
    // The first save already has to hold the digits that were read; the check on the font size
    // below compares them as text. Saving again would not reveal an error on its own, since a
    // wrongly read number can be written and read back unchanged.
    const std::string first = HLRPSaveTemplate(HLRPLoadTemplate(odd));
    EXPECT_EQ(HLRPSaveTemplate(HLRPLoadTemplate(first)), first);
    EXPECT_NE(first.find("\"size\":7.777777777777778E103"), std::string::npos) << first;
}

// A rule's font colour applies to the rows where it holds and survives saving.
TEST(HLRPReport, RuleFontColor) {
    HLRPEnsureGuiApplication();
    const char* json = R"({"pages": [{"bands": [{"kind": "masterData", "name": "MasterData", "dataSet": "items",
        "height": 0.5, "objects": [{"kind": "memo", "name": "memPos", "width": 3, "height": 0.5,
        "text": "[items.\"amount\"]", "rules": [{"when": "items.\"amount\" = 20", "fontColor": "#808080"}]}]}]}]})";
    const THLRPTemplate loaded = HLRPLoadTemplate(json);
    EXPECT_EQ(HLRPSaveTemplate(HLRPLoadTemplate(HLRPSaveTemplate(loaded))), HLRPSaveTemplate(loaded));
    // Two rows per project give the amounts 10, 20, 10, 20. Here the rule names the field without
    // angle brackets, whereas the rules on text gap and fill use them, so both ways of writing are
    // covered.
    THLReport report(HLRPLoadTemplate(HLRPSaveTemplate(loaded)));
    report.AddDataset(Items(2));
    const THLRPPrepared pages = report.Prepare();
    // Keyed by the printed amount, so the second project's rows overwrite the equal ones of the
    // first and two entries remain. The size check below keeps the colour loop from passing on an
    // empty map.
    std::map<std::string, std::uint32_t> colors;
    for (const THLRPDrawItem& item : pages.Pages.front().Items)
        if (item.Name == "memPos") colors[item.Text] = item.Font.Color;
    ASSERT_GE(colors.size(), 2U) << pages.PlainText();
    // Rows whose text starts with "20" must be grey, and the others must keep the default colour
    // 0.
    for (const auto& [text, color] : colors) EXPECT_EQ(color, text.find("20") == 0 ? 0x808080U : 0U) << text;
}

// A rule's fill taken from a field: stored colour numbers (red in the low byte) and "#RRGGBB" texts colour the
// memo, values that name no colour keep the style's fill; the fill reaches the PDF's page.
// A rule's text gap replaces the memo's where it holds, and survives saving the template.
TEST(HLRPReport, RuleTextGap) {
    HLRPEnsureGuiApplication();
    const char* json = R"({"pages": [{"bands": [{"kind": "masterData", "name": "MasterData", "dataSet": "items",
        "height": 1.0, "objects": [{"kind": "memo", "name": "memName", "width": 6, "height": 1.0, "gapX": 15, "text":
        "[items.\"name\"]", "rules": [{"when": "<items.\"main\"> = 1", "gapX": 5, "fontStyle": 1}]}]}]}]})";
    const THLRPTemplate loaded = HLRPLoadTemplate(json);
    EXPECT_EQ(HLRPSaveTemplate(HLRPLoadTemplate(HLRPSaveTemplate(loaded))), HLRPSaveTemplate(loaded));
    // The first row meets the rule and gets the gap 5, the second does not and keeps the memo's
    // 15. Comparing the whole map also catches a row that is missing or drawn under another text.
    auto items = std::make_shared<THLRPDataset>("items", std::vector<std::string>{"name", "main"});
    items->AddRow({Variant(std::string("Haus")), Variant(1)});
    items->AddRow({Variant(std::string("Dach")), Variant(0)});
    THLReport report(HLRPLoadTemplate(HLRPSaveTemplate(loaded)));
    report.AddDataset(items);
    const THLRPPrepared pages = report.Prepare();
    std::map<std::string, double> gaps;
    for (const THLRPDrawItem& item : pages.Pages.front().Items)
        if (item.Name == "memName") gaps[item.Text] = item.GapX;
    EXPECT_EQ(gaps, (std::map<std::string, double>{{"Dach", 15}, {"Haus", 5}}));
}

TEST(HLRPReport, RuleFillFromField) {
    HLRPEnsureGuiApplication();
    const char* json = R"({"styles": [{"name": "shaded", "fill": "#F9F9F9"}], "pages": [{"bands": [{"kind":
        "masterData", "name": "MasterData", "dataSet": "items", "height": 1.0, "objects": [{"kind": "memo", "name":
        "memName", "width": 6, "height": 1.0, "style": "shaded", "text": "[items.\"name\"]", "rules": [{"when":
        "true", "fillFrom": "<items.\"color\">"}]}]}]}]})";
    const THLRPTemplate loaded = HLRPLoadTemplate(json);
    EXPECT_EQ(HLRPSaveTemplate(HLRPLoadTemplate(HLRPSaveTemplate(loaded))), HLRPSaveTemplate(loaded));
    // Stored numbers keep red in the low byte while a fill is 0xRRGGBB, so the outer bytes change
    // places: 0x00FF80 has red 0x80, green 0xFF and blue 0x00 and becomes 0x80FF00. The last five
    // values must leave the style's 0xF9F9F9 alone. 0xFF00000F is a positive number in 64 bits, so
    // it is a different case from -1.
    const struct {
        const char* Name;
        Variant Color;
        std::uint32_t Fill;
    } cases[] = {
        {"stored red", Variant(std::int64_t{0x0000FF}), 0xFF0000},
        {"stored blue", Variant(std::int64_t{0xFF0000}), 0x0000FF},
        {"stored as float", Variant(double{0x00FF80}), 0x80FF00},
        {"text", Variant(std::string("#123456")), 0x123456},
        {"null", Variant(), 0xF9F9F9},
        {"negative", Variant(std::int64_t{-1}), 0xF9F9F9},
        {"no colour", Variant(std::int64_t{0x1FFFFFFF}), 0xF9F9F9},
        {"system colour", Variant(std::int64_t{0xFF00000F}), 0xF9F9F9},
        {"other text", Variant(std::string("red")), 0xF9F9F9},
    };
    auto items = std::make_shared<THLRPDataset>("items", std::vector<std::string>{"name", "color"});
    for (const auto& c : cases) items->AddRow({Variant(std::string(c.Name)), c.Color});
    THLReport report(HLRPLoadTemplate(HLRPSaveTemplate(loaded)));
    report.AddDataset(items);
    const THLRPPrepared pages = report.Prepare();
    std::map<std::string, THLRPDrawItem> drawn;
    for (const THLRPDrawItem& item : pages.Pages.front().Items)
        if (item.Name == "memName") drawn[item.Text] = item;
    for (const auto& c : cases) {
        // Must come before drawn[c.Name] is read: the map's operator[] would add an empty item for
        // a missing name, and the checks after it would then look at that item.
        ASSERT_EQ(drawn.count(c.Name), 1U) << c.Name << "\n" << pages.PlainText();
        // A missing fill counts as 0 here, which none of the cases expects, so it fails as a wrong
        // colour would.
        EXPECT_EQ(drawn[c.Name].Fill.value_or(0), c.Fill) << c.Name;
    }

    // The page as a picture (96 dpi: one pixel to the report unit), sampled right of the text.
    test::TempDir dir("hlrpfill");
    ASSERT_TRUE(HLRPExportPDF(pages, dir / "fill.pdf"));
    // With -singlefile pdftoppm adds no page number to the name, so the picture is fill.png. If
    // the tool is missing or fails, the image loads as null and the test stops below.
    Shell("pdftoppm -r 96 -png -f 1 -l 1 -singlefile '" + (dir / "fill.pdf") + "' '" + (dir / "fill") + "'");
    const QImage page(QString::fromStdString(dir / "fill.png"));
    ASSERT_FALSE(page.isNull());
    for (const char* name : {"stored red", "text", "null"}) {
        const THLRPDrawItem& item = drawn[name];
        // Four units in from the right edge and half way down lies inside the box but clear of the
        // short text. At 96 dpi the item's coordinates can be used as pixels without scaling.
        const QColor pixel =
            page.pixelColor(static_cast<int>(item.X + item.W - 4), static_cast<int>(item.Y + item.H / 2));
        const std::uint32_t expected = drawn[name].Fill.value_or(0);
        // The fill is split into its three bytes, 0x123456 into 0x12, 0x34 and 0x56. The margin of
        // 8 per channel allows for small differences in how the PDF is written and rasterised.
        EXPECT_NEAR(pixel.red(), static_cast<int>(expected >> 16), 8) << name;
        EXPECT_NEAR(pixel.green(), static_cast<int>((expected >> 8) & 0xFF), 8) << name;
        EXPECT_NEAR(pixel.blue(), static_cast<int>(expected & 0xFF), 8) << name;
    }
}

// Alternate rows start again in every group: from the first row, or from the second with alternateFromSecondRow.
TEST(HLRPReport, AlternateRowsFromTheFirstOrTheSecondRow) {
    HLRPEnsureGuiApplication();
    for (const bool second : {false, true}) {
        const std::string json = std::string(R"({"pages": [{"bands": [{"kind": "groupHeader", "name": "gh",
            "height": 0.5, "condition": "<items.\"project\">", "objects": [{"name": "memGroup", "width": 3,
            "height": 0.5, "text": "[items.\"project\"]"}]}, {"kind": "masterData", "name": "MasterData", "dataSet":
            "items", "height": 0.5, "alternateRowColor": "#F4F4F4", "alternateFromSecondRow": )") +
                                 (second ? "true" : "false") + R"(, "objects": [{"name": "memText", "width": 6,
            "height": 0.5, "text": "[items.\"text\"]"}]}]}]})";
        const THLRPTemplate loaded = HLRPLoadTemplate(json);
        THLReport report(HLRPLoadTemplate(HLRPSaveTemplate(loaded))); // the attribute survives saving
        report.AddDataset(Items(3));
        const THLRPPrepared prepared = report.Prepare(); // kept: the loop reads its first page
        // One letter per data row: T for the tint, p for no fill, ? for some other fill, which can
        // never match. Three rows per group matter: starting again gives TpTTpT where a count
        // running on would give TpTpTp, while with an even number of rows both would look the
        // same.
        std::string pattern;
        for (const THLRPDrawItem& item : prepared.Pages.front().Items)
            if (item.Name == "memText") pattern += item.Fill == 0xF4F4F4U ? 'T' : (item.Fill ? '?' : 'p');
        EXPECT_EQ(pattern, second ? "pTppTp" : "TpTTpT") << second;
    }
}

// A tinted row that a wrapped memo makes higher is tinted to its full height in every cell.
TEST(HLRPReport, ATintedRowIsTintedAsHighAsItGrew) {
    THLReport report(HLRPLoadTemplate(R"({"pages": [{"bands": [{"kind": "masterData", "name": "MasterData",
        "dataSet": "items", "height": 0.5, "stretch": true, "alternateRowColor": "#F4F4F4", "objects": [
        {"name": "memText", "width": 1.5, "height": 0.5, "stretch": 1, "text": "[items.\"text\"] [items.\"text\"]"},
        {"name": "memAmount", "left": 1.5, "width": 2, "height": 0.5, "text": "[items.\"amount\"]"}]}]}]})"));
    report.AddDataset(Items(1));
    const THLRPPrepared prepared = report.Prepare();
    // Keeps the first tinted item of each name, which here is the first row's. The pointers lead
    // into the prepared pages, so those have to stay alive for as long as the map is used.
    std::map<std::string, const THLRPDrawItem*> tinted;
    for (const THLRPDrawItem& item : prepared.Pages.front().Items)
        if (item.Fill == 0xF4F4F4U && !tinted.count(item.Name)) tinted[item.Name] = &item;
    ASSERT_EQ(tinted.size(), 2U);
    EXPECT_GT(tinted["memText"]->H, 0.5) << "the text wraps";
    // The amount is a single short line and does not stretch by itself; its box has to take over
    // the height of the wrapped text beside it, or the tint would end part way down the row.
    EXPECT_DOUBLE_EQ(tinted["memAmount"]->H, tinted["memText"]->H);
}

// The file's content is no picture, so the lookup must get by with the name. Folders in the given
// name are dropped, absolute or relative, and only the last part is looked up; "passwd" is not in
// the folder and ".." names no file, so both give an empty result. So does an empty folder, which
// must not fall back to the working directory.
TEST(HLRPReport, PicturesComeOnlyFromTheReportFolder) {
    test::TempDir dir("hlreport");
    test::WriteFile(dir / "logo.png", "not really a picture");
    EXPECT_EQ(HLRPFileInFolder(dir.Path(), "logo.png"), dir / "logo.png");
    EXPECT_EQ(HLRPFileInFolder(dir.Path(), "../../etc/logo.png"), dir / "logo.png"); // the base name only
    EXPECT_EQ(HLRPFileInFolder(dir.Path(), "/etc/passwd"), "");
    EXPECT_EQ(HLRPFileInFolder(dir.Path(), ".."), "");
    EXPECT_EQ(HLRPFileInFolder("", "logo.png"), "");
}

} // namespace
} // namespace hl
