// labels: sqlite ui
// The project list's estimate, price and flat rate, typed key by key into the dialogs the list opens for its logged-in
// user: a value that reads is stored as typed and shown in the list; any other text is answered, kept in the dialog,
// and nothing is stored.
#include "screens/projects/widgets/qdHLProjectsList.h"

#include "core/HLFuncsTypedTexts.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestModals.h"
#include "tests/support/HLTestProgramStartFixture.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace hl::test::projectsinputs {
namespace {

using patchlevel::Id;

// Types texts into the list's input dialogs with simulated keys and then compares three places:
// the dialog, the database row and the list's node. TypeInto queues a step for the modal dialog
// before it runs the command, so typing and confirming happen while the command is still waiting
// in its dialog. Stored reads the column back from the database, Shown the record behind the tree
// node. A test puts a scripted dialog interaction in place before it opens the list and takes it
// out at the end. The cases of a test share one list and one project, so a stored value is the
// starting point of the next case.
class ProjectsListInputs : public ProgramStartDatabase {
protected:
    // Anna, who may see and edit the company's projects, and the main project "Neubau" (estimate 60 minutes,
    // price 50,00, flat rate 500,00).
    void Rows(TDataBuilder& data) override {
        data.UserWithRights(Id(1), "anna",
                            {hlrights::ViewProject, hlrights::EditProject, hlrights::SeeProjectsOfCompany});
        data.Client().Key(Id(5)).Name("Lindner").Insert();
        // The start values 60, 50 and 500 differ from every result the cases expect, so a command
        // that stores nothing can't pass as a success.
        data.Project(Id(5))
            .Key(Id(21))
            .Main()
            .Name("Neubau")
            .Set({{"user_nr", Id(1)}, {"state", 0}, {"timeaccount", 1}, {"minutesestimated", 60}})
            .Set("priceperbillingunit", Variant(50.0))
            .Set("flatrateprice", Variant(500.0))
            .Set("lastchange", Variant::FromDateTime(Now()))
            .Insert();
    }

    // The list as the program opens it on Anna's context, the project focused.
    std::unique_ptr<TqdHLProjectsList> OpenList() {
        THLProjectsEnvironment env = HLProjectsEnvironmentOf(fStart->ContextPtr(Id(1)));
        auto list = std::make_unique<TqdHLProjectsList>(env);
        // The connection goes in ahead of Read, so that the list shows the row whose columns
        // Stored checks later.
        list->Core().Connection = C();
        list->resize(1000, 400);
        list->show();
        list->Read(Id(21));
        TqdHLListCore& core = list->Core();
        // The commands work on the focused row, so the project is made the one selected and
        // focused row. A node that is not found is passed over here; the tests' own assertions
        // then report it.
        core.ClearSelection(true);
        if (const THLTreeNode* node = core.Nodes().Find(Id(21))) core.SetNodeState(*node, true, true);
        core.SetFocusedKey(Id(21));
        return list;
    }

    // What happened to a text typed into the command's dialog and confirmed by OK.
    struct TTyped {
        // Opened is set once the named input field was found, Stayed when the dialog is still
        // visible after OK. Kept is filled only when Stayed is true; after an accepted text it is
        // empty.
        bool Opened = false, Stayed = false;
        std::string Kept;
    };
    // Runs the command with data as its value and types into the child widget whose object name is
    // control. The result is complete on return, because the command comes back only after the
    // step has closed the dialog.
    TTyped TypeInto(TqdHLProjectsList& list, int command, const std::string& data, const char* control,
                    const std::string& typed) {
        TTyped result;
        TModalScript modals;
        modals.Steps.push_back([&](QWidget& modal) {
            auto* dialog = qobject_cast<TFrmHLBaseInputDialog*>(&modal);
            QWidget* field = dialog ? dialog->findChild<QWidget*>(control) : nullptr;
            auto* combo = qobject_cast<QComboBox*>(field); // the duration's combo types into its edit
            auto* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(field);
            // A wrong dialog or a missing field is rejected, so the command returns and Opened
            // stays false. The caller's assertion then fails and the test does not hang in a modal
            // loop.
            if (!edit) return TModalScript::Reject(modal);
            result.Opened = true;
            edit->setFocus();
            // The proposed value is removed first; otherwise the field could hold a mixture of the
            // old value and the typed one.
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            for (const QChar key : QString::fromStdString(typed)) {
                // Only ASCII characters have a key that QTest can derive from a char. The euro
                // sign is U+20AC, for which toLatin1 gives 0, so it is sent below as an unknown
                // key that carries its text.
                if (key.unicode() < 128) {
                    QTest::keyClick(edit, key.toLatin1());
                    continue;
                }
                QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(key), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(key), Qt::NoModifier);
            }
            // The click is handled before the call returns, so the visibility read next already
            // tells whether the text was accepted.
            dialog->btnOk->click();
            result.Stayed = dialog->isVisible();
            if (!result.Stayed) return;
            result.Kept = edit->text().toStdString();
            // A refused text leaves the dialog open. Without Cancel the command would never
            // return.
            dialog->btnCancel->click();
        });
        list.Commands().ExecutePopupmenuCommand(command, data);
        return result;
    }

