#pragma once
// The lists the user dialog embeds from areas that stand on the user area (the time entries of "Erfasste Zeiten",
// the work-time lists of "Arbeitszeiterfassung"): whatever links those areas installs one factory per list; a page
// or tab whose list has no factory is not shown.
#ifndef Q_MOC_RUN
#include "screens/users/HLUserEditWorktime.h"
#endif

#include "core/HLHook.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace hl {

class THLADConnection;
class THLUserContext;
struct THLDesktopContext;

// One embedded list: its widget (the page that takes it owns it) and its read for the filter; the vacation
// accounts also give the year of the selected account (0: none) and call back when the selection changes; the
// absences give the number of their entries. A list that gives none of these reads nothing, has no year, never
// calls back and has no entries.
struct THLUserEditEmbeddedList {
    QWidget* Widget = nullptr;
    std::function<void(const THLUserEditListFilter&)> Read = [](const THLUserEditListFilter&) {};
    std::function<int()> SelectedYear = [] { return 0; };
    std::function<void(std::function<void()>)> OnSelectionChanged = [](const std::function<void()>&) {};
    std::function<int()> EntryCount = [] { return 0; };
};

// What a factory builds the list with: the dialog's connection and context (empty: nobody) and the
// acting user (outlives the list).
struct THLUserEditListArgs {
    THLADConnection* Connection = nullptr;
    std::shared_ptr<const THLDesktopContext> Context;
    const THLUserContext* User = nullptr;
    QWidget* Parent = nullptr;
};

struct THLUserEditListFactory {
    std::optional<THLHook<THLUserEditEmbeddedList(const THLUserEditListArgs&)>> Create;
    std::string ViewRight; // the right to view the list; empty: none needed
    explicit operator bool() const { return Create.has_value(); }
};

// The stamp cards of the work-time settings behind the button "Stempelkarten bearbeiten" (no button without it):
// opened over the dialog (Parent) for the acting user; the button only for
// holders of Right (empty: everyone).
struct THLUserEditStampcardsEditor {
    std::optional<THLHook<void(const THLUserEditListArgs&)>> Open;
    std::string Right;
    explicit operator bool() const { return Open.has_value(); }
};

struct THLUserEditEmbeddedLists {
    THLUserEditListFactory Times; // "Erfasste Zeiten"
    THLUserEditListFactory DayTotals, Worktimestamps, Employments, Overtimeaccounts, Vacationaccounts, Absences,
        Vacationrequests;
    THLUserEditStampcardsEditor Stampcards;
};
THLUserEditEmbeddedLists& HLUserEditEmbeddedLists();

} // namespace hl
