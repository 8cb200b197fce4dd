#pragma once
// The patch-level progress window and the frame of one patch level: while the schema run creates a new database
// or raises an existing one level by level, the window shows the title with the levels, the level in progress, a
// coloured status line and a bar for the steps of the level. The same unit decides whether a level runs inside a
// database transaction and commits or rolls it back at the end of the level.
//
// The window itself is an interface: the desktop installs its window through HLSetPatchlevelProgressWindowFactory;
// without one the headless window is used, which writes every text to the debug log. All operations run on the
// main thread and do nothing while no window is open (PatchlevelProgressStart still clears the error list).
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLFuncsDBCoreSQL.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

// Windows colour values of the status lines.
inline constexpr int HLPatchColorNavy = 0x800000;  // RGB 0, 0, 128: the start of a level
inline constexpr int HLPatchColorGreen = 0x008000; // RGB 0, 128, 0: success
inline constexpr int HLPatchColorRed = 0x0000FF;   // RGB 255, 0, 0: failure

// The window: what the schema run shows. One instance is open at most.
class THLPatchlevelProgressWindow {
public:
    virtual ~THLPatchlevelProgressWindow() = default;
    // Shows the window with its caption and information text (not modal).
    virtual void Open(const std::string& caption, const std::string& infoText) = 0;
    virtual void Close() = 0;
    virtual void SetTitle(const std::string& title) = 0;
    // The label of the level in progress ("In Bearbeitung: PL 83").
    virtual void ShowLevel(const std::string& text) = 0;
    // The step bar: position and maximum.
    virtual void SetSteps(int position, int maximum) = 0;
    virtual void SetText(const std::string& text, int color) = 0;
    // The error log of a failed level: window caption, heading and the read-only lines.
    virtual void ShowErrorLog(const std::string& caption, const std::string& heading,
                              const std::vector<std::string>& lines) = 0;
    // True when the user asked to cancel.
    virtual bool Cancelled() const = 0;
    // Waits so that a line can be read (the headless window does not wait).
    virtual void Pause(int milliseconds) = 0;
};

// The headless window: every text goes to the debug log (HLLog); it never waits and is never cancelled.
class THLHeadlessPatchlevelProgressWindow : public THLPatchlevelProgressWindow {
public:
    void Open(const std::string& caption, const std::string& infoText) override;
    void Close() override;
    void SetTitle(const std::string& title) override;
    void ShowLevel(const std::string& text) override;
    void SetSteps(int position, int maximum) override;
    void SetText(const std::string& text, int color) override;
    void ShowErrorLog(const std::string& caption, const std::string& heading,
                      const std::vector<std::string>& lines) override;
    bool Cancelled() const override { return false; }
    void Pause(int) override {}
};

using THLPatchlevelProgressWindowFactory = std::function<std::unique_ptr<THLPatchlevelProgressWindow>(THLDialogOwner)>;
// Installs the window of the desktop (none: the headless window).
void HLSetPatchlevelProgressWindowFactory(THLPatchlevelProgressWindowFactory factory);

// The section "Database" key "UseTransactionsOnUpgrade" of the product settings file (default true): the value
// the window's unit reads when a level starts. Tests and callers without a settings file may set it here; until
// then the settings file is read.
void HLSetPatchlevelUseTransactions(std::function<bool()> reader);
bool HLPatchlevelUseTransactions();

// Called after every step of a level with the level and the step's number (1 for the first); tests use it to end
// a run at a chosen point. None by default.
void HLSetPatchlevelStepHook(std::function<void(int level, int step)> hook);
// The hook called with a level and step (nothing when none is set).
void HLCallPatchlevelStepHook(int level, int step);
// The step given to the hook by the finishing steps of the schema, after their changes and before the schema is
// marked finished (with the stored level).
inline constexpr int kHLPatchlevelFinishStep = 1000;

// --- the window's unit --------------------------------------------------------------------------------------------
// Opens the window (or returns the one open): caption "Datenbank erstellen" in create mode, else "System-Update".
THLPatchlevelProgressWindow* ShowPatchlevelProgress(THLDialogOwner owner, bool createMode);
// The window open, or null.
THLPatchlevelProgressWindow* PatchlevelProgressWindow();
void SetPatchlevelProgressOldLevel(int level);
void ClosePatchlevelProgress(bool flag = false);
void PatchlevelProgressSetTitle(int oldLevel);
void PatchlevelProgressShowLevel(int level);
void PatchlevelProgressSetStepCount(int steps);
void PatchlevelProgressStep();
void PatchlevelProgressCompleteSteps();
void PatchlevelProgressSetText(const std::string& text, int color);
bool PatchlevelProgressCancelled();
// Begins one level: with the window open a transaction is started where the kind allows schema changes inside one
// (SQLite, MS Access; never PostgreSQL, MySQL/MariaDB, Firebird or MS SQL Server), the setting allows it and none
// is active; the title, the level and "Erstelle Tabellen" / "Aktualisiere Struktur" are shown. The error list,
// when given, is cleared in every case.
void PatchlevelProgressStart(THLADConnection* connection, int level, int steps, THLDBLogList* errors);
// True while a transaction begun by PatchlevelProgressStart is open on the connection.
bool PatchlevelProgressInTransaction(THLADConnection* connection);
// Firebird uses a table only after the transaction that created it is committed: on Firebird inside the level's
// transaction the schema changes so far are committed and a new transaction is begun for the rows. Elsewhere
// nothing happens.
void PatchlevelProgressCommitSchemaChanges(THLADConnection* connection);
// Ends one level: the final status line, commit (success) or rollback (failure) of the level's transaction and,
// on failure with an error list, the error log. Only with the window open.
void PatchlevelProgressFinish(THLADConnection* connection, int level, bool success, const THLDBLogList* errors);
// The final message of the run (then a pause of 3 seconds in the desktop window).
void PatchlevelProgressShowResult(int oldLevel, int newLevel);

} // namespace hl
