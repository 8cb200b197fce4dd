#include "ui/lists/widgets/qdHLDialogEnter.h"

#include <QDialog>
#include <QEvent>
#include <QPushButton>

namespace hl {

namespace {

void NoDefaultButton(QDialog* dialog) {
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        b->setDefault(false);
        b->setAutoDefault(false); // a dialog shown without a default one makes the first of these the default
    }
}

// Clears the default buttons when the dialog is shown, before the dialog chooses one of its own.
class TEnterRule : public QObject {
public:
    explicit TEnterRule(QDialog* dialog) : QObject(dialog), fDialog(dialog) { setObjectName(kName); }
    static constexpr const char* kName = "hlRecordDialogEnterRule";
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == fDialog && event->type() == QEvent::Show) NoDefaultButton(fDialog);
        return false;
    }

private:
    QDialog* fDialog;
};

} // namespace

void HLRecordDialogEnterRule(QDialog* dialog) {
    if (!dialog || dialog->findChild<QObject*>(TEnterRule::kName, Qt::FindDirectChildrenOnly)) return;
    NoDefaultButton(dialog);
    dialog->installEventFilter(new TEnterRule(dialog));
}

} // namespace hl
