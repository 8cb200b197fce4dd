#pragma once
// The progress window of long operations on the main thread: caption, icon, header, two status lines, the main
// bar, a second bar with its own two lines, a details list with check marks, the elapsed time and the buttons
// "Abbruch", "&Pause", "&Minimieren" and "&Details". The operation polls GetCanceled and IsPausing between its
// steps and calls ProcessMessages; TQDHLProgressQt is the desktop's TQDHLProgress.
#include "core/qdHLProgress.h"
#include "ui/qdProgressRules.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace hl {

class TqdProgressbar;

enum TProgressIcon {
    piNone,
    piTransferNetwork,
    piTransferInternet,
    piEmail,
    piDialUp,
    piTransform,
    piExport,
    piImport,
    piBackup,
    piLookup,
    piGears,
    piDB,
    piServerClient,
    piTransferBetweenServerClient,
    piClientToServer,
    piServerToClient
};

class TFrmQDHLProgress : public QDialog {
    Q_OBJECT
public:
    explicit TFrmQDHLProgress(QWidget* owner);

    QLabel* imgIcon;
    QLabel* lbHeader;
    QLabel* lbStatus;
    QLabel* lbStatus2;
    TqdProgressbar* pb;
    QLabel* lbStatusSub;
    QLabel* lbStatusSub2;
    TqdProgressbar* pbSub;
    QLabel* lbDetails;
    QListWidget* lbxDetails;
    QLabel* lbDuration;
    QPushButton* btnCancel;
    QPushButton* btnPause;
    QPushButton* btnMinimize;
    QPushButton* btnDetails;
    QTimer* TimerDuration;

    bool CancelFlag = false, PauseFlag = false, MinimizeFlag = false, DetailsFlag = false;
    bool Closing = false;
    bool WaitingToClose = false, EndWait = false; // Escape ends the wait before the window closes
    TDateTime StartTime = 0;
    // A window of fixed size: the user cannot resize it, the code sets its width and height.
    bool FixedFrame = false;

    void RefreshDuration();
    void SetFormSize(int width, int height);
    // Shows each second line only when its first line is visible and it has a text.
    void RepositionText();
    void SetLabelText(QLabel* label, const std::string& text);
    void BeforeShow();

protected:
    void reject() override; // Escape presses "Abbruch" while it is visible
    void closeEvent(QCloseEvent* event) override;

private:
    void CancelClick();
    void PauseClick();
    void DetailsClick();
    void MinimizeClick();
};

class TQDHLProgressQt : public TQDHLProgress {
public:
    explicit TQDHLProgressQt(QWidget* owner = nullptr);
    ~TQDHLProgressQt() override;

    TFrmQDHLProgress* Window() const { return fForm.data(); }

    // --- the interface
    void SetCaption(const std::string& caption) override;
    std::string Caption() const override { return fCaption; }
    void SetMax(int max) override { SetMax64(max); }
    int Max() const override { return static_cast<int>(fMax); }
    void SetPosition(int position) override { SetPosition64(position); }
    int Position() const override { return static_cast<int>(fPosition); }
    void NextStep() override { SetPosition64(fPosition + 1); }
    void SetWidth(int width) override;
    int Width() const override { return fWidth; }
    void SetText1(const std::string& text) override;
    std::string Text1() const override { return fText; }
    void SetText2(const std::string& text) override;
    std::string Text2() const override { return fText2; }
    void SetSecondBarVisible(bool visible) override;
    bool SecondBarVisible() const override { return fSubVisible; }
    void SetDetailsButtonVisible(bool visible) override;
    bool DetailsButtonVisible() const override { return fDetailsButton; }
    void SetCancelButtonVisible(bool visible) override;
    bool CancelButtonVisible() const override { return fCancelButton; }
    void SetElapsedTimeVisible(bool visible) override;
    bool ElapsedTimeVisible() const override { return fShowDuration; }
    void SetDetailsVisible(bool visible) override;
    bool DetailsVisible() const override { return fShowDetails; }
    void AddDetail(const std::string& text) override { AddDetail(text, false); }
    std::vector<std::string> Details() const override;
    void Show() override { Show(true); }
    bool Visible() const override;
    void ProcessMessages() override;
    void Cancel() override { SetCanceled(true); }
    bool GetCanceled() const override;
    void SetPaused(bool paused) override;
    bool GetPaused() const override;
    THLDialogOwner Form() const override { return fForm.data(); }

