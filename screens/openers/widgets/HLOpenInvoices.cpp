/*
 * Opens the dialogs of invoices, quotes and invoice reminders. The three openers share the Open
 * template, which gets the connection and system settings, checks them and then calls the opener's
 * lambda with references. The lambdas therefore need no null checks of their own and only add the
 * arguments of their form.
 */
#include "data/HLConfigSys.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "screens/invoices/widgets/FormInvoiceEdit.h"
#include "screens/invoices/widgets/FormInvoiceReminderEdit.h"
#include "screens/invoices/widgets/FormQuoteEdit.h"
#include "screens/openers/widgets/HLOpenDialogs.h"

namespace hl {

namespace {

// The invoice area's dialogs need the context's connection and system settings.
template <class TShow>
bool Open(const std::shared_ptr<const THLDesktopContext>& context, const std::string& nr, TShow show) {
    THLADConnection* connection = HLContextConnection(context);
    const TSysConfiguration* sys = HLContextSystemSettings(context);

    // Must come before the call below, which dereferences both pointers. If either is missing or
    // the number is empty, the result is false and show is not called.
    if (!connection || !sys || nr.empty()) return false;
    // The lambdas take the key by non-const reference, so they need a writable copy; a changed key
    // is dropped when this function returns.
    std::string key = nr;
    return show(*connection, HLContextUser(context), *sys, key);
}

} // namespace

bool HLOpenInvoiceDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                         const std::string& nr) {
    // Capturing by reference is enough, because Open calls the lambda before it returns and does
    // not keep it.
    return Open(context, nr,
                [&](THLADConnection& c, const THLUserContext& user, const TSysConfiguration& sys, std::string& key) {
                    // The context itself is not tested by Open, and a null one stands for the
                    // program's, so Outputs is read only when there is a context.
                    return HLShowInvoiceEdit(owner, c, user, sys, key, std::string(), std::string(),
                                             THLInvoiceStartAction::None, context ? context->Outputs : nullptr, true,
                                             context);
                });
}

bool HLOpenQuoteDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner, const std::string& nr) {
    return Open(context, nr,
                [&](THLADConnection& c, const THLUserContext& user, const TSysConfiguration& sys, std::string& key) {
                    return HLShowQuoteEdit(owner, c, user, sys, key, std::string(), std::string(), false, true,
                                           context);
                });
}

bool HLOpenInvoiceReminderDialog(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                                 const std::string& nr) {
    return Open(context, nr,
                [&](THLADConnection& c, const THLUserContext& user, const TSysConfiguration& sys, std::string& key) {
                    return HLShowInvoiceReminderEdit(owner, c, user, sys, key, std::string(), context);
                });
}

} // namespace hl
