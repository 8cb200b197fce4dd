#pragma once
// The price table dialog "Preisliste": one price-table version on the record dialog base, its rules in
// THLPricetableEditPresenter, with the pages "Details", "Abrechnungssätze" (the rates of the price groups) and
// "Tages-/ Uhrzeitabhängige Tarife" (the day entries). The lists read only while their page is shown and always
// for the version in the dialog; a new price table is saved before either page opens. Closing the dialog, also
// with Cancel, reads the price cache again.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/prices/HLPricetableEdit.h"
#endif
#include "ui/lists/widgets/qdHLBaseForms.h"

#include <memory>
#include <string>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace hl {

class TqdHLCurrencyCombo;
class TSysConfiguration;
struct THLDesktopContext;

class TqdHLDateTimeEdit;
class TqdHLTreePricegroupRates;
class TqdHLTreePricetableDays;

class TfrmPricetableEdit : public TfrmHLBaseDBObject {
    Q_OBJECT
public:
    // systemCurrency: the currency of the system settings (0 without them). The lists act in the opener's context
    // narrowed to the dialog's user and connection.
    TfrmPricetableEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user, int systemCurrency = 0,
                       std::shared_ptr<const THLDesktopContext> opener = nullptr);
    ~TfrmPricetableEdit() override;

    THLPricetableEditPresenter& Presenter() { return fPresenter; }
    // Loads the version or prepares a new price table (its number given back); false when it cannot be read.
    bool Open(std::string& pricetableNr);

    void DisplayData() override;
    void GetData() override;
    void Displaystatus() override;
    bool SaveData() override;
    void NewData() override;

    QLineEdit* edPricetablename;
    QCheckBox *chkbxActive, *chkbxDayFactorsActive;
    QTabWidget* pcMain;
    QWidget *tsDetails, *tsRates, *tsDayFactors;
    TqdHLDateTimeEdit *edDateValidFrom, *edDateValidTill;
    QPlainTextEdit* memComment;
    QDoubleSpinBox* edDiscountPercentage;
    TqdHLCurrencyCombo* cbCurrency;
    QLabel *lbMessageRates, *lbMessageDays;
    TqdHLTreePricegroupRates* vtvPricegroupRates;
    TqdHLTreePricetableDays* vtvPricetableDays;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PageChanged(int index);
    void ReadPage(int index);
    THLADConnection& fConnection;
    const THLUserContext& fUser;
    THLPricetableEditPresenter fPresenter;
    bool fNoEvents = false;
    int fPage = 0;
};

// Opens the version (an empty number: a new price table, whose version number is given back): false at once
// without the right "Preisliste/Preisgruppe ansehen", while the dialog is already open (with its message) and for
// a version that cannot be read; else whether the user saved with OK.
bool ShowPricetableEdit(QWidget* owner, std::string& pricetableNr, THLADConnection* connection,
                        const THLUserContext* user, const TSysConfiguration* sys = nullptr,
                        std::shared_ptr<const THLDesktopContext> opener = nullptr);

} // namespace hl
