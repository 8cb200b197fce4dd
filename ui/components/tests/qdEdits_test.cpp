/*
 * Types into the edit, combo and spin box controls as a user would and checks the text, colour,
 * selection and value they end up with. Several of them draw on state outside the widget: the user
 * parameter store, the dialog interaction, the template cache and the desktop context. A test that
 * installs one of the process-wide objects also takes it out again, since the object is local to
 * the test or belongs to it. The currency and spin box tests run through tables, where each row
 * starts with fresh widgets.
 */
#include "ui/components/qdEdits.h"

#include "core/HLFuncsUserParams.h"
#include "core/qdHLDialogsExtHeadless.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLConfigUser.h"
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserParams.h"
#include "ui/qdGraphicFuncsQt.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace hl {
namespace {

class EditsTest : public ::testing::Test {
protected:
    void SetUp() override { test::HLTestApplication(); }
};

TEST_F(EditsTest, RequiredEditTurnsYellowWhileEmpty) {
    TMFButtonEdit edit;
    edit.SetGlyphStyle(gsEllipsis);
    // Read while the edit is not yet required, as the colour it has to come back to.
    const int normal = edit.CurrentColor();
    edit.SetRequired(true);
    EXPECT_EQ(edit.CurrentColor(), kRequiredColorDefault);
    // The colour must also reach the palette, since Qt paints the background from there.
    EXPECT_EQ(HLTColor(edit.palette().color(QPalette::Base)), kRequiredColorDefault);
    QTest::keyClicks(&edit, "x");
    EXPECT_EQ(edit.CurrentColor(), normal);
    edit.clear();
    EXPECT_EQ(edit.CurrentColor(), kRequiredColorDefault);
    // The edit is still empty here, so the normal colour can come only from dropping the
    // requirement.
    edit.SetRequired(false);
    EXPECT_EQ(edit.CurrentColor(), normal);
}

TEST_F(EditsTest, FirstCharacterUpperCaseAndButtonClick) {
    TMFButtonEdit edit;
    edit.FirstCharUpperCase = true;
    QTest::keyClicks(&edit, "meier");
    EXPECT_EQ(edit.text(), "Meier");
    edit.SetGlyphStyle(gsSearch);
    ASSERT_NE(edit.Button(), nullptr);
    bool droppedDown = false;
    // DroppedDown is true only while ButtonClick is being delivered. The handler has to read it,
    // because after trigger() has returned it is false again.
    QObject::connect(&edit, &TMFButtonEdit::ButtonClick, [&] { droppedDown = edit.DroppedDown(); });
    edit.Button()->trigger();
    EXPECT_TRUE(droppedDown);
    EXPECT_FALSE(edit.DroppedDown());
    // This style has no button: the action is removed and a pointer to it fetched earlier must not
    // be used any more.
    edit.SetGlyphStyle(gsDefault);
    EXPECT_EQ(edit.Button(), nullptr);
}

TEST_F(EditsTest, ComboBoxExJumpsByFirstLetter) {
    TqdComboBoxEx combo;
    // The number beside each text is the value AsInteger reports while the entry is selected.
    combo.AddItem("Apfel", 10);
    combo.AddItem("Birne", 20);
    combo.AddItem("Avocado", 30);
    combo.setCurrentIndex(0);
    // The search starts behind the current entry: from Apfel at 0 the key A reaches Avocado at 2.
    // A second A finds nothing further down and clears the selection instead of starting again at
    // the top.
    QTest::keyClick(&combo, Qt::Key_A);
    EXPECT_EQ(combo.currentText(), "Avocado");
    EXPECT_EQ(combo.AsInteger(), 30);
    QTest::keyClick(&combo, Qt::Key_A);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.AsInteger(), -1);
    combo.SetAsInteger(20);
    EXPECT_EQ(combo.currentText(), "Birne");
    EXPECT_FALSE(combo.SetIndexByObject(99));
    // An index beyond the end is brought back to the last entry, so 17 becomes 2 with three
    // entries.
    combo.SetItemIndexSafe(17);
    EXPECT_EQ(combo.currentIndex(), 2);
}

