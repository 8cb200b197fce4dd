// The export options dialog's settings: the stored list settings and named configurations, the switched-off
// dialog, the preset title, the position repair, moving columns and the template choice.
#include "exchange/FormExportOptions.h"

#include "core/HLFuncsIni.h"
#include "core/HLFuncsUserParams.h"
#include "tests/support/HLTestSupport.h"
#include "tests/support/HLTestUserParams.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

constexpr const char* Guid = "{11111111-2222-3333-4444-555555555555}";
// The settings live in a section named after the GUID, so a value written here reaches the options
// only while their SettingsGUID equals Guid, which Fill sets.
const std::string Section = std::string("Exportoptions_") + Guid;

// Each test gets a new fixture object, and with it a new directory, parameter store and options.
// The ini file name and the two dialog hooks are set through free functions and outlive the
// object, so TearDown has to reset them.
class ExportOptionsSettings : public ::testing::Test {
protected:
    void SetUp() override {
        SetHLIniFileName(fDir / "Horalog.ini");
        // These two files are the templates that TemplateChoice finds when the presenter searches
        // fDir.
        hl::test::WriteFile(fDir / "a.xltm", "x");
        hl::test::WriteFile(fDir / "b.xltx", "x");
        Fill(fOptions);
    }
    // The hooks may hold lambdas that capture a test's locals by reference, such as shown; left
    // installed, they would refer to dead variables in the next test.
    void TearDown() override {
        SetHLIniFileName("");
        HLSetExportOptionsDialog({});
        HLSetExportOptionsShiftTest({});
    }
    // The order of the AddColumn calls matters: NAME, QTY and MINUTES start at indexes 0, 1 and 2,
    // which the move test relies on.
    static void Fill(THLExportOptions& o) {
        o.SettingsGUID = Guid;
        o.exporttitle = "Projekte";
        o.AddColumn("NAME", "Name", true, false, 0, hlftString);
        o.AddColumn("QTY", "Menge", true, true, 0, hlftInteger);
        o.AddColumn("MINUTES", "Dauer", true, false, 0, hlftHours);
    }
    std::string Stored(const std::string& section, const std::string& key) {
        return fStore.ReadString(section, key, "<none>");
    }

    hl::test::TempDir fDir{"hlexpopt"};
    hl::test::TInstalledUserParams fUserParams{"{00000000-0000-0000-0000-000000000001}"};
    // Must stay declared after fUserParams, because members are initialised in declaration order
    // and this reference binds to its Store.
    TqdMemIniFile& fStore = fUserParams.Store;
    THLExportOptions fOptions;
};

TEST_F(ExportOptionsSettings, SwitchedOffDialogCarriesTheStoredSettings) {
    fStore.WriteString(Section, "dontshow", "1");
    fStore.WriteString(Section, "Exporttitle", "Mein Titel");
    fStore.WriteString(Section, "exportpath", "/data/");
    fStore.WriteString(Section, "showfooter", "0");
    fStore.WriteString(Section, "column_QTY_Visible", "0");
    fStore.WriteString(Section, "column_QTY_DisplayName", "Anzahl");
    int shown = 0;
    // The counter proves that the callback is not reached; its result alone could not, since
    // ShowExportOptions returns true either way.
    HLSetExportOptionsDialog([&](THLDialogOwner, TfrmExportOptionsPresenter&) { return ++shown, true; });
    EXPECT_TRUE(ShowExportOptions(nullptr, fOptions, "", nullptr));
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(fOptions.exporttitle, "Mein Titel");
    EXPECT_EQ(fOptions.exportpath, "/data/");
    EXPECT_FALSE(fOptions.showfooter);
    // No key is stored for this option, so it stays true while showfooter, stored as "0", changes.
    EXPECT_TRUE(fOptions.exportguids);
    EXPECT_FALSE(fOptions.Columns["QTY"]->Visible);
    EXPECT_EQ(fOptions.Columns["QTY"]->DisplayName, "Anzahl");

    // Shift shows it again; unticking the switch and OK stores false.
    HLSetExportOptionsShiftTest([] { return true; });
    HLSetExportOptionsDialog([&](THLDialogOwner, TfrmExportOptionsPresenter& s) {
        ++shown;
        // The controls are already filled from the stored "1" when the callback runs. Returning
        // true stands for OK and lets the changed switch be written.
        EXPECT_TRUE(s.Controls.DontShow);
        s.Controls.DontShow = false;
        return true;
    });
    EXPECT_TRUE(ShowExportOptions(nullptr, fOptions, "", nullptr));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Stored(Section, "dontshow"), "0");
}

