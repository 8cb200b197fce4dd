#pragma once
// Drives an input dialog from a test: the step runs on the dialog once it is shown modally.
#include "ui/lists/widgets/FormHLBaseInputDialog.h"

#include <QApplication>
#include <QTimer>

#include <functional>

namespace hl::test {

inline void OnDialog(std::function<void(TFrmHLBaseInputDialog&)> step) {
    QTimer::singleShot(0, [step] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TFrmHLBaseInputDialog*>(w); d && d->isVisible()) return step(*d);
    });
}

} // namespace hl::test
