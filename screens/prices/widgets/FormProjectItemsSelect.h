#pragma once
// The selection of open project items for an invoice ("Auswahl Leistungsposten"): the filters (project, user,
// category, name, period), the open items with their check boxes (all ticked when the window opens), the count
// line; "&Ok" gives the ticked items in the order they were ticked. The rows' rules in THLProjectItemsSelectBinding.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "core/qdFuncsMemIni.h"
#include "screens/prices/HLCatalogItemsSelection.h"
#include "screens/prices/HLProjectItemsSelect.h"
#include "ui/lists/HLFuncsTreeSignal.h"
#endif
#include "ui/lists/widgets/qdHLBaseForms.h"

#include <memory>
#include <string>

class QComboBox;
class QLabel;

namespace hl {

class THLADConnection;
struct THLDesktopContext;
class THLPickClient;
class THLPickDate;
class THLPickProject;
class THLPickUser;
class THLSearchEdit;
class THLUserContext;
class TqdHLCustomTree;
class TqdHLToolbarVisibility;

class TfrmProjectItemsSelect : public TfrmHLBaseDialog {
    Q_OBJECT
public:
    // The pickers and the list act in the opener's context narrowed to the dialog's user and connection.
    TfrmProjectItemsSelect(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                           std::shared_ptr<const THLDesktopContext> opener = nullptr);
    ~TfrmProjectItemsSelect() override;
    THLProjectItemsSelectBinding& Binding() { return fBinding; }
    TqdHLListCore& Core() { return fCore; }
    // Reads the list with the filters; the ticks survive.
    void ReadList();
    // Every item ticked, or none.
    void CheckAll(bool checked);
    // The ticked numbers joined by ";" in the order they were ticked.
    std::string Chosen() const;
    // The client row shows only when a client was passed.
    void SetClientShown(bool shown);
    THLPickClient* edClient;
    QWidget* lbClient = nullptr;
    THLPickProject* edProject;
    THLPickUser* edUser;
    QComboBox* cbItemCategory;
    THLSearchEdit* edSearch;
    THLPickDate *edFrom, *edTill;
    TqdHLToolbarVisibility* tbVisibility;
    TqdHLCustomTree* vtvProjectItems;
    QLabel* lbCount;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowState();
    THLADConnection& fConnection;
    const THLUserContext& fUser;
    THLProjectItemsSelectBinding fBinding;
    THLCatalogItemsSelection fTicks{true};
    TqdMemIniFile fStore;
    TqdHLListCore fCore;
    bool fShown = false;
    THLConnections fEvents;
};

// The open items of the client, project and user in the period; on OK the ticked numbers (";"-separated, in the
// order ticked) and true, else the numbers unchanged and false.
bool ShowProjectItemsSelect(QWidget* owner, const std::string& client_nr, const std::string& project_nr,
                            const std::string& user_nr, std::string& projectitemNrs, const std::string& searchText,
                            TDateTime from, TDateTime till, THLADConnection* connection, const THLUserContext* user,
                            std::shared_ptr<const THLDesktopContext> opener = nullptr);

} // namespace hl
