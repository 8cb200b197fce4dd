#pragma once
// Texts and icons of the small integer business fields (priorities, quote states, billing modes, security
// levels, escalation states, login and access modes, document types, relation states, price sources, reminder
// levels ...), the same in every list, dialog and report. Icons are indexes into the program's shared image
// list; the images themselves come with the user interface.
//
// A value outside a table gives an empty text (icons: -1) unless the operation names another default.
// Every operation is pure and may be called from any thread; the project-state and task-state icons of
// user-defined states come from the lookups below.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hl {

std::string HLGetQuoteStateText(int state);
int HLGetQuoteStateImageIndex(int state);
// "Normal" and icon 90 for any value outside 0 to 5.
std::string HLGetPrioritytext(int priority);
int HLGetPriorityImageIndex(int priority);
std::string HLGetReminderleveltext(int level);
std::string HLGetAccountmodetext(int mode);
std::string HLGetFilterAccountmodeText(int mode);
std::string HLGetFilterBookingArchiveText(int mode);
std::string HLGetTimestampStateText(int state);
// Level 0 is "keine", or the empty text when emptyForNone is set.
std::string HLGetSecuritytext(int level, bool emptyForNone = false);
// Level 0 is icon 0, or -1 when noneForZero is set.
int HLGetSecuritylevelImageIndex(int level, bool noneForZero = false);
// State 0 is "Unbekannt", or the empty text when emptyForUnknown is set.
std::string HLGetEscalationstateText(int state, bool emptyForUnknown = false);
// State 0 is icon 196, or -1 when noneForUnknown is set.
int HLGetEscalationstateImageIndex(int state, bool noneForUnknown = false);
std::string HLGetLoginmodetext(int mode);
// 255 "Kein"; with onlyFlag the modes 1 and 2 get "Nur " in front.
std::string HLGetAccessmodeText(int mode, bool onlyFlag = false);
std::string HLGetDocumenttypetext(int type);
std::string HLGetRelationstateText(int state);
std::string HLGetPriceFromModeText(int mode);
std::string HLGetPriceFromModeShortText(int mode);
std::string HLGetCallTypeStringPast(bool outgoing);
// The contact-type text of the value's low 7 bits (0 to 7), else empty.
std::string HLGetContacttypeTextByte(std::uint8_t type);

// --- icons of project and task states ---------------------------------------------------------------------------
// The stored icon of a user-defined state (project states and task states are numbered from 100), or nothing
// when the state is not known. The lookup is called on the caller's thread.
using THLStateIconLookup = std::function<std::optional<int>(unsigned stateId)>;

// The lookups the operations without an explicit lookup use: installed by the owner of the state caches
// (none installed: no user-defined state is known). Installing replaces the lookup whole; calls already
// running keep the one they started with.
void HLInstallProjectstateIconLookup(THLStateIconLookup lookup);
void HLInstallTaskstateIconLookup(THLStateIconLookup lookup);

// 0 gives -1 (0 with zeroAsIcon), 1 to 6 give 1 to 6, a user state known to the lookup gives state - 91.
int HLGetProjectstateImageIndex(int state, bool zeroAsIcon, const THLStateIconLookup& lookup);
int HLGetProjectstateImageIndex(int state, bool zeroAsIcon = false);
// 0 gives 8, 1 to 6 give 1 to 6, 11 (archived) gives 7, a known user state gives state - 91.
int HLGetProjectStatusFilterImageIndex(int state, const THLStateIconLookup& lookup);
int HLGetProjectStatusFilterImageIndex(int state);
// The built-in task states from their table, a known user state its stored icon.
int HLGetTaskstateImageIndex(int state, const THLStateIconLookup& lookup);
int HLGetTaskstateImageIndex(int state);
// As HLGetTaskstateImageIndex, but 0 is looked up like a user state and 30 (all) gives -1.
int HLGetTaskstateFilterImageIndex(int state, const THLStateIconLookup& lookup);
int HLGetTaskstateFilterImageIndex(int state);

} // namespace hl
