#pragma once
// The week-model list "Arbeitszeitmodelle" on screen (rules in screens/worktimemaster/HLWTWorkmodelWeekList.h):
// the work-time list widget with the list's definition and commands; the week-model and day-model dialogs open
// from it.
#ifndef Q_MOC_RUN
#include "screens/worktimemaster/HLWTWorkmodelWeekList.h"
#endif
#include "screens/worktime/widgets/qdWTList.h"

#include <memory>

namespace hl {

class TqdWTTreeWorkmodelWeeks : public TqdWTList {
    Q_OBJECT
public:
    TqdWTTreeWorkmodelWeeks(THLADConnection& connection, const THLUserContext& user, QWidget* parent = nullptr);
    ~TqdWTTreeWorkmodelWeeks() override;

    THLWTWorkmodelWeekList& Definition() { return fDefinition; }
    THLWTWorkmodelWeekCommands& Commands() { return *fCommands; }
    bool Read(const std::string& key = std::string()) { return TqdWTList::Read(fConnection, key); }

private:
    THLADConnection& fConnection;
    THLWTWorkmodelWeekList fDefinition;
    std::unique_ptr<THLWTWorkmodelWeekCommands> fCommands;
};

} // namespace hl
