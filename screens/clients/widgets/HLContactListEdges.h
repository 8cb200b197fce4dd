#pragma once
// The desktop edges through which the contact list and the contact cards reach a contact, where their host set
// none: the telephony area's dialling and the contact dialog on the list's
// context and connection (both read when the dialog opens; they live as long as the list). One code for both kinds
// of contact list (their services name these edges alike).
#include "screens/clients/widgets/FormContactEdit.h"
#include "screens/clients/widgets/HLClientsHooks.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <memory>
#include <string>

namespace hl {

template <class Services>
void HLFillContactListEdges(Services& services, QWidget* owner, const std::shared_ptr<const THLDesktopContext>& context,
                            TqdHLListCore& core) {
    if (!services.Dial) services.Dial = HLClientsDial(context, false);
    if (!services.EditContact)
        services.EditContact = [owner, &context, &core](const std::string& contact_nr, const std::string& client_nr) {
            THLContactDialogEnvironment dialogEnv;
            dialogEnv.Context = context;
            dialogEnv.Connection = core.Connection;
            return HLEditContactModal(owner, dialogEnv, contact_nr, client_nr);
        };
}

} // namespace hl
