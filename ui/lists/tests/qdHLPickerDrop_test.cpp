/*
 * Tests which list rows may be dropped on which picker, and that a dragged row survives being
 * turned into text and back. The first test is a table over source class and node kind; the second
 * encodes a record, decodes it and then feeds in malformed text.
 */
#include "ui/lists/qdHLPickerDrop.h"

#include <gtest/gtest.h>

using namespace hl;

namespace {

TEST(PickerDrop, AcceptedRows) {
    const struct {
        THLPickerKind Kind;
        const char* Source;
        // The answer depends on picker, source class and node kind together: kind 4 of the
        // projects tree suits a client picker but not a project picker.
        int NodeKind;
        bool Accepted;
    } cases[] = {
        {THLPickerKind::Client, "TqdHLTreeTodo", 11, true}, // a task row onto a client picker
        {THLPickerKind::User, "TqdHLTreeTodo", 11, false},  // ... but not onto a user picker
        {THLPickerKind::User, "TqdHLTreeTodo", 1, true},
        {THLPickerKind::Project, "TqdHLTreeProjects", 2, true},
        {THLPickerKind::Project, "TqdHLTreeProjects", 4, false},
        {THLPickerKind::Client, "TqdHLTreeProjects", 4, true},
        {THLPickerKind::Client, "TqdHLTreeUsers", 0, false},
        {THLPickerKind::User, "TqdHLTreeInvoices", 0, false},
        {THLPickerKind::Client, "TqdHLTreeQuotes", 3, true},
        {THLPickerKind::User, "TqdHLTreeReporting", 8, true},
        {THLPickerKind::User, "TqdHLTreeDocuments", 0, false},
        {THLPickerKind::Client, "TqdHLTreeSomethingElse", 0, false}, // every other source
        {THLPickerKind::Contact, "TqdHLTreeTodo", 0, false},         // only client, project and user pickers
        {THLPickerKind::Workgroup, "TqdHLTreeUsers", 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HLPickerAcceptsDrop(c.Kind, c.Source, c.NodeKind), c.Accepted) << c.Source << " " << c.NodeKind;
}

TEST(PickerDrop, RecordTravelsAsText) {
    // The project number is left empty on purpose. An empty field in the middle has to come back
    // empty without shifting the user number into its place.
    const THLListDragRecord record{"TqdHLTreeTodo", 11, "{C}", "", "{U}"};
    const auto back = HLDecodeListDragRecord(HLEncodeListDragRecord(record));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->SourceClass, "TqdHLTreeTodo");
    EXPECT_EQ(back->NodeKind, 11);
    EXPECT_EQ(back->ClientNr, "{C}");
    EXPECT_EQ(back->ProjectNr, "");
    EXPECT_EQ(back->UserNr, "{U}");
    // Refused are, in turn, empty text, a missing rest, a node kind that is no number, an empty
    // source class and too many fields.
    for (const char* bad : {"", "TqdHLTreeTodo", "TqdHLTreeTodo\nx\n\n\n", "\n1\n\n\n", "a\n1\n\n\n\n\n"})
        EXPECT_FALSE(HLDecodeListDragRecord(bad)) << bad;
}

} // namespace
