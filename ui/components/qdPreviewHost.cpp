/*
 * Picks a viewer for a file and switches to it, and lets the user cut a picture down by dragging a
 * rectangle. A document number is resolved through the database to a file, exported to a temporary
 * one for the stored types, and then takes the same path as a plain file name. SetFileName sets
 * fKind, fills the matching viewer and only then selects the page of the stack, because loading
 * can still turn fKind back to pkNone. The crop dialog keeps its current picture in fPicture; each
 * drag replaces it, and the caller reads it back after exec().
 */
#include "ui/components/qdPreviewHost.h"

#include "core/qdFuncsFiles.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "model/documents/HLFuncsDMS.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <poppler-qt6.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRubberBand>
#include <QScreen>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace hl {
namespace {

// What Qt can decode depends on the image plugins present at run time, so the list is asked of
// QImageReader and not fixed here.
std::vector<std::string> ImageFormats() {
    std::vector<std::string> formats;
    for (const QByteArray& f : QImageReader::supportedImageFormats()) formats.push_back(f.toLower().toStdString());
    return formats;
}

} // namespace

// --- TqdHLHostPreviewHandler ------------------------------------------------------------------------------------

TqdHLHostPreviewHandler::TqdHLHostPreviewHandler(QWidget* parent) : QWidget(parent) {
    fStack = new QStackedLayout(this);
    fEmpty = new QWidget(this);
    // The empty page lets mouse events through to the host, which also draws the "no preview" text
    // itself in paintEvent.
    fEmpty->setAttribute(Qt::WA_TransparentForMouseEvents);
    fImageArea = new QScrollArea(this);
    fImage = new QLabel(fImageArea);
    fImage->setAlignment(Qt::AlignCenter);
    fImageArea->setWidget(fImage);
    fImageArea->setWidgetResizable(true);
    fText = new QPlainTextEdit(this);
    fText->setReadOnly(true);
    fStack->addWidget(fEmpty);
    fStack->addWidget(fImageArea);
    fPdfArea = new QScrollArea(this);
    fPdf = new QWidget(fPdfArea);
    new QVBoxLayout(fPdf);
    fPdfArea->setWidget(fPdf);
    fPdfArea->setWidgetResizable(true);
    fStack->addWidget(fEmpty);
    fStack->addWidget(fImageArea);
    fStack->addWidget(fText);
    fStack->addWidget(fPdfArea);
}

// Called for every kind of file, so the pages of an earlier PDF are freed even when the new file
// is a picture or text. Sets fKind back to pkNone when nothing can be rendered; SetFileName relies
// on that when it chooses the stack page afterwards.
void TqdHLHostPreviewHandler::ShowPdf() {
    QLayout* pages = fPdf->layout();
    // A layout item does not own its widget, so label and item are deleted separately. takeAt
    // shifts the rest down, which is why index 0 is taken until it returns null.
    while (QLayoutItem* item = pages->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    fPdfPages = 0;
    if (fKind != pkPdf) return;
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(HLQ(fFileName));
    // A document that cannot be parsed or still needs a password counts as having no preview.
    if (!document || document->isLocked()) {
        fKind = pkNone;
        return;
    }
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    // The pages are rendered at once and kept as pixmaps, so the limit bounds both the waiting
    // time and the memory for long documents.
    const int count = std::min(document->numPages(), kPreviewPdfMaxPages);
    for (int i = 0; i < count; ++i) {
        const std::unique_ptr<Poppler::Page> page = document->page(i);
        // At 96 dpi a page of 8.5 x 11 inches becomes 816 x 1056 pixels. A page that cannot be
        // loaded or rendered is skipped and not counted, so fPdfPages can be lower than count.
        const QImage image = page ? page->renderToImage(96, 96) : QImage();
        if (image.isNull()) continue;
        auto* label = new QLabel(fPdf);
        label->setAlignment(Qt::AlignHCenter);
        label->setPixmap(QPixmap::fromImage(image));
        pages->addWidget(label);
        ++fPdfPages;
    }
    if (fPdfPages == 0) fKind = pkNone;
}

void TqdHLHostPreviewHandler::SetDocument_Nr(const std::string& documentNr, THLADConnection* connection) {
    // The number is remembered before anything is loaded, so setting the same one again does not
    // repeat the query or the export.
    if (documentNr == fDocumentNr) return;
    fDocumentNr = documentNr;
    if (documentNr.empty() || !connection) {
        SetFileName(std::string());
        return;
    }
    BeginWaitCursor();
    // The destructor restores the cursor on every way out, the early returns and a raised query
    // error included.
    struct TEnd {
        ~TEnd() { EndWaitCursor(); }
    } end;
    THLADConnection* c = connection;
    THLDBParams params;
    params.Add("document_nr", Variant(documentNr));
    THLDBQueryPtr q = HLDBOpenSql(
        c, "select filename, type, document_nr from documents where document_nr = :document_nr", params, false);
    if (!q || q->IsEmpty()) return;
    std::string file = q->FieldByName("filename").AsString();
    // The hint is set before file may be replaced by the temporary path, so the user sees the
    // stored name.
    setToolTip(HLQ(file));
    const int type = q->FieldByName("type").AsInteger();
    if (type == dtDatabase || type == dtDatabaseReadOnly) {
        // The extension is carried over because SetFileName gives HLPreviewKind only the name and
        // the format list to decide on.
        const std::string target = CreateTempFileName(std::filesystem::path(file).extension().string(), true);
        file = SaveDocumentToFile(documentNr, target, false, this, c);
        if (file.empty()) return;
    }
    if (FileExists(file)) SetFileName(file);
}

void TqdHLHostPreviewHandler::SetFileName(const std::string& fileName) {
    // Only the name is compared: a file whose content changed under the same name is not read
    // again.
    if (fileName == fFileName) return;
    fFileName = fileName;
    fKind = fileName.empty() || !QFile::exists(HLQ(fileName)) ? pkNone : HLPreviewKind(fileName, ImageFormats());
    if (fKind == pkImage) {
        const QImage image(HLQ(fileName));
        if (image.isNull()) fKind = pkNone;
        // For a picture that failed to load this sets a null pixmap, which drops the previous
        // picture from the label.
        fImage->setPixmap(QPixmap::fromImage(image));
    } else if (fKind == pkText) {
        QFile file(HLQ(fileName));
        // At most 1 << 20 bytes (1 MiB) are read, so a huge log file does not block the window;
        // longer texts are shown cut off.
        if (file.open(QIODevice::ReadOnly)) fText->setPlainText(QString::fromUtf8(file.read(1 << 20)));
    }
    ShowPdf();
    // Stack pages: 0 empty, 1 picture, 2 text, 3 PDF. This has to follow ShowPdf, which may have
    // reset fKind.
    fStack->setCurrentIndex(fKind == pkImage ? 1 : fKind == pkText ? 2 : fKind == pkPdf ? 3 : 0);
    update();
}

// Draws on the host itself; the text is visible because the empty page above it paints no
// background.
void TqdHLHostPreviewHandler::paintEvent(QPaintEvent*) {
    HLGuardHandler([&] {
        if (fKind != pkNone) return;
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, kNoPreview);
    });
}

