/*
 * Turns a rich-text document into prepared report pages by letting Qt lay out a clone and reading
 * the geometry back. The constructor fixes the resolution and page size, and Pages() then creates
 * the empty pages, walks the blocks for text, pictures and rules, and finally walks the frames for
 * table borders. Everything is measured in the coordinates of one tall document, and Put() assigns
 * each item to its page. The pages must therefore exist before the first item is put.
 */
#include "screens/documents/widgets/HLRichTextPages.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace hl {

namespace {

// A4 in report units.
constexpr double kPageWidthCm = 21.0, kPageHeightCm = 29.7;

std::uint32_t Rgb(const QColor& color) {
    return (static_cast<std::uint32_t>(color.red()) << 16) | (static_cast<std::uint32_t>(color.green()) << 8) |
           static_cast<std::uint32_t>(color.blue());
}

THLRPFont FontOf(const QTextCharFormat& format, const QFont& fallback) {
    // Properties the run does not set itself come from the fallback font, here the document's
    // default.
    const QFont f = format.font().resolve(fallback);
    THLRPFont font;
    font.Name = f.family().toStdString();
    // A font sized in pixels reports a point size of -1, hence the 10 points.
    font.Size = f.pointSizeF() > 0 ? f.pointSizeF() : 10;
    // One bit for each attribute: bold and underlined text gives 1 | 4 = 5.
    font.Style = (f.bold() ? 1 : 0) | (f.italic() ? 2 : 0) | (f.underline() ? 4 : 0) | (f.strikeOut() ? 8 : 0);
    font.Color = format.foreground().style() != Qt::NoBrush ? Rgb(format.foreground().color()) : 0;
    return font;
}

class TPager {
public:
    TPager(const QTextDocument& source, const std::string& pictureFolder)
        : fSource(source), fFolder(QString::fromStdString(pictureFolder)) {
        fDevice.setDotsPerMeterX(3780); // 96 dots per inch: a layout pixel is a report unit
        fDevice.setDotsPerMeterY(3780);
        // The page size and device are set on the clone, as they would change the layout of the
        // caller's document. Pictures are still looked up in the source.
        fDocument.reset(source.clone());
        fDocument->setDefaultFont(source.defaultFont());
        // Makes the layout convert point sizes at the device's 96 dots per inch: 12 points become
        // 16 pixels. Without it the result would depend on the screen.
        fDocument->documentLayout()->setPaintDevice(&fDevice);
        fPageWidth = kPageWidthCm * kHLRPUnitsPerCm;
        fPageHeight = kPageHeightCm * kHLRPUnitsPerCm;
        fDocument->setDocumentMargin(kHLRichTextPageMarginCm * kHLRPUnitsPerCm);
        // With a page height set, the layout breaks lines over pages, and page i begins at i *
        // fPageHeight in document coordinates.
        fDocument->setPageSize(QSizeF(fPageWidth, fPageHeight));
    }

    THLRPPrepared Pages() {
        THLRPPrepared out;
        if (fSource.isEmpty()) return out;
        const int count = std::max(1, fDocument->documentLayout()->pageCount());
        for (int i = 0; i < count; ++i)
            out.Pages.push_back({"Page" + std::to_string(i + 1), fPageWidth, fPageHeight, {}});
        fOut = &out;
        for (QTextBlock block = fDocument->begin(); block.isValid(); block = block.next()) Block(block);
        // Cell borders come after the whole text, so on each page they follow the text and picture
        // items.
        Frames(fDocument->rootFrame());
        return out;
    }

private:
    // The item on the page of its top, moved to that page's coordinates.
    void Put(THLRPDrawItem item) {
        // An item at 2.5 page heights goes to page index 2 and ends up half a page down. The clamp
        // keeps items slightly above the first page or below the last one on an existing page.
        const int page =
            std::clamp(static_cast<int>(std::floor(item.Y / fPageHeight)), 0, static_cast<int>(fOut->Pages.size()) - 1);
        item.Y -= page * fPageHeight;
        fOut->Pages[static_cast<std::size_t>(page)].Items.push_back(std::move(item));
    }

    void Block(const QTextBlock& block) {
        // In document coordinates, whereas the line positions used below are relative to the
        // block.
        const QRectF at = fDocument->documentLayout()->blockBoundingRect(block);
        const QTextLayout* layout = block.layout();
        // A block with this property is a horizontal rule; it yields one line at its middle,
        // between the margins, and no text.
        if (block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
            THLRPDrawItem line;
            line.Kind = THLRPDrawKind::Line;
            line.X = fDocument->documentMargin();
            line.Y = at.center().y();
            line.W = fPageWidth - 2 * fDocument->documentMargin();
            line.Frame.Color = 0xC0C0C0; // silver
            Put(line);
            return;
        }
        if (!layout) return;
        const QString text = block.text();
        for (int l = 0; l < layout->lineCount(); ++l) {
            const QTextLine line = layout->lineAt(l);
            const int from = line.textStart(), till = line.textStart() + line.textLength();
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                // Cuts the fragment to the part that lies on this line, in positions relative to
                // the block. With a line of 0 to 40 and a fragment of 30 to 50, this line gets 30
                // to 40 and the next line the rest.
                const int start = std::max(from, fragment.position() - block.position());
                const int end = std::min(till, fragment.position() - block.position() + fragment.length());
                if (start >= end) continue;
                const double x = at.left() + line.cursorToX(start);
                const double w = line.cursorToX(end) - line.cursorToX(start);
                const QTextCharFormat format = fragment.charFormat();
                if (format.isImageFormat()) {
                    // Pictures stand on the text's baseline, so the baseline is passed instead of
                    // the line's top.
                    Picture(format.toImageFormat(), x, at.top() + line.y() + line.ascent());
                    continue;
                }
                QString part = text.mid(start, end - start);
                part.remove(QChar::ObjectReplacementCharacter);
                // Blank runs need no item: each run's X comes from the layout, so the text after
                // them keeps its place.
                if (part.trimmed().isEmpty()) continue;
                THLRPDrawItem item;
                item.Kind = THLRPDrawKind::Text;
                item.X = x;
                item.Y = at.top() + line.y();
                item.W = w + 2; // the last glyph's overhang
                item.H = line.height();
                item.Text = part.toStdString();
                item.Font = FontOf(format, fDocument->defaultFont());
                // The lines are already broken by the layout; wrapping again could split a run
                // whose width differs slightly on the output.
                item.WordWrap = false;
                if (format.background().style() != Qt::NoBrush) item.Fill = Rgb(format.background().color());
                Put(item);
            }
        }
    }

