#include "screens/worktimemaster/HLWTMasterTexts.h"

#include "core/HLFormatSettings.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLFuncsDBCoreSQL.h"

#include <algorithm>
#include <cstdio>

namespace hl {

bool WTSoftDeleteRow(THLADConnection& connection, const std::string& table, const std::string& keyColumn,
                     const std::string& key) {
    THLDBParams p;
    p.Add("nr", Variant(key));
    return HLDBExecSql(&connection,
                       "update " + table +
                           " set storniert = :now , lastchange = :utcnow , storniertvon_nr = :hluser_nr "
                           "where " +
                           keyColumn + " = :nr and storniert is null",
                       p, true);
}

std::string WTHoursText(double hours) {
    if (hours < 0) return " ";
    std::string text = FloatToStrF(hours, 3, false) + " h";
    const std::string zeros = std::string(1, FormatSettings().DecimalSeparator) + "000";
    for (std::size_t at = text.find(zeros); at != std::string::npos; at = text.find(zeros)) text.erase(at, 4);
    return text;
}

std::string WTTimeRangeText(TDateTime from, TDateTime till) {
    if (from == 0 || till == 0) return " ";
    return FormatDateTime("hh:nn", from) + "-" + FormatDateTime("hh:nn", till);
}

std::string WTAmountText(double value, const std::string& unit) {
    if (value <= 0) return " ";
    return FloatToStr(value) + unit;
}

std::string TWTStateFilter::StateText() const {
    switch (State) {
    case wtfsActive:
        return "Nur Aktive";
    case wtfsInactive:
        return "nur Inaktive";
    default:
        return "Alle Anzeigen";
    }
}

THLMenuItems TWTStateFilter::Menu(bool toolbarCaptions) const {
    THLMenuItems items;
    if (!toolbarCaptions) HLMenuInsertTitle(items, "Anzeigefilter");
    items.push_back(HLMenuItem("Alle Anzeigen", MenuCommand + 1, std::string(), State == wtfsAll, 1));
    items.push_back(HLMenuSeparator());
    items.push_back(HLMenuItem("Nur Aktive", MenuCommand + 2, std::string(), State == wtfsActive, 1));
    items.push_back(HLMenuItem("nur Inaktive", MenuCommand + 3, std::string(), State == wtfsInactive, 1));
    return items;
}

bool TWTStateFilter::Execute(int command) {
    if (command <= MenuCommand || command > MenuCommand + 3) return false;
    State = static_cast<TWTFilterState>(command - MenuCommand - 1);
    return true;
}

void TWTStateFilter::AddCondition(THLListSQL& sql, const std::string& alias) const {
    if (State == wtfsAll) return;
    sql.SQL = SQLAddWhere(sql.SQL, alias + ".active = " + std::string(State == wtfsActive ? "1" : "0"));
}

void TWTStateFilter::Read(const TqdMemIniFile& store, const std::string& section) {
    State = static_cast<TWTFilterState>(std::clamp<std::int64_t>(store.ReadInteger(section, "FilterState", 0), 0, 2));
}

void TWTStateFilter::Write(TqdMemIniFile& store, const std::string& section) const {
    store.WriteString(section, "FilterState", std::to_string(static_cast<int>(State)));
}

} // namespace hl
