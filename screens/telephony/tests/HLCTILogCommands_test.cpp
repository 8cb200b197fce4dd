// The enabled rules and the context menu of the call log list, as tables.
#include "screens/telephony/HLCTILogCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace hl::test::cti {

namespace {

const std::string kClient = "{00000000-0000-0000-0000-000000000005}";
const std::string kProject = "{00000000-0000-0000-0000-000000000021}";
// The tests expect this identifier to count as "nothing assigned": with it as contact, opening the
// contact is disabled and adding one is enabled.
const std::string kEmpty = "{11111111-1111-1111-1111-111111111111}";

// A call that has ended, with a client but neither contact nor project. TDateTime counts in days,
// so the 0.01 between start and end is 14.4 minutes, which fits the duration of 14.
THLCTILogRow FinishedCall() {
    THLCTILogRow r;
    r.CtilogNr = "{00000000-0000-0000-0000-000000000031}";
    r.Phonenumber = "0301";
    r.ClientNr = kClient;
    r.ContactNr = kEmpty;
    r.CreatorNr = "{00000000-0000-0000-0000-000000000001}";
    r.FromTime = 45000;
    r.TillTime = 45000.01;
    r.Duration = 14;
    return r;
}

// The starting point in which the rights are granted, the list is read and a finished call is
// focused. ReadOnly, MasterClient, HasActiveCall and the group flags are left at their defaults,
// and a test sets them where it needs them.
THLCTILogCommandState AllRights() {
    THLCTILogCommandState s;
    s.ViewCalls = s.EditCalls = s.DeleteCalls = s.EditClient = s.AddTimestamps = s.ViewClients = s.ViewProject =
        s.ViewUsers = true;
    s.Read = s.HasNodes = true;
    s.Call = FinishedCall();
    return s;
}

// Flattens the menu into one string, so that a single comparison covers order, captions,
// separators and enabled state. A negative command becomes "-", a disabled entry gets "(aus)", and
// "|" follows each entry, the last one included.
std::string Menu(const THLCTILogCommandState& s) {
    std::string text;
    for (const THLCTILogMenuItem& i : HLCTILogContextMenu(s))
        text += (i.Command < 0 ? std::string("-") : i.Caption + (i.Enabled ? "" : "(aus)")) + "|";
    return text;
}

} // namespace

// A row changes the full-rights state in one respect and names the expected answer, so a failure
// points to the rule behind that change. Rows with an empty lambda check the unchanged state.
TEST(CTILogCommands, Enabled) {
    struct Row {
        const char* name;
        int command;
        std::function<void(THLCTILogCommandState&)> set;
        bool enabled;
    };
    const std::vector<Row> rows = {
        {"delete a call", pmcctiDelete, [](auto&) {}, true},
        {"delete without right", pmcctiDelete, [](auto& s) { s.DeleteCalls = false; }, false},
        {"delete read-only", pmcctiDelete, [](auto& s) { s.ReadOnly = true; }, false},
        {"delete a group", pmcctiDelete, [](auto& s) { s.Call.reset(); }, false},
        {"print an unread list", pmcctiPrint, [](auto& s) { s.Read = false; }, false},
        {"call a number", pmcctiMakeCall, [](auto&) {}, true},
        {"call without number", pmcctiMakeCall, [](auto& s) { s.Call->Phonenumber.clear(); }, false},
        {"hang up without call", pmcctiHangUp, [](auto&) {}, false},
        {"hang up", pmcctiHangUp, [](auto& s) { s.HasActiveCall = true; }, true},
        {"time entry", pmcctiAddTimestamp, [](auto&) {}, true},
        {"time entry of a running call", pmcctiAddTimestamp, [](auto& s) { s.Call->TillTime = 0; }, false},
        {"time entry of a call with project", pmcctiAddTimestamp, [](auto& s) { s.Call->ProjectNr = kProject; }, false},
        {"contact for an unknown number", pmcctiAddContact, [](auto&) {}, true},
        {"contact for a known number", pmcctiAddContact, [](auto& s) { s.Call->ContactNr = kClient; }, false},
        {"open the client", pmcctiOpenClient, [](auto&) {}, true},
        {"open the empty contact", pmcctiOpenContact, [](auto&) {}, false},
        {"open the project of a group", pmcctiOpenProject,
         [](auto& s) {
             // Without a call the project has to come from the focused group, so the command stays
             // enabled although there is no row to read it from.
             s.Call.reset();
             s.GroupFocused = true;
             s.GroupProject = kProject;
         },
         true},
        {"expand without groups", pmcctiExpandAll, [](auto&) {}, false},
        {"collapse expanded groups", pmcctiCollapseAll, [](auto& s) { s.TopHasChildren = s.SomeExpanded = true; },
         true},
        {"edit the comment read-only", pmcctiEditComment, [](auto& s) { s.ReadOnly = true; }, false},
    };
    for (const Row& r : rows) {
        // Built anew for each row, so that no change leaks into the next one.
        THLCTILogCommandState s = AllRights();
        r.set(s);
        EXPECT_EQ(HLCTILogCommandEnabled(r.command, s), r.enabled) << r.name;
    }
}

TEST(CTILogCommands, AvailableCommands) {
    THLCTILogCommandState s = AllRights();
    const std::vector<int> all = HLCTILogAvailableCommands(s);
    // The commands are given as plain numbers here. 25 is missing from the second list below, so
    // nothing is claimed about it for the read-only state.
    for (int c : {0, 1, 2, 14, 25, 28}) EXPECT_NE(std::find(all.begin(), all.end(), c), all.end()) << c;
    s.ReadOnly = true;
    s.ViewCalls = false;
    const std::vector<int> few = HLCTILogAvailableCommands(s);
    for (int c : {0, 1, 2, 14, 28}) EXPECT_EQ(std::find(few.begin(), few.end(), c), few.end()) << c;
}

TEST(CTILogCommands, ContextMenu) {
    THLCTILogCommandState s = AllRights();
    // Opening a contact or project that is not assigned stays visible but disabled, whereas
    // entries that do not fit the state at all, such as the folding of groups, are left out.
    EXPECT_EQ(Menu(s), "Löschen|-|Kommentar bearbeiten|-|Anrufen|In die Kundendatei aufnehmen|Zeitstempel erstellen|-|"
                       "Kunde öffnen|Kontakt öffnen(aus)|Projekt öffnen(aus)|-|Liste &drucken|");
    // A call of 0 minutes offers no time entry; a master client no client.
    s.Call->Duration = 0;
    s.MasterClient = true;
    s.ReadOnly = true;
    // With delete and comment gone their separators go too: the menu starts with "Anrufen" and not
    // with a line.
    EXPECT_EQ(Menu(s), "Anrufen|-|Kontakt öffnen(aus)|Projekt öffnen(aus)|-|Liste &drucken|");
    // A group row with a client and a user, and groups to fold.
    THLCTILogCommandState g = AllRights();
    // Without a call the entries that act on one, such as delete, comment and dial, must
    // disappear, and the client to open comes from GroupClient.
    g.Call.reset();
    g.GroupFocused = true;
    g.GroupClient = kClient;
    g.TopHasChildren = g.SomeExpanded = true;
    EXPECT_EQ(Menu(g), "Kunde öffnen|-|Alles zuklappen|Alles aufklappen|-|Liste &drucken|");
}

} // namespace hl::test::cti
