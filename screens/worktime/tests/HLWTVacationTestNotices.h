/*
 * Each override adds one word and a space to a single string, so a test can compare a whole
 * sequence such as "user substitute configured " in one go. The arguments are ignored and nothing
 * is sent.
 */
#pragma once
// A vacation-request notifier for the tests: it records which people would be told, in order.
#include "worktime/WTVacationRequests.h"

#include <string>

namespace hl::test {

class TWTRecordedNotices : public TWTVacationRequestNotifier {
public:
    void AskSupervisorsToCheckVacationRequest(THLADConnection&, const THLUserContext&, const std::string&) override {
        Calls += "ask ";
    }
    // The bool is not recorded: both values leave the same word.
    void NotifyVacationRequestUser(THLADConnection&, const THLUserContext&, const std::string&, bool) override {
        Calls += "user ";
    }
    void NotifyVacationRequestSubstitute(THLADConnection&, const THLUserContext&, const std::string&) override {
        Calls += "substitute ";
    }
    void NotifyVacationRequestConfiguredUser(THLADConnection&, const THLUserContext&, const std::string&) override {
        Calls += "configured ";
    }
    void NotifyVacationRequestWorkgroupHeads(THLADConnection&, const THLUserContext&, const std::string&) override {
        Calls += "heads ";
    }
    void NotifyVacationRequestSupervisors(THLADConnection&, const THLUserContext&, const std::string&) override {
        Calls += "supervisors ";
    }
    // Grows until the test clears it, so clear it between two decisions.
    std::string Calls;
};

} // namespace hl::test
