#pragma once
// The day entry list of a price-table version on screen (the list of qdHLPricesList.h with the day entries'
// definition, screens/prices/HLTreePricetableDays.h). Every cell but "Erstellt am" of an entry that is no holiday
// entry is edited in place with its own editor (weekday choice, time, factor, yes/no); an accepted text sorts the
// list once the edit has ended; a new entry opens its first weekday for editing. Once connected, with its commands
// on the tool bar, the context menu and the keys, and its print.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/prices/HLPricetableDaysCommands.h"
#include "screens/prices/HLTreePricetableDays.h"
#endif
#include "screens/prices/widgets/qdHLPricesList.h"

namespace hl {

class THLADConnection;
class THLUserContext;

// The print of the list: the report of its entries with its visible columns to the print dialog (preview first);
// false when there is nothing to print or nothing was printed.
bool HLPricetableDaysPrint(QWidget* owner, const TqdHLListCore& list);

class TqdHLTreePricetableDays : public TqdHLPricesList {
    Q_OBJECT
public:
    explicit TqdHLTreePricetableDays(QWidget* parent = nullptr);
    ~TqdHLTreePricetableDays() override;
    THLPricetableDaysBinding& Binding() { return fBinding; }
    // The commands for the user's rights on the connection; both outlive the widget.
    void Connect(const THLUserContext& user, THLADConnection& connection);

private:
    THLPricetableDaysBinding fBinding;
};

} // namespace hl
