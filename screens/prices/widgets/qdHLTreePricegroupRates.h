#pragma once
// The rate list of a price-table version on screen: the list widget over the list core with the rates' definition
// (screens/prices/HLTreePricegroupRates.h). The cells "Preis pro Einheit" to "Tagessatz ab" are edited in place
// (money and numbers, the rounding mode from its nine texts); a click on a cell opens its editor, a refused text
// reopens it with the message given to the window. A new rate comes from the drop-down of "Neuer
// Abrechnungssatz" and opens its price for editing. Once connected, with its commands and its print.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "core/qdFuncsMemIni.h"
#include "screens/prices/HLPricegroupRatesCommands.h"
#include "screens/prices/HLTreePricegroupRates.h"
#endif

#include <QWidget>

#include <functional>
#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;
class TqdHLCustomTree;
class TqdHLPricesCellEditing;

// The print of the list: the report of its rates with its visible columns to the print dialog (preview first);
// false when there is nothing to print or nothing was printed.
bool HLPricegroupRatesPrint(QWidget* owner, const TqdHLListCore& list);

class TqdHLTreePricegroupRates : public QWidget {
    Q_OBJECT
public:
    explicit TqdHLTreePricegroupRates(QWidget* parent = nullptr);
    ~TqdHLTreePricegroupRates() override;

    THLPricegroupRatesBinding& Binding() { return fBinding; }
    TqdHLListCore& Core() { return fCore; }
    TqdHLCustomTree& Tree() { return *fTree; }
    // The commands for the user's rights on the connection; both outlive the widget.
    void Connect(const THLUserContext& user, THLADConnection& connection);
    // Reads the rates of the version (the before-read hook sets it first), the rate focused when given.
    bool Read(const std::string& rateNr = std::string());
    std::function<void()> BeforeRead;
    const std::string& InputMessage() const { return fBinding.Message; }
    bool EditCell(int column);

signals:
    void InputMessageChanged();

private:
    THLPricegroupRatesBinding fBinding;
    TqdMemIniFile fStore; // the layout without the program's user parameters
    TqdHLListCore fCore;
    TqdHLCustomTree* fTree = nullptr;
    TqdHLPricesCellEditing* fEditing = nullptr;
    THLConnections fEvents;
};

} // namespace hl
