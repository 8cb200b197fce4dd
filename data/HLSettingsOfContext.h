#pragma once
// The settings a record, a command or a check decides on: those of the context it acts in (the request's, or the
// window's the acting user acts in: THLUserContext::Settings and UserSettings). Where that context carries none,
// each setting is its documented default, the one the settings catalogue reads for a missing key; the program's
// process-wide settings objects are never asked.
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"

#include <shared_mutex>

namespace hl {

// The settings as read from an empty settings text: every setting its catalogue default.
const TSysConfiguration& HLSystemSettingsDefaults();
const TConfiguration& HLUserSettingsDefaults();

// One system setting of the given settings (read under their lock), else its default.
template <class T> T HLSystemSetting(const TSysConfiguration* settings, T TSysConfiguration::*member) {
    const TSysConfiguration& s = settings ? *settings : HLSystemSettingsDefaults();
    std::shared_lock lock(s.Guard());
    return s.*member;
}

// One user setting of the given settings, else its default.
template <class T> T HLUserSetting(const TConfiguration* settings, T TConfiguration::*member) {
    return (settings ? *settings : HLUserSettingsDefaults()).*member;
}

} // namespace hl
