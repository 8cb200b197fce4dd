#include "screens/clients/widgets/FormClientEdit.h"
#include "screens/openers/widgets/HLOpenDialogs.h"

namespace hl {

bool HLOpenClientDialog(QWidget* owner, const std::string& nr) {
    std::string client_nr = nr;
    return !client_nr.empty() && ShowClientEdit(owner, client_nr);
}

} // namespace hl
