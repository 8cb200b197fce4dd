/*
 * Builds the insert that creates a work-time row, joining the pair's table and key column with
 * values found through the record's field table. Add grows the column list, the placeholder list
 * and the parameters in step, then runs them as one statement. The two helpers beside it read the
 * same field table, and the closing function passes start-up registration on to the stamp and
 * master records.
 */
#include "worktime/records/WTObjects.h"

#include "core/HLRunTime.h"
#include "core/datefuncZone.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "model/HLObjectMapping.h"

namespace hl {

namespace wtobjects {

std::string Add(THLObject& object, const THLPairDef& pair, std::span<const std::string_view> addColumns,
                TDateTime created) {
    // A newly drawn key goes into the object before the insert runs, so it stays there even when
    // the insert raises.
    if (object.UUID().empty()) object.SetUUID(CreateGUIDString());
    const THLRecordType& type = object.DataTypeInfo();
    THLDBParams params;
    std::string columns;
    std::string values;
    // The next parameter's name, with its column appended to the insert.
    const auto next = [&](std::string_view column) {
        // The count is taken before the caller adds its value, so the names run wtcol0, wtcol1 and
        // so on; each call needs exactly one added parameter after it, or two columns would share
        // a name.
        const std::string name = "wtcol" + std::to_string(params.Count());
        columns += (columns.empty() ? "" : ", ") + std::string(column);
        values += (values.empty() ? ":" : ", :") + name;
        return name;
    };
    const auto text = [&](std::string_view column, const std::string& value) {
        params.Add(next(column), Variant(value));
    };
    const auto dateTime = [&](std::string_view column, TDateTime value) { params.SetDateTime(next(column), value); };

    text(pair.KeyColumn, object.UUID());
    for (std::string_view name : addColumns)
        if (const THLFieldDef* f = type.FindField(name); f && f->Kind == THLFieldKind::Text)
            text(f->ColumnName(), f->TextOf(object.DataFields()));
    const std::string& user = object.ActingUser().UserNr;
    if (type.FindField("lastchange")) dateTime("lastchange", NowUTC());
    if (type.FindField("lastchangeby_nr")) text("lastchangeby_nr", user);
    text("creator_nr", user);
    dateTime("date_created", created);

    THLADQuery q(HLDBConnectionOrMain(object.adc));
    q.SQL = "insert into " + std::string(pair.Table) + " (" + columns + ") values (" + values + ")";
    q.Params = params;
    q.ExecSQL();
    return object.UUID();
}

// With "year" and an empty replacement, a holiday calendar's list runs from calendarname straight
// to state.
std::string ObjectColumnsReplacing(const THLRecordType& type, std::string_view field, std::string_view replacement) {
    std::string out;
    for (const THLFieldDef& f : type.Fields) {
        if (f.IsLocal() || f.IsReadOnly()) continue;
        const std::string_view column = SameText(f.Name, field) ? replacement : f.ColumnName();
        if (column.empty()) continue;
        if (!out.empty()) out += ',';
        out += column;
    }
    return out;
}

int CheckNotEmpty(const THLObject& object, std::initializer_list<std::string_view> fields) {
    for (std::string_view name : fields) {
        const THLFieldDef* f = object.DataTypeInfo().FindField(name);
        // A name that the record type does not have counts as empty too.
        if (!f || f->TextOf(object.DataFields()).empty()) return 4;
    }
    return 0;
}

} // namespace wtobjects

void WTRegisterObjects() {
    WTRegisterStampObjects();
    WTRegisterMasterObjects();
}

} // namespace hl
