#pragma once
// The project item dialog "Leistung": one service or cost of a project on the record dialog base, its rules in
// THLProjectItemEditPresenter. The project and user pickers, the template from the catalogue with its manager,
// name, date, place, category, VAT rate, currency, quantity and unit, the prices with their totals, the billing
// switch and the comment; "Zu Leistungskatalog hinzufügen" makes the saved item a template. A billing-period item
// shows its summed hours in place of the quantity. The controls hand their values to the presenter and show its
// state after every change.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/prices/HLProjectItemEdit.h"
#endif
#include "ui/lists/widgets/qdHLBaseForms.h"

#include <string>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

namespace hl {

class THLPickCatalogItem;
class THLPickDate;
class THLPickProject;
class THLPickUser;
class TqdHLCurrencyCombo;
class TqdHLUserdefinedFields;

class TFrmProjectItemEdit : public TfrmHLBaseDBObject {
    Q_OBJECT
public:
    TFrmProjectItemEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user, double defaultVat,
                        int systemCurrency);

    THLProjectItemEditPresenter& Presenter() { return fPresenter; }
    // Loads the item or presets a new one (its number given back); false when it cannot be read.
    bool Open(THLProjectItemEditArgs& args);

    void DisplayData() override;
    void GetData() override;
    void Displaystatus() override;
    bool SaveData() override;
    // "Speichern && Neu": the next item of the same project and user with the template just used.
    void NewData() override;

    QLabel* lbMessageBookingArchive;
    THLPickProject* edProject;
    THLPickUser* edUser;
    THLPickCatalogItem* edCatalogItem;
    QToolButton* btnCatalogManager;
    QLineEdit *edName, *edLocation;
    QCheckBox *chkbxAddToCatalog, *chkbxAccountable;
    THLPickDate* edDate;
    QComboBox *cbCategory, *cbUnit;
    QDoubleSpinBox *edVat, *edQuantity;
    QLabel* lbDuration; // the summed hours of a billing-period item, in place of the quantity
    TqdHLCurrencyCombo* cbCurrency;
    QLineEdit *edPricePayable, *edPriceAccountable, *edTotalPayable, *edTotalAccountable;
    QLabel *lbCurrencyPayable, *lbCurrencyAccountable;
    QPlainTextEdit* memComment;
    QCheckBox* chkbxAddTextphrase;
    QTabWidget* pc;
    TqdHLUserdefinedFields* edUserdefined;

private:
    void FillLists();
    void ShowTotals();
    THLADConnection& fConnection;
    const THLUserContext& fUser;
    THLProjectItemEditPresenter fPresenter;
    THLProjectItemEditArgs fArgs;
    bool fNoEvents = false;
};

// Opens the item (an empty number: a new one for the project, user and client, dated itemDate or today, whose
// number is given back): false at once without "Projektleistungen anzeigen" and for an item that cannot be read;
// else whether the user saved with "&Speichern".
bool ShowProjectItemEdit(QWidget* owner, std::string& projectitemNr, const std::string& project_nr,
                         const std::string& user_nr, const std::string& client_nr, TDateTime itemDate = 0,
                         TDateTime rangeFrom = 0, TDateTime rangeTill = 0, bool fromDateRange = false,
                         THLADConnection* connection = nullptr, const THLUserContext* user = nullptr);

} // namespace hl
