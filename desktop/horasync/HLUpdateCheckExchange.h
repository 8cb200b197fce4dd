#pragma once
// The update check behind the about dialog and the windows' update hints: the updater of the exchange subsystem
// asks the update host (HTTPS only) on a thread of the global pool and hands its outcome to the main thread. It never
// touches the database and never runs anything it fetched.
#include "desktop/horasync/FormAboutWebserverRules.h"
#include "exchange/HLUpdate.h"

namespace hl {

// What the windows show of an updater's outcome.
THLUpdateResult HLUpdateResultOf(const THLUpdater& updater);

class THLExchangeUpdateCheck final : public THLUpdateCheck {
public:
    void Check(THLCheckUpdateApplication application, std::function<void(const THLUpdateResult&)> done) override;
};

} // namespace hl
