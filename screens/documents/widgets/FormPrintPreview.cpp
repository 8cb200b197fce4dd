/*
 * Shows an editor's document in a modal preview and prints it once the dialog has been accepted.
 * The preview and the real print both run fEditor->document()->print() with the same fPrinter, so
 * the printer chosen in the dialog applies to both. ApplyZoom reads the zoom box back for a picked
 * entry, Enter and loss of focus alike. The dialog itself only accepts; ShowRichViewPrintPreview
 * then calls PrintDocument while the form, which owns the printer, still exists.
 */
#include "screens/documents/widgets/FormPrintPreview.h"

#include "core/HLFuncsTypedTexts.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "screens/documents/widgets/qdHLRichViewEdit.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/qdHLConnect.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace hl {

namespace {

constexpr const char* kSection = "frmPrintPreview";
// Positions of "Seitenbreite" and "Ganze Seite" in the zoom box: the seven percentages take 0 to
// 6, so an entry added before them must move both numbers.
constexpr int kPageWidth = 7, kWholePage = 8;

} // namespace

// The field reader returns an error text, so an empty result means success. percent is written
// only then, and a caller's value survives a bad entry: "75 %" gives 75, "501%" fails on the upper
// limit.
bool HLPrintPreviewZoom(const std::string& entry, int& percent) {
    THLNumberField field = HLWholeNumberField(10, 500);
    field.Suffix = "%";
    double value = 0;
    if (Trim(entry).empty() || !HLReadNumberField(entry, field, value).empty()) return false;
    percent = static_cast<int>(value);
    return true;
}

TfrmPrintPreview::TfrmPrintPreview(QWidget* owner, TqdHLRichViewEdit* printMe)
    : QDialog(owner), fPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)), fEditor(printMe) {
    setObjectName("frmPrintPreview");
    setWindowTitle("Druckvorschau");
    resize(760, 620);
    auto* layout = new QVBoxLayout(this);
    auto* paButtons = new QHBoxLayout();
    layout->addLayout(paButtons);
    cmb = new QComboBox(this);
    cmb->setEditable(true);
    cmb->setInsertPolicy(QComboBox::NoInsert); // a typed zoom is applied, not added to the choices
    cmb->setCompleter(nullptr);                // and stays as typed: "5" is not completed to "50%"
    cmb->addItems({"200%", "150%", "100%", "75%", "50%", "25%", "10%", "Seitenbreite", "Ganze Seite"});
    cmb->setCurrentIndex(2);
    cmb->installEventFilter(this);
    cmb->lineEdit()->installEventFilter(this);
    paButtons->addWidget(cmb);
    btnFirst = new QPushButton("Anfang", this);
    btnPrev = new QPushButton("< Zurück", this);
    btnNext = new QPushButton("Weiter >", this);
    btnEnd = new QPushButton("Ende", this);
    btnPrinter = new QPushButton("Drucker", this);
    btnPrinter->setToolTip("Drucker einrichten");
    for (QPushButton* b : {btnFirst, btnPrev, btnNext, btnEnd, btnPrinter}) {
        // A push button in a QDialog is auto-default unless told otherwise, and Enter could then
        // press it. With this off here and on btnPrint, Enter does not turn a page or start
        // printing.
        b->setAutoDefault(false);
        paButtons->addWidget(b);
    }
    lbPage = new QLabel("Seite 1/1", this);
    paButtons->addWidget(lbPage);
    paButtons->addStretch();
    btnPrint = new QPushButton("&Drucken", this);
    QFont bold = btnPrint->font();
    bold.setBold(true);
    btnPrint->setFont(bold);
    btnPrint->setAutoDefault(false);
    paButtons->addWidget(btnPrint);

    const QStringList printers = QPrinterInfo::availablePrinterNames();
    // indexOf gives -1 when the printer is not in the list; as the default it fails the range
    // check below, and the printer stays as it is. The setting is a position in the list, not a
    // name.
    const int current = static_cast<int>(printers.indexOf(fPrinter->printerName()));
    const int index = static_cast<int>(
        HLReadUserParam(kSection, "PrinterIndex", Variant(static_cast<std::int64_t>(current))).AsInteger());
    if (index >= 0 && index < printers.size()) fPrinter->setPrinterName(printers[index]); // an invalid one is ignored

    rvpp = new QPrintPreviewWidget(fPrinter.get(), this);
    layout->addWidget(rvpp, 1);
    // Has to be connected before updatePreview() below: the preview widget has no content of its
    // own and asks for its pages through this signal.
    HLConnect(rvpp, &QPrintPreviewWidget::paintRequested, this,
              [this](QPrinter* printer) { fEditor->document()->print(printer); });
    HLConnect(btnFirst, &QPushButton::clicked, this, [this] {
        rvpp->setCurrentPage(1);
        UpdatePageLabel();
    });
    HLConnect(btnPrev, &QPushButton::clicked, this, [this] {
        rvpp->setCurrentPage(rvpp->currentPage() - 1);
        UpdatePageLabel();
    });
    HLConnect(btnNext, &QPushButton::clicked, this, [this] {
        rvpp->setCurrentPage(rvpp->currentPage() + 1);
        UpdatePageLabel();
    });
    HLConnect(btnEnd, &QPushButton::clicked, this, [this] {
        rvpp->setCurrentPage(rvpp->pageCount());
        UpdatePageLabel();
    });
    HLConnect(btnPrinter, &QPushButton::clicked, this, [this] {
        QPrintDialog dialog(fPrinter.get(), this);
        if (dialog.exec() == QDialog::Accepted) rvpp->updatePreview();
    });
    HLConnect(btnPrint, &QPushButton::clicked, this, &QDialog::accept);
    HLConnect(cmb, &QComboBox::activated, this, [this] { ApplyZoom(); });
    // While fitting to width or page, the box keeps its words; only a custom factor is echoed,
    // 0.75 as "75%". setEditText neither moves currentIndex nor emits activated, so this does not
    // run ApplyZoom again.
    HLConnect(rvpp, &QPrintPreviewWidget::previewChanged, this, [this] {
        if (rvpp->zoomMode() == QPrintPreviewWidget::CustomZoom)
            cmb->setEditText(QString::number(qRound(rvpp->zoomFactor() * 100)) + "%");
        UpdatePageLabel();
    });
    rvpp->setZoomMode(QPrintPreviewWidget::CustomZoom);
    rvpp->setZoomFactor(1.0);
    HLReadFormPosition(this, kSection);
    rvpp->updatePreview();
    UpdatePageLabel();
}

