#pragma once
// The clock-stamp pair dialog "Ändern Kommt/Geht", headless: the pair of one employee's come and go stamps with
// the day, the times, the workplace and the comment; what is known of the day (the facts of the full-day entry);
// the state the dialog shows (the panels by the rights, the first problem, the information line, the valid fields,
// the save button) and the save: the overlap and future checks, the log of a stamp moved to another day, the two
// writes (a go time without a go stamp closes the pair with a new one), the day totals and the broadcasts.
#include "core/HLDateTime.h"
#include "funcs/HLFuncsRequestContext.h"
#include "screens/worktime/HLWTFullDayEntry.h"
#include "worktime/records/WTObjectsStamps.h"

#include <functional>
#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;
class TSysConfiguration;

struct THLWTPairInput {
    std::string user_nr, workplace_nr, comment;
    TDateTime date = 0;         // whole day
    TDateTime come = 0, go = 0; // times of day; a go of 0: none
    bool operator==(const THLWTPairInput&) const = default;
};

struct THLWTPairState {
    std::string Caption; // "Ändern Kommt/Geht", " (*)" while changed
    bool UserEnabled = false, DetailEnabled = false, EditUserEnabled = false;
    bool DayEnabled = true; // the day, the times, the day buttons and the workplace (off in a closed month)
    std::string Error;      // the first problem; empty: none
    std::string Info;       // the information line
    bool EntryAllowed = false, ShowClosed = false;
    double WorkHours = 0;
    bool UserValid = false, DateValid = false, ComeValid = false, GoValid = false, WorkplaceValid = false;
    bool SaveEnabled = false;
    bool operator==(const THLWTPairState&) const = default;
};

// The state for the entry on the day's facts, for the acting user (changed: a stamp differs from its state as read).
THLWTPairState HLWTPairStatus(const THLWTPairInput& in, const THLWTFullDayFacts& facts, const THLUserContext& acting,
                              bool changed);

class THLWTPairEdit {
public:
    THLWTPairEdit(THLADConnection& connection, const THLUserContext& user, const TSysConfiguration& sys);
    THLADConnection& Connection() const { return fConnection; }

    // Reads the come stamp and, with a key, the go stamp; the entry takes the employee (the logged-in user when
    // none), the day, the times, the workplace and the comment from them. Reads the day's facts.
    bool LoadPair(const std::string& user_nr, const std::string& come_nr, const std::string& go_nr, TDateTime date);
    // The facts of the entry's employee and day: for another day than the last read, or when forced.
    void ReadDayInfo(const THLWTPairInput& in, bool force);
    const THLWTFullDayFacts& Facts() const { return fFacts; }
    const THLWTPairInput& Loaded() const { return fLoaded; }

    // The entry into the stamps; true when one of them changed. Without the right to change the day, the times and
    // the workplace only the comment is taken.
    bool Apply(const THLWTPairInput& in);
    THLWTPairState State(const THLWTPairInput& in);
    // The checks and the writes; true when the stamps were written. Messages go through the interaction interface.
    bool Save(const THLWTPairInput& in);
    // The key of the day total written by the last save.
    std::string Worktimetotal_nr;

    std::function<TDateTime()> Now = [] { return ::hl::Now(); }; // the clock of the future check
    const TWTWorktimestampData& Come() const { return fCome.fields; }
    const TWTWorktimestampData& Go() const { return fGo.fields; }

private:
    bool DetailAllowed(const std::string& user_nr) const;
    THLADConnection& fConnection;
    const THLUserContext& fUser;
    const TSysConfiguration& fSys;
    THLUserRequest fRequest; // the stamps act for the window's user
    TWTObjectWorktimestampDB fCome, fGo;
    std::string fComeJSON, fGoJSON;
    THLWTPairInput fLoaded;
    THLWTFullDayFacts fFacts;
    TDateTime fFactsDate = -1;
    std::string fFactsUser;
};

} // namespace hl
