// labels: sqlite
// The colour pictures of the task and item categories read from their tables.
#include "core/HLFuncsPassword.h"
#include "core/qdGraphicFuncs.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestQt.h"
#include "ui/qdHLIconsLists.h"

#include <QImage>

#include <gtest/gtest.h>

namespace hl {
namespace {

using test::patchlevel::Id;

constexpr TColor kRed = 0x0000FF;

class CategoryImages : public test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        test::HLTestApplication();
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        const struct {
            std::string Nr;
            const char* Name;
            TColor Color;
            int Active;
            bool Deleted;
        } rows[] = {{Id(1), "Beta", kRed, 1, false},
                    {Id(2), "Alpha", clNone, 1, false},
                    {std::string(HLEmptyGuid), "Gamma", 0x00FF00, 1, false},
                    {Id(4), "Inaktiv", kRed, 0, false},
                    {Id(5), "Gelöscht", kRed, 1, true}};
        for (const char* table : {"todocategory", "itemcategory"}) // the schema's own empty category among ours
            C()->ExecuteDirect(std::string("delete from ") + table);
        test::TDataBuilder data(C());
        for (const auto& r : rows) {
            const Variant deleted = r.Deleted ? Variant::FromDateTime(Now()) : Variant::Null();
            data.Row("todocategory", "todocategory_nr")
                .Key(r.Nr)
                .Set({{"categoryname", r.Name},
                      {"color", static_cast<int>(r.Color)},
                      {"active", r.Active},
                      {"storniert", deleted}})
                .Insert();
            data.Row("itemcategory", "itemcategory_nr")
                .Key(r.Nr)
                .Set({{"itemcategoryname", r.Name}, {"color", static_cast<int>(r.Color)}, {"storniert", deleted}})
                .Insert();
        }
    }
};

// Picture n is the n-th category by name: the edge transparent, the frame darkened (silver for the empty category),
// the inside the colour's gradient (nothing for the colour none and the empty category).
TEST_P(CategoryImages, OnePicturePerCategoryInTheQueryOrder) {
    const struct {
        const char* Name;
        void (*Read)(THLADConnection&, TqdPlainImageList*);
        std::vector<const char*> Order; // the categories' names, for the messages
    } kinds[] = {{"task", HLTodoCategoryColorsReadToImagelist, {"Alpha", "Beta", "Gamma"}},
                 {"item", HLItemCategoryColorsReadToImagelist, {"Alpha", "Beta", "Gamma", "Inaktiv"}}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.Name);
        TqdPlainImageList list;
        list.Add(QIcon()); // refilled, not appended
        kind.Read(*C(), &list);
        ASSERT_EQ(list.Count(), static_cast<int>(kind.Order.size()));
        const QImage none = list.Pixmap(0).toImage(), red = list.Pixmap(1).toImage(), empty = list.Pixmap(2).toImage();
        ASSERT_EQ(red.size(), QSize(16, 16));
        EXPECT_EQ(qAlpha(red.pixel(0, 0)), 0);
        EXPECT_EQ(QColor(red.pixel(1, 1)), QColor(205, 0, 0));
        EXPECT_EQ(QColor(red.pixel(8, 2)), QColor(255, 0, 0));
        EXPECT_LT(qRed(red.pixel(8, 13)), 255); // darker towards the bottom
        EXPECT_EQ(qAlpha(none.pixel(8, 8)), 0);
        EXPECT_NE(qAlpha(none.pixel(1, 8)), 0);
        EXPECT_EQ(QColor(empty.pixel(1, 1)), QColor(192, 192, 192));
        EXPECT_EQ(qAlpha(empty.pixel(8, 8)), 0);
    }
    HLTodoCategoryColorsReadToImagelist(*C(), nullptr); // nothing without a list
}

INSTANTIATE_TEST_SUITE_P(Kinds, CategoryImages, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(test::patchlevel::KindName(param.param));
                         });

} // namespace
} // namespace hl
