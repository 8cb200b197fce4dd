// The telephony core without a database: gates, numbers of calls, texts, dialling and the actions of the connected
// event on a simulated line. The look-ups are the test's own; without a database no call log row is written, and
// the actions run all the same.
#include "screens/telephony/HLCTIDialogs.h"
#include "screens/telephony/HLCTIRingSound.h"
#include "screens/telephony/HLFuncsCTI.h"
#include "screens/telephony/tests/HLCTITestActions.h"

#include "core/HLClock.h"
#include "core/HLDateTime.h"
#include "data/HLConfigUser.h"
#include "model/HLItemChanged.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::cti {

namespace {

// Found by all three number look-ups of the fixture, so it stands for the fully known caller.
const std::string kKnown = "0301234567"; // a contact and its client
// Only FindProject answers this number. Contact and client stay empty, which gives the case of a
// project without a person.
const std::string kProjectOnly = "0800112233";
// The three ids differ in their last digit alone, so a client passed where a contact belongs shows
// up in the recorded strings.
const std::string kContact = "{C0000000-0000-0000-0000-000000000001}";
const std::string kClient = "{C0000000-0000-0000-0000-000000000002}";
const std::string kProject = "{C0000000-0000-0000-0000-000000000003}";

// Fixture that runs a real core over a simulated line, with recorders in place of the actions and
// the sound. The core gets pointers to the members below, so a test can change a setting or read a
// log between two steps without building the core anew.
class CTICore : public ::testing::Test {
protected:
    void SetUp() override {
        fSettings.CTI_Phonenumber = "21";
        fSettings.CTI_Incoming_Active = fSettings.CTI_Outgoing_Active = true;
        fSettings.CTI_Incoming_ShowInfo = true;
        fSettings.CTI_Incoming_PlaySound = fSettings.CTI_Outgoing_PlaySound = true;
        fSettings.CTI_StripOwnCountryAndAreaCode = true;
        // Shared ownership: the program's dialog hook holds one reference, and the fixture keeps
        // the other to queue answers and to read the texts shown.
        fDialogs = std::make_shared<TQueuedDialogs>();
        HLSetDialogInteraction(fDialogs);
        // Each change becomes one string, type/state, a blank, then number and data run together.
        // With both empty the string ends in the blank. The handler is global and captures this
        // fixture, so TearDown has to take it out again.
        HLSetItemChangedHandler(
            [this](THLItemType type, THLItemChangedState state, const std::string& nr, const std::string& data) {
                Broadcasts.push_back(std::to_string(type) + "/" + std::to_string(state) + " " + nr + data);
            });
        // The clock stands at noon. Log entries therefore start with 12:00:00, and a window that
        // opens at 13:00 is still shut.
        fClock = std::make_unique<ScopedFixedClock>(LocalDateTimeToTimePoint(EncodeDateTime(2024, 3, 20, 12, 0, 0)));
    }
    // The core goes first, while the hooks it may still call are in place. The hooks are emptied
    // next, because the handler holds a pointer to a fixture that is about to vanish.
    void TearDown() override {
        fCti.reset();
        HLSetItemChangedHandler({});
        HLSetDialogInteraction(nullptr);
    }

    // Builds a fresh core with each call and destroys the one before, so a reference from an
    // earlier call must not be used afterwards. The line is not opened here; a test does that with
    // LineOpen or LineRestart.
    THLCTI& Cti(bool userHasCti = true) {
        THLCTIContext c;
        c.Settings = &fSettings;
        c.UserHasCTI = userHasCti;
        c.Provider = &Provider;
        c.Actions = &Actions;
        c.Sound = &Sound;
        c.FindContact = [](const THLCTIContext&, const std::string& n) {
            return n == kKnown ? kContact : std::string();
        };
        c.FindClient = [](const THLCTIContext&, const std::string& n) { return n == kKnown ? kClient : std::string(); };
        // The unnamed flag is ignored, so the answer depends on the number alone.
        c.FindProject = [](const THLCTIContext&, const std::string& n, bool) {
            return n == kKnown || n == kProjectOnly ? kProject : std::string();
        };
        // Both name look-ups return a fixed text whatever id they get. A test that finds the text
        // knows that a name was asked for, but not for which id.
        c.ContactName = [](const THLCTIContext&, const std::string&, bool) { return std::string("Muster, Kunde"); };
        c.ProjectName = [](const THLCTIContext&, const std::string&) { return std::string("Kunde » Telefon"); };
        // The new core is constructed before the old one is destroyed, so for a moment two of them
        // share Provider, Actions and Sound.
        fCti = std::make_unique<THLCTI>(std::move(c));
        return *fCti;
    }
    // Dereferences the provider's line unchecked, so the line has to be opened through the core
    // before a test calls this.
    THLSimulatedPhoneLine& Line() { return *Provider.Line(); }

