#pragma once
// Pairing a user's device with the central database for synchronisation: the user's `syncclients` row gets a
// fresh activation code, and either an activation file is written for a Windows PC or the Sync-ID and the code are
// shown for an Android device; with activate off the user's synchronisation is switched off. The code has five
// decimal digits from the system's secure random source; wrong codes are limited per sync client.
//
// The activation file holds no password in the clear: the user's password is present only as the stored one-way
// hash, the sync server's passwords only scrambled, and the database connection text of a direct sync carries no
// password at all (the device asks for it when it first connects).
#include "core/qdFuncsMemIni.h"
#include "model/HLFuncsProjectOps.h"
#include "platform/HLMailClient.h"

#include <functional>
#include <string>

namespace hl {

class TSysConfiguration;

// Wrong activation codes accepted per sync client before its code is void.
inline constexpr int HLSyncCodeAttempts = 5;

using THLMailHandOff = std::function<bool(const THLMailMessage&)>;

// Asks the folder of the activation file ("Zielverzeichnis für Aktivierungsdatei") as a line of text on the owner
// form, given the proposal; false when cancelled. A window gives its folder dialog instead.
bool HLAskActivationFolderAsText(const THLOpsContext& ctx, std::string& folder);
using THLActivationFolderChoice = std::function<bool(const THLOpsContext& ctx, std::string& folder)>;

struct THLSyncActivationRequest {
    std::string UserNr;
    bool Activate = true;
    std::string Folder; // the proposal for the file's folder; empty: the parameter "ActivationPath", else the
                        // user's documents folder (the folder chosen is stored back into the parameter)
    TqdMemIniFile* UserParams = nullptr;     // the acting user's parameters held in memory, when a session holds them
    std::string ConnectionParams;            // the database configuration's parameter text, for a direct sync
    std::string SenderName;                  // the acting user's name under the mail
    THLMailHandOff Mail = HLDesktopMailSend; // the mail program: the desktop's
    // The choice of the file's folder, given the proposal; false when cancelled: the window's folder dialog, or
    // without a window the text question.
    THLActivationFolderChoice SelectFolder = HLAskActivationFolderAsText;
};

struct THLSyncActivationResult {
    bool Android = false;
    std::string SyncClientNr, SyncId, Code, FileName;
};

// Makes the activation (see above); true when one was made. Every refusal is a message on the owner form.
bool CreateSyncClientActivation(const THLOpsContext& ctx, const THLSyncActivationRequest& request,
                                THLSyncActivationResult* result = nullptr);

// Appends count random decimal digits from the system's secure random source.
void RandomDigits(int count, std::string& text);

// The keys and values of the activation file in their order (section "Settings").
struct THLActivationEntry {
    std::string Key, Value;
};
std::vector<THLActivationEntry> HLSyncActivationEntries(THLADConnection& c, const TSysConfiguration& sys,
                                                        const std::string& userNr, const std::string& syncClientNr,
                                                        const std::string& serverDatabaseNr,
                                                        const std::string& clientDatabaseNr,
                                                        const std::string& connectionParams);
// The connection parameter text without its password.
std::string HLConnectionParamsWithoutPassword(const std::string& params);

// Checks an activation code entered on a device against the sync client's stored one. After HLSyncCodeAttempts
// wrong codes the sync client's code is void until a new activation is made.
bool HLCheckSyncActivationCode(THLADConnection& c, const std::string& syncClientNr, const std::string& code);

} // namespace hl
