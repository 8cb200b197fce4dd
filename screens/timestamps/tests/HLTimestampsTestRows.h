#pragma once
// Rows of the time-entry list as its query gives them, for tests without a database: one hour from 8 to 9 on each
// of the days of March 2024, project "Haus", comment "Tag <day>", key "{T<day>}".
#include "core/HLDateTime.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "screens/timestamps/HLTimestampsRows.h"

#include <initializer_list>
#include <string>

namespace hl::test::timestamps {

inline void HourRows(THLMemTable& rows, const std::string& user, std::initializer_list<int> days, int accountmode) {
    for (const THLReadColumn& c : HLTimestampRowColumns()) rows.AddFieldDef(c.Name, c.Type);
    rows.CreateDataSet();
    for (int day : days) {
        rows.Insert();
        rows.FieldByName("user_nr").SetAsString(user);
        rows.FieldByName("times_nr").SetAsString("{T" + std::to_string(day) + "}");
        rows.FieldByName("project_nr").SetAsString("{P}");
        rows.FieldByName("parent_project_nr").SetAsString("{P}");
        rows.FieldByName("projectname").SetAsString("Haus");
        rows.FieldByName("comment").SetAsString("Tag " + std::to_string(day));
        rows.FieldByName("fromtime").SetAsDateTime(EncodeDateTime(2024, 3, day, 8, 0, 0));
        rows.FieldByName("tilltime").SetAsDateTime(EncodeDateTime(2024, 3, day, 9, 0, 0));
        rows.FieldByName("minutesneeded").SetAsInteger(60);
        rows.FieldByName("accountmode").SetAsInteger(accountmode);
        rows.Post();
    }
}

} // namespace hl::test::timestamps
