#pragma once
// "E-Mailtext bearbeiten": a small modal editor for the body of a prepared mail with the text phrases of the mail
// group. Ctrl+Enter closes with OK (without a line break), Escape cancels, "Hilfe" and F1 open its manual page.
#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QPlainTextEdit;
class QPushButton;

namespace hl {

struct THLDesktopContext;
class TqdWizardheader;

class TFrmEmailtextEdit : public QDialog {
    Q_OBJECT
public:
    // The context is the opener's: whose mail phrases the text offers, on its connection.
    TFrmEmailtextEdit(QWidget* parent, std::shared_ptr<const THLDesktopContext> context);

    TqdWizardheader* dialogheader;
    QPlainTextEdit* memText;
    QPushButton *btnOk, *btnCancel, *btnHelp; // "Hilfe" opens the manual's page in the desktop's browser

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

// The text into the editor, which acts in the opener's context; on "&Ok" the edited text comes back and the result
// is true, else the text stays.
bool ShowEmailtextEdit(QWidget* owner, std::string& text, std::shared_ptr<const THLDesktopContext> context);

} // namespace hl
