#pragma once
// The vacation request dialog "Urlaubsantrag", headless: a request of an employee under edit on the work-time
// dialog kit, the state the dialog shows (the panels by the rights and the request's state, the decision buttons of
// the state table, the valid fields, the message of the employment, the date range and the vacation left, the
// counted days) and the save: the row is written as it stood, and a changed state or new supervisors then run the
// matching step of the work-time model, which writes the decision, the absence days and the notices.
#include "screens/worktime/HLWTDialog.h"
#include "screens/worktime/HLWTVacationRequestStates.h"
#include "worktime/records/WTObjectsStamps.h"

#include <string>

namespace hl {

class TSysConfiguration;

struct THLWTVacationRequestEditState {
    std::string Caption;
    bool UserEnabled = false, DetailEnabled = false, ApprovementEnabled = false, SupervisorEnabled = false;
    bool EditUserEnabled = false;
    THLWTVacationButtons Buttons;
    bool RejectedVisible = false, ApprovedVisible = false, CheckedVisible = false;
    bool UserValid = false, FromValid = false, TillValid = false, SupervisorValid = false;
    std::string Message;
    std::string DaysText, LeftText;
    bool LeftVisible = false;
    bool OkEnabled = false;
    std::string CancelCaption;
};

// The request as the state rules and the model take it.
TWTVacationRequest HLWTVacationRequestOf(const TWTVacationRequestData& data);

class THLWTVacationRequestEdit : public THLWTRecordDialog<TWTObjectVacationrequestDB> {
public:
    THLWTVacationRequestEdit(THLADConnection& connection, const THLUserContext& user, const TSysConfiguration* sys);
    // A new request of the employee (the logged-in user when empty) from the begin to the end, of the vacation type,
    // requested, to the supervisor of the user parameters (else the employment's).
    void NewRequest(const std::string& key, const std::string& user_nr, TDateTime begin, TDateTime end);
    bool Load(const std::string& key) override;
    // The state for the values in the record; the counted days go into the record.
    THLWTVacationRequestEditState State(bool halfdayBegin);
    // Takes the decision into the record (saved with the dialog); false when the user may not take it.
    bool Decide(THLWTVacationDecision decision, const std::string& remark = std::string());
    bool Saved() const { return Data().lastchange != 0; }
    // Who checked the request and when (empty and 0 when nobody did or the database keeps no such columns).
    const std::string& CheckedBy() const { return fCheckedBy; }
    TDateTime DateChecked() const { return fDateChecked; }

private:
    const TSysConfiguration* fSys;
    TWTVacationRequest fStored; // as read or last saved
    TWTVacationRequest fEdited; // the decision the save hands to the model
    std::string fCheckedBy;
    TDateTime fDateChecked = 0;
};

TWTDialogRights WTVacationRequestEditRights();

} // namespace hl
