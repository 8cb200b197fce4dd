#include "rest/server/HLRESTServerSide.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLDateTime.h"
#include "core/HLException.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/HLStageTimes.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRequestContext.h"
#include "model/HLFuncsRecordLocks.h"
#include "model/HLObject.h"
#include "model/HLObjectDB.h"
#include "model/HLObjectMapping.h"
#include "rest/server/HLRESTFieldLengths.h"
#include "rest/server/HLRESTIdentifiers.h"
#include "rest/server/HLRESTListFilter.h"
#include "rest/server/HLRESTRowVisibility.h"
#include "rest/server/HLRESTUserRights.h"
#include "worktime/WTWorktimestampEdits.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <vector>

namespace hl {

namespace {

// The object routes in the order of the server's route table, one row of it per line. "workmodelday" is served by
// the day work model's own twin.
// clang-format off
const std::vector<std::string_view> kObjectRoutes = {
    "userstatus", "syncclient",
    "client", "project",
    "timestamp", "user",
    "task", "contact",
    "note", "history",
    "userproject", "projectitem",
    "invoice", "invoiceitem",
    "quote", "quoteitem",
    "catalogitem", "itemunit",
    "document", "documentfolder",
    "documentproject", "projecttype",
    "projectstate", "taskstate",
    "todocategory", "textphrase",
    "workgroup", "usergroup",
    "right", "workgroupuser",
    "workgroupproject", "usergroupright",
    "userusergroup", "reminder",
    "messaging", "clientselection",
    "clientcategory", "clientclientcategory",
    "projectprogress", "notecategory",
    "ctilog", "activity",
    "userfield", "userphoto",
    "pricetable", "pricetableday",
    "pricegroup", "pricegrouprate",
    "applog", "apploguser",
    "apploggroup", "applogapp",
    "absenceday", "absenceblock",
    "absencetype", "breaktimerule",
    "companysite", "department",
    "employment", "holidaycalendar",
    "holidaytemplate", "overtimeaccount",
    "overtimerule", "vacationaccount",
    "workmodelday", "workmodelweek",
    "worktimetotal", "worktimestamp",
    "workplace", "worktimestampslog",
};
// clang-format on

// What the twin of a route stores: the twins of the common form read, write, add and delete (and list when their
// pair has a list order); any other object (the computed user status) only reads.
struct TRouteOperations {
    bool Stores = false;
    bool Lists = false;
};

TRouteOperations OperationsOf(const std::string& route) {
    const THLPairDef* pair = HLRegisteredPair(route);
    return {pair != nullptr, pair != nullptr && !pair->ListOrder.empty()};
}

// The audit trails: their routes answer reads only.
bool IsReadOnlyRoute(const std::string& route) {
    return route == "worktimestampslog";
}

// The answer to a write on a read-only route; nothing is written.
void RefuseReadOnly(THLRESTMethod method, THLRESTReply& reply) {
    const char* text = method == THLRESTMethod::Put    ? "Create not supported"
                       : method == THLRESTMethod::Post ? "Update not supported"
                                                       : "Delete not supported";
    SetRestError(reply, 405, text);
}

// The stamps, daily totals and absences of a closed month (a day in a submitted or approved month-total request)
// are written by no route, like by the stamp operations: the date fields that place a record of such a route in its
// days (an absence block in every day from the first to the second).
std::pair<std::string_view, std::string_view> MonthLockedDateFields(const std::string& route) {
    if (route == "worktimestamp") return {"stamptime", {}};
    if (route == "worktimetotal") return {"fromtime", {}};
    if (route == "absenceday") return {"itemdate", {}};
    if (route == "absenceblock") return {"date_from", "date_till"};
    return {};
}

// True, with the refusal answered (409 and the message of the stamp operations), when a day of the record is closed.
bool MonthLocked(const std::string& route, const THLObject& record, THLADConnection& connection, THLRESTReply& reply) {
    const auto [fromField, tillField] = MonthLockedDateFields(route);
    if (fromField.empty()) return false;
    const THLRecordType& type = record.DataTypeInfo();
    const THLFieldDef* user = type.FindField("user_nr");
    const THLFieldDef* from = type.FindField(fromField);
    const THLFieldDef* till = tillField.empty() ? nullptr : type.FindField(tillField);
    if (!user || !from) return false;
    const std::string& userNr = user->TextOf(record.DataFields());
    TDateTime day = from->FloatOf(record.DataFields());
    const TDateTime last = till ? till->FloatOf(record.DataFields()) : 0;
    // Over a range of days: its first closed day, found by one statement.
    if (DateOf(last) > DateOf(day)) {
        THLDBParams p;
        p.Add("user_nr", Variant(userNr));
        p.SetDateTime("day", DateOf(day));
        p.SetDateTime("nextday", DateOf(last) + 1);
        p.Add("emptyguid", Variant(std::string(HLEmptyGuid)));
        const THLDBQueryPtr q = HLDBOpenSql(
            &connection,
            "select min(wtt.fromtime) from worktimetotals wtt, monthtotalrequests mtr where wtt.user_nr = :user_nr "
            "and wtt.fromtime >= :day and wtt.fromtime < :nextday and wtt.storniert is null and not "
            "(wtt.monthtotalrequest_nr is null or wtt.monthtotalrequest_nr = :emptyguid) and "
            "wtt.monthtotalrequest_nr = mtr.monthtotalrequest_nr and mtr.approvalstate > 0",
            p, false);
        if (q->Eof() || q->Fields(0).IsNull()) return false;
        day = q->Fields(0).AsDateTime();
    }
    const std::string closed = WTStampDayClosedText(connection, record.ActingUser(), userNr, day);
    if (closed.empty()) return false;
    SetRestError(reply, 409, closed);
    return true;
}

// True, with the refusal answered (409 and the user dialog's message), when the user record names a login name that
// another live user has: a login would find either.
bool LoginNameTaken(const std::string& route, const THLObject& record, THLADConnection& connection,
                    THLRESTReply& reply) {
    if (route != "user") return false;
    const THLRecordType& type = record.DataTypeInfo();
    const THLFieldDef* login = type.FindField("loginname");
    const THLFieldDef* mode = type.FindField("loginmode");
    if (!login || login->Kind != THLFieldKind::Text) return false;
    const std::string name = Trim(login->TextOf(record.DataFields()));
    if (name.empty() || (mode && mode->IsOrdinal() && mode->OrdinalOf(record.DataFields()) == 1)) return false;
    THLDBParams p;
    p.Add("login", Variant(name));
    p.Add("nr", Variant(record.UUID()));
    if (HLDBOpenSQLFieldValue(&connection,
                              "select count(*) from users where storniert is null and shortcut = :login and "
                              "user_nr <> :nr",
                              p, std::string(), 0, false) == 0)
        return false;
    SetRestError(reply, 409, "Der Benutzername \"" + name + "\" ist bereits vergeben.");
    return true;
}

// The lock of the writes of user records.
std::mutex& UserWrites() {
    static std::mutex lock;
    return lock;
}

// True, with the refusal answered (409), when the route's row of the identifier is cancelled (soft-deleted): a write
// neither changes nor revives it.
bool Cancelled(const std::string& route, const std::string& id, THLADConnection& connection, THLRESTReply& reply) {
    const THLPairDef* pair = HLRegisteredPair(route);
    if (!pair || !pair->SoftDelete || !HLIsStrictGUID(id)) return false;
    THLDBParams key;
    key.Add("key", Variant(id));
    const std::string sql = "select count(*) from {id " + std::string(pair->Table) + "} where " +
                            std::string(pair->KeyColumn) + " = :key and storniert is not null";
    if (HLDBOpenSQLFieldValue(&connection, sql, key, std::string(), 0, false) == 0) return false;
    SetRestError(reply, 409, "ObjectID was deleted");
    return true;
}

// Two identifiers are the same after expanding short forms, whatever the case of their hexadecimal digits.
bool SameIdentifier(std::string_view a, std::string_view b) {
    const std::string x = ExpandGUID(a);
    const std::string y = ExpandGUID(b);
    return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](char l, char r) {
               return std::toupper(static_cast<unsigned char>(l)) == std::toupper(static_cast<unsigned char>(r));
           });
}

