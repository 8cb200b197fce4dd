#pragma once
// Whose records a list shows: which visibility modes the logged-in user may choose (by the rights that unlock them
// and by what the user leads), the default mode, the captions of the modes, and the rules of the visibility
// toolbar (the buttons it offers per object type, which of them are shown, whether the bar is shown at all, the
// mode it answers and the mode it stores per settings GUID). Plain C++: the user's facts come in as a value.
#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRowVisibility.h"
#include "ui/lists/HLFuncsTreeTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace hl {

class THLADConnection;

// What the rules need to know of the logged-in user.
struct THLVisibilityFacts {
    THLDesktopUser User; // the user with the rights; never asked for an empty right
    bool WorkgroupsActive = false;
    bool LeadsWorkgroup = false;
    bool LeadsProject = false;
    bool SupervisesEmployees = false;
    bool SupervisesVacationRequests = false;
    bool IsAdmin = false; // a built-in administrator
    // The user's workgroups and those the user leads, one name a line, for the buttons' hints.
    std::string WorkgroupNames, LedWorkgroupNames;
    bool Holds(const std::string& right) const { return !right.empty() && User.HasRight(right); }
};
// The facts of the user (the user's rights, the in-charge queries on the connection).
THLVisibilityFacts HLVisibilityFactsOf(const THLDesktopUser& user, THLADConnection* connection = nullptr);
// The facts of the context's user (its rights test) on the connection given, else the context's (without a
// context: the program's logged-in user on the program's connection).
THLVisibilityFacts HLVisibilityFactsOfContext(const THLDesktopContext* context, THLADConnection* connection = nullptr);

// A list's rights at creation: the all and the workgroup right, the in-charge rights empty.
THLVisibilityRights HLListDefaultVisibilityRights();

// --- the list base --------------------------------------------------------------------------------------------
bool HLListVisibilityModeOpen(TqdHLVisibilityMode mode, const THLVisibilityRights& rights,
                              const THLVisibilityFacts& facts);
// The first open mode of: all, workgroup leader, workgroups, project leader, supervisor; else own.
TqdHLVisibilityMode HLListDefaultVisibilityMode(const THLVisibilityRights& rights, const THLVisibilityFacts& facts);
// Whether the visibility menu offers the mode's command (own always).
bool HLListVisibilityMenuOffers(TqdHLVisibilityMode mode, const THLVisibilityRights& rights,
                                const THLVisibilityFacts& facts);
// False without hlopShowFilterVisibility; else whether the user holds one of the rights or is an administrator.
bool HLIsVisibilityFilterButtonVisible(TqdHLTreeOptions options, const THLVisibilityRights& rights,
                                       const THLVisibilityFacts& facts);
// "Arbeitsgruppenleiter", "Vorgesetzter", "Projektleiter", "Arbeitsgruppen", "Alle anzeigen" or "Nur Eigene".
std::string HLVisibilityModeCaption(TqdHLVisibilityMode mode);
// 232 in mode all, else 233.
int HLVisibilityButtonImage(TqdHLVisibilityMode mode);

// --- the visibility toolbar -------------------------------------------------------------------------------------
enum TqdHLShowVisibilityButton : std::uint8_t {
    hltbOwn,
    hltbWorkgroup,
    hltbAll,
    hltbInChargeOfProject,
    hltbInChargeOfWorkgroup,
    hltbInChargeOfEmployee,
};
using TqdHLShowVisibilityButtons = std::uint8_t; // bits of the buttons
constexpr TqdHLShowVisibilityButtons HLVisibilityButton(TqdHLShowVisibilityButton b) {
    return static_cast<TqdHLShowVisibilityButtons>(1u << b);
}
inline constexpr TqdHLShowVisibilityButtons kHLAllVisibilityButtons = 0x3F;

enum TqdHLObjectType : std::uint8_t {
    hlotCustom,
    hlotProject,
    hlotUser,
    hlotTimes,
    hlotClients,
    hlotTodo,
    hlotProjectItem,
    hlotWorkTimes,
    hlotAbsences,
    hlotEmployments,
    hlotVacationRequests,
};
THLVisibilityRights HLVisibilityRightsOfObjectType(TqdHLObjectType type);
// The caption of a button for the object type (may be empty).
std::string HLVisibilityButtonCaption(TqdHLShowVisibilityButton button, TqdHLObjectType type);
// The hint of a button for the object type (may be empty); the workgroup buttons list the facts' workgroup names.
std::string HLVisibilityButtonHint(TqdHLShowVisibilityButton button, TqdHLObjectType type,
                                   const THLVisibilityFacts& facts);
// The mode a button stands for and back.
TqdHLVisibilityMode HLVisibilityModeOfButton(TqdHLShowVisibilityButton button);

// The buttons a bar offers from its creation: all but the supervisor button, which only a user with the work-time
// module gets.
TqdHLShowVisibilityButtons HLDefaultVisibilityButtons(bool worktimeModuleActive);

class THLVisibilityBarPresenter {
public:
    // Offers the default buttons for a user with or without the work-time module (HLDefaultVisibilityButtons).
    explicit THLVisibilityBarPresenter(bool worktimeModuleActive = false);
    TqdHLObjectType ObjectType() const { return fType; }
    // Sets the rights of the object type.
    void SetObjectType(TqdHLObjectType type);
    TqdHLShowVisibilityButtons ShowButtons() const { return fShow; }
    // For projects and clients without project assignments the own button is not offered.
    void SetShowButtons(TqdHLShowVisibilityButtons buttons, bool projectAssignmentsUsed = true);
    THLVisibilityRights Rights;

    bool Offers(TqdHLShowVisibilityButton button) const { return (fShow & HLVisibilityButton(button)) != 0; }
    // Whether the button is shown: its mode is available to the user.
    bool ButtonVisible(TqdHLShowVisibilityButton button, const THLVisibilityFacts& facts) const;
    int VisibleButtonCount(const THLVisibilityFacts& facts) const;
    // Whether the bar is shown: at least two buttons are.
    bool CheckIsVisible(const THLVisibilityFacts& facts) const { return VisibleButtonCount(facts) >= 2; }

    void SetVisibilityMode(TqdHLVisibilityMode mode) { fMode = mode; }
    // The stored mode when its button is shown, else own; for a hidden bar all when the all button is shown, else
    // own when the own button is, else that value.
    TqdHLVisibilityMode VisibilityMode(const THLVisibilityFacts& facts) const;
    std::string VisibilityModeText(const THLVisibilityFacts& facts) const;

    // The mode stored under the settings GUID (section = the GUID, key "visibilitymode"), with the defaults of the
    // bar; without a GUID own when workgroups are active and own is offered, else all.
    void ReadSettings(const TqdMemIniFile& store, const std::string& settingsGuid, const THLVisibilityFacts& facts);
    void WriteSettings(TqdMemIniFile& store, const std::string& settingsGuid, const THLVisibilityFacts& facts) const;
    static void WriteMode(TqdMemIniFile& store, const std::string& settingsGuid, TqdHLVisibilityMode mode);

private:
    TqdHLObjectType fType = hlotCustom;
    TqdHLShowVisibilityButtons fShow;
    TqdHLVisibilityMode fMode = hlvmAll;
};

} // namespace hl
