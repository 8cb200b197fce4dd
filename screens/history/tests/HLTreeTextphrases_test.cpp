// The text phrase picker's rules: when "Neu" is offered, when OK is allowed, the count line.
#include "screens/history/HLTreeTextphrases.h"

#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsUserContext.h"

#include <gtest/gtest.h>

namespace hl {

TEST(TextphrasePicker, Rules) {
    THLUserContext user;
    // The user has a number but no rights yet, so the first refusal is due to the missing right
    // alone.
    user.UserNr = "u";
    EXPECT_FALSE(THLTextphrasePickerRules::NewVisible(user, "/usr/bin/horalog", true)) << "without the right";
    user.SetRights({hlrights::NewTextphrase});
    // With the right granted, two conditions remain: the program must be horalog, whatever its
    // path, letter case or .exe ending, and the caller must allow New. Each of the last two rows
    // breaks one of them.
    struct Case {
        const char* Program;
        bool AllowNew, Visible;
    } cases[] = {{"/usr/bin/horalog", true, true},
                 {"HORALOG.EXE", true, true},
                 {"/usr/bin/horalog", false, false},
                 {"/usr/bin/horasync", true, false}};
    for (const Case& c : cases)
        EXPECT_EQ(THLTextphrasePickerRules::NewVisible(user, c.Program, c.AllowNew), c.Visible) << c.Program;
    EXPECT_FALSE(THLTextphrasePickerRules::OkEnabled(""));
    EXPECT_TRUE(THLTextphrasePickerRules::OkEnabled("x"));
    // Zero hits give an empty line rather than a count of 0.
    EXPECT_EQ(THLTextphrasePickerRules::CountText(0), "");
    EXPECT_EQ(THLTextphrasePickerRules::CountText(3), "Gefundene Textbausteine: 3");
}

} // namespace hl
