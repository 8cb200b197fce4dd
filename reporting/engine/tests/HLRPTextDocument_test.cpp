// HTML memos and rich texts keep the text markup of the templates and nothing else, and no document of the engine
// loads a file: a picture named in a record's text does not reach the PDF.
#include "reporting/engine/HLRPTextDocument.h"

#include "reporting/engine/HLRPRender.h"
#include "reporting/engine/HLRPReport.h"
#include "reporting/engine/tests/HLRPTestTools.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <memory>
#include <string>

namespace hl {
namespace {

using test::Shell;

// Compares whole strings, so the cases also fix the written form: tag names in lower case, <br/>
// as <br>, attribute values in double quotes.
TEST(HLRPMemoHtml, KeepsTheTextMarkupOnly) {
    struct TCase {
        std::string Html, Expected;
    };
    // An unlisted tag such as a table or a link goes but its text stays, while style, script and
    // comments go with their content. Of a font tag's attributes colour, size and face are kept,
    // yet a face that reads url(x) is dropped. A "<" that opens no complete tag becomes &lt; so
    // that it prints as a character; "3 &amp; <3" ends as "3 &amp; &lt;3".
    for (const TCase& c : std::vector<TCase>{
             {"Leistung <b>fett</b>, <I>kursiv</I><br/><u>u</u> <s>s</s><strike>x</strike>",
              "Leistung <b>fett</b>, <i>kursiv</i><br><u>u</u> <s>s</s><strike>x</strike>"},
             {"<strong>a</strong><em>b</em>H<sub>2</sub>O m<sup>2</sup><p>neu</p>",
              "<strong>a</strong><em>b</em>H<sub>2</sub>O m<sup>2</sup><p>neu</p>"},
             {"<img src=\"file:///home/chef/unterschrift.png\" width=\"120\">Text", "Text"},
             {"<IMG SRC=/etc/x.png>", ""},
             {"<font color=\"#FF0000\" size=\"4\" face='DejaVu Sans'>rot</font>",
              "<font color=\"#FF0000\" size=\"4\" face=\"DejaVu Sans\">rot</font>"},
             {"<font color=\"red\" style=\"background-image:url(file:///x.png)\">r</font>",
              "<font color=\"red\">r</font>"},
             {"<font face=\"url(x)\">r</font>", "<font>r</font>"},
             {"<b style=\"background:url(/x.png)\" onclick=x>b</b>", "<b>b</b>"},
             {"<p background=\"/x.png\">p</p>", "<p>p</p>"},
             {"<table background=\"/x.png\"><tr><td>z</td></tr></table>", "z"},
             {"<a href=\"https://evil.example/\">Link</a>", "Link"},
             {"<link rel=\"stylesheet\" href=\"/x.css\">t", "t"},
             {"<style>p { background-image: url(/x.png) }</style>t", "t"},
             {"<script>alert(1)</script>t<!-- <img src=x> -->", "t"},
             {"1 < 2 > 0 & 3 &amp; <3", "1 &lt; 2 &gt; 0 & 3 &amp; &lt;3"},
             {"offen <b", "offen &lt;b"},
         })
        EXPECT_EQ(HLRPMemoHtml(c.Html), c.Expected) << c.Html;
}

// Two ways for marked-up text to reach a page: a memo with allowHTML and a rich text object bound
// to a field. The test below needs both, each with its own markup.
const char* const kItems = R"({
  "name": "items",
  "pages": [{
    "name": "Page1", "paperSize": 9, "fontSize": 9,
    "bands": [
      {"kind": "masterData", "name": "MasterData", "height": 3, "dataSet": "items", "objects": [
        {"name": "memItemComment", "text": "[items.\"comment\"]", "width": 12, "height": 2.5, "allowHTML": true},
        {"kind": "richText", "name": "rtNote", "dataSet": "items", "dataField": "note", "left": 13, "width": 5,
         "height": 2.5}]}
    ]}]
})";

// The picture really exists and can be loaded, so its absence from the PDF cannot be put down to a
// missing file.
TEST(HLRPTextDocument, APictureNamedInARecordDoesNotReachThePdf) {
    HLRPEnsureGuiApplication();
    test::TempDir dir("hlmemo");
    const std::string picture = dir / "secret.png";
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    ASSERT_TRUE(image.save(QString::fromStdString(picture)));
    auto items = std::make_shared<THLRPDataset>("items", std::vector<std::string>{"comment", "note"});
    items->AddRow({Variant("Leistung <img src=\"file://" + picture + "\" width=\"120\" height=\"120\"> <b>fett</b>"),
                   Variant("Notiz <img src=\"" + picture + "\">")});
    items->AddRow({Variant("Zweite <img src=\"" + picture + "\"> <i>Zeile</i>"),
                   Variant("<table background=\"" + picture + "\"><tr><td>Zelle</td></tr></table>")});
    THLReport report(HLRPLoadTemplate(kItems));
    report.AddDataset(items);
    const std::string pdf = dir / "items.pdf";
    ASSERT_TRUE(HLRPExportPDF(report.Prepare(), pdf));
    // Error output is kept here so that a failing tool shows up in the message. Each embedded
    // picture would add a line to the list.
    const std::string images = Shell("pdfimages -list '" + pdf + "' 2>&1");
    EXPECT_EQ(test::Count(images, "\n"), 2) << images; // the two heading lines, no picture
    const std::string text = Shell("pdftotext '" + pdf + "' - 2>/dev/null");
    // The text around the removed markup must still be printed, including that of the table cell.
    for (const char* part : {"Leistung", "fett", "Zweite", "Zeile", "Notiz", "Zelle"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    // Shows that the allowed markup still takes effect: <b> must bring in a bold face and <i> a
    // slanted one. The second check relies on a font that calls its italic Oblique, as DejaVu Sans
    // does.
    const std::string fonts = Shell("pdffonts '" + pdf + "' 2>/dev/null");
    EXPECT_NE(fonts.find("Bold"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("Oblique"), std::string::npos) << fonts;
}

} // namespace
} // namespace hl
