#include "rest/server/HLRESTUserRights.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLObject.h"
#include "model/HLObjectDB.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hl {

namespace {

// The routes whose records decide who may do what.
constexpr std::array<std::string_view, 7> kRightsRoutes = {
    "right", "usergroup", "usergroupright", "userusergroup", "workgroupuser", "syncclient", "logintoken"};

// The members of a user record that carry power or identity (the stamp card among them), and those of billing and
// staff data that the user dialog leaves to the users' managers (rates, price group, cost centre, hours, personnel
// number, licensed add-ons).
constexpr std::array<std::string_view, 27> kPowerMembers = {"password",
                                                            "isadmin",
                                                            "admin",
                                                            "active",
                                                            "accessmode",
                                                            "securitylevel",
                                                            "hlapienabled",
                                                            "loginmode",
                                                            "loginname",
                                                            "shortcut",
                                                            "user_nr",
                                                            "storniert",
                                                            "changepwonlogin",
                                                            "mainworkgroup_nr",
                                                            "cardnumber",
                                                            "persnr",
                                                            "costcenter",
                                                            "billingunit",
                                                            "priceperbillingunit",
                                                            "priceperbillingunitinternal",
                                                            "pricegroup_nr",
                                                            "hoursday",
                                                            "hoursdayplan",
                                                            "daysweek",
                                                            "hascti",
                                                            "hasoutlook",
                                                            "hasreporting"};

// A right the desktop asks for an action: any of the listed rights opens it; none listed, no right is needed.
using TRights = std::vector<const char*>;
// Stands for a right nobody holds: the action on rows of other users is refused.
const char* const kNobody = "";

// The rights of one route: to read its records, to make, change and delete them; and where the rows of other
// users need a further right, the member that names the user and those rights (none listed: no further right).
struct TRouteRights {
    TRights View, New, Edit, Delete;
    std::string_view Owner;
    TRights OthersNew, OthersEdit, OthersDelete;
};

TRouteRights Same(TRights view, const char* write) {
    return {std::move(view), {write}, {write}, {write}, {}, {}, {}, {}};
}
TRouteRights Of(TRights view, TRights make, TRights edit, TRights remove) {
    return {std::move(view), std::move(make), std::move(edit), std::move(remove), {}, {}, {}, {}};
}

// The rights of the desktop's lists, dialogs and commands for the records of each route. The records that carry
// rights and the other users' records are written only by a user with the administrator flag; the rights
// catalogue and the audit trail are read-only; the computed user status by the times the token sees; the
// application log and the messages are the user's own.
const std::unordered_map<std::string_view, TRouteRights>& RouteRights() {
    using namespace hlrights;
    static const std::unordered_map<std::string_view, TRouteRights> table = [] {
        std::unordered_map<std::string_view, TRouteRights> t;
        // Written by no token: the rights of the catalogue, the computed status and the audit trail, which are only
        // read.
        const TRouteRights readOnly = Of({}, {kNobody}, {kNobody}, {kNobody});
        for (std::string_view route : {"right", "userstatus", "worktimestampslog"}) t[route] = readOnly;
        // The records that carry rights, with the rights of the user group and workgroup dialogs (granting and
        // revoking a group's rights and its members need the group's edit right); a token of a user without the
        // administrator flag writes none of them (HLRESTWriteRefused).
        t["usergroup"] = Of({}, {NewUsergroup}, {EditUsergroup}, {DeleteUsergroup});
        for (std::string_view route : {"usergroupright", "userusergroup"}) t[route] = Same({}, EditUsergroup);
        t["workgroupuser"] = Same({}, AssignUsersToWorkgroups);
        t["syncclient"] = Of({ViewSyncClients}, {NewSyncClient}, {EditSyncClient}, {DeleteSyncClient});
        // The own user record is changed, never made or removed; the rows of others with the rights of the user
        // dialogs (again only by a user with the administrator flag).
        t["user"] = {{}, {NewUser}, {}, {DeleteUsers}, "user_nr", {NewUser}, {EditUsers}, {DeleteUsers}};
        // The own photo; those of others with the right to edit users.
        t["userphoto"] = {{}, {}, {}, {}, "user_nr", {EditUsers}, {EditUsers}, {EditUsers}};
        // The application log and the messages are the user's own rows only.
        for (std::string_view route : {"applog", "messaging"})
            t[route] = {{}, {}, {}, {}, "user_nr", {kNobody}, {kNobody}, {kNobody}};
        t["client"] = Of({}, {NewClient}, {EditClient}, {DeleteClient});
        t["project"] = Of({}, {CreateProject, CreateMainProject, CreateSubProject}, {EditProject}, {DeleteProject});
        t["timestamp"] = {{}, {AddTimestamps},          {EditTimestamps},          {DeleteTimestamps}, "user_nr",
                          {}, {EditTimestampsOfOthers}, {DeleteTimestampsOfOthers}};
        t["task"] = {{ViewTodos}, {NewTodo}, {EditTodos},       {DeleteTodos},
                     "user_nr",   {},        {EditOthersTodos}, {DeleteOthersTodos}};
        t["contact"] = Of({ViewContacts}, {NewContact}, {EditContact}, {DeleteContact});
        t["note"] = Of({ViewNotes}, {NewNote}, {EditNote}, {DeleteNote});
        t["history"] = {{ViewHistory}, {NewHistory}, {EditHistory},         {DeleteHistory},
                        "user_nr",     {},           {EditHistoryOfOthers}, {}};
        t["userproject"] = Same({}, AssignProjectToUser);
        t["projectitem"] = {{ViewProjectItems},
                            {NewProjectItem},
                            {EditProjectItem},
                            {DeleteProjectItem},
                            "user_nr",
                            {},
                            {EditOtherUsersProjectItems},
                            {DeleteOtherUsersProjectItems}};
        t["invoice"] = Of({ViewInvoices}, {NewInvoice}, {EditInvoice}, {DeleteInvoice});
        t["invoiceitem"] = Same({ViewInvoices}, EditInvoice);
        t["quote"] = Of({ViewQuotes}, {NewQuote}, {EditQuote}, {DeleteQuote});
        t["quoteitem"] = Same({ViewQuotes}, EditQuote);
        t["catalogitem"] = Of({ViewCatalogItems}, {NewCatalogItems}, {EditCatalogItems}, {DeleteCatalogItems});
        t["itemunit"] = Of({}, {EditItemCategories}, {EditItemCategories}, {DeleteItemCategories});
        t["document"] = Of({ViewDocuments}, {NewDocument}, {EditDocument}, {DeleteDocument});
        t["documentfolder"] = Of({ViewDocuments}, {NewDocumentFolder}, {EditDocumentFolder}, {DeleteDocumentFolder});
        t["documentproject"] = Of({ViewDocuments}, {NewDocument, EditDocument}, {EditDocument}, {EditDocument});
        // The lookups that the program's configuration keeps.
        for (std::string_view route : {"projecttype", "projectstate", "taskstate", "clientcategory", "activity",
                                       "apploggroup", "applogapp", "apploguser"})
            t[route] = Same({}, EditSystemConfiguration);
        t["todocategory"] = Of({}, {NewTodoCategory}, {EditTodoCategory}, {DeleteTodoCategory});
        t["textphrase"] = Of({}, {NewTextphrase}, {EditTextphrase}, {DeleteTextphrase});
        t["workgroup"] = Of({}, {NewWorkgroup}, {EditWorkgroup}, {DeleteWorkgroup});
        t["workgroupproject"] = Same({}, AssignProjectsToWorkgroups);
        t["reminder"] = Of({}, {NewReminder}, {}, {});
        t["clientselection"] =
            Of({ViewClientSelections}, {NewClientSelection}, {NewClientSelection}, {DeleteClientSelection});
        t["clientclientcategory"] = Same({}, EditClient);
        // Progress is reported in one's own name.
        t["projectprogress"] = {{},
                                {ChangeProjectProgress},
                                {ChangeProjectProgress},
                                {ChangeProjectProgress},
                                "user_nr",
                                {kNobody},
                                {kNobody},
                                {kNobody}};
        t["notecategory"] = Of({}, {EditNoteCategory}, {EditNoteCategory}, {DeleteNoteCategory});
        t["ctilog"] = Of({ViewCalls}, {AddCalls}, {EditCalls}, {DeleteCalls});
        t["userfield"] = Same({}, CreateUserFields);
        for (std::string_view route : {"pricetable", "pricetableday", "pricegroup", "pricegrouprate"})
            t[route] = Of({ViewPricetables}, {NewPricetables}, {EditPricetables}, {DeletePricetables});
        for (std::string_view route : {"absenceday", "absenceblock"})
            t[route] = {{ViewAbsences},
                        {NewAbsence},
                        {EditAbsences},
                        {DeleteAbsences},
                        "user_nr",
                        {AddAbsencesForOthers},
                        {},
                        {}};
        t["absencetype"] = Of({}, {NewAbsencetype}, {EditAbsencetype}, {DeleteAbsencetype});
        t["breaktimerule"] = Of({}, {NewBreaktimeRule}, {EditBreaktimeRule}, {DeleteBreaktimeRule});
        t["companysite"] = Of({}, {NewCompanysite}, {EditCompanysite}, {DeleteCompanysite});
        t["department"] = Of({}, {NewDepartment}, {EditDepartment}, {DeleteDepartment});
        t["workplace"] = Of({}, {NewWorkplace}, {EditWorkplace}, {DeleteWorkplace});
        t["employment"] = Of({ViewEmployments}, {NewEmployment}, {EditEmployment}, {DeleteEmployments});
        for (std::string_view route : {"holidaycalendar", "holidaytemplate"})
            t[route] = Of({}, {NewHoliday}, {EditHoliday}, {DeleteHoliday});
        t["overtimeaccount"] =
            Of({ViewOvertimeaccount}, {NewOvertimeaccount}, {EditOvertimeaccount}, {DeleteOvertimeaccount});
        t["overtimerule"] = Of({}, {NewOvertimeRule}, {EditOvertimeRule}, {DeleteOvertimeRule});
        t["vacationaccount"] =
            Of({ViewVacationaccount}, {NewVacationaccount}, {EditVacationaccount}, {DeleteVacationaccount});
        for (std::string_view route : {"workmodelday", "workmodelweek"})
            t[route] = Of({}, {NewWorkmodel}, {EditWorkmodel}, {DeleteWorkmodels});
        t["worktimetotal"] = Of({ViewDayTotals}, {AddDayTotals}, {EditDayTotals}, {DeleteDayTotals});
        // A stamp is the user's own coming and going; changing and removing stamps are the pairs list's commands.
        t["worktimestamp"] = {{},
                              {},
                              {EditWorktime},
                              {DeleteWorktime},
                              "user_nr",
                              {AddWorktimeForOthers},
                              {EditWorktimeOfOthers},
                              {DeleteWorktimeOfOthers}};
        return t;
    }();
    return table;
}

const TRights& RightsOf(const TRouteRights& r, THLRESTAction action, bool others) {
    switch (action) {
    case THLRESTAction::View:
        return r.View;
    case THLRESTAction::New:
        return others ? r.OthersNew : r.New;
    case THLRESTAction::Edit:
        return others ? r.OthersEdit : r.Edit;
    default:
        return others ? r.OthersDelete : r.Delete;
    }
}

bool HoldsAny(const TRights& rights, const THLUserContext& user) {
    if (rights.empty()) return true;
    for (const char* right : rights)
        if (*right && HLUserHasRightByRules(user, right)) return true;
    return false;
}

// The money members are those of the money type, as the desktop's lists show them in their money columns (amounts,
// prices, VAT, payments, fees), and the members of another type their records mark as prices: rates and prices kept
// as floating-point numbers, the discount of a document, the computed money of the user status.
bool IsPriceMember(const THLFieldDef& field) {
    return field.IsMoney();
}

// Whether a member that is no field of the route's record carries the price mark on any record, so that a price
// stays hidden under its name wherever the request names it.
bool MarkedPriceOnAnyRecord(std::string_view member) {
    for (const std::string& name : HLRegisteredObjectnames()) {
        const THLRecordType* type = HLRegisteredRecordType(name);
        const THLFieldDef* field = type ? type->FindField(member) : nullptr;
        if (field && field->IsPrice()) return true;
    }
    return false;
}

// The routes whose records carry a password that is checked before they open (a user's login, a document's
// opening): a restricted user neither reads nor filters it.
bool HoldsPassword(const std::string& route) {
    return route == "user" || route == "document";
}

// Whether the member names a booking archive or a value it froze: written only by the archive's own operations.
bool IsBookingArchiveMember(std::string_view name) {
    return SameText(name, "bookingarchive_nr") || (name.size() > 3 && SameText(name.substr(0, 3), "ba_"));
}

bool SameId(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char l, char r) {
               return std::toupper(static_cast<unsigned char>(l)) == std::toupper(static_cast<unsigned char>(r));
           });
}

