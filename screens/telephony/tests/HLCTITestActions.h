/*
 * Lets the call handling run without windows or sound by answering its callbacks from public
 * fields. A test sets the answers first, triggers the call and then compares the recorded strings,
 * so the exact spelling of each line matters to the tests. Running links the project callbacks: a
 * successful start fills it, RunningProject reports it and StopProject empties it.
 */
#pragma once
// What the telephony core asks of the desktop, recorded for tests: every callback writes a line into Log and gives
// the answer the test set.
#include "screens/telephony/HLFuncsCTI.h"

#include <string>
#include <vector>

namespace hl::test::cti {

class TRecordingActions : public IHLCTIActions {
public:
    // Both identifiers are overwritten even when BoxOk is false, so unset fields hand back empty
    // strings.
    bool ShowCallBox(IHLPhoneLine&, THLPhoneCall& call, std::string& contactNr, std::string& clientNr) override {
        Log.push_back("callbox " + call.FRemoteAddress);
        contactNr = BoxContact;
        clientNr = BoxClient;
        return BoxOk;
    }
    // Counts without logging, so the last line of Log remains the last recorded action.
    bool CloseCallBox() override {
        ++BoxCloses;
        return false;
    }
    bool ShowMakeCall(const std::string& client, const std::string& contact, bool autoDial,
                      const std::string& number) override {
        Log.push_back("makecall " + client + "|" + contact + "|" + (autoDial ? "auto" : "manual") + "|" + number);
        return true;
    }
    bool StartQuickStartProject(const std::string& client) override {
        Log.push_back("quickstart " + client);
        // A refused start is logged too, but leaves Running as it was.
        if (StartsRun) Running = "quick";
        return StartsRun;
    }
    bool StartProject(const std::string& project) override {
        Log.push_back("start " + project);
        if (StartsRun) Running = project;
        return StartsRun;
    }
    void StopProject() override {
        // Logged before clearing, because the line names the project being stopped.
        Log.push_back("stop " + Running);
        Running.clear();
    }
    std::string RunningProject() override { return Running; }
    bool CreateClientNote(const std::string& client, const std::string& contact) override {
        Log.push_back("note " + client + "|" + contact);
        return NoteSaved;
    }
    std::string AddContactForNumber(const std::string& number) override {
        Log.push_back("addcontact " + number);
        return NewContact;
    }
    std::string AddClientContactAndProject(const std::string& number, bool incoming) override {
        Log.push_back("addclient " + number + (incoming ? " in" : " out"));
        return NewContact;
    }
    void ShowAlert(const std::string& text, int hideAfterMs, const std::string& number,
                   const std::string& client) override {
        // The text is kept apart from Log, so a suppressed number gives just "alert 20000||".
        Alerts.push_back(text);
        Log.push_back("alert " + std::to_string(hideAfterMs) + "|" + number + "|" + client);
    }

    std::vector<std::string> Log, Alerts;
    int BoxCloses = 0;
    bool BoxOk = true, StartsRun = true, NoteSaved = true;
    std::string BoxContact, BoxClient, NewContact, Running;
};

class TRecordingSound : public IHLCTIRingSound {
public:
    void Play(const std::string& resource, int intervalMs) override {
        Log.push_back(resource + " " + std::to_string(intervalMs));
    }
    // Stops are only counted; their order relative to Play is not recorded.
    void Stop() override { ++Stops; }
    std::vector<std::string> Log;
    int Stops = 0;
};

} // namespace hl::test::cti
