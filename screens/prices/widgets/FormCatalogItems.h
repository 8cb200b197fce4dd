#pragma once
// The two windows over the catalogue list: the manager "Leistungsvorlagen" (modeless, at most one, the list with
// its search field) and the selection dialog "Auswahl" (one or several templates by category and search text; the
// choice rules in THLCatalogItemsSelection).
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/prices/HLCatalogItemsSelection.h"
#include "ui/lists/HLFuncsTreeSignal.h"
#endif
#include "ui/lists/widgets/qdHLBaseForms.h"

#include <memory>
#include <string>

class QComboBox;
class QLabel;

namespace hl {

class THLADConnection;
class THLSearchEdit;
class THLUserContext;
class TqdHLTreeCatalogItems;
struct THLDesktopContext;

class TfrmCatalogItemManager : public TfrmHLBaseDialog {
    Q_OBJECT
public:
    // The list acts in the opener's context narrowed to the user and the connection; its system settings give the
    // VAT and currency of new templates.
    TfrmCatalogItemManager(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                           const std::shared_ptr<const THLDesktopContext>& opener);
    THLSearchEdit* edSearch;
    TqdHLTreeCatalogItems* vtvCatalogitems;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

// Shows the one manager window (made on first use); always true.
bool ShowCatalogItemManager(QWidget* owner, THLADConnection* connection, const THLUserContext* user,
                            const std::shared_ptr<const THLDesktopContext>& opener);

class TfrmCatalogItems : public TfrmHLBaseDialog {
    Q_OBJECT
public:
    // The list acts in the opener's context narrowed to the user and the connection; its system settings give the
    // VAT and currency of new templates ("&Neu").
    TfrmCatalogItems(QWidget* owner, THLADConnection& connection, const THLUserContext& user, bool multiple,
                     const std::shared_ptr<const THLDesktopContext>& opener);
    THLCatalogItemsSelection& Selection() { return fSelection; }
    // Reads the list with the template to select.
    void ReadList(const std::string& select = std::string());
    QComboBox* cbItemCategory;
    THLSearchEdit* edSearch;
    TqdHLTreeCatalogItems* vtvCatalogitems;
    QLabel* lbCount;
    QPushButton* btnNew;
    std::string StartupCatalogItem_nr;

protected:
    void showEvent(QShowEvent* event) override;
    // Enter in the list presses "&Ok" when it is enabled.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowState();
    void Accept();
    THLADConnection& fConnection;
    const THLUserContext& fUser;
    THLCatalogItemsSelection fSelection;
    bool fShown = false;
    THLConnections fEvents;
};

// The selection: the first of the ";"-separated numbers is selected when the list opens; on OK the chosen numbers
// (";"-separated, in the order chosen) and true, else the numbers unchanged and false.
bool ShowCatalogItemsSelect(QWidget* owner, std::string& catalogitemNrs, const std::string& searchText, bool multiple,
                            THLADConnection* connection, const THLUserContext* user,
                            const std::shared_ptr<const THLDesktopContext>& opener);

} // namespace hl
