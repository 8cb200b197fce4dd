#pragma once
// The notices about vacation requests: who is told of a request's state (the user, the substitute, the supervisors
// of the employment or department, the heads of the user's workgroups, a user named in the settings, and the
// request's supervisors, who are asked to check it), with an internal message (command 26 for a notice, 27 for a
// request to check), a reminder where the notice calls for one, and an e-mail queued through the installed mail
// queue when the settings ask for e-mails; and the texts that describe a request and its state.
//
// Every routine reads the request itself and does nothing when it cannot be read; empty recipients are skipped,
// repeated ones are told again. The messages are written by the connection's acting user; the users are named as
// the acting user may see them (under anonymous names only he keeps his own).
#include "worktime/WTVacationRequests.h"

#include <functional>
#include <memory>
#include <string>

namespace hl {

class THLADConnection;
class TSysConfiguration;
class THLUserContext;

inline constexpr std::uint8_t WTMessageVacationRequest = 26;
inline constexpr std::uint8_t WTMessageVacationRequestCheck = 27;

// Queues a plain-text e-mail to the user's address; the exchange subsystem installs the outbox's form. Without one
// no e-mail is queued.
using TWTQueueEmailToUser =
    std::function<bool(const std::string& user_nr, const std::string& subject, const std::string& body)>;
void WTSetQueueEmailToUser(TWTQueueEmailToUser queue);

// "<user> vom <begin>[-<end>]" (short dates, the user named as the acting user may see him); empty for an empty key
// or no request.
std::string GetVacationRequestText(THLADConnection& adc, const THLUserContext& acting,
                                   const std::string& vacationrequest_nr);
// The state's text, with " (<comment>)" for a rejection or feedback with a comment when asked.
std::string GetVacationRequestStateText(THLADConnection& adc, const std::string& vacationrequest_nr, bool withComment);

// True when at least one recipient was told.
bool NotifyVacationRequestUser(THLADConnection& adc, const THLUserContext& acting, const TSysConfiguration& sys,
                               const std::string& vacationrequest_nr, bool notifyRequested);
bool NotifyVacationRequestConfiguredUser(THLADConnection& adc, const THLUserContext& acting,
                                         const TSysConfiguration& sys, const std::string& vacationrequest_nr);
bool NotifyVacationRequestWorkgroupHeads(THLADConnection& adc, const THLUserContext& acting,
                                         const TSysConfiguration& sys, const std::string& vacationrequest_nr);
bool NotifyVacationRequestSupervisors(THLADConnection& adc, const THLUserContext& acting, const TSysConfiguration& sys,
                                      const std::string& vacationrequest_nr);
bool NotifyVacationRequestSubstitute(THLADConnection& adc, const THLUserContext& acting, const TSysConfiguration& sys,
                                     const std::string& vacationrequest_nr);
bool AskSupervisorsToCheckVacationRequest(THLADConnection& adc, const THLUserContext& acting,
                                          const TSysConfiguration& sys, const std::string& vacationrequest_nr);

// The notices as the notifier of the transitions, with the settings it reads (they must outlive it).
class TWTVacationRequestNotices : public TWTVacationRequestNotifier {
public:
    explicit TWTVacationRequestNotices(const TSysConfiguration& sys) : fSys(sys) {}
    void AskSupervisorsToCheckVacationRequest(THLADConnection& adc, const THLUserContext& acting,
                                              const std::string& nr) override;
    void NotifyVacationRequestUser(THLADConnection& adc, const THLUserContext& acting, const std::string& nr,
                                   bool notifyRequested) override;
    void NotifyVacationRequestSubstitute(THLADConnection& adc, const THLUserContext& acting,
                                         const std::string& nr) override;
    void NotifyVacationRequestConfiguredUser(THLADConnection& adc, const THLUserContext& acting,
                                             const std::string& nr) override;
    void NotifyVacationRequestWorkgroupHeads(THLADConnection& adc, const THLUserContext& acting,
                                             const std::string& nr) override;
    void NotifyVacationRequestSupervisors(THLADConnection& adc, const THLUserContext& acting,
                                          const std::string& nr) override;

private:
    const TSysConfiguration& fSys;
};

} // namespace hl
