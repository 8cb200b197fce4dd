#pragma once
// The record pairs of the people side: clients, their contact persons and the users of the system.
//
// A client gets the next free client number when it has none (the highest number of the clients not deleted, plus
// one; 1 for the first), the creating user's main workgroup and the empty identifier for its price table and main
// contact. Creating a client or a user through AddToDB stores a few columns only (the name, the number, the active
// flags, the change and creation times); a later WriteToDB stores the rest. A user created that way is never an
// administrator. Deleting a client also cancels its reminders, deleting a user the user's project assignments; both
// in one transaction. A contact needs a valid client, and its telephony search text follows its three numbers on
// every write. A user with login mode 1 is written without login name.
#include "core/HLDateTime.h"
#include "model/HLObjectDB.h"

#include <cstdint>
#include <string>

namespace hl {

class THLADConnection;

// --- clients -------------------------------------------------------------------------------------------------------
struct THLClientData {
    std::string client_nr;
    std::string clientname;
    std::string vatid;
    std::string info;
    std::string clientreference;
    std::int32_t clientid = 0;
    bool active = false;
    std::int32_t relationstate = 0;
    std::string relationcomment;
    TDateTime relationstatedate = 0;
    Currency priceperbillingunit{};
    std::int32_t billingunit = 0;
    bool hasvat = false;
    std::string keywords;
    std::int32_t securitylevel = 0;
    std::string paymentterms;
    std::string iban;
    std::string bic;
    std::string leitwegid;
    std::string creditorid;
    double discountpercentage = 0;
    std::int32_t color = 0;
    std::int32_t currency_lcid = 0;
    std::string maincontact_nr;
    std::string userdefined1;
    std::string userdefined2;
    std::string userdefined3;
    std::string userdefined4;
    std::string userdefined5;
    std::string userdefined6;
    std::string userdefined7;
    std::string userdefined8;
    std::string userdefined9;
    std::string userdefined10;
    std::string created_workgroup_nr;
    std::string pricetable_id_nr;
    bool cti_incoming_active = false;
    bool cti_outgoing_active = false;
    std::string cti_incoming_project_nr;
    std::string cti_outgoing_project_nr;
    HL_STAMP_MEMBERS;
    TDateTime _lastread = 0;
    TDateTime _lastwrite = 0;
    static const THLRecordType& TypeInfo();
    static void SetDefaults(THLClientData& d);
    // The acting user as the creator (empty when nobody is logged in).
    static void SetUserDefaults(THLClientData& d, const THLUserContext& user);
};

class THLObjectClient : public THLRecordObject<THLClientData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "client"; }
};

class THLObjectClientDB : public THLObjectDB<THLObjectClientDB, THLObjectClient> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();

    // Inserts a row with the identifier (a new one when the object has none), the name, the client number (the
    // next free one when the record's is below 1; the object keeps it), `active` and both telephony flags 1, the UTC
    // now as `lastchange` and the local now as `date_created`; nothing else of the record. The identifier; an
    // existing row with that key makes the database refuse the insert (raised).
    std::string AddToDB() override;
    // The client row and its reminders, in one transaction; true when the client row was cancelled.
    bool DeleteFromDB(const std::string& uuid, THLADConnection* connection) override;
    // The client row only, on the object's own connection.
    bool DeleteFromDBDirect(const std::string& uuid) override;

protected:
    // The next client number when there is none; the creating workgroup.
    void BeforeWrite() override;
};

// The next free client number: the highest `clientid` of the clients not deleted plus one, 1 when there is none.
std::int32_t HLGetNextClientID(THLADConnection* connection);

