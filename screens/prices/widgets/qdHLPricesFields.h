#pragma once
// What the price area's dialogs share for their fields: a combo box filled from a statement (name shown, number as
// its data) and its selection by number, and the money texts of the price fields (four decimals, read as shown).
#include "core/HLCurrency.h"
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "ui/components/qdEdits.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdGraphicFuncsQt.h"

#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <algorithm>
#include <string>

namespace hl::pricesfields {

// The rows of the statement into the box: the name and the number.
inline void Fill(QComboBox* box, THLADConnection& c, const std::string& sql, const char* name, const char* key) {
    box->clear();
    if (THLDBQueryPtr q = HLDBOpenSql(&c, sql, THLDBParams(), true))
        for (q->First(); !q->Eof(); q->Next())
            box->addItem(HLQ(q->FieldByName(name).AsString()), HLQ(q->FieldByName(key).AsString()));
}

// The item categories into the box, each with a square of its colour (none without one).
inline void FillCategories(QComboBox* box, THLADConnection& c, const std::string& sql) {
    box->clear();
    if (THLDBQueryPtr q = HLDBOpenSql(&c, sql, THLDBParams(), true))
        for (q->First(); !q->Eof(); q->Next()) {
            QPixmap square(12, 12);
            const int color = q->FieldByName("color").IsNull() ? 0 : q->FieldByName("color").AsInteger();
            square.fill(color > 0 ? HLQColor(static_cast<TColor>(color)) : QColor(Qt::transparent));
            box->addItem(QIcon(square), HLQ(q->FieldByName("itemcategoryname").AsString()),
                         HLQ(q->FieldByName("itemcategory_nr").AsString()));
        }
}

inline void Select(QComboBox* box, const std::string& key) {
    const int index = box->findData(HLQ(key));
    box->setCurrentIndex(std::max(0, index));
}

inline std::string MoneyText(Currency value) {
    return HLAmountText(value);
}

// The amount of a price field (AddMoneyRow); a text that does not read is answered before the save reads it.
inline Currency MoneyOf(const QLineEdit* edit) {
    const auto* money = qobject_cast<const TqdHLValueEdit*>(edit);
    return money ? money->Amount() : Currency();
}

// The two captions of a price row: the row's own and the "=" before its total.
struct MoneyRowLabels {
    QLabel* caption = nullptr;
    QLabel* equals = nullptr;
};

// A price row of a dialog: the unit price, "=" and the caption of its total, the read-only total and the currency.
inline MoneyRowLabels AddMoneyRow(QGridLayout* grid, int row, QWidget* parent, const std::string& caption,
                                  const std::string& totalCaption, QLineEdit*& price, QLineEdit*& total,
                                  QLabel*& currency) {
    auto* money = new TqdHLValueEdit(TqdHLValueEdit::vkNumber, "#,##0.00##", parent);
    money->SetAmountField();
    price = money;
    price->setAlignment(Qt::AlignRight);
    total = new QLineEdit(parent);
    total->setAlignment(Qt::AlignRight);
    total->setReadOnly(true);
    currency = new QLabel(parent);
    MoneyRowLabels labels;
    labels.equals = tsdialogs::Label(parent, "= " + totalCaption);
    labels.caption =
        tsdialogs::AddRow(grid, row, caption, tsdialogs::Row(parent, {price, labels.equals, total, currency}, false));
    return labels;
}

} // namespace hl::pricesfields
