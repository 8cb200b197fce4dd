/*
 * Hooks the booking dialog into the shared record dialog: Preset fills a fresh record, AfterSave
 * brings the account's total up to date, and State derives the controls, error marks and OK rule
 * from the values now in Data(). New and Load also keep the dates as they stood at the start,
 * which State needs to decide whether the period is open. The account number and preset comment
 * have to be set before a new booking is started.
 */
#include "screens/worktime/HLWTOvertimeEdit.h"
#include "screens/worktime/HLWTOvertimeList.h"

#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "worktime/WTOvertimeAccounts.h"
#include "worktime/WTWorktimestampEdits.h"

#include <cmath>

namespace hl {

namespace {
bool Blank(const std::string& s) {
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}
} // namespace

std::string HLWTOvertimeComment(const std::string& stored, const std::string& preset) {
    if (Blank(stored)) return preset;
    return Blank(preset) ? stored : stored + "\r\n" + preset;
}

TWTDialogRights WTOvertimeEditRights() {
    return {hlrights::ViewOvertimes, hlrights::AddOvertimes, hlrights::EditOvertimes};
}

THLWTOvertimeEdit::THLWTOvertimeEdit(THLADConnection& connection, const THLUserContext& user)
    : THLWTRecordDialog(connection, user, WTOvertimeEditRights(), hlitOvertime, "Überstunden") {
    Preset = [this] {
        auto& d = Data();
        d.overtimeaccount_nr = Overtimeaccount_nr;
        d.creator_nr = User().UserNr;
        d.manualentry = true;
        d.totalhours = 0;
        d.comment.clear();
        d.date_begin = d.date_end = 0;
    };
    // The account's total follows its bookings; the account and the daily totals are announced.
    Steps.AfterSave = [this] {
        const std::string account = Data().overtimeaccount_nr;
        RecalcOvertimeAccountTotal(Connection(), account);
        WTItemChanged(hlitOvertimeaccount, hlicsUpdateAndKeepSelection, account);
        WTItemChanged(hlitWorktimesummary, hlicsRereadList, std::string());
    };
}

// The comment is set after New, since Preset empties it. With no stored text the helper returns
// PresetComment unchanged.
void THLWTOvertimeEdit::NewBooking(const std::string& key) {
    New(key);
    Data().comment = HLWTOvertimeComment(std::string(), PresetComment);
}

void THLWTOvertimeEdit::New(const std::string& key) {
    THLWTRecordDialog::New(key);
    ReadBegin = ReadEnd = 0;
}

bool THLWTOvertimeEdit::Load(const std::string& key) {
    if (!THLWTRecordDialog::Load(key)) return false;
    ReadBegin = Data().date_begin;
    ReadEnd = Data().date_end;
    return true;
}

TWTOvertimeEditState THLWTOvertimeEdit::State() const {
    const auto& d = Data();
    const bool edit = HLUserHasRight(User(), Rights().Edit);
    TWTOvertimeEditState s;
    s.Caption = std::string(IsNew() ? "Überstunden hinzufügen" : "Überstunden") + (Changed() && edit ? " (*)" : "");
    if (!edit) {
        s.CommentReadOnly = !IsNew();
    } else if (IsNew()) {
        s.HoursEnabled = s.PeriodEnabled = true;
    } else if (d.manualentry || ReadBegin == 0 || ReadEnd == 0) {
        // The dates as read decide this, not those typed in, so the period stays open while a
        // missing date is being filled.
        s.PeriodEnabled = true;
    }
    // Times of day are dropped: a begin of 45000.75 and an end of 45000.25 count as the same day
    // and pass.
    const TDateTime begin = std::floor(d.date_begin), end = std::floor(d.date_end);
    const bool datesSet = begin > 0 && end > 0;
    s.HoursInvalid = WTHoursToMinutes(d.totalhours) == 0;
    s.BeginInvalid = begin <= 0;
    // A missing end gets no mark but still blocks OK: begin 45000 and end 0 leave datesSet false.
    s.EndInvalid = datesSet && begin > end;
    s.OkEnabled = !s.HoursInvalid && datesSet && begin <= end && Changed() && (IsNew() || edit);
    s.CancelCaption = Changed() ? "Abbruch" : "Schließen";
    return s;
}

} // namespace hl
