#pragma once
// The call log tree on a database at the program's level: groups with their sums over the calls below, the cells
// of the visible columns and the comment as the hint. One test file per kind instantiates the suite.
#include "screens/telephony/widgets/qdHLCTILogTree.h"

#include "core/HLFuncsPassword.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestQt.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>

#include <string>

namespace hl::test::cti {

using patchlevel::Id;

class CTILogTreeWidget : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        HLTestApplication();
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        TDataBuilder data(C());
        data.User().Key(Id(1)).FirstName("Anna").LastName("Alt").Insert();
        data.Client().Key(Id(5)).Name("Kunde").Number(7).Insert();
        const std::string e{HLEmptyGuid};
        const struct {
            int N, Type, Minutes;
            std::string Client;
            const char* Comment;
        } calls[] = {{31, 0, 10, Id(5), "Angebot"}, {32, 0, 5, e, ""}, {33, 1, 20, Id(5), ""}};
        for (const auto& c : calls) {
            THLDBParams p =
                THLDBParams::Texts({{"nr", Id(c.N)}, {"u", Id(1)}, {"c", c.Client}, {"e", e}, {"cm", c.Comment}});
            p.Add("t", Variant(c.Type));
            const TDateTime from = EncodeDateTime(2024, 3, 20, 9, c.N - 30, 0);
            p.SetDateTime("f", from);
            p.SetDateTime("ti", from + c.Minutes / 1440.0);
            Exec("insert into ctilog (ctilog_nr, creator_nr, phonenumber, client_nr, contact_nr, project_nr, "
                 "calltype, fromtime, tilltime, comment) values (:nr, :u, '0301', :c, :e, :e, :t, :f, :ti, :cm)",
                 p);
        }
        Commit();
        C()->HLUserNr = Id(1);
    }
};

TEST_P(CTILogTreeWidget, GroupsSumsAndCells) {
    TqdHLCTILogTree tree;
    THLCTILogFilter f;
    f.Admin = true;
    f.GroupBy = hlgbctiCalltype;
    ASSERT_TRUE(tree.Read(*C(), f));
    const QAbstractItemModel& m = tree.Tree().Model();
    const auto text = [&](const QModelIndex& i, int role = Qt::DisplayRole) {
        return m.data(i, role).toString().toStdString();
    };
    ASSERT_EQ(m.rowCount(), 2);
    const QModelIndex incoming = m.index(0, 0);
    EXPECT_EQ(text(incoming), "Eingegangen  / 2 Anrufe / Dauer: 15 min.");
    EXPECT_EQ(m.rowCount(m.index(1, 0)), 1);
    EXPECT_EQ(m.headerData(hlcolCalltype, Qt::Horizontal).toString().toStdString(), "Typ");
    EXPECT_EQ(text(m.index(1, hlcolPhonenumber, incoming)), "0301");
    EXPECT_EQ(text(m.index(1, hlcolDuration, incoming)), "10 min.");
    EXPECT_EQ(text(m.index(1, 0, incoming), Qt::ToolTipRole), "Angebot");
    EXPECT_TRUE(tree.Tree().View()->isExpanded(incoming));
    EXPECT_TRUE(tree.Tree().View()->isFirstColumnSpanned(0, QModelIndex())) << "a group row spans the row";
    EXPECT_TRUE(tree.Tree().View()->isColumnHidden(hlcolComment)) << "the comment is hidden until shown";
    EXPECT_EQ(tree.Groups().size(), 2u);
    // A click on the duration's header reads the calls in that order within their groups (descending as before).
    tree.resize(1100, 300);
    tree.show();
    QHeaderView* header = tree.Tree().View()->header();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(hlcolDuration) + 10, header->height() / 2));
    EXPECT_EQ(tree.Core().Header().SortColumn, hlcolDuration);
    EXPECT_EQ(text(m.index(0, hlcolDuration, m.index(0, 0))), "10 min.");
    EXPECT_EQ(text(m.index(1, hlcolDuration, m.index(0, 0))), "5 min.");
    f.GroupBy = hlgbctiNone;
    ASSERT_TRUE(tree.Read(*C(), f));
    EXPECT_EQ(m.rowCount(), 3) << "without grouping the calls stand at the top";
}

} // namespace hl::test::cti
