/*
 * Keeps one vacation request under edit, works out what its dialog may show and enable, and saves
 * it in two stages. Data() holds the values being edited, while fStored holds the request as last
 * read or saved. Decide puts a decision into Data(), and the guard moves it to fEdited before the
 * row is written. The step after the save then compares fEdited with fStored and hands the
 * difference to the model. State is asked again after a change and also writes the counted days
 * into the record.
 */
#include "screens/worktime/HLWTVacationRequestEdit.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/worktime/HLWTAbsenceEdit.h"
#include "screens/worktime/HLWTDayTotalsCommands.h"
#include "worktime/WTAbsencetypes.h"
#include "worktime/WTEmployments.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTFuncsDateRules.h"
#include "worktime/WTVacationAccounts.h"
#include "worktime/WTWorktimestampEdits.h"

#include <cmath>

namespace hl {

namespace {

// Section of the user parameters in which NewRequest looks up the supervisor.
constexpr const char* kSection = "frmVacationrequestEditWT";

int YearOf(TDateTime date) {
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    return y;
}

} // namespace

TWTDialogRights WTVacationRequestEditRights() {
    return {hlrights::ViewVacationRequests, hlrights::NewVacationRequest, hlrights::EditVacationRequest};
}

// Copies the record into a separate value, so later edits of Data() leave fStored and fEdited
// untouched. A field the state rules or the save step need has to be copied here.
TWTVacationRequest HLWTVacationRequestOf(const TWTVacationRequestData& d) {
    TWTVacationRequest r;
    r.vacationrequest_nr = d.vacationrequest_nr;
    r.approvementstate = d.approvementstate;
    r.user_nr = d.user_nr;
    r.department_nr = d.department_nr;
    r.supervisor_nr = d.supervisor_nr;
    r.supervisor2_nr = d.supervisor2_nr;
    r.substitute_nr = d.substitute_nr;
    r.absencetype_nr = d.absencetype_nr;
    r.comment = d.comment;
    r.date_begin = d.date_begin;
    r.date_end = d.date_end;
    r.daystotal = d.daystotal;
    r.daysneeded = d.daysneeded;
    r.halfday_begin = d.halfday_begin;
    r.approvedby_nr = d.approvedby_nr;
    r.date_approved = d.date_approved;
    r.rejectedby_nr = d.rejectedby_nr;
    r.date_rejected = d.date_rejected;
    r.rejectedcomment = d.rejectedcomment;
    r.date_created = d.datecreated;
    r.creator_nr = d.creator_nr;
    r.lastchange = d.lastchange;
    r.lastchangeby_nr = d.lastchangeby_nr;
    return r;
}

THLWTVacationRequestEdit::THLWTVacationRequestEdit(THLADConnection& connection, const THLUserContext& user,
                                                   const TSysConfiguration* sys)
    : THLWTRecordDialog(connection, user, WTVacationRequestEditRights(), hlitVacationRequest, "Urlaubsantrag"),
      fSys(sys) {
    // The row is written as it stood; the decision reaches the database through the model's step.
    Steps.Guard = [this] {
        // Must come first: the lines below overwrite the decision in the record, and AfterSave
        // needs it as the user left it.
        fEdited = HLWTVacationRequestOf(Data());
        auto& d = Data();
        d.absencetype_nr = wtabsencetypes::U;
        // A request saved before gets its stored decision back. If it is stored as wtasRequested
        // and approved in the dialog, the row is written with wtasRequested while fEdited keeps
        // wtasApproved. A new request has nothing stored and keeps its own values.
        if (fStored.lastchange != 0) {
            d.approvementstate = fStored.approvementstate;
            d.approvedby_nr = fStored.approvedby_nr;
            d.date_approved = fStored.date_approved;
            d.rejectedby_nr = fStored.rejectedby_nr;
            d.date_rejected = fStored.date_rejected;
            d.rejectedcomment = fStored.rejectedcomment;
        }
        return true;
    };
    Steps.AfterSave = [this] {
        // fStored still holds the state before the save here, so it may be refreshed only after
        // the step has run.
        const THLWTVacationSaveStep step = HLWTVacationSaveStep(fEdited, fStored);
        static const TSysConfiguration none;
        const TSysConfiguration& settings = fSys ? *fSys : none;
        HLWTVacationRunSaveStep(Connection(), User(), settings, step, fEdited);
        WTItemChanged(hlitAbsence, hlicsUpdateAndKeepSelection, Key());
        // The base class is called directly, so the checked-by fields are not read again and
        // fStored is set by the next line.
        THLWTRecordDialog::Load(Key()); // the row as the model left it
        fStored = HLWTVacationRequestOf(Data());
    };
}

void THLWTVacationRequestEdit::NewRequest(const std::string& key, const std::string& user_nr, TDateTime begin,
                                          TDateTime end) {
    // Set before New is called; the arguments are captured by value because the function object
    // can outlive this call.
    Preset = [this, user_nr, begin, end] {
        auto& d = Data();
        d.user_nr = HLCheckGuidNotEmpty(user_nr) ? user_nr : User().UserNr;
        d.creator_nr = User().UserNr;
        // Cuts off the time of day, so 45000.75 becomes 45000. A missing date stays 0, which State
        // treats as not valid.
        d.date_begin = begin > 0 ? std::floor(begin) : 0;
        d.date_end = end > 0 ? std::floor(end) : 0;
        d.absencetype_nr = wtabsencetypes::U;
        d.approvementstate = wtasRequested;
        std::string supervisor;
        // The supervisor of the employment valid today is only the default handed to the user
        // parameter read below.
        if (const auto employments = WTEmploymentsRead(Connection()))
            if (const auto e = employments->FindEmploymentByUserNr(d.user_nr, Date())) supervisor = e->supervisor_nr;
        supervisor = HLReadUserParam(kSection, "supervisor_nr", Variant(supervisor)).AsString();
        d.supervisor_nr = HLCheckGuidNotEmpty(supervisor) ? supervisor : std::string();
        // as the dialog counts them: a new request is changed only by the user
        d.daysneeded = HLWTAbsenceDaysInRange(Connection(), d.user_nr, d.date_begin, d.date_end, false);
    };
    New(key);
    // Taken once the presets are in, as the base for comparing at the first save.
    fStored = HLWTVacationRequestOf(Data());
}

bool THLWTVacationRequestEdit::Load(const std::string& key) {
    if (!THLWTRecordDialog::Load(key)) return false;
    fStored = HLWTVacationRequestOf(Data());
    // Cleared before the query, or the values of a request loaded earlier would remain when the
    // columns are missing or no row is found.
    fCheckedBy.clear();
    fDateChecked = 0;
    // The two columns do not exist in each database, and a select naming them would fail there.
    if (Connection().FieldExists("vacationrequests", "date_checked")) {
        THLDBParams p;
        p.Add("nr", Variant(key));
        if (const THLDBQueryPtr q = HLDBOpenSql(&Connection(),
                                                "select checkedby_nr, date_checked from vacationrequests where "
                                                "vacationrequest_nr = :nr",
                                                p, false);
            q && !q->Eof()) {
            fCheckedBy = q->FieldByName("checkedby_nr").AsString();
            fDateChecked = q->FieldByName("date_checked").AsDateTime();
        }
    }
    return true;
}

bool THLWTVacationRequestEdit::Decide(THLWTVacationDecision decision, const std::string& remark) {
    if (!Saved()) return false;
    // The decision is tried on a copy, so a refused one leaves the record unchanged.
    TWTVacationRequest r = HLWTVacationRequestOf(Data());
    if (!HLWTVacationApplyDecision(decision, r, User(), Date(), remark)) return false;
    // These six fields are the ones the save guard sets back to their stored values; a further
    // decision field belongs in both places.
    auto& d = Data();
    d.approvementstate = r.approvementstate;
    d.approvedby_nr = r.approvedby_nr;
    d.date_approved = r.date_approved;
    d.rejectedby_nr = r.rejectedby_nr;
    d.date_rejected = r.date_rejected;
    d.rejectedcomment = r.rejectedcomment;
    return true;
}

THLWTVacationRequestEditState THLWTVacationRequestEdit::State(bool halfdayBegin) {
    auto& d = Data();
    THLWTVacationRequestEditState s;
    const bool edit = HLUserHasRightByRules(User(), Rights().Edit);
    const int state = static_cast<int>(d.approvementstate);
    s.Caption = std::string("Urlaubsantrag") + (Changed() && edit ? " (*)" : "");
    // A decided request keeps its employee, dates and people; without the edit right nothing but a new one's
    // entries may change.
    const bool mayChange = edit || IsNew();
    // Someone with only the right to create can thus fill in a new request but not alter it after
    // the save.
    s.DetailEnabled = mayChange && state == wtasRequested;
    s.UserEnabled = s.DetailEnabled && HLUserHasRightByRules(User(), hlrights::NewVacationRequestForOthers);
    s.ApprovementEnabled = edit;
    s.SupervisorEnabled = mayChange && state == wtasRequested;
    s.Buttons = HLWTVacationDecisionButtons(HLWTVacationRequestOf(d), User());
    s.RejectedVisible = state == wtasRejected;
    s.ApprovedVisible = state == wtasRequested || state == wtasApproved || state == wtasFeedbackRequired;
    s.CheckedVisible = state == wtasChecked;
    s.UserValid = HLCheckGuidNotEmpty(d.user_nr);
    s.EditUserEnabled = HLUserHasRightByRules(User(), hlrights::EditUsers) && s.UserValid && s.UserEnabled;
    s.FromValid = d.date_begin > 0;
    // Begin and end on the same day are valid and make a one-day request.
    s.TillValid = d.date_end > 0 && d.date_end >= d.date_begin;
    s.SupervisorValid = HLWTVacationSupervisorValid(HLWTVacationRequestOf(d));

    const int year = d.date_begin > 0 ? YearOf(d.date_begin) : 0;
    // Without an employee or a begin date the account is not looked up and type 1 is assumed,
    // which keeps the remaining vacation visible.
    const int accounttype = s.UserValid && year > 0 ? GetVacationAccountType(Connection(), d.user_nr, year) : 1;
    s.LeftVisible = accounttype == 1;
    if (d.date_begin > 0 && d.date_end >= d.date_begin) {
        // The count goes into the record, so it is saved with the request and used by the check of
        // the remaining vacation below.
        d.daysneeded = HLWTAbsenceDaysInRange(Connection(), d.user_nr, d.date_begin, d.date_end, halfdayBegin);
        s.DaysText = FormatFloat("0.0", d.daysneeded) + " Tage";
        if (s.LeftVisible) {
            // The account year is that of the begin date. A request from 29.12.2025 to 02.01.2026
            // asks for 2025 with the last argument true.
            const float left = GetVacationLeft(Connection(), d.user_nr, year, YearOf(d.date_end) > year);
            // Shows what remains after this request: 10 left and 3 needed give 7.
            s.LeftText = GetVacationAccountUnitText(Connection(), d.user_nr, year, left - d.daysneeded);
        }
    }
    // Three checks share one message: the employment first, the date rules only if that found
    // nothing, and the remaining vacation last, which replaces an earlier text.
    if (d.date_begin > 0) {
        if (const auto employments = WTEmploymentsRead(Connection()))
            s.Message = employments->HasEmploymentGetText(d.user_nr, d.date_begin);
        static const TSysConfiguration none;
        const TSysConfiguration* sys = fSys ? fSys : &none;
        if (s.Message.empty())
            s.Message = IsNew() ? WTCheckManualEntryDateAllowed(d.date_begin, sys, HLIsAdminUser(User()))
                                : WTCheckDateEditable(d.date_begin, sys, HLIsAdminUser(User()));
        const int thisYear = YearOf(Date());
        // Checked only for requests that begin this year and end next year at the latest. With 2
        // days left a request for 3 is refused, while one for exactly 2 passes.
        if (d.daysneeded > 0 && year == thisYear && YearOf(d.date_end) <= thisYear + 1) {
            const bool later = YearOf(d.date_end) > year;
            const float left = GetVacationLeft(Connection(), d.user_nr, year, later);
            if (left < d.daysneeded)
                s.Message = "Sie haben nicht mehr genug freien Urlaub übrig um " +
                            GetVacationAccountUnitText(Connection(), d.user_nr, year, d.daysneeded) +
                            " zu nehmen.\r\nVorhandener Urlaub: " +
                            GetVacationAccountUnitText(Connection(), d.user_nr, year, left) + ".";
        }
    }
    // A message of any of the checks above blocks saving, as does a record without changes.
    s.OkEnabled = s.FromValid && d.date_end > 0 && s.UserValid && s.SupervisorValid && s.Message.empty() && Changed() &&
                  MayEdit();
    s.CancelCaption = Changed() ? "Abbruch" : "Schließen";
    return s;
}

} // namespace hl
