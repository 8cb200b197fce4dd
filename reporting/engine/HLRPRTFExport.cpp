/*
 * Turns prepared pages into one RTF string. The writer makes the body first, because Item()
 * registers fonts and colours as it meets them, and puts the header with the finished tables in
 * front afterwards. Text and Html items become editable frames; the other kinds, and the box
 * behind a text, are painted by HLRPPaintPage into PNG frames. That painting and the Html layout
 * need Qt's application object, so HLRPRTFText creates it before the writer runs.
 */
#include "reporting/engine/HLRPRTFExport.h"

#include "core/HLRunTime.h"
#include "platform/HLFileContent.h"
#include "reporting/engine/HLRPRender.h"
#include "reporting/engine/HLRPTextDocument.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

namespace hl {

namespace {

// Report units are pixels at 96 dpi; RTF counts twips (1440 an inch).
int Twips(double units) {
    // 1440 / 96 gives 15 twips a unit, so a page 794 units wide becomes 11910.
    return static_cast<int>(std::lround(units * 15.0));
}

// Pictures are drawn at twice the report's resolution.
constexpr double kPictureScale = 2.0;

// Holds the font and colour tables of one document; a table number already written into the body
// must keep its meaning until Text() writes the tables.
class TRTFWriter {
public:
    std::string Text(const THLRPPrepared& report) {
        std::string body;
        for (std::size_t p = 0; p < report.Pages.size(); ++p) {
            if (p > 0) body += "\\page\n";
            for (const THLRPDrawItem& item : report.Pages[p].Items) body += Item(item);
            body += "\\pard\\plain\\par\n"; // every page has a paragraph of its own that the frames belong to
        }
        // Without pages the size falls back to A4 at 96 dpi.
        const double width = report.Pages.empty() ? 794 : report.Pages.front().Width;
        const double height = report.Pages.empty() ? 1123 : report.Pages.front().Height;
        std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        // The map runs in order of name, not of number; this works because each entry states its
        // own \f number.
        for (const auto& [name, index] : fFonts)
            out += "{\\f" + std::to_string(index) + "\\fnil " + HLRPRTFEscape(name) + ";}";
        // The lone semicolon is entry 0, the automatic colour, which is why Color() counts from 1.
        out += "}\n{\\colortbl;";
        for (const std::uint32_t color : fColors)
            out += "\\red" + std::to_string((color >> 16) & 0xFF) + "\\green" + std::to_string((color >> 8) & 0xFF) +
                   "\\blue" + std::to_string(color & 0xFF) + ";";
        out += "}\n\\paperw" + std::to_string(Twips(width)) + "\\paperh" + std::to_string(Twips(height)) +
               "\\margl0\\margr0\\margt0\\margb0\\sectd\\sbknone\\pgwsxn" + std::to_string(Twips(width)) + "\\pghsxn" +
               std::to_string(Twips(height)) + "\n";
        return out + body + "}\n";
    }

private:
    // Numbers follow first use from 0: the size before the insertion is the new font's index.
    int Font(const std::string& name) {
        const auto found = fFonts.find(name);
        if (found != fFonts.end()) return found->second;
        const int index = static_cast<int>(fFonts.size());
        fFonts.emplace(name, index);
        return index;
    }
    // Returns the place in the table plus one, so the first colour stored gets 1.
    int Color(std::uint32_t color) {
        for (std::size_t i = 0; i < fColors.size(); ++i)
            if (fColors[i] == color) return static_cast<int>(i) + 1;
        fColors.push_back(color);
        return static_cast<int>(fColors.size());
    }

    // A frame at the item's place (exact height).
    static std::string Frame(const THLRPDrawItem& item) {
        // Zero or negative sizes are raised to one unit, since a 0 in \absw or \absh means
        // automatic size in RTF. The minus after \absh asks for an exact height.
        const double w = std::max(item.W, 1.0), h = std::max(item.H, 1.0);
        return "\\pard\\plain\\pvpg\\phpg\\posx" + std::to_string(Twips(item.X)) + "\\posy" +
               std::to_string(Twips(item.Y)) + "\\absw" + std::to_string(Twips(w)) + "\\absh-" +
               std::to_string(Twips(h)) + "\\nowrap";
    }

