/*
 * Ties the absence day definition to the common list widget. The constructor gives the core its
 * definition; Connect then narrows the context to the user, builds the commands, fills their
 * dialog and print callbacks and attaches them to the tree. Until Connect has run there are no
 * commands.
 */
#include "screens/worktime/widgets/qdWTAbsenceDayTree.h"

#include "funcs/HLFuncsUserContext.h"
#include "reporting/widgets/HLFRQtOutputs.h"
#include "screens/worktime/HLWTAbsencesPrint.h"
#include "screens/worktime/widgets/FormWTAbsenceEdit.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

namespace hl {

TqdWTAbsenceDayTree::TqdWTAbsenceDayTree(QWidget* parent)
    : TqdWTList("TqdWTTreeAbsencesList", "{6F2D1C3B-8E47-4A5D-9B21-3C4E5F607182}", "Abwesenheiten", parent) {
    Core().SetDefinition(&fList);
    // Root lines only under groups.
    fRootLines = Core().ReadFinished.Connect([this] {
        // Decided again after every finished read, since the grouping may have changed in between.
        if (TqdHLTreeView* view = Tree().View()) view->setRootIsDecorated(fList.GroupBy() != hlgbalNone);
    });
}

TqdWTAbsenceDayTree::~TqdWTAbsenceDayTree() {
    // Attach made the commands the receiver. They are destroyed as a member before the base class
    // deletes the tree, which must not call them by then.
    Tree().ItemChangedReceiver = nullptr;
}

THLWTAbsenceDayCommands& TqdWTAbsenceDayTree::Connect(const THLUserContext& user, THLADConnection& connection,
                                                      THLDocumentPrintOutputs* outputs) {
    ActAs(user, connection);
    fCommands = std::make_unique<THLWTAbsenceDayCommands>(Core(), fList, user, connection);
    // Outputs created here are kept in a member, because the print callback holds only a raw
    // pointer to them.
    if (!outputs) {
        fOutputs = std::make_unique<THLQtDocumentPrintOutputs>();
        outputs = fOutputs.get();
    }
    QWidget* owner = &Tree();
    fCommands->NewBlock = [this, owner, &user, &connection](std::string& key, const std::string& user_nr,
                                                            const std::string& absencetype_nr) {
        // An empty user number means the absence is entered for the connected user.
        return ShowAbsenceNew(owner, key, user_nr.empty() ? user.UserNr : user_nr, 0, 0, absencetype_nr, &connection,
                              &user, SystemSettings(), Core().Context);
    };
    fCommands->EditBlock = [this, owner, &user, &connection](const std::string& absenceblock_nr) {
        return ShowAbsenceEdit(owner, absenceblock_nr, &connection, &user, SystemSettings(), Core().Context);
    };
    fCommands->PrintList = [this, outputs](bool) { return HLWTAbsencesPrint(fList, Core(), *outputs); };
    Attach(fList, *fCommands);
    return *fCommands;
}

} // namespace hl
