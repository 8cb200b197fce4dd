#include "ui/exchange/FormEmailtextEdit.h"

#include "core/HLIncludesEnums.h"
#include "funcs/HLFuncsManualURLs.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hl {

namespace {
const char* const kHelpTopic = "email_report.htm#edit_email_text";
} // namespace

TFrmEmailtextEdit::TFrmEmailtextEdit(QWidget* parent, std::shared_ptr<const THLDesktopContext> context)
    : QDialog(parent) {
    setWindowTitle("E-Mailtext bearbeiten");
    setMinimumSize(400, 300);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    dialogheader = new TqdWizardheader(this);
    dialogheader->SetTitel("E-Mailtext bearbeiten");
    dialogheader->SetText({"Bitte geben Sie den Text Ihrer Nachricht ein"});
    layout->addWidget(dialogheader);
    memText = new QPlainTextEdit(this);
    memText->setTabChangesFocus(true); // Tab moves on to the next field
    memText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memText->installEventFilter(this);
    // The mail group's phrases, completed with F4 only (no automatic insertion).
    HLAttachMemoTextphrases(memText, hltpEmail, nullptr, false, std::move(context));
    layout->addWidget(memText, 1);
    auto* buttons = new QHBoxLayout;
    btnHelp = new QPushButton("Hilfe", this);
    btnOk = new QPushButton("&Ok", this);
    btnCancel = new QPushButton("Abbruch", this);
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    HLConnect(btnOk, &QPushButton::clicked, this, [this] {
        btnOk->setFocus();
        accept();
    });
    HLConnect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    HLConnect(btnHelp, &QPushButton::clicked, this, [] { HLOpenManualPage(kHelpTopic); });
}

void TFrmEmailtextEdit::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        if (event->key() == Qt::Key_F1) {
            btnHelp->click();
            return;
        }
        QDialog::keyPressEvent(event);
    });
}

void TFrmEmailtextEdit::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        QDialog::showEvent(event);
        memText->setFocus();
    });
}

bool TFrmEmailtextEdit::eventFilter(QObject* watched, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        if (watched == memText && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (enter && (key->modifiers() & Qt::ControlModifier)) {
                if (btnOk->isEnabled()) btnOk->click();
                return true; // no line break
            }
        }
        return QDialog::eventFilter(watched, event);
    });
}

bool ShowEmailtextEdit(QWidget* owner, std::string& text, std::shared_ptr<const THLDesktopContext> context) {
    TFrmEmailtextEdit dialog(owner, std::move(context));
    dialog.memText->setPlainText(HLQ(text));
    if (dialog.exec() != QDialog::Accepted) return false;
    text = dialog.memText->toPlainText().toStdString();
    return true;
}

} // namespace hl