// Runs after printing and cancelling alike, so a printer picked in a cancelled preview is
// remembered too. A name missing from the list gives -1 and leaves the stored position alone.
TfrmPrintPreview::~TfrmPrintPreview() {
    HLWriteFormPosition(this, kSection);
    const int index = static_cast<int>(QPrinterInfo::availablePrinterNames().indexOf(fPrinter->printerName()));
    if (index >= 0) HLWriteUserParam(kSection, "PrinterIndex", Variant(static_cast<std::int64_t>(index)));
}

void TfrmPrintPreview::ApplyZoom() {
    // Index and text must both match, because typing does not move currentIndex: with
    // "Seitenbreite" chosen and "75" typed over it, the index is still 7, but the text differs and
    // the factor becomes 0.75.
    if (cmb->currentIndex() == kPageWidth && cmb->currentText() == cmb->itemText(kPageWidth)) {
        rvpp->fitToWidth();
    } else if (cmb->currentIndex() == kWholePage && cmb->currentText() == cmb->itemText(kWholePage)) {
        rvpp->fitInView();
    } else {
        int percent = 0;
        if (HLPrintPreviewZoom(cmb->currentText().toStdString(), percent))
            rvpp->setZoomFactor(percent / 100.0);
        else
            HLShowErrorMessage("Bitte geben Sie eine Zahl zwischen 10 und 500 ein.", "Skalierung");
    }
    UpdatePageLabel();
}

void TfrmPrintPreview::UpdatePageLabel() {
    lbPage->setText(QString("Seite %1 von %2").arg(rvpp->currentPage()).arg(rvpp->pageCount()));
}

void TfrmPrintPreview::PrintDocument() {
    // Replaces a copy count set in the printer dialog: one confirmed preview prints one copy.
    fPrinter->setCopyCount(1);
    fPrinter->setCollateCopies(true);
    fPrinter->setDocName(QString());
    fEditor->document()->print(fPrinter.get());
}

bool TfrmPrintPreview::eventFilter(QObject* watched, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        if ((watched == cmb || watched == cmb->lineEdit()) && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                ApplyZoom();
                return true;
            }
        }
        // Leaving the box applies a typed zoom without Enter; unlike Enter, the event still goes
        // on to its normal handling.
        if (watched == cmb && event->type() == QEvent::FocusOut) ApplyZoom();
        return QDialog::eventFilter(watched, event);
    });
}

bool ShowRichViewPrintPreview(QWidget* owner, TqdHLRichViewEdit* printMe) {
    if (!printMe) return false;
    if (printMe->IsEmpty()) {
        HLShowInfoMessageOnForm(owner, "Es gibt nicht zu drucken", std::string(), std::string(), "icoInfo");
        return false;
    }
    TfrmPrintPreview form(owner, printMe);
    if (form.exec() != QDialog::Accepted) return false;
    form.PrintDocument();
    return true;
}

} // namespace hl
