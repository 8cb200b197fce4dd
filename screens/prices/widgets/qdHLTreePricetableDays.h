#pragma once
// The day entry list of a price-table version on screen: the list widget over the list core with the day entries'
// definition (screens/prices/HLTreePricetableDays.h). Every cell but "Erstellt am" of an entry that is no holiday
// entry is edited in place with its own editor (weekday choice, time, factor, yes/no); a click on a cell opens its
// editor, a refused text reopens it with the message given to the window, an accepted one sorts the list once the
// edit has ended. Once connected, with its commands on the tool bar, the context menu and the keys, and its print.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "core/qdFuncsMemIni.h"
#include "screens/prices/HLPricetableDaysCommands.h"
#include "screens/prices/HLTreePricetableDays.h"
#endif

#include <QWidget>

#include <functional>
#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;
class TqdHLCustomTree;
class TqdHLPricesCellEditing;

// The print of the list: the report of its entries with its visible columns to the print dialog (preview first);
// false when there is nothing to print or nothing was printed.
bool HLPricetableDaysPrint(QWidget* owner, const TqdHLListCore& list);

class TqdHLTreePricetableDays : public QWidget {
    Q_OBJECT
public:
    explicit TqdHLTreePricetableDays(QWidget* parent = nullptr);
    ~TqdHLTreePricetableDays() override;

    THLPricetableDaysBinding& Binding() { return fBinding; }
    TqdHLListCore& Core() { return fCore; }
    TqdHLCustomTree& Tree() { return *fTree; }
    // The commands for the user's rights on the connection; both outlive the widget.
    void Connect(const THLUserContext& user, THLADConnection& connection);
    // Reads the entries of the version (the before-read hook sets it first), the entry focused when given.
    bool Read(const std::string& dayNr = std::string());
    // Runs before every read (the dialog sets the version here).
    std::function<void()> BeforeRead;
    // The message of a refused text, empty when there is none.
    const std::string& InputMessage() const { return fBinding.Message; }
    // Opens the editor of the cell of the focused row; false when the cell is not edited.
    bool EditCell(int column);

signals:
    void InputMessageChanged();

private:
    THLPricetableDaysBinding fBinding;
    TqdMemIniFile fStore; // the layout without the program's user parameters
    TqdHLListCore fCore;
    TqdHLCustomTree* fTree = nullptr;
    TqdHLPricesCellEditing* fEditing = nullptr;
    THLConnections fEvents;
};

} // namespace hl