// The path's identifier decides the row: a key field among the request fields (a text in the REST parameter
// encoding) that names another identifier is refused (true, with the answer written).
bool KeyConflicts(const THLObject& twin, const THLHTTPParams& fields, const std::string& id, THLRESTReply& reply) {
    const std::string key = twin.PrimaryKey();
    if (key.empty()) return false;
    const auto sent = fields.find(key);
    if (sent == fields.end() || SameIdentifier(DecodeRESTParameters(sent->second, twin.Encoding()), id)) return false;
    SetRestError(reply, 400, "Key field \"" + key + "\" does not match the ObjectID");
    return true;
}

// True, with the refusal answered (400 naming the field), when a sent text does not fit its column.
bool TooLong(const std::string& route, const THLObject& twin, const THLHTTPParams& fields, THLADConnection& connection,
             THLRESTReply& reply) {
    const std::string refusal = HLRESTTooLongField(route, twin, fields, connection);
    if (refusal.empty()) return false;
    SetRestError(reply, 400, refusal);
    return true;
}

// True, with the refusal answered, when a sent number does not fit its enumeration field: the write is refused as the
// record class refuses a value (an update 409 "Update Error", a create 400 "Create Error"), nothing is stored.
bool PastRange(const THLObject& twin, const THLHTTPParams& fields, bool update, THLRESTReply& reply) {
    if (HLParameterPastRange(twin.DataTypeInfo(), fields).empty()) return false;
    if (update)
        SetRestError(reply, 409, "Update Error");
    else
        SetRestError(reply, 400, "Create Error");
    return true;
}

bool IsEmptyValue(const THLFieldDef& f, const void* record) {
    if (f.Kind == THLFieldKind::Text) return f.TextOf(record).empty();
    if (f.IsOrdinal()) return f.OrdinalOf(record) == 0;
    return f.FloatOf(record) == 0;
}