std::string* PasswordOf(THLObject& record) {
    const THLFieldDef* field = record.DataTypeInfo().FindField("password");
    if (!field || field->Kind != THLFieldKind::Text) return nullptr;
    return &field->TextOf(record.DataFields());
}

} // namespace

bool HLRESTIsRestrictedUser(const THLRESTRequest& request, const THLRequestContext&) {
    return request.TokenLogin;
}

bool HLRESTAdministersRights(const THLRESTRequest& request, const THLRequestContext& context) {
    return !request.TokenLogin || context.User().Admin;
}

bool HLRESTWriteRefused(const std::string& route, const std::string& id, const THLRESTRequest& request,
                        const THLRequestContext& context) {
    if (request.Method == THLRESTMethod::Get || HLRESTAdministersRights(request, context)) return false;
    for (std::string_view r : kRightsRoutes)
        if (route == r) return true;
    if (route != "user") return false;
    return request.Method != THLRESTMethod::Post || !SameId(id, context.User().UserNr);
}

bool HLRESTActionAllowed(const std::string& route, THLRESTAction action, const THLUserContext& user) {
    const auto& table = RouteRights();
    const auto found = table.find(route);
    // A route the table does not name is read by its row rule and written by no restricted user.
    if (found == table.end()) return action == THLRESTAction::View;
    return HoldsAny(RightsOf(found->second, action, false), user);
}

