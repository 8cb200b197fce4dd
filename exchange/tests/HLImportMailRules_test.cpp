// The rules of the imports over the mail and task store that need no database: project numbers of subjects, the
// priority of an importance, the task state of a store status, the dialogs' controls and the settings of the store.
#include "exchange/HLImportMail.h"
#include "exchange/HLImportMailDialogs.h"

#include <gtest/gtest.h>

using namespace hl;

// A number after # wins over one in brackets: "[77] und #5: beides" gives 5. The result is text,
// so 0815 keeps its leading zero, and an open bracket yields whatever follows it, even "offen", as
// no digits are demanded.
TEST(MailImportRules, ProjectNumbersOfSubjects) {
    const std::pair<const char*, const char*> cases[] = {
        {"[0815] Projektbesprechung", "0815"}, {"#4711: Angebot", "4711"}, {"Re: #12", "12"},
        {"[77] und #5: beides", "5"},          {"Ohne Nummer", ""},        {"[offen", "offen"},
    };
    for (const auto& [subject, number] : cases) EXPECT_EQ(GetProjectnumberFromSubject(subject), number) << subject;
    // The two scales run in opposite directions, and an importance outside 0 to 2, such as 7, gets
    // the middle priority 3.
    const std::pair<int, int> priorities[] = {{0, 4}, {1, 3}, {2, 2}, {7, 3}};
    for (const auto& [importance, priority] : priorities) EXPECT_EQ(HLPriorityOfImportance(importance), priority);
    // An unknown status such as 9 falls back to state 0.
    const std::pair<int, int> states[] = {{0, 0}, {1, 2}, {2, 6}, {3, 4}, {4, 3}, {9, 0}};
    for (const auto& [status, state] : states) EXPECT_EQ(HLTaskStateOfStoreStatus(status), state);
}

TEST(MailImportRules, TheEmailDialogsControls) {
    const THLOutlookImportType doc = hlolitDocument, todo = hlolitTodo;
    const std::string project = "{00000000-0000-4000-8000-000000000021}";
    // In the project mode ImportEnabled needs both a project and at least one checked mail, the
    // last number of most states. The date filter follows it and is given only in the "free dates"
    // row; the others rely on its default, which hides the date panel.
    const struct {
        const char* Name;
        THLEmailImportState State;
        THLEmailImportControls Expected; // project, task, automatic, automatic client, dates, import
    } cases[] = {
        {"tasks in project mode",
         {todo, hlolamProject, project, true, 0, 2, 1},
         {true, false, true, false, false, true}},
        {"no project", {todo, hlolamProject, "", true, 0, 2, 1}, {true, false, true, false, false, false}},
        {"none checked", {todo, hlolamProject, project, true, 0, 2, 0}, {true, false, true, false, false, false}},
        {"automatic project needs none",
         {todo, hlolamAutomaticProject, "", true, 0, 2, 2},
         {false, false, false, false, false, true}},
        {"documents show the task",
         {doc, hlolamProject, project, true, 1, 1, 1},
         {true, true, true, true, false, true}},
        {"without the task module",
         {doc, hlolamProject, project, false, 1, 1, 1},
         {true, false, true, true, false, true}},
        {"no target", {doc, hlolamNone, "", true, -1, 1, 1}, {false, false, false, true, false, false}},
        {"free dates",
         {todo, hlolamNone, "", true, 0, 0, 0, hlfdDateUserdefined},
         {false, false, false, false, true, false}},
    };
    for (const auto& c : cases) {
        // Both structs are turned into vectors of six flags, so that one comparison covers the
        // row; the order must be the same on both sides.
        const THLEmailImportControls got = HLEmailImportControls(c.State);
        EXPECT_EQ((std::vector<bool>{got.ProjectVisible, got.TodoVisible, got.AutomaticEnabled,
                                     got.AutomaticClientVisible, got.DatePanelVisible, got.ImportEnabled}),
                  (std::vector<bool>{c.Expected.ProjectVisible, c.Expected.TodoVisible, c.Expected.AutomaticEnabled,
                                     c.Expected.AutomaticClientVisible, c.Expected.DatePanelVisible,
                                     c.Expected.ImportEnabled}))
            << c.Name;
    }
    // The stored mode must suit the import type: the automatic client mode is kept for documents
    // only, so tasks fall back to the project mode, as does the unknown value 9.
    EXPECT_EQ(HLEmailImportStoredMode(hlolamAutomaticClient, todo), hlolamProject);
    EXPECT_EQ(HLEmailImportStoredMode(hlolamAutomaticClient, doc), hlolamAutomaticClient);
    EXPECT_EQ(HLEmailImportStoredMode(9, doc), hlolamProject);
    EXPECT_EQ(HLEmailImportSection(doc), "frmToDoImportOutlookEmails0");
    EXPECT_EQ(HLEmailImportQuestion(3, 0), "Wollen Sie wirklich 3 Nachrichten in die Datenbank importieren?");
    EXPECT_EQ(HLEmailImportQuestion(1, 2),
              "Wollen Sie wirklich 1 Nachrichten als Dateiverknüpfung auf den Server importieren?");
    // The bounds 5 and 6 count only with hlfdDateUserdefined. For hlfdDateAll they become 0, so
    // dates left over in the dialog do not limit the list.
    const THLMailFilter f = HLEmailImportStoreFilter(1, 2, hlfdDateAll, 5, 6);
    EXPECT_EQ((std::vector<double>{double(f.Flagged), double(f.Status), f.From, f.Till}),
              (std::vector<double>{1, 2, 0, 0}));
    EXPECT_EQ(HLEmailImportStoreFilter(0, 0, hlfdDateUserdefined, 5, 6).Till, 6);
}

TEST(MailImportRules, TheSettingsOfTheStore) {
    // Trimming comes before the comparison, so " /tmp " and "/tmp" are one root, and the first
    // occurrence fixes the order. A lone tab trims to an empty folder.
    const THLMailStoreSettings clean =
        HLCleanMailStoreSettings({{" /tmp ", "", "/tmp", "/var"}, " /tmp/aufgaben ", "\t"});
    EXPECT_EQ(clean.MailRoots, (std::vector<std::string>{"/tmp", "/var"})) << "trimmed, empty and repeated dropped";
    EXPECT_EQ(clean.TaskFolder, "/tmp/aufgaben");
    EXPECT_EQ(clean.AddressBookFolder, "");
    // Settings without any folder are accepted, but a folder that is given must exist, and the
    // message names the one that does not. The rows need /tmp on the machine that runs them.
    const struct {
        THLMailStoreSettings Settings;
        std::string Error;
    } cases[] = {
        {{{}, "", ""}, ""},
        {{{"/tmp"}, "/tmp", ""}, ""},
        {{{"/tmp", "/nicht/da"}, "", ""}, "Der Ordner \"/nicht/da\" existiert nicht."},
        {{{"/tmp"}, "", "/auch/nicht"}, "Der Ordner \"/auch/nicht\" existiert nicht."},
    };
    for (const auto& c : cases) EXPECT_EQ(HLMailStoreSettingsError(c.Settings), c.Error);
}

TEST(MailImportRules, TheServerTargets) {
    EXPECT_EQ(HLEmailImportTargetProblem("/tmp"), "");
    EXPECT_EQ(HLEmailImportTargetProblem("/nicht/da"), "(ungültiger Serverpfad für zentrale Ablage: /nicht/da)");
    // An empty path is a problem here, unlike an empty folder in the store's settings.
    EXPECT_EQ(HLEmailImportTargetProblem(""), "(ungültiger Serverpfad für zentrale Ablage: )");
}
