// The keys of the simple and the record dialogs and the design-size limit.
#include "ui/lists/HLFuncsBaseForms.h"

#include <gtest/gtest.h>

namespace hl {

TEST(BaseForms, Keys) {
    // Default button state; the variants below each change just what their cases depend on.
    THLFormButtons open;
    THLFormButtons hiddenPanel;
    hiddenPanel.PanelVisible = false;
    THLFormButtons okDisabled;
    okDisabled.OkEnabled = false;
    THLFormButtons inEdit;
    // Serves two rules of the record dialog: Shift+Enter saves and starts a new record, and Escape
    // does nothing while the focus is in an edit or list.
    inEdit.FocusInEditOrList = true;
    inEdit.SaveAndNewEnabled = true;
    const struct {
        bool Record;
        THLFormKey Key;
        bool Shift, Ctrl;
        THLFormButtons Buttons;
        THLFormAction Action;
    } cases[] = {
        {false, hlfkF1, false, false, open, hlfaHelp},
        {false, hlfkEnter, false, true, open, hlfaOk},
        {false, hlfkEnter, false, false, open, hlfaNone},
        {false, hlfkEnter, false, true, hiddenPanel, hlfaNone}, // a dialog shown without its button panel
        {false, hlfkEnter, false, true, okDisabled, hlfaNone},
        {false, hlfkEscape, false, false, open, hlfaCancel},
        {false, hlfkEscape, false, false, hiddenPanel, hlfaNone},
        {true, hlfkEnter, false, true, open, hlfaOk},
        {true, hlfkEnter, true, false, inEdit, hlfaSaveAndNew},
        {true, hlfkEnter, true, true, inEdit, hlfaSaveAndNew},
        {true, hlfkEnter, true, true, open, hlfaOk}, // save and new is disabled: Ctrl+Enter still saves
        {true, hlfkEnter, true, false, open, hlfaNone},
        {true, hlfkEnter, false, true, okDisabled, hlfaNone},
        {true, hlfkEscape, false, false, open, hlfaCancel},
        {true, hlfkEscape, false, false, inEdit, hlfaNone},
        {true, hlfkF1, false, false, inEdit, hlfaHelp},
    };
    // The index is printed on failure, since the cases have no names; it counts from 0 in table
    // order.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // Record selects the function under test, so the same key can be expected to act
        // differently in the two dialogs.
        EXPECT_EQ(c.Record ? HLRecordDialogKeyAction(c.Key, c.Shift, c.Ctrl, c.Buttons)
                           : HLBaseDialogKeyAction(c.Key, c.Shift, c.Ctrl, c.Buttons),
                  c.Action)
            << i;
    }
}

TEST(BaseForms, DesignSizeAndRecordState) {
    // Both measures are above the limit and are cut in place to 1000 and 700; the second pair lies
    // below it, and its width has to come back unchanged.
    int w = 1200, h = 800;
    HLLimitDialogDesignSize(w, h);
    EXPECT_EQ(w, 1000);
    EXPECT_EQ(h, 700);
    w = 450;
    h = 312;
    HLLimitDialogDesignSize(w, h);
    EXPECT_EQ(w, 450);
    THLRecordEditState state;
    // The state compares against the text stored here: the same text counts as unmodified, and a
    // single changed value as modified.
    state.SetUnmodified("{\"a\":1}");
    EXPECT_FALSE(state.Modified("{\"a\":1}"));
    EXPECT_TRUE(state.Modified("{\"a\":2}"));
}

} // namespace hl