    // The core reads this through its pointer. Tests change it after the core is built and expect
    // the next call to follow.
    TConfiguration fSettings;
    std::shared_ptr<TQueuedDialogs> fDialogs;
    std::unique_ptr<ScopedFixedClock> fClock;
    // Declared before Provider, Actions and Sound, it would be destroyed after them, since members
    // die in reverse order. The reset in TearDown ends the core while the objects it points to
    // still exist.
    std::unique_ptr<THLCTI> fCti;
    THLSimulatedTelephonyProvider Provider;
    TRecordingActions Actions;
    TRecordingSound Sound;
    std::vector<std::string> Broadcasts;
};

} // namespace

// The numbers are compared from the end, past blanks: "0030 123 21" ends in 21 and passes. An own
// number shorter than the configured one fails ("2" against "21"), and an empty value on either
// side lets the call through.
TEST(CTIGates, OwnNumberOfACall) {
    const struct {
        const char *own, *configured;
        bool accepted;
    } rows[] = {
        {"21", "21", true},
        {"+493012345621", "21", true}, // the full number ending in the extension
        {"0030 123 21", "21", true},
        {"22", "21", false}, // the neighbouring extension
        {"", "21", true},
        {"22", "", true},
        {"2", "21", false},
    };
    for (const auto& r : rows) EXPECT_EQ(CTIOwnNumberMatches(r.own, r.configured), r.accepted) << r.own;
}

// A bound of 0 means no bound on that side: 3:00 passes from 0 till 17:00, 23:00 passes from 9:00
// till 0, and 0 on both sides admits any time tested.
TEST(CTIGates, TimeWindow) {
    const TDateTime nine = EncodeTime(9, 0, 0, 0), five = EncodeTime(17, 0, 0, 0);
    const struct {
        TDateTime time, from, till;
        bool inside;
    } rows[] = {
        {EncodeTime(12, 0, 0, 0), nine, five, true},  {EncodeTime(8, 59, 0, 0), nine, five, false},
        {EncodeTime(17, 1, 0, 0), nine, five, false}, {EncodeTime(3, 0, 0, 0), 0, five, true},
        {EncodeTime(23, 0, 0, 0), nine, 0, true},     {EncodeTime(23, 0, 0, 0), 0, 0, true},
    };
    for (const auto& r : rows) EXPECT_EQ(CTITimeInWindow(r.time, r.from, r.till), r.inside) << r.time;
}

// The core's ring sounds as tones of our own: each resource becomes its wave file once, handed to the sound tool.
TEST(CTIRingSound, TonesAsWaveFilesForTheSoundTool) {
    test::TempDir dir("hlring");
    THLCTIToneRingSound sound(dir / "tones");
    std::vector<std::string> played;
    // The player asks this hook for the command line. It notes the file and names a program that
    // ends at once, so the test needs no sound device.
    sound.Player().Command = [&](const std::string& file) {
        played.push_back(file);
        return std::vector<std::string>{"/bin/true"};
    };
    // sound_RingIn comes twice on purpose: the tool must be called for each Play, which makes
    // three entries for two different files.
    for (const char* resource : {"sound_RingIn", "sound_RingOut", "sound_RingIn"}) sound.Play(resource, 0);
    sound.Stop();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0], dir / "tones/sound_RingIn.wav");
    EXPECT_EQ(played[1], dir / "tones/sound_RingOut.wav");
    std::ifstream in(played[0], std::ios::binary);
    // A wave file starts with the four letters RIFF, so reading these proves that a real file was
    // written and not just a name passed on.
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "RIFF");
    sound.Play("sound_Unknown", 100);
    EXPECT_EQ(played.size(), 3u) << "an unknown sound plays nothing";
    EXPECT_FALSE(sound.Player().Playing());
}

