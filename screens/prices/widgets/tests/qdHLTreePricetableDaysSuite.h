/*
 * Seeds three day entries under one version key, logs in a user with four price table rights, and
 * drives the connected list with simulated clicks and keys. SetUp does the seeding and the first
 * read; the tests then open an editor with Click, feed it with Type and compare three things: the
 * text the list shows, the message it reports and the row in the database. Events are processed
 * after the input, since the checks look at the state the list has settled into. The cases of one
 * test share the same rows, so their order matters.
 */
#pragma once
// The day entry list through its widget on a database at the program's level: a click on a cell opens the cell's
// own editor, an accepted text is written at once and the list sorted after the edit, a refused one shows its
// message, writes nothing and opens the editor again; holiday rows and "Erstellt am" are not edited; a new entry
// opens its first weekday for editing. One test file per kind instantiates the suite.
#include "screens/prices/widgets/qdHLTreePricetableDays.h"

#include "core/HLDateTime.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <string>

namespace hl::test::prices {

using patchlevel::Id;

class PricetableDaysWidget : public patchlevel::PatchlevelDatabase {
protected:
    // kVersion goes into pricetable_nr of the seeded rows and is also the master key of the list,
    // so both uses must stay equal or the list comes up empty.
    const std::string kMe = Id(1), kVersion = Id(40), kEvening = Id(51), kDay = Id(53), kHoliday = Id(54);

    void SetUp() override {
        HLTestApplication();
        SetUpAtProgramLevel();
        // A skip or fatal failure inside SetUpAtProgramLevel only leaves that function, so it is
        // checked here before the database is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        TDataBuilder(C()).User().Key(kMe).FirstName("Anna").LastName("Alt").Insert();
        // Weekdays count from 1 for "Mo.", so 1 to 5 is Monday to Friday; the holiday row has 0
        // for both weekdays. Factor 1 of kDay is the "1,00" that a refused edit must leave
        // standing.
        const struct {
            std::string Nr;
            int From, Till;
            double FromHour, TillHour, Factor;
        } days[] = {{kEvening, 1, 5, 18, 22, 1.5}, {kDay, 1, 5, 6, 18, 1}, {kHoliday, 0, 0, 0, 0, 2}};
        for (const auto& d : days) {
            THLDBParams p;
            p.Add("nr", Variant(d.Nr));
            p.Add("v", Variant(kVersion));
            p.Add("f", Variant(d.From));
            p.Add("t", Variant(d.Till));
            // A time of day is a fraction of a day: 18 hours become 0.75, 6 hours 0.25.
            p.SetDateTime("ft", d.FromHour / 24.0);
            p.SetDateTime("tt", d.TillHour / 24.0);
            p.Add("x", Variant(d.Factor));
            p.Add("u", Variant(kMe));
            p.SetDateTime("c", EncodeDate(2026, 1, 5));
            Exec("insert into pricetabledays (pricetableday_nr, pricetable_nr, weekday_start, weekday_end, "
                 "date_fromtime, date_tilltime, factor, active, creator_nr, date_created) values (:nr, :v, :f, :t, "
                 ":ft, :tt, :x, 1, :u, :c)",
                 p);
        }
        Commit();
        C()->HLUserNr = kMe;
        fUser = LoginWithOwnRights(*C(), kMe,
                                   {hlrights::NewPricetables, hlrights::EditPricetables, hlrights::DeletePricetables,
                                    hlrights::ViewPricetables});
        // Set before the Read below, so that the first read already lists the entries of kVersion.
        fList.BeforeRead = [this] { fList.Binding().MasterPricetable_Nr = kVersion; };
        fList.Connect(fUser, *C());
        fList.resize(600, 300);
        fList.show();
        ASSERT_TRUE(fList.Read());
        // Connected after the first read, so fMessages holds only what changes from then on.
        QObject::connect(&fList, &TqdHLTreePricetableDays::InputMessageChanged,
                         [this] { fMessages.push_back(fList.InputMessage()); });
    }
    // The index is looked up by key at each call, because a row's position changes when the list
    // sorts itself.
    QModelIndex Cell(const std::string& nr, int column) {
        return fList.Tree().Model().IndexOf(fList.Core().Nodes().Find(nr), column);
    }
    // A click on the cell; the editor it opened, or null.
    QWidget* Click(const std::string& nr, int column) {
        TqdHLTreeView* view = fList.Tree().View();
        const QModelIndex index = Cell(nr, column);
        // visualRect gives viewport coordinates, so the click must go to the viewport and not to
        // the view.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
        QCoreApplication::processEvents();
        return view->indexWidget(index);
    }
    // Enters the text in the way the editor's class needs and commits it with Return; the editor
    // must not be null. In a combo box that is not editable, the text has to be one of its
    // entries.
    static void Type(QWidget* editor, const QString& text) {
        if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setText(text);
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            if (combo->isEditable())
                combo->setEditText(text);
            else
                combo->setCurrentIndex(combo->findText(text));
        }
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(editor)) {
            // Selecting everything first makes the typed keys replace the old value instead of
            // being inserted into it.
            spin->selectAll();
            QTest::keyClicks(spin, text);
        }
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        // The second round gives work put off during the first, such as sorting or reopening an
        // editor, its turn before the checks.
        QCoreApplication::processEvents();
    }
    // The column name becomes part of the SQL text, as a name cannot be bound; only the key is a
    // parameter.
    std::string Stored(const std::string& nr, const std::string& column) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        return HLDBOpenSQLFieldValue(C(), "select " + column + " from pricetabledays where pricetableday_nr = :nr", p,
                                     std::string(), std::string("<null>"), true);
    }
    // Gives the text shown, such as "Di.", where Stored gives the database value "2". The key must
    // be in the list, as the node is used unchecked.
    std::string Text(const std::string& nr, int column) {
        return fList.Core().Nodes().Find(nr)->Values[static_cast<std::size_t>(column)];
    }
    // Members are built in the order they are declared, so this has to stay above fList, which is
    // a widget; the call in SetUp would come too late for it.
    QApplication& fApp = HLTestApplication(); // before the first widget
    THLUserContext fUser;
    TqdHLTreePricetableDays fList;
    std::vector<std::string> fMessages;
};

