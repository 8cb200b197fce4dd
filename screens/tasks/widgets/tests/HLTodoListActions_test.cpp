// The address of the task list's "E-Mail schreiben": the subject names the project number, both parts are
// percent-encoded so that a subject's "&" or "?" cannot end it early.
#include "screens/tasks/widgets/HLTodoListActions.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

TEST(TodoMail, TheSubjectNamesTheProjectNumberAndTheAddressIsEncoded) {
    EXPECT_EQ(HLTodoMailSubject("P-7", "Dach & Fach"), "[P-7] Dach & Fach");
    EXPECT_EQ(HLTodoMailSubject("", "Dach"), "Dach");
    EXPECT_EQ(HLTodoMailtoAddress("lea@example.de", "[P-7] Dach & Fach?"),
              "mailto:lea@example.de?subject=%5BP-7%5D%20Dach%20%26%20Fach%3F");
}

} // namespace
} // namespace hl