    // A column name can't be bound as a parameter, so it is joined into the SQL, while the key is
    // bound. A failed query, a missing row and a null column all give the text "null".
    std::string Stored(const std::string& column) {
        THLDBQueryPtr q = HLDBOpenSql(C(), "select " + column + " from projects where project_nr = :p",
                                      THLDBParams::Texts({{"p", Id(21)}}), true);
        return q && !q->Eof() && !q->Fields(0).IsNull() ? q->Fields(0).AsString() : std::string("null");
    }
    // Looks the node up at each call, so the caller gets the record as it stands after the
    // command, even when the list was read again meanwhile. Null when there is no such node.
    const TProjectRec* Shown(TqdHLProjectsList& list) {
        const THLTreeNode* node = list.Core().Nodes().Find(Id(21));
        return node ? HLProjectRecOf(node) : nullptr;
    }
};

TEST_P(ProjectsListInputs, TheEstimateIsStoredAsTypedOrRefusedWithTheTextKept) {
    auto dialogs = std::make_shared<TScriptedDialogs>(mrOk);
    HLSetDialogInteraction(dialogs);
    const std::unique_ptr<TqdHLProjectsList> list = OpenList();
    const struct {
        const char* Typed;
        // Minutes. A bare number counts as hours, so "3" gives 3 * 60 = 180; "1:30" gives 60 + 30
        // = 90; "45m" is taken as minutes.
        int Stored; // -1: refused
    } cases[] = {{"3", 180}, {"1:30", 90}, {"45m", 45}, {"abc", -1}, {"1;30", -1}, {"-3", -1}};
    // The minutes the project holds before a case. It moves from 60 to 180, 90 and 45 with the
    // accepted cases, so the three refused ones must each leave 45.
    int before = 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        dialogs->Captions.clear();
        dialogs->Texts.clear();
        const TTyped t = TypeInto(*list, pmcprSetMinutesEstimated, std::to_string(before), "edDuration", c.Typed);
        ASSERT_TRUE(t.Opened) << "the duration dialog";
        EXPECT_EQ(t.Stayed, c.Stored < 0);
        if (c.Stored >= 0) {
            before = c.Stored;
            EXPECT_EQ(Stored("minutesestimated"), std::to_string(c.Stored));
            ASSERT_NE(Shown(*list), nullptr);
            EXPECT_EQ(Shown(*list)->MinutesEstimatedTeam, c.Stored) << "the list shows it";
            continue;
        }
        EXPECT_EQ(t.Kept, c.Typed) << "the text is kept";
        // A leading minus has a message of its own; other refused texts are quoted in the answer.
        const std::string answer = c.Typed[0] == '-' ? std::string(kNegativeDurationMessage)
                                                     : "\"" + std::string(c.Typed) + "\" ist keine gültige Dauer.";
        // The answer may arrive as caption or as text, so both are counted. The sum of 1 also
        // rules out that it is given twice.
        EXPECT_EQ(std::count(dialogs->Captions.begin(), dialogs->Captions.end(), answer) +
                      std::count(dialogs->Texts.begin(), dialogs->Texts.end(), answer),
                  1)
            << answer;
        EXPECT_EQ(Stored("minutesestimated"), std::to_string(before)) << "nothing stored";
    }
    HLSetDialogInteraction(nullptr);
}

