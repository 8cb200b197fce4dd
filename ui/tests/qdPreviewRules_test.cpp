// labels: unit
#include "ui/qdPreviewRules.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

TEST(qdPreviewRules, KindByExtension) {
    const std::vector<std::string> images = {"png", "jpg", "jpeg", "bmp"};
    struct Case {
        const char* file;
        TqdPreviewKind kind;
    } cases[] = {{"/tmp/a.PNG", pkImage},  {"b.jpeg", pkImage}, {"notiz.txt", pkText},  {"x.CSV", pkText},
                 {"vertrag.docx", pkNone}, {"ohne", pkNone},    {"bericht.pdf", pkPdf}, {"SCAN.Pdf", pkPdf}};
    // Extensions match in any case. Only images depend on the list passed in; text and PDF files
    // are recognised without it.
    for (const Case& c : cases) EXPECT_EQ(HLPreviewKind(c.file, images), c.kind) << c.file;
}

TEST(qdPreviewRules, CropRectangleAndDialogSize) {
    // The corners may come in any order, and parts outside the picture are cut off: -5 to 120
    // becomes 0 to 100.
    EXPECT_EQ(HLCropRect(50, 40, 10, 10, 100, 100), (TqdCropRect{10, 10, 40, 30}));
    EXPECT_EQ(HLCropRect(-5, 90, 120, 130, 100, 100), (TqdCropRect{0, 90, 100, 10}));
    EXPECT_EQ(HLCropRect(7, 7, 7, 7, 100, 100).Width, 0);
    int w = 0, h = 0;
    HLCropClientSize(3000, 200, 0, 1920, 1080, w, h);
    // The width is limited to 1920 - 40, while the height is the picture's 200 plus 8.
    EXPECT_EQ(w, 1880);
    EXPECT_EQ(h, 208);
    HLCropClientSize(300, 2000, 4, 1920, 1080, w, h);
    EXPECT_EQ(h, 1000);
}

} // namespace
} // namespace hl
