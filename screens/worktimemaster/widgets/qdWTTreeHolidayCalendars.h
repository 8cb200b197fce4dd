#pragma once
// The holiday-calendar list "Feiertagskalender" on screen (rules in
// screens/worktimemaster/HLWTHolidayCalendarTree.h): the work-time list widget with check boxes on the days.
#ifndef Q_MOC_RUN
#include "screens/worktimemaster/HLWTHolidayCalendarTree.h"
#endif
#include "screens/worktime/widgets/qdWTList.h"

#include <memory>

namespace hl {

class TqdWTTreeHolidayCalendars : public TqdWTList {
    Q_OBJECT
public:
    TqdWTTreeHolidayCalendars(THLADConnection& connection, const THLUserContext& user, QWidget* parent = nullptr);
    ~TqdWTTreeHolidayCalendars() override;

    THLWTHolidayCalendarTree& Definition() { return fDefinition; }
    THLWTHolidayCalendarCommands& Commands() { return *fCommands; }
    bool Read(const std::string& key = std::string()) { return TqdWTList::Read(fConnection, key); }

private:
    THLADConnection& fConnection;
    THLWTHolidayCalendarTree fDefinition;
    std::unique_ptr<THLWTHolidayCalendarCommands> fCommands;
};

} // namespace hl
