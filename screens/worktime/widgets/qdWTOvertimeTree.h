#pragma once
// The overtime bookings list on screen: the work-time list widget with the bookings list and its commands. The
// overtime-account dialog embeds it with HLWTEmbedOvertimeList and sets its account before every read.
#ifndef Q_MOC_RUN
#include "screens/worktime/HLWTOvertimeList.h"
#endif
#include "screens/worktime/widgets/qdWTList.h"

#include <memory>

namespace hl {

class TqdWTOvertimeTree : public TqdWTList {
public:
    explicit TqdWTOvertimeTree(QWidget* parent = nullptr);
    ~TqdWTOvertimeTree() override;
    THLWTOvertimeList& List() { return fList; }
    // The commands for the user on the connection, New and Edit opening the booking dialog. Both must outlive the
    // list.
    // With showDateFilter the date-filter drop-down is offered.
    THLWTOvertimeCommands& Connect(const THLUserContext& user, THLADConnection& connection,
                                   bool showDateFilter = false);
    THLWTOvertimeCommands* Commands() { return fCommands.get(); }
    // The master account; reads the list again.
    bool ReadAccount(const std::string& overtimeaccount_nr);

private:
    THLWTOvertimeList fList;
    std::unique_ptr<THLWTOvertimeCommands> fCommands;
    THLADConnection* fConnection = nullptr;
};

// The bookings list as the overtime-account dialog places it: every column but the employee's, grouping offered,
// the list connected for the user in the dialog's context; the caller reads it with ReadAccount.
TqdWTOvertimeTree* HLWTEmbedOvertimeList(QWidget* parent, std::shared_ptr<const THLDesktopContext> context,
                                         const THLUserContext& user, THLADConnection& connection);

} // namespace hl
