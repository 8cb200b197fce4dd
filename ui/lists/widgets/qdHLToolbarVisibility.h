#pragma once
// The visibility toolbar (TqdHLToolbarVisibility): grouped check buttons with which the user chooses whose records
// a screen shows. Each button is shown only when the user may use its mode; the bar hides itself with fewer than
// two buttons; the choice is stored per settings GUID. The rules are THLVisibilityBarPresenter
// (ui/lists/HLFuncsTreeVisibility.h).
#include "core/HLHook.h"
#ifndef Q_MOC_RUN // the rules' headers are beyond what moc parses
#include "ui/lists/HLFuncsTreeVisibility.h"
#endif

#include <QToolBar>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;

namespace hl {

class TqdHLToolbarVisibility : public QToolBar {
    Q_OBJECT
public:
    // The bar acts for the context's user (without one: the program's logged-in user): his work-time module decides
    // the default buttons, his facts the visible ones unless VisibilityFacts is set.
    explicit TqdHLToolbarVisibility(QWidget* parent = nullptr, std::shared_ptr<const THLDesktopContext> context = {});
    ~TqdHLToolbarVisibility() override;

    const std::shared_ptr<const THLDesktopContext> Context;
    THLADConnection* Connection = nullptr; // the in-charge queries' connection; null: the context's
    THLVisibilityBarPresenter Presenter;
    std::string SettingsGUID; // a single blank assigns a new GUID (SetSettingsGUID)
    void SetSettingsGUID(const std::string& guid);
    TqdMemIniFile* Store = nullptr; // the logged-in user's parameters when null
    // By default the context user's.
    std::function<THLVisibilityFacts()> VisibilityFacts = [this] {
        return HLVisibilityFactsOfContext(Context.get(), Connection);
    };
    // What a click does after the mode changed; none: a click changes nothing (the pressed button goes back).
    std::optional<THLHook<void()>> OnButtonClick;

    TqdHLVisibilityMode VisibilityMode() const { return Presenter.VisibilityMode(Facts()); }
    void SetVisibilityMode(TqdHLVisibilityMode mode);
    // Reads the stored mode, shows the buttons the user may use, hides the bar with fewer than two.
    void ReadSettings();
    void WriteSettings();
    void Displaystatus();
    QAction* Button(TqdHLShowVisibilityButton button) const { return fButtons[button]; }

private:
    THLVisibilityFacts Facts() const;
    TqdMemIniFile* ParamStore() const;
    std::array<QAction*, 6> fButtons{};
    // The mode the bar last showed, stored as soon as it changes. Empty while the bar never showed.
    std::optional<TqdHLVisibilityMode> fShownMode;
};

} // namespace hl
