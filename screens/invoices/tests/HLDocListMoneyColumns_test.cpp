// labels: unit
// The money columns of the invoice and quote lists, which a user sees only with the prices right, show members that
// the document records mark as money, so that the same members stay hidden wherever a record is read; no other
// column shows a marked member.
#include "model/HLObjectsInvoices.h"
#include "screens/invoices/HLInvoiceList.h"
#include "screens/invoices/HLQuoteList.h"

#include <gtest/gtest.h>

namespace hl::test {

namespace {

void ExpectMoneyColumnsMarked(const THLDocListBinding& list, const THLRecordType& type) {
    int money = 0;
    for (const THLDocListColumn& column : list.Columns()) {
        SCOPED_TRACE(column.Caption ? column.Caption : "a user field");
        const std::vector<std::string_view> members = HLDocFieldMembers(column.Show);
        for (std::string_view member : members) {
            const THLFieldDef* field = type.FindField(member);
            ASSERT_NE(field, nullptr) << member;
            EXPECT_EQ(field->IsMoney(), column.Money)
                << member << (column.Money ? " is shown as money but not marked" : " is marked but shown to all");
        }
        if (!column.Money) continue;
        ++money;
        EXPECT_FALSE(members.empty()) << "a money column that names no member of the document";
    }
    EXPECT_GT(money, 0);
}

} // namespace

TEST(DocListMoneyColumns, ShowOnlyMembersTheRecordMarksAsMoney) {
    ExpectMoneyColumnsMarked(THLInvoiceListBinding(), THLInvoiceData::TypeInfo());
    ExpectMoneyColumnsMarked(THLQuoteListBinding(), THLQuoteData::TypeInfo());
}

} // namespace hl::test
