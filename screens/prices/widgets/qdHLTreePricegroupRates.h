#pragma once
// The rate list of a price-table version on screen (the list of qdHLPricesList.h with the rates' definition,
// screens/prices/HLTreePricegroupRates.h). The cells "Preis pro Einheit" to "Tagessatz ab" are edited in place
// (money and numbers, the rounding mode from its nine texts). A new rate comes from the drop-down of "Neuer
// Abrechnungssatz" and opens its price for editing. Once connected, with its commands and its print.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/prices/HLPricegroupRatesCommands.h"
#include "screens/prices/HLTreePricegroupRates.h"
#endif
#include "screens/prices/widgets/qdHLPricesList.h"

namespace hl {

class THLADConnection;
class THLUserContext;

// The print of the list: the report of its rates with its visible columns to the print dialog (preview first);
// false when there is nothing to print or nothing was printed.
bool HLPricegroupRatesPrint(QWidget* owner, const TqdHLListCore& list);

class TqdHLTreePricegroupRates : public TqdHLPricesList {
    Q_OBJECT
public:
    explicit TqdHLTreePricegroupRates(QWidget* parent = nullptr);
    ~TqdHLTreePricegroupRates() override;
    THLPricegroupRatesBinding& Binding() { return fBinding; }
    // The commands for the user's rights on the connection; both outlive the widget.
    void Connect(const THLUserContext& user, THLADConnection& connection);

private:
    THLPricegroupRatesBinding fBinding;
};

} // namespace hl
