// labels: unit
#include "core/HLFuncsProgramValues.h"

#include "core/qdFuncsVersion.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// A field has to match as a whole: buero does not find buero-2, and PC1;x is compared unsplit. An
// empty text matches the empty field in PC1;;x, but an empty list holds no field, so nothing is
// found there.
TEST(HLIsInList, ComparesEveryFieldInUpperCase) {
    const struct {
        const char* List;
        const char* Text;
        bool Found;
    } cases[] = {
        {"PC1;buero-2;Laptop", "BUERO-2", true},
        {"PC1;buero-2;Laptop", "laptop", true},
        {"PC1;buero-2;Laptop", "pc1", true},
        {"Müller;Straße", "MÜLLER", true},
        {"PC1;buero-2", "buero", false},
        {"PC1;;x", "", true},
        {"", "", false},
        {"", "PC1", false},
        {"PC1", "PC1;x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(HLIsInList(c.List, c.Text), c.Found) << c.List << " / " << c.Text;
}

TEST(HLGetVersionText, GivesTheProgramsVersionWithBuild) {
    // The x shows that old content is replaced and not added to.
    std::string text = "x";
    HLGetVersionText(false, text);
    EXPECT_EQ(text, GetFileVersionWithBuild("", true, false));
    EXPECT_NE(text.find(" Build "), std::string::npos) << text;
    HLGetVersionText(true, text);
    EXPECT_EQ(text, GetFileVersionWithBuild("", true, true));
}

} // namespace
} // namespace hl
