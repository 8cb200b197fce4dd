/*
 * Converts between RTF text and a QTextDocument. Reading is a single pass: TReader keeps a stack
 * of group states, collects characters of equal format into a run, inserts the run when the format
 * changes, and formats a paragraph when it ends. Writing goes over blocks and fragments, builds
 * the body first and puts the font and colour tables collected on the way in front of it. The two
 * directions share the Windows-1252 table and the twips scale, and they agree on how an empty last
 * paragraph is marked, so a change to one usually needs its counterpart.
 */
#include "screens/documents/widgets/HLRichTextRTF.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>
#include <QUrl>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace hl {

namespace {

// Windows-1252 at 0x80..0x9F (0: not assigned); above that the byte is the code point.
constexpr char16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t FromCp1252(unsigned char byte) {
    // Byte 0x80 gives U+20AC, the euro sign; 0x81 is not assigned and gives a question mark.
    if (byte >= 0x80 && byte < 0xA0) return kCp1252High[byte - 0x80] ? kCp1252High[byte - 0x80] : u'?';
    return static_cast<char16_t>(byte);
}

// The Windows-1252 byte of a code point; 0 when it has none.
unsigned char ToCp1252(char16_t c) {
    // U+0080 to U+009F are left out here, because those byte values stand for other characters in
    // this code page.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    // The table is searched backwards from value to index: U+2013 is found at index 22 and gives
    // 0x80 + 22 = 0x96.
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == c) return static_cast<unsigned char>(0x80 + i);
    return 0;
}

enum TListKind { lkNone, lkBullet, lkNumber };

// What an RTF group can change. The state is copied at an opening brace and dropped at the closing
// one, so settings end with their group, and Skip and Destination carry over into nested groups.
struct TState {
    bool Bold = false, Italic = false, Underline = false, Strike = false;
    // Font -1, HalfPoints 0 and Color 0 mean that nothing is set, and Flush() then leaves the
    // property out of the format.
    int Font = -1, HalfPoints = 0, Color = 0, Uc = 1;
    bool Skip = false;
    enum { dNone, dFonts, dColors, dPn, dPict } Destination = dNone;
};

// A picture's data beyond this is not read (the picture is left out).
constexpr std::size_t kMaxPictureHex = 64u * 1024u * 1024u;

// Twips per pixel at 96 pixels to the inch.
constexpr double kTwipsPerPixel = 15.0;

// Paragraph properties are kept outside the group stack and last until \pard. The list kind
// depends on this: it is set inside a \pn group that closes before the paragraph's text begins.
struct TParagraph {
    Qt::Alignment Align = Qt::AlignLeft;
    TListKind List = lkNone;
};

class TReader {
public:
    TReader(const std::string& rtf, QTextDocument& doc) : fRtf(rtf), fDoc(doc), fCursor(&doc) {}

    void Run() {
        // The bottom state belongs to no group, so S() is valid for text outside the braces as
        // well.
        fStates.push_back(TState());
        std::size_t i = 0;
        const std::size_t n = fRtf.size();
        while (i < n) {
            const char c = fRtf[i];
            if (c == '{') {
                // The copy makes the new group start with the settings of the one around it.
                fStates.push_back(fStates.back());
                ++i;
            } else if (c == '}') {
                EndGroup();
                ++i;
            } else if (c == '\\') {
                // The returned position may lie past the end when the text breaks off inside an
                // escape; the loop condition covers that.
                i = ControlWord(i + 1);
            } else if (c == '\r' || c == '\n') {
                // Line breaks in the file only shape the source; paragraphs come from \par or from
                // a backslash before the line break.
                ++i;
            } else {
                Char(static_cast<unsigned char>(c) < 0x80 ? static_cast<char16_t>(c)
                                                          : FromCp1252(static_cast<unsigned char>(c)));
                ++i;
            }
        }
        // The last run and the last paragraph often have no mark after them, so both are finished
        // here, the text first.
        Flush();
        ApplyParagraph();
        // The paragraph mark after the last paragraph leaves an empty block.
        if (fDoc.blockCount() > 1 && fDoc.lastBlock().text().isEmpty() && fEndedWithPar) {
            QTextCursor last(fDoc.lastBlock());
            // The selection covers just the separator between the last two blocks; removing it
            // joins the empty block to the one before.
            last.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
            last.removeSelectedText();
        }
    }

private:
    TState& S() { return fStates.back(); }

