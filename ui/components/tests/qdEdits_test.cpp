#include "ui/components/qdEdits.h"

#include "core/HLFuncsUserParams.h"
#include "funcs/HLFuncsCaches.h"
#include "tests/support/HLTestQt.h"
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
    const int normal = edit.CurrentColor();
    edit.SetRequired(true);
    EXPECT_EQ(edit.CurrentColor(), kRequiredColorDefault);
    EXPECT_EQ(HLTColor(edit.palette().color(QPalette::Base)), kRequiredColorDefault);
    QTest::keyClicks(&edit, "x");
    EXPECT_EQ(edit.CurrentColor(), normal);
    edit.clear();
    EXPECT_EQ(edit.CurrentColor(), kRequiredColorDefault);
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
    QObject::connect(&edit, &TMFButtonEdit::ButtonClick, [&] { droppedDown = edit.DroppedDown(); });
    edit.Button()->trigger();
    EXPECT_TRUE(droppedDown);
    EXPECT_FALSE(edit.DroppedDown());
    edit.SetGlyphStyle(gsDefault);
    EXPECT_EQ(edit.Button(), nullptr);
}

TEST_F(EditsTest, ComboBoxExJumpsByFirstLetter) {
    TqdComboBoxEx combo;
    combo.AddItem("Apfel", 10);
    combo.AddItem("Birne", 20);
    combo.AddItem("Avocado", 30);
    combo.setCurrentIndex(0);
    QTest::keyClick(&combo, Qt::Key_A);
    EXPECT_EQ(combo.currentText(), "Avocado");
    EXPECT_EQ(combo.AsInteger(), 30);
    QTest::keyClick(&combo, Qt::Key_A);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.AsInteger(), -1);
    combo.SetAsInteger(20);
    EXPECT_EQ(combo.currentText(), "Birne");
    EXPECT_FALSE(combo.SetIndexByObject(99));
    combo.SetItemIndexSafe(17);
    EXPECT_EQ(combo.currentIndex(), 2);
}

TEST_F(EditsTest, RecentlyUsedTextsInTheUserParameters) {
    TqdMemIniFile store;
    SetHLUserParamStore(&store);
    store.WriteSectionValuesListUserParam("MRU_Test", {"x", "y", "z"}, 10);
    TqdHLMRUComboBox combo;
    combo.Section = "MRU_Test";
    combo.MaxItemCount = 3;
    ASSERT_TRUE(combo.Open(false));
    EXPECT_EQ(combo.count(), 3);
    combo.setEditText("w");
    QTest::keyClick(&combo, Qt::Key_Return);
    EXPECT_EQ(combo.Entries(), (std::vector<std::string>{"w", "x", "y"}));
    std::vector<std::string> stored;
    store.ReadSectionValuesListUserParam("MRU_Test", stored, true, 10);
    EXPECT_EQ(stored.front(), "w");
    combo.setEditText("x");
    combo.SaveTextToMRU(true);
    EXPECT_EQ(combo.Entries(), (std::vector<std::string>{"w", "x", "y"}));
    EXPECT_TRUE(combo.EditList("Liste bearbeiten", false)); // the headless dialog confirms the text unchanged
    EXPECT_EQ(combo.Entries(), (std::vector<std::string>{"w", "x", "y"}));
    SetHLUserParamStore(nullptr);
}

TEST_F(EditsTest, PrintTemplatesOfAFolder) {
    const auto dir = std::filesystem::temp_directory_path() / ("hl_templatecombo_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const char* name : {"Rechnung_A.fr3", "Invoice2.fr3", "Angebot.fr3"}) std::ofstream(dir / name);
    TqdHLPrintTemplateCombo combo;
    combo.ReportPath = dir.string();
    combo.AddItemSimple = true;
    combo.ReadTemplates("", true);
    EXPECT_EQ(combo.count(), 3); // Einfach, Invoice2, Rechnung_A
    EXPECT_EQ(combo.currentText(), "Einfach");
    EXPECT_EQ(combo.Templatename(), "");
    combo.SetTemplatename("Rechnung_A");
    EXPECT_EQ(combo.Templatename(), "Rechnung_A");
    EXPECT_EQ(combo.toolTip(), "Rechnung_A");
    EXPECT_EQ(combo.FindTemplateIndexByName("rechnung_a"), -1); // exact
    std::filesystem::remove_all(dir);
    TqdHLPrintTemplateCombo::ClearTemplateCache();
}

TEST_F(EditsTest, CurrencyLabels) {
    QWidget form;
    auto* label = new TqdHLLabelCurrency(&form);
    EXPECT_EQ(label->CurrencyLcid(), -1);
    EXPECT_EQ(label->text(), "€");
    HLSetFormCurrency(&form, 2057);
    EXPECT_EQ(label->text(), "£");
    TqdSpinEdit spin;
    spin.SetAsFloat(2.5f);
    EXPECT_FLOAT_EQ(spin.AsFloat(), 2.5f);
}

} // namespace
} // namespace hl