    void Picture(const QTextImageFormat& format, double x, double baseline) {
        QImage image = fSource.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
        if (image.isNull()) return;
        // A size missing in the format is taken from the image's own pixels, each side for itself.
        const double w = format.width() > 0 ? format.width() : image.width();
        const double h = format.height() > 0 ? format.height() : image.height();
        // The numbering starts at picture1.png for each TPager, so two documents whose pages are
        // in use at the same time need separate folders.
        const QString file = QDir(fFolder).filePath(QString("picture%1.png").arg(++fPictures));
        if (!image.save(file, "PNG")) return;
        THLRPDrawItem item;
        item.Kind = THLRPDrawKind::Picture;
        item.X = x;
        item.Y = baseline - h;
        item.W = w;
        item.H = h;
        item.Text = file.toStdString();
        // Width and height may have been set independently, so the picture has to fill the box
        // exactly.
        item.KeepAspect = false;
        Put(item);
    }

    // The cells of the tables with a border, framed; the tables inside tables too.
    void Frames(QTextFrame* frame) {
        for (QTextFrame* child : frame->childFrames()) {
            if (auto* table = qobject_cast<QTextTable*>(child)) Table(*table);
            // Descends into each child, bordered or not, as a table without a border can contain
            // one that has it.
            Frames(child);
        }
    }

    void Table(QTextTable& table) {
        const QTextTableFormat format = table.format();
        if (format.border() <= 0 || format.borderStyle() == QTextFrameFormat::BorderStyle_None) return;
        const QRectF outer = fDocument->documentLayout()->frameBoundingRect(&table);
        // The distance from a cell's text to the line between cells: the padding plus half the
        // spacing, the other half belonging to the neighbour.
        const double padding = format.cellPadding() + format.cellSpacing() / 2;
        // the cells' edges from their text: a column starts where its leftmost text does, a row where its highest
        std::vector<double> left(static_cast<std::size_t>(table.columns()), outer.right());
        // Starts at the far edge, so that the minimum below can only move it towards the table's
        // start.
        std::vector<double> top(static_cast<std::size_t>(table.rows()), outer.bottom());
        for (int r = 0; r < table.rows(); ++r)
            for (int c = 0; c < table.columns(); ++c) {
                const QTextTableCell cell = table.cellAt(r, c);
                // For a position covered by a merged cell, cellAt() returns that cell with its own
                // first row and column, which differ from r and c.
                if (cell.row() != r || cell.column() != c) continue; // a merged cell counts once
                const QRectF text =
                    fDocument->documentLayout()->blockBoundingRect(fDocument->findBlock(cell.firstPosition()));
                left[static_cast<std::size_t>(c)] = std::min(left[static_cast<std::size_t>(c)], text.left() - padding);
                top[static_cast<std::size_t>(r)] = std::min(top[static_cast<std::size_t>(r)], text.top() - padding);
            }
        // The frame's rectangle includes the table's margin, which lies outside the last cells.
        const double inset = format.margin();
        for (int r = 0; r < table.rows(); ++r)
            for (int c = 0; c < table.columns(); ++c) {
                const QTextTableCell cell = table.cellAt(r, c);
                if (cell.row() != r || cell.column() != c) continue;
                // One past the cell's end. In a table of three columns, a cell at column 1
                // spanning two gives 3, so its right side is the table's edge; spanning one gives
                // 2, the start of column 2.
                const int lastColumn = c + cell.columnSpan(), lastRow = r + cell.rowSpan();
                THLRPDrawItem box;
                box.Kind = THLRPDrawKind::Rect;
                box.X = left[static_cast<std::size_t>(c)];
                box.Y = top[static_cast<std::size_t>(r)];
                box.W = (lastColumn < table.columns() ? left[static_cast<std::size_t>(lastColumn)]
                                                      : outer.right() - inset) -
                        box.X;
                box.H =
                    (lastRow < table.rows() ? top[static_cast<std::size_t>(lastRow)] : outer.bottom() - inset) - box.Y;
                box.Frame.Lines = 15;
                box.Frame.Width = format.border();
                box.Frame.Color = Rgb(format.borderBrush().color());
                Put(box);
            }
    }

    const QTextDocument& fSource;
    QString fFolder;
    // Carries only the resolution and is never painted on. It is declared before fDocument, whose
    // layout keeps a pointer to it, and so is destroyed after it.
    QImage fDevice{1, 1, QImage::Format_RGB32};
    std::unique_ptr<QTextDocument> fDocument;
    double fPageWidth = 0, fPageHeight = 0;
    // Points to the local result of Pages() and is valid only while that method runs.
    THLRPPrepared* fOut = nullptr;
    int fPictures = 0;
};

} // namespace

THLRPPrepared HLRichTextPages(const QTextDocument& document, const std::string& pictureFolder) {
    return TPager(document, pictureFolder).Pages();
}

} // namespace hl
