// The text that dragged rows travel as: the kind and the keys come back as they went, whatever characters the
// keys hold; a text without a kind is no drag.
#include "ui/lists/HLFuncsTreeDrag.h"

#include <gtest/gtest.h>

namespace hl {

TEST(ListDragText, KindAndKeysComeBackAsTheyWent) {
    const struct {
        const char* Name;
        THLListDrag Drag;
        const char* Text;
    } cases[] = {
        {"a list and two rows", {"TqdHLTreeTodo", {"{1}", "{2}"}}, "TqdHLTreeTodo\n{1}\n{2}"},
        {"a group row without a record", {"TqdHLTreeProjects", {"", "{7}"}}, "TqdHLTreeProjects\n\n{7}"},
        {"no rows", {"TqdHLTreeClients", {}}, "TqdHLTreeClients"},
        {"line ends and percent signs in a key", {"K", {"a\nb\r%0A"}}, "K\na%0Ab%0D%250A"},
    };
    for (const auto& c : cases) {
        const std::string text = HLListDragText(c.Drag);
        EXPECT_EQ(text, c.Text) << c.Name;
        const std::optional<THLListDrag> back = HLListDragOfText(text);
        ASSERT_TRUE(back) << c.Name;
        EXPECT_EQ(back->Kind, c.Drag.Kind) << c.Name;
        EXPECT_EQ(back->Keys, c.Drag.Keys) << c.Name;
        EXPECT_EQ(back->Source, nullptr) << c.Name;
        EXPECT_TRUE(back->Rows().empty()) << c.Name << ": no rows without the list";
    }
    EXPECT_FALSE(HLListDragOfText(""));
    EXPECT_FALSE(HLListDragOfText("\n{1}")) << "no kind";
    const std::optional<THLListDrag> truncated = HLListDragOfText("K\nab%2");
    ASSERT_TRUE(truncated);
    EXPECT_EQ(truncated->Keys, std::vector<std::string>{"ab%2"}) << "an incomplete escape stays as it is";
}

} // namespace hl