// --- contacts ------------------------------------------------------------------------------------------------------
struct THLContactData {
    std::string contact_nr;
    std::string client_nr;
    std::string name;
    std::string firstname;
    std::string description;
    std::int32_t contacttype = 0;
    std::string phone1;
    std::string phone2;
    std::string fax;
    std::string mobile;
    std::string email1;
    std::string email2;
    std::string address1;
    std::string address2;
    std::string zip;
    std::string city;
    std::string country;
    std::string state;
    std::string website;
    std::int32_t salutation = 0;
    std::string title;
    bool active = false;
    bool imported = false;
    std::string comment;
    std::string textualaddress;
    std::string clientnameaddress;
    std::string userdefined1;
    std::string userdefined2;
    std::string userdefined3;
    std::string userdefined4;
    std::string userdefined5;
    std::string userdefined6;
    std::string userdefined7;
    std::string userdefined8;
    std::string userdefined9;
    std::string userdefined10;
    TDateTime birthday = 0;
    bool CTI_Active = false;
    bool send_card_birthday = false;
    bool send_gift_christmas = false;
    bool send_card_christmas = false;
    std::string cti_phone;
    std::string salutation_individual;
    std::string vatid;
    HL_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
    static void SetDefaults(THLContactData& d);
    // The acting user as the creator (empty when nobody is logged in).
    static void SetUserDefaults(THLContactData& d, const THLUserContext& user);
};

class THLObjectContact : public THLRecordObject<THLContactData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "contact"; }
};

class THLObjectContactDB : public THLObjectDB<THLObjectContactDB, THLObjectContact> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();

    // A new identifier when there is none, `lastchange` (UTC now) and `lastchangeby_nr` stamped, then WriteToDB
    // (false); the identifier, or empty when the write refused.
    std::string AddToDB() override;

protected:
    // The telephony search text (`cti_phone`) of phone 1, phone 2 and mobile.
    void BeforeWrite() override;
};

// --- users ---------------------------------------------------------------------------------------------------------
struct THLUserData {
    std::string user_nr;
    std::string loginname;
    std::string firstname;
    std::string lastname;
    std::int32_t persnr = 0;
    std::string nickname;
    std::string title;
    std::string email;
    std::string costcenter;
    bool changepwonlogin = false;
    bool active = false;
    bool isadmin = false;
    bool isloggedin = false;
    std::int32_t securitylevel = 0;
    Currency priceperbillingunitinternal{};
    Currency priceperbillingunit{};
    std::int32_t billingunit = 0;
    TDateTime lastlogin = 0;
    TDateTime lastlogout = 0;
    std::string logincomputer;
    std::string cardnumber;
    std::string lastactiveproject_nr;
    std::string lastactivetodo_nr;
    std::int32_t loginmode = 0;
    std::int32_t accessmode = 0;
    std::string sendemailreportsto;
    std::string password;
    std::string applicationversion;
    bool hascti = false;
    bool hasoutlook = false;
    bool hasreporting = false;
    double hoursday = 0;
    double hoursdayplan = 0;
    std::int32_t daysweek = 0;
    bool hlapienabled = false;
    std::string mainworkgroup_nr;
    std::string pricegroup_nr;
    std::string activity_nr;
    HL_STAMP_MEMBERS;
    TDateTime _lastread = 0;
    static const THLRecordType& TypeInfo();
    static void SetDefaults(THLUserData& d);
    // The acting user as the creator (empty when nobody is logged in).
    static void SetUserDefaults(THLUserData& d, const THLUserContext& user);
};

// A new or cleared user object holds its defaults also as the record last read (`fields_unmodified`).
class THLObjectUser : public THLRecordObject<THLUserData> {
public:
    explicit THLObjectUser(THLADConnection* connection = nullptr) : THLRecordObject(connection) {
        fields_unmodified = fields;
    }
    std::string Objectname() const override { return "user"; }
    void Clear() override {
        THLRecordObject::Clear();
        fields_unmodified = fields;
    }
};

class THLObjectUserDB : public THLObjectDB<THLObjectUserDB, THLObjectUser> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();

    // Inserts a row with the identifier (a new one when the object has none), first and last name, login name,
    // personnel number and login mode of the record, `admin` 0, `active` 1, the UTC now as `lastchange` and the local
    // now as `date_created`; nothing else. The identifier; an existing row with that key is refused (raised).
    std::string AddToDB() override;
    // The user row and the user's project assignments, in one transaction; true when the user row was cancelled.
    bool DeleteFromDB(const std::string& uuid, THLADConnection* connection) override;

protected:
    // Login mode 1 keeps no login name.
    void BeforeWrite() override;
};

// Registers the twins "client", "contact" and "user".
void HLRegisterClientObjects();

} // namespace hl
