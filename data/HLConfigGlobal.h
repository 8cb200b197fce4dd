#pragma once
// The three process-wide settings objects (Configuration, SysConfiguration, GlobaluserConfiguration), the
// settings shared by all users (column "globalusersettings" of the first system row) and the module's start-up
// and shutdown steps. The start-up step also wires the settings into the layers below: the business-term
// translation takes the trade options of SysConfiguration, the time formats take the time settings of
// Configuration.
#include "core/qdFuncsMemIni.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"

namespace hl {

class THLADConnection;

class TGlobaluserConfiguration {
public:
    // Create: the store, which becomes the program-wide store of shared settings.
    TGlobaluserConfiguration();
    virtual ~TGlobaluserConfiguration();
    TGlobaluserConfiguration(const TGlobaluserConfiguration&) = delete;
    TGlobaluserConfiguration& operator=(const TGlobaluserConfiguration&) = delete;

    TqdMemIniFile userparamsini;

    bool ReadConfig(THLADConnection* connection = nullptr) { return ReadGlobalUserParamsFromDB(connection); }
    bool WriteConfig(THLADConnection* connection = nullptr) { return WriteGlobalUserParamsToDB(connection); }
    // Loads the shared text of the first system row; false without a row.
    bool ReadGlobalUserParamsFromDB(THLADConnection* connection = nullptr);
    // Stores the text when it differs from the stored one; true also when nothing had to be written.
    bool WriteGlobalUserParamsToDB(THLADConnection* connection = nullptr);
};

extern TGlobaluserConfiguration* GlobaluserConfiguration;
// The store of the TGlobaluserConfiguration created last; null when none exists.
TqdMemIniFile* HLGlobalUserParamStore();

// Start-up step (once per process; later calls do nothing): creates the three objects, sets GUIMode of
// Configuration from the per-user registry value General/GUIMode (default 1) and installs the hooks above.
void HLConfigInitialize();
// What the programs read into the objects above when a database connection of theirs opens and again whenever the
// system row changes: the system settings and the settings shared by all users of that database. False (the
// objects unchanged) before the start-up step, while the connection is closed or holds no system row yet (a new
// database before its schema), or when the read failed (logged).
bool HLConfigLoadSystemSettings(THLADConnection& connection);
// Shutdown step: removes the hooks and frees Configuration, SysConfiguration, GlobaluserConfiguration in this
// order, each reference emptied first. A later HLConfigInitialize starts again.
void HLConfigFinalize();

} // namespace hl