    // --- the rest of the window
    void Show(bool clearText);
    // Re-enables the windows Show disabled, fills the bars, waits the delay (Escape ends it) and closes.
    void Close(unsigned delay = 0);
    void SetCanceled(bool canceled);
    bool IsPausing() const { return GetPaused() && !GetCanceled(); }
    void SetMax64(std::int64_t max);
    void SetPosition64(std::int64_t position);
    void SetSubMax(std::int64_t max);
    void SetSubPosition(std::int64_t position);
    std::int64_t SubPosition() const { return fSubPosition; }
    void NextStepSub() { SetSubPosition(fSubPosition + 1); }
    void SetSubText(const std::string& text);
    void SetSubText2(const std::string& text);
    std::string SubText() const { return fSubText; }
    std::string SubText2() const { return fSubText2; }
    void SetHeader(const std::string& header);
    void SetShowHeader(bool show);
    void SetPauseButton(bool visible);
    void SetMinimizeButton(bool visible);
    void SetProgressIcon(TProgressIcon icon);
    TProgressIcon ProgressIcon() const { return fIcon; }
    // -1 without a window; else the index of the first line with the text, checked as given and selected.
    int AddDetail(const std::string& text, bool checked);
    void ChangeDetail(int index, const std::string& text);
    void ChangeDetailCheckstate(int index, bool checked);
    void RemoveDetail(int index);
    void ClearDetails();
    std::string GetDetail(int index) const { return fDetails.Text(index); }
    bool GetDetailCheckstate(int index) const { return fDetails.Checked(index); }
    void ResetDuration();
    unsigned DelayBeforeClose = 500; // milliseconds
    bool CenterScreen = false;

protected:
    // For variants with their own window: the component owns the form.
    TQDHLProgressQt(QWidget* owner, TFrmQDHLProgress* form, int defaultWidth);
    virtual void PositionWindow();
    // After a line is added or changed: the horizontal scroll reaches the end of the widest line.
    virtual void FitDetailsScrollWidth();
    void SyncDetails();
    void KeepInsideScreen();
    int fDefaultWidth = 400;
    QPointer<TFrmQDHLProgress> fForm;
    QPointer<QWidget> fOwner;
    std::vector<QPointer<QWidget>> fDisabled;
    QPointer<QWidget> fActiveBefore;
    std::string fCaption, fText, fText2, fSubText, fSubText2, fHeader;
    std::int64_t fMax = 100, fPosition = 0, fSubMax = 100, fSubPosition = 0;
    int fWidth = 400;
    bool fSubVisible = false, fDetailsButton = false, fCancelButton = true, fShowDuration = false, fShowDetails = false,
         fShowHeader = false;
    TProgressIcon fIcon = piNone;
    TqdProgressDetails fDetails;
};

// A progress window for the owner: caption, icon, maximum, texts; shown at once with showNow. The width is
// fixedWidth, or 400 when it is 0.
std::unique_ptr<TQDHLProgressQt> CreateProgressWindowEx(const std::string& caption, TProgressIcon icon,
                                                        const std::string& text, const std::string& text2, int max,
                                                        bool centerScreen, QWidget* owner, bool showNow,
                                                        int fixedWidth = 0);
// Makes CreateProgressWindow of the core give this window from now on.
void HLInstallQtProgressWindows();

// The steps of a walk over many rows in a progress window of its own ("Fortschritt", with "Abbruch"): Step opens it
// at the first step and shows the step's text and position, false once the user cancelled; Done closes it, as the
// last step and a cancel do.
struct THLProgressSteps {
    std::function<bool(const std::string& text, int position, int count)> Step = [](const std::string&, int, int) {
        return true;
    };
    std::function<void()> Done = [] {};
};
THLProgressSteps HLProgressWindowSteps();

} // namespace hl
