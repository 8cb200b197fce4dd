#pragma once
// The call log list on screen: the rows of the list's statement in their groups, each group with its call count and
// duration sum; the rules are in screens/telephony/HLCTILog.h.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/telephony/HLCTILog.h"
#endif

#include <QTreeWidget>

#include <vector>

namespace hl {

class THLADConnection;

class TqdHLCTILogTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit TqdHLCTILogTree(QWidget* parent = nullptr);
    // The visible columns: every column but the own number and the comment.
    std::vector<int> FVisibleColumns;
    // Reads the list with the filter; false when the statement failed.
    bool Read(THLADConnection& connection, const THLCTILogFilter& filter);
    const std::vector<THLCTILogGroup>& Groups() const { return fGroups; }

private:
    std::vector<THLCTILogGroup> fGroups;
};

} // namespace hl
