/*
 * Both openers end in one call of the invoice dialog; the plain one runs the other with modal
 * false. The client comes before the project here, unlike in the task and history openers.
 */
#include "data/HLConfigSys.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "screens/invoices/widgets/FormInvoiceEdit.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"

namespace hl {

bool HLProjectsOpenNewInvoice(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                              const std::string& client_nr, const std::string& project_nr) {
    // Starts empty and is dropped on return, so this caller learns only success or failure.
    std::string invoice_nr;
    return HLProjectsOpenNewInvoiceNr(context, owner, invoice_nr, client_nr, project_nr, false);
}

bool HLProjectsOpenNewInvoiceNr(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                                std::string& invoice_nr, const std::string& client_nr, const std::string& project_nr,
                                bool modal) {
    THLADConnection* connection = HLContextConnection(context);
    const TSysConfiguration* sys = HLContextSystemSettings(context);

    // Connection and settings are dereferenced in the call below, so a missing one ends here with
    // false.
    if (!connection || !sys) return false;
    return HLShowInvoiceEdit(owner, *connection, HLContextUser(context), *sys, invoice_nr, client_nr, project_nr,
                             THLInvoiceStartAction::None, context ? context->Outputs : nullptr, modal, context);
}

} // namespace hl