    // Html is reduced to its plain text, so formatting inside it is lost and the item's own font
    // applies to the whole.
    std::string Item(const THLRPDrawItem& item) {
        if (item.Kind == THLRPDrawKind::Text || item.Kind == THLRPDrawKind::Html) {
            std::string text = item.Text;
            if (item.Kind == THLRPDrawKind::Html) {
                THLRPTextDocument doc;
                HLRPPrepareTextDocument(doc, item, item.W);
                text = doc.toPlainText().toStdString();
            }
            std::string out;
            if (item.Fill || item.Frame.Lines != 0) { // the box behind the text
                // The copy becomes a Rect, so the nested call goes straight to Picture() and ends
                // there. It is written before the text frame and remains even when the text is
                // empty.
                THLRPDrawItem box = item;
                box.Text.clear();
                box.Kind = THLRPDrawKind::Rect;
                out += Item(box);
            }
            if (text.empty()) return out;
            const char* align = item.HAlign == 1   ? "\\qr"
                                : item.HAlign == 2 ? "\\qc"
                                : item.HAlign == 3 ? "\\qj"
                                                   : "\\ql";
            // \fs counts half points: size 10.5 is written as 21. The outer braces keep these
            // settings from reaching the next item.
            out += "{" + Frame(item) + align + "\\li" + std::to_string(Twips(item.GapX)) + "\\ri" +
                   std::to_string(Twips(item.GapX)) + "\\f" + std::to_string(Font(item.Font.Name)) + "\\fs" +
                   std::to_string(static_cast<int>(std::lround(item.Font.Size * 2))) + "\\cf" +
                   std::to_string(Color(item.Font.Color));
            // Style is a set of bits, so 3 means bold and italic together.
            if (item.Font.Style & 1) out += "\\b";
            if (item.Font.Style & 2) out += "\\i";
            if (item.Font.Style & 4) out += "\\ul";
            if (item.Font.Style & 8) out += "\\strike";
            // The space ends the last control word; without it a text starting with a letter or
            // digit would be read as part of that word.
            return out + " " + HLRPRTFEscape(text) + "\\par}\n";
        }
        return Picture(item);
    }

    // Lines, boxes, QR codes and pictures: the item painted alone into a PNG of its size.
    static std::string Picture(const THLRPDrawItem& item) {
        // With a pen 3 wide, a 100 x 50 item is painted at (3, 3) on a 106 x 56 page, giving a 212
        // x 112 pixel image.
        const double margin = std::max(item.Frame.Width, 1.0); // room for the pen of lines and borders
        THLRPDrawItem shifted = item;
        shifted.X = margin;
        shifted.Y = margin;
        THLRPPreparedPage page;
        page.Width = item.W + 2 * margin;
        page.Height = item.H + 2 * margin;
        page.Items.push_back(shifted);
        QImage image(static_cast<int>(std::ceil(page.Width * kPictureScale)),
                     static_cast<int>(std::ceil(page.Height * kPictureScale)), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is saved.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(kPictureScale, kPictureScale);
            HLRPPaintPage(painter, page);
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // A picture that cannot be encoded is left out and the rest of the document is still
        // written.
        if (!image.save(&buffer, "PNG")) return std::string();
        // The frame moves up and left by the margin, so the item itself lands at its original
        // place.
        THLRPDrawItem place = item;
        place.X -= margin;
        place.Y -= margin;
        place.W = page.Width;
        place.H = page.Height;
        // \picw and \pich are pixels of the image, the goal values its size on paper in twips: 212
        // pixels are shown 1590 twips wide.
        std::string out = "{" + Frame(place) + "{\\pict\\pngblip\\picw" + std::to_string(image.width()) + "\\pich" +
                          std::to_string(image.height()) + "\\picwgoal" + std::to_string(Twips(page.Width)) +
                          "\\pichgoal" + std::to_string(Twips(page.Height)) + "\n";
        static const char* const hex = "0123456789abcdef";
        for (int i = 0; i < png.size(); ++i) {
            // Unsigned, because a negative char would give a negative index into the digits.
            const auto b = static_cast<unsigned char>(png[i]);
            out += hex[b >> 4];
            out += hex[b & 0xF];
            if (i % 64 == 63) out += "\n";
        }
        return out + "}\\par}\n";
    }

    std::map<std::string, int> fFonts;
    std::vector<std::uint32_t> fColors;
};

} // namespace

std::string HLRPRTFEscape(const std::string& text) {
    std::string out;
    for (const char32_t c : DecodeCodePoints(text)) {
        if (c == U'\\' || c == U'{' || c == U'}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == U'\n') {
            out += "\\line ";
        } else if (c == U'\r') {
            // Dropping the carriage return makes a CR LF pair a single \line.
            continue;
        } else if (c == U'\t') {
            out += "\\tab ";
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            const auto unit = [&out](unsigned u) {
                out += "\\u" + std::to_string(static_cast<int>(static_cast<std::int16_t>(u))) + "?";
            };
            if (c < 0x10000) {
                unit(c);
            } else {
                // Splits into a surrogate pair: U+1F600 leaves 0xF600, giving 0xD83D and 0xDE00.
                const char32_t v = c - 0x10000;
                unit(0xD800 + (v >> 10));
                unit(0xDC00 + (v & 0x3FF));
            }
        }
    }
    return out;
}

std::string HLRPRTFText(const THLRPPrepared& report) {
    HLRPEnsureGuiApplication();
    // A new writer for each call, so the tables start empty.
    return TRTFWriter().Text(report);
}

bool HLRPExportRTF(const THLRPPrepared& report, const std::string& fileName) {
    return HLWriteFileAtomically(fileName, HLRPRTFText(report), HLUserFileMode());
}

} // namespace hl