TEST_F(ExportOptionsSettings, CancelStoresNothingAndTheFallbackGuidIsUsed) {
    // These options carry no GUID of their own, so the one passed to ShowExportOptions is taken
    // over, even though the dialog is cancelled.
    THLExportOptions o;
    o.AddColumn("NAME", "Name", true, false, 0, hlftString);
    HLSetExportOptionsDialog([](THLDialogOwner, TfrmExportOptionsPresenter&) { return false; });
    EXPECT_FALSE(ShowExportOptions(nullptr, o, Guid, nullptr));
    EXPECT_EQ(o.SettingsGUID, Guid);
    EXPECT_FALSE(fStore.SectionExists(Section));
}

TEST_F(ExportOptionsSettings, TitleEqualToThePresetIsNotWritten) {
    HLWriteIniValue("Exportoptions", std::string("ExportTitle_") + Guid, Variant(std::string("Vorgabe")));
    // Each pair is the title typed and the value expected in the store. "VORGABE" differs from the
    // preset "Vorgabe" only in case and counts as equal; an empty title is not stored either.
    const std::pair<const char*, const char*> cases[] = {{"VORGABE", "<none>"}, {"Neu", "Neu"}, {"", "<none>"}};
    for (const auto& [title, stored] : cases) {
        TfrmExportOptionsPresenter s(fOptions, "", fDir.Path());
        s.ReadExportSettings(0);
        EXPECT_EQ(fOptions.exporttitle, "Vorgabe");
        s.ApplySettingsToControls();
        s.Controls.Title = title;
        s.WriteExportSettings(0, "");
        EXPECT_EQ(Stored(Section, "exporttitle"), stored) << title;
        // Without this, "Neu" from the second round would be read back in the third and take the
        // place of the preset.
        fStore.EraseSection(Section);
    }
}

TEST_F(ExportOptionsSettings, PositionRepair) {
    // The stored positions 0, 0, 1 hold a duplicate and lack 2. Reading must turn them into 0, 1,
    // 2 without gaps; the sort leaves open which column gets which position.
    fStore.WriteString(Section, "column_NAME_ColumnPos", "0");
    fStore.WriteString(Section, "column_QTY_ColumnPos", "0");
    fStore.WriteString(Section, "column_MINUTES_ColumnPos", "1");
    TfrmExportOptionsPresenter s(fOptions, "", fDir.Path());
    s.ReadExportSettings(0);
    std::vector<int> positions;
    for (const auto& [name, c] : fOptions.Columns) positions.push_back(c->ColumnPos);
    std::sort(positions.begin(), positions.end());
    EXPECT_EQ(positions, std::vector<int>({0, 1, 2}));
}

