#pragma once
// The preview host (TqdHLHostPreviewHandler: pictures and plain text with Qt's own viewers, PDF files as their
// rendered pages, a stored document by its number, "Keine Vorschau vorhanden." for every other file), the picture crop
// dialog (TFrmQDHLImage, "Bild zuschneiden"), the tray icon created hidden (TqdTrayIcon) and the page control with the
// program's styling (TqdHLnxPageControl6). The rules without widgets are in ui/qdPreviewRules.h.
#include "ui/qdPreviewRules.h"

#include <QDialog>
#include <QImage>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QRubberBand;
class QScrollArea;
class QStackedLayout;

namespace hl {

class THLADConnection;

class TqdHLHostPreviewHandler : public QWidget {
    Q_OBJECT
public:
    explicit TqdHLHostPreviewHandler(QWidget* parent = nullptr);
    void SetFileName(const std::string& fileName);
    const std::string& FileName() const { return fFileName; }
    // Shows the stored document (documents.document_nr): its file name becomes the hint; the stored kinds are
    // written to a temporary file with the same extension (deleted at program end), the links show their file.
    // An empty number, or no connection (the caller's: the documents are read nowhere else), shows nothing. A
    // failing query is raised to the caller.
    void SetDocument_Nr(const std::string& documentNr, THLADConnection* connection);
    const std::string& Document_Nr() const { return fDocumentNr; }
    TqdPreviewKind Kind() const { return fKind; }
    QLabel* ImageView() const { return fImage; }
    QPlainTextEdit* TextView() const { return fText; }
    // The rendered pages of a PDF file, one label each.
    QWidget* PdfView() const { return fPdf; }
    int PdfPageCount() const { return fPdfPages; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowPdf();
    std::string fFileName;
    std::string fDocumentNr;
    TqdPreviewKind fKind = pkNone;
    QStackedLayout* fStack;
    QWidget* fEmpty;
    QScrollArea* fImageArea;
    QLabel* fImage;
    QPlainTextEdit* fText;
    QScrollArea* fPdfArea;
    QWidget* fPdf;
    int fPdfPages = 0;
};

class TFrmQDHLImage : public QDialog {
    Q_OBJECT
public:
    explicit TFrmQDHLImage(const QImage& picture, QWidget* parent = nullptr);
    const QImage& Picture() const { return fPicture; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPicture();
    QImage fPicture;
    QScrollArea* fScroll;
    QLabel* fImage;
    QRubberBand* fBand;
    QPoint fFirst, fSecond;
    bool fMouseDown = false;
};

// Shows the crop dialog for the picture; the (possibly cropped) picture comes back. True when the dialog ended,
// which closing always counts as.
bool ShowImageCropDialog(QWidget* owner, QImage& picture);

class TqdTrayIcon : public QSystemTrayIcon {
    Q_OBJECT
public:
    explicit TqdTrayIcon(QObject* parent = nullptr);
};

class TqdHLnxPageControl6 : public QTabWidget {
    Q_OBJECT
public:
    explicit TqdHLnxPageControl6(QWidget* parent = nullptr);
};

} // namespace hl
