#pragma once
// The employment list on screen (rules in screens/worktimemaster/HLWTEmploymentList.h): the work-time list widget
// with the list's definition and commands; New and Edit open the employment dialog, the close asks for its date,
// the copy picks the user among those without an employment.
#ifndef Q_MOC_RUN
#include "screens/worktimemaster/HLWTEmploymentList.h"
#endif
#include "screens/worktime/widgets/qdWTList.h"

#include <memory>

namespace hl {

class TqdWTTreeEmployments : public TqdWTList {
    Q_OBJECT
public:
    TqdWTTreeEmployments(THLADConnection& connection, const THLUserContext& user, QWidget* parent = nullptr);
    ~TqdWTTreeEmployments() override;

    THLWTEmploymentList& Definition() { return fDefinition; }
    THLWTEmploymentCommands& Commands() { return *fCommands; }
    // The user whose employments are listed (the host sets it before each read).
    void SetMasterUser_nr(const std::string& user_nr) { fDefinition.MasterUser_nr = user_nr; }
    bool Read(const std::string& key = std::string()) { return TqdWTList::Read(fConnection, key); }

private:
    THLADConnection& fConnection;
    THLWTEmploymentList fDefinition;
    std::unique_ptr<THLWTEmploymentCommands> fCommands;
};

} // namespace hl
