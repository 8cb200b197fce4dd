#pragma once
// The rights catalogue: every user right of the system is a fixed identifier (a GUID text, stored in table
// `rights` with its display name, description and rights group). HLUpdateUserrights brings the table in line
// with the catalogue (inserts missing rights, rewrites changed ones, never deletes and never grants);
// HLDBRemoveDuplicateUsergrouprights removes duplicate grants. The catalogue also carries the fixed membership
// lists (Android client, web client, work-time module, rights shared with the work-time module, visibility
// rights) and the rights that the default user groups receive.
//
// The catalogue and the membership tests are pure data and may be used from any thread. The writers run SQL on
// the connection given (none: the global connection); every value is a bound parameter.
#include "data/HLDBRightNames.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace hl {

class THLADConnection;

// The marks of a right in the catalogue.
enum THLRightMark : std::uint16_t {
    hlrmAndroid = 1u << 0,        // A: used by the Android client
    hlrmWeb = 1u << 1,            // W: used by the web client
    hlrmWorktime = 1u << 2,       // Z: a right of the work-time module
    hlrmWorktimeShared = 1u << 3, // S: in use when only the work-time module is active
    hlrmVisibility = 1u << 4,     // V: who sees whose records
    hlrmManagement = 1u << 5,     // M: given to the default user group "Management"
    hlrmEmployee = 1u << 6,       // E: given to the default user group "Mitarbeiter"
    hlrmSysAdmin = 1u << 7,       // Y: given to the default user group "Systemverwalter"
    hlrmFromLevel95 = 1u << 8,    // written only when contingents are available (patch level above 94)
    hlrmFromLevel94 = 1u << 9,    // written only when the vacation request check is available (above 93)
};

// One right of the catalogue. RightName and Description are the German texts as stored.
struct THLRightDef {
    std::string_view RightNr;     // `right_nr`, braced upper-case GUID
    std::string_view RightName;   // `rightname`
    int RightsGroup = 0;          // `rightsgroup`, 1 to 39
    std::uint16_t Marks = 0;      // THLRightMark bits
    std::string_view Description; // `description`, empty for most rights

    bool Has(THLRightMark mark) const { return (Marks & mark) != 0; }
    // Written only under a condition on the patch level of the global connection.
    bool Conditional() const { return (Marks & (hlrmFromLevel95 | hlrmFromLevel94)) != 0; }
};

// A rights group of the catalogue with its German heading.
struct THLRightsGroupDef {
    int RightsGroup = 0;
    std::string_view Name;
};

// The 405 rights in group order.
std::span<const THLRightDef> HLDBRightsCatalog();
// The 39 groups 1 to 39.
std::span<const THLRightsGroupDef> HLDBRightsGroups();
// The right of that identifier (letter case ignored); null when the catalogue has none.
const THLRightDef* HLDBFindRightDef(std::string_view rightNr);

// A history visibility right that the visibility list holds although the catalogue does not write it.
inline constexpr std::string_view HLRightHistoryVisibilityUnwritten = "{2AF8C389-0EF7-49AD-8C7C-068FB5619797}";
// The user group "Alle Rechte" never receives hlrights::AnonymizeUsers and hlrights::ClientsVisibleWithoutProject
// (data/HLDBRightNames.h).

// --- membership lists -------------------------------------------------------------------------------------------
// Both sides are upper-cased; otherwise the comparison is exact, braces included.
bool IsAndroidRight(std::string_view rightNr);
bool IsWebRight(std::string_view rightNr);
bool IsWorktimeRight(std::string_view rightNr);
bool IsWorktimeSharedRight(std::string_view rightNr);
bool IsVisibilityRight(std::string_view rightNr);
// False only for a right of the work-time module that is not shared with the rest of the program.
bool IsRightOutsideWorktimeModule(std::string_view rightNr);

// --- writers -------------------------------------------------------------------------------------------------------
// Writes one right: false at once for an empty identifier; an existing row whose name (the new name cut to the
// column's size), description (when the table has that column) and group already match is left alone; else
// the row is edited or appended with `lastchange` = UTC now. `storniert` is never written. Database errors
// raise (after the "Datenbankfehler" dialog); on MS SQL Server a post that found no row gives false.
bool HLUpdateUserright(THLADConnection* connection, const std::string& rightNr, const std::string& rightname,
                       int rightsgroup, const std::string& description);
// Writes the whole catalogue (the conditional rights only when the global connection's patch level allows
// them), then stamps a missing `lastchange` of `usergrouprights`. True unless an error escapes.
bool HLUpdateUserrights(THLADConnection* connection);
// Of each user group and right the row with the newest `lastchange` stays; every further row is deleted.
// Returns the number of deleted rows.
int HLDBRemoveDuplicateUsergrouprights(THLADConnection* connection);

} // namespace hl
