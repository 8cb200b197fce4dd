// labels: unit
// Table names of the definition keys and the captions of a definition list.
#include "funcs/HLFuncsUserFields.h"

#include <gtest/gtest.h>

using namespace hl;

TEST(HLFuncsUserFields, TablenameOfKey) {
    struct Row {
        const char* key;
        const char* table;
    };
    const Row rows[] = {
        {"userfields", "clients"},
        {"userfields_contacts", "contacts"},
        {"userfields_projectitems", "projectitems"},
        {"userfields_todos", "todos"},
        {"userfields_", "clients"},        // empty second part
        {"userfields__quotes", "clients"}, // empty second part, a third one behind it
        {"userfields_a_b", "a"},           // only the second part counts
    };
    for (const Row& r : rows) EXPECT_EQ(HLUserdefFieldsTablename(r.key), r.table) << r.key;
}

TEST(HLFuncsUserFields, CaptionAndVisibility) {
    const THLUserDefFieldList list = {"Farbe", "_Intern_Nr", "", "___"};
    struct Row {
        int i;
        const char* caption;
        bool visible; // the flag as it comes back, starting from `start`
        bool start;
    };
    const Row rows[] = {
        {1, "Farbe", true, false},
        {2, "InternNr", false, true},
        {3, "Benutzerdefiniert 3", true, false}, // an empty line is visible
        {4, "Benutzerdefiniert 4", false, true}, // underscores only: hidden
        {5, "", true, true},                     // beyond the list: flag unchanged
        {5, "", false, false},
        {0, "", true, true},
        {-1, "", false, false},
    };
    for (const Row& r : rows) {
        std::string caption = "before";
        bool visible = r.start;
        HLGetUserDefFieldname(&list, r.i, caption, visible);
        EXPECT_EQ(caption, r.caption) << r.i;
        EXPECT_EQ(visible, r.visible) << r.i;
        std::string shortCaption = "before";
        HLGetUserDefFieldnameShort(&list, r.i, shortCaption);
        EXPECT_EQ(shortCaption, r.caption) << r.i;
    }
    std::string caption = "before";
    bool visible = true;
    HLGetUserDefFieldname(nullptr, 1, caption, visible);
    EXPECT_EQ(caption, "");
}
