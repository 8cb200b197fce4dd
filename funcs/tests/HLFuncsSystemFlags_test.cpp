// labels: sqlite
// The delete-code prompt: off without asking, the right code, wrong codes with the message showing the code,
// cancel; and the default number input through the input dialog of the interaction interface. The prompt follows
// the system setting as the settings dialog writes it and the program reads it.
#include "funcs/HLFuncsSystemFlags.h"

#include "core/HLRunTime.h"
#include "data/HLConfigSys.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hl {
namespace {

class DeleteCode : public test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        fStart = std::make_unique<test::TProgramStart>(*C());
        AskForCode(true);
        fScripted = std::make_shared<test::TScriptedDialogs>(1);
        HLSetDialogInteraction(fScripted);
        // Answers in turn: 'W' a wrong code, 'R' the right code, 'C' cancel.
        HLSetInputNumberDialog([this](THLDialogOwner, const std::string& caption, const std::string& label, int& value,
                                      int minimum, int maximum, const std::string&, const std::string& info) {
            Calls.push_back({caption, label, info, value, minimum, maximum});
            const char answer = Script.at(Calls.size() - 1);
            if (answer == 'C') return false;
            const int code = StrToInt(label.substr(label.find(": ") + 2));
            value = answer == 'R' ? code : (code == 99 ? 11 : code + 1);
            return true;
        });
    }
    void TearDown() override {
        HLSetInputNumberDialog({});
        HLSetDialogInteraction(nullptr);
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    void AskForCode(bool ask) {
        fStart->WriteSystemSettings([ask](TSysConfiguration& s) { s.ProjectsDeleteAskForCode = ask; });
    }
    struct TCall {
        std::string Caption, Label, Info;
        int Preset, Minimum, Maximum;
    };
    std::vector<TCall> Calls;
    std::string Script;
    std::unique_ptr<test::TProgramStart> fStart;
    std::shared_ptr<test::TScriptedDialogs> fScripted;
};

TEST_P(DeleteCode, Script) {
    if (IsSkipped()) GTEST_SKIP();
    struct Row {
        std::string Script;
        bool Expected;
        std::size_t Messages;
    };
    const std::vector<Row> rows = {{"R", true, 0}, {"WWR", true, 2}, {"C", false, 0}, {"WC", false, 1}};
    for (const Row& row : rows) {
        Calls.clear();
        fScripted->Captions.clear();
        fScripted->Texts.clear();
        Script = row.Script;
        EXPECT_EQ(HLAskDeleteCode(nullptr, "den Kunden", SysConfiguration), row.Expected) << row.Script;
        ASSERT_EQ(Calls.size(), row.Script.size()) << row.Script;
        ASSERT_EQ(fScripted->Captions.size(), row.Messages) << row.Script;
        const std::string label = Calls[0].Label;
        const int code = StrToInt(label.substr(label.find(": ") + 2));
        EXPECT_GE(code, 11);
        EXPECT_NE(code % 10, 0);
        for (std::size_t i = 0; i < Calls.size(); ++i) {
            EXPECT_EQ(Calls[i].Caption, "Löschcodeabfrage");
            EXPECT_EQ(Calls[i].Label, label) << "the same code for the whole prompt";
            EXPECT_EQ(Calls[i].Info, "Bitte geben Sie den angezeigten Code ein, um den Kunden zu löschen.");
            EXPECT_EQ(Calls[i].Maximum, 99);
            EXPECT_EQ(Calls[i].Preset, i == 0 ? 0 : (code == 99 ? 11 : code + 1)) << "the last entered value";
        }
        for (std::size_t i = 0; i < row.Messages; ++i) {
            EXPECT_EQ(fScripted->Captions[i], "Falscher Löschcodeabfrage");
            EXPECT_EQ(fScripted->Texts[i], "Das war nicht der richtige Code, bitte geben Sie den Code erneut ein.\r\r"
                                           "Der korrekte Code ist: " +
                                               IntToStr(code) + ".");
        }
    }
}

TEST_P(DeleteCode, OffAsksNothing) {
    if (IsSkipped()) GTEST_SKIP();
    AskForCode(false);
    EXPECT_TRUE(HLAskDeleteCode(nullptr, "das Projekt", SysConfiguration));
    AskForCode(true);
    EXPECT_TRUE(HLAskDeleteCode(nullptr, "das Projekt", nullptr)) << "a user acting in no settings";
    EXPECT_TRUE(Calls.empty());
}

// The settings the deleting user acts in decide, not the program's: settings of another database with the code off
// ask nothing while the program's ask for it, and the other way round.
TEST_P(DeleteCode, TheActingSettingsDecide) {
    if (IsSkipped()) GTEST_SKIP();
    TSysConfiguration other; // read as a program on another database with the code off reads them
    ASSERT_TRUE(other.ReadConfig(true, C()));
    other.ProjectsDeleteAskForCode = false;
    Script = "R";
    EXPECT_TRUE(HLAskDeleteCode(nullptr, "das Projekt", &other));
    EXPECT_TRUE(Calls.empty()) << "the program's settings ask for the code, the acting ones do not";
    AskForCode(false);
    other.ProjectsDeleteAskForCode = true;
    EXPECT_TRUE(HLAskDeleteCode(nullptr, "das Projekt", &other));
    EXPECT_EQ(Calls.size(), 1u) << "the acting settings ask for the code, the program's do not";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DeleteCode, ::testing::Values(hldbSQLite));

// An input backend that types a fixed text.
class TTypingDialogs : public test::TScriptedDialogs {
public:
    TTypingDialogs() : TScriptedDialogs(1) {}
    bool ExecuteInputDialog(THLInputDialogRequest& request) override {
        Prompts.push_back(request.Prompt);
        Presets.push_back(request.Text);
        request.Text = Typed;
        return Ok;
    }
    std::string Typed;
    bool Ok = true;
    std::vector<std::string> Prompts, Presets;
};

TEST(DefaultInputNumber, UsesTheInputDialog) {
    HLSetInputNumberDialog({});
    auto dialogs = std::make_shared<TTypingDialogs>();
    HLSetDialogInteraction(dialogs);
    struct Row {
        std::string Typed;
        bool Ok;
        bool Expected;
        int Value;
    };
    const std::vector<Row> rows = {
        {"42", true, true, 42},  {" 7 ", true, true, 7},  {"abc", true, true, 0},
        {"150", true, true, 99}, {"42", false, false, 5},
    };
    for (const Row& row : rows) {
        dialogs->Typed = row.Typed;
        dialogs->Ok = row.Ok;
        int value = 5;
        EXPECT_EQ(InputNumber(nullptr, "C", "Löschcode: 42", value, 0, 99, "", "Info"), row.Expected) << row.Typed;
        EXPECT_EQ(value, row.Value) << row.Typed;
    }
    EXPECT_EQ(dialogs->Prompts.back(), "Löschcode: 42\r\n\r\nInfo");
    EXPECT_EQ(dialogs->Presets.back(), "5");
    HLSetDialogInteraction(nullptr);
}

} // namespace
} // namespace hl
