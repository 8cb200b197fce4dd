#pragma once
// The history entry dialog without widgets: who may open it, a loaded or new entry, which controls the user may
// change, the date-time the date and time controls give, when saving is allowed, the header texts and the save, the
// save-and-new and the "NoTime" choice kept per user. The clock is injected. Plain C++.
#include "core/HLIncludesEnums.h"
#include "funcs/HLFuncsRequestContext.h"
#include "model/HLObjectsNotes.h"

#include <functional>
#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;
class TqdMemIniFile;

// What the caller hands the dialog (in and out: the number of a new entry, the saved text).
struct THLHistoryEditArgs {
    std::string History_Nr; // empty: a new entry, which receives a new number
    std::string Project_Nr, User_Nr;
    TDateTime ItemDate = 0; // 0: now
    std::string Text;       // the preset text of a new entry; the saved text after OK
    bool ProjectSelectable = true;
    THLAutoCommentPos AutoCommentPos = acpNone;
    std::string Client_Nr; // limits the projects offered
    std::string Times_Nr;  // a new entry written for this time entry (the time measurement's)
};

class THLHistoryEditPresenter {
public:
    THLHistoryEditPresenter(THLADConnection& connection, const THLUserContext& user, std::function<TDateTime()> now);

    // The user holds a right to create, edit or view history entries and the history module is on.
    static bool MayOpen(const THLUserContext& user, bool historyModuleActive);
    // Loads the entry (false when it cannot be read) or fills a new one, then shows it in the values below.
    bool Open(THLHistoryEditArgs& args, const TqdMemIniFile* store = nullptr);

    // --- the controls' values -------------------------------------------------------------------------------
    TDateTime Date = 0; // the day
    int TimeMinutes = 0;
    bool NoTime = false; // "Keine Uhrzeit erfassen"
    std::string Project_Nr, User_Nr, Text, Location;
    bool AddTextphrase = false;

    // Sets NoTime: the time becomes 0, else the stored time of day.
    void SetNoTime(bool noTime);
    // The date and the time, seconds cut; midnight without time.
    TDateTime ItemDate() const;
    // The user may change the entry: "Historie bearbeiten", and his own entry or the right to edit others'.
    bool Editable() const;
    // The values differ from the entry as read.
    bool Changed() const;
    // Text, project, user and date given, and something changed.
    bool OkEnabled() const;
    std::string CancelCaption() const { return Changed() ? "Abbruch" : "Schließen"; }
    bool SaveAndNewVisible() const;
    std::string HeaderTitle() const;
    std::string HeaderText() const;

    // Writes the entry; false (and nothing written) when saving is not allowed or the write fails.
    bool Save();
    // After a save: a new entry of the chosen project and user on the chosen day, without text and time.
    void NewData();
    // Keeps the "NoTime" choice for the next time.
    void WriteUserparams(TqdMemIniFile& store) const;
    const THLHistoryData& Record() const { return fEntry.fields; }

private:
    void FillNew(const std::string& nr, const std::string& project, const std::string& user, TDateTime when,
                 const std::string& text);
    void Display(const TqdMemIniFile* store);

    THLADConnection& fConnection;
    const THLUserContext& fUser;
    std::function<TDateTime()> fNow;
    THLUserRequest fRequest; // the record acts for the window's user
    THLObjectHistoryDB fEntry;
    THLHistoryData fRead; // as read or last saved
    THLAutoCommentPos fAutoCommentPos = acpNone;
    bool fNew = false;
    std::string fTimesNr; // the time entry the new entry is written for
};

} // namespace hl
