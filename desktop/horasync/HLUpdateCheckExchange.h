#pragma once
// The update check behind the about dialog and the windows' update hints: the background check of the exchange
// subsystem (TCheckUpdateThread) asks the update host (HTTPS only) on a thread of the global pool and hands its
// outcome to the main thread. With the settings' switch "Update"/"CheckActive" off it asks nothing. Given the
// server's database, it reads the patch level there on a connection of its own; it never runs anything it fetched.
#include "desktop/horasync/FormAboutWebserverRules.h"
#include "exchange/HLUpdate.h"

namespace hl {

// What the windows show of an updater's outcome.
THLUpdateResult HLUpdateResultOf(const THLUpdater& updater);

class THLExchangeUpdateCheck final : public THLUpdateCheck {
public:
    bool Check(const THLUpdateCheckRequest& request, std::function<void(const THLUpdateResult&)> done) override;
};

} // namespace hl