// Some twins insert a short row (the key, a few columns and the stamps). The inserted row is read again and gets
// every value of the record that went to the insert: the sent fields, and the class defaults and values the insert
// set on the record where they are not empty; the row's own values (creation stamps, flags of the short insert)
// fill the rest. Written only when that changes the row. False when the row cannot be written.
bool CompleteInsert(const std::string& route, const THLObject& inserted, const std::string& id,
                    const THLHTTPParams& fields, THLRequestContext& context) {
    std::unique_ptr<THLObject> stored = HLCreateObject(route, context);
    if (!stored || stored->ReadFromDB(id) != 0) return true;
    const std::string before = stored->ToJSONString();
    const THLRecordType& type = stored->DataTypeInfo();
    for (const THLFieldDef& f : type.Fields) {
        if (f.IsLocal() || f.IsReadOnly()) continue;
        const void* from = inserted.DataFields();
        if (fields.find(std::string(f.Name)) == fields.end() && IsEmptyValue(f, from)) continue;
        void* to = stored->DataFields();
        if (f.Kind == THLFieldKind::Text)
            f.TextOf(to) = f.TextOf(from);
        else if (f.IsOrdinal())
            f.SetOrdinal(to, f.OrdinalOf(from));
        else
            f.SetFloat(to, f.FloatOf(from));
    }
    stored->SetUUID(id);
    if (stored->ToJSONString() == before) return true;
    return stored->WriteToDB(false) == 0;
}

// The insert of the twin's record with all of its values, in one transaction: the new identifier, or empty when
// the insert or its completion is refused (nothing is left in the table then).
std::string Create(const std::string& route, THLObject& twin, const THLHTTPParams& fields, THLRequestContext& context) {
    THLADConnection& connection = context.Connection();
    const int depth = connection.TransactionDepth();
    connection.StartTransaction();
    try {
        std::string id = twin.AddToDB();
        if (!id.empty() && !twin.AddsWholeRecord() && !CompleteInsert(route, twin, id, fields, context)) id.clear();
        if (id.empty())
            connection.Rollback();
        else
            connection.Commit();
        return id;
    } catch (...) {
        if (connection.TransactionDepth() > depth) connection.Rollback();
        throw;
    }
}

void AnswerCreate(THLRESTReply& reply, const std::string& id) {
    if (id.empty())
        SetRestError(reply, 400, "Create Error");
    else
        SetRestResponse(reply, 201, "Create Ok", id);
}

// The peer's filter and the rows the user may see, both with bound values, for the database kind they run on; a
// restricted user's filter names no member that reads blank for him.
THLRESTListFilter ListCondition(const std::string& route, const std::string& filter, const THLRecordType& type,
                                const THLRESTVisibleRows& rows, const THLUserContext* restricted, THLDBKind kind) {
    const std::function<bool(std::string_view)> hidden =
        restricted ? std::function<bool(std::string_view)>(
                         [&](std::string_view member) { return HLRESTHiddenMember(route, member, *restricted); })
                   : nullptr;
    THLRESTListFilter condition = HLParseRESTListFilter(filter, type, rows.Params, hidden, kind);
    if (!rows.Limited) return condition;
    condition.Condition =
        condition.Condition.empty() ? rows.Condition : "(" + condition.Condition + ") and (" + rows.Condition + ")";
    for (const THLDBParam& p : rows.Params.Items()) condition.Params.Add(p.Name, p.Value, p.DataType);
    return condition;
}

// What a restricted user reads of each record is made fit for him: no password, and no prices without the right
// to see them. Null when nothing is hidden.
std::function<void(THLObject&)> Concealer(const std::string& route, bool restricted, const THLUserContext& user) {
    if (!restricted) return nullptr;
    const bool prices = HLRESTPricesVisible(user);
    return [route, prices](THLObject& row) {
        HLRESTHidePassword(route, row);
        if (!prices) HLRESTBlankPrices(row);
    };
}

std::string List(const std::string& route, THLObject& twin, const std::string& filter,
                 const std::function<void(THLObject&)>& conceal, const THLRESTVisibleRows& rows,
                 const THLUserContext* restricted, THLDBKind kind) {
    if (!OperationsOf(route).Lists) return "[]";
    const THLRESTListFilter condition = ListCondition(route, filter, twin.DataTypeInfo(), rows, restricted, kind);
    std::string json = "[";
    if (twin.AppendListJSON(json, condition.Condition, condition.Params, twin.Encoding(), conceal) <= 0) return "[]";
    json += ']';
    return json;
}

