#pragma once
// The stamp-card list as a window's control: the list widget over the list and its kit, the number cell of a new
// card opened for typing, the input message of a refused edit under the list, the file dialog of the import and
// the print through the report options and the print dialog.
#ifndef Q_MOC_RUN
#include "screens/worktimemaster/HLWTStampcardList.h"
#endif
#include "screens/worktime/widgets/qdWTList.h"

class QLabel;

namespace hl {

class TqdWTTreeStampcards : public TqdWTList {
    Q_OBJECT
public:
    explicit TqdWTTreeStampcards(const THLUserContext& user, QWidget* parent = nullptr);
    ~TqdWTTreeStampcards() override;
    THLWTStampcardsList& List() { return fList; }
    THLWTStampcardsKit& Kit() { return fKit; }
    QLabel* lbInputMessage;
    // Prints the card list after the report options; false when cancelled or nothing printed.
    bool PrintList();

private:
    THLWTStampcardsList fList;
    THLWTStampcardsKit fKit;
};

} // namespace hl