    void EndGroup() {
        Flush();
        // A surplus closing brace must not remove the bottom state.
        if (fStates.size() > 1) {
            const bool picture = S().Destination == TState::dPict && !S().Skip;
            fStates.pop_back();
            // Groups nested in a picture inherit dPict. While the state below still says dPict,
            // only an inner group has ended, and the data goes on being collected until the outer
            // one closes.
            if (picture && (fStates.back().Destination != TState::dPict || fStates.back().Skip)) Picture();
        }
    }

    // The picture of the group just ended (PNG or JPEG data in hex), at the caret in its shown size.
    void Picture() {
        std::string hex;
        // Swapping empties the collected data, so the same hex cannot produce a second picture.
        hex.swap(fPictHex);
        if (!fPictKnown || hex.size() < 2) return;
        const QByteArray bytes = QByteArray::fromHex(QByteArray::fromStdString(hex));
        QImage image;
        if (!image.loadFromData(bytes) || image.isNull()) return;
        // the picture's name from its content: the same picture twice is one resource
        const QString name =
            "rtfpict:" + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
        fDoc.addResource(QTextDocument::ImageResource, QUrl(name), image);
        QTextImageFormat f;
        f.setName(name);
        // A goal of 3000 twips gives 3000 / 15 = 200 pixels; without a goal the image's own size
        // is used.
        f.setWidth(fPictWidthGoal > 0 ? fPictWidthGoal / kTwipsPerPixel : image.width());
        f.setHeight(fPictHeightGoal > 0 ? fPictHeightGoal / kTwipsPerPixel : image.height());
        f.setVerticalAlignment(QTextCharFormat::AlignBaseline);
        fCursor.insertImage(f);
        fEndedWithPar = false;
    }

    // Receives each character, whether raw, escaped or named by a control word, and the group's
    // destination decides whether it becomes text, a font name, a colour separator or picture
    // data.
    void Char(char16_t c) {
        TState& s = S();
        if (fSkipChars > 0) {
            --fSkipChars;
            return;
        }
        // control characters other than the tab are no text (raw in the file or as \uN); the writer never writes
        // them either
        if (c < 0x20 && c != u'\t') return;
        if (s.Skip) return;
        if (s.Destination == TState::dFonts) {
            if (c == ';') {
                // A semicolon ends the font name, which is stored under the number from the last
                // \f.
                fFonts[fFontIndex] = QString::fromStdU16String(fFontName16).trimmed();
                fFontName16.clear();
            } else {
                fFontName16.push_back(c);
            }
            return;
        }
        if (s.Destination == TState::dColors) {
            if (c == ';') {
                // An entry without components becomes an invalid colour, meaning the default one.
                // It still has to be stored, as \cf counts entries: in a table starting with a
                // bare semicolon, \cf1 is the second.
                fColors.push_back(fColorSet ? QColor(fRed, fGreen, fBlue) : QColor());
                fRed = fGreen = fBlue = 0;
                fColorSet = false;
            }
            return;
        }
        if (s.Destination == TState::dPn) return;
        if (s.Destination == TState::dPict) {
            const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
            // Blanks between the digits are passed over, and the size limit bounds the memory a
            // picture can take.
            if (hex && fPictHex.size() < kMaxPictureHex) fPictHex.push_back(static_cast<char>(c));
            return;
        }
        // Flush() reads fRunState, so the old run has to go out before the new state is stored.
        if (!fRun.empty() && !SameFormat(s)) Flush();
        fRunState = s;
        fRun.push_back(c);
        fEndedWithPar = false;
    }

