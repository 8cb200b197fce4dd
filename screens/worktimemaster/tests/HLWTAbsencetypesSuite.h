/*
 * Checks the absence-type list and its kit against a real test database, once for each parameter
 * of the suite. The fixture leaves two types to be listed, "Schulung" with a category and "Urlaub"
 * without one, and logs in a user who may view, create, edit and delete them. Each test then
 * builds its own TAbsencetypesCoreList, which reads these rows on construction, so the data and
 * the login must be in place first. Most checks look at both sides, the node in the core and the
 * column in the table.
 */
#pragma once
// The absence-type list on a database at the program's level: its rows flat and by category, the cells edited in
// place with their checks and statements, the protected types, a new type, the built-in types added again and the
// delete. One test file per kind instantiates the suite.
#include "data/HLDBRightNames.h"
#include "screens/worktimemaster/HLWTAbsencetypeList.h"

#include "screens/worktimemaster/tests/HLWTCellGridFixture.h"
#include "tests/support/HLTestDialogs.h"

#include <gtest/gtest.h>

#include <string>

namespace hl::test::wtmaster {

using patchlevel::Id;

class WTAbsencetypesDB : public WTCellGridDB {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // The helper may skip or fail, and that ends only the helper itself; without this return
        // the statements below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        // Cancels the types already in the database, so that the exact row lists expected below do
        // not depend on what it came with.
        Exec("update absencetypes set storniert = :now where absencetype_nr <> :emptyguid");
        THLDBParams p;
        p.Add("nr", Variant(Id(5)));
        Exec("insert into absencetypes (absencetype_nr, absencetypename, shortcut, color, active, halfday, category, "
             "comment) values (:nr, 'Schulung', 'S', 255, 1, 0, 4, '')",
             p);
        p.Add("u", Variant(std::string(WTAbsencetypeUrlaubNr)));
        Exec("update absencetypes set storniert = null where absencetype_nr = :u", p);
        // No category is named here, which is what puts this row into "< ohne Kategorie >" in the
        // grouping test.
        Exec("insert into absencetypes (absencetype_nr, absencetypename, shortcut, color, active, halfday) values "
             "(:u, 'Urlaub', 'U', 65280, 1, 0)",
             p);
        Commit();
        namespace r = hlrights;
        // Sets fUser and fContext, which the list takes over when it is built; a list made before
        // this would have no rights.
        LogIn({r::NewAbsencetype, r::EditAbsencetype, r::DeleteAbsencetype, r::ViewAbsencetypes});
    }
};

// Urlaub is the protected type.
struct TAbsencetypesCoreList : TWTCellGridList<THLWTAbsencetypesList, THLWTAbsencetypesKit> {
    explicit TAbsencetypesCoreList(WTAbsencetypesDB& t)
        : TWTCellGridList(t, [](THLWTAbsencetypesList& list) {
              // Passed as the prepare step, so the rule is in place before the kit is registered
              // and the rows are read.
              list.IsProtected = [](const std::string& nr) { return nr == WTAbsencetypeUrlaubNr; };
          }) {}
    // The top-level nodes in order, with the static text if there is one: "Schulung;" for a flat
    // row, "Fortbildung (1);" for a group with its count.
    std::string Tops() const {
        std::string out;
        for (const auto& n : Core.Nodes().Root().Children)
            out += n->Value(0) + (n->StaticText(0).empty() ? "" : " " + n->StaticText(0)) + ";";
        return out;
    }
};

TEST_P(WTAbsencetypesDB, RowsFlatAndByCategory) {
    if (IsSkipped()) GTEST_SKIP();
    TAbsencetypesCoreList t(*this);
    const THLTreeNode* s = t.Core.Nodes().Find(Id(5));
    ASSERT_TRUE(s);
    // Active 1 reads "Ja", half day 0 "Nein" and category 4 "Fortbildung"; the colour cell and the
    // empty comment hold a single blank, not an empty text.
    EXPECT_EQ(s->Values, (std::vector<std::string>{"Schulung", "S", "Ja", " ", "Nein", "Fortbildung", " "}));
    EXPECT_EQ(t.Tops(), "Schulung;Urlaub;");
    t.Kit.ExecutePopupmenuCommand(pmcabtGroupByCategory);
    // Urlaub was stored without a category: its group says so.
    EXPECT_EQ(t.Tops(), "< ohne Kategorie > (1);Fortbildung (1);");
}

