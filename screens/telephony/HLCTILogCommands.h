#pragma once
// The commands of the call log list: their numbers (tool-button and menu tags), captions, pictures and hints, when
// each is available, enabled, and shown in the context menu. Plain rules over what the list holds; the widget asks
// them and runs the commands.
#include "screens/telephony/HLCTILog.h"

#include <optional>
#include <string>
#include <vector>

namespace hl {

enum THLCTILogCommand : int {
    pmcctiDelete = 0,
    pmcctiPrint = 1,
    pmcctiEdit = 2,
    pmcctiExpandAll = 3,
    pmcctiCollapseAll = 4,
    pmcctiRefresh = 5,
    pmcctiMakeCall = 6,
    pmcctiHangUp = 7,
    pmcctiAddTimestamp = 8,
    pmcctiAddContact = 9,
    pmcctiOpenClient = 10,
    pmcctiOpenContact = 11,
    pmcctiOpenProject = 12,
    pmcctiOpenUser = 13,
    pmcctiEditComment = 14,
    pmcctiFilterDateAll = 15, // 15-24: the date filters all, today, ... last year, user-defined
    pmcctiFilterDateUserdefined = 24,
    pmcctiFilterDateOpenPopupMenu = 25,
    pmcctiRecordLimitOpenPopupMenu = 26,
    pmcctiRecordLimit = 27,
    pmcctiShowChartOpenPopupMenu = 28,
    pmcctiChartNone = 29,
    pmcctiChartTime = 30,
    pmcctiChartLegend = 31,
    pmcctiChart3D = 32,
    pmcctiGroupByOpenPopupMenu = 33,
    pmcctiGroupByNone = 34, // 34-39: none, client, project, user, call type, contact
    pmcctiGroupByContact = 39,
    pmcctiFilterStateOpenPopupMenu = 40,
    pmcctiFilterStateAll = 41, // 41-43: all, incoming, outgoing
    pmcctiFilterStateOutgoing = 43,
};

// What the rules look at: the list's state, the focused node and the user's rights.
struct THLCTILogCommandState {
    bool ReadOnly = false, DisabledEdit = false, DisabledDelete = false, DisabledPrint = false;
    bool ShowDateFilter = true, HasChart = true;
    bool Read = false, HasNodes = false, TopHasChildren = false, SomeExpanded = false;
    bool HasActiveCall = false;
    bool MasterClient = false, MasterProject = false;
    bool ViewCalls = false, EditCalls = false, DeleteCalls = false, EditClient = false, AddTimestamps = false,
         ViewClients = false, ViewProject = false, ViewUsers = false;
    // The focused node: a call row, a group row (its client, contact, project, user), or none.
    std::optional<THLCTILogRow> Call;
    bool GroupFocused = false;
    std::string GroupClient, GroupContact, GroupProject, GroupUser;
};

// The commands the list offers (its tool buttons).
std::vector<int> HLCTILogAvailableCommands(const THLCTILogCommandState& s);
bool HLCTILogCommandEnabled(int command, const THLCTILogCommandState& s);

// One item of the context menu: its command, caption and picture number; 0 separators.
struct THLCTILogMenuItem {
    int Command = -1; // -1: separator
    std::string Caption;
    int Image = -1;
    bool Enabled = true;
    bool Default = false;
};
// The context menu of the focused node (separators tidied).
std::vector<THLCTILogMenuItem> HLCTILogContextMenu(const THLCTILogCommandState& s);

} // namespace hl
