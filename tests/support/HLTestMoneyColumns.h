#pragma once
// The money columns of a list against the records' money marks: every member a column names is one of its record,
// the columns that show a money member are exactly the list's money columns, and a user without "Preise sichtbar"
// is offered every other column as a user with it is, and none of the money columns:
//   test::ExpectMoneyColumns(hlpicCount, &THLProjectItemsBinding::ColumnShows, {hlpicPricePayable, ...},
//                            [&](int column, bool prices) { ... whether the list offers the column ... });
#include "model/HLObjectFieldsShown.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace hl::test {

inline void ExpectMoneyColumns(int count, THLShownMembers (*shows)(int column), const std::set<int>& money,
                               const std::function<bool(int column, bool prices)>& offered) {
    for (int column = 0; column < count; ++column) {
        SCOPED_TRACE("column " + std::to_string(column));
        for (const THLShownMember& member : shows(column))
            EXPECT_NE(HLShownField(member), nullptr) << member.Name << " is no member of its record";
        const bool isMoney = money.contains(column);
        EXPECT_EQ(HLShowsMoney(shows(column)), isMoney)
            << (isMoney ? "a money column that names no money member" : "a column that shows a money member");
        EXPECT_EQ(offered(column, false), offered(column, true) && !isMoney);
    }
}

} // namespace hl::test
