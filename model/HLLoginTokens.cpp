/*
 * Checks logins against the users table and keeps the resulting tokens in memory. GetToken reads
 * the system row, draws a random token, has CheckUserLogin test name and password, and hands a row
 * to the token table once all three have given a value. From then on the token text is the key for
 * the table's lookups and removals, each of which takes the table's lock for itself.
 * HLEndTokensOfInactiveUsers compares the table with the database and drops the tokens of users
 * who may no longer log in.
 */
#include "model/HLLoginTokens.h"

#include "core/HLFuncsLogin.h"
#include "core/HLFuncsPassword.h"
#include "data/HLFuncsDBCore.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLHandlerConnection.h"
#include "model/HLObjectDB.h"
#include "model/HLObjectUserStatus.h"
#include "model/HLRowValues.h"

#include <openssl/rand.h>

#include <array>
#include <cstdio>

namespace hl {

namespace {

using L = THLLoginTokenData;
const THLFieldDef kLoginTokenFields[] = {
    HL_FIELD(L, logintoken_nr), HL_FIELD(L, database_nr),  HL_FIELD(L, user_nr), HL_FIELD(L, ip),
    HL_DATETIME(L, logindate),  HL_DATETIME(L, validtill),
};

// A token is valid for one day from its login.
constexpr double kTokenLifetimeDays = 1.0;

} // namespace

// The type is built once, on the first call, and shared by all records; the language makes that
// first call thread-safe.
const THLRecordType& THLLoginTokenData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLLoginTokenData>("THLLoginTokenData", kLoginTokenFields);
    return type;
}

// --- the token table ------------------------------------------------------------------------------------------

bool THLLoginTokenTable::Issue(const THLLoginTokenRow& row, TDateTime now) {
    // The token is inserted before expired rows are swept, so a duplicate returns early and sweeps
    // nothing. A new row whose validtill already lies before now is swept with the others, and the
    // answer is still true.
    std::lock_guard<std::mutex> lock(fLock);
    if (!fRows.emplace(row.logintoken_nr, row).second) return false;
    for (auto it = fRows.begin(); it != fRows.end();) {
        if (it->second.validtill < now)
            it = fRows.erase(it);
        else
            ++it;
    }
    return true;
}

bool THLLoginTokenTable::Contains(const std::string& token) const {
    std::lock_guard<std::mutex> lock(fLock);
    return fRows.count(token) != 0;
}

// A token is still good at the very moment of validtill, matching Issue, which deletes only rows
// strictly older than now. On false, user is left untouched.
bool THLLoginTokenTable::IsValid(const std::string& token, TDateTime now, std::string* user) const {
    std::lock_guard<std::mutex> lock(fLock);
    const auto it = fRows.find(token);
    if (it == fRows.end() || now > it->second.validtill) return false;
    if (user) *user = it->second.user_nr;
    return true;
}

bool THLLoginTokenTable::Remove(const std::string& token) {
    std::lock_guard<std::mutex> lock(fLock);
    return fRows.erase(token) != 0;
}

// A user with several tokens appears once.
std::set<std::string> THLLoginTokenTable::Users() const {
    std::lock_guard<std::mutex> lock(fLock);
    std::set<std::string> users;
    for (const auto& [token, row] : fRows) users.insert(row.user_nr);
    return users;
}

// An empty keep set removes every row; HLEndTokensOfInactiveUsers relies on this when the
// programming interface is off for the whole system.
std::size_t THLLoginTokenTable::RemoveUsersNotIn(const std::set<std::string>& keep) {
    std::lock_guard<std::mutex> lock(fLock);
    return std::erase_if(fRows, [&keep](const auto& entry) { return keep.count(entry.second.user_nr) == 0; });
}

// The table's lock is taken separately for the count and for the removal, so it is not held while
// the database is read.
std::size_t HLEndTokensOfInactiveUsers(THLLoginTokenTable& table, THLADConnection* connection) {
    if (table.Count() == 0) return 0;
    // An inactive user is one whose active flag is 0, as the login sees it; with the programming interface
    // switched off for him or for the system nobody keeps a token either.
    THLDBQueryPtr rows = HLDBOpenSql(connection,
                                     "select user_nr from users where storniert is null and (active is null or active "
                                     "<> 0) and (hlapienabled is null or hlapienabled <> 0)",
                                     false);
    // A failed query must not look like a list without users, which would end every token; the
    // table stays as it is.
    if (!rows || !rows->Active()) return 0;
    std::set<std::string> active;
    // The conditions in the statement mirror those in CheckUserLogin, where null counts as
    // switched on. A change to one belongs in the other, or users could log in and lose their
    // token at the next clean-up.
    if (HLSystemAPIEnabled(*connection))
        for (rows->First(); !rows->Eof(); rows->Next()) active.insert(rowvalues::TextOf(*rows, "user_nr"));
    return table.RemoveUsersNotIn(active);
}

// Returns a copy, so the caller can go on using the row after the lock is released, even if the
// token is removed meanwhile.
std::optional<THLLoginTokenRow> THLLoginTokenTable::Find(const std::string& token) const {
    std::lock_guard<std::mutex> lock(fLock);
    const auto it = fRows.find(token);
    if (it == fRows.end()) return std::nullopt;
    return it->second;
}

std::size_t THLLoginTokenTable::Count() const {
    std::lock_guard<std::mutex> lock(fLock);
    return fRows.size();
}

