// labels: sqlite ui
// The project-type list shows the project types the database holds, and its rows dragged onto a workgroup of the
// workgroup list (showing its project types) are assigned to that workgroup: the ones it lacks, under it in the
// list and in the database; a drag whose first project type the workgroup has, or by a user without the right to
// edit workgroups, is refused.
#include "screens/projects/widgets/qdHLTreeProjecttypes.h"
#include "screens/users/widgets/qdHLTreeWorkgroups.h"

#include "data/HLDBRightNames.h"
#include "data/schema/HLDBOpenFixups.h"
#include "tests/support/HLTestProgramStartFixture.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLTreeModel.h"

#include <QItemSelectionModel>
#include <QMimeData>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hl::test::projecttypes {
namespace {

using patchlevel::Id;

class ProjecttypesDrop : public ProgramStartDatabase {
protected:
    // Bau and Wartung active, Planung inactive, Alt deleted; the workgroup Sued has Bau already. The database is
    // as the server leaves it when it opens one (its fix-ups made).
    void Rows(TDataBuilder& data) override {
        THLDBLogList errors;
        ASSERT_TRUE(HLDBApplyOpenFixups(*C(), errors));
        Exec("update projecttypes set storniert = :now", {});
        data.UserWithRights(Id(1), "anna",
                            {hlrights::workgroups::SeeAllWorkgroups, hlrights::workgroups::EditWorkgroup});
        data.UserWithRights(Id(2), "bert", {hlrights::workgroups::SeeAllWorkgroups});
        data.Workgroup().Key(Id(8)).Name("Nord").Set("isdefault", 0).Insert();
        data.Workgroup().Key(Id(9)).Name("Sued").Set("isdefault", 0).Insert();
        data.ProjectType().Key(Id(31)).Name("Bau").Set("active", 1).Insert();
        data.ProjectType().Key(Id(32)).Name("Wartung").Set("active", 1).Insert();
        data.ProjectType().Key(Id(33)).Name("Planung").Set("active", 0).Insert();
        data.ProjectType().Key(Id(34)).Name("Alt").Set("active", 1).Cancelled().Insert();
        data.Row("workgroupprojecttypes", "workgroupprojecttype_nr")
            .Key(Id(51))
            .Set("workgroup_nr", Id(9))
            .Set("projecttype_nr", Id(31))
            .Insert();
    }

    struct TLists {
        std::unique_ptr<TqdHLTreeProjecttypes> Types;
        std::unique_ptr<TqdHLTreeWorkgroups> Workgroups;
    };
    // Both lists of the user's window, read and shown.
    TLists Open(const std::string& user) {
        const auto context = fStart->ContextPtr(user);
        TLists lists{std::make_unique<TqdHLTreeProjecttypes>(context), std::make_unique<TqdHLTreeWorkgroups>(context)};
        lists.Types->Tree().Initialize();
        lists.Types->Tree().Read();
        lists.Types->show();
        lists.Workgroups->Core().Connection = C(); // as its window places it
        lists.Workgroups->List().OptionsExt = {hloewgShowProjecttypes};
        lists.Workgroups->Tree().Initialize();
        lists.Workgroups->Core().SetVisibilitymode(hlvmAll);
        lists.Workgroups->Tree().Read();
        lists.Workgroups->show();
        return lists;
    }
    // The rows selected in the project-type list as the user selects them, the focused one last.
    static void Select(TqdHLTreeProjecttypes& types, const std::vector<std::string>& keys) {
        TqdHLCustomTree& tree = types.Tree();
        QItemSelectionModel* selection = tree.View()->selectionModel();
        selection->clearSelection();
        for (const std::string& key : keys) {
            const QModelIndex index = tree.Model().IndexOf(types.Core().Nodes().Find(key));
            selection->setCurrentIndex(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // The selected rows dragged as the view drags them and dropped onto the workgroup's row; false when refused.
    static bool Drag(TLists& lists, const std::string& workgroup) {
        TqdHLCustomTree& source = lists.Types->Tree();
        const std::unique_ptr<QMimeData> data(source.Model().mimeData(source.View()->selectionModel()->selectedRows()));
        if (!data) return false;
        TqdHLCustomTree& target = lists.Workgroups->Tree();
        const QModelIndex row = target.Model().IndexOf(lists.Workgroups->Core().Nodes().Find(workgroup));
        if (!target.Model().canDropMimeData(data.get(), Qt::MoveAction, -1, 0, row)) return false;
        target.Model().dropMimeData(data.get(), Qt::MoveAction, -1, 0, row);
        return true;
    }
    // The names under the workgroup's row, as the list shows them.
    static std::vector<std::string> TypesShownUnder(TqdHLTreeWorkgroups& list, const std::string& workgroup) {
        std::vector<std::string> names;
        if (const THLTreeNode* row = list.Core().Nodes().Find(workgroup))
            for (const auto& child : row->Children) names.push_back(child->Value(0));
        return names;
    }
    int Assigned(const std::string& workgroup, const std::string& type) {
        THLDBParams p;
        p.Add("w", Variant(workgroup));
        p.Add("t", Variant(type));
        return Count("select count(*) from workgroupprojecttypes where workgroup_nr = :w and projecttype_nr = :t and "
                     "storniert is null",
                     p);
    }
};

TEST_P(ProjecttypesDrop, TheTypesTheWorkgroupLacksAreAssignedToIt) {
    TLists lists = Open(Id(1));
    std::vector<std::string> shown;
    for (const THLTreeNode* node : lists.Types->Core().Nodes().All()) shown.push_back(node->Value(0));
    EXPECT_EQ(shown, (std::vector<std::string>{"Bau", "Planung", "Wartung"})) << "the deleted type is not listed";

    // Bau and Wartung, Wartung focused: Sued lacks the first, gets Wartung and keeps its one Bau
    Select(*lists.Types, {Id(31), Id(32)});
    EXPECT_EQ(lists.Types->SelectedProjecttype_Nr(), Id(32) + ";" + Id(31));
    EXPECT_TRUE(Drag(lists, Id(9)));
    EXPECT_EQ(TypesShownUnder(*lists.Workgroups, Id(9)), (std::vector<std::string>{"Bau", "Wartung"}));
    EXPECT_EQ(Assigned(Id(9), Id(32)), 1);
    EXPECT_EQ(Assigned(Id(9), Id(31)), 1);

    // Bau alone again: Sued has it, the drag is refused
    Select(*lists.Types, {Id(31)});
    EXPECT_FALSE(Drag(lists, Id(9)));
    // onto Nord, which has none
    EXPECT_TRUE(Drag(lists, Id(8)));
    EXPECT_EQ(TypesShownUnder(*lists.Workgroups, Id(8)), (std::vector<std::string>{"Bau"}));
    EXPECT_EQ(Assigned(Id(8), Id(31)), 1);
}

TEST_P(ProjecttypesDrop, WithoutTheRightToEditWorkgroupsTheDragIsRefused) {
    TLists lists = Open(Id(2));
    Select(*lists.Types, {Id(32)});
    EXPECT_FALSE(Drag(lists, Id(8)));
    EXPECT_EQ(Assigned(Id(8), Id(32)), 0);
    EXPECT_TRUE(TypesShownUnder(*lists.Workgroups, Id(8)).empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProjecttypesDrop, ::testing::Values(hldbSQLite));

} // namespace
} // namespace hl::test::projecttypes