// The running entry of another user's status tells nothing of a project the reading user may not see: its
// project, task and their minutes and money are blank then.
void ConcealHiddenProject(THLObject& status, THLRequestContext& context, THLADConnection& connection) {
    const THLRecordType& type = status.DataTypeInfo();
    const THLFieldDef* project = type.FindField("activeproject_nr");
    const THLRecordType* projects = HLRegisteredRecordType("project");
    if (!project || !projects) return;
    const std::string& projectNr = project->TextOf(status.DataFields());
    if (projectNr.empty() || HLRESTRowVisible(HLRESTVisibleRows("project", *projects, context), projectNr, connection))
        return;
    static constexpr std::string_view kRunning[] = {"activeproject_nr",
                                                    "activetimes_nr",
                                                    "activetodo_nr",
                                                    "activeprojectname",
                                                    "activetodosubject",
                                                    "activeprojecticon",
                                                    "activeprojectaccountmode",
                                                    "ProjectMinutesNeededDay",
                                                    "ProjectMinutesNeededTotal",
                                                    "MainProjectMinutesNeededtotal",
                                                    "TodoMinutesNeededTotal",
                                                    "MinutesEstimatedProject",
                                                    "MinutesEstimatedMainProject",
                                                    "MinutesEstimatedTodo",
                                                    "TotalMoneyActiveProject",
                                                    "TotalMoneyActiveMainProject"};
    HLRESTBlankMembers(status, [](std::string_view name) {
        return std::find_if(std::begin(kRunning), std::end(kRunning),
                            [name](std::string_view running) { return SameText(running, name); }) != std::end(kRunning);
    });
}

void Get(const std::string& route, THLObject& twin, const std::string& id, const std::string& filter, bool restricted,
         const THLRESTVisibleRows& rows, THLRequestContext& context, THLRESTReply& reply) {
    THLADConnection& connection = context.Connection();
    const std::function<void(THLObject&)> conceal = Concealer(route, restricted, context.User());
    if (id == "*") {
        try {
            SetRestJSONContent(reply, List(route, twin, filter, conceal, rows, restricted ? &context.User() : nullptr,
                                           connection.GetDatabaseType()));
        } catch (const EHLAnswerBudgetBusy& busy) {
            SetRestError(reply, 503, busy.what());
            return;
        }
        reply.ResponseNo = 200;
        return;
    }
    // A row the user may not see is not there for him; a user's status is there where his times are.
    const bool status = route == "userstatus" && restricted;
    THLStageClock rules(THLStage::Rules);
    const bool visible =
        !(status && !HLRESTUserVisible("timestamp", id, context)) && HLRESTRowVisible(rows, id, connection);
    rules.Stop();
    if (!visible || twin.ReadFromDB(id) != 0) {
        SetRestError(reply, 404, "ObjectID not found");
        return;
    }
    const THLStageClock answer(THLStage::Answer);
    if (conceal) conceal(twin);
    if (status) ConcealHiddenProject(twin, context, connection);
    SetRestJSONContent(reply, twin.ToJSONString());
    reply.ResponseNo = 200;
}

// The values of members of the route's row before a write and after the sent fields are applied to it (a new row
// starts from the record class's defaults, as Put makes it, or from the empty record, as Post does).
struct TMemberValues {
    bool Found = false;
    std::vector<std::string> Before, After;
};
TMemberValues MemberValues(const std::string& route, const std::string& id, THLRESTMethod method,
                           const THLHTTPParams& fields, const std::vector<std::string_view>& members,
                           THLRequestContext& context) {
    TMemberValues values;
    std::unique_ptr<THLObject> row = HLCreateObject(route, context);
    if (!row) return values;
    if (method != THLRESTMethod::Put) values.Found = HLIsStrictGUID(id) && row->ReadFromDB(id) == 0;
    const THLRecordType& type = row->DataTypeInfo();
    const auto read = [&](std::vector<std::string>& into) {
        for (std::string_view member : members) {
            const THLFieldDef* f = type.FindField(member);
            into.push_back(f && f->Kind == THLFieldKind::Text ? f->TextOf(row->DataFields()) : std::string());
        }
    };
    read(values.Before);
    if (!values.Found) values.Before.assign(members.size(), std::string());
    if (method != THLRESTMethod::Delete) {
        row->FromHTTPParameters(fields);
        HLRESTSystemIdentifierFields(*row);
    }
    read(values.After);
    return values;
}

bool NoOneOrSelf(const std::string& userNr, const THLUserContext& user) {
    return HLCheckGuidEmpty(userNr) || SameIdentifier(userNr, user.UserNr);
}

// Whether a reminder may hang on the record of the table name and key: on nothing (no table name, or no key), and
// else only on a table of the records the desktop makes reminders for, on a record there that exists and that the
// user sees by the rights and rows of its route. A record he does not see is refused as one that is not there.
bool ReminderRecordAllowed(const std::string& tablename, const std::string& objectNr, THLRequestContext& context) {
    if (tablename.empty()) return true;
    const std::string route = HLRESTReminderRecordRoute(tablename);
    if (route.empty()) return false;
    if (objectNr.empty()) return true;
    const THLRecordType* type = HLRegisteredRecordType(route);
    if (!type || !HLRESTActionAllowed(route, THLRESTAction::View, context.User())) return false;
    const THLRESTVisibleRows rows = HLRESTVisibleRows(route, *type, context);
    return HLRESTRowExists(rows, objectNr, context.Connection()) &&
           HLRESTRowVisible(rows, objectNr, context.Connection());
}

