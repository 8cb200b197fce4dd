/*
 * Catches exceptions at the point where Qt delivers events and hands their text to one reporting
 * function. That function clears the wait cursors, logs the text and shows a message unless one is
 * already open.
 */
#include "ui/qdQtApplication.h"

#include "core/HLFuncsLog.h"
#include "core/qdHLDialogsExt.h"

#include <exception>

namespace hl {

TqdHLApplication::TqdHLApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TqdHLApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        HLWriteLogLine("An exception left a handler that has no boundary of its own");
        HLReportEventHandlerException(e.what());
    } catch (...) {
        HLWriteLogLine("An exception left a handler that has no boundary of its own");
        HLReportEventHandlerException("Unbekannter Fehler");
    }
    // After an exception the event is reported to Qt as not handled.
    return false;
}

void HLReportEventHandlerException(const std::string& what) {
    static bool showing = false;
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    // A failing log must not keep the message from being shown.
    try {
        HLWriteLogLine("Exception: " + what);
    } catch (...) {
    }
    if (showing) return;
    showing = true;
    // Nothing may escape here, or showing would stay true and later errors would only be logged.
    try {
        HLShowErrorMessage(what);
    } catch (...) {
        try {
            HLWriteLogLine("Exception while showing an error message: " + what);
        } catch (...) {
        }
    }
    showing = false;
}

} // namespace hl
