#pragma once
// Helpers shared by the task, history and project-check operations: bound parameters, one-row reads, the
// switches of the settings, the acting user and the transaction around a multi-row change. Internal to model/.
#include "core/HLVariant.h"
#include "data/HLFuncsDBCoreTypes.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace hl {

class THLADConnection;
class THLADQuery;
class TSysConfiguration;
class TConfiguration;
class THLUserContext;

namespace taskdetail {

THLDBParams P(std::initializer_list<std::pair<const char*, Variant>> values);
// A date-time parameter; 0 binds null when zeroIsNull.
void AddDate(THLDBParams& params, const char* name, TDateTime value, bool zeroIsNull = false);

// One statement with the database error shown; false when it failed.
bool Exec(THLADConnection* c, const std::string& sql, const THLDBParams& params);
// Calls row for the first row of the query (database error shown); false when there is none or the query failed.
bool FirstRow(THLADConnection* c, const std::string& sql, const THLDBParams& params,
              const std::function<void(THLADQuery&)>& row);
// The first field of the first row as text / number; the default when there is no row, it is null or the read
// failed.
std::string ReadText(THLADConnection* c, const std::string& sql, const THLDBParams& params);
int ReadInt(THLADConnection* c, const std::string& sql, const THLDBParams& params, int def = 0);
// A field of the row as a number; 0 for null.
int IntField(THLADQuery& q, const char* name);

// A switch of the system settings of the context the acting user acts in (THLUserContext::Settings: his window's,
// or a request's); the switch's default (data/HLSettingsOfContext.h) where that context carries none.
bool SysFlag(const THLUserContext& acting, bool TSysConfiguration::*flag);
// A switch of the acting user's own settings in the context he acts in (THLUserContext::UserSettings: his window's,
// or a request's, read for its token user); the switch's default where that context carries none.
bool UserFlag(const THLUserContext& acting, bool TConfiguration::*flag);

// The acting user's number; the empty identifier while nobody is logged in.
std::string Me(const THLUserContext& acting);

// A transaction on the connection that is rolled back unless committed.
class TTransaction {
public:
    explicit TTransaction(THLADConnection* c);
    ~TTransaction();
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;
    // Commits (ok) or rolls back; true when committed (without an open transaction: ok).
    bool Finish(bool ok);

private:
    THLADConnection* fC;
    bool fOpen = false;
};

} // namespace taskdetail
} // namespace hl
