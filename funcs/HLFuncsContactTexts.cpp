/*
 * Turns rows of the contacts table into display texts. The functions taking a contact number
 * reject the empty identifier, open the row and hand it to the functions that work on an open row,
 * which also accept a null query and answer with an empty text. Names of persons and clients come
 * from a replaceable set of services shared by the whole program behind a mutex. Optional columns
 * are read by name, so a missing column counts as empty.
 */
#include "funcs/HLFuncsContactTexts.h"

#include "core/HLFuncsPassword.h"
#include "core/HLIncludesRecords.h"
#include "core/HLRunTime.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLSettingsOfContext.h"

#include <array>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>

namespace hl {

namespace {

constexpr const char* kContactRowSql = "select * from contacts where contact_nr = :contact_nr ";
// Selects just the columns its text needs. HLGetEmailListText looks them up by name, so it works
// on this short row and on the full one alike.
constexpr const char* kContactEmailSql = "select email1,email2 from contacts where contact_nr = :contact_nr ";
constexpr const char* kContactPhoneSql = "select phone1,phone2,mobile from contacts where contact_nr = :contact_nr ";
constexpr const char* kContactTypeSql = "select contacttype from contacts where contact_nr = :contact_nr ";
constexpr const char* kClientVatIdSql = "select vatid from clients where client_nr = :client_nr ";

constexpr std::string_view kEmailListSeparator = " ; ";
// The largest value of the byte result, returned when there is no type to report.
constexpr std::uint8_t kNoContactType = 255;

constexpr const char* kLabelPhone = "Telefon";
constexpr const char* kLabelFax = "Fax";
constexpr const char* kLabelEmail = "E-Mail";
constexpr const char* kLabelWeb = "Web";
constexpr const char* kBlockEnd = "\r\n\r\n";

// --- installed name services ----------------------------------------------------------------------------------
struct InstalledServices {
    std::mutex lock;
    std::shared_ptr<const THLContactNameServices> services = std::make_shared<const THLContactNameServices>();
};
// The local static is built at first use, so services can be installed or used even during the
// start of the program, whatever the order of its global objects.
InstalledServices& Services() {
    static InstalledServices s;
    return s;
}
// Copies the pointer under the lock and releases the lock on return. The callback then runs
// unlocked, so it may itself use these functions, and the old set stays alive until the call ends
// even if another is installed meanwhile.
std::shared_ptr<const THLContactNameServices> CurrentServices() {
    std::lock_guard guard(Services().lock);
    return Services().services;
}

std::string PersonName(const std::string& firstname, const std::string& name, int salutation,
                       const std::string& title) {
    return CurrentServices()->BuildContactname(firstname, name, salutation, title);
}
std::string ClientDisplayName(const std::string& clientNr, THLADConnection* connection) {
    return CurrentServices()->Clientname(clientNr, connection);
}

// --- reading the row ---------------------------------------------------------------------------------------------
bool HasRow(THLADQuery* row) {
    // The one gate for rows: it covers a query that was not opened, one that is closed and one
    // without a current record. Text and Integer use the pointer unchecked, so they must come
    // after it.
    return row != nullptr && row->Active() && !row->Eof();
}

// The field's text; empty when the column does not exist or is null.
std::string Text(THLADQuery* row, const char* column) {
    THLDBField* field = row->FindField(column);
    return field == nullptr || field->IsNull() ? std::string() : field->AsString();
}
// Missing and null both become 0, so callers cannot tell them from a stored 0.
int Integer(THLADQuery* row, const char* column) {
    THLDBField* field = row->FindField(column);
    return field == nullptr || field->IsNull() ? 0 : field->AsInteger();
}

// The result may be null; callers pass q.get() on to HasRow, which takes that as no row.
THLDBQueryPtr OpenContact(const char* sql, const std::string& contactNr, THLADConnection* connection) {
    THLDBParams params;
    params.Add("contact_nr", Variant(contactNr));
    THLDBQueryPtr q = HLDBOpenSql(HLDBConnectionOrMain(connection), sql, params, true);
    if (q) q->First();
    return q;
}

// An empty value adds neither label nor line end, so absent data leaves no gap. Label "Fax" with
// value "123" adds "Fax: 123" and the end; an empty label adds the bare value.
void AddBlock(std::string& text, const std::string& label, const std::string& value, const char* end) {
    if (value.empty()) return;
    if (!label.empty()) text += label + ": ";
    text += value;
    text += end;
}

std::string TrimTrailingBreaksAndBlanks(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// One pass over the pattern: each placeholder (any letter case) is replaced, the inserted texts are not searched.
std::string ReplacePlaceholders(const std::string& pattern,
                                const std::array<std::pair<std::string_view, std::string>, 3>& values) {
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        bool replaced = false;
        // At each position the first entry that matches wins. For "Hallo %%NAME%%!" and the name
        // "Eva", six characters are copied, "Eva" is added at position 6, i moves by 8 to 14 and
        // "!" follows.
        for (const auto& [placeholder, value] : values) {
            // The length test keeps a placeholder cut off at the end of the pattern from being
            // compared.
            if (pattern.size() - i >= placeholder.size() &&
                SameText(std::string_view(pattern).substr(i, placeholder.size()), placeholder)) {
                out += value;
                i += placeholder.size();
                replaced = true;
                break;
            }
        }
        // Text that starts no known placeholder is copied character by character, so an unknown
        // one such as "%%city%%" stays visible in the result.
        if (!replaced) out += pattern[i++];
    }
    return out;
}

} // namespace

std::string HLPlainContactname(const std::string& firstname, const std::string& name, int, const std::string&) {
    // The trim removes the joining blank when one part is missing: an empty first name and "Meier"
    // give "Meier".
    return Trim(firstname + " " + name);
}

void HLInstallContactNameServices(THLContactNameServices services) {
    // Built before the lock is taken, so the lock covers just the exchange of the pointer.
    auto next = std::make_shared<const THLContactNameServices>(std::move(services));
    std::lock_guard guard(Services().lock);
    Services().services = std::move(next);
}

// A stored textual address wins over the single columns and is returned as written; separator and
// withName then have no effect, while the quote replacement still applies.
std::string HLGetAddressText(THLADQuery* contact, const std::string& separator, bool replaceQuotes, bool withName,
                             THLADConnection* connection) {
    if (!HasRow(contact)) return std::string();
    std::string text = Text(contact, "textualaddress");
    if (text.empty()) {
        THLAddressParts parts;
        if (withName) {
            parts.nameLine = Text(contact, "clientnameaddress");
            // The client's display name is asked for just when the row brings no company line,
            // which spares the service call.
            if (parts.nameLine.empty()) parts.nameLine = ClientDisplayName(Text(contact, "client_nr"), connection);
            parts.personLine = PersonName(Text(contact, "firstname"), Text(contact, "name"),
                                          Integer(contact, "salutation"), Text(contact, "title"));
        }
        parts.address1 = Text(contact, "address1");
        parts.address2 = Text(contact, "address2");
        parts.zip = Text(contact, "zip");
        parts.city = Text(contact, "city");
        parts.state = Text(contact, "state");
        parts.country = Text(contact, "country");
        text = HLBuildAddressLines(parts, separator);
    }
    return replaceQuotes ? HLReplaceAddressQuotes(text) : text;
}

std::string HLGetEmailListText(THLADQuery* contact) {
    if (!HasRow(contact)) return std::string();
    return HLJoinEmailText(Text(contact, "email1"), Text(contact, "email2"), kEmailListSeparator);
}

std::string HLGetPhoneListText(THLADQuery* contact) {
    if (!HasRow(contact)) return std::string();
    return HLBuildPhoneText(Text(contact, "phone1"), Text(contact, "phone2"), Text(contact, "mobile"));
}

// Puts the blocks in a fixed order, most of them followed by an empty line. The parts come from
// the same row, so one query serves the whole text apart from what the client name service may
// read.
std::string HLGetContactInfoText(const std::string& contactNr, THLADConnection* connection) {
    if (HLCheckGuidEmpty(contactNr)) return std::string();
    THLDBQueryPtr q = OpenContact(kContactRowSql, contactNr, connection);
    if (!HasRow(q.get())) return std::string();
    std::string text;
    const int type = Integer(q.get(), "contacttype");
    // A null type reads as 0 here and gets this heading too, whereas HLGetContacttype answers 255
    // for it.
    if (type == 0) AddBlock(text, std::string(), std::string(ContactAddressTypeTexts[0]), kBlockEnd);
    AddBlock(text, HLContactDescriptionLabel, Text(q.get(), "description"), kBlockEnd);
    // The address is asked for without names, and a "; " inside it becomes a line break: "Haus 3;
    // Hof 2" is shown on two lines.
    AddBlock(text, std::string(),
             StringReplaceAll(HLGetAddressText(q.get(), "\r\n", false, false, connection), "; ", "\r\n"), kBlockEnd);
    AddBlock(text, kLabelPhone, HLGetPhoneListText(q.get()), kBlockEnd);
    // Ends with a single line break, so the e-mail line follows directly below the fax line.
    AddBlock(text, kLabelFax, Text(q.get(), "Fax"), "\r\n");
    AddBlock(text, kLabelEmail, HLGetEmailListText(q.get()), kBlockEnd);
    AddBlock(text, kLabelWeb, Text(q.get(), "website"), kBlockEnd);
    // Whichever block comes last has added its line end, so it is removed here once instead of in
    // each call.
    return TrimTrailingBreaksAndBlanks(std::move(text));
}

std::string HLGetContactEmailText(const std::string& contactNr, THLADConnection* connection) {
    if (HLCheckGuidEmpty(contactNr)) return std::string();
    THLDBQueryPtr q = OpenContact(kContactEmailSql, contactNr, connection);
    return HLGetEmailListText(q.get());
}

std::string HLGetContactPhoneText(const std::string& contactNr, THLADConnection* connection) {
    if (HLCheckGuidEmpty(contactNr)) return std::string();
    THLDBQueryPtr q = OpenContact(kContactPhoneSql, contactNr, connection);
    return HLGetPhoneListText(q.get());
}

std::string HLGetContactAddress(const std::string& contactNr, const std::string& separator, bool replaceQuotes,
                                bool withName, THLADConnection* connection) {
    if (HLCheckGuidEmpty(contactNr)) return std::string();
    THLDBQueryPtr q = OpenContact(kContactRowSql, contactNr, connection);
    return HLGetAddressText(q.get(), separator, replaceQuotes, withName, connection);
}

std::string HLGetContactAddressWithoutName(const std::string& contactNr, const std::string& separator,
                                           bool replaceQuotes, THLADConnection* connection) {
    return HLGetContactAddress(contactNr, separator, replaceQuotes, false, connection);
}

// A contact that is not found still gets a salutation: the system pattern with first name, name
// and title empty and salutation index 0. The result is empty for the empty identifier or when
// neither source has a pattern.
std::string HLGetContactSalutation(const std::string& contactNr, const TSysConfiguration* settings,
                                   THLADConnection* connection) {
    if (HLCheckGuidEmpty(contactNr)) return std::string();
    THLDBQueryPtr q = OpenContact(kContactRowSql, contactNr, connection);
    const bool row = HasRow(q.get());
    std::string pattern = row ? Text(q.get(), "salutation_individual") : std::string();
    if (pattern.empty()) pattern = HLSystemSetting(settings, &TSysConfiguration::salutation);
    if (pattern.empty()) return pattern;
    const std::string firstname = row ? Text(q.get(), "firstname") : std::string();
    const std::string name = row ? Text(q.get(), "name") : std::string();
    const std::string title = row ? Text(q.get(), "title") : std::string();
    const int salutation = row ? Integer(q.get(), "salutation") : 0;
    // The last name goes through the same name service with an empty first name, so its rules for
    // title and salutation apply there too. With the default service, "Anna" and "Meier" give
    // "Meier" for the last name and "Anna Meier" for the name.
    return ReplacePlaceholders(pattern, {{{"%%firstname%%", firstname},
                                          {"%%lastname%%", PersonName(std::string(), name, salutation, title)},
                                          {"%%name%%", PersonName(firstname, name, salutation, title)}}});
}

std::uint8_t HLGetContacttype(const std::string& contactNr, THLADConnection* connection) {
    if (HLCheckGuidEmpty(contactNr)) return kNoContactType;
    THLDBQueryPtr q = OpenContact(kContactTypeSql, contactNr, connection);
    // A null type counts as unknown, so a returned 0 comes from a stored value.
    if (!HasRow(q.get()) || q->Fields(0).IsNull()) return kNoContactType;
    return static_cast<std::uint8_t>(q->Fields(0).AsInteger());
}

std::string HLGetContactVatId(const std::string& contactNr, THLADConnection* connection) {
    if (HLCheckGuidEmpty(contactNr)) return std::string();
    // Reads the whole row because the fallback needs client_nr as well as vatid.
    THLDBQueryPtr q = OpenContact(kContactRowSql, contactNr, connection);
    if (!HasRow(q.get())) return std::string();
    const std::string vatid = Text(q.get(), "vatid");
    // The fallback does its own check of the client number, so a contact without a client ends in
    // an empty text and no second query.
    return vatid.empty() ? HLGetClientVatId(Text(q.get(), "client_nr"), connection) : vatid;
}

std::string HLGetClientVatId(const std::string& clientNr, THLADConnection* connection) {
    if (HLCheckGuidEmpty(clientNr)) return std::string();
    THLDBParams params;
    params.Add("client_nr", Variant(clientNr));
    return HLDBOpenSQLFieldValue(HLDBConnectionOrMain(connection), kClientVatIdSql, params, std::string("vatid"),
                                 std::string(), true);
}

} // namespace hl
