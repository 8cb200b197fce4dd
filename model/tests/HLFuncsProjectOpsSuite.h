/*
 * Runs the operations that move, copy, cancel and create projects, and the copies of invoices,
 * quotes, catalogue items and tasks, against real tables. A test prepares rows through the
 * fixture, scripts the dialog answers, calls one operation and then reads the tables back.
 * Refusals and failures are checked by row counts taken beforehand, because an operation that
 * stops midway must leave no partial result. Unique indexes created inside a test serve to make an
 * insert fail at a chosen point.
 */
#pragma once
// Project structure operations and the copies of business records on a database at the program's level.
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsNumbers.h"
#include "model/HLFuncsCopies.h"
#include "model/tests/HLFuncsProjectOpsFixture.h"
#include "tests/support/HLTestDataBuilder.h"

namespace hl::test::timemeasure {

// --- moving -------------------------------------------------------------------------------------------------------
TEST_P(ProjectOps, AMovedSubProjectGoesBehindItsNewSiblings) {
    // The highest sibling decides, not the number of siblings: 3 and 5 give 5 + 1 = 6. With no
    // sibling, or all of them at 0, the position is 2.
    const struct {
        const char* Name;
        std::vector<int> Siblings;
        int Position;
    } cases[] = {
        {"no siblings", {}, 2},
        {"the highest sibling at 5", {3, 5}, 6},
        {"the highest sibling at 1", {1}, 1},
        {"siblings at 0", {0, 0}, 2},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case has its own block of ten keys, because the rows of earlier cases stay in the
        // tables. The second case uses 110 for the target, 111 for the moved project and 112 and
        // 113 for the siblings.
        const std::string main = Id(100 + 10 * n), moved = Id(101 + 10 * n);
        ++n;
        AddProject(main, main, "Ziel");
        // Without a time account on the target, the question about moving its entries, tested
        // further down, stays out of this test.
        Exec("update projects set timeaccount = 0 where project_nr = :n", P({{"n", Variant(main)}}));
        // n was already raised above, hence n - 1 to stay in the block of this case.
        for (std::size_t i = 0; i < c.Siblings.size(); ++i)
            AddSub(Id(102 + 10 * (n - 1) + static_cast<int>(i)), main, c.Siblings[i]);
        AddProject(moved, moved, "Bewegt");
        ASSERT_TRUE(MoveProjectToParent(Ops(), moved, main, kClient));
        EXPECT_EQ(ProjectText("parent_project_nr", moved), main);
        EXPECT_EQ(ProjectInt("subprojectorder", moved), c.Position);
    }
    // Back to a main project: position 0.
    ASSERT_TRUE(MoveProjectToParent(Ops(), Id(101), "", kClient));
    // A main project is its own parent: the empty parent passed in is stored as the project's own
    // number.
    EXPECT_EQ(ProjectText("parent_project_nr", Id(101)), Id(101));
    EXPECT_EQ(ProjectInt("subprojectorder", Id(101)), 0);
}

TEST_P(ProjectOps, MovingUnderAMainProjectWithATimeAccountMovesItsEntries) {
    AddProject(kMain2, kMain2, "Hülle");
    Exec("update projects set timeaccount = 1 where project_nr = :n", P({{"n", Variant(kMain2)}}));
    // The entry lies on the future main project itself, which is what makes the move ask.
    const std::string entry = AddEntry(kMain2, At(-60), At(-30));
    Exec("update times set minutesneeded = 30 where times_nr = :n", P({{"n", Variant(entry)}}));
    // A No stops the whole move, so kOther must still be its own parent afterwards.
    fDialogs->Answer = HLDialogIdNo;
    EXPECT_FALSE(MoveProjectToParent(Ops(), kOther, kMain2, kClient));
    EXPECT_EQ(ProjectText("parent_project_nr", kOther), kOther);
    fDialogs->Answer = HLDialogIdYes;
    ASSERT_TRUE(MoveProjectToParent(Ops(), kOther, kMain2, kClient));
    EXPECT_TRUE(fDialogs->Showed("Hauptprojekt anpassen"));
    // The entry goes to the project being moved, and the main project loses its time account. The
    // 30 minutes written above are then found on kOther.
    EXPECT_EQ(Text("select project_nr from times where times_nr = :n", P({{"n", Variant(entry)}})), kOther);
    EXPECT_EQ(ProjectInt("timeaccount", kMain2), 0);
    EXPECT_EQ(ProjectMinutes(kOther), 30);
}

// --- copying ------------------------------------------------------------------------------------------------------
TEST_P(ProjectOps, CopyingAMainProjectCopiesItsSubProjectsUsersAndTasks) {
    // A second sub-project beside kSub, so the copy has to add three projects: the main project
    // and two below it.
    AddSub(Id(26), kMain, 2, "Zweites");
    System([&](TSysConfiguration& written) { written.UseProjectAssignments = true; });
    TDataBuilder(C()).UserProject(kAnna, kSub).Key(Id(80)).Set("minutesneeded", 0).Insert();
    const int projects = Count("select count(*) from projects");
    // The name argument of the call is empty, so the name is asked for. Replies holds the answer,
    // Presets what the question proposed.
    fDialogs->Replies = {"Hauptprojekt - Kopie"};
    const std::string copy = CopyProject(Ops(), kMain, "", true, true, "", kClient);
    ASSERT_FALSE(copy.empty());
    ASSERT_EQ(fDialogs->Presets.size(), 1u);
    EXPECT_EQ(fDialogs->Presets[0], "Hauptprojekt - Kopie") << "the proposal";
    EXPECT_EQ(Count("select count(*) from projects"), projects + 3);
    EXPECT_EQ(ProjectText("projectname", copy), "Hauptprojekt - Kopie");
    EXPECT_EQ(ProjectText("parent_project_nr", copy), copy);
    const std::vector<std::string> names = {"Teilprojekt", "Zweites"};
    // The copy is its own parent, so it has to be left out by number when counting what lies below
    // it.
    for (const std::string& name : names)
        EXPECT_EQ(Count("select count(*) from projects where parent_project_nr = :m and projectname = :n and "
                        "project_nr <> :m",
                        P({{"m", Variant(copy)}, {"n", Variant(name)}})),
                  1)
            << name;
    const std::string subCopy = Text("select project_nr from projects where parent_project_nr = :m and projectname = "
                                     "'Teilprojekt'",
                                     P({{"m", Variant(copy)}}));
    EXPECT_EQ(Live("todo", "project_nr", subCopy), 2) << "the tasks of the sub-project";
    // The assignment was made on the sub-project, so this also shows that users are copied for the
    // lower level and not just for the main project.
    EXPECT_EQ(Count("select count(*) from userprojects where project_nr = :p and user_nr = :u and storniert is null",
                    P({{"p", Variant(subCopy)}, {"u", Variant(kAnna)}})),
              1);
    EXPECT_EQ(Count("select minutesneeded from projects where project_nr = :p", P({{"p", Variant(subCopy)}})), 0);
    // Cancelling the name question copies nothing.
    fDialogs->Replies.clear();
    EXPECT_TRUE(CopyProject(Ops(), kMain, "", false, false, "", kClient).empty());
    EXPECT_EQ(Count("select count(*) from projects"), projects + 3);
}

TEST_P(ProjectOps, AFailedCopyLeavesNothingBehind) {
    // A task that cannot be copied (its copy breaks a unique index) stops the whole copy.
    Exec("create unique index ux_todo_text on todo (text)");
    const int projects = Count("select count(*) from projects");
    // The name is passed in, so no question is asked and the empty result comes from the failed
    // task.
    EXPECT_TRUE(CopyProject(Ops(), kMain, "", false, true, "Kopie", kClient).empty());
    EXPECT_EQ(Count("select count(*) from projects"), projects);
    EXPECT_EQ(Count("select count(*) from todo where text = 'Prüfen & ändern'"), 1);
}

// --- cancelling ---------------------------------------------------------------------------------------------------
TEST_P(ProjectOps, CancellingAMainProjectCancelsItsSubProjectsEntriesAndTasks) {
    // One entry on each level, so the loop below can tell whether the cancelling reached both.
    AddEntry(kSub, At(-60), At(-30));
    AddEntry(kMain, At(-90), At(-70));
    // Without the right the call returns false and the project stays live, so the right is checked
    // before anything is marked.
    Withdraw({hlrights::DeleteProject});
    EXPECT_FALSE(CancelProject(Ops(), kMain, true));
    EXPECT_EQ(Live("projects", "project_nr", kMain), 1);
    Grant({hlrights::DeleteProject});
    ASSERT_TRUE(CancelProjectAndNotify(Ops(), kMain));
    // Cancelled rows drop out of Live because their storniert is set. The delete notice is
    // expected for the sub-project too, not just for the project named in the call.
    for (const std::string& p : {kMain, kSub}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(Live("projects", "project_nr", p), 0);
        EXPECT_EQ(Live("times", "project_nr", p), 0);
        EXPECT_EQ(Live("todo", "project_nr", p), 0);
        EXPECT_TRUE(Broadcasted(hlitProject, hlicsDelete, p));
    }
    // The row of the task is still there and names the user who cancelled it.
    EXPECT_EQ(Text("select storniertvon_nr from todo where todo_nr = :t", P({{"t", Variant(kTask)}})), kMe);
    EXPECT_EQ(Live("projects", "project_nr", kOther), 1);
    EXPECT_FALSE(CancelProject(Ops(), kMain, true)) << "already cancelled";
}

// --- creating -----------------------------------------------------------------------------------------------------
TEST_P(ProjectOps, ANewSubProjectTakesItsMainProjectsSettings) {
    Exec("update projects set accountmode = 1 where project_nr = :m", P({{"m", Variant(kMain)}}));
    THLNewProject np;
    np.Name = "Neu";
    np.ClientNr = kClient;
    np.ParentNr = kMain;
    const std::string nr = CreateProject(Ops(), np);
    ASSERT_FALSE(nr.empty());
    EXPECT_EQ(ProjectText("parent_project_nr", nr), kMain);
    EXPECT_EQ(ProjectInt("accountmode", nr), 1);
    // No leader was given in np, so the acting user becomes one.
    EXPECT_EQ(ProjectText("user_nr", nr), kMe);
    // kSub already has this name under kMain. Names are compared among projects of the same
    // parent, so clearing ParentNr below is enough to make it acceptable.
    np.Name = "Teilprojekt";
    EXPECT_TRUE(CreateProject(Ops(), np).empty()) << "the name is taken on that level";
    EXPECT_TRUE(fDialogs->Showed("Eingabeprüfung"));
    np.ParentNr.clear();
    EXPECT_FALSE(CreateProject(Ops(), np).empty()) << "as a main project the name is free";
    Withdraw({hlrights::CreateProject});
    // A name not used before, so the missing right is the one reason left for the refusal.
    np.Name = "Ohne Recht";
    EXPECT_TRUE(CreateProject(Ops(), np).empty());
}

TEST_P(ProjectOps, AQuoteGivesAMainProjectWithOneSubProjectPerServiceItem) {
    TDataBuilder(C()).Quote(kClient).Key(kQuote).Name("Umbau").Set("quotecomment", "Angebot").Insert();
    AddQuoteItem(1, 0, "Planung", 1200);
    // Type 1 is a heading and gives no project: three items lead to two sub-projects.
    AddQuoteItem(2, 1, "Überschrift", 0);
    AddQuoteItem(3, 0, "Ausführung", 3400.5);
    const std::string main = CreateProjectFromQuote(Ops(), kQuote, "");
    ASSERT_FALSE(main.empty());
    EXPECT_EQ(ProjectText("projectname", main), "Umbau");
    EXPECT_EQ(ProjectText("client_nr", main), kClient);
    EXPECT_EQ(Count("select count(*) from projects where parent_project_nr = :m and project_nr <> :m",
                    P({{"m", Variant(main)}})),
              2);
    // The item's text became the project name and its total the flat-rate price, 3400.5 with the
    // fraction kept.
    EXPECT_EQ(HLDBOpenSQLFieldValue(C(), "select flatrateprice from projects where projectname = 'Ausführung'",
                                    THLDBParams(), std::string(), Currency(), true),
              Currency::FromDouble(3400.5));
    EXPECT_TRUE(CreateProjectFromQuote(Ops(), Id(998), "").empty());
}

// --- copies of records --------------------------------------------------------------------------------------------
TEST_P(ProjectOps, ACopiedInvoiceIsDatedTodayAndKeepsItsTermOfPayment) {
    TDataBuilder data(C());
    // Dated 10 days back and due in 4 days, which is a term of 14 days. The copy, dated today, is
    // therefore due at today + 14, not at the old due date.
    data.Invoice(kClient)
        .Key(kInvoice)
        .Name("März")
        .Number("R-1")
        .Date("invoicedate", Date() - 10)
        .Date("date_due", Date() + 4)
        .Date("date_payed", Date() - 1)
        .Insert();
    for (int n = 1; n <= 2; ++n)
        data.Row("invoiceitems", "invoiceitem_nr")
            .Key(Id(710 + n))
            .Set({{"invoice_nr", kInvoice}, {"itemtext", "Posten"}, {"orderpos", n}, {"projectitem_nr", Id(999)}})
            .Insert();
    const std::string copy = CopyInvoice(*C(), fMe, Sys(), kInvoice);
    ASSERT_FALSE(copy.empty());
    auto date = [&](const char* column) {
        // The default of -1 makes an empty column recognisable, since the dates set in this test
        // are all later.
        return HLDBOpenSQLFieldValue(C(), std::string("select ") + column + " from invoices where invoice_nr = :i",
                                     P({{"i", Variant(copy)}}), std::string(), TDateTime(-1), true);
    };
    EXPECT_EQ(date("invoicedate"), Date());
    EXPECT_EQ(date("date_due"), Date() + 14);
    EXPECT_EQ(date("date_payed"), -1) << "no payment date";
    EXPECT_EQ(Text("select invoicename from invoices where invoice_nr = :i", P({{"i", Variant(copy)}})),
              "März - Kopie");
    EXPECT_NE(Text("select invoicenumber from invoices where invoice_nr = :i", P({{"i", Variant(copy)}})), "R-1");
    EXPECT_EQ(Live("invoiceitems", "invoice_nr", copy), 2);
    // The source items point to project item Id(999). The copies carry the empty number, so one
    // project item is not tied to two invoices.
    EXPECT_EQ(Count("select count(*) from invoiceitems where invoice_nr = :i and projectitem_nr = :e",
                    P({{"i", Variant(copy)}, {"e", Variant(std::string(HLEmptyGuid))}})),
              2);
}

TEST_P(ProjectOps, AQuoteWhoseItemCannotBeCopiedStoresNothing) {
    TDataBuilder(C()).Quote(kClient).Key(kQuote).Name("Umbau").Insert();
    AddQuoteItem(1, 0, "Planung", 100);
    AddQuoteItem(2, 0, "Ausführung", 200);
    // Read before the failing copy: a quote number must not be used up by a quote that was not
    // stored.
    const int counter = HLReadQuoteNextNumber(*C());
    const int quotes = Count("select count(*) from quotes");
    // The two item texts differ, so the index can be created, and the first copied item already
    // breaks it.
    Exec("create unique index ux_quoteitems_text on quoteitems (itemtext)");
    EXPECT_TRUE(CopyQuote(*C(), fMe, Sys(), kQuote).empty());
    EXPECT_EQ(Count("select count(*) from quotes"), quotes);
    EXPECT_EQ(Count("select count(*) from quoteitems"), 2);
    EXPECT_EQ(HLReadQuoteNextNumber(*C()), counter);
    // With the index gone the same source copies well, which shows that the index alone caused the
    // failure.
    Exec("drop index ux_quoteitems_text");
    const std::string copy = CopyQuote(*C(), fMe, Sys(), kQuote, "Neu");
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(Live("quoteitems", "quote_nr", copy), 2);
    // The state also drives the read-only mark: 3 sets it, and going back to 1 clears it.
    EXPECT_TRUE(SetQuoteState(*C(), copy, 3));
    EXPECT_EQ(Count("select isreadonly from quotes where quote_nr = :q", P({{"q", Variant(copy)}})), 1);
    EXPECT_TRUE(SetQuoteState(*C(), copy, 1));
    EXPECT_EQ(Count("select isreadonly from quotes where quote_nr = :q", P({{"q", Variant(copy)}})), 0);
}

TEST_P(ProjectOps, CatalogueItemsTasksAndTemplates) {
    EXPECT_TRUE(CopyCatalogItem(*C(), fMe, Id(997)).empty()) << "a missing source";
    TDataBuilder(C()).CatalogItem().Key(Id(90)).Name("Anfahrt").Set("itemnumber", 7).Insert();
    // Taken before the copy, which would otherwise be counted itself. The copy gets the next
    // number after the highest of all items, not after the 7 of its source.
    const int highest = Count("select max(itemnumber) from catalogitems");
    const std::string item = CopyCatalogItem(*C(), fMe, Id(90));
    ASSERT_FALSE(item.empty());
    EXPECT_EQ(Count("select itemnumber from catalogitems where catalogitem_nr = :k", P({{"k", Variant(item)}})),
              highest + 1);
    EXPECT_EQ(Text("select itemname from catalogitems where catalogitem_nr = :k", P({{"k", Variant(item)}})),
              "Anfahrt - Kopie");

    // Values other than 0, so the copy can be seen to start afresh. The sum read below checks both
    // columns at once.
    Exec("update todo set minutesneeded = 40, notecount = 2 where todo_nr = :t", P({{"t", Variant(kTask)}}));
    const std::string task = CopyTask(*C(), fMe, kTask, kOther, kBen);
    ASSERT_FALSE(task.empty());
    EXPECT_EQ(TaskText("project_nr", task), kOther);
    EXPECT_EQ(TaskText("user_nr", task), kBen);
    EXPECT_EQ(Count("select minutesneeded + notecount from todo where todo_nr = :t", P({{"t", Variant(task)}})), 0);
    // The copy gets a number of its own, higher than that of its source.
    EXPECT_GT(Count("select todonumber from todo where todo_nr = :t", P({{"t", Variant(task)}})),
              Count("select todonumber from todo where todo_nr = :t", P({{"t", Variant(kTask)}})));

    // The template is a second row with its own key; kTask is not turned into one.
    const std::string tmpl = SaveTaskAsTemplate(*C(), fMe, kTask);
    ASSERT_FALSE(tmpl.empty());
    EXPECT_NE(tmpl, kTask);
    EXPECT_EQ(Count("select istemplate from todo where todo_nr = :t", P({{"t", Variant(tmpl)}})), 1);
    EXPECT_EQ(SaveTaskAsTemplate(*C(), fMe, tmpl), tmpl) << "a template keeps its number";
}

} // namespace hl::test::timemeasure
