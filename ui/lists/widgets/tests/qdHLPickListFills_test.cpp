// labels: sqlite ui
// The state and type boxes and the client-category check list filled from their item lists.
#include "ui/lists/widgets/qdHLPickListFills.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLRunTime.h"
#include "funcs/HLFuncsCaches.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestQt.h"
#include "ui/qdHLIcons.h"
#include "ui/qdHLIconsLists.h"

#include <QComboBox>
#include <QListWidget>

#include <gtest/gtest.h>

namespace hl {
namespace {

std::vector<THLPickItem> Shown(const QComboBox& combo) {
    std::vector<THLPickItem> items;
    for (int i = 0; i < combo.count(); ++i)
        items.push_back({combo.itemText(i).toStdString(), -1, combo.itemData(i).toInt()});
    return items;
}

std::vector<THLPickItem> WithoutImages(std::vector<THLPickItem> items) {
    for (THLPickItem& item : items) item.ImageIndex = -1;
    return items;
}

// Each box shows its list's captions with the numbers as data, refilled rather than appended; the pictures from the
// image list by the items' indexes.
TEST(PickListFills, TheBoxesShowTheirItemLists) {
    test::HLTestApplication();
    const int index = HLGetQuoteStateImageIndex(4); // the first quote state's picture
    ASSERT_GE(index, 0);
    std::vector<std::string> names(static_cast<std::size_t>(index) + 1, "tpbtn_start");
    names.back() = "tpbtn_stop";
    const TqdImageList images(16, names);
    const struct {
        const char* Name;
        std::function<void(QComboBox*)> Fill;
        std::vector<THLPickItem> Items;
    } boxes[] = {
        {"quote states", [&](QComboBox* c) { HLQuotestateReadToCombobox(c, &images); }, HLQuotestateItems()},
        {"document types", [](QComboBox* c) { HLDocumenttypeReadToCombobox(c, 0b101); }, HLDocumenttypeItems(0b101)},
        {"task states", [](QComboBox* c) { HLTaskstateReadToCombobox(c); }, HLTaskstateItems()},
        {"project status filter", HLProjectStatusFilterReadToCombobox, HLProjectStatusFilterItems()},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.Name);
        QComboBox combo;
        combo.addItem("alt");
        box.Fill(&combo);
        EXPECT_EQ(Shown(combo), WithoutImages(box.Items));
    }
    QComboBox quotes;
    HLQuotestateReadToCombobox(&quotes, &images);
    EXPECT_EQ(quotes.itemIcon(0).pixmap(16, 16).toImage(), images.Pixmap(index).toImage());
    EXPECT_NE(quotes.itemIcon(0).pixmap(16, 16).toImage(), images.Pixmap(0).toImage());
    HLTaskstateReadToCombobox(nullptr); // nothing without a box
}

// The project status filter keeps the selected position over a refill and shows the project-state pictures.
TEST(PickListFills, TheStatusFilterKeepsItsPosition) {
    test::HLTestApplication();
    HLProjectstateCache().Free(); // without a cache every built-in state is offered
    CreateIconForms();
    QComboBox combo;
    HLProjectStatusFilterReadToCombobox(&combo);
    ASSERT_GT(combo.count(), 2);
    combo.setCurrentIndex(2);
    HLProjectStatusFilterReadToCombobox(&combo);
    EXPECT_EQ(combo.currentIndex(), 2);
    const std::vector<THLPickItem> items = HLProjectStatusFilterItems();
    const TqdImageList* states = GetProjectStateImages();
    ASSERT_NE(states, nullptr);
    EXPECT_EQ(combo.itemIcon(1).pixmap(16, 16).toImage(), states->Pixmap(items[1].ImageIndex).toImage());
}

using test::patchlevel::Id;

class ClientCategoryList : public test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        test::HLTestApplication();
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        test::TDataBuilder data(C());
        for (const auto& [nr, name] : {std::pair{Id(1), "Beta"}, std::pair{Id(2), "Alpha"}})
            data.Row("clientcategory", "clientcategory_nr").Key(nr).Set({{"categoryname", name}}).Insert();
        data.Row("clientclientcategory", "clientclientcategory_nr")
            .Key(Id(10))
            .Set({{"client_nr", Id(50)}, {"clientcategory_nr", Id(1)}})
            .Insert();
    }
    static std::vector<std::pair<std::string, bool>> Rows(const QListWidget& list) {
        std::vector<std::pair<std::string, bool>> rows;
        for (int i = 0; i < list.count(); ++i)
            rows.emplace_back(list.item(i)->text().toStdString(), list.item(i)->checkState() == Qt::Checked);
        return rows;
    }
};

// The rows by name with the client's assignments checked; a click on a row's check box saved reads back.
TEST_P(ClientCategoryList, TheChecksAreShownAndSaved) {
    QListWidget list;
    list.addItem("alt");
    HLClientCategoriesReadToListView(*C(), &list, Id(50), false);
    using TRows = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(Rows(list), (TRows{{"Alpha", false}, {"Beta", true}}));
    EXPECT_EQ(list.item(0)->data(Qt::UserRole).toString().toStdString(), UpperCase(Id(2)));
    list.item(0)->setCheckState(Qt::Checked);
    list.item(1)->setCheckState(Qt::Unchecked);
    HLSaveClientCategories(*C(), &list, Id(50));
    HLClientCategoriesReadToListView(*C(), &list, Id(50), false);
    EXPECT_EQ(Rows(list), (TRows{{"Alpha", true}, {"Beta", false}}));
    HLClientCategoriesReadToListView(*C(), &list, Id(50), true);
    EXPECT_EQ(Rows(list), (TRows{{"Alpha", true}}));
    HLClientCategoriesReadToListView(*C(), nullptr, Id(50), false); // nothing without a list
}

INSTANTIATE_TEST_SUITE_P(Kinds, ClientCategoryList, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(test::patchlevel::KindName(p.param));
                         });

} // namespace
} // namespace hl
