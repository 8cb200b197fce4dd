#pragma once
// The vacation request list on screen: the work-time list widget with the requests list and its commands, New and
// Edit opening the request dialog.
#ifndef Q_MOC_RUN
#include "screens/worktime/HLWTVacationRequestList.h"
#endif
#include "screens/worktime/widgets/qdWTList.h"

#include <memory>

namespace hl {

class TqdWTVacationRequestTree : public TqdWTList {
public:
    explicit TqdWTVacationRequestTree(QWidget* parent = nullptr);
    ~TqdWTVacationRequestTree() override;
    THLWTVacationRequestList& List() { return fList; }
    // The commands for the user on the connection. Both must outlive the list.
    // With showDateFilter the date-filter drop-down is offered.
    THLWTVacationRequestCommands& Connect(const THLUserContext& user, THLADConnection& connection,
                                          bool showDateFilter = false);
    THLWTVacationRequestCommands* Commands() { return fCommands.get(); }

private:
    THLWTVacationRequestList fList;
    std::unique_ptr<THLWTVacationRequestCommands> fCommands;
    QMetaObject::Connection fCurrentChanged;
};

} // namespace hl
