/*
 * Supplies the preset values of a week model, tells the shared record dialog how to check its name
 * and usage, and derives working days and week hours from the seven day-model keys. The
 * constructor just stores callbacks in Preset and Steps; they look at the record when they are
 * called. DaysPerWeek and CalculateWeekTotals take their hours from fDays, so ReadDayModels must
 * run first, and again after a day model has changed.
 */
#include "screens/worktimemaster/HLWTWorkmodelWeekEdit.h"

#include "core/qdFuncsGUID.h"
#include "screens/worktimemaster/HLWTWorkmodelDayEdit.h"
#include "worktime/WTDayTotals.h"

#include <cmath>

namespace hl {

namespace {
// Maps weekday 1 to 7 onto the numbered key fields: 1 gives workmodelday1_nr, while 0 or 8 gives
// null. Being a template, it serves const and changeable records alike; for a const record
// decltype yields pointers to const.
template <class TData> auto* DayField(TData& d, int weekday) {
    decltype(&d.workmodelday1_nr) days[] = {&d.workmodelday1_nr, &d.workmodelday2_nr, &d.workmodelday3_nr,
                                            &d.workmodelday4_nr, &d.workmodelday5_nr, &d.workmodelday6_nr,
                                            &d.workmodelday7_nr};
    return weekday >= 1 && weekday <= 7 ? days[weekday - 1] : nullptr;
}
} // namespace

THLWTWorkmodelWeekEdit::THLWTWorkmodelWeekEdit(THLADConnection& connection, const THLUserContext& user)
    : THLWTRecordDialog(connection, user, kWTWorkmodelRights, hlitWorkmodelWeek, "Wochenmodell") {
    Preset = [this] {
        auto& d = Data();
        d.active = d.flextimeactive = d.coretimeactive = d.frametimeactive = d.vacationvalueactive = true;
        for (int w = 1; w <= 7; ++w) SetDay(w, std::string());
    };
    Steps.Name = [this] { return Data().weekmodelname; };
    Steps.NameExists = [this](const std::string& name, const std::string& key) {
        return WTWeekmodelNameExists(Connection(), name, key);
    };
    Steps.NameExistsText = "Ein Wochenmodell mit dem Namen \"%s\" existiert bereits.";
    Steps.UsageCount = [this](const std::string& key) { return CountTotalsOfWeekModel(Connection(), key); };
    Steps.UsageQuestion = "Dieses Wochenmodell wurde bereits %d mal zum Stempeln verwendet.\r\nÄnderungen werden "
                          "sich rückwirkend auf alle Zeitstempel auswirken.\r\n\r\nSind sie sicher das Sie die "
                          "Änderungen übernehmen wollen?";
    Steps.UsageCaption = "Wochenmodell wird bereits verwendet";
    Steps.UsedChanged = [this] { WTRecalculateAllDayTotals(Connection(), User(), Owner, true, 0, 0); };
}

void THLWTWorkmodelWeekEdit::ReadDayModels() {
    fDays = TWTWorkmodeldays::ReadFromDatabase(Connection());
}

const std::string& THLWTWorkmodelWeekEdit::Day(int weekday) const {
    static const std::string none;
    const std::string* field = DayField(Data(), weekday);
    return field ? *field : none;
}

void THLWTWorkmodelWeekEdit::SetDay(int weekday, const std::string& key) {
    // A weekday outside 1 to 7 changes nothing, just as Day then returns an empty string.
    if (auto* field = DayField(Data(), weekday)) *field = WTKeyToCombo(key);
}

bool THLWTWorkmodelWeekEdit::HasDay(int weekday) const {
    const std::string& key = Day(weekday);
    return !key.empty() && key != kWTEmptyKey;
}

int THLWTWorkmodelWeekEdit::DaysPerWeek() const {
    int days = 0;
    // With models on Monday to Friday and a Saturday model of 0 hours the result is 5; a Saturday
    // model of 4 hours makes it 6.
    for (int w = 1; w <= 7; ++w)
        if (HasDay(w) && (w <= 5 || fDays.GetHoursDayByNr(Day(w)) > 0)) ++days;
    return days;
}

void THLWTWorkmodelWeekEdit::CalculateWeekTotals() {
    long double hours = 0;
    for (int w = 1; w <= 7; ++w)
        if (HasDay(w)) hours += fDays.GetHoursDayByNr(Day(w));
    // Rounds once, on the sum and not per day: 38.456 becomes 3845.6, then 3846, then 38.46.
    Data().hoursweek = static_cast<float>(std::round(static_cast<double>(hours) * 100.0) / 100.0);
}

bool THLWTWorkmodelWeekEdit::Required() const {
    return NameValid() && ShortcutValid() && (WeekMode() || (MonthHoursValid() && VacationValueValid()));
}

} // namespace hl
