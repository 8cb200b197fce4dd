/*
 * Carries the reminder dialog from opening to closing without window code. Open fills fRecord from
 * its arguments or the database and copies it into the public control values; Save writes those
 * back into the same record and stores it. Open must succeed before Save, which takes the
 * reminder's key, table and object from fRecord.
 */
#include "screens/documents/HLReminderEdit.h"

#include "core/HLFuncsUserParams.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"

#include <cmath>

namespace hl {

namespace {

constexpr const char* kSection = "FrmReminderEdit";

} // namespace

// The connection is dereferenced here, so it must not be null. The user is held by reference and
// must outlive the dialog.
THLReminderEdit::THLReminderEdit(const THLUserContext& user, THLADConnection* connection)
    : fUser(user), fConnection(connection), fRequest(user, *connection), fRecord(fRequest) {
    AddTextphraseVisible = HLUserHasRight(user, std::string(hlrights::NewTextphrase));
}

bool THLReminderEdit::Open(std::string& reminderNr, const std::string& objecttext, const std::string& tablename,
                           const std::string& objectNr, const std::string& userNr, TDateTime dateDue,
                           const std::string& comment) {
    // Either right is enough, for a new reminder as well as for a stored one.
    if (!HLUserHasAnyRight(fUser, {hlrights::NewReminder, hlrights::EditReminder})) return false;
    THLReminderData& r = fRecord.fields;
    if (reminderNr.empty()) {
        Title = "Erinnerung anlegen";
        reminderNr = CreateGUIDString();
        r.reminder_nr = reminderNr;
        r.tablename = tablename;
        r.objecttext = objecttext;
        r.object_nr = objectNr;
        r.date_due = dateDue;
        r.comment = comment;
        r.user_nr = userNr.empty() ? fUser.UserNr : userNr;
        r.leadtime = MinutesToDateTime(
            static_cast<int>(HLReadUserParam(kSection, "LeadTime", Variant(static_cast<std::int64_t>(5))).AsInteger()));
        r.Action =
            static_cast<int>(HLReadUserParam(kSection, "Action", Variant(static_cast<std::int64_t>(0))).AsInteger());
        r.creator_nr = fUser.UserNr;
    } else {
        Title = "Erinnerung bearbeiten";
        if (fRecord.ReadFromDB(reminderNr) != 0) return false;
    }
    UserNr = r.user_nr;
    Comment = r.comment;
    Objecttext = r.objecttext;
    // Splits the due moment for two controls: 45000.75 gives Date 45000 and Time 0.75, which is
    // 18:00. Save adds them up again.
    Date = r.date_due > 0 ? std::floor(r.date_due) : 0;
    Time = r.date_due > 0 ? r.date_due - std::floor(r.date_due) : 0;
    Priority = r.priority;
    Action = r.Action;
    LeadMinutes = DateTimeToMinutes(r.leadtime);
    return true;
}

bool THLReminderEdit::Save() {
    THLReminderData& r = fRecord.fields;
    r.user_nr = UserNr;
    r.priority = Priority;
    r.Action = Action;
    r.date_due = Date + Time;
    r.leadtime = MinutesToDateTime(LeadMinutes);
    // Raises the time but never lowers it: due at 10:00 with 15 minutes of lead, a stored 9:30
    // becomes 9:45, while 9:50 stays.
    if (r.date_remind_again < r.date_due - r.leadtime) r.date_remind_again = r.date_due - r.leadtime;
    r.comment = Comment;
    if (fUser.LoggedIn()) r.creator_nr = fUser.UserNr;
    if (fRecord.WriteToDB(true) != 0) return false;
    HLItemChanged(hlitReminder, hlicsNew, r.reminder_nr);
    return true;
}

void THLReminderEdit::Close() const {
    HLWriteUserParam(kSection, "LeadTime", Variant(static_cast<std::int64_t>(LeadMinutes)));
    HLWriteUserParam(kSection, "Action", Variant(static_cast<std::int64_t>(Action)));
}

} // namespace hl
