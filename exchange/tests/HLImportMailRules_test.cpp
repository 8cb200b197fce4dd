// The rules of the imports over the mail and task store that need no database: project numbers of subjects, the
// priority of an importance and the task state of a store status.
#include "exchange/HLImportMail.h"

#include <gtest/gtest.h>

using namespace hl;

TEST(MailImportRules, ProjectNumbersOfSubjects) {
    const std::pair<const char*, const char*> cases[] = {
        {"[0815] Projektbesprechung", "0815"}, {"#4711: Angebot", "4711"}, {"Re: #12", "12"},
        {"[77] und #5: beides", "5"},          {"Ohne Nummer", ""},        {"[offen", "offen"},
    };
    for (const auto& [subject, number] : cases) EXPECT_EQ(GetProjectnumberFromSubject(subject), number) << subject;
    const std::pair<int, int> priorities[] = {{0, 4}, {1, 3}, {2, 2}, {7, 3}};
    for (const auto& [importance, priority] : priorities) EXPECT_EQ(HLPriorityOfImportance(importance), priority);
    const std::pair<int, int> states[] = {{0, 0}, {1, 2}, {2, 6}, {3, 4}, {4, 3}, {9, 0}};
    for (const auto& [status, state] : states) EXPECT_EQ(HLTaskStateOfStoreStatus(status), state);
}
