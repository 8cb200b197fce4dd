/*
 * Ties the new-entry action to a list's tree through three callbacks, each set only while empty,
 * so that callbacks installed beforehand keep their place.
 */
#include "reporting/widgets/qdHLReportListNewEntry.h"

#include "screens/timestamps/widgets/FormTimeAdd.h"

#include <QApplication>

namespace hl {

void HLReportListConnectNewEntry(THLReportListNewEntry& entry, TqdHLCustomTree& tree) {
    TqdHLCustomTree* t = &tree;
    if (!entry.ShowTimeAdd)
        entry.ShowTimeAdd = [t](const THLReportListNewPresets& p) {
            return HLAddTimestampsAfterwards(t, p.Client_Nr, p.Project_Nr, std::string(), p.User_Nr, p.Date);
        };
    // Focus in a child of the tree counts too; with no focus widget, isAncestorOf gets null and
    // gives false.
    if (!entry.ListActive)
        entry.ListActive = [t] { return t->hasFocus() || t->isAncestorOf(QApplication::focusWidget()); };
    // A widget is disabled also while one of its parents is.
    if (!entry.ControlEnabled) entry.ControlEnabled = [t] { return t->isEnabled(); };
}

} // namespace hl
