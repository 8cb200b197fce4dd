#pragma once
// The print preview of a rich-text editor's document ("Druckvorschau"): paging, zoom by percentage, page width or
// whole page, the printer choice (remembered per user) and printing the whole document once.
#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

namespace hl {

class TqdHLRichViewEdit;

// The zoom of an entry of the zoom box, read as a whole number that may carry its "%" ("75", "75 %", " 75% "): true
// with the percentage for 10 to 500; false for anything else ("7,5", "1.000", "75a", empty).
bool HLPrintPreviewZoom(const std::string& entry, int& percent);

class TfrmPrintPreview : public QDialog {
    Q_OBJECT
public:
    TfrmPrintPreview(QWidget* owner, TqdHLRichViewEdit* printMe);
    ~TfrmPrintPreview() override;

    QComboBox* cmb = nullptr;
    QPushButton *btnFirst = nullptr, *btnPrev = nullptr, *btnNext = nullptr, *btnEnd = nullptr, *btnPrinter = nullptr,
                *btnPrint = nullptr;
    QLabel* lbPage = nullptr;
    QPrintPreviewWidget* rvpp = nullptr;
    QPrinter& Printer() { return *fPrinter; }

    // The combo's entry applied (an invalid one gives the error message and keeps the zoom).
    void ApplyZoom();
    void UpdatePageLabel();
    // Prints the whole document once.
    void PrintDocument();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<QPrinter> fPrinter;
    TqdHLRichViewEdit* fEditor;
};

// Shows the preview of the editor's document; true when it was printed. False without an editor, and with the
// information "Es gibt nicht zu drucken" for an empty document.
bool ShowRichViewPrintPreview(QWidget* owner, TqdHLRichViewEdit* printMe);

} // namespace hl
