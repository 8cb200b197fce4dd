#include "funcs/HLFuncsUserContext.h"

#include "core/HLRunTime.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRights.h"

#include <exception>

namespace hl {

namespace {

// The display name of a user row: a non-empty nickname, else [title ' '] first name ' ' last name, trimmed.
std::string DisplayName(const std::string& firstname, const std::string& lastname, const std::string& title,
                        const std::string& nickname) {
    if (!nickname.empty()) return nickname;
    std::string name = Trim(firstname + " " + lastname);
    if (!title.empty()) name = title + " " + name;
    return name;
}

} // namespace

THLRightSet HLLoadUserRights(const std::string& userNr, THLADConnection& connection) {
    THLRightSet rights;
    if (userNr.empty()) return rights;
    THLDBParams params;
    params.Add("user_nr", Variant(userNr));
    try {
        THLDBQueryPtr q = HLDBOpenSql(&connection,
                                      "select ugr.right_nr from usergrouprights ugr where ugr.storniert is null and "
                                      "ugr.usergroup_nr in (select uug.usergroup_nr from userusergroups uug where "
                                      "uug.storniert is null and uug.user_nr = :user_nr)",
                                      params, true);
        if (!q) return rights;
        for (q->First(); !q->Eof(); q->Next()) {
            const std::string right = q->Fields(0).AsString();
            if (!right.empty()) rights.insert(right);
        }
        // a member of the administrators' group holds every right but the anonymisation of users, whatever rows
        // the group has
        params.Add("usergroup_nr", Variant(std::string(HLAdministratorsUsergroupNr)));
        const bool administrator =
            HLDBOpenSQLFieldValue(&connection,
                                  "select count(*) as anzahl from userusergroups where usergroup_nr = :usergroup_nr "
                                  "and storniert is null and user_nr = :user_nr",
                                  params, "anzahl", 0, true) > 0;
        if (administrator) {
            THLDBQueryPtr all =
                HLDBOpenSql(&connection, "select right_nr from rights where storniert is null", THLDBParams(), true);
            for (all->First(); !all->Eof(); all->Next()) {
                const std::string right = all->Fields(0).AsString();
                if (!right.empty() && right != hlrights::AnonymizeUsers) rights.insert(right);
            }
        }
    } catch (const std::exception&) {
        rights.clear();
    }
    return rights;
}

bool HLSystemAPIEnabled(THLADConnection& connection) {
    THLDBQueryPtr q = HLDBOpenSql(&connection, "select hlapienabled from {id system}", THLDBParams(), false);
    if (!q) return true;
    for (q->First(); !q->Eof(); q->Next())
        if (!q->Fields(0).IsNull() && q->Fields(0).AsInteger() == 0) return false;
    return true;
}

namespace {

// Whether the user may record work time: the work-time module is always on (TSysConfiguration::
// ModuleActiveWorktimes), so his access mode decides: 0 (project and work time) or 2 (work time only). Any other
// mode, none, or a database without the column gives no work time.
bool RecordsWorktime(const THLDBField& accessMode) {
    if (accessMode.IsNull()) return false;
    const int mode = accessMode.AsInteger();
    return mode == 0 || mode == 2;
}

} // namespace

bool HLLoadUserContext(THLUserContext& context, const std::string& userNr, THLADConnection& connection) {
    context = THLUserContext();
    if (userNr.empty()) return false;
    THLADConnection* c = &connection;
    THLDBParams params;
    params.Add("user_nr", Variant(userNr));
    THLUserContext read;
    // The access mode is read with the row where the schema has it (a column the session probes once).
    const bool withAccessMode = c->FieldExists("users", "accessmode");
    THLDBQueryPtr q = HLDBOpenSql(c,
                                  std::string("select user_nr, firstname, lastname, title, nickname, shortcut, "
                                              "{id admin}, securitylevel, mainworkgroup_nr, active, storniert, "
                                              "hlapienabled") +
                                      (withAccessMode ? ", accessmode" : "") + " from users where user_nr = :user_nr",
                                  params, true);
    if (!q) return false;
    q->First();
    if (q->Eof()) return false;
    read.UserNr = q->Fields(0).AsString();
    read.Username =
        DisplayName(q->Fields(1).AsString(), q->Fields(2).AsString(), q->Fields(3).AsString(), q->Fields(4).AsString());
    read.Loginname = q->Fields(5).AsString();
    read.Admin = !q->Fields(6).IsNull() && q->Fields(6).AsInteger() == 1;
    read.Securitylevel = read.Admin ? 5 : (q->Fields(7).IsNull() ? 0 : q->Fields(7).AsInteger());
    read.MainWorkgroupNr = q->Fields(8).AsString();
    read.Active = q->Fields(10).IsNull() && (q->Fields(9).IsNull() || q->Fields(9).AsInteger() != 0);
    read.HLAPIEnabled = (q->Fields(11).IsNull() || q->Fields(11).AsInteger() != 0) && HLSystemAPIEnabled(*c);
    read.WorktimeModuleActive = withAccessMode && RecordsWorktime(q->Fields(12));
    read.Rights = HLLoadUserRights(read.UserNr, *c);
    context = std::move(read);
    return true;
}

} // namespace hl