    // Compares only what is visible in the text; Uc, Skip and Destination do not split a run.
    bool SameFormat(const TState& s) const {
        return s.Bold == fRunState.Bold && s.Italic == fRunState.Italic && s.Underline == fRunState.Underline &&
               s.Strike == fRunState.Strike && s.Font == fRunState.Font && s.HalfPoints == fRunState.HalfPoints &&
               s.Color == fRunState.Color;
    }

    void Flush() {
        if (fRun.empty()) return;
        const TState& s = fRunState;
        QTextCharFormat f;
        // Weight, italics, underline and strike-out are set even when off, so that the run takes
        // nothing over from the text before it.
        f.setFontWeight(s.Bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.Italic);
        f.setFontUnderline(s.Underline);
        f.setFontStrikeOut(s.Strike);
        // A number missing from the font table leaves the family unset, and the document's default
        // font applies.
        if (const auto font = fFonts.find(s.Font); font != fFonts.end() && !font->second.isEmpty())
            f.setFontFamilies({font->second});
        // \fs counts half points: 21 is 10.5 points.
        if (s.HalfPoints > 0) f.setFontPointSize(s.HalfPoints / 2.0);
        if (s.Color > 0 && s.Color < static_cast<int>(fColors.size()) && fColors[s.Color].isValid())
            f.setForeground(fColors[s.Color]);
        fCursor.insertText(QString::fromStdU16String(fRun), f);
        fRun.clear();
    }

    // Works on the caret's block at the end of the paragraph, since alignment and list words may
    // come anywhere before its mark. It has to run before the next block is inserted.
    void ApplyParagraph() {
        QTextBlockFormat b = fCursor.blockFormat();
        b.setAlignment(fPara.Align);
        fCursor.setBlockFormat(b);
        if (fPara.List == lkNone) {
            // Forgetting the list makes a numbered paragraph after this one start a new list,
            // counting from 1.
            fList = nullptr;
            // A block made after a list paragraph starts in that list.
            if (QTextList* list = fCursor.block().textList()) {
                list->remove(fCursor.block());
                QTextBlockFormat plain = fCursor.blockFormat();
                // The indent is reset along with leaving the list, so that nothing of the list's
                // layout stays on the paragraph.
                plain.setIndent(0);
                fCursor.setBlockFormat(plain);
            }
            return;
        }
        const QTextListFormat::Style style =
            fPara.List == lkBullet ? QTextListFormat::ListDisc : QTextListFormat::ListDecimal;
        // Consecutive paragraphs of one kind join the same list, which keeps the numbers running;
        // a change of kind starts a new list.
        if (fList && fList->format().style() == style)
            fList->add(fCursor.block());
        else
            fList = fCursor.createList(style);
    }

    // The pending text and the format belong to the paragraph now ending, so the new block is
    // inserted last.
    void Par() {
        Flush();
        ApplyParagraph();
        fCursor.insertBlock();
        fEndedWithPar = true;
    }