// An index past the last action gives an empty text and no error, as 7 does. With -1 as the first
// argument the second one picks the text.
TEST(CTITexts, ActionsDirectionsAndLogEntries) {
    EXPECT_EQ(CTIGetActionText(0), "Auswahldialog öffnen");
    EXPECT_EQ(CTIGetActionText(6), "Telefonnummer in Kundenverwaltung suchen");
    EXPECT_EQ(CTIGetActionText(-1, 2), "Kundenprojekt starten");
    EXPECT_EQ(CTIGetActionText(7), "");
    EXPECT_EQ(CTIGetCallDirectionText(true), "Ausgehender Anruf");
    EXPECT_EQ(CTIGetCallDirectionText(false), "Eingehender Anruf");
    const TDateTime t = EncodeDateTime(2024, 3, 20, 9, 5, 7);
    // An entry ends with an empty line and a ruler of 100 equal signs. The tests further down cut
    // at the first line break to get rid of this tail.
    const std::string rule = "\r\n\r\n" + std::string(100, '=') + "\r\n";
    EXPECT_EQ(CTIDebugLogEntry(t, "Ereignis", "Verbunden"), "09:05:07 : Ereignis : Verbunden" + rule);
    // An empty part disappears together with its separator, so no " : " is left dangling before or
    // after the remaining text.
    EXPECT_EQ(CTIDebugLogEntry(t, "Ereignis", ""), "09:05:07 : Ereignis" + rule);
    EXPECT_EQ(CTIDebugLogEntry(t, "", "Frei"), "09:05:07 : Frei" + rule);
}

// Cti() alone opens no line, which is the state tested first. Dial then hands the number to the
// provider exactly as typed, blank included, and the empty action log shows that no call dialog
// was asked for.
TEST_F(CTICore, WithoutALineReportingCallsTheCoreSaysSoAndDialsThroughTheDesktop) {
    THLCTI& cti = Cti();
    EXPECT_FALSE(cti.IncomingCallsAvailable());
    EXPECT_EQ(cti.AvailabilityText(), HLCTINotAvailableText);
    EXPECT_TRUE(cti.Dial(kClient, kContact, true, "030 1234"));
    EXPECT_EQ(Provider.FAssisted, std::vector<std::string>{"030 1234"});
    EXPECT_TRUE(Actions.Log.empty());

    // The desktop provider of Linux has no line: the same text after a restart.
    THLDesktopTelephonyProvider desktop;
    // No look-ups, actions or sound are set: the restart fails before a call could need them.
    THLCTIContext c;
    c.Settings = &fSettings;
    c.UserHasCTI = true;
    c.Provider = &desktop;
    THLCTI onDesktop(std::move(c));
    EXPECT_FALSE(onDesktop.LineRestart(false));
    EXPECT_EQ(onDesktop.AvailabilityText(), HLCTINotAvailableText);
}

TEST_F(CTICore, OpeningTheLine) {
    // This core lives only until the next Cti() call two lines down, so off is not touched after
    // that.
    THLCTI& off = Cti(false);
    EXPECT_FALSE(off.LineOpen("", false)) << "no line for a user without telephony";
    THLCTI& cti = Cti();
    std::vector<std::string> log;
    cti.SetDebugLog([&](const std::string& e) { log.push_back(e); });
    // The hook prepares the line object the provider hands out. With an open error set, the line
    // exists but does not become active, and LineOpen still returns true.
    Provider.FSetUpLine = [](THLSimulatedPhoneLine& l) { l.FOpenError = "Gerät belegt"; };
    EXPECT_TRUE(cti.LineOpen("Büro", false)) << "the line object exists, inactive";
    EXPECT_FALSE(cti.Line()->Active());
    EXPECT_EQ(fDialogs->Shown, std::vector<std::string>{"Telefonie|Error opening TAPI line device: Gerät belegt"});
    // Without the hook the next line opens normally, so the restart shows that a failed opening
    // can be recovered from.
    Provider.FSetUpLine = {};
    EXPECT_TRUE(cti.LineRestart(false));
    EXPECT_TRUE(cti.IncomingCallsAvailable());
    EXPECT_EQ(cti.AvailabilityText(), "");
    ASSERT_EQ(log.size(), 3u);
    // An entry starts with the time in eight characters, HH:MM:SS. Position 8 is where the
    // separator begins, and the length of 35 stops before the ruler.
    EXPECT_EQ(log[0].substr(8, 35), " : TAPI-Treiber wird initialisiert.");
    EXPECT_EQ(log[1].substr(8, 33), " : TAPI-Treiber wird freigegeben.");
}

