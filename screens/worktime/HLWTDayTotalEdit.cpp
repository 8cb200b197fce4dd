/*
 * Loads a day total, derives the state of the dialog's controls from the user's rights and the
 * month closing, and writes the edited day back. The dialog and HLWTDayTotalSave share
 * HLWTDayTotalWrite, which keeps the order of row, absence and recalculation in one place.
 */
#include "screens/worktime/HLWTDayTotalEdit.h"
#include "funcs/HLFuncsRights.h"

#include "core/qdFuncsGUID.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "screens/worktime/HLWTDayTotalsCommands.h"
#include "ui/lists/HLFuncsRecordWrites.h"
#include "worktime/WTAbsences.h"
#include "worktime/WTDayTotals.h"
#include "worktime/WTWorktimestampEdits.h"

#include <cmath>

namespace hl {

namespace {

constexpr const char* kHoliday = wtabsencetypes::F;
bool IsShortwork(const std::string& nr) {
    return nr == wtabsencetypes::KUG || nr == wtabsencetypes::KUGHalf;
}

} // namespace

int HLWTDayTotalMinutes(double hours) {
    // The small addend rescues products that fall just short of a whole minute: 464.9999999999
    // becomes 465, while a real fraction such as 465.48 is still cut to 465.
    return static_cast<int>(std::trunc(hours * 60 + 1e-9));
}

double HLWTDayTotalHours(int minutes) {
    return minutes / 60.0;
}

bool HLWTDayTotalIsBlocked(THLADConnection& connection, const std::string& monthtotalrequest_nr) {
    if (monthtotalrequest_nr.empty()) return false;
    THLDBParams p;
    p.Add("nr", Variant(monthtotalrequest_nr));
    const int state = HLDBOpenSQLFieldValue<int>(
        &connection,
        "select approvalstate from monthtotalrequests where storniert is null and monthtotalrequest_nr = :nr", p,
        std::string(), 0, true);
    return state > 0;
}

THLWTDayTotalEditState HLWTDayTotalEditStatus(const TWTWorktimetotalData& t, bool changed, bool blocked,
                                              const THLUserContext& me) {
    THLWTDayTotalEditState s;
    const bool edit = HLUserHasRightByRules(me, hlrights::EditDayTotals);
    s.DetailEnabled = edit && !blocked;
    s.ShortworkEnabled = s.DetailEnabled && IsShortwork(t.absencetype_nr);
    // A day that carries the holiday type keeps it: its absence cannot be changed even with both
    // rights.
    s.AbsenceEnabled =
        s.DetailEnabled && t.absencetype_nr != kHoliday && HLUserHasRightByRules(me, hlrights::EditAbsences);
    s.ShowBlocked = blocked;
    s.DataEnabled = !blocked;
    // The edit right is not asked here, so a user without it can still save. Such a user sees no "
    // (*)" in the caption, because the star also depends on that right.
    s.SaveEnabled = !blocked && t.fromtime > 0 && HLCheckGuidNotEmpty(t.workmodelweek_nr) && changed;
    s.Caption = std::string("Tagessumme") + (changed && edit && s.SaveEnabled ? " (*)" : "");
    s.CancelCaption = changed ? "Abbruch" : "Schließen";
    return s;
}

bool HLWTDayTotalWrite(THLADConnection& connection, const THLUserContext& acting, TWTObjectWorktimetotalDB& total) {
    // The block is looked up by the request key as it was loaded, so an edited key cannot lift it.
    const TWTWorktimetotalData& t = total.fields;
    // A day whose month closing has started stays as it is.
    if (HLWTDayTotalIsBlocked(connection, total.fields_unmodified.monthtotalrequest_nr)) return false;
    if (HLWriteRecordFor(total, acting, connection) != 0) return false;
    const TDateTime day = DateOf(t.fromtime);
    SetAbsenceForDateRange(connection, acting, t.user_nr,
                           HLCheckGuidEmpty(t.absencetype_nr) ? std::string() : t.absencetype_nr, std::string(), day);
    std::string nr;
    // Comes after the row and the absence are written, so that the calculation works on the new
    // state of the day.
    WTCalculateDayTotal(connection, acting, t.user_nr, true, nr, day);
    // From here on the saved values are the reference for later comparisons and for the block
    // check of the next save.
    total.fields_unmodified = total.fields;
    return true;
}

bool HLWTDayTotalSave(THLADConnection& connection, const THLUserContext& acting, TWTObjectWorktimetotalDB& total) {
    if (!HLWTDayTotalWrite(connection, acting, total)) return false;
    WTItemChanged(hlitWorktimestamp, hlicsUpdateAndKeepSelection, total.fields.worktimetotal_nr);
    return true;
}

THLWTDayTotalDialog::THLWTDayTotalDialog(THLADConnection& connection, const THLUserContext& user)
    : THLWTRecordDialog(connection, user, kWTDayTotalRights, hlitWorktimestamp, "Tagessumme") {}

bool THLWTDayTotalDialog::Load(const std::string& key) {
    if (!THLWTRecordDialog::Load(key)) return false;
    // Needs the loaded record, whose request key it looks up, so the base class has to load first.
    fBlocked = HLWTDayTotalIsBlocked(Connection(), Data().monthtotalrequest_nr);
    return true;
}

bool THLWTDayTotalDialog::Write() {
    // fBlocked dates from loading. HLWTDayTotalWrite asks the database again and so also catches a
    // closing that began while the dialog was open.
    if (IsNew() || fBlocked) return false; // only existing days are edited; a blocked day stays as it is
    return HLWTDayTotalWrite(Connection(), User(), Twin());
}

} // namespace hl
