#include "model/HLObjectsClients.h"

#include "core/HLCTIPhoneNumbers.h"
#include "core/HLDateTime.h"
#include "core/HLFuncsPassword.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"

#include <utility>

namespace hl {

namespace {

using C = THLClientData;
const THLFieldDef kClientFields[] = {
    HL_FIELD(C, client_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(C, clientname, hlfInList),
    HL_FIELD(C, vatid),
    HL_FIELD(C, info),
    HL_FIELD(C, clientreference, hlfInList),
    HL_FIELD(C, clientid, hlfInList),
    HL_FIELD(C, active, hlfInList),
    HL_FIELD(C, relationstate),
    HL_FIELD(C, relationcomment),
    HL_DATETIME(C, relationstatedate),
    HL_FIELD(C, priceperbillingunit, hlfPrice),
    HL_FIELD(C, billingunit),
    HL_FIELD(C, hasvat),
    HL_FIELD(C, keywords),
    HL_FIELD(C, securitylevel),
    HL_FIELD(C, paymentterms),
    HL_FIELD(C, iban),
    HL_FIELD(C, bic),
    HL_FIELD(C, leitwegid),
    HL_FIELD(C, creditorid),
    HL_FIELD(C, discountpercentage, hlfInList),
    HL_FIELD(C, color),
    HL_FIELD(C, currency_lcid),
    HL_FIELD(C, maincontact_nr),
    HL_FIELD(C, userdefined1),
    HL_FIELD(C, userdefined2),
    HL_FIELD(C, userdefined3),
    HL_FIELD(C, userdefined4),
    HL_FIELD(C, userdefined5),
    HL_FIELD(C, userdefined6),
    HL_FIELD(C, userdefined7),
    HL_FIELD(C, userdefined8),
    HL_FIELD(C, userdefined9),
    HL_FIELD(C, userdefined10),
    HL_FIELD(C, created_workgroup_nr),
    HL_FIELD(C, pricetable_id_nr),
    HL_FIELD(C, cti_incoming_active),
    HL_FIELD(C, cti_outgoing_active),
    HL_FIELD(C, cti_incoming_project_nr),
    HL_FIELD(C, cti_outgoing_project_nr),
    HL_STAMP_FIELDS(C),
    HL_DATETIME(C, _lastread),
    HL_DATETIME(C, _lastwrite),
};

using K = THLContactData;
const THLFieldDef kContactFields[] = {
    HL_FIELD(K, contact_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(K, client_nr, hlfInList),
    HL_FIELD(K, name, hlfInList),
    HL_FIELD(K, firstname, hlfInList),
    HL_FIELD(K, description, hlfInList),
    HL_FIELD(K, contacttype, hlfInList),
    HL_FIELD(K, phone1),
    HL_FIELD(K, phone2),
    HL_FIELD(K, fax),
    HL_FIELD(K, mobile),
    HL_FIELD(K, email1),
    HL_FIELD(K, email2),
    HL_FIELD(K, address1),
    HL_FIELD(K, address2),
    HL_FIELD(K, zip),
    HL_FIELD(K, city),
    HL_FIELD(K, country),
    HL_FIELD(K, state),
    HL_FIELD(K, website),
    HL_FIELD(K, salutation),
    HL_FIELD(K, title),
    HL_FIELD(K, active),
    HL_FIELD(K, imported),
    HL_FIELD(K, comment),
    HL_FIELD(K, textualaddress),
    HL_FIELD(K, clientnameaddress),
    HL_FIELD(K, userdefined1),
    HL_FIELD(K, userdefined2),
    HL_FIELD(K, userdefined3),
    HL_FIELD(K, userdefined4),
    HL_FIELD(K, userdefined5),
    HL_FIELD(K, userdefined6),
    HL_FIELD(K, userdefined7),
    HL_FIELD(K, userdefined8),
    HL_FIELD(K, userdefined9),
    HL_FIELD(K, userdefined10),
    HL_DATETIME(K, birthday),
    HL_FIELD(K, CTI_Active),
    HL_FIELD(K, send_card_birthday),
    HL_FIELD(K, send_gift_christmas),
    HL_FIELD(K, send_card_christmas),
    HL_FIELD(K, cti_phone),
    HL_FIELD(K, salutation_individual),
    HL_FIELD(K, vatid),
    HL_STAMP_FIELDS(K),
};

using U = THLUserData;
const THLFieldDef kUserFields[] = {
    HL_FIELD(U, user_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD_COLUMN(U, loginname, "shortcut", hlfInList),
    HL_FIELD(U, firstname, hlfInList),
    HL_FIELD(U, lastname, hlfInList),
    HL_FIELD(U, persnr, hlfInList),
    HL_FIELD(U, nickname),
    HL_FIELD(U, title),
    HL_FIELD(U, email),
    HL_FIELD(U, costcenter),
    HL_FIELD(U, changepwonlogin),
    HL_FIELD(U, active),
    HL_FIELD_COLUMN(U, isadmin, "admin", hlfInList),
    HL_FIELD(U, isloggedin),
    HL_FIELD(U, securitylevel),
    HL_FIELD(U, priceperbillingunitinternal, hlfPrice),
    HL_FIELD(U, priceperbillingunit, hlfPrice),
    HL_FIELD(U, billingunit),
    HL_DATETIME(U, lastlogin),
    HL_DATETIME(U, lastlogout),
    HL_FIELD(U, logincomputer),
    HL_FIELD(U, cardnumber),
    HL_FIELD(U, lastactiveproject_nr),
    HL_FIELD(U, lastactivetodo_nr),
    HL_FIELD(U, loginmode),
    HL_FIELD(U, accessmode),
    HL_FIELD(U, sendemailreportsto),
    HL_FIELD(U, password),
    HL_FIELD(U, applicationversion),
    HL_FIELD(U, hascti),
    HL_FIELD(U, hasoutlook),
    HL_FIELD(U, hasreporting),
    HL_FIELD(U, hoursday),
    HL_FIELD(U, hoursdayplan),
    HL_FIELD(U, daysweek),
    HL_FIELD(U, hlapienabled),
    HL_FIELD(U, mainworkgroup_nr),
    HL_FIELD(U, pricegroup_nr),
    HL_FIELD(U, activity_nr),
    HL_STAMP_FIELDS(U),
    HL_DATETIME(U, _lastread),
};

// The acting user, or the empty identifier when nobody is logged in.
std::string UserOrEmptyIdentifier(const THLUserContext& acting) {
    const std::string& user = acting.UserNr;
    return user.empty() ? std::string(HLEmptyGuid) : user;
}

// The common soft delete of a pair with its dependent rows, as one transaction on the connection (the global one
// when none is given): a failing statement leaves every row as it was and is raised.
bool DeleteInTransaction(const THLPairDef& pair, const std::string& uuid, THLADConnection* connection) {
    THLADConnection* on = HLDBConnectionOrMain(connection);
    if (!on || !HLIsStrictGUID(uuid)) return objectdb::Delete(pair, uuid, on);
    on->StartTransaction();
    try {
        const bool deleted = objectdb::Delete(pair, uuid, on);
        on->Commit();
        return deleted;
    } catch (...) {
        on->Rollback();
        throw;
    }
}

// Runs the insert of a minimal row with the values bound; database errors are raised.
void InsertRow(THLADConnection* connection, const std::string& sql, THLDBParams params) {
    THLADQuery q(HLDBConnectionOrMain(connection));
    q.SQL = sql;
    q.Params = std::move(params);
    q.ExecSQL();
}

} // namespace

const THLRecordType& THLClientData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLClientData>("THLClientData", kClientFields);
    return type;
}

void THLClientData::SetDefaults(THLClientData& d) {
    d.active = true;
    d.relationstate = 0;
    d.billingunit = 60;
    d.cti_incoming_active = true;
    d.cti_outgoing_active = true;
    d.datecreated = Now();
    d.hasvat = true;
}

void THLClientData::SetUserDefaults(THLClientData& d, const THLUserContext& user) {
    d.creator_nr = user.UserNr;
}

const THLRecordType& THLContactData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLContactData>("THLContactData", kContactFields);
    return type;
}

void THLContactData::SetDefaults(THLContactData& d) {
    d.active = true;
    d.CTI_Active = true;
    d.phone1.clear();
    d.phone2.clear();
    d.mobile.clear();
    d.cti_phone.clear();
    d.datecreated = Now();
}

void THLContactData::SetUserDefaults(THLContactData& d, const THLUserContext& user) {
    d.creator_nr = user.UserNr;
}

const THLRecordType& THLUserData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLUserData>("THLUserData", kUserFields);
    return type;
}

void THLUserData::SetDefaults(THLUserData& d) {
    d.loginmode = 0;
    d.active = true;
    d.isadmin = false;
    d.billingunit = 60;
    d.daysweek = 5;
    d.hoursday = 8;
    d.hoursdayplan = 7;
    d.securitylevel = 2;
    d.datecreated = Now();
}

void THLUserData::SetUserDefaults(THLUserData& d, const THLUserContext& user) {
    d.creator_nr = user.UserNr;
}

// --- clients -------------------------------------------------------------------------------------------------------
const THLPairDef& THLObjectClientDB::Pair() {
    static const THLPairDef pair{
        "client", "clients", "client_nr", "clientname", "", {}, {"pricetable_id_nr", "maincontact_nr"}, hlpsAll, true,
    };
    return pair;
}

std::int32_t HLGetNextClientID(THLADConnection* connection) {
    return HLDBOpenSQLFieldValue<std::int32_t>(
        connection, "select max(clientid)+1 as clientid from clients where storniert is null", THLDBParams(),
        "clientid", 1, false);
}

void THLObjectClientDB::BeforeWrite() {
    if (fields.clientid < 1) fields.clientid = HLGetNextClientID(adc);
    if (fields.created_workgroup_nr.empty()) {
        const std::string& workgroup = ActingUser().MainWorkgroupNr;
        fields.created_workgroup_nr = workgroup.empty() ? std::string(HLEmptyGuid) : workgroup;
    }
}

std::string THLObjectClientDB::AddToDB() {
    if (fields.client_nr.empty()) fields.client_nr = CreateGUIDString();
    if (fields.clientid < 1) fields.clientid = HLGetNextClientID(adc);
    THLDBParams p;
    p.Add("client_nr", Variant(fields.client_nr));
    p.Add("clientname", Variant(fields.clientname));
    p.SetDateTime("lastchange", NowUTC());
    p.Add("clientid", Variant(static_cast<std::int64_t>(fields.clientid)));
    p.SetDateTime("date_created", Now());
    InsertRow(adc,
              "insert into clients (client_nr, clientname, lastchange, active, clientid, date_created, "
              "cti_incoming_active, cti_outgoing_active) values (:client_nr, :clientname, :lastchange, 1, :clientid, "
              ":date_created, 1, 1)",
              std::move(p));
    return fields.client_nr;
}

bool THLObjectClientDB::DeleteFromDB(const std::string& uuid, THLADConnection* connection) {
    return DeleteInTransaction(Pair(), uuid, connection);
}

bool THLObjectClientDB::DeleteFromDBDirect(const std::string& uuid) {
    return HLDBCancelRecord(uuid, "clients", "client_nr", adc);
}

// --- contacts ------------------------------------------------------------------------------------------------------
const THLPairDef& THLObjectContactDB::Pair() {
    static const THLPairDef pair{"contact", "contacts", "contact_nr", "name", "*", {"client_nr"}, {}, hlpsAll};
    return pair;
}

void THLObjectContactDB::BeforeWrite() {
    fields.cti_phone = BuildCTIPhoneSearchText(fields.phone1, fields.phone2, fields.mobile);
}

std::string THLObjectContactDB::AddToDB() {
    if (fields.contact_nr.empty()) fields.contact_nr = CreateGUIDString();
    fields.lastchange = NowUTC();
    fields.lastchangeby_nr = UserOrEmptyIdentifier(ActingUser());
    return WriteToDB(false) == 0 ? fields.contact_nr : std::string();
}

// --- users ---------------------------------------------------------------------------------------------------------
const THLPairDef& THLObjectUserDB::Pair() {
    static const THLPairDef pair{"user",
                                 "users",
                                 "user_nr",
                                 "lastname,firstname",
                                 "",
                                 {},
                                 {"pricegroup_nr"},
                                 hlpsAll,
                                 false,
                                 {{"userprojects", "user_nr"}}};
    return pair;
}

void THLObjectUserDB::BeforeWrite() {
    if (fields.loginmode == 1) fields.loginname.clear();
}

std::string THLObjectUserDB::AddToDB() {
    if (fields.user_nr.empty()) fields.user_nr = CreateGUIDString();
    THLDBParams p;
    p.Add("user_nr", Variant(fields.user_nr));
    p.Add("firstname", Variant(fields.firstname));
    p.Add("lastname", Variant(fields.lastname));
    p.Add("shortcut", Variant(fields.loginname));
    p.Add("persnr", Variant(static_cast<std::int64_t>(fields.persnr)));
    p.Add("loginmode", Variant(static_cast<std::int64_t>(fields.loginmode)));
    p.SetDateTime("lastchange", NowUTC());
    p.SetDateTime("date_created", Now());
    InsertRow(adc,
              "insert into users (user_nr, firstname, lastname, shortcut, persnr, loginmode, admin, lastchange, "
              "active, date_created) values (:user_nr, :firstname, :lastname, :shortcut, :persnr, :loginmode, 0, "
              ":lastchange, 1, :date_created)",
              std::move(p));
    return fields.user_nr;
}

bool THLObjectUserDB::DeleteFromDB(const std::string& uuid, THLADConnection* connection) {
    return DeleteInTransaction(Pair(), uuid, connection);
}

void HLRegisterClientObjects() {
    HLRegisterTwin<THLObjectClientDB>();
    HLRegisterTwin<THLObjectContactDB>();
    HLRegisterTwin<THLObjectUserDB>();
}

} // namespace hl
