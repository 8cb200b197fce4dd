#pragma once
// The absence-type list as a window's control: the list widget over the list and its kit, the colour dialog on a
// double click on the colour cell (or F2 / Enter there), the name cell of a new type opened for typing, the input
// message of a refused edit under the list, and the absence-type cache read again when the list was changed and is
// closed.
#ifndef Q_MOC_RUN
#include "screens/worktimemaster/HLWTAbsencetypeList.h"
#endif
#include "screens/worktime/widgets/qdWTList.h"

class QLabel;

namespace hl {

class TqdWTTreeAbsencetypes : public TqdWTList {
    Q_OBJECT
public:
    explicit TqdWTTreeAbsencetypes(const THLUserContext& user, QWidget* parent = nullptr);
    ~TqdWTTreeAbsencetypes() override;
    THLWTAbsencetypesList& List() { return fList; }
    THLWTAbsencetypesKit& Kit() { return fKit; }
    QLabel* lbInputMessage;
    // The cache of the work-time model read again when the list was changed (once per change).
    void ReloadCacheWhenModified();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    THLWTAbsencetypesList fList;
    THLWTAbsencetypesKit fKit;
};

} // namespace hl