// The leaders and second leaders over the project of the number under the parent of the number, as the row rules
// of the lists take them: its own and those of its direct parent (a main project is its own parent). A move that
// changes them changes who sees the project's rows; the rows of the projects below it keep their own and direct
// parent's leaders.
std::set<std::string> LeadersOver(const std::string& projectNr, const std::string& parentNr,
                                  THLRequestContext& context) {
    std::set<std::string> leaders, seen;
    std::unique_ptr<THLObject> project = HLCreateObject("project", context);
    const THLRecordType& type = project->DataTypeInfo();
    const auto text = [&](std::string_view member) {
        const THLFieldDef* f = type.FindField(member);
        return f ? f->TextOf(project->DataFields()) : std::string();
    };
    const auto upper = [](std::string nr) {
        nr = ExpandGUID(nr);
        std::transform(nr.begin(), nr.end(), nr.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return nr;
    };
    std::string nr = projectNr;
    while (seen.size() < 2 && HLIsStrictGUID(nr) && !HLCheckGuidEmpty(nr) && seen.insert(upper(nr)).second &&
           project->ReadFromDB(nr) == 0) {
        for (std::string_view member : {"incharge_nr", "secondincharge_nr"})
            if (!HLCheckGuidEmpty(text(member))) leaders.insert(upper(text(member)));
        nr = parentNr;
    }
    return leaders;
}

// Whether a restricted user's write is one his rights allow: the right of the action on the record kind (a POST
// makes a new row where none is), the further rights for the rows of other users, the right to name project
// leaders, and for the links of documents the document rule over the documents linked before and after.
bool WriteAllowed(const std::string& route, const std::string& id, const THLRESTRequest& request,
                  THLRequestContext& context) {
    const THLUserContext& user = context.User();
    const THLRESTMethod method = request.Method;
    const bool mayNew = HLRESTActionAllowed(route, THLRESTAction::New, user);
    const bool mayEdit = HLRESTActionAllowed(route, THLRESTAction::Edit, user);
    if (method == THLRESTMethod::Put && !mayNew) return false;
    if (method == THLRESTMethod::Delete && !HLRESTActionAllowed(route, THLRESTAction::Delete, user)) return false;
    if (method == THLRESTMethod::Post && !mayNew && !mayEdit) return false;

    std::vector<std::string_view> members;
    const auto ownerFor = [&](THLRESTAction action) { return HLRESTOthersOwnerMember(route, action, user); };
    const std::string_view ownerNew = ownerFor(THLRESTAction::New), ownerEdit = ownerFor(THLRESTAction::Edit),
                           ownerDelete = ownerFor(THLRESTAction::Delete);
    const std::string_view owner = method == THLRESTMethod::Put      ? ownerNew
                                   : method == THLRESTMethod::Delete ? ownerDelete
                                   : !ownerEdit.empty()              ? ownerEdit
                                                                     : ownerNew;
    if (!owner.empty()) members.push_back(owner);
    const bool leaders = route == "project" && !HLUserHasRightByRules(user, hlrights::AssignProjectLeader);
    if (leaders)
        for (std::string_view member : {"incharge_nr", "secondincharge_nr", "parent_project_nr"})
            members.push_back(member);
    const bool links = route == "documentproject";
    if (links) members.push_back("document_nr");
    // The record a reminder hangs on, where the write makes the reminder or names its record.
    const bool reminder = route == "reminder" && method != THLRESTMethod::Delete;
    if (reminder)
        for (std::string_view member : {"tablename", "object_nr"}) members.push_back(member);
    if (members.empty() && (method != THLRESTMethod::Post || mayNew == mayEdit)) return true;

    const TMemberValues values = MemberValues(route, id, method, request.Fields, members, context);
    const THLRESTAction action = method == THLRESTMethod::Delete ? THLRESTAction::Delete
                                 : values.Found                  ? THLRESTAction::Edit
                                                                 : THLRESTAction::New;
    if ((action == THLRESTAction::New && !mayNew) || (action == THLRESTAction::Edit && !mayEdit)) return false;
    std::size_t at = 0;
    // The rows of other users: neither one of them is touched nor one made or handed over to them.
    const std::string_view actionOwner = action == THLRESTAction::New    ? ownerNew
                                         : action == THLRESTAction::Edit ? ownerEdit
                                                                         : ownerDelete;
    if (!owner.empty()) {
        if (!actionOwner.empty() && (!NoOneOrSelf(values.Before[at], user) ||
                                     (action != THLRESTAction::Delete && !NoOneOrSelf(values.After[at], user))))
            return false;
        ++at;
    }
    // Project leaders are named with the right to do so; a new project may name its maker.
    if (leaders) {
        for (std::size_t i = 0; i < 2; ++i, ++at) {
            const std::string& before = values.Before[at];
            const std::string& after = values.After[at];
            const bool same = SameIdentifier(before, after) || (HLCheckGuidEmpty(before) && HLCheckGuidEmpty(after));
            if (!same && !(action == THLRESTAction::New && NoOneOrSelf(after, user))) return false;
        }
        // Nor are they changed by moving the project under another one: its rows show to the leaders above it.
        if (action == THLRESTAction::Edit && !SameIdentifier(values.Before[at], values.After[at]) &&
            LeadersOver(id, values.Before[at], context) != LeadersOver(id, values.After[at], context))
            return false;
        ++at;
    }
    // A link of a document hangs only documents the user sees, and leaves none he does not see.
    if (links) {
        const THLRecordType* documents = HLRegisteredRecordType("document");
        if (!documents) return false;
        const THLRESTVisibleRows visible = HLRESTVisibleRows("document", *documents, context);
        for (const std::string& document : {values.Before[at], values.After[at]})
            if (!document.empty() && !HLCheckGuidEmpty(document) &&
                !HLRESTRowVisible(visible, document, context.Connection()))
                return false;
        ++at;
    }
    if (reminder && (!values.Found || request.Fields.count("tablename") || request.Fields.count("object_nr")) &&
        !ReminderRecordAllowed(values.After[at], values.After[at + 1], context))
        return false;
    return true;
}

// How far a stamp may lie from the server's present time when it is taken without the right to add stamps at another
// time, as a punch clock takes it: the two clocks and the way between them.
constexpr TDateTime kStampTolerance = 5.0 / (24 * 60);
const std::string kStampAtPresentText =
    "Ohne das Recht Arbeitszeitstempel nachzutragen wird ein Arbeitszeitstempel nur zur aktuellen Uhrzeit erfasst.";

// A new stamp at another time than the present one, for a user without the right to add stamps at any time.
bool StampOutOfTime(const THLObject& stamp, const THLUserContext& user) {
    if (HLUserHasRightByRules(user, hlrights::AddWorktime)) return false;
    const THLFieldDef* time = stamp.DataTypeInfo().FindField("stamptime");
    return time && std::abs(time->FloatOf(stamp.DataFields()) - Now()) > kStampTolerance;
}

// The back-dating limits of the request's system settings, into ranges (inactive without settings).
void ReadBackDatingRanges(const THLRequestContext& context, TSysConfiguration& ranges) {
    const TSysConfiguration* sys = context.Settings();
    if (!sys) return;
    std::shared_lock lock(sys->Guard());
    ranges.ManualEntryRangeActive = sys->ManualEntryRangeActive;
    ranges.ManualEntryRange = sys->ManualEntryRange;
    ranges.EditTimesRangeActive = sys->EditTimesRangeActive;
    ranges.EditTimesRange = sys->EditTimesRange;
}

// The record locks and member rules over a write of the route's record by the context's user.
THLRecordRefusal RecordRefusal(const std::string& route, THLRecordWrite write, const THLObject& before,
                               const THLObject& after, THLRequestContext& context) {
    TSysConfiguration ranges;
    ReadBackDatingRanges(context, ranges);
    return HLRecordWriteRefusal(route, write, before, after, context.User(), ranges, Date(), context.Connection());
}

// True, with the refusal answered, when there is one.
bool Refused(const THLRecordRefusal& refusal, THLRESTReply& reply) {
    if (!refusal) return false;
    SetRestError(reply, refusal.Status, refusal.Text);
    return true;
}

// The desktop's member rules and record locks over the write of a token's user (true, with the refusal answered):
// the stored row, or the record class's defaults for a new one, against the row as the write would leave it.
bool RecordLocked(const std::string& route, const std::string& id, const THLRESTRequest& request,
                  THLRequestContext& context, THLRESTReply& reply) {
    std::unique_ptr<THLObject> before = HLCreateObject(route, context);
    if (!before) return false;
    const bool found = request.Method != THLRESTMethod::Put && HLIsStrictGUID(id) && before->ReadFromDB(id) == 0;
    const THLRecordWrite write = request.Method == THLRESTMethod::Delete ? THLRecordWrite::Delete
                                 : found                                 ? THLRecordWrite::Edit
                                                                         : THLRecordWrite::New;
    if (write == THLRecordWrite::Delete && !found) return false;
    std::unique_ptr<THLObject> after = HLCreateObject(route, context);
    if (found) after->ReadFromDB(id);
    if (write != THLRecordWrite::Delete) {
        after->FromHTTPParameters(request.Fields);
        HLRESTSystemIdentifierFields(*after);
    }
    if (route == "worktimestamp" && write == THLRecordWrite::New && StampOutOfTime(*after, context.User())) {
        SetRestError(reply, 403, kStampAtPresentText);
        return true;
    }
    return Refused(RecordRefusal(route, write, *before, *after, context), reply);
}

// Writes the existing record of the identifier, or creates it under that identifier.
void Post(const std::string& route, THLObject& twin, const std::string& id, const THLRESTRequest& request,
          THLRequestContext& context, THLRESTReply& reply) {
    if (!OperationsOf(route).Stores) {
        SetRestError(reply, 405, "Update not supported");
        return;
    }
    const int found = twin.ReadFromDB(id);
    if (found != 0 && found != 1) return; // "*" or no identifier: nothing written
    if (KeyConflicts(twin, request.Fields, id, reply)) return;
    if (Cancelled(route, id, context.Connection(), reply)) return;
    if (found == 0 && MonthLocked(route, twin, context.Connection(), reply)) return;
    if (PastRange(twin, request.Fields, found == 0, reply)) return;
    twin.FromHTTPParameters(request.Fields);
    HLRESTSystemIdentifierFields(twin);
    twin.SetUUID(id);
    if (TooLong(route, twin, request.Fields, context.Connection(), reply)) return;
    HLRESTHashPasswordMember(route, twin);
    if (MonthLocked(route, twin, context.Connection(), reply)) return;
    if (LoginNameTaken(route, twin, context.Connection(), reply)) return;
    if (found == 0) {
        if (twin.WriteToDB(false) == 0)
            SetRestResponse(reply, 200, "Update Ok");
        else
            SetRestError(reply, 409, "Update Error");
        return;
    }
    AnswerCreate(reply, Create(route, twin, request.Fields, context));
}

// Creates a record from the class defaults and the sent fields; never overwrites an existing row.
void Put(const std::string& route, THLObject& twin, const std::string& id, const THLRESTRequest& request,
         THLRequestContext& context, THLRESTReply& reply) {
    if (!OperationsOf(route).Stores) {
        SetRestError(reply, 400, "Create Error");
        return;
    }
    if (id != "*" && KeyConflicts(twin, request.Fields, id, reply)) return;
    if (PastRange(twin, request.Fields, false, reply)) return;
    twin.FromHTTPParameters(request.Fields);
    HLRESTSystemIdentifierFields(twin);
    if (id != "*") twin.SetUUID(id);
    // The hash of a password takes the record's identifier: a new record gets it here.
    if (route == "user" && twin.UUID().empty()) twin.SetUUID(CreateGUIDString());
    if (TooLong(route, twin, request.Fields, context.Connection(), reply)) return;
    HLRESTHashPasswordMember(route, twin);
    if (MonthLocked(route, twin, context.Connection(), reply)) return;
    const std::string key = twin.UUID();
    // A twin that adds its whole record as a new row finds a taken key in that insert, and a cancelled row of the
    // key is told apart only then; the other twins' keys are looked at first.
    const bool keyCheckedByInsert = !key.empty() && twin.AddsWholeRecord();
    if (!key.empty()) {
        if (!keyCheckedByInsert && Cancelled(route, key, context.Connection(), reply)) return;
        if (!HLIsStrictGUID(key) || (!keyCheckedByInsert && HLCreateObject(route, context)->ReadFromDB(key) != 1)) {
            SetRestError(reply, 400, "Create Error");
            return;
        }
    }
    if (LoginNameTaken(route, twin, context.Connection(), reply)) return;
    twin.NewRowOnly = keyCheckedByInsert;
    const std::string created = Create(route, twin, request.Fields, context);
    if (created.empty() && keyCheckedByInsert && Cancelled(route, key, context.Connection(), reply)) return;
    AnswerCreate(reply, created);
}

void Delete(const std::string& route, THLObject& twin, const std::string& id, THLADConnection& connection,
            THLRESTReply& reply) {
    if (!MonthLockedDateFields(route).first.empty() && twin.ReadFromDB(id) == 0 &&
        MonthLocked(route, twin, connection, reply))
        return;
    if (OperationsOf(route).Stores && twin.DeleteFromDB(id, &connection))
        SetRestResponse(reply, 200, "Delete Ok");
    else
        SetRestError(reply, 409, "Delete Error");
}

} // namespace

