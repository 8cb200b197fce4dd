// Helpers shared by the task, history and project-check operations.
#include "model/HLFuncsTaskCommon.h"

#include "data/HLSettingsOfContext.h"

#include "core/HLFuncsPassword.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"

#include <exception>
#include <shared_mutex>

namespace hl::taskdetail {

THLDBParams P(std::initializer_list<std::pair<const char*, Variant>> values) {
    THLDBParams params;
    for (const auto& [name, value] : values) params.Add(name, value);
    return params;
}

void AddDate(THLDBParams& params, const char* name, TDateTime value, bool zeroIsNull) {
    if (zeroIsNull && value == 0)
        params.Add(name, Variant(), TFieldType::ftDateTime);
    else
        params.SetDateTime(name, value);
}

bool Exec(THLADConnection* c, const std::string& sql, const THLDBParams& params) {
    return c && HLDBExecSql(c, sql, params, true);
}

bool FirstRow(THLADConnection* c, const std::string& sql, const THLDBParams& params,
              const std::function<void(THLADQuery&)>& row) {
    if (!c) return false;
    try {
        THLDBQueryPtr q = HLDBOpenSql(c, sql, params, true);
        q->First();
        if (q->Eof()) return false;
        row(*q);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string ReadText(THLADConnection* c, const std::string& sql, const THLDBParams& params) {
    std::string value;
    FirstRow(c, sql, params, [&](THLADQuery& q) {
        if (q.FieldCount() > 0 && !q.Fields(0).IsNull()) value = q.Fields(0).AsString();
    });
    return value;
}

int ReadInt(THLADConnection* c, const std::string& sql, const THLDBParams& params, int def) {
    int value = def;
    FirstRow(c, sql, params, [&](THLADQuery& q) {
        if (q.FieldCount() > 0 && !q.Fields(0).IsNull()) value = q.Fields(0).AsInteger();
    });
    return value;
}

int IntField(THLADQuery& q, const char* name) {
    const THLDBField& f = q.FieldByName(name);
    return f.IsNull() ? 0 : f.AsInteger();
}

bool SysFlag(const THLUserContext& acting, bool TSysConfiguration::*flag) {
    return HLSystemSetting(acting.Settings, flag);
}

bool UserFlag(const THLUserContext& acting, bool TConfiguration::*flag) {
    return HLUserSetting(acting.UserSettings, flag);
}

std::string Me(const THLUserContext& acting) {
    const std::string& user = acting.UserNr;
    return user.empty() ? std::string(HLEmptyGuid) : user;
}

TTransaction::TTransaction(THLADConnection* c) : fC(c) {
    if (!c) return;
    try {
        c->StartTransaction();
        fOpen = true;
    } catch (const std::exception&) {
        fOpen = false;
    }
}

TTransaction::~TTransaction() {
    Finish(false);
}

bool TTransaction::Finish(bool ok) {
    if (!fOpen) return ok;
    fOpen = false;
    try {
        if (ok) {
            fC->Commit();
            return true;
        }
        fC->Rollback();
    } catch (const std::exception&) {
        try {
            if (fC->InTransaction()) fC->Rollback();
        } catch (const std::exception&) {
        }
    }
    return false;
}

} // namespace hl::taskdetail
