/*
 * Builds the exclusive check buttons for choosing whose records a screen shows and leaves the
 * rules about modes to Presenter. A click with a hook set, SetVisibilityMode and ReadSettings
 * change the presenter first and then call Displaystatus, which brings the buttons in line with it
 * and stores a changed mode. SettingsGUID, and Store where one is wanted, therefore have to be set
 * before the first of these calls.
 */
#include "ui/lists/widgets/qdHLToolbarVisibility.h"

#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsGUID.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QAction>
#include <QActionGroup>

#include <utility>

namespace hl {

TqdHLToolbarVisibility::TqdHLToolbarVisibility(QWidget* parent, std::shared_ptr<const THLDesktopContext> context)
    : QToolBar(parent), Context(std::move(context)), Presenter(HLContextUser(Context).WorktimeModuleActive) {
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* group = new QActionGroup(this);
    // Left to right: own, supervisor, project leader, workgroup leader, workgroups, all.
    for (TqdHLShowVisibilityButton b :
         {hltbOwn, hltbInChargeOfEmployee, hltbInChargeOfProject, hltbInChargeOfWorkgroup, hltbWorkgroup, hltbAll}) {
        QAction* action = addAction(HLQ(HLVisibilityButtonCaption(b, Presenter.ObjectType())));
        action->setCheckable(true);
        group->addAction(action);
        fButtons[b] = action;
        HLConnect(action, &QAction::triggered, this, [this, b] {
            // Qt has already checked the pressed action when triggered arrives, so the checks must
            // be set again from the unchanged mode.
            if (!OnButtonClick) {
                Displaystatus(); // the pressed button goes back
                return;
            }
            // Mode and buttons are up to date before the hook runs, so a hook that reloads the
            // records reads the new mode.
            Presenter.SetVisibilityMode(HLVisibilityModeOfButton(b));
            Displaystatus();
            (*OnButtonClick)();
        });
    }
}

// Nothing is stored here: the mode was written when it was shown, and the store may be gone with the owner.
TqdHLToolbarVisibility::~TqdHLToolbarVisibility() = default;

void TqdHLToolbarVisibility::SetSettingsGUID(const std::string& guid) {
    SettingsGUID = guid == " " ? CreateGUIDString() : guid;
}

THLVisibilityFacts TqdHLToolbarVisibility::Facts() const {
    // VisibilityFacts may be replaced but not emptied: calling an empty std::function throws
    // std::bad_function_call.
    return VisibilityFacts();
}

TqdMemIniFile* TqdHLToolbarVisibility::ParamStore() const {
    return Store ? Store : HLUserParamStore();
}

void TqdHLToolbarVisibility::SetVisibilityMode(TqdHLVisibilityMode mode) {
    Presenter.SetVisibilityMode(mode);
    Displaystatus();
}

void TqdHLToolbarVisibility::ReadSettings() {
    // Without a store the presenter reads from this empty one, so reading still ends in a mode and
    // a display.
    static const TqdMemIniFile empty;
    const TqdMemIniFile* store = ParamStore();
    Presenter.ReadSettings(store ? *store : empty, SettingsGUID, Facts());
    Displaystatus();
}

void TqdHLToolbarVisibility::WriteSettings() {
    if (TqdMemIniFile* store = ParamStore()) Presenter.WriteSettings(*store, SettingsGUID, Facts());
}

void TqdHLToolbarVisibility::Displaystatus() {
    const THLVisibilityFacts facts = Facts();
    const TqdHLVisibilityMode mode = Presenter.VisibilityMode(facts);
    // An empty fShownMode differs from every mode, so the first display writes too; a later one
    // with the same mode leaves the store alone.
    if (fShownMode != mode) {
        fShownMode = mode;
        if (TqdMemIniFile* store = ParamStore()) THLVisibilityBarPresenter::WriteMode(*store, SettingsGUID, mode);
    }
    // Runs over the enum values, which index fButtons, not over the left-to-right order of the
    // constructor.
    for (int b = hltbOwn; b <= hltbInChargeOfEmployee; ++b) {
        const auto button = static_cast<TqdHLShowVisibilityButton>(b);
        fButtons[b]->setText(HLQ(HLVisibilityButtonCaption(button, Presenter.ObjectType())));
        fButtons[b]->setToolTip(HLQ(HLVisibilityButtonHint(button, Presenter.ObjectType(), facts)));
        fButtons[b]->setVisible(Presenter.ButtonVisible(button, facts));
        // Must follow setVisible: a hidden button is not checked, even when the mode is its own.
        fButtons[b]->setChecked(HLVisibilityModeOfButton(button) == mode && fButtons[b]->isVisible());
    }
    setVisible(Presenter.CheckIsVisible(facts));
}

} // namespace hl
