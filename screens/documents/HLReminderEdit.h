#pragma once
// The rules of the reminder dialog: a new reminder of a record with the user's last lead time and signalling, or a
// stored one read for editing; the signalling panel enabled while a date or time is entered; the save with the
// remind-again time never before the due time minus the lead time, the change announced; the lead time and
// signalling kept for the next new reminder.
#include "core/HLDateTime.h"
#include "funcs/HLFuncsRequestContext.h"
#include "model/HLObjectsNotes.h"

#include <string>

namespace hl {

class THLADConnection;
struct THLUserContext;

class THLReminderEdit {
public:
    THLReminderEdit(const THLUserContext& user, THLADConnection* connection);

    // False without the right to create reminders, or for a key that cannot be read. An empty key makes a new
    // reminder (its key returned); a given one is edited (the other arguments unused).
    bool Open(std::string& reminderNr, const std::string& objecttext, const std::string& tablename,
              const std::string& objectNr, const std::string& userNr, TDateTime dateDue, const std::string& comment);

    std::string Title; // "Erinnerung anlegen" / "Erinnerung bearbeiten"
    bool AddTextphraseVisible = false;
    // The values of the controls, filled by Open.
    std::string UserNr, Comment, Objecttext;
    TDateTime Date = 0, Time = 0;
    int Priority = 3, Action = 0, LeadMinutes = 5;

    // Priority, signalling and lead time are enabled unless both date and time are 0 or earlier.
    bool SignalPanelEnabled() const { return Date > 0 || Time > 0; }
    // Writes the reminder (false: stays open) and announces it.
    bool Save();
    // The lead time and signalling kept for the next new reminder (saved or cancelled).
    void Close() const;

    const THLObjectReminderDB& Record() const { return fRecord; }
    const THLUserContext& User() const { return fUser; }
    THLADConnection* Connection() const { return fConnection; }

private:
    const THLUserContext& fUser;
    THLADConnection* fConnection;
    THLUserRequest fRequest; // the record acts for the window's user
    THLObjectReminderDB fRecord;
};

} // namespace hl
