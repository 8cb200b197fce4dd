// labels: unit
// The node records of the list views: a new record is empty (no node, first node kind, zero amounts, no font
// style) and records are plain values that copy field by field.
#include "ui/qdListViewNodeRecords.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace hl::test::noderecords {

template <class R> void ExpectCopyable() {
    static_assert(std::is_copy_constructible_v<R> && std::is_copy_assignable_v<R>);
}

TEST(ListViewNodeRecords, NewRecordsAreEmpty) {
    const TTodoRec todo;
    EXPECT_EQ(todo.node, nullptr);
    EXPECT_EQ(todo.Nodetype, nttdTodo);
    EXPECT_EQ(todo.priority, THLPriority{});
    EXPECT_EQ(todo.TaskState, 0);
    EXPECT_FALSE(todo.nodeblinking);
    EXPECT_TRUE(todo.todo_nr.empty());

    const TTimestampRec stamp;
    EXPECT_EQ(stamp.PriceExtern.Raw(), 0);
    EXPECT_EQ(stamp.PricetabledayFactor, 0.0f);
    EXPECT_EQ(stamp.FromTime, 0);

    const TReportItemRec item;
    for (const std::string& text : item.userdefined) EXPECT_TRUE(text.empty());
    EXPECT_TRUE(item.nodefontstyle.Empty());

    const TProjectRec project;
    EXPECT_EQ(project.BillingUnit, 0u);
    EXPECT_EQ(project.projectstate, 0);
    EXPECT_EQ(TDocumentRec().filesize, 0);
    EXPECT_EQ(TContactRec().contacttype, 0);
}

TEST(ListViewNodeRecords, RecordsCopyByValue) {
    ExpectCopyable<TTodoRec>();
    ExpectCopyable<TContactListRec>();
    TContactRec contact;
    int owner = 0;
    contact.node = &owner;
    contact.nodefontstyle = {fsBold, fsStrikeOut};
    contact.contactname = "Jürgen Schäfer";
    contact.Nodetype = THLContactNodeType{};
    TContactRec copy = contact;
    contact.contactname = "geändert";
    contact.nodefontstyle.Exclude(fsBold);
    EXPECT_EQ(copy.node, &owner) << "the node is referred to, not copied";
    EXPECT_EQ(copy.contactname, "Jürgen Schäfer");
    EXPECT_TRUE(copy.nodefontstyle.Contains(fsBold));
    EXPECT_TRUE(copy.nodefontstyle.Contains(fsStrikeOut));
    EXPECT_FALSE(copy.nodefontstyle.Contains(fsItalic));
}

} // namespace hl::test::noderecords
