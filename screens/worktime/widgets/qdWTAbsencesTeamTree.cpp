/*
 * Turns keys and clicks in the team calendar into calls of the kit, and the kit's requests into
 * dialogs. Connect creates the kit and fills its services with callbacks. The event filter and the
 * selection signal keep the kit's FocusedColumn on the cell in use, and ToggleAt changes one day
 * cell and finds it again afterwards. Before Connect has run, the filter passes events on to the
 * base class.
 */
#include "screens/worktime/widgets/qdWTAbsencesTeamTree.h"

#include "core/qdFuncsShell.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "exchange/FormExportOptions.h"
#include "exchange/HLFuncsExport.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "screens/worktime/widgets/FormWTAbsenceEdit.h"
#include "screens/worktime/widgets/FormWTFullDayEntry.h"
#include "screens/worktime/widgets/FormWTVacationRequestEdit.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdHLConnect.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>

namespace hl {

TqdWTAbsencesTeamTree::TqdWTAbsencesTeamTree(QWidget* parent)
    : TqdWTList("TqdWTTreeAbsencesTeam", "{6B1F3C0E-2D4A-4E8B-9C1D-0A5F7E3B2C11}", "Abwesenheiten", parent) {
    Core().SetDefinition(&fBinding);
    // Two filters are needed: key events arrive at the view itself, mouse events at its viewport.
    Tree().View()->installEventFilter(this);
    Tree().View()->viewport()->installEventFilter(this);
}

TqdWTAbsencesTeamTree::~TqdWTAbsencesTeamTree() {
    // The kit is the receiver and is destroyed before the base class deletes the tree, so the tree
    // has to let go of it first.
    Tree().ItemChangedReceiver = nullptr;
}

THLWTAbsencesTeamKit& TqdWTAbsencesTeamTree::Connect(const THLUserContext& user, THLADConnection& connection) {
    // Comes first, because the services looked up below are taken from the context this call sets.
    ActAs(user, connection);
    fKit = std::make_unique<THLWTAbsencesTeamKit>(Core(), fBinding, user, connection);
    THLWTAbsencesTeamServices& s = fKit->Services;
    QWidget* owner = &Tree();
    // The callbacks run after Connect has returned, so they copy these pointers instead of
    // referring to its parameters.
    THLADConnection* c = &connection;
    const THLUserContext* u = &user;
    s.EditBlock = [this, owner, c, u](const std::string& block) {
        return ShowAbsenceEdit(owner, block, c, u, SystemSettings(), Core().Context);
    };
    s.NewBlock = [this, owner, c, u](std::string& block, const std::string& user_nr, TDateTime from,
                                     const std::string& type) {
        return ShowAbsenceNew(owner, block, user_nr, from, 0, type, c, u, SystemSettings(), Core().Context);
    };
    s.NewFullDay = [this, owner, c, u](const std::string& user_nr, TDateTime day) {
        // The dialog needs a string to write to, but the kit has no use for it, so it is dropped.
        std::string total;
        return ShowWorktimestampAddFull(owner, total, user_nr, day, c, u, SystemSettings(), Core().Context);
    };
    s.NewVacationRequest = [this, owner, c, u](const std::string& user_nr, TDateTime day) {
        std::string key;
        return ShowVacationRequestNew(owner, key, user_nr, day, day, c, u, SystemSettings(), Core().Context);
    };
    s.OpenVacationRequest = [this, owner, c, u](const std::string& nr) {
        return ShowVacationRequestEdit(owner, nr, c, u, SystemSettings(), Core().Context);
    };
    // A service the desktop does not offer leaves its callback unset.
    if (const THLDesktopServices* services = HLContextServices(Core().Context)) {
        if (const auto& open = services->OpenEmployee)
            s.OpenUser = [owner, c, open = *open](const std::string& nr) { open(owner, nr, *c); };
        if (const auto& open = services->OpenVacationAccount)
            s.OpenVacationAccount = [owner, c, u, open = *open](const std::string& nr) {
                return open(owner, nr, *c, *u);
            };
    }
    s.InputRemark = [owner](const std::string& caption, std::string& remark) {
        return InputText(owner, caption, "Bemerkung:", remark);
    };
    s.ExportToExcel = [owner, c, this](THLMemTable& rows) {
        THLExportOptions options = HLWTAbsencesTeamExportOptions(Core().TreeGUID());
        // Cancelling the options ends the export with false before any file is written.
        if (!ShowExportOptions(owner, options, Core().TreeGUID(), HLContextUserSettings(Core().UsedContext())))
            return false;
        std::string file;
        // The file is opened only after a successful export; a failed one returns false like a
        // cancelled one.
        if (!hl::ExportToExcel(*c, owner, "absences", options, file, false, &rows)) return false;
        ShellOpen(file);
        return true;
    };
    fKit->EscapePressed = [this] { return IsEscapePressed(window()); };
    Attach(fBinding, *fKit);
    // The kit's day follows the current cell.
    if (QItemSelectionModel* selection = Tree().View()->selectionModel())
        HLConnect(selection, &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
            // An invalid index, as when the selection is cleared, keeps the last column.
            if (fKit && current.isValid()) fKit->FocusedColumn = current.column();
        });
    return *fKit;
}

// True only when the kit has changed the cell. Without a kit, for an invalid index, without a
// focused record or left of the day columns nothing is toggled.
bool TqdWTAbsencesTeamTree::ToggleAt(const QModelIndex& index) {
    if (!fKit || !index.isValid()) return false;
    fKit->FocusedColumn = index.column();
    const THLTreeNode* node = fKit->FocusedRecord();
    // The first three columns hold no days: column 3 is slot 0, column 10 is slot 7, and columns 0
    // to 2 give a negative slot.
    const int slot = index.column() - 3;
    if (!node || slot < 0) return false;
    // Key and column are copied before the toggle, because showing the rows anew can invalidate
    // both the node and the index.
    const std::string key = node->Key;
    const int column = index.column();
    if (!fKit->ToggleCell(key, slot)) return false;
    // The rows were shown anew: the same cell stays current.
    const auto& rows = Core().Nodes().Root().Children;
    // The position among the root's children serves as the row in the model, so this finds
    // top-level rows only. If the key is gone, the current cell is left as it is.
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r]->Key == key)
            Tree().View()->setCurrentIndex(Tree().View()->model()->index(static_cast<int>(r), column));
    return true;
}

bool TqdWTAbsencesTeamTree::eventFilter(QObject* watched, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        QTreeView* view = Tree().View();
        if (fKit && watched == view && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Without a current cell the column is -1, which the test for 3 and above turns down.
            fKit->FocusedColumn = view->currentIndex().column();
            if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && fKit->FocusedColumn >= 3) {
                ToggleAt(view->currentIndex());
                // The space key is used up even when nothing was toggled, so the tree does not act
                // on it as well.
                return true;
            }
        }
        if (fKit && watched == view->viewport() && event->type() == QEvent::MouseButtonRelease) {
            // The event comes from the viewport, so its position is already in the coordinates
            // indexAt expects.
            const QModelIndex index = view->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (index.isValid()) fKit->FocusedColumn = index.column();
            if (fKit->EditMode == wtemOn && index.isValid() && index.column() >= 3) {
                // The clicked cell is made current before the toggle. Unlike the space key, the
                // click is not used up and still goes on to the base class.
                view->setCurrentIndex(index);
                ToggleAt(index);
            }
        }
        return TqdWTList::eventFilter(watched, event);
    });
}

} // namespace hl
