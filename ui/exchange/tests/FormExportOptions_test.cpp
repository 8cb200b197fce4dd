// The export options window as ShowExportOptions shows it: the controls carry the settings, a column can be
// switched off, renamed and moved, OK hands the choices to the export and stores them, Cancel stops the export.
#include "ui/exchange/FormExportOptions.h"

#include "core/HLFuncsUserParams.h"
#include "data/HLConfigGlobal.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserParams.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace hl {
namespace {

// Runs the export options window modally and works its controls from a timer, because
// ShowExportOptions does not return until the window is closed. A test builds its options, starts
// OnExportOptions with a step, and then opens the window; the step edits the widgets and presses
// OK or Cancel, after which the test looks at the options object. The windows of one test share
// this settings GUID and the user parameters held by the fixture, which is how a second window can
// show what the first one stored.
constexpr const char* Guid = "{11111111-2222-3333-4444-666666666666}";

// A new object for each window, so a value seen in a second window must come from the store and
// not from the object. Rows 0, 1 and 2 in the steps are NAME, QTY and MINUTES in this order.
THLExportOptions Options() {
    THLExportOptions o;
    o.SettingsGUID = Guid;
    o.exporttitle = "Zeiten";
    o.AddColumn("NAME", "Name", true, false, 0, hlftString);
    o.AddColumn("QTY", "Menge", true, true, 0, hlftInteger);
    o.AddColumn("MINUTES", "Dauer", true, false, 0, hlftHours);
    return o;
}

// Must be called before ShowExportOptions, and the returned timer must be kept until that call
// returns, since destroying it ends the polling. The step has to close the window; the timer is
// stopped by then and will not step in again.
std::unique_ptr<QTimer> OnExportOptions(std::function<void(TfrmExportOptions&)> step, bool* shown) {
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(5);
    QTimer* t = timer.get();
    QObject::connect(t, &QTimer::timeout, [t, step, shown] {
        auto* form = qobject_cast<TfrmExportOptions*>(QApplication::activeModalWidget());
        if (!form) return;
        // Stopped before the step runs, because a step that enters an event loop of its own would
        // otherwise be started a second time on the same window.
        t->stop();
        *shown = true;
        step(*form);
    });
    timer->start();
    return timer;
}

class ExportOptionsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        test::HLTestApplication();
        HLInstallExportOptionsDialog();
    }
    // The hooks outlive the fixture, so they are emptied here and do not carry over into other
    // tests of the program.
    void TearDown() override {
        HLSetExportOptionsDialog({});
        HLSetExportOptionsShiftTest({});
    }
    test::TInstalledUserParams fParams;
};

TEST_F(ExportOptionsWindow, OKTakesTheColumnChoiceAndStoresIt) {
    THLExportOptions o = Options();
    bool shown = false;
    const auto script = OnExportOptions(
        [](TfrmExportOptions& form) {
            EXPECT_EQ(form.edExporttitle->text(), "Zeiten");
            ASSERT_EQ(form.lbxColumns->count(), 3);
            EXPECT_EQ(form.lbxColumns->item(0)->text(), "Name") << "the heading, not the field's name";
            form.lbxColumns->item(1)->setCheckState(Qt::Unchecked); // QTY off
            // The fields beside the list act on the current row, so MINUTES has to be chosen
            // before its heading is changed and it is moved.
            form.lbxColumns->setCurrentRow(2);
            EXPECT_FALSE(form.chkbxColumnSumUpInFooter->isEnabled()) << "hours are not summed";
            form.edColumnDisplayname->setText("Stunden");
            form.btnMoveUp->click(); // MINUTES before QTY
            form.edExporttitle->setText("Stundenliste");
            form.btnOk->click();
        },
        &shown);
    ASSERT_TRUE(ShowExportOptions(nullptr, o, "", nullptr));
    // Without this flag a step that never ran would pass unnoticed, together with the expectations
    // inside it.
    EXPECT_TRUE(shown);
    EXPECT_EQ(o.exporttitle, "Stundenliste");
    EXPECT_FALSE(o.Columns.at("QTY")->Visible);
    EXPECT_EQ(o.Columns.at("MINUTES")->DisplayName, "Stunden");
    // Row 2 moved up by one changes NAME, QTY, MINUTES into NAME, MINUTES, QTY; the hidden QTY
    // keeps its place in the order.
    EXPECT_EQ(o.ColumnListByOrder(), (std::vector<std::string>{"NAME", "MINUTES", "QTY"}));
    // The next export starts with the stored choice.
    THLExportOptions next = Options();
    shown = false;
    const auto cancel = OnExportOptions(
        [](TfrmExportOptions& form) {
            // The fresh options have "Menge" in this row; "Stunden" proves that order and heading
            // were both stored.
            EXPECT_EQ(form.lbxColumns->item(1)->text(), "Stunden");
            EXPECT_EQ(form.lbxColumns->item(2)->checkState(), Qt::Unchecked);
            form.btnCancel->click();
        },
        &shown);
    EXPECT_FALSE(ShowExportOptions(nullptr, next, "", nullptr)) << "Cancel stops the export";
    EXPECT_TRUE(shown);
}

