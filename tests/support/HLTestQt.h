#pragma once
// Widget tests: one QApplication for the test program, on the offscreen platform unless the caller chose
// another, with the fixed font of the pictures.
#include <QApplication>
#include <QFont>

namespace hl::test {

inline QApplication& HLTestApplication() {
    static int argc = 1;
    static char name[] = "hl_ui_test";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end of the process: destroyed among the exit handlers it would outlive parts of Qt itself.
    static QApplication* app = new QApplication(argc, argv);
    static const bool fontSet = [] {
        QApplication::setFont(QFont("DejaVu Sans", 9));
        return true;
    }();
    (void)fontSet;
    return *app;
}

} // namespace hl::test
