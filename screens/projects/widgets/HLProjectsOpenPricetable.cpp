/*
 * Shows the price table dialog for the given number, working on a local copy of it, so whatever
 * the dialog writes into that string does not reach the caller.
 */
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "screens/prices/widgets/FormPricetableEdit.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"

namespace hl {

bool HLProjectsOpenPricetable(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                              const std::string& pricetable_nr) {
    std::string nr = pricetable_nr;
    return ShowPricetableEdit(owner, nr, HLContextConnection(context), &HLContextUser(context),
                              HLContextSystemSettings(context), context);
}

} // namespace hl
