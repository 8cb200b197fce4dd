/*
 * Paints prepared pages with Qt, in report units of 1/96 inch. HLRPPaintPage is the shared drawing
 * routine: HLRPRenderPage gives it a scaled image and HLRPExportPDF a PDF writer set to 96 dpi, so
 * both show the same layout. Items are painted in list order, later ones over earlier ones.
 * HLRPPaintPage expects the application object to exist already, which its two callers here ensure
 * first.
 */
#include "reporting/engine/HLRPRender.h"
#include "platform/HLFileContent.h"
#include "reporting/engine/HLRPTextDocument.h"
#include <QBuffer>

#include <qrencode.h>

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextDocument>

#include <filesystem>

namespace hl {

// Does nothing when an application object already exists, so a host program keeps its own.
void HLRPEnsureGuiApplication() {
    if (QGuiApplication::instance()) return;
    // The offscreen platform lets this run without a display; a platform chosen in the environment
    // wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QGuiApplication keeps referring to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "hl_reporting";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process, as Qt's own parts expect.
    new QGuiApplication(argc, argv);
}

// Looks up a file by its last name part directly in the folder; an empty result means there is no
// such regular file.
std::string HLRPFileInFolder(const std::string& folder, const std::string& name) {
    namespace fs = std::filesystem;
    std::string base = name;
    // Both kinds of slash count on every platform: "img\logo.png" and "img/logo.png" both give
    // "logo.png", while a name ending in a slash leaves nothing and is refused.
    const std::size_t slash = base.find_last_of("/\\");
    if (slash != std::string::npos) base = base.substr(slash + 1);
    if (base.empty() || base == "." || base == ".." || folder.empty()) return {};
    std::error_code ec;
    const fs::path path = fs::path(folder) / base;
    // With the error code passed in, a failing lookup counts as no file instead of throwing.
    if (!fs::is_regular_file(path, ec)) return {};
    return path.string();
}

// Size stays 0 for an empty text or one that cannot be encoded, and callers test for that. An
// unknown level letter means M.
THLRPQRMatrix HLRPEncodeQR(const std::string& text, char errorLevel) {
    THLRPQRMatrix m;
    if (text.empty()) return m;
    const QRecLevel level = errorLevel == 'L'   ? QR_ECLEVEL_L
                            : errorLevel == 'Q' ? QR_ECLEVEL_Q
                            : errorLevel == 'H' ? QR_ECLEVEL_H
                                                : QR_ECLEVEL_M;
    // Version 0 lets the library choose the smallest symbol that fits the data.
    QRcode* code =
        QRcode_encodeData(static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.data()), 0, level);
    if (!code) return m;
    m.Size = code->width;
    m.Modules.resize(static_cast<std::size_t>(m.Size * m.Size));
    // The lowest bit of each library byte tells dark from light; the other bits describe the
    // module's role and are masked off.
    for (int i = 0; i < m.Size * m.Size; ++i) m.Modules[static_cast<std::size_t>(i)] = code->data[i] & 1;
    QRcode_free(code);
    return m;
}