TEST_P(WTAbsencetypesDB, CellsEditedInPlace) {
    if (IsSkipped()) GTEST_SKIP();
    // The order matters, since all edits go to one record and each builds on the last: "krank"
    // stores category 2, and the refused "Unsinn" must leave that 2 standing. A refused edit
    // expects the former value, an accepted one the new value. The name with an apostrophe and a
    // line break is stored with the first and without the second.
    const TWTCellEdit cases[] = {
        {0, "  ", false, "Bitte geben Sie eine Bezeichnung ein.",
         "select absencetypename from absencetypes where "
         "absencetype_nr = :nr",
         "Schulung"},
        {0, "Seminar's\r\n", true, "", "select absencetypename from absencetypes where absencetype_nr = :nr",
         "Seminar's"},
        {1, "", false, "Bitte geben Sie ein Kürzel ein.",
         "select shortcut from absencetypes where absencetype_nr = :nr", "S"},
        {1, "SE", true, "", "select shortcut from absencetypes where absencetype_nr = :nr", "SE"},
        {2, "n", true, "", "select active from absencetypes where absencetype_nr = :nr", "0"},
        {3, "4711", false, "", "select color from absencetypes where absencetype_nr = :nr", "255"}, // the dialog's
        {4, "J", true, "", "select halfday from absencetypes where absencetype_nr = :nr", "1"},
        {5, "krank", true, "", "select category from absencetypes where absencetype_nr = :nr", "2"},
        {5, "Unsinn", false, "\"Unsinn\" ist keine bekannte Kategorie.",
         "select category from absencetypes where absencetype_nr = :nr", "2"},
        {5, "", true, "", "select category from absencetypes where absencetype_nr = :nr", "0"},
        {6, "bitte planen", true, "", "select comment from absencetypes where absencetype_nr = :nr", "bitte planen"},
    };
    TAbsencetypesCoreList t(*this);
    t.ExpectEdits(*this, Id(5), cases);
    // ExpectEdits compares only the table, so the cell after the last category edit is checked
    // here.
    EXPECT_EQ(t.Core.Nodes().Find(Id(5))->Value(5), " ") << "no category";
}

TEST_P(WTAbsencetypesDB, ProtectedTypesKeepNameAndStay) {
    if (IsSkipped()) GTEST_SKIP();
    TAbsencetypesCoreList t(*this);
    const THLTreeNode* urlaub = t.Core.Nodes().Find(std::string(WTAbsencetypeUrlaubNr));
    ASSERT_TRUE(urlaub);
    // Of the seven columns only the short name (1) and the comment (6) stay open on a protected
    // type.
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(t.Core.CellEditable(*urlaub, column), column == 1 || column == 6) << column;
    // The refusal must also hold when the text is set directly, without asking CellEditable first.
    EXPECT_FALSE(t.Core.SetCellText(*urlaub, 0, "Ferien"));
    t.Core.SetFocusedKey(urlaub->Key);
    EXPECT_FALSE(t.Kit.CheckEnabled(pmcabtDelete));
    t.Core.SetFocusedKey(Id(5));
    // The same user may delete the other type, so the refusal above comes from the protection and
    // not from a lacking right.
    EXPECT_TRUE(t.Kit.CheckEnabled(pmcabtDelete));
    EXPECT_FALSE(t.Core.CellEditable(*t.Core.Nodes().Find(Id(5)), 3)) << "the colour goes through the dialog";
}

TEST_P(WTAbsencetypesDB, NewColourUpdateAndDelete) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    TAbsencetypesCoreList t(*this);
    std::string edited;
    // A fixed start colour makes the later value predictable: 1234 here, and the chooser's current
    // + 1 gives 1235, which shows that it was handed the row's own colour.
    t.Kit.RandomColor = [] { return 1234u; };
    t.Kit.EditCell = [&](const std::string& key, int column) { edited = key + "/" + std::to_string(column); };
    t.Kit.ExecutePopupmenuCommand(pmcabtNew);
    const std::string key = t.Core.FocusedKey();
    ASSERT_FALSE(key.empty());
    // The new row has the focus and its name cell is opened for editing.
    EXPECT_EQ(edited, key + "/0");
    EXPECT_EQ(t.Core.Nodes().Find(key)->Value(0), "Neu");
    // The colour dialog.
    t.Kit.ChooseColor = [](std::uint32_t current) { return std::optional<std::uint32_t>(current + 1); };
    EXPECT_TRUE(t.Kit.ChangeColor());
    EXPECT_EQ(HLAbsencetypeRecOf(t.Core.Nodes().Find(key))->color, 1235u);
    EXPECT_TRUE(t.Kit.IsModified);
    // The built-in types come back.
    const int inserted = t.Kit.UpdateDatabase();
    EXPECT_GT(inserted, 0);
    // A second run finds nothing left to add, so repeating the command makes no duplicates.
    EXPECT_EQ(t.Kit.UpdateDatabase(), 0);
    // The delete asks with the name.
    t.Core.ClearSelection(true);
    // The new row had the focus until now; selection and focus both move to "Schulung" so that the
    // question names this one type.
    t.Core.SetNodeState(*t.Core.Nodes().Find(Id(5)), true, true);
    t.Core.SetFocusedKey(Id(5));
    dialogs->Answer = HLDialogIdYes;
    EXPECT_TRUE(t.Kit.DeleteSelected(true));
    EXPECT_TRUE(dialogs->WasShown("Abwesenheitsart löschen",
                                  "Wollen Sie die Abwesenheitsart\r\n\r\n\"Schulung\"\r\n\r\nwirklich löschen?"));
    // The row is marked in the table, while its node leaves the list.
    EXPECT_NE(Text("select storniert from absencetypes where absencetype_nr = :nr", Id(5)), "");
    EXPECT_FALSE(t.Core.Nodes().Find(Id(5)));
}

} // namespace hl::test::wtmaster
