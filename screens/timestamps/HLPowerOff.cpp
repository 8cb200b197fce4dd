#include "screens/timestamps/HLPowerOff.h"

namespace hl {

namespace {

// Runs the clean-up when the program's static objects are destroyed.
struct THLPowerOffAtExit {
    ~THLPowerOffAtExit() { HLPowerOffFinalize(); }
} gPowerOffAtExit;

} // namespace

bool HLPowerOffAtProgramEnd() {
    return false;
}

bool HLPowerOffFinalize() {
    // Without the flag there is no shutdown request to make, and a repeated clean-up has nothing left to do.
    return HLPowerOffAtProgramEnd();
}

} // namespace hl
