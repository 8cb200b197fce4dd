/*
 * Keeps the state behind the bell control of one due date: it loads a stored reminder, lets a lead
 * time be picked, and writes or removes the record. SetObjectNr finds the reminder's key and hands
 * it to SetReminderNr, which fills the public fields and notes the loaded state. Choose changes
 * only leadtime and active, IsModified compares them with the noted state, and WriteToDB renews
 * that state after a successful save. The caller has to fill date_due before WriteToDB, because an
 * active reminder without a due date is removed, not stored.
 */
#include "screens/documents/HLReminderButton.h"

#include "core/HLFuncsDurationTexts.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "model/HLObjectsNotes.h"

#include <cmath>

namespace hl {

namespace {

// Minutes in display order; 1440 is one day and 20160 fourteen. A stored lead time that is not in
// this table, such as 45, leaves no line of the list checked.
constexpr int kLeadTimes[] = {0, 5, 15, 30, 60, 120, 1440, 2880, 10080, 20160};

} // namespace

std::string HLReminderLeadTimeText(int minutes) {
    if (minutes < 1) return "Exakter Zeitpunkt";
    return HLMinutesToDurationText(minutes, false, true) + " vorher";
}

void THLReminderButton::SetObjectNr(const std::string& nr) {
    fObjectNr = nr;
    THLDBParams params;
    params.Add("o", Variant(nr));
    params.Add("i", Variant(static_cast<std::int64_t>(ID)));
    // The id tells several reminders of one object apart, so ID must be set before this call.
    THLDBQueryPtr q = HLDBOpenSql(fConnection,
                                  "select reminder_nr from reminders where storniert is null and object_nr = :o and "
                                  "id = :i",
                                  params, true);
    if (q && !q->Eof() && !q->Fields(0).IsNull() && !q->Fields(0).AsString().empty())
        SetReminderNr(q->Fields(0).AsString());
}

void THLReminderButton::SetReminderNr(const std::string& nr) {
    // Assigning the same key again does not reload, so a choice not yet saved survives it.
    if (nr == fReminderNr) return;
    fReminderNr = nr;
    THLObjectReminderDB reminder(fConnection);
    if (reminder.ReadFromDB(nr) != 0 || reminder.fields.canceled != 0) return;
    const THLReminderData& r = reminder.fields;
    fObjectNr = r.object_nr;
    Action = r.Action;
    comment = r.comment;
    date_due = r.date_due;
    leadtime = r.leadtime;
    Tablename = r.tablename;
    objecttext = r.objecttext;
    user_nr = r.user_nr;
    active = r.date_due != 0;
    fLeadtimeUnmodified = leadtime;
    fActiveUnmodified = active;
}

bool THLReminderButton::IsModified() const {
    // Compared in whole minutes because a lead time is a fraction of a day: 5 minutes is 5/1440,
    // which a double cannot hold exactly. Changes to date_due or the texts do not count.
    return DateTimeToMinutes(leadtime) != DateTimeToMinutes(fLeadtimeUnmodified) || active != fActiveUnmodified;
}

std::vector<std::string> THLReminderButton::ListLines() const {
    std::vector<std::string> lines{std::string("< keine >;-1;1;-1;") + (active ? "0" : "1") + ";0", "-"};
    for (const int m : kLeadTimes)
        lines.push_back(HLReminderLeadTimeText(m) + ";" + std::to_string(m) + ";1;-1;" +
                        (active && DateTimeToMinutes(leadtime) == m ? "1" : "0") + ";0");
    return lines;
}

void THLReminderButton::Choose(const std::string& value) {
    // The value stays -1 unless the whole text is a number: "30" gives 30, "30x" stops after two
    // of three characters and switches off, and "abc" throws and ends the same way.
    int m = -1;
    try {
        std::size_t used = 0;
        m = std::stoi(value, &used);
        if (used != value.size()) m = -1;
    } catch (const std::exception&) {
        m = -1;
    }
    // A choice of 0 minutes is on, at the exact time. Off also sets leadtime to 0, so only active
    // tells the two apart.
    leadtime = m < 0 ? 0 : MinutesToDateTime(m);
    active = m >= 0;
}

std::string THLReminderButton::Caption() const {
    return ShowCaption ? (active ? "An" : "Aus") : std::string();
}

std::string THLReminderButton::Glyph(bool modern) const {
    return std::string(active ? "bmpButtonReminderBell" : "bmpButtonReminderBellOff") + (modern ? "_Modern" : "");
}

std::string THLReminderButton::Hint() const {
    return active ? "Erinnerung\n" + HLReminderLeadTimeText(DateTimeToMinutes(leadtime)) : "Keine Erinnerung";
}

bool THLReminderButton::WriteToDB() {
    THLADConnection* c = fConnection;
    if (!active || date_due <= 0) {
        if (fReminderNr.empty()) return false;
        THLObjectReminderDB reminder(c);
        const bool deleted = reminder.DeleteFromDB(fReminderNr, c);
        if (deleted) HLItemChanged(hlitReminder, hlicsDelete, fReminderNr);
        return deleted;
    }
    // The key is made at the first save and stays in the object, so the next save addresses the
    // same reminder.
    if (fReminderNr.empty()) fReminderNr = CreateGUIDString();
    const THLUserContext& user = HLGivenUser(fUser);
    THLUserRequest request(user, *c);
    THLObjectReminderDB reminder(request);
    THLReminderData& r = reminder.fields;
    r.reminder_nr = fReminderNr;
    r.id = ID;
    r.Action = Action;
    r.comment = Purpose.empty() ? comment : Purpose;
    r.date_due = date_due;
    r.leadtime = leadtime;
    r.date_remind_again = date_due - leadtime;
    r.tablename = Tablename;
    r.objecttext = objecttext;
    r.object_nr = fObjectNr;
    r.user_nr = user_nr;
    if (user.LoggedIn()) {
        r.creator_nr = user.UserNr;
        if (r.user_nr.empty()) r.user_nr = user.UserNr;
    }
    // Any nonzero result is a failure; returning here leaves the noted state alone, so a pending
    // change still shows in IsModified.
    if (reminder.WriteToDB(true) != 0) return false;
    fLeadtimeUnmodified = leadtime;
    fActiveUnmodified = active;
    HLItemChanged(hlitReminder, hlicsNew, fReminderNr);
    return true;
}

// The positions are the index HLReminderApplyDateMode switches on; a new entry needs its case at
// the same position.
const std::vector<std::string>& HLReminderDateModes() {
    static const std::vector<std::string> modes = {
        "< freie Eingabe >", "In 1 Stunde",  "In 2 Stunden",   "In 6 Stunden", "Heute",       "Morgen",
        "Übermorgen",        "In 3 Tagen",   "In einer Woche", "In 2 Wochen",  "In 3 Wochen", "In 4 Wochen",
        "In 3 Monaten",      "In 6 Monaten", "In 1 Jahr"};
    return modes;
}

void HLReminderApplyDateMode(int index, TDateTime now, TDateTime& date, TDateTime& time) {
    const TDateTime today = std::floor(now);
    // the moment that many hours from now: past midnight it lies on the next day
    const auto hours = [&](int h) {
        // At 23:30 with 2 hours the sum lies 1.0625 days after today's midnight, so date becomes
        // tomorrow and time 0.0625, which is 01:30.
        const TDateTime sum = now + h / 24.0;
        date = std::floor(sum);
        time = sum - date;
    };
    switch (index) {
    case 1:
        hours(1);
        break;
    case 2:
        hours(2);
        break;
    case 3:
        hours(6);
        break;
    case 4:
        date = today;
        break;
    case 5:
        date = today + 1;
        break;
    case 6:
        date = today + 2;
        break;
    case 7:
        date = today + 3;
        break;
    case 8:
        date = today + 7;
        break;
    case 9:
        date = today + 14;
        break;
    case 10:
        date = today + 21;
        break;
    case 11:
        date = AddMonths(1, today);
        break;
    case 12:
        date = AddMonths(3, today);
        break;
    case 13:
        date = AddMonths(6, today);
        break;
    case 14:
        date = AddMonths(12, today);
        break;
    // Index 0 and any index outside the list leave both fields as they were.
    default:
        break;
    }
}

} // namespace hl