bool HLRESTTimeMeasureLocked(const std::string& userNr, const std::string& startProjectNr, THLRequestContext& context,
                             THLRESTReply& reply) {
    if (!startProjectNr.empty() &&
        Refused(HLTimeStartRefusal(startProjectNr, context.User(), context.Connection()), reply))
        return true;
    THLDBParams p;
    p.Add("u", Variant(userNr));
    const std::string running = HLDBOpenSQLFieldValue(
        &context.Connection(),
        "select times_nr from times where user_nr = :u and tilltime is null and storniert is null", p, std::string(),
        std::string(), false);
    if (running.empty()) return false;
    // The stop writes the running entry's end and minutes.
    std::unique_ptr<THLObject> entry = HLCreateObject("timestamp", context);
    if (!entry || entry->ReadFromDB(running) != 0) return false;
    TSysConfiguration ranges;
    ReadBackDatingRanges(context, ranges);
    return Refused(HLTimeStopRefusal(*entry, context.User(), ranges, Date()), reply);
}

const std::vector<std::string_view>& HLRESTObjectRoutes() {
    return kObjectRoutes;
}

bool HLRESTIsObjectRoute(std::string_view name) {
    return std::find(kObjectRoutes.begin(), kObjectRoutes.end(), name) != kObjectRoutes.end();
}

