#pragma once
// The rule lists on screen (rules in screens/worktimemaster/HLWTRuleLists.h): the overtime rules and the
// statutory break-time rules, each the work-time list widget with its kind's definition and commands; New and
// Edit open the kind's dialog.
#ifndef Q_MOC_RUN
#include "screens/worktimemaster/HLWTRuleLists.h"
#endif
#include "screens/worktime/widgets/qdWTList.h"

#include <memory>

namespace hl {

class TqdWTTreeRules : public TqdWTList {
    Q_OBJECT
public:
    // The overtime rules (overtime true) or the break-time rules.
    TqdWTTreeRules(bool overtime, THLADConnection& connection, const THLUserContext& user, QWidget* parent = nullptr);
    ~TqdWTTreeRules() override;

    THLWTRuleList& Definition() { return fDefinition; }
    THLWTRuleCommands& Commands() { return *fCommands; }
    bool Read(const std::string& key = std::string()) { return TqdWTList::Read(fConnection, key); }

private:
    THLADConnection& fConnection;
    THLWTRuleList fDefinition;
    std::unique_ptr<THLWTRuleCommands> fCommands;
};

} // namespace hl