// The hint windows while the line opens and closes: under the program's title, each closed when its step ends;
// none without a configured line or when not asked for.
TEST_F(CTICore, HintsWhileTheLineOpensAndCloses) {
    // Declared before the core, so it outlives the core and the callbacks that write into it.
    std::vector<std::string> hints;
    THLCTIContext c;
    c.Settings = &fSettings;
    c.UserHasCTI = true;
    c.Provider = &Provider;
    // The callback shows a hint and returns the function that closes it. Noting both in one list
    // makes the order of showing and closing testable.
    c.ShowHint = [&](const std::string& text) -> std::function<void()> {
        hints.push_back(text);
        return [&] { hints.push_back("closed"); };
    };
    THLCTI cti(std::move(c));
    ASSERT_TRUE(cti.LineRestart(true));
    EXPECT_TRUE(hints.empty()) << "no line configured: no hint while opening, nothing to close";
    fSettings.CTI_Line = "Simulierte Leitung";
    ASSERT_TRUE(cti.LineRestart(true));
    // The release hint must be closed before the hint for opening appears, so two are never open
    // together here.
    EXPECT_EQ(hints, (std::vector<std::string>{"\\hsHoralog\\he\rTelefonie wird freigegeben ...", "closed",
                                               "\\hsHoralog\\he\rTelefonie wird initialisiert ...", "closed"}));
    hints.clear();
    // The line is still configured, so the empty list can only come from the false argument.
    ASSERT_TRUE(cti.LineRestart(false));
    EXPECT_TRUE(hints.empty());
}

TEST_F(CTICore, DialledNumbers) {
    THLCTI& cti = Cti();
    ASSERT_TRUE(cti.LineRestart(false));
    const struct {
        bool strip, predial;
        // Mode 0 follows the predial setting and mode 2 leaves the zero out although the setting
        // is on: "089 1" becomes 0891. Mode 1 gives 00891 for the same number.
        int mode;
        const char *number, *dialled;
    } rows[] = {
        // the local form keeps the own area code with its zero
        {true, false, 0, "+49 30 1234567", "0301234567"},
        {true, false, 0, "0049 89 765", "089765"},
        {false, false, 0, "+49 30 1234567", "+49301234567"},
        {true, true, 0, "030 1234567", "00301234567"},
        {true, true, 1, "089 1", "00891"},
        {true, true, 2, "089 1", "0891"},
        {false, true, 2, "(030) 12-3", "030123"},
    };
    for (const auto& r : rows) {
        // The settings change under an open core, so DialNumber has to read them with each call.
        fSettings.CTI_StripOwnCountryAndAreaCode = r.strip;
        fSettings.CTI_PredialZero = r.predial;
        EXPECT_EQ(cti.DialNumber(r.number, r.mode), r.dialled) << r.number << " " << r.mode;
    }
}

