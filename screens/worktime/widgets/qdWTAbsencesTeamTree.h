#pragma once
// The team absence calendar on screen: the work-time list widget with the calendar's rows and its commands; the
// space key on a day cell sets or removes its absence, and so does a click on a day cell in the edit mode. New and
// edit open the absence dialog, "Nachtrag" the full-day entry, the export writes the employee rows to Excel.
#ifndef Q_MOC_RUN
#include "screens/worktime/HLWTAbsencesTeamKit.h"
#endif
#include "screens/worktime/widgets/qdWTList.h"

#include <memory>

namespace hl {

class TqdWTAbsencesTeamTree : public TqdWTList {
    Q_OBJECT
public:
    explicit TqdWTAbsencesTeamTree(QWidget* parent = nullptr);
    ~TqdWTAbsencesTeamTree() override;
    THLWTAbsencesTeamListBinding& Binding() { return fBinding; }
    // The commands for the user on the connection with the dialogs of this area; both must outlive the list. The
    // host adds the dialogs of other areas (employee, vacation account, vacation request).
    THLWTAbsencesTeamKit& Connect(const THLUserContext& user, THLADConnection& connection);
    THLWTAbsencesTeamKit* Kit() { return fKit.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The focused day column follows the current cell; false outside the day columns.
    bool ToggleAt(const QModelIndex& index);
    THLWTAbsencesTeamListBinding fBinding;
    std::unique_ptr<THLWTAbsencesTeamKit> fKit;
};

} // namespace hl