TEST_F(EditsTest, RecentlyUsedTextsInTheUserParameters) {
    TqdMemIniFile store;
    // The store is a local object registered as a plain pointer for the whole process, which is
    // why the registration is taken back at the end of the test.
    SetHLUserParamStore(&store);
    store.WriteSectionValuesListUserParam("MRU_Test", {"x", "y", "z"}, 10);
    TqdHLMRUComboBox combo;
    combo.Section = "MRU_Test";
    combo.MaxItemCount = 3;
    ASSERT_TRUE(combo.Open(false));
    EXPECT_EQ(combo.count(), 3);
    combo.setEditText("w");
    // Return puts the text in front. With MaxItemCount 3 the list x, y, z becomes w, x, y, and z
    // drops out.
    QTest::keyClick(&combo, Qt::Key_Return);
    EXPECT_EQ(combo.Entries(), (std::vector<std::string>{"w", "x", "y"}));
    std::vector<std::string> stored;
    // Read from the store itself, to see that the new entry was written and not just shown.
    store.ReadSectionValuesListUserParam("MRU_Test", stored, true, 10);
    EXPECT_EQ(stored.front(), "w");
    combo.setEditText("x");
    // A text that is already listed is neither doubled nor moved: x keeps the second place.
    combo.SaveTextToMRU(true);
    EXPECT_EQ(combo.Entries(), (std::vector<std::string>{"w", "x", "y"}));
    EXPECT_TRUE(combo.EditList("Liste bearbeiten", false)); // the headless dialog confirms the text unchanged
    EXPECT_EQ(combo.Entries(), (std::vector<std::string>{"w", "x", "y"}));
    SetHLUserParamStore(nullptr);
}

