/*
 * Checks two rules of the selection dialogs as plain functions, without opening a window: what the
 * count label and the OK button show for a result, and when the button for a new record appears.
 * Both tests are tables of inputs and expected answers.
 */
#include "ui/lists/qdHLPickerDialogRules.h"

#include <gtest/gtest.h>

using namespace hl;

namespace {

TEST(SelectionDialogRules, CountLabelAndOk) {
    // OK needs a row and a selection together. A selection reported with 0 rows leaves it
    // disabled, and the count text is still built while its label is hidden.
    const struct {
        int Rows;
        bool Selected;
        const char* Text;
        bool Visible, Ok;
    } cases[] = {{0, false, "Gefundene Kunden: 0", false, false},
                 {0, true, "Gefundene Kunden: 0", false, false},
                 {3, false, "Gefundene Kunden: 3", true, false},
                 {3, true, "Gefundene Kunden: 3", true, true}};
    for (const auto& c : cases) {
        const THLSelectionDialogState state = HLSelectionDialogState("Kunden", c.Rows, c.Selected);
        EXPECT_EQ(state.CountText, c.Text);
        EXPECT_EQ(state.CountVisible, c.Visible) << c.Rows;
        EXPECT_EQ(state.OkEnabled, c.Ok) << c.Rows << c.Selected;
    }
}

TEST(SelectionDialogRules, NewButtonOnlyInTheDesktopClient) {
    // Path, extension and letter case do not matter, but the name must match as a whole:
    // "horalogx" is refused.
    const struct {
        const char* Program;
        bool Client;
    } programs[] = {{"horalog", true},      {"/opt/hl/HoraLog.exe", true}, {"horasync", false},
                    {"horasyncsvc", false}, {"horasyncctl", false},        {"horalogx", false}};
    for (const auto& p : programs) {
        EXPECT_EQ(HLIsDesktopClientProgram(p.Program), p.Client) << p.Program;
        EXPECT_EQ(HLSelectionNewButtonVisible(true, p.Program, false, true), p.Client) << p.Program;
    }
    // Each of the three calls changes one condition of the visible case, so each condition alone
    // can hide the button.
    EXPECT_FALSE(HLSelectionNewButtonVisible(false, "horalog", false, true));
    EXPECT_FALSE(HLSelectionNewButtonVisible(true, "horalog", true, true));
    EXPECT_FALSE(HLSelectionNewButtonVisible(true, "horalog", false, false));
}

} // namespace
