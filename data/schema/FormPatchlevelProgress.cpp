// The patch-level progress window's unit: the open window, the create mode, the old level and the transaction of
// the level in progress.
#include "data/schema/FormPatchlevelProgress.h"

#include "core/HLFuncsIni.h"
#include "core/HLFuncsLog.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsErrors.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/schema/HLDBPatchlevel.h"

#include <algorithm>
#include <mutex>

namespace hl {

namespace {

// Shows the progress of a schema run and frames each patch level in a transaction where the
// database kind suits it. One TUnit object holds the window, the counters and the connection whose
// transaction was begun here. A run opens the window, sets the old level, then calls start, steps
// and finish for each level, and ends with the result and the close. Finish commits or rolls back
// only a transaction that start began. The window factory, the settings reader and the step hook
// live outside that object, under a lock.
const char* const kCreateInfo =
    "Das Erstellen der Datenbank kann - je nach Geschwindigkeit Ihres Computers und ggf. Netzwerks - einige Zeit in "
    "Anspruch nehmen.\r\n\r\nBrechen Sie die Verarbeitung nicht ab, da sonst keine gültige Datenbank erstellt werden "
    "kann.";
const char* const kUpdateInfo =
    "Die Durchführung des Updates kann - je nach Größe der Datenbank bzw. der Geschwindigkeit Ihres Computers - "
    "einige Zeit in Anspruch nehmen.\r\n\r\nBrechen Sie die Verarbeitung des Updates auf keinen Fall ab, da sonst "
    "Schäden an Ihrem Datenbestand entstehen können.";

// The unit's state (main thread).
struct TUnit {
    std::unique_ptr<THLPatchlevelProgressWindow> Window;
    // Taken over when a window is opened and kept for its whole life; it picks the wording of the
    // title and of the level's first status line.
    bool CreateMode = false;
    // Not reset when a window opens or closes, so the run has to set it before the first level
    // starts.
    int OldLevel = 0;
    // Stays between 0 and Maximum, since steps beyond the maximum no longer move it.
    int Position = 0;
    int Maximum = 0;
    // The level in progress and the steps it has done (for the step hook).
    int Level = 0;
    // Counts on past Maximum, unlike Position, so the hook gets a new number for each step of the
    // level.
    int StepsDone = 0;
    // The connection on which PatchlevelProgressStart began a transaction (ended only by Finish).
    THLADConnection* TransactionConnection = nullptr;
};
TUnit& Unit() {
    static TUnit unit;
    return unit;
}

// Guards the three functions below. Readers copy the function under the lock and call it after
// releasing it; a callback that installs another one would otherwise block on this non-recursive
// mutex.
std::mutex gFactoryLock;
THLPatchlevelProgressWindowFactory gFactory;
std::function<bool()> gUseTransactionsReader;
std::function<void(int, int)> gStepHook;

bool KindRunsLevelsInTransactions(THLDBKind kind) {
    switch (kind) {
    case hldbSQLite:
    case hldbMSAccess:
    case hldbPostgreSQL: // each statement in a savepoint of its own (SetStatementSavepoints): a failing one (an
                         // existing key, a column already there) does not take the level's other changes with it
        return true;
    // Kinds without a case of their own, such as Oracle and the unknown kind, end up here too and
    // run their levels without a transaction of this unit.
    default: // MySQL/MariaDB commits every schema change at once; on MS SQL Server a level's failing statement must
             // not take the level's other changes with it; Firebird makes a new table or column usable only once it
             // is committed, and a level writes into what it has just added
        return false;
    }
}

// Without a window the counters still change and only the display is left out.
void ShowSteps() {
    TUnit& u = Unit();
    if (u.Window) u.Window->SetSteps(u.Position, u.Maximum);
}

} // namespace

// --- the headless window ------------------------------------------------------------------------------------------
void THLHeadlessPatchlevelProgressWindow::Open(const std::string& caption, const std::string& infoText) {
    HLLog("Patchlevel-Fenster: " + caption);
    (void)infoText;
}
void THLHeadlessPatchlevelProgressWindow::Close() {
    HLLog("Patchlevel-Fenster geschlossen");
}
void THLHeadlessPatchlevelProgressWindow::SetTitle(const std::string& title) {
    HLLog("Patchlevel-Fenster: " + title);
}
void THLHeadlessPatchlevelProgressWindow::ShowLevel(const std::string& text) {
    HLLog("Patchlevel-Fenster: " + text);
}
// The bar is not logged, so a level with many steps does not add a log line for each one.
void THLHeadlessPatchlevelProgressWindow::SetSteps(int, int) {}
void THLHeadlessPatchlevelProgressWindow::SetText(const std::string& text, int) {
    HLLog("Patchlevel-Fenster: " + text);
}
void THLHeadlessPatchlevelProgressWindow::ShowErrorLog(const std::string& caption, const std::string& heading,
                                                       const std::vector<std::string>& lines) {
    HLLog(caption + " " + heading);
    for (const std::string& line : lines) HLLog(line);
}

// Takes effect when the next window is opened; one already open stays. An empty function brings
// back the headless window.
void HLSetPatchlevelProgressWindowFactory(THLPatchlevelProgressWindowFactory factory) {
    std::lock_guard lock(gFactoryLock);
    gFactory = std::move(factory);
}

void HLSetPatchlevelStepHook(std::function<void(int level, int step)> hook) {
    std::lock_guard lock(gFactoryLock);
    gStepHook = std::move(hook);
}

// An empty reader brings back the settings file as the source.
void HLSetPatchlevelUseTransactions(std::function<bool()> reader) {
    std::lock_guard lock(gFactoryLock);
    gUseTransactionsReader = std::move(reader);
}

// Asked anew on each call with nothing cached, so a changed setting counts from the next level
// that starts.
bool HLPatchlevelUseTransactions() {
    std::function<bool()> reader;
    {
        std::lock_guard lock(gFactoryLock);
        reader = gUseTransactionsReader;
    }
    if (reader) return reader();
    return HLReadIniValue("Database", "UseTransactionsOnUpgrade", Variant(true)).AsBoolean();
}

// --- the unit -----------------------------------------------------------------------------------------------------
THLPatchlevelProgressWindow* ShowPatchlevelProgress(THLDialogOwner owner, bool createMode) {
    TUnit& u = Unit();
    // With a window already open, the owner and the create mode of this call are ignored and the
    // counters keep their values.
    if (u.Window) return u.Window.get();
    u.CreateMode = createMode;
    THLPatchlevelProgressWindowFactory factory;
    {
        std::lock_guard lock(gFactoryLock);
        factory = gFactory;
    }
    u.Window = factory ? factory(owner) : nullptr;
    // Covers both a missing factory and a factory that returned null, so a window exists from here
    // on.
    if (!u.Window) u.Window = std::make_unique<THLHeadlessPatchlevelProgressWindow>();
    u.Position = 0;
    u.Maximum = 0;
    u.Window->Open(createMode ? "Datenbank erstellen" : "System-Update", createMode ? kCreateInfo : kUpdateInfo);
    u.Window->SetText("Initialisiere", HLPatchColorNavy);
    return u.Window.get();
}

THLPatchlevelProgressWindow* PatchlevelProgressWindow() {
    return Unit().Window.get();
}

void SetPatchlevelProgressOldLevel(int level) {
    Unit().OldLevel = level;
}

// Does not commit or roll back: a level still in progress has to go through
// PatchlevelProgressFinish first, which does nothing once the window is gone.
void ClosePatchlevelProgress(bool) {
    TUnit& u = Unit();
    if (!u.Window) return;
    u.Window->Close();
    u.Window.reset();
    // The savepoint mode was switched on for the level only; left on, it would stay in force for
    // later statements on this connection.
    if (u.TransactionConnection) u.TransactionConnection->SetStatementSavepoints(false);
    u.TransactionConnection = nullptr;
}

void PatchlevelProgressSetTitle(int oldLevel) {
    TUnit& u = Unit();
    if (!u.Window) return;
    const int target = HLDBTargetPatchlevel();
    // An old level of 0 counts as a creation even outside create mode. With a target of 90, old
    // level 0 gives "(Patchlevel 90)" and old level 83 gives "(von Patchlevel 83 auf 90)".
    if (u.CreateMode || oldLevel == 0)
        u.Window->SetTitle("Erstellung Datenbank " + Format("(Patchlevel %d)", target));
    else
        u.Window->SetTitle("Durchführung System-Update " + Format("(von Patchlevel %d auf %d)", oldLevel, target));
}

void PatchlevelProgressShowLevel(int level) {
    TUnit& u = Unit();
    if (u.Window) u.Window->ShowLevel(Format("In Bearbeitung: PL %d", level));
}

void PatchlevelProgressSetStepCount(int steps) {
    TUnit& u = Unit();
    u.Position = 0;
    // A negative count becomes 0, which leaves the bar without steps; each step then takes the
    // branch for a full bar.
    u.Maximum = std::max(0, steps);
    ShowSteps();
}

void PatchlevelProgressCompleteSteps() {
    TUnit& u = Unit();
    u.Position = u.Maximum;
    ShowSteps();
}

void PatchlevelProgressStep() {
    TUnit& u = Unit();
    ++u.StepsDone;
    // A level may do more steps than it announced. With a maximum of 3, the fourth step leaves the
    // bar at 3 of 3 while the hook is told step 4.
    if (u.Position >= u.Maximum) {
        PatchlevelProgressCompleteSteps();
    } else {
        ++u.Position;
        ShowSteps();
    }
    // Called last, so the step is already counted and shown if the hook ends the run by throwing.
    // It is called without a window too.
    HLCallPatchlevelStepHook(u.Level, u.StepsDone);
}

void HLCallPatchlevelStepHook(int level, int step) {
    std::function<void(int, int)> hook;
    {
        std::lock_guard lock(gFactoryLock);
        hook = gStepHook;
    }
    if (hook) hook(level, step);
}

void PatchlevelProgressSetText(const std::string& text, int color) {
    TUnit& u = Unit();
    if (u.Window) u.Window->SetText(text, color);
}

bool PatchlevelProgressCancelled() {
    TUnit& u = Unit();
    return u.Window && u.Window->Cancelled();
}

void PatchlevelProgressStart(THLADConnection* connection, int level, int steps, THLDBLogList* errors) {
    TUnit& u = Unit();
    if (u.Window) {
        // A transaction the caller already has open is not taken over, so finish will not end it
        // either. The setting comes last in the chain and is read only when all the other
        // conditions hold.
        if (connection && connection->Connected() && KindRunsLevelsInTransactions(connection->GetDatabaseType()) &&
            !connection->InTransaction() && HLPatchlevelUseTransactions()) {
            connection->StartTransaction();
            connection->SetStatementSavepoints(true);
            // Remembering the connection is what marks the transaction as the level's own;
            // PatchlevelProgressInTransaction compares against it.
            u.TransactionConnection = connection;
        }
        u.Level = level;
        // Restarts the numbering, so the hook sees 1 for the first step of each level.
        u.StepsDone = 0;
        PatchlevelProgressSetTitle(u.OldLevel);
        PatchlevelProgressShowLevel(level);
        u.Window->SetText(u.CreateMode ? "Erstelle Tabellen" : "Aktualisiere Struktur", HLPatchColorNavy);
        PatchlevelProgressSetStepCount(steps);
    }
    if (errors) errors->clear();
}

bool PatchlevelProgressInTransaction(THLADConnection* connection) {
    TUnit& u = Unit();
    // The connection is asked as well, because a transaction begun here may have ended by other
    // means in the meantime; finish must then neither commit nor roll back.
    return connection && u.TransactionConnection == connection && connection->InTransaction();
}

void PatchlevelProgressCommitSchemaChanges(THLADConnection* connection) {
    if (!PatchlevelProgressInTransaction(connection) || connection->GetDatabaseType() != hldbFirebird) return;
    connection->Commit();
    connection->StartTransaction();
}

void PatchlevelProgressFinish(THLADConnection* connection, int level, bool success, const THLDBLogList* errors) {
    TUnit& u = Unit();
    if (!u.Window) return;
    // Tells developers that the announced step count is too high, for example 5 steps done of 8.
    // It has to come before the bar is filled, which makes both numbers equal.
    if (IsDeveloperWorkstation() && u.Maximum > 0 && u.Position < u.Maximum)
        HLShowInfoMessage(
            Format("MFE: Progressbar für PL %d ist %d, sollte aber %d sein.", level, u.Position, u.Maximum));
    PatchlevelProgressCompleteSteps();
    if (success)
        u.Window->SetText(Format("Patchlevel %d abgeschlossen", level), HLPatchColorGreen);
    else
        u.Window->SetText(Format("Fehler beim Ausführen von Patchlevel %d", level), HLPatchColorRed);
    u.Window->Pause(1000);
    std::string note;
    // Levels that ran without a transaction of this unit skip this block, so on failure the
    // changes they made are not taken back here.
    if (PatchlevelProgressInTransaction(connection)) {
        if (success) {
            connection->Commit();
        } else {
            connection->Rollback();
            // Set only when a rollback was really asked for, so the error log does not claim it
            // for a level that ran without a transaction.
            note = " Alle Änderungen werden zurückgenommen.";
        }
    }
    if (connection == u.TransactionConnection) {
        connection->SetStatementSavepoints(false);
        u.TransactionConnection = nullptr;
    }
    // Shown after the rollback, so a window that waits for the user does not hold the level's
    // transaction open.
    if (!success && errors)
        u.Window->ShowErrorLog(Format("Fehler beim Durchführen von Patchlevel %d.", level) + note, "Fehlerprotokoll",
                               *errors);
}

void PatchlevelProgressShowResult(int oldLevel, int newLevel) {
    TUnit& u = Unit();
    if (!u.Window) return;
    PatchlevelProgressCompleteSteps();
    const int target = HLDBTargetPatchlevel();
    // Only reaching the target exactly counts as success. With a target of 90, a run from 83 to 90
    // reports the update, while one that stops at 86 gets the red text with 86 as the current
    // level.
    if (newLevel == target) {
        // An old level of 0 or below means there was no database before, so the text speaks of
        // creating it; the create mode is not consulted here.
        if (oldLevel <= 0)
            u.Window->SetText(Format("Die Datenbank (PL %d) wurde erfolgreich erstellt.", newLevel), HLPatchColorGreen);
        else
            u.Window->SetText(
                Format("Die Datenbank wurde erfolgreich von Patchlevel %d auf %d aktualisiert.", oldLevel, newLevel),
                HLPatchColorGreen);
    } else {
        const std::string head = oldLevel <= 0 ? "Die Datenbank konnte nicht vollständig erstellt werden."
                                               : "Das Datenbank-Update konnte nicht erfolgreich eingespielt werden.";
        u.Window->SetText(head + "\r\n" + Format("Aktueller Patchlevel = %d.", newLevel), HLPatchColorRed);
    }
    u.Window->Pause(3000);
}

} // namespace hl
