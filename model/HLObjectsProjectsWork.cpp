/*
 * Wraps database work for record writes. InTransaction opens a level on the connection and lets
 * the callable's answer decide between commit and rollback; SideEffect runs a single statement
 * through it. The remaining helpers read a user or a setting from what the caller passes in, or
 * turn text pairs into bound parameters.
 */
#include "model/HLObjectsProjectsWork.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLSettingsOfContext.h"
#include "funcs/HLFuncsUserContext.h"

#include <mutex>

namespace hl::projectwork {

std::string Writer(const THLUserContext& acting) {
    const std::string& user = acting.UserNr;
    return user.empty() ? std::string(HLEmptyGuid) : user;
}

bool UseProjectAssignments(const TSysConfiguration* settings) {
    return HLSystemSetting(settings, &TSysConfiguration::UseProjectAssignments);
}

bool AssignNewWorkgroupProjectToUsers(const TSysConfiguration* settings) {
    return HLSystemSetting(settings, &TSysConfiguration::AssignNewWorkgroupProjectToUsers);
}

bool InTransaction(THLADConnection* connection, const std::function<bool()>& work) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    if (!c) return work(); // no database: the work's own statements report that
    c->StartTransaction();
    bool done = false;
    try {
        done = work();
    } catch (...) {
        // Closes the level opened above before the exception leaves; inside nested calls each
        // outer InTransaction then rolls back its own level in turn.
        c->Rollback();
        throw;
    }
    if (done)
        c->Commit();
    else
        c->Rollback();
    return done;
}

bool SideEffect(THLADConnection* connection, const std::string& sql, const THLDBParams& params, bool showErrors) {
    // The statement's own answer decides its level, so a false result undoes just this statement.
    return InTransaction(connection,
                         [&] { return HLDBExecSql(HLDBConnectionOrMain(connection), sql, params, showErrors); });
}

THLDBParams Params(std::initializer_list<std::pair<const char*, std::string>> texts) {
    THLDBParams p;
    for (const auto& [name, value] : texts) p.Add(name, Variant(value));
    return p;
}

} // namespace hl::projectwork
