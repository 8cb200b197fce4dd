// The report options dialog: the controls the options offer, the choices read back on OK, the choices stored per
// report name, "Dialog nicht mehr anzeigen", and Cancel, which keeps the loaded choices and stores nothing.
#include "reporting/widgets/FormReportOptions.h"

#include "core/HLFuncsUserParams.h"
#include "reporting/widgets/HLFRQtOutputs.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserParams.h"
#include "ui/components/qdEdits.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace hl {
namespace {

// Common start for the tests: slot 0 holds a switch that the user sees, slot 1 a hidden one that
// is already on, and the remaining slots have no name. InitReportOptions runs first, so that the
// defaults do not overwrite the values set here.
THLReportOptions ListOptions() {
    THLReportOptions o;
    InitReportOptions(o);
    o.reportname = "Zeitstempel";
    o.reporttitle = "Zeitnachweis";
    o.canchangefontsize = true;
    o.arrOptionalParameter[0] = "Neue Seite pro Gruppe";
    o.arrOptionalParameter[1] = "_intern";
    o.arrOptionalParameterValue[1] = Variant(true);
    return o;
}

// Runs the step on the report options dialog as soon as one is shown, while the returned timer lives.
std::unique_ptr<QTimer> OnReportOptions(std::function<void(TfrmReportOptions&)> step, bool* shown) {
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(5);
    // The lambda captures the plain pointer, because owning the timer from its own connection
    // would keep it alive for good. Destroying the returned timer ends the connection, and the
    // shown flag must live at least as long.
    QTimer* t = timer.get();
    QObject::connect(t, &QTimer::timeout, [t, step, shown] {
        auto* form = qobject_cast<TfrmReportOptions*>(QApplication::activeModalWidget());
        if (!form) return;
        // The step may close the dialog or start other event handling, so the timer stops first
        // and the step runs once.
        t->stop();
        *shown = true;
        step(*form);
    });
    timer->start();
    return timer;
}

TEST(ReportOptions, ControlsFollowTheOptions) {
    // Qt needs the application object before the first widget is created.
    test::HLTestApplication();
    THLReportOptions o = ListOptions();
    // With landscape as the one allowed direction the form selects it and disables the group, so
    // the user sees the choice but can't change it.
    o.orientationmode = pomLandscapeOnly;
    o.orientation = 1;
    o.hideshowheaderusername = false;
    // Without settings there is no default template to select.
    TfrmReportOptions form(nullptr, o, {"Einfach", "HLBASE_Liste"}, HLFRTemplateChoice(o.dialogtype, nullptr));
    // Shown for real, since isVisible() is true only when the control and its parents are on
    // screen.
    form.show();
    EXPECT_EQ(form.windowTitle(), "Reportoptionen");
    EXPECT_EQ(form.cbReporttitle->currentText(), "Zeitnachweis");
    EXPECT_TRUE(form.chkbxOptionalParameter[0]->isVisible());
    EXPECT_EQ(form.chkbxOptionalParameter[0]->text(), "Neue Seite pro Gruppe");
    EXPECT_FALSE(form.chkbxOptionalParameter[1]->isVisible()) << "a name with \"_\" is used, not shown";
    EXPECT_FALSE(form.chkbxOptionalParameter[2]->isVisible());
    EXPECT_TRUE(form.rbLandscape->isChecked());
    EXPECT_FALSE(form.rgPrintmode->isEnabled());
    EXPECT_TRUE(form.rgFontsize->isVisible());
    EXPECT_FALSE(form.rgDaterangeDisplaymode->isVisible());
    EXPECT_EQ(form.cbTemplates->currentText(), "Einfach") << "no default template: the first entry";
    // The header lines follow the header switch.
    EXPECT_FALSE(form.paShowheader->isVisible());
    form.chkbxShowheader->setChecked(true);
    EXPECT_TRUE(form.paShowheader->isVisible());
    EXPECT_TRUE(form.chkbxShowHeaderUsername->isVisible());
    EXPECT_FALSE(form.chkbxShowHeaderClientname->isVisible());
    EXPECT_TRUE(form.chkbxShowSignatureField->isVisible());
    // Ticks a box that the user can't see. ReadChoices must still return false for it, because the
    // options did not offer the client name.
    form.chkbxShowHeaderClientname->setChecked(true);
    form.cbTemplates->setCurrentIndex(1);
    form.chkbxOptionalParameter[0]->setChecked(true);
    form.rbFontSmall->setChecked(true);
    form.ReadChoices(o);
    EXPECT_TRUE(o.showheader);
    // The test did not tick this box: it starts ticked and counts once the header is switched on.
    EXPECT_TRUE(o.showheaderusername);
    EXPECT_FALSE(o.showheaderclientname) << "ticked but not offered";
    EXPECT_EQ(o.templatename, "HLBASE_Liste");
    EXPECT_EQ(o.fontsize, rpfsSmall);
    EXPECT_TRUE(o.arrOptionalParameterValue[0].AsBoolean());
    EXPECT_TRUE(o.arrOptionalParameterValue[1].AsBoolean()) << "hidden switches keep their box";

    // The same list options with the invoice type: title, direction and header controls disappear,
    // although the options would otherwise offer them.
    THLReportOptions invoice = ListOptions();
    invoice.dialogtype = dtInvoice;
    TfrmReportOptions output(nullptr, invoice, {"Einfach"}, HLFRTemplateChoice(dtInvoice, nullptr));
    output.show();
    EXPECT_EQ(output.windowTitle(), "Ausgabeoptionen");
    EXPECT_FALSE(output.rgPrintmode->isVisible());
    EXPECT_FALSE(output.cbReporttitle->isVisible());
    EXPECT_FALSE(output.chkbxShowheader->isVisible());
}

TEST(ReportOptions, TheDesktopOutputsShowAndStoreTheChoices) {
    test::HLTestApplication();
    // Gives the user parameters a store for the length of this test, so choices written by one
    // call can be read by the next.
    test::TInstalledUserParams params;
    THLQtDocumentPrintOutputs outputs;
    bool shown = false;
    std::unique_ptr<QTimer> script = OnReportOptions(
        [](TfrmReportOptions& form) {
            form.cbReporttitle->setEditText("Stundenliste");
            form.chkbxOptionalParameter[0]->setChecked(true);
            form.rbLandscape->setChecked(true);
            form.chkbxDontShow->setChecked(true);
            form.btnOk->click();
        },
        &shown);
    THLReportOptions o = ListOptions();
    ASSERT_TRUE(outputs.ReportOptions(o, nullptr));
    EXPECT_TRUE(shown);
    EXPECT_EQ(o.reporttitle, "Stundenliste");
    EXPECT_EQ(o.orientation, 1);
    EXPECT_TRUE(o.arrOptionalParameterValue[0].AsBoolean());
    // The section depends on the report name, not on the title. The title was changed to
    // "Stundenliste" in the dialog, and the choices are still found under "Zeitstempel".
    const std::string section = HLFRReportOptionsSection("Zeitstempel");
    EXPECT_EQ(HLReadUserParam(section, "Reporttitle", Variant("")).AsString(), "Stundenliste");
    EXPECT_TRUE(HLReadUserParam(section, "dontshow", Variant(false)).AsBoolean());

    // Switched off: the next print runs with the stored choices without a window.
    shown = false;
    // The new timer replaces the first one. It is a way out: should a dialog open after all, it is
    // cancelled and the flag is set, so the test fails instead of waiting.
    script = OnReportOptions([](TfrmReportOptions& form) { form.btnCancel->click(); }, &shown);
    // Fresh options carry the title "Zeitnachweis" and an unticked first switch, so the values
    // checked below can come only from the store.
    THLReportOptions next = ListOptions();
    ASSERT_TRUE(outputs.ReportOptions(next, nullptr));
    EXPECT_FALSE(shown);
    EXPECT_EQ(next.reporttitle, "Stundenliste");
    EXPECT_TRUE(next.arrOptionalParameterValue[0].AsBoolean());

    // Cancel: false, the loaded choices kept, nothing stored.
    HLWriteUserParam(section, "dontshow", Variant(false));
    shown = false;
    script = OnReportOptions(
        [](TfrmReportOptions& form) {
            // Portrait is chosen and then dropped by Cancel. The stored landscape, 1, was loaded
            // before the dialog opened, so it must remain both in the options and in the store.
            form.rbPortrait->setChecked(true);
            form.btnCancel->click();
        },
        &shown);
    THLReportOptions cancelled = ListOptions();
    EXPECT_FALSE(outputs.ReportOptions(cancelled, nullptr));
    EXPECT_TRUE(shown);
    EXPECT_EQ(cancelled.orientation, 1);
    EXPECT_EQ(HLReadUserParam(section, "orientation", Variant(0)).AsInteger(), 1);
}

} // namespace
} // namespace hl
