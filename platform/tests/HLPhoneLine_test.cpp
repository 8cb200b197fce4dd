/*
 * Exercises phone numbers turned into tel addresses, dialling through the desktop shell, and a
 * simulated phone line. The line tests attach a TEventLog before opening the line, drive calls
 * with Ring, MakeCall, Answer and HangUp, and then compare the log with the expected sequence.
 * Failures are switched on through the public fields of the fakes, and must be cleared again
 * before the next call that should succeed.
 */
#include "platform/HLPhoneLine.h"
#include "platform/HLShellOpen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace hl;

namespace {

// Gives the short event names used in the expected logs. There is no default branch, so a compiler
// that checks enum switches can point out a new event without a name.
const char* Name(THLLineEvent e) {
    switch (e) {
    case THLLineEvent::CallState:
        return "state";
    case THLLineEvent::CallInfo:
        return "info";
    case THLLineEvent::Proceeding:
        return "proceeding";
    case THLLineEvent::Dialing:
        return "dialing";
    case THLLineEvent::NewCall:
        return "new";
    case THLLineEvent::Accepted:
        return "accepted";
    case THLLineEvent::CallDeallocate:
        return "deallocate";
    case THLLineEvent::CallerID:
        return "callerid";
    case THLLineEvent::Idle:
        return "idle";
    case THLLineEvent::CallBegin:
        return "begin";
    case THLLineEvent::CallEnd:
        return "end";
    case THLLineEvent::Connected:
        return "connected";
    }
    return "?";
}

// Records each event as "name:state", with the state text taken at the moment of delivery. This
// shows whether an event comes before or after the change of state.
struct TEventLog {
    std::vector<std::string> Events;
    void Attach(IHLPhoneLine& line) {
        // The handler holds a pointer to this log, so the log must stay where it is while the line
        // raises events.
        line.SetEventHandler([this](THLLineEvent e, THLPhoneCall& call) {
            Events.push_back(std::string(Name(e)) + ":" + call.StateText());
        });
    }
};

} // namespace

TEST(HLPhoneLine, TelAddressHoldsThePlusAndTheDigitsOnly) {
    const struct {
        const char* number;
        const char* uri;
    } rows[] = {
        {"+49 (30) 123-45", "tel:+493012345"},
        {"030/1234", "tel:0301234"},
        {"12+34", "tel:1234"},
        {"+", ""},
        {"", ""},
        {"; rm -rf /", ""},
        {"--help 5", "tel:5"},
    };
    // A plus counts only in front: "12+34" gives tel:1234. Without a single digit the result is
    // empty, even for "+".
    for (const auto& r : rows) EXPECT_EQ(HLTelURI(r.number), r.uri) << r.number;
}

TEST(HLPhoneLine, DesktopProviderDialsThroughTheShellAndHasNoLine) {
    THLFakeShellOpen shell;
    THLScopedShell scope(shell);
    THLDesktopTelephonyProvider provider;
    EXPECT_EQ(provider.CreateLine(""), nullptr);
    EXPECT_TRUE(provider.AssistedMakeCall("030 1234"));
    EXPECT_FALSE(provider.AssistedMakeCall("keine"));
    // From here the shell reports failure, and the provider passes that on as its own result.
    shell.FOpenResult = false;
    EXPECT_FALSE(provider.AssistedMakeCall("+49 1"));
    // "keine" has no digits and never reached the shell. "+49 1" did, although opening it failed.
    EXPECT_EQ(shell.FOpened, (std::vector<std::string>{"tel:0301234", "tel:+491"}));
}

TEST(HLPhoneLine, SimulatedIncomingCallDeliversItsEventsInOrder) {
    THLSimulatedPhoneLine line("Test");
    TEventLog log;
    log.Attach(line);
    line.Open();
    const int id = line.Ring("0301234", "21");
    ASSERT_NE(line.Call(id), nullptr);
    EXPECT_TRUE(line.Call(id)->Incoming());
    line.Answer(id);
    EXPECT_TRUE(line.Call(id)->Connected());
    line.HangUp(id);
    // The line drops a call once it is hung up, so its id finds nothing any more.
    EXPECT_EQ(line.Call(id), nullptr);
    EXPECT_TRUE(line.Calls().empty());
    // A state event already carries the new text: "state:Klingelt" comes before the caller id, and
    // "end" still reads Getrennt because Frei follows only afterwards. The deallocate event is the
    // last one of a call.
    EXPECT_EQ(log.Events, (std::vector<std::string>{"new:Frei", "begin:Frei", "state:Klingelt", "callerid:Klingelt",
                                                    "accepted:Angenommen", "state:Verbunden", "connected:Verbunden",
                                                    "state:Getrennt", "end:Getrennt", "state:Frei", "idle:Frei",
                                                    "deallocate:Frei"}));
}

TEST(HLPhoneLine, SimulatedDialledCallAndItsFailures) {
    THLSimulatedPhoneLine line("Test");
    TEventLog log;
    log.Attach(line);
    EXPECT_FALSE(line.MakeCall("1")) << "a closed line places no call";
    line.FOpenError = "belegt";
    EXPECT_THROW(line.Open(), THLPhoneLineError);
    EXPECT_FALSE(line.Active());
    line.FOpenError.clear();
    line.Open();
    // The own number must be set before dialling, as the new call takes it as its caller address.
    line.FOwnNumber = "21";
    ASSERT_TRUE(line.MakeCall("0301234"));
    THLPhoneCall& call = *line.Calls().back();
    EXPECT_TRUE(call.Outgoing());
    EXPECT_EQ(call.FCallerAddress, "21");
    EXPECT_EQ(call.FRemoteAddress, "0301234");
    line.GenerateDigits(call, "12#", 100);
    EXPECT_EQ(line.FDigitsSent, std::vector<std::string>{"12#"});
    line.FToneDigits = false;
    EXPECT_THROW(line.GenerateDigits(call, "1", 100), THLPhoneLineError);
    // On a dialled call this plays the far end picking up.
    line.Answer(call.FCallID);
    EXPECT_EQ(log.Events.back(), "connected:Verbunden");
    line.FDialError = "Leitung besetzt";
    EXPECT_THROW(line.MakeCall("1"), THLPhoneLineError);
    // Only the successful number is listed; the attempt on the closed line and the one with the
    // dial error left no entry.
    EXPECT_EQ(line.FDialled, std::vector<std::string>{"0301234"});
}