TEST_F(CTICore, MakeCallOnTheLine) {
    THLCTI& cti = Cti();
    ASSERT_TRUE(cti.LineRestart(false));
    // With an open line Dial only asks for the outgoing-call dialog, which the recorder notes. The
    // line itself is dialled by MakeCall further down.
    EXPECT_TRUE(cti.Dial(kClient, kContact, true, "030 1")) << "with a line the outgoing-call dialog dials";
    EXPECT_EQ(Actions.Log.back(), "makecall " + kClient + "|" + kContact + "|auto|030 1");
    // The number takes the same way as in the table of DialledNumbers: +49 becomes 0 and the
    // blanks go, which leaves 030555 on the line.
    ASSERT_TRUE(cti.MakeCall("+49 30 555", 0));
    EXPECT_EQ(Line().FDialled, std::vector<std::string>{"030555"});
    EXPECT_EQ(Sound.Log.front(), "sound_RingOut 3500");
    EXPECT_EQ(fDialogs->Shown.back(), "Anruf wird vermittelt|Der Anruf wurde abgesetzt. Bitte warten Sie bis Ihr "
                                      "Telefon klingelt und nehmen dann ab um das Gespräch zu führen.");
    EXPECT_TRUE(cti.HasActiveCall());
    EXPECT_TRUE(cti.SendDigits("1#"));
    EXPECT_EQ(Line().FDigitsSent, std::vector<std::string>{"1#"});
    EXPECT_TRUE(cti.DropCall());
    EXPECT_FALSE(cti.HasActiveCall());
    Line().FDialError = "besetzt";
    // Counting before the failing call shows that exactly one dialog is added. Comparing the last
    // text alone would miss an extra one before it.
    const size_t shown = fDialogs->Shown.size();
    EXPECT_FALSE(cti.MakeCall("1", 0));
    EXPECT_EQ(fDialogs->Shown.size(), shown + 1) << "only the error, no information";
    EXPECT_EQ(fDialogs->Shown.back(), "Telefonie|besetzt");
}

// The caller's lines depend on what was found: name and project for the known number, the project
// alone for kProjectOnly, and a placeholder when neither exists. A call without a number gets a
// placeholder for the number too.
TEST_F(CTICore, InfoAndStatusTexts) {
    THLCTI& cti = Cti();
    ASSERT_TRUE(cti.LineRestart(false));
    const struct {
        std::string remote;
        const char* info;
    } rows[] = {
        {kKnown, "Eingehender Anruf\r\n\r\nAnrufer: 0301234567\r\nMuster, Kunde\r\nKunde » Telefon\r\n\r\nFür "
                 "Anschluss: 21"},
        {kProjectOnly, "Eingehender Anruf\r\n\r\nAnrufer: 0800112233\r\nKunde » Telefon\r\n\r\nFür Anschluss: 21"},
        {"", "Eingehender Anruf\r\n\r\nAnrufer: < Nummer unterdrückt >\r\n< unbekannt >\r\n\r\nFür Anschluss: 21"},
    };
    for (const auto& r : rows) {
        const int id = Line().Ring(r.remote, "21");
        EXPECT_EQ(cti.CallInfoText(Line().Call(id), true), r.info) << r.remote;
        // Each call is ended before the next one, otherwise the count of 0/1 expected after the
        // loop would not hold.
        Line().HangUp(id);
    }
    EXPECT_EQ(cti.CallStatusText(nullptr, false), "-");
    EXPECT_EQ(cti.CallStatusText(nullptr, true), "Leitungen: 0/1");
    const int id = Line().Ring("00301", "21");
    Line().Answer(id);
    // The same number appears in two forms: 00301 is written as +301 behind REM and stays as it
    // came behind CON.
    EXPECT_EQ(cti.CallStatusText(Line().Call(id), true),
              "Verbunden : Eingehender Anruf USR:21 REM:+301 CON:00301 Leitungen: 1/1");
}

TEST_F(CTICore, OwnLineAndTimeGates) {
    THLCTI& cti = Cti();
    ASSERT_TRUE(cti.LineRestart(false));
    const int other = Line().Ring(kKnown, "22");
    EXPECT_FALSE(cti.ActionAllowed(*Line().Call(other))) << "another extension";
    // A full number ending in 21 counts as the own extension, while 22 above is refused although
    // the caller is the same.
    const int mine = Line().Ring(kKnown, "+49301234521");
    EXPECT_TRUE(cti.ActionAllowed(*Line().Call(mine)));
    fSettings.CTI_Incoming_From = EncodeTime(13, 0, 0, 0);
    EXPECT_FALSE(cti.ActionAllowed(*Line().Call(mine))) << "before the window";
    // The bound is lifted again so that the refusal that follows comes from the switch for
    // incoming calls alone.
    fSettings.CTI_Incoming_From = 0;
    fSettings.CTI_Incoming_Active = false;
    EXPECT_FALSE(cti.ActionAllowed(*Line().Call(mine)));
    // An outgoing call without own number takes the configured one and passes the filter.
    fSettings.CTI_Outgoing_Active = true;
    ASSERT_TRUE(cti.MakeCall("0301", 2));
    // The two ringing calls are still on the line, so the newest entry is the outgoing call. It
    // passes while incoming calls are switched off, as each direction has its own switch.
    const THLPhoneCall& out = *Line().Calls().back();
    EXPECT_EQ(cti.CallNumbers(out).Own, "21");
    EXPECT_TRUE(cti.ActionAllowed(out));
}

