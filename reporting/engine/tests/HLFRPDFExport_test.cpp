/*
 * Checks the PDF/A-3 export from the outside: a one-page report is exported as a plain PDF,
 * HLFRMakePDFA3 turns it into a second file with the invoice XML embedded, and command line tools
 * read that file back. The tests therefore need pdfdetach, pdfinfo, pdftotext and grep on the
 * path. Two further tests cover the mapping from guideline to conformance level, and the clearing
 * of metadata together with the error report for a missing input.
 */
#include "reporting/engine/HLFRPDFExport.h"

#include "core/HLRunTime.h"

#include "reporting/engine/HLRPRender.h"
#include "reporting/engine/HLRPReport.h"
#include "reporting/engine/tests/HLRPTestTools.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

using test::Shell;

// Holds little more than the guideline ID, which is what the expected conformance level EN 16931
// further down depends on.
const char* const kInvoiceXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rsm:CrossIndustryInvoice "
    "xmlns:rsm=\"urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100\" "
    "xmlns:ram=\"urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100\">"
    "<rsm:ExchangedDocumentContext><ram:GuidelineSpecifiedDocumentContextParameter><ram:ID>urn:cen.eu:en16931:2017</"
    "ram:ID>"
    "</ram:GuidelineSpecifiedDocumentContextParameter></rsm:ExchangedDocumentContext></rsm:CrossIndustryInvoice>\n";

// The value of a "Key: value" line of pdfinfo.
std::string InfoValue(const std::string& info, const std::string& key) {
    // The newline in front ties the key to the start of a line, so "Title" is not found inside
    // another line. The caller has to put a newline before the whole text, or a key on the first
    // line would be missed.
    const std::size_t at = info.find("\n" + key + ":");
    if (at == std::string::npos) return {};
    // The 2 covers the newline and the colon around the key. On a last line without a newline, end
    // is npos and substr stops at the end of the text.
    const std::size_t start = at + key.size() + 2, end = info.find('\n', start);
    return Trim(info.substr(start, end - start));
}

// Writes plain.pdf into the caller's directory and returns its path. A failed export is recorded,
// but the path is still returned.
std::string OnePagePdf(const test::TempDir& dir) {
    THLReport report(HLRPLoadTemplate(R"({"pages": [{"name": "Page1", "bands": [{"kind": "reportTitle", "height": 1,
        "objects": [{"text": "Rechnung R-7", "width": 10, "height": 0.8}]}]}]})"));
    const std::string file = dir / "plain.pdf";
    EXPECT_TRUE(HLRPExportPDF(report.Prepare(), file, {"Rechnung R-7", " "}));
    return file;
}

TEST(HLFRPDFExport, ConformanceLevelsFromTheGuideline) {
    struct Case {
        const char* id;
        const char* level;
    };
    // The plain EN 16931 ID is also the beginning of longer IDs with other levels, so matching
    // that beginning alone would not be enough. An unknown ID falls back to XRECHNUNG.
    const std::vector<Case> cases = {
        {"urn:factur-x.eu:1p0:minimum", "MINIMUM"},
        {"urn:factur-x.eu:1p0:basicwl", "BASIC WL"},
        {"urn:cen.eu:en16931:2017#compliant#urn:factur-x.eu:1p0:basic", "BASIC"},
        {"urn:cen.eu:en16931:2017", "EN 16931"},
        {"urn:cen.eu:en16931:2017#conformant#urn:factur-x.eu:1p0:extended", "EXTENDED"},
        {"urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0", "XRECHNUNG"},
        {"something else", "XRECHNUNG"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HLFRZugferdConformanceLevel(std::string("<ram:GuidelineSpecifiedDocumentContextParameter><ram:ID>") +
                                              c.id + "</ram:ID>"),
                  c.level)
            << c.id;
    EXPECT_EQ(HLFRZugferdConformanceLevel("<no guideline/>"), "XRECHNUNG");
}

TEST(HLFRPDFExport, PdfA3WithTheEmbeddedInvoice) {
    test::TempDir dir("hlpdfa");
    const std::string plain = OnePagePdf(dir);
    THLFRPDFExportSettings settings;
    InitPDFExport(settings, nullptr);
    settings.Title = "Rechnung R-7";
    THLFRPDFAttachment xml;
    // Only the data is filled in; the name factur-x.xml expected below is not set by this test.
    xml.Data = kInvoiceXml;
    std::string error;
    // Asserted, since every later step reads the file written here.
    ASSERT_TRUE(HLFRMakePDFA3(plain, dir / "invoice.pdf", settings, xml, error)) << error;

    // Error output is merged in, so that a tool's own message shows up in the failure text.
    const std::string list = Shell("pdfdetach -list '" + (dir / "invoice.pdf") + "' 2>&1");
    EXPECT_NE(list.find("1 embedded files"), std::string::npos) << list;
    EXPECT_NE(list.find("factur-x.xml"), std::string::npos) << list;
    // The extracted attachment must equal the input byte for byte, including its final newline.
    Shell("pdfdetach -save 1 -o '" + (dir / "back.xml") + "' '" + (dir / "invoice.pdf") + "' 2>&1");
    EXPECT_EQ(test::ReadFile(dir / "back.xml"), kInvoiceXml);

    const std::string meta = Shell("pdfinfo -meta '" + (dir / "invoice.pdf") + "' 2>&1");
    EXPECT_NE(meta.find("<pdfaid:part>3</pdfaid:part>"), std::string::npos) << meta;
    EXPECT_NE(meta.find("<pdfaid:conformance>B</pdfaid:conformance>"), std::string::npos);
    EXPECT_NE(meta.find("<fx:ConformanceLevel>EN 16931</fx:ConformanceLevel>"), std::string::npos);
    EXPECT_NE(meta.find("<fx:DocumentFileName>factur-x.xml</fx:DocumentFileName>"), std::string::npos);
    const std::string info = "\n" + Shell("pdfinfo '" + (dir / "invoice.pdf") + "' 2>&1");
    EXPECT_EQ(InfoValue(info, "PDF version"), "1.7") << info;
    EXPECT_EQ(InfoValue(info, "Author"), "Horalog");
    EXPECT_EQ(InfoValue(info, "Subject"), "Horalog PDF export");
    EXPECT_EQ(InfoValue(info, "Title"), "Rechnung R-7");
    EXPECT_NE(Shell("pdftotext '" + (dir / "invoice.pdf") + "' - 2>&1").find("Rechnung R-7"), std::string::npos);
    // The relationship of the file to the document, as PDF/A-3 asks.
    EXPECT_NE(Shell("grep -a -c 'AFRelationship /Alternative' '" + (dir / "invoice.pdf") + "'").find('1'),
              std::string::npos);
}

TEST(HLFRPDFExport, MetadataIsClearedAndFailuresReported) {
    THLFRPDFExportSettings s;
    s.Title = "Zahlungserinnerung 7";
    s.FileName = "/tmp/x.pdf";
    // This call has to come first: the next one overwrites the title whose survival is checked
    // here.
    ClearExportMetadata(s, true);
    EXPECT_EQ(s.Title, "Zahlungserinnerung 7"); // a library-module build leaves them
    ClearExportMetadata(s);
    // Cleared means a single blank, not an empty string.
    for (const std::string* v : {&s.Title, &s.FileName, &s.Author, &s.Creator, &s.Producer, &s.Subject})
        EXPECT_EQ(*v, " ");
    test::TempDir dir("hlpdfa");
    std::string error;
    EXPECT_FALSE(HLFRMakePDFA3(dir / "missing.pdf", dir / "out.pdf", s, std::nullopt, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace hl
