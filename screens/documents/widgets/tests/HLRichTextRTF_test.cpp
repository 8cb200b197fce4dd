// The stored rich-text format: hand-made texts as the other programs write them read into a document (text,
// formats, lists, code-page and Unicode escapes, unknown words and destinations), and every document written and
// read again unchanged.
#include "screens/documents/widgets/HLRichTextRTF.h"

#include "tests/support/HLTestQt.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>
#include <QUrl>

#include <gtest/gtest.h>

namespace hl {

namespace {

// The runs of the document: per block its alignment and list kind, per fragment its text and formats.
std::string Runs(const QTextDocument& doc) {
    // The text keeps the document's structure: square brackets for a block, angle brackets before
    // each fragment. Bold ten-point "fett" in a centred paragraph gives "[center <b10>fett]", and
    // an empty paragraph gives "[]".
    std::string out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        out += "[";
        if (b.blockFormat().alignment() & Qt::AlignHCenter) out += "center ";
        // Only ListDecimal counts as numbered; a list of any other style shows as "* ".
        if (b.textList()) out += b.textList()->format().style() == QTextListFormat::ListDecimal ? "1. " : "* ";
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            out += "<";
            if (f.fontWeight() >= QFont::Bold) out += "b";
            if (f.fontItalic()) out += "i";
            if (f.fontUnderline()) out += "u";
            // The size is 0 where the format sets none, so such text gets no number; the cast cuts
            // fractions, so 10.5 would show as 10.
            if (f.fontPointSize() > 0) out += std::to_string(static_cast<int>(f.fontPointSize()));
            // The property is asked first because foreground() returns a default brush for text
            // without a colour, which would print as a colour of its own. After \cf0 the expected
            // "<>" therefore means that no colour is set at all.
            if (f.hasProperty(QTextFormat::ForegroundBrush)) out += f.foreground().color().name().toStdString();
            out += ">" + it.fragment().text().toStdString();
        }
        out += "]";
    }
    return out;
}

} // namespace

TEST(RichTextRTF, StoredTextsAreReadAndWrittenBackUnchanged) {
    test::HLTestApplication();
    const struct {
        const char* Name;
        std::string Rtf, Runs;
    } cases[] = {
        {"code page and Unicode escapes, bold, italic, underline and size",
         "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Tahoma;}}\\viewkind4\\uc1\\pard\\lang1031"
         "\\f0\\fs20 Gr\\'fc\\'dfe \\b fett\\b0  \\i kursiv\\i0  \\ul unter\\ulnone  \\u8364? \\'80\\par}",
         "[<10>Grüße <b10>fett<10> <i10>kursiv<10> <u10>unter<10> € €]"},
        {"colours from the table, a line break, a tab and escaped braces",
         "{\\rtf1\\ansi{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\pard \\cf1 rot\\cf2 blau"
         "\\cf0\\line a\\tab b \\{x\\}\\\\\\par zwei}",
         "[<#ff0000>rot<#0000ff>blau<>\u2028a\tb {x}\\][<>zwei]"},
        {"unknown words dropped with their text kept, unknown destinations skipped",
         "{\\rtf1\\ansi{\\*\\generator Writer 5;}{\\info{\\author Jemand}}{\\stylesheet{\\s0 Normal;}}\\pard"
         "\\sa200\\sl276\\slmult1\\lang7 Text{\\*\\unbekannt versteckt} bleibt\\par}",
         "[<>Text bleibt]"},
        {"a centred paragraph and bullet and numbered paragraphs",
         "{\\rtf1\\ansi\\pard\\qc Titel\\par\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0"
         "{\\pntxtb\\'B7}}\\fi-200\\li200 eins\\par{\\pntext\\f1\\'B7\\tab}zwei\\par\\pard{\\pntext 1.\\tab}"
         "{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}erstens\\par}",
         "[center <>Titel][* <>eins][* <>zwei][1. <>erstens]"},
        {"a plain paragraph after a list leaves the list",
         "{\\rtf1\\ansi\\pard{\\pntext\\'B7\\tab}{\\*\\pn\\pnlvlblt}eins\\par\\pard danach\\par}",
         "[* <>eins][<>danach]"},
        {"an empty last paragraph stays", "{\\rtf1\\ansi\\pard eins\\par\\par}", "[<>eins][]"},
        {"an empty list item as the last paragraph stays one",
         "{\\rtf1\\ansi\\pard Titel\\par\\pard{\\pntext\\'B7\\tab}{\\*\\pn\\pnlvlblt}\\par}", "[<>Titel][* ]"},
        {"control characters, raw or escaped, are no text",
         std::string("{\\rtf1\\ansi\\pard a\x01") + '\0' + "b\\u0?c\\par}", "[<>abc]"},
    };
    // Each case makes two round trips: the given text into doc, doc into written, written into
    // again, and again back into text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QTextDocument doc;
        ASSERT_TRUE(HLRTFToDocument(c.Rtf, doc));
        EXPECT_EQ(Runs(doc), c.Runs);
        // The written text is not compared with c.Rtf: words the reader drops, such as \sa200, are
        // not expected back. What must survive is what Runs shows.
        const std::string written = HLDocumentToRTF(doc);
        EXPECT_TRUE(HLIsRTF(written));
        EXPECT_EQ(written.find_first_of("\x80\xff"), std::string::npos) << "seven-bit text";
        QTextDocument again;
        ASSERT_TRUE(HLRTFToDocument(written, again));
        EXPECT_EQ(Runs(again), c.Runs) << written;
        // A second writing must give the same bytes, so that saving a text repeatedly does not
        // change it step by step.
        EXPECT_EQ(HLDocumentToRTF(again), written) << "stable";
    }
    QTextDocument doc;
    // Text that does not start as RTF is refused, and the reader does not put it into the document
    // as plain text either.
    EXPECT_FALSE(HLRTFToDocument("schlichter Text", doc));
    EXPECT_TRUE(doc.isEmpty());
    // Line breaks before the opening brace do not stop a text from being recognised.
    EXPECT_TRUE(HLIsRTF("\r\n{\\rtf1 x}"));
}

