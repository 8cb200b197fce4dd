#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/documents/widgets/FormDocumentEdit.h"
#include "screens/openers/widgets/HLOpenDialogs.h"

namespace hl {

bool HLOpenDocumentDialog(QWidget* owner, const std::string& nr) {
    THLADConnection* connection = HLDBConnectionOrMain(nullptr);
    return connection && !nr.empty() && ShowDocumentEditByLink(owner, nr, connection, &HLCurrentUser());
}

} // namespace hl
