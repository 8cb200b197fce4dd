// The money columns of the project items and the catalogue lists: the columns whose members the item or the
// template marks as money, and only those, are withheld from a user without "Preise sichtbar", in the header and in
// the column chooser.
#include "screens/prices/HLTreeCatalogItems.h"
#include "screens/prices/HLTreeProjectItems.h"

#include "tests/support/HLTestMoneyColumns.h"

#include <gtest/gtest.h>

namespace hl {

namespace {

// Whether the binding's list has the column in its header or offers it in the column chooser.
template <class TBinding> bool Offered(TBinding& binding, int column, bool prices) {
    binding.PricesVisible = prices;
    TqdHLListCore list;
    THLTreeColumns columns;
    binding.DeclareColumns(list, columns);
    return columns.at(static_cast<std::size_t>(column)).Visible || binding.ColumnListed(list, column);
}

} // namespace

TEST(PricesMoneyColumns, OnlyTheColumnsOfMarkedMembersNeedThePricesRight) {
    THLProjectItemsBinding items;
    items.ColumnsAvailable = {
        hlpicName,          hlpicNumber,       hlpicProjectname,      hlpicCategory,     hlpicDate,
        hlpicDateAccounted, hlpicUsername,     hlpicLocation,         hlpicPricePayable, hlpicPriceAccountable,
        hlpicQuantity,      hlpicTotalPayable, hlpicTotalAccountable, hlpicProfit,       hlpicVat,
        hlpicComment};
    test::ExpectMoneyColumns(
        hlpicCount, &THLProjectItemsBinding::ColumnShows,
        {hlpicPricePayable, hlpicPriceAccountable, hlpicTotalPayable, hlpicTotalAccountable, hlpicProfit},
        [&](int column, bool prices) { return Offered(items, column, prices); });

    THLCatalogItemsBinding templates;
    test::ExpectMoneyColumns(
        hlcicCount, &THLCatalogItemsBinding::ColumnShows,
        {hlcicPricePayable, hlcicPriceAccountable, hlcicTotalPayable, hlcicTotalAccountable, hlcicMargin},
        [&](int column, bool prices) { return Offered(templates, column, prices); });
}

} // namespace hl
