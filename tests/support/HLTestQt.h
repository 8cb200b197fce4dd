#pragma once
// Widget tests: one application object for the test program (the programs' own, which shows an exception that
// leaves an event handler as an error message), on the offscreen platform unless the caller chose another, with
// the fixed font of the pictures.
#include "ui/qdQtApplication.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>

#include <functional>

namespace hl::test {

inline QApplication& HLTestApplication() {
    static int argc = 1;
    static char name[] = "hl_ui_test";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end of the process: destroyed among the exit handlers it would outlive parts of Qt itself.
    static QApplication* app = new hl::TqdHLApplication(argc, argv);
    static const bool fontSet = [] {
        QApplication::setFont(QFont("DejaVu Sans", 9));
        return true;
    }();
    (void)fontSet;
    return *app;
}

// Runs the event loop until done holds (a background read arrived, a signal came); false when it did not within
// the bound, which only a hung worker reaches.
inline bool HLTestWaitFor(const std::function<bool()>& done, int boundMs = 120000) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        if (elapsed.elapsed() > boundMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

} // namespace hl::test
