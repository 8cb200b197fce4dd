#pragma once
// The vacation-account list as a window control over its list kit; the account dialog and the year-end closing
// are the host's (OpenNew / OpenEdit and CloseVacationYear of the kit).
#ifndef Q_MOC_RUN
#include "screens/worktimemaster/HLWTVacationAccountList.h"
#endif
#include "screens/worktime/widgets/qdWTList.h"

namespace hl {

class TqdWTTreeVacationaccounts : public TqdWTList {
public:
    explicit TqdWTTreeVacationaccounts(const THLUserContext& user, QWidget* parent = nullptr);
    THLWTVacationaccountsListKit& Kit() { return fKit; }

private:
    THLWTVacationaccountsListKit fKit;
};

} // namespace hl