void THLLoginTokenTable::Clear() {
    std::lock_guard<std::mutex> lock(fLock);
    fRows.clear();
}

std::string HLNewLoginToken() {
    std::array<unsigned char, 16> b{};
    if (RAND_bytes(b.data(), static_cast<int>(b.size())) != 1) return std::string();
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40); // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80); // variant 1
    // Room for 32 hex digits, 4 hyphens, 2 braces and the closing zero. The two fixed fields keep
    // their random low bits: a b[6] of A7 becomes 47, and a b[8] of FF becomes BF.
    char text[39];
    std::snprintf(text, sizeof text, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

// --- the login ------------------------------------------------------------------------------------------------

namespace {

// An unknown or inactive user costs the check of a password as well, so that the answer comes after about the same
// time as for a wrong password.
std::string RefusedAfterACheck(const std::string& password) {
    // Hashed once, on the first refusal, and reused afterwards. The result of the check below is
    // ignored on purpose, since the answer is a refusal either way.
    static const std::string kDummyHash = HLHashPasswordBCrypt("dummy password", std::string());
    HLCheckPassword(password, kDummyHash, std::string());
    return std::string();
}

} // namespace

// An empty result is the only sign of refusal, so a user row without a user_nr has to be refused
// too.
std::string THLObjectLogin::CheckUserLogin(const std::string& loginname, const std::string& password) {
    const std::string name = HLCleanLoginname(loginname);
    if (name.empty()) return RefusedAfterACheck(password);
    THLHandlerConnection connection(adc);
    THLDBParams params;
    params.Add("shortcut", Variant(name));
    THLDBQueryPtr row = HLDBOpenSql(connection.Get(),
                                    "select password, shortcut, user_nr, active, hlapienabled from users where "
                                    "storniert is null and shortcut = :shortcut",
                                    params, false);
    if (!row || !row->Active() || row->IsEmpty()) return RefusedAfterACheck(password);
    row->First();
    const std::string userNr = rowvalues::TextOf(*row, "user_nr");
    if (userNr.empty()) return RefusedAfterACheck(password);
    // An inactive user gets no login.
    const THLDBField* active = row->FindField("active");
    // A missing or null flag counts as active; only a stored 0 refuses.
    if (active && !active->IsNull() && active->AsInteger() == 0) return RefusedAfterACheck(password);
    // Nor does a user, or a system, with the programming interface switched off.
    const THLDBField* apiEnabled = row->FindField("hlapienabled");
    if ((apiEnabled && !apiEnabled->IsNull() && apiEnabled->AsInteger() == 0) || !HLSystemAPIEnabled(*connection.Get()))
        return RefusedAfterACheck(password);
    // A wrong password returns directly, because the costly check has just been made.
    if (!HLCheckPassword(password, rowvalues::TextOf(*row, "password"), userNr)) return std::string();
    return userNr;
}

// After a refusal the record may still hold a token text and dates, so callers must go by the
// return code. With no table the result can be 0, though the token is stored nowhere.
int THLObjectLoginDB::GetToken(const std::string& loginname, const std::string& password, THLLoginTokenTable* table,
                               const std::string& /*chk*/, const std::string& ip) {
    Clear();
    THLLoginTokenData& d = fields;
    {
        // The block ends the query and the connection object before CheckUserLogin makes its own.
        THLHandlerConnection connection(adc);
        THLDBQueryPtr row =
            HLDBOpenSql(connection.Get(), "select system_nr, database_nr from {id system}", THLDBParams(), false);
        if (!row || !row->Active() || row->IsEmpty()) return 7;
        row->First();
        d.database_nr = rowvalues::TextOf(*row, "database_nr");
    }
    d.logintoken_nr = HLNewLoginToken();
    d.logindate = Now();
    // Dates count in days, so a login at 45000.25 is valid until 45001.25.
    d.validtill = d.logindate + kTokenLifetimeDays;
    d.ip = ip;
    d.user_nr = CheckUserLogin(loginname, password);
    if (d.user_nr.empty() || d.database_nr.empty() || d.logintoken_nr.empty()) return 7;
    if (table) {
        THLLoginTokenRow row;
        row.logintoken_nr = d.logintoken_nr;
        row.user_nr = d.user_nr;
        row.database_nr = d.database_nr;
        row.ip = d.ip;
        row.logindate = d.logindate;
        row.validtill = d.validtill;
        // Fails when the table already holds this token; the existing row is kept and this login
        // is refused.
        if (!table->Issue(row, Now())) return 7;
    }
    return 0;
}

int THLObjectLoginDB::CheckToken(const std::string& logintoken_nr, const std::string& /*ip*/,
                                 THLLoginTokenTable* table) {
    return table && table->Contains(logintoken_nr) ? 0 : 5;
}

int THLObjectLoginDB::RemoveToken(const std::string& logintoken_nr, THLLoginTokenTable* table) {
    return table && table->Remove(logintoken_nr) ? 0 : 5;
}

// Each name is tied to a factory that builds the object on the connection it is given; "login"
// yields the derived THLObjectLoginDB, which has the token commands.
void HLRegisterLoginObjects() {
    HLRegisterObject("login",
                     [](THLADConnection* connection) { return std::make_unique<THLObjectLoginDB>(connection); });
    HLRegisterObject("userstatus",
                     [](THLADConnection* connection) { return std::make_unique<THLObjectUserStatusDB>(connection); });
}

} // namespace hl