    // Takes the position after the backslash and returns the first one not yet read. A non-letter
    // forms an escape of a single character; letters form a word with an optional number.
    std::size_t ControlWord(std::size_t i) {
        const std::size_t n = fRtf.size();
        if (i >= n) return i;
        const char c = fRtf[i];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            switch (c) {
            case '\\':
            case '{':
            case '}':
                Char(static_cast<char16_t>(c));
                return i + 1;
            case '\'': {
                if (i + 2 < n) {
                    const std::string hex = fRtf.substr(i + 1, 2);
                    // Two hex digits name a byte of the code page: \'e4 gives 0xE4, the letter ä.
                    // Digits that cannot be read give 0, which Char() drops.
                    Char(FromCp1252(static_cast<unsigned char>(std::strtol(hex.c_str(), nullptr, 16))));
                }
                return i + 3;
            }
            case '~':
                Char(u'\u00A0');
                return i + 1;
            case '_':
                Char(u'\u2011');
                return i + 1;
            case '*':
                // Remembered for the next control word, which Word() either knows or takes as a
                // reason to skip the group.
                fStarred = true;
                return i + 1;
            case '\r':
            case '\n':
                // A backslash before a line break counts as \par, but only in the text itself, not
                // inside tables or pictures.
                if (!S().Skip && S().Destination == TState::dNone) Par();
                return i + 1;
            default:
                return i + 1; // \- and others: nothing to show
            }
        }
        std::size_t j = i;
        while (j < n && std::isalpha(static_cast<unsigned char>(fRtf[j]))) ++j;
        const std::string word = fRtf.substr(i, j - i);
        bool hasParam = false;
        long param = 0;
        if (j < n && (fRtf[j] == '-' || std::isdigit(static_cast<unsigned char>(fRtf[j])))) {
            const std::size_t start = j;
            ++j;
            while (j < n && std::isdigit(static_cast<unsigned char>(fRtf[j]))) ++j;
            param = std::strtol(fRtf.substr(start, j - start).c_str(), nullptr, 10);
            hasParam = true;
        }
        // One blank after a control word is its delimiter and not text; a second blank is.
        if (j < n && fRtf[j] == ' ') ++j;
        Word(word, hasParam, param);
        return j;
    }

    // Applies one control word to the current group. The order of the tests matters: skipped
    // groups first, then the destinations known even with a star, then the picture's own words,
    // then unknown starred groups, and last the ordinary words.
    void Word(const std::string& w, bool hasParam, long p) {
        TState& s = S();
        // Taken and cleared at once, so that the star affects this word only, even in a skipped
        // group.
        const bool starred = fStarred;
        fStarred = false;
        if (s.Skip) return;
        static const char* const kSkipped[] = {"stylesheet",
                                               "info",
                                               "header",
                                               "footer",
                                               "headerl",
                                               "headerr",
                                               "footerl",
                                               "footerr",
                                               "object",
                                               "pntext",
                                               "listtext",
                                               "listtable",
                                               "listoverridetable",
                                               "rsidtbl",
                                               "generator",
                                               "themedata",
                                               "colorschememapping",
                                               "latentstyles",
                                               "datastore",
                                               "xmlnstbl",
                                               "fldinst",
                                               "pntxta",
                                               "pntxtb"};
        for (const char* d : kSkipped)
            if (w == d) {
                s.Skip = true;
                return;
            }
        // Written as \*\pn, so it has to be recognised before the starred test below would skip
        // the group.
        if (w == "pn") {
            s.Destination = TState::dPn;
            return;
        }
        if (w == "pict") {
            // The text before the picture must be in the document first, as EndGroup() inserts the
            // picture at the caret.
            Flush();
            s.Destination = TState::dPict;
            fPictHex.clear();
            fPictKnown = false;
            fPictWidthGoal = fPictHeightGoal = 0;
            return;
        }
        if (s.Destination == TState::dPict) {
            // the kinds a picture is read from, and its shown size; the other words of a picture are dropped
            if (w == "pngblip" || w == "jpegblip") fPictKnown = true;
            if (w == "picwgoal" && p > 0 && p < 1000000) fPictWidthGoal = p;
            if (w == "pichgoal" && p > 0 && p < 1000000) fPictHeightGoal = p;
            if (w == "bin") s.Skip = true; // binary data: the picture is left out
            // Returning here keeps every other word of the picture group from adding text or
            // changing formats.
            return;
        }
        if (starred) {
            s.Skip = true; // an ignorable destination we do not know
            return;
        }
        // A switch without a number or with a non-zero one turns on: \b and \b1 are bold, \b0 is
        // not.
        const bool on = !hasParam || p != 0;
        if (w == "fonttbl") {
            s.Destination = TState::dFonts;
        } else if (w == "colortbl") {
            s.Destination = TState::dColors;
        } else if (w == "f") {
            // Within the font table \f names the entry being defined; elsewhere it selects a font.
            if (s.Destination == TState::dFonts) {
                fFontIndex = static_cast<int>(p);
                fFontName16.clear();
            } else {
                s.Font = static_cast<int>(p);
            }
        } else if (w == "red") {
            // The flag tells an explicit black, all components 0, from an entry without
            // components.
            fRed = static_cast<int>(p), fColorSet = true;
        } else if (w == "green") {
            fGreen = static_cast<int>(p), fColorSet = true;
        } else if (w == "blue") {
            fBlue = static_cast<int>(p), fColorSet = true;
        } else if (s.Destination == TState::dPn) {
            if (w == "pnlvlblt") fPara.List = lkBullet;
            if (w == "pnlvlbody" || w == "pndec") fPara.List = lkNumber;
            // A list item after the last paragraph mark is a paragraph of its own, shown with its bullet even
            // when empty, not the empty block that mark leaves.
            if (fPara.List != lkNone) fEndedWithPar = false;
        } else if (w == "par") {
            Par();
        } else if (w == "line") {
            Char(u'\u2028');
        } else if (w == "tab") {
            Char(u'\t');
        } else if (w == "emdash") {
            Char(u'\u2014');
        } else if (w == "endash") {
            Char(u'\u2013');
        } else if (w == "bullet") {
            Char(u'\u2022');
        } else if (w == "lquote") {
            Char(u'\u2018');
        } else if (w == "rquote") {
            Char(u'\u2019');
        } else if (w == "ldblquote") {
            Char(u'\u201C');
        } else if (w == "rdblquote") {
            Char(u'\u201D');
        } else if (w == "u") {
            // The number is a signed 16-bit value, so code units from 0x8000 up arrive negative:
            // -3913 + 65536 = 61623, or 0xF0B7.
            long v = p < 0 ? p + 65536 : p;
            if (v >= 0 && v <= 0xFFFF) Char(static_cast<char16_t>(v));
            // Set after the call to Char(), which would otherwise swallow the character itself.
            fSkipChars = s.Uc;
        } else if (w == "uc") {
            s.Uc = static_cast<int>(p);
        } else if (w == "b") {
            s.Bold = on;
        } else if (w == "i") {
            s.Italic = on;
        } else if (w == "ul") {
            s.Underline = on;
        } else if (w == "ulnone") {
            s.Underline = false;
        } else if (w == "strike") {
            s.Strike = on;
        } else if (w == "fs") {
            s.HalfPoints = static_cast<int>(p);
        } else if (w == "cf") {
            s.Color = static_cast<int>(p);
        } else if (w == "plain") {
            s.Bold = s.Italic = s.Underline = s.Strike = false;
            s.HalfPoints = 0;
            s.Color = 0;
            s.Font = -1;
        } else if (w == "pard") {
            // Also ends membership in a list, so each list paragraph has to name its kind again
            // after \pard.
            fPara = TParagraph();
        } else if (w == "ql") {
            fPara.Align = Qt::AlignLeft;
        } else if (w == "qc") {
            fPara.Align = Qt::AlignHCenter;
        } else if (w == "qr") {
            fPara.Align = Qt::AlignRight;
        } else if (w == "qj") {
            fPara.Align = Qt::AlignJustify;
        } else if (w == "ls") {
            // The list table is skipped, so the kind behind \ls is not known here; a kind already
            // given by \pn is kept, otherwise a bullet is used.
            if (fPara.List == lkNone) fPara.List = lkBullet;
        }
        // any other control word: dropped, the text around it kept
    }

    const std::string& fRtf;
    QTextDocument& fDoc;
    QTextCursor fCursor;
    std::vector<TState> fStates;
    // The format of the characters waiting in fRun, which can differ from the current group's
    // state.
    TState fRunState;
    std::u16string fRun;
    TParagraph fPara;
    // Owned by the document; null when the last finished paragraph was not in a list.
    QTextList* fList = nullptr;
    std::map<int, QString> fFonts;
    int fFontIndex = 0;
    std::u16string fFontName16;
    std::vector<QColor> fColors;
    int fRed = 0, fGreen = 0, fBlue = 0;
    bool fColorSet = false;
    int fSkipChars = 0;
    bool fStarred = false;
    // True while nothing has followed the last paragraph mark; Run() then removes the empty block
    // which that mark opened.
    bool fEndedWithPar = false;
    std::string fPictHex;
    bool fPictKnown = false;
    long fPictWidthGoal = 0, fPictHeightGoal = 0;
};

