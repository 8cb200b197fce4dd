#pragma once
// The texts and the state filter the work-model and calendar lists share: hours as "8 h" / "7,500 h", a time
// range as "07:00-16:00", hours and minutes in the shortest number form, and the filter by active state
// ("Alle Anzeigen", "Nur Aktive", "nur Inaktive") with its drop-down menu, its button caption and picture, its SQL
// condition and its user parameter "FilterState"; and the soft delete of a row. Plain C++.
#include "core/HLDateTime.h"
#include "ui/lists/HLFuncsTreeCommands.h"
#include "ui/lists/HLFuncsTreeSQL.h"

#include <string>

namespace hl {

class THLADConnection;
class TqdMemIniFile;

// "update <table> set storniert = :now, lastchange = :utcnow, storniertvon_nr = :hluser_nr where <key column> =
// <key> and storniert is null", the key bound, errors shown; true when it ran.
bool WTSoftDeleteRow(THLADConnection& connection, const std::string& table, const std::string& keyColumn,
                     const std::string& key);

// "%.3f h" in the user's format with every ",000" removed; a single blank for a negative value.
std::string WTHoursText(double hours);
// "hh:nn-hh:nn"; a single blank when either end is 0.
std::string WTTimeRangeText(TDateTime from, TDateTime till);
// Above 0: the value in the shortest number form followed by the unit (" h", " min"); else a single blank.
std::string WTAmountText(double value, const std::string& unit);

enum TWTFilterState : int { wtfsAll, wtfsActive, wtfsInactive };

// The filter by active state of a list; its three commands follow the drop-down command.
struct TWTStateFilter {
    int MenuCommand = -1; // the drop-down button; its three items are MenuCommand + 1 .. + 3
    std::string Caption;  // the button's caption while no filter state was chosen ("Tagesmodelle")
    TWTFilterState State = wtfsAll;

    std::string StateText() const; // "Alle Anzeigen", "Nur Aktive", "nur Inaktive"
    int Image() const { return State == wtfsAll ? 35 : 124; }
    // The drop-down: without captions on the toolbar a title "Anzeigefilter" first; then the radio items.
    THLMenuItems Menu(bool toolbarCaptions) const;
    // One of the three item commands: the state taken over (true: read the list again).
    bool Execute(int command);
    // "<alias>.active = 1" or "= 0" added while a state is chosen.
    void AddCondition(THLListSQL& sql, const std::string& alias) const;
    void Read(const TqdMemIniFile& store, const std::string& section);
    void Write(TqdMemIniFile& store, const std::string& section) const;
};

} // namespace hl