// The type list names the formats of the list window's user (his settings as the window carries them); without
// settings only the fixed hours format is named.
TEST_F(ExportOptionsWindow, TheTypesNameTheFormatsOfTheWindowsUser) {
    TConfiguration mine;
    mine.ExportExcelNumberFormatDate = "JJJJ-MM-TT";
    mine.ExportExcelNumberFormatFloat = "0,000";
    const struct {
        const char* Name;
        const TConfiguration* Settings;
        std::vector<QString> Shown, NotShown;
    } cases[] = {
        {"his settings", &mine, {"Datum (JJJJ-MM-TT)", "Fließkommawert (0,000)", "Stunden (h:mm)"}, {"Datum"}},
        {"no settings", nullptr, {"Datum", "Fließkommawert", "Stunden (h:mm)"}, {"Datum (JJJJ-MM-TT)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        THLExportOptions o = Options();
        bool shown = false;
        const auto script = OnExportOptions(
            [&c](TfrmExportOptions& form) {
                // findText compares whole entries by default, so "Datum" is not found where the
                // entry reads "Datum (JJJJ-MM-TT)"; this is what lets NotShown tell the two cases
                // apart.
                for (const QString& text : c.Shown)
                    EXPECT_NE(form.cbColumnDatatype->findText(text), -1) << text.toStdString();
                for (const QString& text : c.NotShown)
                    EXPECT_EQ(form.cbColumnDatatype->findText(text), -1) << text.toStdString();
                form.btnCancel->click();
            },
            &shown);
        EXPECT_FALSE(ShowExportOptions(nullptr, o, "", c.Settings));
        EXPECT_TRUE(shown);
        // Compares addresses: the options point to the caller's settings, which must therefore
        // outlive them. The pointer is set even though the window was cancelled.
        EXPECT_EQ(o.UserSettings, c.Settings) << "the workbook is made by the same settings";
    }
}

// Ctrl+Enter in a field presses "OK" with what was typed there.
TEST_F(ExportOptionsWindow, CtrlEnterTakesTheTypedTitle) {
    THLExportOptions o = Options();
    bool shown = false;
    const auto script = OnExportOptions(
        [](TfrmExportOptions& form) {
            form.edExporttitle->setFocus();
            form.edExporttitle->selectAll();
            QTest::keyClicks(form.edExporttitle, "Monat");
            QTest::keyClick(form.edExporttitle, Qt::Key_Return, Qt::ControlModifier);
            if (form.isVisible()) form.btnCancel->click(); // not taken: the export does not run
        },
        &shown);
    EXPECT_TRUE(ShowExportOptions(nullptr, o, "", nullptr));
    EXPECT_TRUE(shown);
    EXPECT_EQ(o.exporttitle, "Monat");
}

// Compares the whole text and returns null when no entry has it. Saved configurations are listed
// with a running number, so "Monat" is looked up as "1. Monat".
QAction* MenuEntry(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

// "Konfig.": the settings saved under a name come back with "Laden" after they were changed, colours of the
// columns included; "Löschen" asks and takes the name out of both menus.
TEST_F(ExportOptionsWindow, ANamedConfigurationIsSavedLoadedAndDeleted) {
    auto dialogs = std::make_shared<test::TQueuedDialogs>();
    dialogs->ScriptInput = true;
    dialogs->InputText = "Monat";
    HLSetDialogInteraction(dialogs);
    THLExportOptions o = Options();
    bool shown = false;
    const auto script = OnExportOptions(
        [&dialogs](TfrmExportOptions& form) {
            EXPECT_NE(form.cbColumnDatatype->findText("Stunden (h:mm)"), -1) << "the format beside its type";
            // The menu is not really opened, so the signal that refreshes its entries is sent by
            // hand.
            emit form.pmConfig->aboutToShow();
            EXPECT_FALSE(form.miLoad->isEnabled()) << "nothing saved yet";
            form.edExporttitle->setText("Monatsliste");
            form.lbxColumns->item(1)->setCheckState(Qt::Unchecked);
            form.lbxColumns->setCurrentRow(0);
            // Takes the place of a colour window; the caption tells which colour is asked for, and
            // the two values differ so that a mix-up would show.
            form.PickColor = [](const QString& caption, std::uint32_t) -> std::optional<std::uint32_t> {
                return caption == "Schriftfarbe" ? 0x0000FFu : 0x00FF00u;
            };
            form.lbColumnColorFont->click();
            form.lbColumnColorBG->click();
            MenuEntry(form.pmConfig, "Speichern ...")->trigger();
            ASSERT_EQ(dialogs->Shown.size(), 1u);
            EXPECT_EQ(dialogs->Shown[0].substr(0, dialogs->Shown[0].find('|')), "Speichern als");

            // Changed after saving; loading brings the saved state back.
            form.edExporttitle->setText("Anders");
            form.lbxColumns->item(1)->setCheckState(Qt::Checked);
            // Gives the font colour a third value, 0, so that the 0x0000FF seen later can come
            // only from loading.
            form.PickColor = [](const QString&, std::uint32_t) -> std::optional<std::uint32_t> { return 0u; };
            form.lbColumnColorFont->click();
            emit form.pmConfig->aboutToShow();
            ASSERT_TRUE(form.miLoad->isEnabled());
            QAction* load = MenuEntry(form.miLoad, "1. Monat");
            ASSERT_NE(load, nullptr);
            load->trigger();
            EXPECT_EQ(form.edExporttitle->text(), "Monatsliste");
            EXPECT_EQ(form.lbxColumns->item(1)->checkState(), Qt::Unchecked);
            form.lbxColumns->setCurrentRow(0);
            EXPECT_EQ(form.lbColumnColorFont->property("color").toULongLong(), 0x0000FFu);
            EXPECT_EQ(form.lbColumnColorBG->property("color").toULongLong(), 0x00FF00u);

            dialogs->Answers = {HLDialogIdYes};
            QAction* remove = MenuEntry(form.miDelete, "1. Monat");
            ASSERT_NE(remove, nullptr);
            remove->trigger();
            EXPECT_EQ(dialogs->Shown.back(), "Exportkonfiguration löschen|Wollen Sie die Exportkonfiguration "
                                             "\"Monat\" wirklich löschen?");
            // No aboutToShow is sent after the deletion, so deleting has to refresh both submenus
            // itself.
            EXPECT_FALSE(form.miLoad->isEnabled());
            EXPECT_FALSE(form.miDelete->isEnabled());
            form.btnCancel->click();
        },
        &shown);
    EXPECT_FALSE(ShowExportOptions(nullptr, o, "", nullptr));
    EXPECT_TRUE(shown);
    HLSetDialogInteraction(nullptr);
}

} // namespace
} // namespace hl
