#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/invoices/widgets/FormInvoiceEdit.h"
#include "screens/invoices/widgets/FormInvoiceReminderEdit.h"
#include "screens/invoices/widgets/FormQuoteEdit.h"
#include "screens/openers/widgets/HLOpenDialogs.h"

namespace hl {

namespace {

// The invoice area's dialogs need the program's connection and system settings.
template <class TShow> bool Open(const std::string& nr, TShow show) {
    THLADConnection* connection = HLDBConnectionOrMain(nullptr);
    if (!connection || !SysConfiguration || nr.empty()) return false;
    std::string key = nr;
    return show(*connection, key);
}

} // namespace

bool HLOpenInvoiceDialog(QWidget* owner, const std::string& nr) {
    return Open(nr, [&](THLADConnection& c, std::string& key) {
        return HLShowInvoiceEdit(owner, c, HLCurrentUser(), *SysConfiguration, key, std::string(), std::string());
    });
}

bool HLOpenQuoteDialog(QWidget* owner, const std::string& nr) {
    return Open(nr, [&](THLADConnection& c, std::string& key) {
        return HLShowQuoteEdit(owner, c, HLCurrentUser(), *SysConfiguration, key, std::string(), std::string());
    });
}

bool HLOpenInvoiceReminderDialog(QWidget* owner, const std::string& nr) {
    return Open(nr, [&](THLADConnection& c, std::string& key) {
        return HLShowInvoiceReminderEdit(owner, c, HLCurrentUser(), *SysConfiguration, key, std::string());
    });
}

} // namespace hl
