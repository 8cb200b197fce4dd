/*
 * Connects a report list's new-entry action and its print key to the widget that shows the list.
 * One function fills the entry with callbacks that query the widget at each call, so they answer
 * with its present focus and enabled state; the other puts an event filter on the tree's view,
 * which owns it as its parent.
 */
#include "screens/reports/widgets/qdHLReportListNewEntry.h"

#include "screens/timestamps/widgets/FormTimeAdd.h"

#include <QApplication>
#include <QKeyEvent>

namespace hl {
namespace {

class TPrintKeyFilter : public QObject {
public:
    TPrintKeyFilter(TqdHLCustomTree& tree, int printCommand)
        : QObject(tree.View()), fTree(tree), fCommand(printCommand) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Equality after masking out the keypad bit means that Ctrl+Shift+P or Ctrl+Alt+P is not
        // the print key.
        const bool printKey =
            key->key() == Qt::Key_P && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
        if (!printKey || !HLReportListPrintKeyApplies(fTree.List(), fCommand))
            return QObject::eventFilter(watched, event);
        // An accepted ShortcutOverride makes Qt deliver the key as a normal press instead of
        // triggering a matching shortcut.
        event->accept();
        if (type == QEvent::ShortcutOverride) return false; // the key press follows, to the list
        fTree.ExecuteCommand(fCommand);
        return true;
    }

private:
    TqdHLCustomTree& fTree;
    int fCommand;
};

} // namespace

void HLReportListConnectNewEntry(THLReportListNewEntry& entry, TqdHLCustomTree& tree,
                                 const std::shared_ptr<const THLDesktopContext>& context) {
    TqdHLCustomTree* t = &tree;
    // Captures the address of the caller's shared_ptr, not a copy, so a context assigned to it
    // later is the one used.
    entry.ShowTimeAdd = [t, context = &context](const THLReportListNewPresets& p) {
        return HLAddTimestampsAfterwards(t, p.Client_Nr, p.Project_Nr, std::string(), p.User_Nr, p.Date,
                                         HLTimeAddEnvOf(*context, t->List().Connection));
    };
    entry.ListActive = [t] { return t->hasFocus() || t->isAncestorOf(QApplication::focusWidget()); };
    // A widget is disabled also while one of its parents is.
    entry.ControlEnabled = [t] { return t->isEnabled(); };
}

void HLReportListConnectPrintKey(TqdHLCustomTree& tree, int printCommand) {
    tree.View()->installEventFilter(new TPrintKeyFilter(tree, printCommand));
}

} // namespace hl
