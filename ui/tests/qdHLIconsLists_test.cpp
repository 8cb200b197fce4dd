/*
 * Checks the shared icon lists that the getters hand out: their size, number of pictures, content
 * and lifetime. Fixed lists depend on the current look, modern or classic, while the plain lists
 * start empty and are filled by their users. The system file list grows by one picture for each
 * new file type asked for. Look, program-end flag and the lists themselves are shared by the whole
 * process, so tests set the state they need first and drop the lists with FreeIconForms where a
 * fresh start matters.
 */
#include "ui/qdHLIconsLists.h"

#include "tests/support/HLTestQt.h"

#include <QImage>
#include <QPixmap>

#include <functional>
#include <map>

#include <gtest/gtest.h>

namespace hl {
namespace {

// The look and the program-end flag outlive a single test, so both are set before and after each
// one; a test may change them without putting them back.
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
    // Holds the getter and not its result, because the list has to be fetched anew after the look
    // or the program-end flag has changed.
    std::function<const TqdImageList*()> Get;
    int Size, ModernCount, ClassicCount;
};

// A count of 0 means the list exists but holds no pictures, as for the large time panel buttons;
// an unknown size gives no list at all. The time panel buttons have one picture more in the modern
// look than in the classic one.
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
        // The look must be set before the getters run, as they choose the pictures by it.
        HLSetIconLook(look);
        for (const TListCase& c : kLists) {
            SCOPED_TRACE(c.Name);
            const TqdImageList* list = c.Get();
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->Size(), c.Size);
            EXPECT_EQ(list->Count(), look == gmModern ? c.ModernCount : c.ClassicCount);
            // For a list without pictures this loop does not run, and just its size and count are
            // checked.
            for (int i = 0; i < list->Count(); ++i) {
                const QImage picture = list->Pixmap(i).toImage();
                ASSERT_FALSE(picture.isNull()) << list->Names()[static_cast<std::size_t>(i)];
                EXPECT_EQ(picture.width(), c.Size);
                bool drawn = false; // not an empty picture
                for (int y = 0; y < c.Size && !drawn; ++y)
                    for (int x = 0; x < c.Size && !drawn; ++x) drawn = qAlpha(picture.pixel(x, y)) > 0;
                EXPECT_TRUE(drawn) << list->Names()[static_cast<std::size_t>(i)];
            }
            // The index one past the end gives a null picture instead of failing.
            EXPECT_TRUE(list->Pixmap(list->Count()).isNull());
        }
    }
}

// The comparison is exact: 0xFEFFFF is nearly white but still gets the black icons.
TEST_F(IconListsTest, WhiteGivesTheWhiteIconsAnyOtherColourTheBlack) {
    EXPECT_EQ(GetTimepanelIconImages(0xFFFFFF)->Names().front(), "tpico_white_start");
    for (const TColor other : {0x000000, 0xFEFFFF, 0x00FF00, static_cast<TColor>(0xFF00000F)})
        EXPECT_EQ(GetTimepanelIconImages(other)->Names().front(), "tpico_black_start") << other;
    EXPECT_EQ(GetTimepanelButtonImages(20), nullptr);
}

// The type list is the tree list without its first ten pictures, 239 - 10 = 229, so type n is tree
// picture n + 10. Adding a picture to one means adding it to the other.
TEST_F(IconListsTest, ProjectTypePictureZeroIsProjectTreePictureTen) {
    const TqdImageList* tree = GetProjectTreeImages();
    const TqdImageList* types = GetProjectTypeImages();
    ASSERT_TRUE(tree && types);
    EXPECT_EQ(types->Names()[0], tree->Names()[10]);
    EXPECT_EQ(types->Names().back(), tree->Names().back());
    EXPECT_EQ(types->Pixmap(0).toImage(), tree->Pixmap(10).toImage());
}