TEST_P(ProjectsListInputs, PricesAreStoredAsTypedOrRefusedWithTheTextKept) {
    auto dialogs = std::make_shared<TScriptedDialogs>(mrOk);
    HLSetDialogInteraction(dialogs);
    const std::unique_ptr<TqdHLProjectsList> list = OpenList();
    const struct {
        int Command;
        const char* Column;
        const char* Typed;
        // "1.200,50" is 1200.5 and so 12005000. The dot separates thousands: "2.500" is 2500,
        // while "12.5" is refused. The number of twenty digits is beyond a signed 64-bit integer
        // even before scaling.
        std::int64_t Stored; // in ten-thousandths; -1: refused
    } cases[] = {
        {pmcprSetPricePerBillingUnit, "priceperbillingunit", "1.200,50", 12005000},
        {pmcprSetPricePerBillingUnit, "priceperbillingunit", "95", 950000},
        {pmcprSetPricePerBillingUnit, "priceperbillingunit", "95 €", -1},
        {pmcprSetPricePerBillingUnit, "priceperbillingunit", "12,346", -1},
        {pmcprSetPricePerBillingUnit, "priceperbillingunit", "12345678901234567890", -1},
        {pmcprSetFlatrate, "flatrateprice", "2.500", 25000000},
        {pmcprSetFlatrate, "flatrateprice", "abc", -1},
        {pmcprSetFlatrate, "flatrateprice", "12.5", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Column) + " " + c.Typed);
        dialogs->Captions.clear();
        dialogs->Texts.clear();
        const TProjectRec* rec = Shown(*list);
        ASSERT_NE(rec, nullptr);
        const bool flat = c.Command == pmcprSetFlatrate;
        // Kept as a value, since the record is fetched anew after the command and the old pointer
        // is not used again.
        const Currency before = flat ? rec->FlatratePrice : rec->PricePerBillingUnit;
        const std::string storedBefore = Stored(c.Column);
        const TTyped t = TypeInto(*list, c.Command, CurrToStr(before), "edAmount", c.Typed);
        ASSERT_TRUE(t.Opened) << "the amount dialog";
        EXPECT_EQ(t.Stayed, c.Stored < 0);
        rec = Shown(*list);
        ASSERT_NE(rec, nullptr);
        const Currency shown = flat ? rec->FlatratePrice : rec->PricePerBillingUnit;
        if (c.Stored >= 0) {
            EXPECT_EQ(shown.Raw(), c.Stored) << "the list shows it";
            // The amount is compared inside the database as a bound currency value, so the way a
            // column is turned into text plays no part.
            THLDBParams p = THLDBParams::Texts({{"p", Id(21)}});
            p.Add("v", Variant(Currency::FromRaw(c.Stored)));
            EXPECT_EQ(
                Count(std::string("select count(*) from projects where project_nr = :p and ") + c.Column + " = :v", p),
                1)
                << Stored(c.Column);
            continue;
        }
        const std::string answer = "\"" + std::string(c.Typed) + "\" ist keine gültige Zahl.";
        EXPECT_EQ(std::count(dialogs->Captions.begin(), dialogs->Captions.end(), answer) +
                      std::count(dialogs->Texts.begin(), dialogs->Texts.end(), answer),
                  1)
            << answer;
        EXPECT_EQ(t.Kept, c.Typed) << "the text is kept";
        EXPECT_EQ(shown, before);
        EXPECT_EQ(Stored(c.Column), storedBefore) << "nothing stored";
    }
    HLSetDialogInteraction(nullptr);
}

// A TEST_P runs only for the values given here; SQLite is the one database kind of these tests.
INSTANTIATE_TEST_SUITE_P(Kinds, ProjectsListInputs, ::testing::Values(hldbSQLite));

} // namespace
} // namespace hl::test::projectsinputs