// A picture goes into the text as JPEG (PNG with transparent parts) in its shown size and comes back as a picture of
// the document in that size; a picture of another kind, or one whose data is no picture, is left out with the text.
TEST(RichTextRTF, PicturesAreWrittenAndReadBackInTheirShownSize) {
    test::HLTestApplication();
    const struct {
        const char* Name;
        bool Transparent;
        const char* Kind;
    } cases[] = {{"an opaque picture as JPEG", false, "\\jpegblip"},
                 {"a transparent picture as PNG", true, "\\pngblip"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Only the ARGB32 image can hold the alpha of 128; the RGB32 one is opaque. This
        // difference leads the writer to the two values of Kind.
        QImage image(20, 10, c.Transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        image.fill(c.Transparent ? QColor(255, 0, 0, 128) : QColor(255, 0, 0));
        QTextDocument doc;
        // The name is only a key: the document resolves "bild.png" to this resource, so no file of
        // that name is needed.
        doc.addResource(QTextDocument::ImageResource, QUrl("bild.png"), image);
        QTextCursor cursor(&doc);
        cursor.insertText("vor ");
        QTextImageFormat shown;
        shown.setName("bild.png");
        // The shown size is twice the image's own 20 x 10, so mixing up the two sizes would be
        // noticed.
        shown.setWidth(40);
        shown.setHeight(20);
        cursor.insertImage(shown);
        cursor.insertText(" nach");
        const std::string written = HLDocumentToRTF(doc);
        // \picw and \pich carry the image's pixels, the goals its shown size in twips: at 15 twips
        // to a pixel, 40 x 15 = 600 and 20 x 15 = 300.
        EXPECT_NE(written.find(std::string("{\\pict") + c.Kind + "\\picw20\\pich10\\picwgoal600\\pichgoal300"),
                  std::string::npos)
            << written.substr(0, 300);
        QTextDocument again;
        ASSERT_TRUE(HLRTFToDocument(written, again));
        // The three bytes are U+FFFC, the character by which Qt marks an embedded object in plain
        // text.
        EXPECT_EQ(again.toPlainText().toStdString(), "vor \xEF\xBF\xBC nach");
        int pictures = 0;
        for (auto it = again.begin().begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat()) continue;
            ++pictures;
            EXPECT_EQ(f.toImageFormat().width(), 40);
            EXPECT_EQ(f.toImageFormat().height(), 20);
            // The name is taken from the format that was read, as the reader need not keep
            // "bild.png".
            const QImage read =
                again.resource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name())).value<QImage>();
            ASSERT_EQ(read.size(), QSize(20, 10));
            // Limits instead of exact values, because JPEG is lossy and may shift the pure red a
            // little.
            EXPECT_GT(qRed(read.pixel(5, 5)), 200);
            EXPECT_LT(qGreen(read.pixel(5, 5)), 60);
        }
        EXPECT_EQ(pictures, 1);
        // The comparison includes the encoded picture, so reading and writing it once more must
        // not change its data.
        EXPECT_EQ(HLDocumentToRTF(again), written) << "stable";
    }
    // The first picture is a metafile, the second has "zz" among its hex digits. Reading still
    // succeeds, no digit leaks into the text, and "a" and "b" join to one run.
    for (const std::string& rtf :
         {std::string("{\\rtf1\\ansi\\pard a{\\pict\\wmetafile8\\picw10\\pich10 0102ff}b\\par}"),
          std::string("{\\rtf1\\ansi\\pard a{\\pict\\pngblip 00zz11}b\\par}")}) {
        QTextDocument doc;
        ASSERT_TRUE(HLRTFToDocument(rtf, doc));
        EXPECT_EQ(Runs(doc), "[<>ab]") << rtf;
    }
}

} // namespace hl
