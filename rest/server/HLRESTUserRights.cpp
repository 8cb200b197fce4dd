#include "rest/server/HLRESTUserRights.h"

#include "core/HLFuncsPassword.h"
#include "model/HLObject.h"

#include <array>
#include <string_view>

namespace hl {

namespace {

// The routes whose records decide who may do what.
constexpr std::array<std::string_view, 7> kRightsRoutes = {
    "right", "usergroup", "usergroupright", "userusergroup", "workgroupuser", "syncclient", "logintoken"};

// The members of a user record that carry power or identity.
constexpr std::array<std::string_view, 14> kPowerMembers = {
    "password",  "isadmin",   "admin",    "active",  "accessmode", "securitylevel",   "hlapienabled",
    "loginmode", "loginname", "shortcut", "user_nr", "storniert",  "changepwonlogin", "mainworkgroup_nr"};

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

bool HLRESTIsRestrictedUser(const THLRESTRequest& request, const THLRequestContext& context) {
    return request.TokenLogin && !context.User().Admin;
}

bool HLRESTWriteRefused(const std::string& route, const std::string& id, const THLRESTRequest& request,
                        const THLRequestContext& context) {
    if (request.Method == THLRESTMethod::Get || !HLRESTIsRestrictedUser(request, context)) return false;
    for (std::string_view r : kRightsRoutes)
        if (route == r) return true;
    if (route != "user") return false;
    return request.Method != THLRESTMethod::Post || !SameId(id, context.User().UserNr);
}

void HLRESTDropPowerMembers(const std::string& route, THLHTTPParams& fields) {
    if (route != "user") return;
    for (std::string_view name : kPowerMembers) fields.erase(std::string(name));
}

void HLRESTHidePassword(const std::string& route, THLObject& record) {
    if (route != "user") return;
    if (std::string* password = PasswordOf(record)) password->clear();
}

void HLRESTHashPasswordMember(const std::string& route, THLObject& record) {
    if (route != "user") return;
    std::string* password = PasswordOf(record);
    if (!password || password->empty() || HLIsPasswordHash(*password)) return;
    *password = HLHashPassword(*password, record.UUID());
}

} // namespace hl
