// The settings in force for the time formats, duration texts and date texts.
#include "core/HLFuncsTimeSettings.h"

#include "core/datefuncText.h"

#include <mutex>

namespace hl {

namespace {

std::mutex gLock;

std::shared_ptr<const THLTimeSettings>& current() {
    static std::shared_ptr<const THLTimeSettings> settings = std::make_shared<THLDefaultTimeSettings>();
    return settings;
}

} // namespace

bool THLDefaultTimeSettings::UserTimeFormatHasAMPM() const {
    return hl::UserTimeFormatHasAMPM();
}

std::shared_ptr<const THLTimeSettings> HLTimeSettings() {
    std::lock_guard<std::mutex> guard(gLock);
    return current();
}

void HLSetTimeSettings(std::shared_ptr<const THLTimeSettings> settings) {
    if (!settings) settings = std::make_shared<THLDefaultTimeSettings>();
    std::lock_guard<std::mutex> guard(gLock);
    current() = std::move(settings);
}

} // namespace hl
