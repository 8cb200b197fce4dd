#pragma once
// The application object of the windowed programs, the gallery and the widget tests. An exception that leaves an
// event handler (a key, a click, a drop, a timer, a queued call) is shown to the user as an error message and
// written to the log; the program goes on with the next event. It is never dropped silently and never ends the
// program.
#include <QApplication>

#include <string>

namespace hl {

class TqdHLApplication : public QApplication {
public:
    TqdHLApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// What the application object does with an exception that left an event handler: the wait cursors go, the text is
// logged and shown as an error message. An exception that comes while such a message is open is only logged, so
// that a handler that fails on every paint cannot stack messages without end.
void HLReportEventHandlerException(const std::string& what);

} // namespace hl
