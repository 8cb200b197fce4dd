#pragma once
// "E-Mailtext bearbeiten": a small modal editor for the body of a prepared mail. Ctrl+Enter closes with OK
// (without a line break), Escape cancels.
#include <QDialog>

#include <string>

class QPlainTextEdit;
class QPushButton;

namespace hl {

class TqdWizardheader;

class TFrmEmailtextEdit : public QDialog {
    Q_OBJECT
public:
    explicit TFrmEmailtextEdit(QWidget* parent = nullptr);

    TqdWizardheader* dialogheader;
    QPlainTextEdit* memText;
    QPushButton *btnOk, *btnCancel, *btnHelp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

// The text into the editor; on "&Ok" the edited text comes back and the result is true, else the text stays.
bool ShowEmailtextEdit(QWidget* owner, std::string& text);

} // namespace hl
