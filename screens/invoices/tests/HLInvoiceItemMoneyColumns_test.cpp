// labels: unit
// The money columns of an invoice's item list: the columns whose members the item marks as money, and only those,
// are withheld from a user without "Preise sichtbar", in the header and in the column chooser.
#include "screens/invoices/HLInvoiceItemList.h"

#include "tests/support/HLTestMoneyColumns.h"

#include <gtest/gtest.h>

namespace hl {

TEST(InvoiceItemMoneyColumns, OnlyTheColumnsOfMarkedMembersNeedThePricesRight) {
    THLInvoiceItemListBinding binding;
    test::ExpectMoneyColumns(hliicCount, &THLInvoiceItemListBinding::ColumnShows,
                             {hliicPrice, hliicDiscountPrice, hliicVAT, hliicTotal}, [&](int column, bool prices) {
                                 binding.Facts.Totals.PricesVisible = prices;
                                 TqdHLListCore list;
                                 THLTreeColumns columns;
                                 binding.DeclareColumns(list, columns);
                                 return columns.at(std::size_t(column)).Allowed && binding.ColumnListed(list, column);
                             });
    // Under rounding of the total the VAT columns are not offered, with the right or without.
    binding.Facts.Totals.RoundMode = hlivrmRoundTotal;
    TqdHLListCore list;
    EXPECT_FALSE(binding.ColumnListed(list, hliicVATPercent));
    EXPECT_TRUE(binding.ColumnListed(list, hliicDiscount));
}

} // namespace hl
