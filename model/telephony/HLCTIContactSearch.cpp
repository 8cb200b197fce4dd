/*
 * Turns a telephone number into a contact, then into that contact's client and finally into a
 * project, each step building on the one before. The number is normalised and compared with the
 * phone columns stripped of separators, and longer numbers also with the stored search text in
 * `cti_phone`. That text is produced by the fill, so a search through it finds only what the last
 * fill or another writer has stored. The fill and the search both depend on the own location,
 * which supplies the country and area codes for the variants.
 */
#include "model/telephony/HLCTIContactSearch.h"

#include "core/HLCTIPhoneNumbers.h"
#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBPatchlevel87_88.h"

#include <array>
#include <exception>
#include <vector>

namespace hl {

namespace {

// Numbers up to this length are only matched as whole phone numbers.
constexpr std::size_t kShortNumber = 4;

// The active contacts: the contact's telephony switch on, contact and client not deleted.
constexpr const char* kActiveContacts = "select c.contact_nr from contacts c inner join clients k on k.client_nr = "
                                        "c.client_nr where c.cti_active = 1 and c.storniert is null and "
                                        "k.storniert is null and ";
constexpr const char* kSearchColumn = "c.{id cti_phone}";
// The order matters on MS Access, where the columns are tried one after the other and the first
// hit wins. The list also limits which phone columns a caller may name.
constexpr std::array<const char*, 3> kPhoneColumns = {"phone1", "phone2", "mobile"};

// The limit is inclusive: "1234" is short, "12345" is not.
bool IsShort(std::string_view text) {
    return text.size() <= kShortNumber;
}

// "like :name" with the text between wildcards, or "= :name" with the text itself.
std::string Match(const std::string& name, const std::string& text, THLDBParams& params) {
    const bool contains = !IsShort(text);
    params.Add(name, Variant(contains ? "%" + text + "%" : text));
    return contains ? " like :" + name : " = :" + name;
}

// The number and its variants that `cti_phone` is searched for, each enclosed in bars, in the order of the search.
std::vector<std::string> EnclosedVariants(const std::string& n, const THLCTILocation& own) {
    // The bars tie a match to a complete number. With "|0402|+49402|" stored, "|0402|" matches,
    // while "|402|" does not, although 402 occurs in both numbers.
    return {"|" + n + "|", "|" + CTINumberToInternational(n, own) + "|", "|" + CTINumberAddAreaCode(n, own) + "|",
            "|" + CTINumberStripAreaCode(n, own) + "|", "|" + CTINumberStripCountryCode(n, own) + "|"};
}

std::string FirstText(THLADConnection& connection, const std::string& sql, const THLDBParams& params) {
    return HLDBOpenSQLFieldValue<std::string>(&connection, sql, params, std::string(), std::string());
}

THLDBParams Number(const std::string& nr) {
    THLDBParams params;
    params.Add("nr", Variant(nr));
    return params;
}

// A number that names a row: a GUID other than the empty identifier.
bool Given(const std::string& nr) {
    return IsValidGUID(nr) && nr != HLEmptyGuid;
}

// Turns an unusable project reference of a client into the empty text that callers take as
// "nothing found".
std::string OrNothing(const std::string& nr) {
    return Given(nr) ? nr : std::string();
}

// Both directions are on by default.
bool DirectionActive(bool incoming, const TConfiguration* settings) {
    if (!settings) return true;
    return incoming ? settings->CTI_Incoming_Active : settings->CTI_Outgoing_Active;
}

} // namespace

void HLInstallTelephonyServices() {
    HLDBSetFillContactSearchNumbers(
        [](THLADConnection* connection) { return HLCTIFillContactSearchNumbers(*HLDBConnectionOrMain(connection)); });
}

// Works in two phases: it first reads all contacts and collects the differing texts, then writes
// them in one transaction.
bool HLCTIFillContactSearchNumbers(THLADConnection& connection) {
    THLADConnection* c = &connection;
    if (!c->FieldExists("contacts", "cti_phone")) return true;
    struct Change {
        std::string ContactNr, Text;
    };
    std::vector<Change> changes;
    // Set only once the transaction is open, so that a failure while reading does not roll back a
    // transaction the caller may have running.
    bool started = false;
    try {
        const THLCTILocation own = CTIGetOwnLocation();
        THLDBQueryPtr q = HLDBOpenSql(c,
                                      "select contact_nr, phone1, phone2, mobile, cti_phone from contacts where "
                                      "storniert is null and (phone1 is not null or phone2 is not null or mobile is "
                                      "not null)",
                                      THLDBParams(), false);
        for (q->First(); !q->Eof(); q->Next()) {
            const std::string text =
                BuildCTIPhoneSearchText(q->FieldByName("phone1").AsString(), q->FieldByName("phone2").AsString(),
                                        q->FieldByName("mobile").AsString(), own);
            // Skipping equal texts keeps lastchange untouched, so a second run over unchanged
            // contacts writes nothing.
            if (text != q->FieldByName("cti_phone").AsString())
                changes.push_back({q->FieldByName("contact_nr").AsString(), text});
        }
        // Closes the query before the updates begin on the same table and connection.
        q.reset();
        if (changes.empty()) return true;
        c->StartTransaction();
        started = true;
        for (const Change& change : changes) {
            THLDBParams params = Number(change.ContactNr);
            params.Add("text", Variant(change.Text));
            std::int64_t rows = 0;
            // Only :nr and :text are bound here; :utcnow is left to the database layer.
            HLDBExecuteParams("update contacts set cti_phone = :text, lastchange = :utcnow where contact_nr = :nr",
                              rows, c, params);
        }
        c->Commit();
        return true;
    } catch (const std::exception&) {
        // Every row as it was: the failure is the caller's to report.
        if (started && c->InTransaction()) c->Rollback();
        return false;
    }
}

std::string CTIFindContactByColumn(std::string_view text, std::string_view column, THLADConnection& connection) {
    std::string expression;
    if (column == "cti_phone") {
        expression = kSearchColumn;
    } else {
        for (const char* phone : kPhoneColumns)
            if (column == phone) expression = CTIStrippedPhoneSQL("c." + std::string(phone));
    }
    // An empty text counts as short and would be compared with "=", matching contacts whose
    // stripped column is empty. An unknown column name has left the expression empty and ends here
    // too.
    if (expression.empty() || text.empty()) return std::string();
    THLDBParams params;
    const std::string sql = kActiveContacts + expression + Match("text", std::string(text), params);
    return FirstText(connection, sql, params);
}

// Except on MS Access, all tests go into one statement joined by "or". It has no "order by", so
// with several matching contacts the choice is the database's.
std::string CTIFindContactByNumber(std::string_view number, THLADConnection& connection) {
    const std::string n = CTINormalizeNumber(number);
    if (n.empty()) return std::string();
    const THLCTILocation own = CTIGetOwnLocation();
    THLADConnection* c = &connection;
    if (c->GetDatabaseType() == hldbMSAccess) {
        for (const char* phone : kPhoneColumns) {
            const std::string found = CTIFindContactByColumn(n, phone, *c);
            if (!found.empty()) return found;
        }
        for (const std::string& variant : EnclosedVariants(n, own)) {
            const std::string found = CTIFindContactByColumn(variant, "cti_phone", *c);
            if (!found.empty()) return found;
        }
        return std::string();
    }
    THLDBParams params;
    std::string alternatives;
    for (const char* phone : kPhoneColumns) {
        if (!alternatives.empty()) alternatives += " or ";
        // The three phone columns share one parameter, which is bound below under the name chosen
        // here: :n for a short number, :like for a longer one.
        alternatives += CTIStrippedPhoneSQL("c." + std::string(phone)) + (IsShort(n) ? " = :n" : " like :like");
    }
    if (IsShort(n)) {
        params.Add("n", Variant(n));
    } else {
        params.Add("like", Variant("%" + n + "%"));
        int k = 0;
        // Finds what the phone columns miss: "030 1234567" is not contained in a stripped
        // "+49301234567", but "|0301234567|" is in that contact's search text. The variants are
        // bound as v1, v2 and so on.
        for (const std::string& variant : EnclosedVariants(n, own)) {
            const std::string name = "v" + std::to_string(++k);
            alternatives += std::string(" or ") + kSearchColumn + " like :" + name;
            params.Add(name, Variant("%" + variant + "%"));
        }
    }
    // The parentheses are essential: "and" binds tighter than "or", so without them the conditions
    // for active contacts would apply to the first alternative only, and a deleted contact could
    // be found through phone2.
    return FirstText(*c, kActiveContacts + ("(" + alternatives + ")"), params);
}

std::string CTIGetClientOfContact(const std::string& contactNr, THLADConnection& connection) {
    if (!Given(contactNr)) return std::string();
    return FirstText(connection, "select client_nr from contacts where contact_nr = :nr and storniert is null",
                     Number(contactNr));
}

std::string CTIFindClientByNumber(std::string_view number, THLADConnection& connection) {
    const std::string contact = CTIFindContactByNumber(number, connection);
    if (contact.empty()) return std::string();
    // Needs no check for deletion, unlike the look-up above, because the search returns only
    // contacts that are not deleted.
    return FirstText(connection, "select client_nr from contacts where contact_nr = :nr", Number(contact));
}

// The project's own number takes precedence over the client's project. A switched-off direction
// ends the search before either is tried.
std::string CTIFindProjectByNumber(std::string_view number, bool incoming, const TConfiguration* settings,
                                   THLADConnection& connection) {
    const std::string n = CTINormalizeNumber(number);
    if (n.empty() || !DirectionActive(incoming, settings)) return std::string();
    THLDBParams params;
    // Match adds its parameter while the arguments are being evaluated. This works in any order of
    // evaluation because FirstText takes the parameters by reference and reads them only once it
    // runs.
    const std::string project = FirstText(connection,
                                          "select project_nr from projects where storniert is null and " +
                                              CTIStrippedPhoneSQL("cti_phonenumber") + Match("n", n, params),
                                          params);
    if (Given(project)) return project;
    const std::string client = CTIFindClientByNumber(n, connection);
    if (client.empty()) return std::string();
    // The switch is part of the condition, so a client with the direction turned off gives no row
    // and therefore no project.
    const char* sql = incoming ? "select cti_incoming_project_nr from clients where client_nr = :nr and "
                                 "cti_incoming_active = 1"
                               : "select cti_outgoing_project_nr from clients where client_nr = :nr and "
                                 "cti_outgoing_active = 1";
    return OrNothing(FirstText(connection, sql, Number(client)));
}

} // namespace hl
