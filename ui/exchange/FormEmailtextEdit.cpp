#include "ui/exchange/FormEmailtextEdit.h"

#include "ui/components/qdPanels.h"
#include "ui/qdFuncsQt.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hl {

TFrmEmailtextEdit::TFrmEmailtextEdit(QWidget* parent) : QDialog(parent) {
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
    layout->addWidget(memText, 1);
    auto* buttons = new QHBoxLayout;
    btnHelp = new QPushButton("Hilfe", this);
    btnHelp->setEnabled(false); // the program has no help file to open
    btnOk = new QPushButton("&Ok", this);
    btnCancel = new QPushButton("Abbruch", this);
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, [this] {
        btnOk->setFocus();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmEmailtextEdit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    memText->setFocus();
}

bool TFrmEmailtextEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == memText && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & Qt::ControlModifier)) {
            if (btnOk->isEnabled()) btnOk->click();
            return true; // no line break
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool ShowEmailtextEdit(QWidget* owner, std::string& text) {
    TFrmEmailtextEdit dialog(owner);
    dialog.memText->setPlainText(HLQ(text));
    if (dialog.exec() != QDialog::Accepted) return false;
    text = dialog.memText->toPlainText().toStdString();
    return true;
}

} // namespace hl
