#include "data/HLFuncsDBCoreConnection.h"
#include "screens/clients/widgets/FormClientEdit.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"

namespace hl {

bool HLProjectsOpenClient(QWidget* owner, std::string& client_nr) {
    return ShowClientEdit(owner, client_nr);
}

} // namespace hl
