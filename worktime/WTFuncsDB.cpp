/*
 * Turns nullable database columns into plain values, builds bound parameter lists and runs
 * statements for the work-time code. The typed readers share one field lookup, so a missing column
 * and a null end alike. Writes come in two styles: ExecChanged reports a failure as false, while
 * ExecRows and ExecOneOrMore raise TRollback, which InTransaction answers with a rollback and
 * InTransactionOrFalse turns into false.
 */
#include "worktime/WTFuncsDB.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"

namespace hl::wtdb {

namespace {
const THLDBField* Value(THLADQuery& row, const char* name) {
    const THLDBField* f = row.FindField(name);
    return f && !f->IsNull() ? f : nullptr;
}
} // namespace

std::string TextOf(THLADQuery& row, const char* name) {
    const THLDBField* f = Value(row, name);
    return f ? f->AsString() : std::string();
}
int IntegerOf(THLADQuery& row, const char* name) {
    const THLDBField* f = Value(row, name);
    return f ? f->AsInteger() : 0;
}
double FloatOf(THLADQuery& row, const char* name) {
    const THLDBField* f = Value(row, name);
    return f ? f->AsFloat() : 0;
}
TDateTime DateTimeOf(THLADQuery& row, const char* name) {
    const THLDBField* f = Value(row, name);
    return f ? f->AsDateTime() : 0;
}
bool FlagOf(THLADQuery& row, const char* name) {
    return IntegerOf(row, name) == 1;
}

THLDBParams Params(std::initializer_list<std::pair<const char*, std::string>> values) {
    return THLDBParams::Texts(values);
}

// Table and column names become part of the statement text, so they must be constants of the
// program; only name and nr are bound. Excluding the row's own key lets a row be saved again under
// its unchanged name.
bool NameExists(THLADConnection& adc, const char* table, const char* keyColumn, const char* nameColumn,
                const std::string& name, const std::string& nr) {
    const std::string sql = std::string("select ") + keyColumn + " from " + table + " where storniert is null and " +
                            nameColumn + " = :name and " + keyColumn + " <> :nr";
    const std::string found =
        HLDBOpenSQLFieldValue(&adc, sql, Params({{"name", name}, {"nr", nr}}), std::string(), std::string(), true);
    return HLCheckGuidNotEmpty(found);
}

// The pair suits a half-open range: 5 March 14:30 gives day = 5 March 0:00 and nextday = 6 March
// 0:00.
THLDBParams DayParams(const std::string& user_nr, TDateTime itemdate) {
    THLDBParams p;
    p.Add("user_nr", Variant(user_nr));
    p.SetDateTime("day", DateOf(itemdate));
    p.SetDateTime("nextday", DateOf(itemdate) + 1);
    return p;
}

// The parts are joined by OR without outer brackets, so a caller that adds an AND must bracket the
// result. Numbers go to valid parts only: "A;x;B" with A and B valid gives :user0 and :user1.
std::string UserListCondition(const std::string& column, const std::string& user_nrs, THLDBParams& params) {
    std::string condition;
    int n = 0;
    std::size_t start = 0;
    while (!user_nrs.empty() && start <= user_nrs.size()) {
        const std::size_t at = user_nrs.find(';', start);
        const std::string part = user_nrs.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (IsValidGUID(part)) {
            const std::string name = "user" + std::to_string(n++);
            params.Add(name, Variant(part));
            condition += (condition.empty() ? "" : " OR ") + std::string(" (") + column + " = :" + name + ") ";
        }
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return condition;
}

int CountOf(THLADConnection& adc, const std::string& sql, const THLDBParams& params) {
    return HLDBOpenSQLFieldValue(&adc, sql, params, std::string(), 0, true);
}

// Inside InTransaction a false from here does not undo earlier steps, because a work function that
// returns normally is committed; ExecRows is the one that forces the rollback.
bool ExecChanged(THLADConnection& adc, const std::string& sql, const THLDBParams& params) {
    std::int64_t rows = 0;
    try {
        HLDBExecuteParams(sql, rows, &adc, params);
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
        return false;
    }
    return rows > 0;
}

std::int64_t ExecRows(THLADConnection& adc, const std::string& sql, const THLDBParams& params) {
    std::int64_t rows = 0;
    try {
        HLDBExecuteParams(sql, rows, &adc, params);
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
        throw TRollback();
    }
    return rows;
}

void ExecOneOrMore(THLADConnection& adc, const std::string& sql, const THLDBParams& params) {
    // Zero changed rows roll back without a message, unlike a database error, which ExecRows has
    // already shown.
    if (ExecRows(adc, sql, params) <= 0) throw TRollback();
}

std::string ActingNr(const std::string& userNr) {
    return userNr.empty() ? std::string(HLEmptyGuid) : userNr;
}

} // namespace hl::wtdb
