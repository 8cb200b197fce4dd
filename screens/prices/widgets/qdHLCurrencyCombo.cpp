/*
 * Fills a combo box with currencies whose item data is the locale identifier, so the choice is
 * read and set by identifier and not by row.
 */
#include "screens/prices/widgets/qdHLCurrencyCombo.h"

namespace hl {

TqdHLCurrencyCombo::TqdHLCurrencyCombo(QWidget* parent, int systemCurrency)
    : QComboBox(parent), fSystemCurrency(systemCurrency) {
    setEditable(false);
    setMaxVisibleItems(30);
    // Sized by a fixed length, not by measuring every country's name and symbol.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(24);
    HLFillCurrencyList(this, SystemCurrency(), true);
}

void TqdHLCurrencyCombo::SetItems(const std::vector<THLCurrencyListEntry>& entries) {
    clear();
    for (const THLCurrencyListEntry& e : entries) addItem(QString::fromStdString(e.Text), e.Lcid);
}

int TqdHLCurrencyCombo::currency_lcid() const {
    return currentIndex() >= 0 ? currentData().toInt() : SystemCurrency();
}

void TqdHLCurrencyCombo::Setcurrency_lcid(int lcid) {
    if (lcid <= 0) lcid = SystemCurrency();
    // findData gives -1 for an identifier that is not listed; index -1 clears the selection, and
    // currency_lcid() then answers the system currency.
    setCurrentIndex(lcid > 0 ? findData(lcid) : -1);
}

} // namespace hl
