#pragma once
// The user watching for the progress window while a walk over many rows runs: its title and the text it first shows
// are kept; with cancel set he presses "Abbruch" as soon as it shows.
#include "ui/dialogs/FormQDHLProgress.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <string>

namespace hl::test {

class THLProgressWatch {
public:
    explicit THLProgressWatch(bool cancel) {
        fLook.setInterval(0);
        QObject::connect(&fLook, &QTimer::timeout, [this, cancel] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<TFrmQDHLProgress*>(w); progress && progress->isVisible()) {
                    Title = progress->windowTitle().toStdString();
                    Text = progress->lbStatus->text().toStdString();
                    if (cancel) progress->btnCancel->click();
                    fLook.stop();
                }
        });
        fLook.start();
    }
    // Whether a progress window shows.
    static bool Showing() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TFrmQDHLProgress*>(w) && w->isVisible()) return true;
        return false;
    }
    std::string Title, Text;

private:
    QTimer fLook;
};

} // namespace hl::test
