#pragma once
// The currency choice of the dialogs: a drop-down list (not editable, 30 rows visible) of the currency list with
// the preferred currencies on top (funcs/HLFuncsCurrencyTexts.h), each entry carrying its locale identifier; it
// fills itself when created and selects the system currency.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "funcs/HLFuncsCurrencyTexts.h"
#endif

#include <QComboBox>

namespace hl {

class TqdHLCurrencyCombo : public QComboBox, public THLCurrencyComboBox {
    Q_OBJECT
public:
    // systemCurrency: the system settings' currency (0 without them).
    explicit TqdHLCurrencyCombo(QWidget* parent = nullptr, int systemCurrency = 0);
    // The identifier of the selected entry, the system currency when none is selected.
    int currency_lcid() const;
    // Selects the entry of the identifier (none when the list lacks it); 0 or less: the system currency.
    void Setcurrency_lcid(int lcid);

    void SetItems(const std::vector<THLCurrencyListEntry>& entries) override;
    void SetItemIndex(int index) override { setCurrentIndex(index); }

    // The system currency (of the system settings; 0 without them).
    int SystemCurrency() const { return fSystemCurrency; }

private:
    int fSystemCurrency = 0;
};

} // namespace hl
