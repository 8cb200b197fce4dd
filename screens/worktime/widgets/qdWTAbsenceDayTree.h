#pragma once
// The absence day list on screen: the work-time list widget with the absence day list and its commands; New and
// Edit open the absence dialog of the block, the print goes through the desktop's print outputs.
#ifndef Q_MOC_RUN
#include "screens/worktime/HLWTAbsenceDayList.h"
#endif
#include "screens/worktime/widgets/qdWTList.h"

#include <memory>

namespace hl {

class THLDocumentPrintOutputs;

class TqdWTAbsenceDayTree : public TqdWTList {
public:
    explicit TqdWTAbsenceDayTree(QWidget* parent = nullptr);
    ~TqdWTAbsenceDayTree() override;
    THLWTAbsenceDayList& List() { return fList; }
    // The commands for the user on the connection. Both must outlive the list. The print goes to the outputs
    // (none: the desktop's dialogs).
    THLWTAbsenceDayCommands& Connect(const THLUserContext& user, THLADConnection& connection,
                                     THLDocumentPrintOutputs* outputs = nullptr);
    THLWTAbsenceDayCommands* Commands() { return fCommands.get(); }

private:
    THLWTAbsenceDayList fList;
    std::unique_ptr<THLWTAbsenceDayCommands> fCommands;
    std::unique_ptr<THLDocumentPrintOutputs> fOutputs;
    THLConnection fRootLines;
};

} // namespace hl
