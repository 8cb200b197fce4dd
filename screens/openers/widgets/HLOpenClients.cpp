#include "screens/clients/widgets/FormClientEdit.h"
#include "screens/clients/widgets/FormContactEdit.h"
#include "screens/openers/widgets/HLOpenDialogs.h"

namespace hl {

bool HLOpenClientDialog(QWidget* owner, const std::string& nr) {
    std::string client_nr = nr;
    return !client_nr.empty() && ShowClientEdit(owner, client_nr);
}

bool HLOpenContactDialog(QWidget* owner, const std::string& nr) {
    std::string contact_nr = nr;
    return !contact_nr.empty() && ShowContactEdit(owner, contact_nr, std::string(), true);
}

bool HLOpenNewContactOfClient(QWidget* owner, const std::string& client_nr) {
    std::string contact_nr;
    return !client_nr.empty() && ShowContactEdit(owner, contact_nr, client_nr, true);
}

} // namespace hl