// A picture of the document as an RTF picture group: JPEG data (PNG when it has transparent parts) in hex, with
// its shown size; empty when the document does not hold the picture.
std::string PictureGroup(const QTextDocument& document, const QTextImageFormat& format) {
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
    QImage image = resource.canConvert<QImage>() ? resource.value<QImage>() : QImage();
    // The document may hold the picture as a pixmap instead of an image.
    if (image.isNull() && resource.canConvert<QPixmap>()) image = resource.value<QPixmap>().toImage();
    if (image.isNull()) return std::string();
    // Decided by the image's format, as JPEG has no alpha channel to keep.
    const bool png = image.hasAlphaChannel();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!(png ? image.save(&buffer, "PNG") : image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG")))
        return std::string();
    const double w = format.width() > 0 ? format.width() : image.width();
    const double h = format.height() > 0 ? format.height() : image.height();
    // \picw and \pich give the pixels of the image, the goals its shown size in twips. A width of
    // 200 is written as 200 * 15 = 3000, which the reader divides by 15 again; the added 0.5
    // rounds.
    std::string out = std::string("{\\pict") + (png ? "\\pngblip" : "\\jpegblip") + "\\picw" +
                      std::to_string(image.width()) + "\\pich" + std::to_string(image.height()) + "\\picwgoal" +
                      std::to_string(static_cast<long>(w * kTwipsPerPixel + 0.5)) + "\\pichgoal" +
                      std::to_string(static_cast<long>(h * kTwipsPerPixel + 0.5)) + "\n";
    const QByteArray hex = bytes.toHex();
    // Broken into lines of 128 digits; the reader passes over line breaks.
    for (qsizetype i = 0; i < hex.size(); i += 128) out += hex.mid(i, 128).toStdString() + "\n";
    return out + "}";
}

void Escape(std::string& out, const QString& text) {
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == u'\t') {
            // The blank ends the control word and is not part of the text.
            out += "\\tab ";
        } else if (c == u'\u2028') {
            out += "\\line ";
        } else if (c == u'\u00A0') {
            out += "\\~";
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else if (c >= 0x20) {
            const unsigned char b = ToCp1252(c);
            char buf[24];
            if (b)
                std::snprintf(buf, sizeof buf, "\\u%d\\'%02x", static_cast<int>(static_cast<std::int16_t>(c)), b);
            else
                std::snprintf(buf, sizeof buf, "\\u%d?", static_cast<int>(static_cast<std::int16_t>(c)));
            out += buf;
        }
    }
}

} // namespace

