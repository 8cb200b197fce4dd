#pragma once
// What the contact list and the contact cards share: the ways of reaching the focused contact (a call, a mail, the
// web site, the map search of the address, the address on the clipboard) with their buttons, their entries of the
// context menu (the contact's number, mail address, web site and address in the captions), their enabled rules and
// their work, and the edit, delete and new buttons. A kind of contact list says by its table which numbers these
// commands have and how its buttons read.
#include "core/HLHook.h"
#include "core/qdFuncsShell.h"
#include "ui/lists/HLFuncsTreeCommands.h"

#include <functional>
#include <optional>
#include <string>

namespace hl {

struct THLContactListKind {
    int CallPhone, SendEmail, OpenWebsite, ShowInMap, AddressToClipboard;
    int Edit, Delete, New;
    const char *EditText, *DeleteText, *NewText;
};

// The focused contact's texts as its list shows them.
struct THLContactReach {
    std::string Client, Contact, Phone, Email, Website;
    std::string MapAddress; // one line, its parts joined by ","
    std::string Address;    // the postal address with the client's and the contact's names, in lines
};

// Puts the text on the desktop's clipboard; nothing without a graphical application.
void HLCopyTextToClipboard(const std::string& text);

// Dials the number for the client and contact (the telephony's dial); absent: no dialling is offered.
using THLContactDial = std::optional<
    THLHook<void(const std::string& client_nr, const std::string& contact_nr, const std::string& number)>>;

// The edges the work goes through (the list's services); without a dialling the call is not offered.
struct THLContactReachEdges {
    const THLContactDial& Dial;
    const THLHook<void(const std::string&)>& CopyToClipboard;
    const THLHook<bool(const std::string& target)>& Open;
    const std::string& MapSearchUrl; // the map search, "q" added
};

// The four buttons (map, web site, mail, call) in toolbar order, without rules.
std::vector<THLListCommand> HLContactReachButtons(const THLContactListKind& kind);
// The edit, delete and new buttons (Del and Ins), each shown on a writable list whose user holds its right (right
// tells).
std::vector<THLListCommand> HLContactRecordButtons(const THLContactListKind& kind,
                                                   const std::function<bool(const char* right)>& right);
// Whether the reach command may run for the contact (none: no contact focused); nothing for another command.
std::optional<bool> HLContactReachEnabled(const THLContactListKind& kind, int command,
                                          const std::optional<THLContactReach>& reach,
                                          const THLContactReachEdges& edges);
// Runs the reach command for the contact; false for another command.
bool HLContactReachRun(const THLContactListKind& kind, int command, const std::optional<THLContactReach>& reach,
                       const THLContactReachEdges& edges);
// The context menu's entries: call, mail, the web site (when the contact has one), the map, then the clipboard.
// item makes an entry with its enabled rule.
void HLContactReachMenu(THLMenuItems& items, const THLContactListKind& kind,
                        const std::optional<THLContactReach>& reach,
                        const std::function<THLMenuItem(const std::string& caption, int command, int image)>& item);

} // namespace hl
