#pragma once
// Statements that come from outside the program (the report route's "sqlselect" and "sqlcommand" of a peer): the
// check of their text and the scope in which they run on a connection.
//
// A statement from outside is one statement: a ";" may only end it. It never controls transactions (BEGIN,
// COMMIT, ROLLBACK, SAVEPOINT, RELEASE, END and their kin), so that a pooled session never stays inside a
// transaction of a peer. It runs under the engine's guards (on SQLite an authorizer that refuses other database
// files, pragmas that change anything and extension loading, and a limit of the size of its values) and with a time
// limit.
#include "data/HLFuncsDBKind.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace hl {

class THLADConnection;

// The time limit of a statement from outside, in seconds.
inline constexpr int kHLDBOutsideStatementSeconds = 30;
// The longest text or blob that a statement from outside may make or read on SQLite: the largest request body.
inline constexpr int kHLDBOutsideMaxLength = 64 * 1024 * 1024;
// The largest answer (JSON text) that the rows of a statement from outside may make: as large as the largest body.
inline constexpr std::size_t kHLDBOutsideMaxAnswer = 64 * 1024 * 1024;

// Why the text may not run as a statement from outside on a database of the kind; empty when it may.
std::string HLDBOutsideStatementRefusal(std::string_view sql, THLDBKind kind);

// The engine's guards and the time limit on the connection for the life of the scope.
class THLDBOutsideStatementScope {
public:
    explicit THLDBOutsideStatementScope(THLADConnection& connection, int seconds = kHLDBOutsideStatementSeconds);
    ~THLDBOutsideStatementScope();
    THLDBOutsideStatementScope(const THLDBOutsideStatementScope&) = delete;
    THLDBOutsideStatementScope& operator=(const THLDBOutsideStatementScope&) = delete;

private:
    THLADConnection& fConnection;
};

} // namespace hl