TEST_F(ExportOptionsSettings, NamedConfigurations) {
    TfrmExportOptionsPresenter s(fOptions, "", fDir.Path());
    s.ReadExportSettings(0);
    s.ApplySettingsToControls();
    EXPECT_EQ(s.SaveConfiguration("Woche"), 1);
    EXPECT_EQ(s.SaveConfiguration("Monat"), 2);
    // Names are matched without regard to case, so slot 2 is reused and takes the new spelling, as
    // the list below shows.
    EXPECT_EQ(s.SaveConfiguration("monat"), 2);
    EXPECT_EQ(s.SaveConfiguration("Jahr"), 3);
    EXPECT_EQ(Stored(Section + "_3_3", "column_QTY_SumUpInFooter"), "1");
    s.DeleteConfiguration(1);
    EXPECT_EQ(s.NamedConfigurations(), (std::vector<std::pair<int, std::string>>{{2, "monat"}, {3, "Jahr"}}));
    // Slot 1 was freed by the deletion and 2 and 3 are still taken. A new name gets the lowest
    // free slot, so K1 returns 1 and K4 returns 4.
    for (int n = 1; n <= ExportConfigurationSlots; ++n)
        if (n != 2 && n != 3) {
            EXPECT_EQ(s.SaveConfiguration("K" + std::to_string(n)), n);
        }
    EXPECT_EQ(s.SaveConfiguration("Elf"), 0); // no slot beyond the ten the menu shows
    EXPECT_FALSE(fStore.SectionExists(Section + "_11"));
    // Loading a configuration gives its settings back.
    fOptions.Columns["QTY"]->SumUpInFooter = false;
    // "Jahr" was saved while the QTY sum was on; the flag has since been cleared in memory, so
    // true can only come from the store.
    s.ReadExportSettings(3);
    EXPECT_EQ(s.CurrentSlotname(), "Jahr");
    EXPECT_TRUE(fOptions.Columns["QTY"]->SumUpInFooter);
}

TEST_F(ExportOptionsSettings, MovingColumnsAndTheColumnEditors) {
    TfrmExportOptionsPresenter s(fOptions, "", fDir.Path());
    EXPECT_FALSE(s.CanMoveUp(0));
    EXPECT_TRUE(s.CanMoveDown(1));
    EXPECT_FALSE(s.CanMoveDown(2));
    // A move past the edge is refused. Moving index 0 by 1 then swaps NAME and QTY and leaves
    // MINUTES at index 2, where the editors are applied below.
    EXPECT_FALSE(s.MoveColumn(0, -1));
    EXPECT_TRUE(s.MoveColumn(0, 1));
    EXPECT_EQ(s.ColumnList()[0]->FieldName, "QTY");
    EXPECT_EQ(s.ColumnList()[1]->FieldName, "NAME");
    THLExportField editors;
    editors.DisplayName = "Dauer (h)";
    editors.FieldType = hlftHours;
    editors.SumUpInFooter = true; // Hours are not summed
    editors.HideZeroes = false;
    s.TakeColumnEditors(2, editors);
    EXPECT_EQ(fOptions.Columns["MINUTES"]->DisplayName, "Dauer (h)");
    EXPECT_FALSE(fOptions.Columns["MINUTES"]->SumUpInFooter);
    EXPECT_FALSE(fOptions.Columns["MINUTES"]->HideZeroes);
    EXPECT_TRUE(TfrmExportOptionsPresenter::CanHideZeroes(hlftHours));
    EXPECT_FALSE(TfrmExportOptionsPresenter::CanSumUp(hlftHours));
}

TEST_F(ExportOptionsSettings, TemplateChoice) {
    TfrmExportOptionsPresenter s(fOptions, "", fDir.Path());
    // An ASSERT, because the choice of index 1 below makes sense only with both templates found.
    ASSERT_EQ(s.Templates().size(), 2u);
    s.ReadExportSettings(0);
    s.ApplySettingsToControls();
    s.Controls.TemplateIndex = 1;
    s.WriteExportSettings(0, "");
    EXPECT_EQ(Stored(Section, "templatename"), fDir / "b.xltx");
    // Index 0 must remove the key written for b.xltx; if it merely skipped writing, the old path
    // would remain stored.
    s.Controls.TemplateIndex = 0;
    s.WriteExportSettings(0, "");
    EXPECT_EQ(Stored(Section, "templatename"), "<none>");
}

} // namespace
} // namespace hl