// --- TFrmQDHLImage ----------------------------------------------------------------------------------------------

TFrmQDHLImage::TFrmQDHLImage(const QImage& picture, QWidget* parent) : QDialog(parent), fPicture(picture) {
    setWindowTitle("Bild zuschneiden");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fScroll = new QScrollArea(this);
    fImage = new QLabel;
    fImage->installEventFilter(this);
    fImage->setCursor(Qt::CrossCursor);
    fScroll->setWidget(fImage);
    layout->addWidget(fScroll);
    // As a child of the label the band shares its coordinates, so mouse positions can be used for
    // it unconverted.
    fBand = new QRubberBand(QRubberBand::Rectangle, fImage);
    ShowPicture();
}

void TFrmQDHLImage::ShowPicture() {
    fImage->setPixmap(QPixmap::fromImage(fPicture));
    // The label gets exactly the picture's size, so a mouse position in it is also a pixel
    // position in the picture. The crop in eventFilter depends on this.
    fImage->resize(fPicture.size());
    const QScreen* s = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const QRect area = s != nullptr ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    int w = 0, h = 0;
    // The scroll area's frame takes room on both sides: a picture 640 pixels wide with a frame of
    // 1 asks for 642.
    HLCropClientSize(fPicture.width() + 2 * fScroll->frameWidth(), fPicture.height() + 2 * fScroll->frameWidth(), 0,
                     area.width(), area.height(), w, h);
    resize(w, h);
}

// Press, move and release on the label form one drag from fFirst to fSecond, with fMouseDown
// marking it as running. Handled events return true and so never reach the label.
bool TFrmQDHLImage::eventFilter(QObject* watched, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        if (watched != fImage) return QDialog::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() != Qt::LeftButton) break;
            fFirst = fSecond = e->position().toPoint();
            fMouseDown = true;
            fBand->setGeometry(QRect(fFirst, QSize()));
            fBand->show();
            return true;
        }
        case QEvent::MouseMove:
            if (fMouseDown) {
                fSecond = static_cast<QMouseEvent*>(event)->position().toPoint();
                // normalized() allows dragging up or to the left, where the second corner lies
                // before the first.
                fBand->setGeometry(QRect(fFirst, fSecond).normalized());
                return true;
            }
            break;
        case QEvent::MouseButtonRelease: {
            if (!fMouseDown) break;
            fMouseDown = false;
            fBand->hide();
            fSecond = static_cast<QMouseEvent*>(event)->position().toPoint();
            const TqdCropRect r =
                HLCropRect(fFirst.x(), fFirst.y(), fSecond.x(), fSecond.y(), fPicture.width(), fPicture.height());
            if (fFirst == fSecond || r.Width == 0 || r.Height == 0) {
                accept(); // a click without moving closes the dialog
                return true;
            }
            // The result becomes the new picture and the dialog stays open, so the next drag crops
            // further, measured in the smaller picture.
            fPicture = fPicture.copy(r.Left, r.Top, r.Width, r.Height);
            ShowPicture();
            return true;
        }
        default:
            break;
        }
        return QDialog::eventFilter(watched, event);
    });
}

// The dialog works on its own copy; picture is overwritten after exec() however the dialog was
// closed, and is unchanged in content if nothing was cropped.
bool ShowImageCropDialog(QWidget* owner, QImage& picture) {
    TFrmQDHLImage dialog(picture, owner);
    dialog.exec();
    picture = dialog.Picture();
    return true; // closing and hiding the dialog count as OK
}

// --- TqdTrayIcon, TqdHLnxPageControl6 ---------------------------------------------------------------------------

TqdTrayIcon::TqdTrayIcon(QObject* parent) : QSystemTrayIcon(parent) {
    hide();
}

TqdHLnxPageControl6::TqdHLnxPageControl6(QWidget* parent) : QTabWidget(parent) {
    setDocumentMode(true);
    setUsesScrollButtons(true);
}

} // namespace hl
