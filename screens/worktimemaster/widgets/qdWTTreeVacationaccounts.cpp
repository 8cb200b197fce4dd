/*
 * Builds the kit on the base widget's core and then attaches the kit's list and commands to that
 * widget.
 */
#include "screens/worktimemaster/widgets/qdWTTreeVacationaccounts.h"

namespace hl {

TqdWTTreeVacationaccounts::TqdWTTreeVacationaccounts(const THLUserContext& user, QWidget* parent)
    : TqdWTList("TqdWTTreeVacationaccounts", "{E751E174-ED06-4EA2-AE37-DEF5E07832FC}", "Urlaubskonten", parent),
      fKit(Core(), user) {
    Attach(fKit.List, fKit.Kit);
}

} // namespace hl
