#pragma once
// Login tokens of the REST server: a client logs in with its login name and password and receives a token that
// its later requests carry. The tokens live only in the server's in-memory token table (THLLoginTokenTable); none
// of them is written to the database, and they end with the server.
//
// The login handler creates a THLObjectLoginDB on its connection and calls GetToken (command 40), CheckToken (41)
// or RemoveToken (42). Every touch of the token table, also the server's per-request check (IsValid), happens
// under the table's one lock; the database reads of a login run before the lock is taken.
#include "core/HLDateTime.h"
#include "model/HLObject.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace hl {

class THLADConnection;

// The record of THLObjectLogin (no field has a column: the record is never read from or written to a table).
struct THLLoginTokenData {
    std::string logintoken_nr;
    std::string database_nr;
    std::string user_nr;
    std::string ip;
    TDateTime logindate = 0;
    TDateTime validtill = 0;
    static const THLRecordType& TypeInfo();
};

// One row of the token table.
struct THLLoginTokenRow {
    std::string logintoken_nr; // 38
    std::string user_nr;       // 38
    std::string database_nr;   // 38
    std::string ip;            // 80
    std::string loginname;     // 80
    TDateTime logindate = 0;
    TDateTime validtill = 0;
    TDateTime logoutdate = 0;
    std::int32_t permissionlevel = 0;
};

// The server's token table with its primary index on `logintoken_nr`, guarded by one lock. Thread-safe.
class THLLoginTokenTable {
public:
    // Appends the row, then deletes every row whose `validtill` is earlier than now (the new row stays when it is
    // still valid). False when the table holds a row of that token already (nothing changes then).
    bool Issue(const THLLoginTokenRow& row, TDateTime now);
    // True when the table holds the token (its `validtill` is not looked at).
    bool Contains(const std::string& token) const;
    // The server's per-request check: the table holds the token and now is not later than its `validtill`. With
    // `user` given, a valid token's `user_nr` is assigned to it.
    bool IsValid(const std::string& token, TDateTime now, std::string* user = nullptr) const;
    // Deletes the token's row; false when there is none.
    bool Remove(const std::string& token);
    // The users that hold tokens.
    std::set<std::string> Users() const;
    // Deletes the rows of the users that `keep` does not hold; the number deleted.
    std::size_t RemoveUsersNotIn(const std::set<std::string>& keep);
    std::optional<THLLoginTokenRow> Find(const std::string& token) const;
    std::size_t Count() const;
    void Clear();

private:
    mutable std::mutex fLock;
    std::map<std::string, THLLoginTokenRow> fRows;
};

// Ends the tokens of users who are no longer active or were deleted (read on the connection), so that a user
// made active again logs in afresh. The number of tokens ended.
std::size_t HLEndTokensOfInactiveUsers(THLLoginTokenTable& table, THLADConnection* connection);

// A new token: a GUID text (braced, 38 characters, version 4) from the cryptographic random source. Empty when
// the source gives no random bytes.
std::string HLNewLoginToken();

class THLObjectLogin : public THLRecordObject<THLLoginTokenData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "login"; }
    // The `user_nr` of the active, not deleted user whose login name (filtered to the characters allowed in login
    // names) and password match; otherwise an empty text. Runs on `adc`, or on a new connection of its own.
    std::string CheckUserLogin(const std::string& loginname, const std::string& password);
};

// Result codes: GetToken 0 issued, 7 refused; CheckToken and RemoveToken 0 done, 5 unknown token or no table.
class THLObjectLoginDB : public THLObjectLogin {
public:
    using THLObjectLogin::THLObjectLogin;
    // Checks the login, fills the record with a new token valid for one day and stores it in the table (when one
    // is given). `chk` plays no part in the check.
    int GetToken(const std::string& loginname, const std::string& password, THLLoginTokenTable* table,
                 const std::string& chk, const std::string& ip);
    // `ip` is not used.
    int CheckToken(const std::string& logintoken_nr, const std::string& ip, THLLoginTokenTable* table);
    int RemoveToken(const std::string& logintoken_nr, THLLoginTokenTable* table);
};

// The status texts of the login handler for a command (41 CheckToken, 42 RemoveToken, 40 GetToken errors).
inline constexpr const char* HLLoginTextCheckTokenOk = "Login: CheckToken Ok";
inline constexpr const char* HLLoginTextRemoveTokenOk = "Login: RemoveToken Ok";
inline constexpr const char* HLLoginTextGetTokenError = "Login: GetToken error";
inline constexpr const char* HLLoginTextCheckTokenError = "Login: CheckToken error";
inline constexpr const char* HLLoginTextRemoveTokenError = "Login: RemoveToken error";

// Registers the objects "login" and "userstatus".
void HLRegisterLoginObjects();

} // namespace hl
