#include "ui/qdHLIconsLists.h"

#include "tests/support/HLTestQt.h"

#include <QImage>

#include <functional>

#include <gtest/gtest.h>

namespace hl {
namespace {

class IconListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::HLTestApplication();
        HLSetIconsTerminating(false);
        HLSetIconLook(gmModern);
    }
    void TearDown() override {
        HLSetIconsTerminating(false);
        HLSetIconLook(gmModern);
    }
};

struct TListCase {
    const char* Name;
    std::function<const TqdImageList*()> Get;
    int Size, ModernCount, ClassicCount;
};

const TListCase kLists[] = {
    {"timepanel black", [] { return GetTimepanelIconImages(0); }, 16, 15, 15},
    {"timepanel white", [] { return GetTimepanelIconImages(0xFFFFFF); }, 16, 15, 15},
    {"timepanel buttons", [] { return GetTimepanelButtonImages(16); }, 16, 26, 25},
    {"timepanel buttons middle", [] { return GetTimepanelButtonImages(24); }, 24, 26, 25},
    {"timepanel buttons large", [] { return GetTimepanelButtonImages(32); }, 32, 0, 0},
    {"documents", GetDocumentImages, 16, 7, 7},
    {"memo", GetMemoImages, 16, 13, 13},
    {"contact types", GetContactTypeImages, 16, 7, 7},
    {"project states", GetProjectStateImages, 16, 19, 19},
    {"project tree", GetProjectTreeImages, 16, 239, 239},
    {"project types", GetProjectTypeImages, 16, 229, 229},
};

TEST_F(IconListsTest, EveryListHasItsSizeCountAndPictures) {
    for (const TGuiMode look : {gmModern, gmClassic}) {
        HLSetIconLook(look);
        for (const TListCase& c : kLists) {
            SCOPED_TRACE(c.Name);
            const TqdImageList* list = c.Get();
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->Size(), c.Size);
            EXPECT_EQ(list->Count(), look == gmModern ? c.ModernCount : c.ClassicCount);
            for (int i = 0; i < list->Count(); ++i) {
                const QImage picture = list->Pixmap(i).toImage();
                ASSERT_FALSE(picture.isNull()) << list->Names()[static_cast<std::size_t>(i)];
                EXPECT_EQ(picture.width(), c.Size);
                bool drawn = false; // not an empty picture
                for (int y = 0; y < c.Size && !drawn; ++y)
                    for (int x = 0; x < c.Size && !drawn; ++x) drawn = qAlpha(picture.pixel(x, y)) > 0;
                EXPECT_TRUE(drawn) << list->Names()[static_cast<std::size_t>(i)];
            }
            EXPECT_TRUE(list->Pixmap(list->Count()).isNull());
        }
    }
}

TEST_F(IconListsTest, WhiteGivesTheWhiteIconsAnyOtherColourTheBlack) {
    EXPECT_EQ(GetTimepanelIconImages(0xFFFFFF)->Names().front(), "tpico_white_start");
    for (const TColor other : {0x000000, 0xFEFFFF, 0x00FF00, static_cast<TColor>(0xFF00000F)})
        EXPECT_EQ(GetTimepanelIconImages(other)->Names().front(), "tpico_black_start") << other;
    EXPECT_EQ(GetTimepanelButtonImages(20), nullptr);
}

TEST_F(IconListsTest, ProjectTypePictureZeroIsProjectTreePictureTen) {
    const TqdImageList* tree = GetProjectTreeImages();
    const TqdImageList* types = GetProjectTypeImages();
    ASSERT_TRUE(tree && types);
    EXPECT_EQ(types->Names()[0], tree->Names()[10]);
    EXPECT_EQ(types->Names().back(), tree->Names().back());
    EXPECT_EQ(types->Pixmap(0).toImage(), tree->Pixmap(10).toImage());
}

TEST_F(IconListsTest, ProjectStatesWaitForTheHoldersAndNothingAtProgramEnd) {
    FreeIconForms();
    EXPECT_EQ(GetProjectStateImages(), nullptr); // this getter does not create the lists
    ASSERT_NE(GetMemoImages(), nullptr);         // the others do
    EXPECT_NE(GetProjectStateImages(), nullptr);
    HLSetIconsTerminating(true);
    for (const TListCase& c : kLists) EXPECT_EQ(c.Get(), nullptr) << c.Name;
}

} // namespace
} // namespace hl
