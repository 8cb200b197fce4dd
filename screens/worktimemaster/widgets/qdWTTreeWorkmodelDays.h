#pragma once
// The day-model list "Tagesmodelle" on screen (rules in screens/worktimemaster/HLWTWorkmodelDayList.h): the
// work-time list widget with the list's definition and commands; New and Edit open the day-model dialog.
#ifndef Q_MOC_RUN
#include "screens/worktimemaster/HLWTWorkmodelDayList.h"
#endif
#include "screens/worktime/widgets/qdWTList.h"

#include <memory>

namespace hl {

class TqdWTTreeWorkmodelDays : public TqdWTList {
    Q_OBJECT
public:
    TqdWTTreeWorkmodelDays(THLADConnection& connection, const THLUserContext& user, QWidget* parent = nullptr);
    ~TqdWTTreeWorkmodelDays() override;

    THLWTWorkmodelDayList& Definition() { return fDefinition; }
    THLWTWorkmodelDayCommands& Commands() { return *fCommands; }
    // Reads the list (the row of the key selected).
    bool Read(const std::string& key = std::string()) { return TqdWTList::Read(fConnection, key); }

private:
    THLADConnection& fConnection;
    THLWTWorkmodelDayList fDefinition;
    std::unique_ptr<THLWTWorkmodelDayCommands> fCommands;
};

} // namespace hl