void THLRESTServerSide::RESTProcessRequest(const std::string& route, const std::string& sObjectID,
                                           const THLRESTRequest& request, THLRESTReply& reply,
                                           const std::string& filter, THLRequestContext& context) {
    const THLRESTMethod method = request.Method;
    if (method != THLRESTMethod::Get && method != THLRESTMethod::Post && method != THLRESTMethod::Put &&
        method != THLRESTMethod::Delete)
        return;
    // The request's one connection, which the context frees after the twin that works on it.
    if (method != THLRESTMethod::Get && IsReadOnlyRoute(route)) {
        RefuseReadOnly(method, reply);
        return;
    }
    // A token of a user without the administrator flag writes no record that carries rights.
    if (HLRESTWriteRefused(route, sObjectID, request, context)) {
        SetRestError(reply, 403, "Not allowed for this user");
        return;
    }
    const bool restricted = HLRESTIsRestrictedUser(request, context);
    // A record kind whose view right the user lacks is not there for him.
    if (restricted && method == THLRESTMethod::Get &&
        !HLRESTActionAllowed(route, THLRESTAction::View, context.User())) {
        if (sObjectID == "*") {
            SetRestJSONContent(reply, "[]");
            reply.ResponseNo = 200;
        } else
            SetRestError(reply, 404, "ObjectID not found");
        return;
    }
    THLRESTRequest own;
    if (restricted && method != THLRESTMethod::Get) {
        own = request;
        HLRESTDropPowerMembers(route, own.Fields, HLRESTAdministersRights(request, context));
        const THLRecordType* type = HLRegisteredRecordType(route);
        if (type && !HLRESTPricesVisible(context.User())) HLRESTDropPriceMembers(*type, own.Fields);
        // A reminder's table name as the desktop writes it.
        const auto table = own.Fields.find("tablename");
        if (route == "reminder" && table != own.Fields.end()) {
            const std::string recordRoute = HLRESTReminderRecordRoute(table->second);
            if (!recordRoute.empty()) table->second = std::string(HLRegisteredPair(recordRoute)->Table);
        }
    }
    const THLRESTRequest& sent = restricted && method != THLRESTMethod::Get ? own : request;
    THLADConnection& connection = context.Connection();
    connection.HLUserNr = context.User().UserNr;
    const std::unique_ptr<THLObject> twin = HLCreateObject(route, context);
    if (!twin) throw Exception("Object \"" + route + "\" not supported");
    // A restricted user sees the rows of others that the desktop lists show him, and writes no other.
    const THLRESTVisibleRows rows =
        restricted ? HLRESTVisibleRows(route, twin->DataTypeInfo(), context) : THLRESTVisibleRows();
    if (method == THLRESTMethod::Get) {
        Get(route, *twin, sObjectID, filter, restricted, rows, context, reply);
        return;
    }
    if ((rows.Limited && HLRESTRowExists(rows, sObjectID, connection) &&
         !HLRESTRowVisible(rows, sObjectID, connection)) ||
        (restricted && !WriteAllowed(route, sObjectID, sent, context))) {
        SetRestError(reply, 403, "Not allowed for this user");
        return;
    }
    // The record locks hold for every token's user: an administrator passes only those the desktop lets him pass.
    if (request.TokenLogin && RecordLocked(route, sObjectID, sent, context, reply)) return;
    // A login name is looked for and written by one user write at a time, so that two writes of one name cannot
    // both find it free: one at a time in this server, and in one transaction that holds the system row's lock
    // against the writes of other programs on the database.
    std::unique_lock<std::mutex> userWrite;
    const bool userRecord = route == "user";
    if (userRecord) userWrite = std::unique_lock<std::mutex>(UserWrites());
    const int depth = connection.TransactionDepth();
    if (rows.Limited || userRecord) connection.StartTransaction();
    try {
        if (userRecord) HLDBLockSystemRow(connection);
        switch (method) {
        case THLRESTMethod::Post:
            Post(route, *twin, sObjectID, sent, context, reply);
            break;
        case THLRESTMethod::Put:
            Put(route, *twin, sObjectID, sent, context, reply);
            break;
        default:
            Delete(route, *twin, sObjectID, connection, reply);
            break;
        }
        if (!rows.Limited) {
            if (userRecord) connection.Commit();
            return;
        }
        // A write that puts the row outside what the user may see is undone.
        const bool written = method != THLRESTMethod::Delete && !reply.ContentText.empty() && reply.ResponseNo >= 200 &&
                             reply.ResponseNo < 300;
        if (written && !HLRESTRowVisible(rows, method == THLRESTMethod::Post ? sObjectID : twin->UUID(), connection)) {
            connection.Rollback();
            SetRestError(reply, 403, "Not allowed for this user");
            return;
        }
        connection.Commit();
    } catch (...) {
        if (connection.TransactionDepth() > depth) connection.Rollback();
        throw;
    }
}

} // namespace hl