namespace {

QColor ToColor(std::uint32_t rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

QPen FramePen(const THLRPFrame& f) {
    QPen pen(ToColor(f.Color));
    // A width of 0 would give Qt's cosmetic pen, one device pixel at any scale, so it becomes 1
    // unit.
    pen.setWidthF(f.Width > 0 ? f.Width : 1);
    static const Qt::PenStyle kStyles[] = {Qt::SolidLine,      Qt::DashLine,  Qt::DotLine, Qt::DashDotLine,
                                           Qt::DashDotDotLine, Qt::SolidLine, Qt::DotLine, Qt::SolidLine};
    // Styles outside 0 to 7 are drawn solid.
    pen.setStyle(kStyles[(f.Style >= 0 && f.Style < 8) ? f.Style : 0]);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Lines is a set of bits: 1 left, 2 right, 4 top, 8 bottom, so 12 draws just the top and bottom
// edges.
void PaintFrame(QPainter& p, const THLRPDrawItem& item) {
    if (!item.Frame.Lines) return;
    p.setPen(FramePen(item.Frame));
    const double l = item.X, t = item.Y, r = item.X + item.W, b = item.Y + item.H;
    if (item.Frame.Lines & 1) p.drawLine(QPointF(l, t), QPointF(l, b));
    if (item.Frame.Lines & 2) p.drawLine(QPointF(r, t), QPointF(r, b));
    if (item.Frame.Lines & 4) p.drawLine(QPointF(l, t), QPointF(r, t));
    if (item.Frame.Lines & 8) p.drawLine(QPointF(l, b), QPointF(r, b));
}

void PaintQR(QPainter& p, const THLRPDrawItem& item) {
    const THLRPQRMatrix m = HLRPEncodeQR(item.Text, item.ErrorLevel);
    if (m.Size == 0) return;
    double side = std::min(item.W, item.H);
    // Keeps 14 units below the code for its text: a 100 x 100 item gets a code 86 units wide.
    if (item.ShowText) side = std::min(side, item.H - 14);
    const double module = side / m.Size;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // Each module is drawn 0.02 units larger than its cell, so that neighbours overlap and
    // rounding leaves no fine gaps between them.
    for (int y = 0; y < m.Size; ++y)
        for (int x = 0; x < m.Size; ++x)
            if (m.Dark(x, y))
                p.drawRect(QRectF(item.X + x * module, item.Y + y * module, module + 0.02, module + 0.02));
    if (item.SwissCross) {
        // The Swiss cross: 7 mm white-framed black square with a white cross, in the centre of the 46 mm code.
        const double unitsPerMm = 96.0 / 25.4 * side / (46 * 96.0 / 25.4);
        // Sizes follow the code's real side: at 184 units a millimetre is 4 units, the white
        // square 28, the black one 24. It covers modules, which the code's error correction has to
        // make up for.
        const double s = 7 * unitsPerMm, cx = item.X + side / 2, cy = item.Y + side / 2;
        p.setBrush(Qt::white);
        p.drawRect(QRectF(cx - s / 2, cy - s / 2, s, s));
        const double inner = s * 6 / 7;
        p.setBrush(Qt::black);
        p.drawRect(QRectF(cx - inner / 2, cy - inner / 2, inner, inner));
        p.setBrush(Qt::white);
        const double arm = inner * 0.6, thick = inner * 0.18;
        p.drawRect(QRectF(cx - arm / 2, cy - thick / 2, arm, thick));
        p.drawRect(QRectF(cx - thick / 2, cy - arm / 2, thick, arm));
    }
    if (item.ShowText) {
        // The modules were drawn with no pen, so one must be set again or the text would not show.
        p.setPen(Qt::black);
        p.setFont(HLRPQFont(item.Font));
        p.drawText(QRectF(item.X, item.Y + side, side, item.H - side), Qt::AlignHCenter | Qt::AlignTop,
                   QString::fromStdString(item.Text));
    }
}

} // namespace

// The outer save and restore give the caller its painter back unchanged, including the hints set
// here.
void HLRPPaintPage(QPainter& p, const THLRPPreparedPage& page) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const THLRPDrawItem& item : page.Items) {
        const QRectF rect(item.X, item.Y, item.W, item.H);
        switch (item.Kind) {
        case THLRPDrawKind::Line: {
            THLRPFrame f = item.Frame;
            // A line with neither colour nor edge bits is drawn grey; black with edge bits set
            // stays black.
            if (f.Color == 0 && f.Lines == 0) f.Color = 0x808080;
            p.setPen(FramePen(f));
            // Lines run along the top or the left edge, never diagonally: 200 x 1 is horizontal, 1
            // x 200 vertical, and equal sides count as horizontal.
            if (item.W >= item.H)
                p.drawLine(QPointF(item.X, item.Y), QPointF(item.X + item.W, item.Y));
            else
                p.drawLine(QPointF(item.X, item.Y), QPointF(item.X, item.Y + item.H));
            break;
        }
        case THLRPDrawKind::Rect: {
            // Either an edge bit or a positive width brings the outline, which then runs round the
            // whole shape.
            p.setPen(item.Frame.Lines || item.Frame.Width > 0 ? FramePen(item.Frame) : QPen(Qt::NoPen));
            p.setBrush(item.Fill ? QBrush(ToColor(*item.Fill)) : QBrush(Qt::NoBrush));
            if (item.Curve > 0)
                p.drawRoundedRect(rect, item.Curve * 4, item.Curve * 4);
            else
                p.drawRect(rect);
            p.setBrush(Qt::NoBrush);
            break;
        }
        case THLRPDrawKind::QRCode:
            PaintQR(p, item);
            break;
        case THLRPDrawKind::Picture: {
            // Text holds the picture's file name here; a file that cannot be loaded leaves its
            // place empty.
            QImage image(QString::fromStdString(item.Text));
            if (image.isNull()) break;
            QSizeF size = image.size();
            // With the aspect kept, a 400 x 200 picture in a 100 x 100 box becomes 100 x 50,
            // placed at the top left corner.
            size.scale(rect.size(), item.KeepAspect ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
            p.drawImage(QRectF(rect.topLeft(), size), image);
            break;
        }
        case THLRPDrawKind::Text:
        case THLRPDrawKind::Html: {
            if (item.Fill) p.fillRect(rect, ToColor(*item.Fill));
            // The fill covers the whole box, while the text keeps the gaps on all four sides.
            const QRectF inner = rect.adjusted(item.GapX, item.GapY, -item.GapX, -item.GapY);
            if (item.Kind == THLRPDrawKind::Text) {
                p.setFont(HLRPQFont(item.Font));
                p.setPen(ToColor(item.Font.Color));
                p.drawText(inner, HLRPTextFlags(item.HAlign, item.VAlign, item.WordWrap),
                           QString::fromStdString(item.Text));
            } else {
                THLRPTextDocument doc;
                HLRPPrepareTextDocument(doc, item, inner.width());
                double dy = 0;
                const double h = doc.size().height();
                // For a box 100 high and a text 40 high, centring gives 30 and bottom alignment
                // 60. A text 120 high would get a negative offset, which is raised to 0 below so
                // that its beginning stays visible.
                if (item.VAlign == 2)
                    dy = (inner.height() - h) / 2;
                else if (item.VAlign == 1)
                    dy = inner.height() - h;
                // This save confines the shift to the document; the frame after it is drawn in
                // page coordinates.
                p.save();
                p.translate(inner.left(), inner.top() + std::max(0.0, dy));
                QAbstractTextDocumentLayout::PaintContext ctx;
                ctx.palette.setColor(QPalette::Text, ToColor(item.Font.Color));
                // The clip is in document coordinates and grows to the text's height, so lines
                // beyond the box are still drawn.
                ctx.clip = QRectF(0, 0, inner.width(), std::max(inner.height(), h));
                doc.documentLayout()->draw(&p, ctx);
                p.restore();
            }
            // Drawn last, so that fill and text do not cover the border.
            PaintFrame(p, item);
            break;
        }
        }
    }
    p.restore();
}

QImage HLRPRenderPage(const THLRPPreparedPage& page, double dpi) {
    HLRPEnsureGuiApplication();
    const double scale = dpi / 96.0;
    // Adding 0.5 rounds to the nearest pixel: a page 794 wide at 192 dpi gives 1588.
    QImage image(static_cast<int>(page.Width * scale + 0.5), static_cast<int>(page.Height * scale + 0.5),
                 QImage::Format_RGB32);
    // 3780 dots a metre is about 96 dpi, whatever dpi was asked for. The painter's scale does the
    // enlarging; a higher density here would enlarge fonts sized in points a second time.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    // A new QImage holds undefined pixels, so the background has to be filled.
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(scale, scale);
    HLRPPaintPage(p, page);
    return image;
}

bool HLRPExportPDF(const THLRPPrepared& report, const std::string& fileName, const THLRPPDFOptions& options) {
    HLRPEnsureGuiApplication();
    if (report.Pages.empty()) return false;
    // The document is gathered in memory, so a failure while painting leaves the target file
    // untouched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b); // fonts embedded, no transparency, sRGB intent
    // At 96 dpi one device unit equals one report unit, so the painter needs no scale.
    writer.setResolution(96);
    writer.setTitle(QString::fromStdString(options.Title));
    writer.setCreator(QString::fromStdString(options.Creator));
    auto pageSize = [](const THLRPPreparedPage& page) {
        // A width of 794 units becomes about 210.08 mm. The exact match keeps Qt from replacing
        // the size with a standard one close to it.
        return QPageSize(QSizeF(page.Width * 25.4 / 96.0, page.Height * 25.4 / 96.0), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    };
    writer.setPageSize(pageSize(report.Pages[0]));
    // Without margins the painter's origin is the corner of the paper, as the item positions
    // expect.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p;
    if (!p.begin(&writer)) return false;
    for (std::size_t i = 0; i < report.Pages.size(); ++i) {
        if (i > 0) {
            // The new size takes effect with the next page, so it must be set before newPage().
            writer.setPageSize(pageSize(report.Pages[i]));
            writer.newPage();
        }
        HLRPPaintPage(p, report.Pages[i]);
    }
    // Ending the painter completes the PDF in the buffer, so it has to come before the bytes are
    // written out.
    if (!p.end()) return false;
    return HLWriteFileAtomically(fileName, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                 HLUserFileMode());
}

} // namespace hl
