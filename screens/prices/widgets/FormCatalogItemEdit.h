#pragma once
// The catalogue template dialog "Leistungsvorlage": one template on the record dialog base, its rules in
// THLCatalogItemEditPresenter. The controls hand their values to the presenter and show its state after every
// change. The management of the item categories is the program's window (a hook).
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/prices/HLCatalogItemEdit.h"
#endif
#include "ui/lists/widgets/qdHLBaseForms.h"

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;

namespace hl {

class TqdHLCurrencyCombo;
class TSysConfiguration;

class TFrmCatalogItemEdit : public TfrmHLBaseDBObject {
    Q_OBJECT
public:
    // systemCurrency: the currency of the system settings (0 without them).
    TFrmCatalogItemEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user, double defaultVat,
                        int systemCurrency = 0);

    THLCatalogItemEditPresenter& Presenter() { return fPresenter; }
    // Loads the template or a new one (its number given back); false when it cannot be read.
    bool Open(std::string& catalogitemNr);

    void DisplayData() override;
    void GetData() override;
    void Displaystatus() override;
    bool SaveData() override;
    void NewData() override;

    QLineEdit* edItemname;
    QSpinBox* edItemnumber;
    QCheckBox *chkbxActive, *chkbxAccountable;
    QPlainTextEdit* memComment;
    QDoubleSpinBox *edQuantity, *edVat;
    QComboBox *cbItemunit, *cbItemcategory;
    QLineEdit *edPricePayable, *edPriceAccountable, *edTotalPayable, *edTotalAccountable;
    QLabel *lbCurrencyPayable, *lbCurrencyAccountable;
    QLabel *lbPriceAccountable, *lbTotalAccountable; // the sales price's caption and "= Summe (VK, Netto)"
    TqdHLCurrencyCombo* cbCurrency;
    QToolButton* btnEditCategories;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillLists();
    void ShowTotals();
    THLADConnection& fConnection;
    THLCatalogItemEditPresenter fPresenter;
    bool fNoEvents = false;
};

// Opens the template (an empty number: a new one, whose number is given back): false at once without the rights
// and for a template that cannot be read; else whether the user saved with "&Speichern".
bool ShowCatalogItemEdit(QWidget* owner, std::string& catalogitemNr, THLADConnection* connection,
                         const THLUserContext* user, const TSysConfiguration* sys = nullptr);

} // namespace hl