bool HLRESTRightsTableNames(std::string_view route) {
    return RouteRights().count(route) != 0;
}

std::string_view HLRESTOthersOwnerMember(const std::string& route, THLRESTAction action, const THLUserContext& user) {
    const auto& table = RouteRights();
    const auto found = table.find(route);
    if (found == table.end() || action == THLRESTAction::View) return {};
    const TRights& others = RightsOf(found->second, action, true);
    return others.empty() || HoldsAny(others, user) ? std::string_view() : found->second.Owner;
}

bool HLRESTCommandAllowed(int commandtype, const THLUserContext& user) {
    using namespace hlrights;
    if (commandtype == 1) return HLUserHasRightByRules(user, StartProjects);
    if (commandtype == 2 || commandtype == 3) return HoldsAny({StartProjects, StartTodos}, user);
    return true;
}

bool HLRESTPricesVisible(const THLUserContext& user) {
    return HLUserHasRightByRules(user, hlrights::PricesVisible);
}

void HLRESTBlankMembers(THLObject& record, const std::function<bool(std::string_view)>& blank) {
    void* data = record.DataFields();
    for (const THLFieldDef& f : record.DataTypeInfo().Fields) {
        if (!blank(f.Name)) continue;
        if (f.Kind == THLFieldKind::Text)
            f.TextOf(data).clear();
        else if (f.IsOrdinal())
            f.SetOrdinal(data, 0);
        else
            f.SetFloat(data, 0);
    }
}

