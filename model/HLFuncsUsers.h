#pragma once
// Users: creation with a first workgroup and user group, the main workgroup and price group, deactivation, the
// numbers of the users' time-clock cards and the users' photos (JPEG with a thumbnail 50 pixels wide). On the
// caller's connection for an explicit acting user (THLOpsContext); a change of several rows runs in one
// transaction. Every value is bound; keys are checked with the strict identifier test.
#include "model/HLFuncsProjectOps.h"
#include "model/HLJpegImage.h"

#include <string>

namespace hl {

// The width of a user photo's thumbnail.
inline constexpr int HLUserThumbnailWidth = 50;

// A new user (login name stored in upper case, personnel number when above 0) with the membership in the workgroup
// and the user group when given, all or nothing; the new number in userNr. True when everything was stored.
bool CreateUser(const THLOpsContext& ctx, std::string& userNr, const std::string& login, const std::string& firstname,
                const std::string& lastname, const std::string& workgroupNr, const std::string& usergroupNr,
                int persnr);
// The user's main workgroup (the user joins it); true when the membership was made or revived.
bool SetUserMainWorkgroup(const THLOpsContext& ctx, const std::string& userNr, const std::string& workgroupNr);
bool SetUserPricegroup(const THLOpsContext& ctx, const std::string& userNr, const std::string& pricegroupNr);
// Deactivates the user: `active` 0 (active row only), the telephony, reporting and Outlook switches off and the
// user's sync clients inactive, in one transaction. True when done.
bool DeactivateUser(const THLOpsContext& ctx, const std::string& userNr);
// Gives the user the card number (empty: clears it). A number another active user holds is refused (with show
// the holders are named), the user's number is then emptied and the result is false. A new number gets its card
// row and the user's card link.
bool SetUserCardNumber(const THLOpsContext& ctx, const std::string& userNr, const std::string& cardnumber, bool show);
// The display names (as the acting user sees them) of the other active users holding the card number, joined by
// ", ".
std::string GetCardNumberOwners(THLADConnection& c, const THLUserContext& acting, const std::string& userNr,
                                const std::string& cardnumber);
// The user's photo; false when there is none or it is no JPEG.
bool LoadUserPhoto(THLADConnection& c, const std::string& userNr, THLPicture& picture);
// Stores the photo and its thumbnail in the user's one active photo row (made or rewritten with a new key).
bool SaveUserPhoto(const THLOpsContext& ctx, const std::string& userNr, const THLPicture& picture);
bool DeleteUserPhoto(THLADConnection& c, const std::string& userNr);

} // namespace hl