// The configured action of the connected event, for known and unknown callers (no question asked).
TEST_F(CTICore, ActionsOfTheConnectedCall) {
    struct Row {
        std::string remote;
        int found, unknown;
        std::vector<std::string> log; // after the alert of the ringing call
        std::string project;          // the project started for the call
    };
    // For a known caller the found setting decides, for all others the unknown one: 0999 with
    // quick start for known numbers does nothing. A suppressed number counts as unknown and
    // reaches the action as an empty string.
    const std::vector<Row> rows = {
        {kKnown, hlcafCallBox, hlcanNone, {"callbox " + kKnown}, ""},
        {kKnown, hlcafQuickStart, hlcanNone, {"quickstart " + kClient}, "quick"},
        {kKnown, hlcafClientProject, hlcanNone, {"start " + kProject}, kProject},
        {kKnown, hlcafClientNote, hlcanNone, {"note " + kClient + "|" + kContact}, ""},
        {kKnown, hlcafOpenClient, hlcanNone, {}, ""},
        {"0999", hlcafQuickStart, hlcanNone, {}, ""},
        {"0999", hlcafCallBox, hlcanCallBox, {"callbox 0999"}, ""},
        {"0999", hlcafCallBox, hlcanQuickStart, {"quickstart "}, "quick"},
        {"0999", hlcafCallBox, hlcanAddContact, {"addcontact 0999"}, ""},
        {"0999", hlcafCallBox, hlcanAddClientContactAndProject, {"addclient 0999 in"}, ""},
        {"", hlcafQuickStart, hlcanAddContact, {"addcontact "}, ""},
    };
    for (const Row& r : rows) {
        fSettings.CTI_Incoming_ActionNumberFound = r.found;
        fSettings.CTI_Incoming_ActionNumberNotFound = r.unknown;
        THLCTI& cti = Cti();
        ASSERT_TRUE(cti.LineRestart(false));
        // Assigning keeps the object at the address the core points to and sets its log and
        // counters back, so the count of box closes starts at zero for each row.
        Actions = TRecordingActions();
        const int id = Line().Ring(r.remote, "21");
        ASSERT_EQ(Actions.Log.size(), 1u) << "the alert of the ringing call";
        EXPECT_EQ(Actions.Log[0], "alert 20000|" + r.remote + "|" + (r.remote == kKnown ? kClient : ""));
        // The alert belongs to ringing. Removing it leaves just what answering the call adds.
        Actions.Log.clear();
        Line().Answer(id);
        EXPECT_EQ(Actions.Log, r.log) << r.remote << " " << r.found << " " << r.unknown;
        EXPECT_EQ(cti.FProjectNr, r.project) << r.remote << " " << r.found;
        // This holds for the rows without any action as well: a call counts as logged once it
        // connects and no question is declined.
        EXPECT_TRUE(cti.CallLogged());
        EXPECT_EQ(Actions.BoxCloses, 1) << "an open call box closes when the call connects";
    }
}