TEST_F(EditsTest, PrintTemplatesOfAFolder) {
    // The process id in the name keeps test programs running at the same time out of each other's
    // folder.
    const auto dir = std::filesystem::temp_directory_path() / ("hl_templatecombo_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Each stream is a temporary that creates an empty file and closes it at once; the names alone
    // matter here.
    for (const char* name : {"Rechnung_A.json", "Invoice2.json", "Angebot.json", "Alt.fr3"}) std::ofstream(dir / name);
    TqdHLPrintTemplateCombo combo;
    combo.ReportPath = dir.string();
    combo.AddItemSimple = true;
    combo.ReadTemplates("", true);
    // Angebot.json and Alt.fr3 are left out. Einfach is no file but the entry added by
    // AddItemSimple; it comes first, is selected and has an empty template name.
    EXPECT_EQ(combo.count(), 3); // Einfach, Invoice2, Rechnung_A
    EXPECT_EQ(combo.currentText(), "Einfach");
    EXPECT_EQ(combo.Templatename(), "");
    combo.SetTemplatename("Rechnung_A");
    EXPECT_EQ(combo.Templatename(), "Rechnung_A");
    EXPECT_EQ(combo.toolTip(), "Rechnung_A");
    EXPECT_EQ(combo.FindTemplateIndexByName("rechnung_a"), -1); // exact
    std::filesystem::remove_all(dir);
    // The cache belongs to the class and outlives this combo, so the names of the deleted folder
    // are cleared from it.
    TqdHLPrintTemplateCombo::ClearTemplateCache();
}

// The locale a currency label starts with: the user's own currency text wins, else the currency of the user settings
// in the window's context; without settings the program's currency format.
TEST_F(EditsTest, CurrencyLabelStartsWithTheContextsCurrency) {
    TConfiguration british;
    british.currency_lcid = 2057;
    // An Lcid of -1 stands for the program's own currency format. In the last row the own text CHF
    // keeps the 2057 of the user settings from being used, so the label starts with the euro sign.
    const struct {
        const char* Case;
        TConfiguration* UserSettings;
        const char* OwnCurrency;
        int Lcid;
        const char* Text;
    } cases[] = {
        {"no settings", nullptr, "", -1, "€"},
        {"the user settings' currency", &british, "", 2057, "£"},
        {"an own currency text", &british, "CHF", -1, "€"},
    };
    for (const auto& c : cases) {
        // Installed anew for each row, so that an own currency text cannot carry over into the
        // next one.
        test::TInstalledUserParams params;
        if (*c.OwnCurrency) params.Store.WriteUserParam("Currency", "CurrencyString", Variant(c.OwnCurrency));
        // Declared before the form and so destroyed after it: the label gets only a plain pointer
        // to the context.
        const std::shared_ptr<const THLDesktopContext> context =
            test::DesktopContextPtr({.Settings = {.User = c.UserSettings}});
        QWidget form;
        auto* label = new TqdHLLabelCurrency(&form, context.get());
        EXPECT_EQ(label->CurrencyLcid(), c.Lcid) << c.Case;
        EXPECT_EQ(label->text().toStdString(), c.Text) << c.Case;
    }
}

TEST_F(EditsTest, CurrencyLabels) {
    QWidget form;
    auto* label = new TqdHLLabelCurrency(&form);
    EXPECT_EQ(label->CurrencyLcid(), -1);
    EXPECT_EQ(label->text(), "€");
    // The label was made as a child of the form, and the call reaches it through the form alone.
    HLSetFormCurrency(&form, 2057);
    EXPECT_EQ(label->text(), "£");
    TqdSpinEdit spin;
    spin.SetAsFloat(2.5f);
    EXPECT_FLOAT_EQ(spin.AsFloat(), 2.5f);
}

// Records the texts of the messages it is asked to show.
class SpinRecorder : public THLHeadlessDialogInteraction {
public:
    std::vector<std::string> Texts;
    int ExecuteTaskDialog(TqdTaskDialog& dialog) override {
        // Both parts are kept in one string, so a search finds the message in whichever of them it
        // stands.
        Texts.push_back(dialog.Instruction + "|" + dialog.Content);
        return THLHeadlessDialogInteraction::ExecuteTaskDialog(dialog);
    }
};

// A spin box reads the typed text as it shows it; every key goes in, and a text that does not read, lies outside
// the range or holds more decimals than shown stays as typed, is answered on Enter and never becomes the value.
TEST_F(EditsTest, SpinBoxesReadTheTypedValueOrAnswerIt) {
    auto recorder = std::make_shared<SpinRecorder>();
    HLSetDialogInteraction(recorder);
    // The texts are read in German notation. The point groups thousands, so "1.200" is 1200 while
    // "12.5" is refused; the comma starts the decimals, so "12,5" is 12.5 while "1,234" has three
    // decimals where two are shown. The twenty digit number does not fit into an int.
    const struct {
        bool Decimal;
        int Minimum, Maximum;
        const char* Suffix;
        const char* Typed;
        // Since -1 marks a refusal, a row that expects -1 as its value cannot be written in this
        // table.
        double Stored; // -1: refused, the value stays 7
    } cases[] = {
        {false, 0, 100, "", "15", 15},
        {false, 0, 100, " %", "15 %", 15},
        {false, 0, 100, " %", "150", -1},
        {false, 0, 100, " %", "-5", -1},
        {false, 0, 100, " %", "2,5 %", -1},
        {false, 0, 9999, "", "12.5", -1},
        {false, 0, 999999999, "", "12345678901234567890", -1},
        {false, 0, 99999, "", "1.200", 1200},
        {true, 0, 99999, "", "1.200,50", 1200.5},
        {true, 0, 99999, "", "12,5", 12.5},
        {true, 0, 99999, "", "12.5", -1},
        {true, 0, 99999, "", "1,234", -1},
        {true, 0, 99999, "", "abc", -1},
        {true, -100, 100, "", "-5", -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        recorder->Texts.clear();
        TqdHLSpinBox whole;
        TqdHLDoubleSpinBox decimal;
        whole.setRange(c.Minimum, c.Maximum);
        whole.setSuffix(c.Suffix);
        decimal.setRange(c.Minimum, c.Maximum);
        decimal.setDecimals(2);
        // The two boxes have different types, so the cast to their common base lets one set of key
        // strokes serve both.
        QAbstractSpinBox* spin = c.Decimal ? static_cast<QAbstractSpinBox*>(&decimal) : &whole;
        const auto value = [&] { return c.Decimal ? decimal.value() : whole.value(); };
        // 7 lies within the range of every row and is no row's expected value, so finding it
        // afterwards means that the typed text was not taken over.
        whole.setValue(7);
        decimal.setValue(7);
        // With the old number selected the keys replace it; otherwise they would be added to the
        // 7.
        spin->selectAll();
        QTest::keyClicks(spin, c.Typed);
        // Enter makes the box judge the text: it takes the value over or answers with the message.
        QTest::keyClick(spin, Qt::Key_Return);
        const THLTypedInput& typed = c.Decimal ? static_cast<const THLTypedInput&>(decimal) : whole;
        if (c.Stored == -1) {
            EXPECT_EQ((c.Decimal ? decimal.cleanText() : whole.cleanText()).toStdString(), c.Typed); // kept
            EXPECT_DOUBLE_EQ(value(), 7);
            EXPECT_EQ(typed.InputError(), "\"" + std::string(c.Typed) + "\" ist keine gültige Zahl.");
            // A fatal check, because the next line reads the first element.
            ASSERT_EQ(recorder->Texts.size(), 1u);
            EXPECT_NE(recorder->Texts[0].find("ist keine gültige Zahl."), std::string::npos);
        } else {
            EXPECT_DOUBLE_EQ(value(), c.Stored);
            EXPECT_EQ(typed.InputError(), "");
            EXPECT_TRUE(recorder->Texts.empty());
        }
    }
    // Takes the recorder out again, so that later tests do not send their dialogs to it.
    HLSetDialogInteraction(nullptr);
}

} // namespace
} // namespace hl
