// Project and workgroup assignments: link rows revived or made, cancelled, and the cascades between them.
#include "model/HLFuncsAssignments.h"

#include "core/HLFuncsPassword.h"
#include "core/HLIncludesEnums.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreInteraction.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLSettingsOfContext.h"
#include "data/schema/HLDBDefaultData.h"
#include "data/schema/HLDBPatchlevel.h"
#include "funcs/HLMessaging.h"
#include "model/HLFuncsRowCopy.h"
#include "model/HLFuncsTotals.h"

#include <initializer_list>
#include <mutex>
#include <shared_mutex>
#include <utility>
#include <vector>

namespace hl {

// --- the neighbours' services ------------------------------------------------------------------------------------
std::string THLAssignmentServices::GetUserPricegroupNr(const std::string&, const std::string&, const TSysConfiguration*,
                                                       THLADConnection*) {
    return std::string();
}
std::string THLAssignmentServices::GetUsername(const std::string&, THLADConnection*) {
    return std::string();
}
bool THLAssignmentServices::ShowPricegroupDialog(THLDialogOwner, const std::string&, const std::string&, std::string&) {
    return true; // nobody to ask: the preselected group stands
}
void THLAssignmentServices::SendMessage(int command, const std::string& userNr, const std::string& notificationObjectNr,
                                        const std::string& parameter, THLADConnection* connection) {
    std::string messagingNr;
    HLMSGSendMessage(static_cast<std::uint8_t>(command), userNr, notificationObjectNr, parameter, 0, std::string(),
                     *connection, messagingNr);
}

namespace {

std::mutex gServicesLock;
std::shared_ptr<THLAssignmentServices> gServices;

// The three system settings the assignments follow, read once per operation.
struct TSettings {
    bool Pricetables = false;
    bool Workgroups = false;
    THLWorkgroupMode Mode = hlwmOff;
};

TSettings Settings(const TSysConfiguration* settings) {
    TSettings s;
    s.Pricetables = HLSystemSetting(settings, &TSysConfiguration::ModuleActivePricetables);
    s.Workgroups = HLSystemSetting(settings, &TSysConfiguration::ModuleActiveWorkgroups);
    s.Mode = HLSystemSetting(settings, &TSysConfiguration::WorkgroupMode);
    return s;
}

// HLWorkgroupsActive: the module on and a mode other than off.
bool WorkgroupsActive(const TSettings& s) {
    return s.Workgroups && s.Mode != hlwmOff;
}

bool Present(const std::string& nr) {
    return !nr.empty();
}
bool Assigned(const std::string& nr) {
    return HLCheckGuidNotEmpty(nr);
}

THLDBParams P(std::initializer_list<std::pair<const char*, std::string>> values) {
    return THLDBParams::Texts(values);
}

// The statements run with the database-error dialog; a failure is false.
bool Exec(THLADConnection* c, const std::string& sql, const THLDBParams& params) {
    return HLDBExecSql(c, sql, params, true);
}

// The named column of every row as text; no rows after a failure (shown in the error dialog).
std::vector<std::string> ReadColumn(THLADConnection* c, const std::string& sql, const THLDBParams& params,
                                    const std::string& field) {
    std::vector<std::string> values;
    try {
        THLDBQueryPtr q = HLDBOpenSql(c, sql, params, true);
        for (q->First(); !q->Eof(); q->Next()) values.push_back(q->FieldByName(field).AsString());
    } catch (const EHLDBEngineError&) {
        values.clear();
    }
    return values;
}

// The named column of the first row, empty when there is none.
std::string ReadFirst(THLADConnection* c, const std::string& sql, const THLDBParams& params, const std::string& field) {
    try {
        THLDBQueryPtr q = HLDBOpenSql(c, sql, params, true);
        q->First();
        if (q->Eof()) return std::string();
        return q->FieldByName(field).AsString();
    } catch (const EHLDBEngineError&) {
        return std::string();
    }
}

int ReadInteger(THLADConnection* c, const std::string& sql, const THLDBParams& params, int def) {
    try {
        return HLDBOpenSQLFieldValue(c, sql, params, std::string(), def, true);
    } catch (const EHLDBEngineError&) {
        return def;
    }
}

bool SetMainWorkgroup(THLADConnection* c, const std::string& userNr, const std::string& workgroupNr) {
    return Exec(c,
                "update users set mainworkgroup_nr = :workgroup_nr, lastchange = :utcnow "
                "where user_nr = :user_nr and storniert is null",
                P({{"workgroup_nr", workgroupNr}, {"user_nr", userNr}}));
}

bool SetProjectWorkgroup(THLADConnection* c, const std::string& projectNr, const std::string& workgroupNr) {
    return Exec(c,
                "update projects set created_workgroup_nr = :workgroup_nr, lastchange = :utcnow, "
                "LastChangeBy_Nr = :hluser_nr where project_nr = :project_nr",
                P({{"workgroup_nr", workgroupNr}, {"project_nr", projectNr}}));
}

} // namespace

std::shared_ptr<THLAssignmentServices> HLAssignmentServices() {
    std::lock_guard lock(gServicesLock);
    if (!gServices) gServices = std::make_shared<THLAssignmentServices>();
    return gServices;
}

void HLSetAssignmentServices(std::shared_ptr<THLAssignmentServices> services) {
    std::lock_guard lock(gServicesLock);
    gServices = std::move(services);
}

void HLModelInstallSchemaHooks() {
    HLDBSetAssignWorkgroupToProject(
        [](const std::string& projectNr, const std::string& workgroupNr, THLADConnection* connection) {
            // the schema layer's connection of null is its global connection; the switches are those stored in
            // the database it repairs
            THLADConnection& c = *HLDBConnectionOrMain(connection);
            TSysConfiguration settings;
            settings.ReadConfig(true, &c);
            return AssignWorkgroupToProject(projectNr, workgroupNr, false, false, &settings, c);
        });
    // the recount after an upgrade: every project, with a progress window of its own and no result message, in
    // the settings stored in the database it upgrades
    HLDBSetRecalcAllProjectTotals([](THLADConnection* connection, THLDBProgress*) {
        THLADConnection& c = *HLDBConnectionOrMain(connection);
        TSysConfiguration settings;
        settings.ReadConfig(true, &c);
        return RecalcAllProjectTotals(nullptr, std::string(), std::string(), &settings, c, nullptr, 0, false, false);
    });
}

// --- users and projects -----------------------------------------------------------------------------------------
std::string AssignUserToProject(THLDialogOwner owner, const std::string& projectNr, const std::string& userNr,
                                bool sendMessage, bool askPricegroup, const std::string& pricegroupNr,
                                const TSysConfiguration* settings, THLADConnection& connection) {
    if (!Assigned(userNr) || !Assigned(projectNr)) return std::string();
    THLADConnection* c = &connection;
    const std::shared_ptr<THLAssignmentServices> services = HLAssignmentServices();

    std::string pricegroup = pricegroupNr;
    if (askPricegroup && Settings(settings).Pricetables) {
        if (pricegroup.empty()) pricegroup = services->GetUserPricegroupNr(userNr, projectNr, settings, c);
        const std::string caption = std::string("Preisgruppe wählen") + ": " + services->GetUsername(userNr, c);
        if (!services->ShowPricegroupDialog(owner, caption, "Preisgruppe", pricegroup)) return std::string();
    }
    if (pricegroup.empty()) pricegroup = std::string(HLEmptyGuid);

    const THLDBParams pair = P({{"user_nr", userNr}, {"project_nr", projectNr}});
    std::string result =
        ReadFirst(c, "select userproject_nr from userprojects where user_nr = :user_nr and project_nr = :project_nr",
                  pair, "userproject_nr");
    if (!result.empty()) {
        // An active row stays as it is (its price group too).
        Exec(c,
             "update userprojects set storniert = null, lastchange = :utcnow, pricegroup_nr = :pricegroup_nr "
             "where userproject_nr = :userproject_nr and storniert is not null",
             P({{"pricegroup_nr", pricegroup}, {"userproject_nr", result}}));
    } else {
        const std::string key = CreateGUIDString();
        if (Exec(c,
                 "insert into userprojects (userproject_nr, user_nr, project_nr, creator_nr, date_created, menuitem, "
                 "minutesneeded, progress, lastchange, submenu, pricegroup_nr) values (:userproject_nr, :user_nr, "
                 ":project_nr, :hluser_nr, :now, 1, 0, 0, :utcnow, 0, :pricegroup_nr)",
                 P({{"userproject_nr", key},
                    {"user_nr", userNr},
                    {"project_nr", projectNr},
                    {"pricegroup_nr", pricegroup}})))
            result = key;
    }
    if (sendMessage) services->SendMessage(14, userNr, projectNr, "projects", c);
    return result;
}

bool CancelUserProject(const std::string& userprojectNr, THLADConnection& connection) {
    if (!Present(userprojectNr)) return false;
    THLADConnection* c = &connection;
    return Exec(c,
                "update userprojects set storniert = :now, lastchange = :utcnow "
                "where userproject_nr = :userproject_nr and storniert is null",
                P({{"userproject_nr", userprojectNr}}));
}

bool RemoveUserFromProject(const std::string& projectNr, const std::string& userNr, THLADConnection& connection) {
    if (!Present(projectNr) || !Present(userNr)) return false;
    THLADConnection* c = &connection;
    bool result = false;
    for (const std::string& key : ReadColumn(c,
                                             "select userproject_nr from userprojects where user_nr = :user_nr and "
                                             "project_nr = :project_nr and storniert is null",
                                             P({{"user_nr", userNr}, {"project_nr", projectNr}}), "userproject_nr"))
        result = CancelUserProject(key, *c);
    return result;
}

bool CopyProjectUsers(const TSysConfiguration* settings, THLADConnection& connection,
                      const std::string& targetProjectNr, const std::string& sourceProjectNr) {
    if (!Present(targetProjectNr) || !Present(sourceProjectNr)) return false;
    THLADConnection* c = &connection;
    std::vector<std::pair<std::string, std::string>> users;
    try {
        THLDBQueryPtr q = HLDBOpenSql(
            c, "select user_nr, pricegroup_nr from userprojects where project_nr = :project_nr and storniert is null",
            P({{"project_nr", sourceProjectNr}}), true);
        for (q->First(); !q->Eof(); q->Next())
            users.emplace_back(q->FieldByName("user_nr").AsString(), q->FieldByName("pricegroup_nr").AsString());
    } catch (const EHLDBEngineError&) {
        return false;
    }
    bool result = true;
    for (const auto& [userNr, pricegroupNr] : users)
        if (AssignUserToProject(nullptr, targetProjectNr, userNr, true, false, pricegroupNr, settings, *c).empty())
            result = false;
    return result;
}

bool RemoveUserFromSubprojects(const std::string& mainProjectNr, const std::string& userNr,
                               THLADConnection& connection) {
    if (!Present(mainProjectNr) || !Present(userNr)) return false;
    THLADConnection* c = &connection;
    bool result = true;
    for (const std::string& projectNr :
         ReadColumn(c,
                    "select distinct p.project_nr from userprojects up inner join projects p on "
                    "p.project_nr = up.project_nr where up.user_nr = :user_nr and up.storniert is null and "
                    "p.parent_project_nr = :main_nr",
                    P({{"user_nr", userNr}, {"main_nr", mainProjectNr}}), "project_nr"))
        if (!RemoveUserFromProject(projectNr, userNr, *c)) result = false;
    return result;
}

int GetProjectUserCount(const std::string& projectNr, THLADConnection& connection) {
    if (!Present(projectNr)) return 0;
    THLADConnection* c = &connection;
    return ReadInteger(c, "select count(*) from userprojects where project_nr = :project_nr and storniert is null",
                       P({{"project_nr", projectNr}}), 0);
}

// --- workgroups and projects ------------------------------------------------------------------------------------
bool AssignWorkgroupToProject(const std::string& projectNr, const std::string& workgroupNr, bool sendMessage,
                              bool assignUsers, const TSysConfiguration* systemSettings, THLADConnection& connection) {
    const TSettings settings = Settings(systemSettings);
    if (!Present(projectNr) || !Present(workgroupNr) || !WorkgroupsActive(settings)) return false;
    THLADConnection* c = &connection;
    const std::string creator = c->HLUserNr.empty() ? std::string(HLEmptyGuid) : c->HLUserNr;

    bool result = false;
    if (settings.Mode == hlwmMultiWorkgroup) {
        const std::string key =
            ReadFirst(c,
                      "select workgroupproject_nr from workgroupprojects where workgroup_nr = "
                      ":workgroup_nr and project_nr = :project_nr",
                      P({{"workgroup_nr", workgroupNr}, {"project_nr", projectNr}}), "workgroupproject_nr");
        if (!key.empty())
            result = Exec(c,
                          "update workgroupprojects set storniert = null, lastchange = :utcnow "
                          "where workgroupproject_nr = :workgroupproject_nr and storniert is not null",
                          P({{"workgroupproject_nr", key}}));
        else
            result = Exec(c,
                          "insert into workgroupprojects (workgroupproject_nr, workgroup_nr, project_nr, creator_nr, "
                          "date_created, lastchange) values (:workgroupproject_nr, :workgroup_nr, :project_nr, "
                          ":creator_nr, :now, :utcnow)",
                          P({{"workgroupproject_nr", CreateGUIDString()},
                             {"workgroup_nr", workgroupNr},
                             {"project_nr", projectNr},
                             {"creator_nr", creator}}));
        const std::string created =
            ReadFirst(c, "select created_workgroup_nr from projects where project_nr = :project_nr",
                      P({{"project_nr", projectNr}}), "created_workgroup_nr");
        if (!Assigned(created)) SetProjectWorkgroup(c, projectNr, workgroupNr);
    } else if (settings.Mode == hlwmSingleworkgroup) {
        result = SetProjectWorkgroup(c, projectNr, workgroupNr);
    }

    if (assignUsers) {
        for (const std::string& userNr : ReadColumn(c,
                                                    "select user_nr from workgroupusers where workgroup_nr = "
                                                    ":workgroup_nr and storniert is null",
                                                    P({{"workgroup_nr", workgroupNr}}), "user_nr"))
            AssignUserToProject(nullptr, projectNr, userNr, sendMessage, false, std::string(), systemSettings, *c);
    }
    return result;
}

std::string AssignWorkgroupToProjecttype(const std::string& projecttypeNr, const std::string& workgroupNr,
                                         THLADConnection& connection) {
    if (!Present(projecttypeNr) || !Present(workgroupNr)) return std::string();
    THLADConnection* c = &connection;
    std::string key =
        ReadFirst(c,
                  "select workgroupprojecttype_nr from workgroupprojecttypes where workgroup_nr = "
                  ":workgroup_nr and projecttype_nr = :projecttype_nr",
                  P({{"workgroup_nr", workgroupNr}, {"projecttype_nr", projecttypeNr}}), "workgroupprojecttype_nr");
    bool ran = false;
    if (!key.empty()) {
        ran = Exec(c,
                   "update workgroupprojecttypes set storniert = null, lastchange = :utcnow "
                   "where workgroupprojecttype_nr = :workgroupprojecttype_nr and storniert is not null",
                   P({{"workgroupprojecttype_nr", key}}));
    } else {
        key = CreateGUIDString();
        ran = Exec(
            c,
            "insert into workgroupprojecttypes (workgroupprojecttype_nr, workgroup_nr, projecttype_nr, "
            "creator_nr, date_created, lastchange) values (:workgroupprojecttype_nr, :workgroup_nr, "
            ":projecttype_nr, :hluser_nr, :now, :utcnow)",
            P({{"workgroupprojecttype_nr", key}, {"workgroup_nr", workgroupNr}, {"projecttype_nr", projecttypeNr}}));
    }
    return ran ? key : std::string();
}

bool CancelWorkgroupProjecttype(const std::string& workgroupprojecttypeNr, THLADConnection& connection) {
    if (!Present(workgroupprojecttypeNr)) return false;
    THLADConnection* c = &connection;
    return Exec(c,
                "update workgroupprojecttypes set storniert = :now, lastchange = :utcnow "
                "where workgroupprojecttype_nr = :workgroupprojecttype_nr and storniert is null",
                P({{"workgroupprojecttype_nr", workgroupprojecttypeNr}}));
}

// --- users and workgroups ---------------------------------------------------------------------------------------
std::string AssignUserToWorkgroup(const std::string& userNr, const std::string& workgroupNr, bool sendMessage,
                                  const TSysConfiguration* systemSettings, THLADConnection& connection,
                                  bool assignProjects) {
    if (!Present(userNr) || !Present(workgroupNr)) return std::string();
    THLADConnection* c = &connection;
    const TSettings settings = Settings(systemSettings);
    const THLDBParams user = P({{"user_nr", userNr}});

    const std::string currentWorkgroup =
        ReadFirst(c, "select workgroup_nr from workgroupusers where user_nr = :user_nr and storniert is null", user,
                  "workgroup_nr");
    const std::string mainWorkgroup =
        ReadFirst(c, "select mainworkgroup_nr from users where user_nr = :user_nr and storniert is null", user,
                  "mainworkgroup_nr");

    bool loneDefault = false;
    if (Present(mainWorkgroup) && mainWorkgroup != workgroupNr) {
        const int isDefault =
            ReadInteger(c, "select isdefault from workgroups where workgroup_nr = :workgroup_nr and storniert is null",
                        P({{"workgroup_nr", mainWorkgroup}}), 0);
        const int memberships = ReadInteger(
            c, "select count(*) from workgroupusers where user_nr = :user_nr and storniert is null", user, 0);
        loneDefault = isDefault == 1 && memberships == 1;
    }

    std::string key;
    if (settings.Workgroups && settings.Mode == hlwmSingleworkgroup) {
        key = ReadFirst(c, "select workgroupuser_nr from workgroupusers where user_nr = :user_nr", user,
                        "workgroupuser_nr");
        if (!key.empty() && Present(currentWorkgroup) && currentWorkgroup != workgroupNr) {
            RemoveUserFromWorkgroup(userNr, currentWorkgroup, true, systemSettings, *c, key);
            SetMainWorkgroup(c, userNr, workgroupNr);
        }
    } else {
        key = ReadFirst(c,
                        "select workgroupuser_nr from workgroupusers where user_nr = :user_nr and "
                        "workgroup_nr = :workgroup_nr",
                        P({{"user_nr", userNr}, {"workgroup_nr", workgroupNr}}), "workgroupuser_nr");
        if (loneDefault || !Assigned(mainWorkgroup)) SetMainWorkgroup(c, userNr, workgroupNr);
    }

    if (!key.empty()) {
        Exec(c,
             "update workgroupusers set storniert = null, lastchange = :utcnow, workgroup_nr = :workgroup_nr "
             "where workgroupuser_nr = :workgroupuser_nr and storniert is not null",
             P({{"workgroup_nr", workgroupNr}, {"workgroupuser_nr", key}}));
    } else {
        key = CreateGUIDString();
        Exec(c,
             "insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr, date_created, lastchange) "
             "values (:workgroupuser_nr, :workgroup_nr, :user_nr, :now, :utcnow)",
             P({{"workgroupuser_nr", key}, {"workgroup_nr", workgroupNr}, {"user_nr", userNr}}));
    }

    if (assignProjects) {
        for (const std::string& projectNr : ReadColumn(c,
                                                       "select project_nr from workgroupprojects where workgroup_nr = "
                                                       ":workgroup_nr and storniert is null",
                                                       P({{"workgroup_nr", workgroupNr}}), "project_nr"))
            AssignUserToProject(nullptr, projectNr, userNr, sendMessage, false, std::string(), systemSettings, *c);
    }
    return key;
}

bool RemoveUserFromWorkgroup(const std::string& userNr, const std::string& workgroupNr, bool cascade,
                             const TSysConfiguration* systemSettings, THLADConnection& connection,
                             const std::string& workgroupuserNr) {
    if (!Present(userNr) || !Present(workgroupNr)) return false;
    THLADConnection* c = &connection;
    std::string key = workgroupuserNr;
    if (key.empty())
        key = ReadFirst(c,
                        "select workgroupuser_nr from workgroupusers where user_nr = :user_nr and "
                        "workgroup_nr = :workgroup_nr",
                        P({{"user_nr", userNr}, {"workgroup_nr", workgroupNr}}), "workgroupuser_nr");
    if (key.empty()) return false;

    const bool result = Exec(c,
                             "update workgroupusers set storniert = :now, lastchange = :utcnow "
                             "where workgroupuser_nr = :workgroupuser_nr and storniert is null",
                             P({{"workgroupuser_nr", key}}));
    const TSettings settings = Settings(systemSettings);
    if (cascade && result && settings.Workgroups) {
        THLDBWaitCursor wait(true);
        const THLDBParams workgroup = P({{"workgroup_nr", workgroupNr}});
        const std::vector<std::string> projects =
            settings.Mode == hlwmSingleworkgroup
                ? ReadColumn(c,
                             "select project_nr from projects where created_workgroup_nr = :workgroup_nr and "
                             "storniert is null",
                             workgroup, "project_nr")
                : ReadColumn(c,
                             "select project_nr from workgroupprojects where workgroup_nr = :workgroup_nr and "
                             "storniert is null",
                             workgroup, "project_nr");
        for (const std::string& projectNr : projects) RemoveUserFromProject(projectNr, userNr, *c);
    }
    return result;
}

int HLRemoveDoubleUserAssignments(THLADConnection& connection) {
    THLDBWaitCursor wait(true); // for the whole run
    try {
        // the row that stays comes first in each pair; known tells a user that exists from one that does not
        THLDBQueryPtr q = HLDBOpenSql(
            &connection,
            "select up.userproject_nr, up.user_nr, up.project_nr, u.user_nr as known from userprojects up left join "
            "users u on u.user_nr = up.user_nr order by up.user_nr, up.project_nr, case when up.storniert is null "
            "then 0 else 1 end, case when up.lastchange is null then 1 else 0 end, up.lastchange desc, "
            "up.userproject_nr desc",
            THLDBParams(), true);
        std::vector<std::string> doomed;
        std::string user, project;
        bool first = true;
        for (q->First(); !q->Eof(); q->Next()) {
            const std::string nr = q->FieldByName("userproject_nr").AsString();
            const std::string u = q->FieldByName("user_nr").AsString();
            const std::string p = q->FieldByName("project_nr").AsString();
            // the rows without a user, of the empty user and of users that do not exist
            if (HLCheckGuidEmpty(u) || q->FieldByName("known").IsNull()) {
                doomed.push_back(nr);
                continue;
            }
            if (!first && u == user && p == project) doomed.push_back(nr);
            user = u;
            project = p;
            first = false;
        }
        q.reset();
        if (doomed.empty()) return 0;
        const bool deleted = rowcopy::InTransaction(connection, [&] {
            for (const std::string& nr : doomed) {
                THLDBParams key;
                key.Add("nr", Variant(nr));
                std::int64_t affected = 0;
                HLDBExecuteParams("delete from userprojects where userproject_nr = :nr", affected, &connection, key);
            }
            return true;
        });
        if (!deleted) return -1;
        return static_cast<int>(doomed.size());
    } catch (const std::exception&) {
        return -1; // the reading query showed its failure
    }
}

} // namespace hl