TEST_F(IconListsTest, ProjectStatesWaitForTheHoldersAndNothingAtProgramEnd) {
    // Dropping the lists first is essential: a list left over from an earlier test would hide that
    // this getter does not create them.
    FreeIconForms();
    EXPECT_EQ(GetProjectStateImages(), nullptr); // this getter does not create the lists
    ASSERT_NE(GetMemoImages(), nullptr);         // the others do
    EXPECT_NE(GetProjectStateImages(), nullptr);
    // From here on every getter in the table answers null and the file lookup answers -1, so
    // callers must expect both while the program closes.
    HLSetIconsTerminating(true);
    for (const TListCase& c : kLists) EXPECT_EQ(c.Get(), nullptr) << c.Name;
    EXPECT_EQ(GetTodoCategoryImages(), nullptr);
    EXPECT_EQ(GetSystemFileImages(), nullptr);
    EXPECT_EQ(HLSystemFileImageIndex("a.pdf"), -1);
}

TEST_F(IconListsTest, PlainListsAreEmptyAtStartAndFilledByTheirUsers) {
    // Earlier tests may have filled these lists; without this the count of 0 and the first index 0
    // below would depend on the test order.
    FreeIconForms();
    const struct {
        const char* Name;
        std::function<TqdPlainImageList*()> Get;
    } lists[] = {{"task categories", GetTodoCategoryImages},
                 {"item categories", GetItemCategoryImages},
                 {"note categories", GetNoteCategoryImages},
                 {"absence types", GetAbsencetypeImages}};
    for (const auto& c : lists) {
        SCOPED_TRACE(c.Name);
        TqdPlainImageList* list = c.Get();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->Count(), 0);
        QPixmap square(16, 16);
        square.fill(Qt::red);
        EXPECT_EQ(list->Add(QIcon(square)), 0);
        EXPECT_EQ(c.Get()->Count(), 1); // the same list for every caller
        EXPECT_EQ(list->Pixmap(0).toImage().pixelColor(8, 8), QColor(Qt::red));
        EXPECT_TRUE(list->Pixmap(1).isNull());
    }
    // The categories' lists are separate objects, so filling one leaves the other alone.
    EXPECT_NE(GetTodoCategoryImages(), GetItemCategoryImages());
}

// The type comes from the name alone: the files need not exist, upper case endings count too, and
// a name without ending gets the general binary type.
TEST_F(IconListsTest, SystemFileIconsByTheNamesType) {
    FreeIconForms();
    const struct {
        const char* File;
        bool Folder;
        const char* IconName;
    } cases[] = {
        {"Rechnung 2026.pdf", false, "application-pdf"},
        {"/nicht/vorhanden/notiz.TXT", false, "text-plain"},
        {"bild.png", false, "image-png"},
        {"ohne_endung", false, "application-octet-stream"},
        {"Ablage", true, "folder"},
        {"archiv.pdf", false, "application-pdf"},
    };
    std::map<std::string, int> indexByName;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        EXPECT_EQ(TqdSystemFileImages::IconName(c.File, c.Folder), c.IconName);
        const int index = HLSystemFileImageIndex(c.File, c.Folder);
        ASSERT_GE(index, 0);
        // one picture per type: the same type gives the same index
        const auto [at, added] = indexByName.emplace(c.IconName, index);
        EXPECT_EQ(at->second, index);
        // A new type is appended and so has the last index. This works for a repeated type just
        // because other types were added in between; a repeat placed directly after the first
        // would still have the last index.
        EXPECT_EQ(added, index == GetSystemFileImages()->Count() - 1);
        // the theme's icon or our own picture, never nothing
        EXPECT_FALSE(GetSystemFileImages()->Pixmap(index).isNull());
    }
    // Six names but five pictures, since the two PDF files share one.
    EXPECT_EQ(GetSystemFileImages()->Count(), 5);
    EXPECT_EQ(GetSystemFileImages()->Size(), 16);
}

} // namespace
} // namespace hl
