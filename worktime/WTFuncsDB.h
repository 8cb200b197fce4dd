#pragma once
// Small helpers the work-time computations share for their database reads: the typed value of a named column of
// the current row (a missing column and a null read as the empty text, 0 or false), the "another live row has this
// name" check of the master-data dialogs, and bound parameter lists. Every value from outside is bound.
#include "core/HLDateTime.h"
#include "data/HLFuncsDBCore.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace hl::wtdb {

std::string TextOf(THLADQuery& row, const char* name);
int IntegerOf(THLADQuery& row, const char* name);
double FloatOf(THLADQuery& row, const char* name);
TDateTime DateTimeOf(THLADQuery& row, const char* name);
// True exactly when the column holds the integer 1.
bool FlagOf(THLADQuery& row, const char* name);

// Bound text parameters by name: Params({{"nr", key}, {"name", text}}).
THLDBParams Params(std::initializer_list<std::pair<const char*, std::string>> values);

// True when a live row of the table (storniert is null) other than the one with the given key has the name: the
// first field of the first row found is a non-empty identifier. Names are compared by the database.
bool NameExists(THLADConnection& adc, const char* table, const char* keyColumn, const char* nameColumn,
                const std::string& name, const std::string& nr);

// ":user_nr", ":day" (the date part) and ":nextday" (the day after).
THLDBParams DayParams(const std::string& user_nr, TDateTime itemdate);

// The condition " (<column> = :user0)  OR  (<column> = :user1) ..." for the parts of a ";"-separated user list that
// are valid GUIDs, their values added to params; empty when no part is one.
std::string UserListCondition(const std::string& column, const std::string& user_nrs, THLDBParams& params);

// The first field of the first row as an integer (0 without a row), for the count(*) statements.
int CountOf(THLADConnection& adc, const std::string& sql, const THLDBParams& params);

// Runs the work in one transaction of the connection (a savepoint inside a running one): committed when it
// returns, rolled back when it raises.
template <class F> auto InTransaction(THLADConnection& adc, F&& work) {
    adc.StartTransaction();
    try {
        auto result = work();
        adc.Commit();
        return result;
    } catch (...) {
        adc.Rollback();
        throw;
    }
}

// Runs the statement; a failure is shown (caption "Datenbankfehler") and gives false, as does a statement that
// changed no row.
bool ExecChanged(THLADConnection& adc, const std::string& sql, const THLDBParams& params);

// The acting user's key for the stamp columns; the empty identifier when nobody acts.
std::string ActingNr(const std::string& userNr);

// Makes the user the value of the connection's ":hluser_nr" macro for the life of the scope, then restores the
// previous value.
class TActingUserScope {
public:
    TActingUserScope(THLADConnection& adc, const std::string& userNr) : fConnection(adc), fPrevious(adc.HLUserNr) {
        adc.HLUserNr = userNr;
    }
    ~TActingUserScope() { fConnection.HLUserNr = fPrevious; }
    TActingUserScope(const TActingUserScope&) = delete;
    TActingUserScope& operator=(const TActingUserScope&) = delete;

private:
    THLADConnection& fConnection;
    std::string fPrevious;
};

// Raised inside a transaction to roll it back after a step failed; its text has been shown already (or needs no
// showing).
class TRollback : public std::runtime_error {
public:
    TRollback() : std::runtime_error("rollback") {}
};

// Runs the statement and gives the number of rows it changed; a database error is shown (caption
// "Datenbankfehler") and raised on as TRollback.
std::int64_t ExecRows(THLADConnection& adc, const std::string& sql, const THLDBParams& params);
// ExecRows that raises TRollback also when no row changed.
void ExecOneOrMore(THLADConnection& adc, const std::string& sql, const THLDBParams& params);

// InTransaction that answers false when the work raised TRollback (after the rollback).
template <class F> bool InTransactionOrFalse(THLADConnection& adc, F&& work) {
    try {
        return InTransaction(adc, std::forward<F>(work));
    } catch (const TRollback&) {
        return false;
    }
}

} // namespace hl::wtdb
