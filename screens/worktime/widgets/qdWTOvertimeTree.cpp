/*
 * Puts the overtime bookings list on the shared list widget. The constructor sets the definition,
 * Connect builds the commands for one user and connection, and ReadAccount stores the account and
 * reads it over that connection. Connect therefore comes first: without it ReadAccount still
 * stores the account but returns false.
 */
#include "screens/worktime/widgets/qdWTOvertimeTree.h"

#include "screens/worktime/widgets/FormWTOvertimeEdit.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

namespace hl {

TqdWTOvertimeTree::TqdWTOvertimeTree(QWidget* parent)
    : TqdWTList("TqdWTTreeOvertimes", "{77D9A857-A037-4114-9D81-6D87686C0B8C}", "Überstundeneinträge", parent) {
    Core().SetDefinition(&fList);
}

TqdWTOvertimeTree::~TqdWTOvertimeTree() {
    // The members of this class are destroyed before the base through which the tree is reached,
    // so the receiver is cleared while both still exist.
    Tree().ItemChangedReceiver = nullptr;
}

THLWTOvertimeCommands& TqdWTOvertimeTree::Connect(const THLUserContext& user, THLADConnection& connection,
                                                  bool showDateFilter) {
    ActAs(user, connection);
    fConnection = &connection;
    fCommands = std::make_unique<THLWTOvertimeCommands>(Core(), fList, user, connection);
    fCommands->ShowDateFilter = showDateFilter;
    fCommands->EscapePressed = [this] { return IsEscapePressed(window()); };
    Attach(fList, *fCommands);
    // New books onto the master account; both re-read the list through the booking's broadcast.
    fCommands->OpenNew = [this, &user, &connection](std::string& key) {
        // The account is looked up when New runs, so a later ReadAccount redirects new bookings
        // without another Connect.
        return ShowOvertimeAdd(this, key, fList.MasterOvertimeaccount_Nr, &connection, &user);
    };
    fCommands->OpenEdit = [this, &user, &connection](const std::string& key) {
        return ShowOvertimeEdit(this, key, &connection, &user);
    };
    return *fCommands;
}

bool TqdWTOvertimeTree::ReadAccount(const std::string& overtimeaccount_nr) {
    fList.MasterOvertimeaccount_Nr = overtimeaccount_nr;
    return fConnection && Read(*fConnection);
}

TqdWTOvertimeTree* HLWTEmbedOvertimeList(QWidget* parent, std::shared_ptr<const THLDesktopContext> context,
                                         const THLUserContext& user, THLADConnection& connection) {
    auto* tree = new TqdWTOvertimeTree(parent);
    // The context has to be in place before Connect, whose ActAs narrows the one given by the
    // owner.
    tree->Core().Context = std::move(context);
    tree->Core().Options.Include(hlopActionDisabledPrint); // the account's bookings are not printed as a list
    for (int c = wtotcDatecreated; c <= wtotcComment; ++c)
        if (c != wtotcUsername) tree->List().ColumnsAvailable.insert(c);
    tree->Connect(user, connection, true);
    return tree;
}

} // namespace hl
