#pragma once
// The general progress window of longer operations: a caption, a bar with maximum and position (a second bar
// that may be hidden), two text lines, a list of detail lines behind a details button, the elapsed time, and a
// cancel and a pause button whose state the operation polls between its steps.
//
// The window is an interface: the desktop installs its own window through HLSetProgressWindowFactory; without one
// CreateProgressWindow gives the headless window, which keeps every value it is given (so that callers and tests
// can read them back), writes its caption and detail lines to the debug log and is never cancelled or paused by
// anybody but its caller. Main thread only.
#include "core/qdHLDialogsExtInteraction.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl {

class TQDHLProgress {
public:
    virtual ~TQDHLProgress() = default;

    virtual void SetCaption(const std::string& caption) = 0;
    virtual std::string Caption() const = 0;
    virtual void SetMax(int max) = 0;
    virtual int Max() const = 0;
    virtual void SetPosition(int position) = 0;
    virtual int Position() const = 0;
    // One step: the position plus one.
    virtual void NextStep() = 0;
    // Pixels.
    virtual void SetWidth(int width) = 0;
    virtual int Width() const = 0;
    // The first and the second text line.
    virtual void SetText1(const std::string& text) = 0;
    virtual std::string Text1() const = 0;
    virtual void SetText2(const std::string& text) = 0;
    virtual std::string Text2() const = 0;

    virtual void SetSecondBarVisible(bool visible) = 0;
    virtual bool SecondBarVisible() const = 0;
    virtual void SetDetailsButtonVisible(bool visible) = 0;
    virtual bool DetailsButtonVisible() const = 0;
    virtual void SetCancelButtonVisible(bool visible) = 0;
    virtual bool CancelButtonVisible() const = 0;
    virtual void SetElapsedTimeVisible(bool visible) = 0;
    virtual bool ElapsedTimeVisible() const = 0;
    virtual void SetDetailsVisible(bool visible) = 0;
    virtual bool DetailsVisible() const = 0;

    // Appends a line to the details list.
    virtual void AddDetail(const std::string& text) = 0;
    virtual std::vector<std::string> Details() const = 0;

    // Shows the window (not modal).
    virtual void Show() = 0;
    virtual bool Visible() const = 0;
    // Lets the window handle its pending events (repaint, the cancel and pause buttons).
    virtual void ProcessMessages() = 0;

    // The cancel button: pressed once, the window stays cancelled.
    virtual void Cancel() = 0;
    virtual bool GetCanceled() const = 0;
    // The pause button.
    virtual void SetPaused(bool paused) = 0;
    virtual bool GetPaused() const = 0;

    // The window as owner of a message shown over it.
    virtual THLDialogOwner Form() const = 0;
};

// The headless window: keeps its values, logs its caption when shown and every detail line (HLLog).
class THLHeadlessProgress : public TQDHLProgress {
public:
    explicit THLHeadlessProgress(THLDialogOwner owner = nullptr) : fOwner(owner) {}

    void SetCaption(const std::string& caption) override { fCaption = caption; }
    std::string Caption() const override { return fCaption; }
    void SetMax(int max) override { fMax = max; }
    int Max() const override { return fMax; }
    void SetPosition(int position) override { fPosition = position; }
    int Position() const override { return fPosition; }
    void NextStep() override { ++fPosition; }
    void SetWidth(int width) override { fWidth = width; }
    int Width() const override { return fWidth; }
    void SetText1(const std::string& text) override { fText1 = text; }
    std::string Text1() const override { return fText1; }
    void SetText2(const std::string& text) override { fText2 = text; }
    std::string Text2() const override { return fText2; }

    void SetSecondBarVisible(bool visible) override { fSecondBar = visible; }
    bool SecondBarVisible() const override { return fSecondBar; }
    void SetDetailsButtonVisible(bool visible) override { fDetailsButton = visible; }
    bool DetailsButtonVisible() const override { return fDetailsButton; }
    void SetCancelButtonVisible(bool visible) override { fCancelButton = visible; }
    bool CancelButtonVisible() const override { return fCancelButton; }
    void SetElapsedTimeVisible(bool visible) override { fElapsedTime = visible; }
    bool ElapsedTimeVisible() const override { return fElapsedTime; }
    void SetDetailsVisible(bool visible) override { fDetailsVisible = visible; }
    bool DetailsVisible() const override { return fDetailsVisible; }

    void AddDetail(const std::string& text) override;
    std::vector<std::string> Details() const override { return fDetails; }

    void Show() override;
    bool Visible() const override { return fVisible; }
    void ProcessMessages() override {}

    void Cancel() override { fCanceled = true; }
    bool GetCanceled() const override { return fCanceled; }
    void SetPaused(bool paused) override { fPaused = paused; }
    bool GetPaused() const override { return fPaused; }

    // The form the window was created for: a message over the headless window belongs to it.
    THLDialogOwner Form() const override { return fOwner; }

private:
    THLDialogOwner fOwner;
    std::string fCaption, fText1, fText2;
    int fMax = 100, fPosition = 0, fWidth = 0;
    bool fSecondBar = true, fDetailsButton = false, fCancelButton = false, fElapsedTime = false,
         fDetailsVisible = false, fVisible = false, fCanceled = false, fPaused = false;
    std::vector<std::string> fDetails;
};

// Makes a progress window for the owner form with its caption and maximum (not shown yet).
using TQDHLProgressFactory =
    std::function<std::unique_ptr<TQDHLProgress>(THLDialogOwner owner, const std::string& caption, int max)>;
// Installs the window of the desktop or of a test (none: the headless window). Start-up and tests only.
void HLSetProgressWindowFactory(TQDHLProgressFactory factory);

// A new progress window from the installed factory; the caller frees it.
std::unique_ptr<TQDHLProgress> CreateProgressWindow(THLDialogOwner owner, const std::string& caption, int max);

} // namespace hl
