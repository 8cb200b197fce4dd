#pragma once
// TfrmPatchlevelProgress: the Qt window of the schema run ("System-Update" / "Datenbank erstellen"): information
// text, title with the levels, the level in progress, the coloured status line, the step bar and a spinner. The
// rules of the run are in data/schema/FormPatchlevelProgress; this window only shows what they set.
#include "data/schema/FormPatchlevelProgress.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace hl {

class TQDProgressCircle;

class TfrmPatchlevelProgress : public QDialog, public THLPatchlevelProgressWindow {
    Q_OBJECT
public:
    explicit TfrmPatchlevelProgress(QWidget* parent = nullptr);

    void Open(const std::string& caption, const std::string& infoText) override;
    void Close() override;
    void SetTitle(const std::string& title) override;
    void ShowLevel(const std::string& text) override;
    void SetSteps(int position, int maximum) override;
    void SetText(const std::string& text, int color) override;
    void ShowErrorLog(const std::string& caption, const std::string& heading,
                      const std::vector<std::string>& lines) override;
    bool Cancelled() const override { return fCancelRequested; }
    void Pause(int milliseconds) override;

    QLabel *lbText1 = nullptr, *lbTitle = nullptr, *lbPatchlevelInProgress = nullptr, *lbProgresstext = nullptr;
    QProgressBar* pbProgressSub = nullptr;
    QPushButton* btnCancel = nullptr;
    TQDProgressCircle* imgProgressSpinner = nullptr;

private:
    bool fCancelRequested = false;
};

// Installs the window as the schema run's progress window.
void HLInstallPatchlevelProgressWindow();

} // namespace hl
