/*
 * Opens the modal dialogs for an existing client, an existing contact and a new contact of a
 * client. Each opener copies the key, fills the form's environment with the context and its
 * connection, and calls the form only if the key is not empty. An empty key returns false and
 * shows nothing.
 */
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/clients/widgets/FormClientEdit.h"
#include "screens/clients/widgets/FormContactEdit.h"
#include "screens/openers/widgets/HLOpenDialogs.h"

namespace hl {

namespace {

THLContactDialogEnvironment ContactEnv(const std::shared_ptr<const THLDesktopContext>& context) {
    THLContactDialogEnvironment env;
    env.Context = context;
    env.Connection = HLContextConnection(context);
    return env;
}

} // namespace

bool HLOpenClientDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                        const std::string& nr) {
    // The form works on this copy, so nothing it may do to the key reaches the caller's const
    // string.
    std::string client_nr = nr;
    THLClientEditEnvironment env;
    env.Dialog.Context = context;
    env.Dialog.Connection = HLContextConnection(context);
    env.Clients.Context = context;
    return !client_nr.empty() && ShowClientEdit(owner, client_nr, true, std::move(env));
}

bool HLOpenContactDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                         const std::string& nr) {
    std::string contact_nr = nr;
    return !contact_nr.empty() &&
           ShowContactEdit(owner, contact_nr, std::string(), true, std::string(), ContactEnv(context));
}

bool HLOpenNewContactOfClient(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                              const std::string& client_nr) {
    // An empty contact number together with the client's number asks for a new contact;
    // HLOpenContactDialog passes the two the other way round.
    std::string contact_nr;
    return !client_nr.empty() &&
           ShowContactEdit(owner, contact_nr, client_nr, true, std::string(), ContactEnv(context));
}

} // namespace hl
