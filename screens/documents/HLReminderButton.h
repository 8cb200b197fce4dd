#pragma once
// The reminder of one date of a record (the bell button beside a date field): off, or on with a lead time chosen
// from its list; loaded by the record or by the reminder's key, written or deleted after the record was saved, and
// the change announced. Also the quick date choices of the reminder dialog.
#include "core/HLDateTime.h"

#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;

// "Exakter Zeitpunkt" below one minute, else the duration in words (days from 1440 minutes) and " vorher".
std::string HLReminderLeadTimeText(int minutes);

class THLReminderButton {
public:
    // The reminder is written on the connection by the user (its creator, and its recipient when none is named).
    explicit THLReminderButton(THLADConnection* connection, const THLUserContext* user)
        : fConnection(connection), fUser(user) {}

    std::string Tablename;
    int ID = 1;
    int Action = 1;
    std::string Purpose; // the comment written, when not empty
    bool ShowCaption = false;
    std::string objecttext, comment, user_nr;
    TDateTime date_due = 0;
    TDateTime leadtime = 0;
    bool active = false;

    const std::string& object_nr() const { return fObjectNr; }
    // Loads the object's reminder of this ID (the other values stay when it has none).
    void SetObjectNr(const std::string& nr);
    const std::string& reminder_nr() const { return fReminderNr; }
    // Loads that reminder when the key differs from the stored one.
    void SetReminderNr(const std::string& nr);
    bool IsModified() const;

    // The lines of the drop-down list: "caption;value;enabled;image;checked;default", "-" for the separator.
    std::vector<std::string> ListLines() const;
    // The value of a list line: below 0 (or not a number) off, else on with that many minutes.
    void Choose(const std::string& value);
    // "An"/"Aus" with ShowCaption, else empty; the picture's resource name; the hint.
    std::string Caption() const;
    std::string Glyph(bool modern) const;
    std::string Hint() const;

    // Stores the reminder, or soft-deletes it when off or without a due date; true when stored or deleted.
    bool WriteToDB();

private:
    THLADConnection* fConnection;
    const THLUserContext* fUser;
    std::string fObjectNr, fReminderNr;
    TDateTime fLeadtimeUnmodified = 0;
    bool fActiveUnmodified = false;
};

// The quick date choices of the reminder dialog (0 "< freie Eingabe >" .. 14 "In 1 Jahr") from now: the date and
// time fields they set (the time only by the hour choices).
const std::vector<std::string>& HLReminderDateModes();
void HLReminderApplyDateMode(int index, TDateTime now, TDateTime& date, TDateTime& time);

} // namespace hl
