#pragma once
// Vacation requests: their approval states with texts and pictures, the in-memory list of the requests that are not
// approved (the team-absence calendar), and the transitions approve, reject, feedback required, reset, check and
// delete with their effects on the absence block and days, the daily totals and the vacation account.
//
// Rules kept here:
// - Each transition writes the request, its absence block and days, the recomputed daily totals and the vacation
//   account in one transaction; the reminders and the notices follow once it is committed.
// - A transition answers true only when its state update changed the request.
// - The notices go to the installed notifier (none: nobody is told).
#include "core/HLDateTime.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "worktime/records/WTTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;

// "Beantragt", "Genehmigt", "Abgelehnt", "Rücksprache erforderlich", "Storniert", "Geprüft"; empty for others.
std::string WTVacationrequestGetApprovementstatename(int state);
// 265, 261, 290, 36, 1, 262 of the button pictures; -1 for others.
int GetVacationRequestStateImageIndex(int state);

struct TWTVacationRequest {
    std::string vacationrequest_nr;
    TWTVacationRequestApprovementstate approvementstate = wtasRequested;
    std::string user_nr, department_nr, supervisor_nr, supervisor2_nr, substitute_nr, absencetype_nr, comment;
    std::string username; // not read
    TDateTime date_begin = 0, date_end = 0;
    float daystotal = 0, daysneeded = 0;
    bool halfday_begin = false;
    std::string approvedby_nr;
    TDateTime date_approved = 0;
    std::string rejectedby_nr;
    TDateTime date_rejected = 0;
    std::string rejectedcomment;
    std::string companysite_nr, companysitename, departmentname, supervisorname, supervisor2name,
        substitutename; // not read
    TDateTime date_created = 0;
    std::string creator_nr;
    TDateTime lastchange = 0;
    std::string lastchangeby_nr;
};

// The request with that key (a cancelled one too); none when there is no row. Database failures are raised.
std::optional<TWTVacationRequest> WTReadVacationRequest(THLADConnection& adc, const std::string& vacationrequest_nr);

class TWTVacationRequests {
public:
    // The live requests that are not approved, by user and begin; of the users (";"-separated, parts that are no
    // valid GUID skipped, none: all) and, with a begin above 0, of the range. Database failures are raised.
    bool ReadFromDatabase(THLADConnection& adc, const std::string& auser_nr, TDateTime adate_begin,
                          TDateTime adate_end);
    // An empty list is read first (all users, no range).
    TWTVacationRequest* FindVacationRequestByNr(THLADConnection& adc, const std::string& vacationrequest_nr);
    // The first request of the user covering the date: both bounds set, the day between them (both included);
    // both 0, every date; only the begin, every moment from it on.
    TWTVacationRequest* FindVacationRequestByUserNr(THLADConnection& adc, const std::string& user_nr,
                                                    TDateTime itemdate);
    bool HasVacationRequest(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate);
    std::string GetVacationrequestNrForUserAndDate(THLADConnection& adc, const std::string& user_nr,
                                                   TDateTime itemdate);

    std::vector<std::unique_ptr<TWTVacationRequest>> vacationrequests;
};

// Who is told about a request's transitions; the vacation-request notices implement it.
class TWTVacationRequestNotifier {
public:
    virtual ~TWTVacationRequestNotifier() = default;
    virtual void AskSupervisorsToCheckVacationRequest(THLADConnection& adc, const THLUserContext& acting,
                                                      const std::string& nr) = 0;
    virtual void NotifyVacationRequestUser(THLADConnection& adc, const THLUserContext& acting, const std::string& nr,
                                           bool notifyRequested) = 0;
    virtual void NotifyVacationRequestSubstitute(THLADConnection& adc, const THLUserContext& acting,
                                                 const std::string& nr) = 0;
    virtual void NotifyVacationRequestConfiguredUser(THLADConnection& adc, const THLUserContext& acting,
                                                     const std::string& nr) = 0;
    virtual void NotifyVacationRequestWorkgroupHeads(THLADConnection& adc, const THLUserContext& acting,
                                                     const std::string& nr) = 0;
    virtual void NotifyVacationRequestSupervisors(THLADConnection& adc, const THLUserContext& acting,
                                                  const std::string& nr) = 0;
};
// Installs the notifier (null: none). Start-up and tests.
void WTSetVacationRequestNotifier(std::shared_ptr<TWTVacationRequestNotifier> notifier);

// Approves: the request's block and days are written anew for the work days of its range (full-day holidays, days
// off and days without target hours skipped; a vacation type becomes the half-day type on a half first day and on
// half-day holidays).
bool ApproveVacationRequest(THLADConnection& adc, const THLUserContext& acting, THLDialogOwner owner,
                            const std::string& vacationrequest_nr, TDateTime moment);
// Rejects: the block and days go, the work days' totals and the account of the begin's year are recomputed.
bool RejectVacationRequest(THLADConnection& adc, const THLUserContext& acting, THLDialogOwner owner,
                           const std::string& vacationrequest_nr, const std::string& comment, TDateTime moment);
bool SetVacationRequestFeedbackRequired(THLADConnection& adc, const THLUserContext& acting,
                                        const std::string& vacationrequest_nr, const std::string& comment);
// Back to requested: the block and days go and the work days' totals are recomputed.
bool ResetVacationRequest(THLADConnection& adc, const THLUserContext& acting, THLDialogOwner owner,
                          const std::string& vacationrequest_nr);
bool CheckVacationRequest(THLADConnection& adc, const THLUserContext& acting, THLDialogOwner owner,
                          const std::string& vacationrequest_nr, TDateTime moment);
// Soft-deletes the request with its block and days and removes its reminder.
bool DeleteVacationRequest(THLADConnection& adc, const THLUserContext& acting, THLDialogOwner sender,
                           const std::string& vacationrequest_nr);

} // namespace hl
