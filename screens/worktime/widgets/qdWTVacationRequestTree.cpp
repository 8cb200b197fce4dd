#include "screens/worktime/widgets/qdWTVacationRequestTree.h"

#include "core/HLDateTime.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/worktime/widgets/FormWTVacationRequestEdit.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

namespace hl {

TqdWTVacationRequestTree::TqdWTVacationRequestTree(QWidget* parent)
    : TqdWTList("TqdWTTreeVacationRequests", "{4C0B8F38-5D0E-4E55-9C61-2B1B7F5C3A10}", "Urlaubsanträge", parent) {
    Core().SetDefinition(&fList);
}

TqdWTVacationRequestTree::~TqdWTVacationRequestTree() {
    Tree().ItemChangedReceiver = nullptr;
}

THLWTVacationRequestCommands& TqdWTVacationRequestTree::Connect(const THLUserContext& user,
                                                                THLADConnection& connection) {
    fList.Acting = &user;
    fCommands = std::make_unique<THLWTVacationRequestCommands>(Core(), fList, user, connection);
    Attach(fList, *fCommands);
    // A new request is the first master employee's, else the user's own.
    fCommands->OpenNew = [this, &user, &connection](std::string& key) {
        const std::string& masters = fList.MasterUser_nr;
        const std::string first = masters.substr(0, masters.find(';'));
        return ShowVacationRequestNew(this, key, IsValidGUID(first) ? first : user.UserNr, Date(), Date(), &connection,
                                      &user);
    };
    fCommands->OpenEdit = [this, &user, &connection](const std::string& key) {
        return ShowVacationRequestEdit(this, key, &connection, &user);
    };
    return *fCommands;
}

} // namespace hl
