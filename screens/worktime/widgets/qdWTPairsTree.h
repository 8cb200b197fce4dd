#pragma once
// The clock-stamp pairs list on screen: the work-time list widget with the pairs binding and, once connected, its
// commands, their input dialogs and the input message of the in-place edits shown under the list.
#ifndef Q_MOC_RUN
#include "screens/worktime/HLWTPairsList.h"
#include "screens/worktime/HLWTPairsListCommands.h"
#endif
#include "screens/worktime/widgets/qdWTList.h"

#include <memory>

class QLabel;

namespace hl {

class TqdWTPairsTree : public TqdWTList {
public:
    explicit TqdWTPairsTree(QWidget* parent = nullptr);
    ~TqdWTPairsTree() override;
    THLWTPairsListBinding& Binding() { return fBinding; }
    // The commands for the user on the connection, their time and range inputs over the list; the host fills the
    // dialogs of the other areas (full-day entry, pair dialog, employee, export, print). Both must outlive the list.
    THLWTPairsListCommands& Connect(const THLUserContext& user, THLADConnection& connection);
    THLWTPairsListCommands* Commands() { return fCommands.get(); }
    QLabel* InputMessageLabel() { return fMessage; }

private:
    THLWTPairsListBinding fBinding;
    std::unique_ptr<THLWTPairsListCommands> fCommands;
    QLabel* fMessage = nullptr;
};

} // namespace hl