TEST_P(PricetableDaysWidget, EachCellHasItsEditor) {
    if (IsSkipped()) GTEST_SKIP();
    const struct {
        int Column;
        const char* Kind; // the editor's class, empty: not edited
    } cases[] = {
        {hlptdcWeekdayStart, "QComboBox"}, {hlptdcWeekdayEnd, "QComboBox"},  {hlptdcFromTime, "QLineEdit"},
        {hlptdcTillTime, "QLineEdit"},     {hlptdcFactor, "QDoubleSpinBox"}, {hlptdcActive, "QComboBox"},
        {hlptdcDateCreated, ""},
    };
    for (const auto& c : cases) {
        QWidget* editor = Click(kDay, c.Column);
        if (!*c.Kind) {
            EXPECT_EQ(editor, nullptr) << c.Column;
            continue;
        }
        ASSERT_NE(editor, nullptr) << c.Column;
        EXPECT_TRUE(editor->inherits(c.Kind)) << c.Column << " " << editor->metaObject()->className();
        // Escape closes the editor without committing, so the next cell starts from unchanged
        // data.
        QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    auto* weekday = qobject_cast<QComboBox*>(Click(kDay, hlptdcWeekdayEnd));
    ASSERT_NE(weekday, nullptr);
    EXPECT_EQ(weekday->count(), 7);
    EXPECT_EQ(weekday->currentText().toStdString(), "Fr.");
    QTest::keyClick(weekday, Qt::Key_Escape);
    // The same column opened a spin box on kDay, so the missing editor is due to the row.
    EXPECT_EQ(Click(kHoliday, hlptdcFactor), nullptr) << "holiday rows are read-only";
}

TEST_P(PricetableDaysWidget, AcceptedTextsAreWrittenRefusedOnesReopenWithTheirMessage) {
    if (IsSkipped()) GTEST_SKIP();
    // The cases run in turn on kDay, each on what the previous one left: "Xy" is refused and still
    // shows the seeded "Mo.", then "Di." replaces it.
    const struct {
        int Column;
        const char* Typed;
        const char* Message; // empty: accepted
        const char* Shown;
    } cases[] = {
        {hlptdcFactor, "0", "Sie können hier keinen negativen Faktor eingeben.", "1,00"},
        {hlptdcFactor, "1,25", "", "1,25"},
        {hlptdcTillTime, "24:00", "", "24:00"},
        {hlptdcFromTime, "05:00", "", "05:00"},
        {hlptdcWeekdayStart, "Xy", "\"Xy\" ist kein bekannter Wochentag.", "Mo."},
        {hlptdcWeekdayStart, "Di.", "", "Di."},
        {hlptdcActive, "N", "", "N"},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that back() below cannot be a message of an earlier one.
        fMessages.clear();
        QWidget* editor = Click(kDay, c.Column);
        ASSERT_NE(editor, nullptr) << c.Typed;
        Type(editor, c.Typed);
        EXPECT_EQ(fList.InputMessage(), c.Message) << c.Typed;
        EXPECT_EQ(Text(kDay, c.Column), c.Shown) << c.Typed;
        TqdHLTreeView* view = fList.Tree().View();
        if (*c.Message) {
            ASSERT_FALSE(fMessages.empty());
            EXPECT_EQ(fMessages.back(), c.Message);
            EXPECT_TRUE(view->Editing()) << "the editor opens again";
            EXPECT_EQ(view->currentIndex().column(), c.Column);
            QWidget* again = view->indexWidget(view->currentIndex());
            auto* edit = again ? qobject_cast<QLineEdit*>(again) : nullptr;
            // The spin box and the combo box are no line edits themselves but contain one, which
            // holds the typed text.
            if (again && !edit) edit = again->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr) << c.Typed;
            EXPECT_EQ(edit->text().toStdString(), c.Typed) << "the editor holds the refused text";
            // Drops the refused text; otherwise the next click would meet an editor that is still
            // open.
            QTest::keyClick(view->indexWidget(view->currentIndex()), Qt::Key_Escape);
            QCoreApplication::processEvents();
        } else {
            EXPECT_FALSE(view->Editing()) << c.Typed;
        }
    }
    THLDBParams day;
    day.Add("nr", Variant(kDay));
    // Compared as a number within SQL, so the way a database formats decimals plays no part; 1.25
    // is also exact in binary.
    EXPECT_EQ(Count("select count(*) from pricetabledays where pricetableday_nr = :nr and factor = 1.25", day), 1);
    EXPECT_EQ(Stored(kDay, "weekday_start"), "2");
    EXPECT_EQ(Stored(kDay, "active"), "0");
    THLDBParams zero;
    zero.Add("nr", Variant(kDay));
    zero.SetDateTime("zero", 0);
    EXPECT_EQ(Count("select count(*) from pricetabledays where pricetableday_nr = :nr and date_tilltime = :zero", zero),
              1)
        << "the end of the day is kept as 0";
    // The list sorts itself after the edit: the Tuesday entry goes after the Monday one.
    QCoreApplication::processEvents();
    const auto& rows = fList.Core().Nodes().Root().Children;
    ASSERT_EQ(rows.size(), 3u);
    // kDay now starts on weekday 2, while kEvening starts on 1 and the holiday row on 0, so it
    // comes last.
    EXPECT_EQ(rows.back()->Key, kDay);
    // Another row clears the message.
    Type(Click(kEvening, hlptdcFactor), "0");
    EXPECT_FALSE(fList.InputMessage().empty());
    QTest::keyClick(fList.Tree().View()->indexWidget(fList.Tree().View()->currentIndex()), Qt::Key_Escape);
    // A holiday row opens no editor, so it is the change of row alone that clears the message.
    Click(kHoliday, hlptdcWeekdayStart);
    EXPECT_TRUE(fList.InputMessage().empty());
}

TEST_P(PricetableDaysWidget, ANewEntryOpensItsFirstWeekday) {
    if (IsSkipped()) GTEST_SKIP();
    fList.Tree().ExecuteCommand(pmcptdNew);
    QCoreApplication::processEvents();
    // The key of the new entry is not known beforehand; the list puts the focus on it, and the
    // checks take it from there.
    const std::string added = fList.Core().FocusedKey();
    ASSERT_NE(fList.Core().Nodes().Find(added), nullptr);
    EXPECT_NE(added, kDay);
    TqdHLTreeView* view = fList.Tree().View();
    EXPECT_TRUE(view->Editing());
    EXPECT_EQ(view->currentIndex(), Cell(added, hlptdcWeekdayStart));
    // Joined into one text, so a failure shows both defaults at once: Monday as first day and the
    // end of the day as till time.
    EXPECT_EQ(Text(added, hlptdcWeekdayStart) + "|" + Text(added, hlptdcTillTime), "Mo.|24:00");
}

} // namespace hl::test::prices