bool HLIsRTF(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\r' || text[i] == '\n')) ++i;
    // At the end of the text, the comparison sees an empty rest and fails, so empty or blank input
    // is not RTF.
    return text.compare(i, 5, "{\\rtf") == 0;
}

bool HLRTFToDocument(const std::string& rtf, QTextDocument& document) {
    // Cleared before the check, so the old content is gone even when false is returned.
    document.clear();
    if (!HLIsRTF(rtf)) return false;
    TReader(rtf, document).Run();
    return true;
}

std::string HLDocumentToRTF(const QTextDocument& document) {
    std::vector<QString> fonts;
    std::vector<QColor> colors;
    // Returns the number of a family, adding it on first use. The numbers go into the body at
    // once, so entries must not be reordered afterwards.
    const auto fontIndex = [&](const QString& family) {
        for (std::size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i] == family) return static_cast<int>(i);
        fonts.push_back(family);
        return static_cast<int>(fonts.size() - 1);
    };
    // Counts from 1, because entry 0 of the written table is the empty default colour.
    const auto colorIndex = [&](const QColor& color) {
        for (std::size_t i = 0; i < colors.size(); ++i)
            if (colors[i] == color) return static_cast<int>(i + 1);
        colors.push_back(color);
        return static_cast<int>(colors.size());
    };
    // Registered first so that the default font gets number 0, the one \deff0 refers to.
    fontIndex(document.defaultFont().family());
    std::string body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The mark stands between paragraphs, so three blocks have two marks.
        if (block != document.begin()) body += "\\par\n";
        // Paragraph settings would otherwise carry over; left alignment and no list follow from
        // this word alone.
        body += "\\pard";
        switch (block.blockFormat().alignment() & Qt::AlignHorizontal_Mask) {
        case Qt::AlignHCenter:
            body += "\\qc";
            break;
        case Qt::AlignRight:
            body += "\\qr";
            break;
        case Qt::AlignJustify:
            body += "\\qj";
            break;
        default:
            break;
        }
        if (const QTextList* list = block.textList()) {
            const bool bullet = list->format().style() == QTextListFormat::ListDisc ||
                                list->format().style() == QTextListFormat::ListCircle ||
                                list->format().style() == QTextListFormat::ListSquare;
            // The \pntext group holds the bullet or number as plain text for readers that do not
            // know \pn. TReader skips it and takes the kind from \pnlvlblt or \pnlvlbody.
            // itemNumber() counts from 0, hence the added 1.
            body += bullet ? "{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li720"
                           : "{\\pntext " + std::to_string(list->itemNumber(block) + 1) +
                                 ".\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnindent0{\\pntxta .}}\\fi-360\\li720";
        }
        // Ends the last control word, so that the paragraph's text cannot be read as part of it.
        body += ' ';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            const QTextCharFormat f = fragment.charFormat();
            if (f.isImageFormat()) {
                // one picture for each of the fragment's characters
                const std::string picture = PictureGroup(document, f.toImageFormat());
                for (int n = 0; n < fragment.length(); ++n) body += picture;
                continue;
            }
            std::string words;
            if (f.fontWeight() >= QFont::Bold) words += "\\b";
            if (f.fontItalic()) words += "\\i";
            if (f.fontUnderline()) words += "\\ul";
            if (f.fontStrikeOut()) words += "\\strike";
            const QStringList families = f.fontFamilies().toStringList();
            if (!families.isEmpty()) words += "\\f" + std::to_string(fontIndex(families.front()));
            // In half points, rounded: 10.5 points give 21.
            if (f.fontPointSize() > 0) words += "\\fs" + std::to_string(static_cast<int>(f.fontPointSize() * 2 + 0.5));
            if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
                words += "\\cf" + std::to_string(colorIndex(f.foreground().color()));
            // The braces confine the format to this fragment. The blank is written only after
            // control words, since without them it would be read as text.
            body += '{' + words + (words.empty() ? "" : " ");
            Escape(body, fragment.text());
            body += '}';
        }
    }
    // An empty last paragraph (not a list item) ends with its mark, or a reader takes it for the empty block that
    // the mark after the last paragraph leaves.
    const QTextBlock last = document.lastBlock();
    // For the blocks "a" and "" two marks are written: the reader makes three blocks from them and
    // removes the last, which leaves the two.
    if (document.blockCount() > 1 && last.text().isEmpty() && !last.textList()) body += "\\par\n";
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        rtf += "{\\f" + std::to_string(i) + "\\fnil ";
        Escape(rtf, fonts[i]);
        rtf += ";}";
    }
    // The bare semicolon is entry 0, the default colour, which moves the collected colours to 1
    // and up.
    rtf += "}{\\colortbl ;";
    for (const QColor& c : colors)
        rtf += "\\red" + std::to_string(c.red()) + "\\green" + std::to_string(c.green()) + "\\blue" +
               std::to_string(c.blue()) + ";";
    rtf += "}\\viewkind4\\uc1\n" + body + "}";
    return rtf;
}

} // namespace hl