bool HLRESTHiddenMember(const std::string& route, std::string_view member, const THLUserContext& user) {
    if (HoldsPassword(route) && SameText(member, "password")) return true;
    if (HLRESTPricesVisible(user)) return false;
    const THLRecordType* type = HLRegisteredRecordType(route);
    const THLFieldDef* field = type ? type->FindField(member) : nullptr;
    if (field) return IsPriceMember(*field);
    return MarkedPriceOnAnyRecord(member);
}

void HLRESTBlankPrices(THLObject& record) {
    const THLRecordType& type = record.DataTypeInfo();
    HLRESTBlankMembers(record, [&type](std::string_view name) {
        const THLFieldDef* field = type.FindField(name);
        return field && IsPriceMember(*field);
    });
}

void HLRESTDropPriceMembers(const THLRecordType& type, THLHTTPParams& fields) {
    for (const THLFieldDef& f : type.Fields)
        if (IsPriceMember(f)) fields.erase(std::string(f.Name));
}

void HLRESTDropPowerMembers(const std::string& route, THLHTTPParams& fields, bool administersRights) {
    for (auto it = fields.begin(); it != fields.end();)
        it = IsBookingArchiveMember(it->first) ? fields.erase(it) : std::next(it);
    if (route != "user" || administersRights) return;
    for (std::string_view name : kPowerMembers) fields.erase(std::string(name));
}

void HLRESTHidePassword(const std::string& route, THLObject& record) {
    if (!HoldsPassword(route)) return;
    if (std::string* password = PasswordOf(record)) password->clear();
}

void HLRESTHashPasswordMember(const std::string& route, THLObject& record) {
    if (route != "user") return;
    std::string* password = PasswordOf(record);
    if (!password || password->empty() || HLIsPasswordHash(*password)) return;
    *password = HLHashPassword(*password, record.UUID());
}

} // namespace hl