TEST_F(CTICore, DeclinedQuestionRunsNoAction) {
    fSettings.CTI_Incoming_AskBeforeAction = true;
    fSettings.CTI_Incoming_ActionNumberFound = hlcafQuickStart;
    THLCTI& cti = Cti();
    ASSERT_TRUE(cti.LineRestart(false));
    // Answers are used up in order, No for the first call and Yes for the second.
    fDialogs->Answers = {HLDialogIdNo, HLDialogIdYes};
    int id = Line().Ring(kKnown, "21");
    Line().Answer(id);
    // Declining the question also keeps the call from being marked as logged, in contrast to a
    // call whose configured action is none.
    EXPECT_FALSE(cti.CallLogged());
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0], "Eingehender Anruf|Anrufer: 0301234567\r\nMuster, Kunde\r\nKunde » "
                                  "Telefon\r\n\r\nFür Anschluss: 21\r\n\r\nCTI-Aktion\r\r\"Schnellstartprojekt "
                                  "starten\"\r\rdurchführen?");
    Line().HangUp(id);
    Actions.Log.clear();
    id = Line().Ring(kKnown, "21");
    Line().Answer(id);
    EXPECT_TRUE(cti.CallLogged());
    EXPECT_EQ(Actions.Log.back(), "quickstart " + kClient);
}

TEST_F(CTICore, EventsReachTheLogTheBroadcastAndTheDialogs) {
    THLCTI& cti = Cti();
    ASSERT_TRUE(cti.LineRestart(false));
    std::vector<std::string> log;
    // Skips the eleven characters of "HH:MM:SS : " and stops at the first line break, which leaves
    // the event and its text without time and ruler.
    cti.SetDebugLog([&](const std::string& e) { log.push_back(e.substr(11, e.find("\r\n") - 11)); });
    std::vector<THLPhoneCall*> refreshed;
    const int listener = cti.AddCallStateListener([&](THLPhoneCall* call) { refreshed.push_back(call); });
    const int id = Line().Ring(kKnown, "21");
    EXPECT_EQ(log.front(), "HLCTIEventOnNewCall : Frei");
    // One event makes one log entry, one listener call and one broadcast. Equal counts show that
    // none of the three ways is skipped.
    EXPECT_EQ(refreshed.size(), log.size());
    EXPECT_EQ(Broadcasts.size(), log.size());
    EXPECT_EQ(Broadcasts.front(), std::to_string(hlitCTIRefreshStatus) + "/" + std::to_string(hlicsNone) + " ");
    cti.RemoveCallStateListener(listener);
    const size_t before = refreshed.size();
    // Hanging up raises further events on the line. The unchanged count proves that the removed
    // listener is no longer called.
    Line().HangUp(id);
    EXPECT_EQ(refreshed.size(), before);
    // A call of another extension reaches nobody; a user without telephony hears nothing of the line.
    log.clear();
    // The filter for the own extension works before logging and sound, so neither list grows for
    // this call.
    Line().Ring(kKnown, "22");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Sound.Log, std::vector<std::string>{"sound_RingIn 2500"}) << "only the own call rang";
}

TEST_F(CTICore, EventLogWindow) {
    THLCTI& cti = Cti();
    THLCTILogger logger(cti);
    // Before a restart there is no line, so the caption carries no line name and the status is
    // empty.
    EXPECT_EQ(logger.Caption(), "CTI-Logger");
    EXPECT_EQ(logger.StatusText(), "");
    ASSERT_TRUE(logger.Restart());
    EXPECT_EQ(logger.Caption(), "CTI-Logger: \"Simulierte Leitung\"");
    Line().Ring(kKnown, "21");
    EXPECT_EQ(logger.StatusText(), "Calls: 1/1");
    EXPECT_NE(logger.Text().find("12:00:00 : TAPI-Treiber wird initialisiert."), std::string::npos);
    EXPECT_NE(logger.Text().find("12:00:00 : HLCTIEventOnCallState : Klingelt : Eingehender Anruf USR:21 "
                                 "REM:0301234567\r\n\r\n"),
              std::string::npos)
        << logger.Text();
    logger.Clear();
    EXPECT_EQ(logger.Text(), "");
    EXPECT_EQ(logger.CheckPhoneNumber(kKnown), kContact);
    EXPECT_EQ(logger.CheckPhoneNumber("0999"), "");
    // A failed search tells the user itself and returns an empty id, so the caller needs no
    // message of its own.
    EXPECT_EQ(fDialogs->Shown.back(),
              "Nicht gefunden|Es konnte kein Kontakt mit der Telefonnummer \"0999\" gefunden werden.");
    // The number is kept even though nothing was found, so the next search can offer it again.
    EXPECT_EQ(logger.LastNumber(), "0999");
}

} // namespace hl::test::cti
