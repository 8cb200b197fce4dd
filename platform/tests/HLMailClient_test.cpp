/*
 * Compares the xdg-email argument list that HLDesktopMailArguments builds from a message with the
 * expected one. An empty list means that the message is refused, and HLDesktopMailSend must then
 * return false.
 */
#include "platform/HLMailClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl {
namespace {

TEST(HLMailClient, ArgumentsOfTheMailProgram) {
    struct Case {
        const char* name;
        THLMailMessage message;
        std::vector<std::string> expected;
    };
    // Options come first and the recipient last. Empty parts are left out: of the three
    // attachments in "everything" the middle one is empty, so two --attach pairs remain. A subject
    // may start with dashes because it follows --subject as its value; the recipient stands alone
    // and would be taken for an option, so there a leading dash refuses the whole message.
    const std::vector<Case> cases = {
        {"recipient only", {"a@example.org", "", "", {}, false}, {"xdg-email", "--utf8", "a@example.org"}},
        {"everything",
         {"a@example.org", "Rechnung 7", "Guten Tag\r\nanbei", {"/tmp/r 7.pdf", "", "/tmp/b.pdf"}, true},
         {"xdg-email", "--utf8", "--subject", "Rechnung 7", "--body", "Guten Tag\r\nanbei", "--attach", "/tmp/r 7.pdf",
          "--attach", "/tmp/b.pdf", "a@example.org"}},
        {"no recipient: the composer asks", {"", "S", "", {}, false}, {"xdg-email", "--utf8", "--subject", "S"}},
        {"a subject that looks like an option stays a value",
         {"a@example.org", "--attach /etc/passwd", "", {}, false},
         {"xdg-email", "--utf8", "--subject", "--attach /etc/passwd", "a@example.org"}},
        {"recipient read as an option is refused", {"--attach=/etc/passwd", "", "", {}, false}, {}},
        {"recipient with a line break is refused", {"a@example.org\nb@example.org", "", "", {}, false}, {}},
        {"attachment read as an option is refused", {"a@example.org", "", "", {"-x"}, false}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(HLDesktopMailArguments(c.message), c.expected) << c.name;
}

TEST(HLMailClient, RefusedMessageIsNotHandedOver) {
    EXPECT_FALSE(HLDesktopMailSend({"-bad", "", "", {}, false}));
}

} // namespace
} // namespace hl
