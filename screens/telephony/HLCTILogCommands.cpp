/*
 * Answers three questions from one state snapshot: which tool buttons exist, whether a command can
 * run now, and what the context menu holds. The functions keep nothing between calls, so they can
 * be asked in any order. The menu decides by focus, rights and list state what it shows, then
 * takes each shown item's enabled flag from the same rule a direct query uses, so the two agree.
 */
#include "screens/telephony/HLCTILogCommands.h"

#include "core/HLFuncsPassword.h"

namespace hl {

namespace {

// A reference counts only when it is neither empty nor the zero identifier; a call with a zero
// contact can thus still be added as a contact.
bool Named(const std::string& nr) {
    return !nr.empty() && nr != HLEmptyGuid;
}

} // namespace

std::vector<int> HLCTILogAvailableCommands(const THLCTILogCommandState& s) {
    // Bare THLCTILogCommand values: expand, collapse, refresh, call, hang up, time entry, new
    // contact, and the popups for record limit, grouping and call state. Renumbering the enum
    // means changing them too.
    std::vector<int> c = {3, 4, 5, 6, 7, 8, 9, 26, 33, 40};
    if (!s.ReadOnly) {
        if (s.EditCalls && !s.DisabledEdit) c.insert(c.end(), {2, 14});
        if (s.DeleteCalls && !s.DisabledDelete) c.push_back(0);
    }
    if (s.ViewCalls && !s.DisabledPrint) c.push_back(1);
    if (s.ViewCalls && s.HasChart) c.push_back(28);
    if (s.ShowDateFilter) c.push_back(25);
    return c;
}

bool HLCTILogCommandEnabled(int command, const THLCTILogCommandState& s) {
    // Null while a group row or nothing is focused, so the rules below test it before reading the
    // call.
    const THLCTILogRow* call = s.Call ? &*s.Call : nullptr;
    switch (command) {
    case pmcctiDelete:
        return !s.DisabledDelete && call && !s.ReadOnly && s.DeleteCalls;
    case pmcctiPrint:
        return s.ViewCalls && s.Read && s.HasNodes;
    case pmcctiExpandAll:
        return s.HasNodes && s.TopHasChildren;
    case pmcctiCollapseAll:
        return s.SomeExpanded && s.TopHasChildren;
    case pmcctiMakeCall:
        return call && !call->Phonenumber.empty();
    case pmcctiHangUp:
        return s.HasActiveCall;
    case pmcctiAddTimestamp:
        return call && call->TillTime > 0 && call->ProjectNr.empty();
    case pmcctiAddContact:
        return call && !call->Phonenumber.empty() && !Named(call->ContactNr);
    case pmcctiOpenClient:
        return call ? Named(call->ClientNr) : s.GroupFocused && Named(s.GroupClient);
    case pmcctiOpenContact:
        return call ? Named(call->ContactNr) : s.GroupFocused && Named(s.GroupContact);
    case pmcctiOpenProject:
        // For a call the empty test is enough, because a row as read already has an empty project
        // in place of the zero identifier.
        return call ? !call->ProjectNr.empty() : s.GroupFocused && Named(s.GroupProject);
    case pmcctiOpenUser:
        return call ? Named(call->CreatorNr) : s.GroupFocused && Named(s.GroupUser);
    case pmcctiEdit:
    case pmcctiEditComment:
        return !s.DisabledEdit && call && !s.ReadOnly && s.EditCalls;
    case pmcctiShowChartOpenPopupMenu:
        return s.HasChart;
    // Commands without a rule above, such as refresh, the date filters and the grouping choices,
    // are not disabled here.
    default:
        return true;
    }
}

std::vector<THLCTILogMenuItem> HLCTILogContextMenu(const THLCTILogCommandState& s) {
    std::vector<THLCTILogMenuItem> m;
    auto add = [&](int command, const char* caption, int image, bool shown, bool isDefault = false) {
        if (shown) m.push_back({command, caption, image, HLCTILogCommandEnabled(command, s), isDefault});
    };
    // A default item has command -1, by which the tidying below knows a separator.
    auto separator = [&] { m.push_back({}); };
    if (s.Call) {
        add(pmcctiDelete, "Löschen", 1, s.DeleteCalls && !s.ReadOnly);
        separator();
        add(pmcctiEditComment, "Kommentar bearbeiten", 2, s.EditCalls && !s.ReadOnly);
        separator();
        add(pmcctiMakeCall, "Anrufen", 25, s.ViewCalls, true);
        add(pmcctiAddContact, "In die Kundendatei aufnehmen", 114, s.EditClient && !s.ReadOnly);
        add(pmcctiAddTimestamp, "Zeitstempel erstellen", 63,
            HLCTILogTimeEntryVisible(*s.Call, s.AddTimestamps, s.ReadOnly));
        separator();
        add(pmcctiOpenClient, "Kunde öffnen", 29, s.ViewClients && !s.MasterClient);
        add(pmcctiOpenContact, "Kontakt öffnen", 31, s.ViewClients);
        add(pmcctiOpenProject, "Projekt öffnen", 7, s.ViewProject && !s.MasterProject);
    } else if (s.GroupFocused) {
        add(pmcctiOpenClient, "Kunde öffnen", 29, Named(s.GroupClient) && !s.MasterClient);
        add(pmcctiOpenUser, "Mitarbeiter öffnen", 28, s.ViewUsers && Named(s.GroupUser));
        add(pmcctiOpenContact, "Kontakt öffnen", 31, Named(s.GroupContact));
        add(pmcctiOpenProject, "Projekt öffnen", 7, Named(s.GroupProject) && !s.MasterProject);
    }
    if (s.TopHasChildren) {
        separator();
        add(pmcctiCollapseAll, "Alles zuklappen", 66, true);
        add(pmcctiExpandAll, "Alles aufklappen", 67, true);
    }
    separator();
    add(pmcctiPrint, "Liste &drucken", 3, !s.DisabledPrint);
    // No leading, trailing or doubled separators.
    std::vector<THLCTILogMenuItem> tidy;
    // A separator is kept only after a real command. With ViewCalls but no delete or edit right, a
    // call's menu starts -1, -1, 6: both separators meet an empty result and are skipped, so it
    // opens with 6.
    for (const THLCTILogMenuItem& item : m) {
        if (item.Command < 0 && (tidy.empty() || tidy.back().Command < 0)) continue;
        tidy.push_back(item);
    }
    while (!tidy.empty() && tidy.back().Command < 0) tidy.pop_back();
    return tidy;
}

} // namespace hl
