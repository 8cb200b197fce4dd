#pragma once
// The message dialogs as their windows show them: the Qt backend installed for the lifetime of the object (the
// backend given installed again after it), and the next question it shows handed to the test once it is visible.
#include "ui/dialogs/qdHLDialogsQt.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

namespace hl::test {

class TQtTaskDialogs {
public:
    explicit TQtTaskDialogs(std::shared_ptr<THLDialogInteraction> after)
        : fQt(std::make_shared<THLQtDialogInteraction>("Horalog")), fAfter(std::move(after)) {
        HLSetDialogInteraction(fQt);
        fTimer.setInterval(5);
        QObject::connect(&fTimer, &QTimer::timeout, [this] { Look(); });
    }
    ~TQtTaskDialogs() { HLSetDialogInteraction(fAfter); }
    TQtTaskDialogs(const TQtTaskDialogs&) = delete;
    TQtTaskDialogs& operator=(const TQtTaskDialogs&) = delete;

    // The next question that shows goes to answer, which closes it (a key, a button, the close box).
    void AnswerNext(std::function<void(TqdTaskDialogForm& question)> answer) {
        fAnswer = std::move(answer);
        fTimer.start();
    }

private:
    void Look() {
        if (fQt->OpenForms().empty() || !fQt->OpenForms().back()->isVisible()) return;
        fTimer.stop();
        if (const std::function<void(TqdTaskDialogForm&)> answer = std::exchange(fAnswer, nullptr))
            answer(*fQt->OpenForms().back());
    }
    std::shared_ptr<THLQtDialogInteraction> fQt;
    std::shared_ptr<THLDialogInteraction> fAfter;
    std::function<void(TqdTaskDialogForm&)> fAnswer;
    QTimer fTimer;
};

} // namespace hl::test
