/*
 * Imports clients and their contacts from a delimited text file into the database. The file's
 * bytes are decoded to UTF-8 lines, and each target field holds the column it reads and a command
 * that cuts its text; Value joins the two for one line. The preview, the counts and the import
 * share the same delimiter, and counts and import share the line filter, so the number in the
 * question is the number of lines Import will try. Import gives each accepted line its own
 * transaction and keeps, for the run, the clients created and numbers given, so that lines do not
 * collide. Settings and lines must be loaded before Execute is called.
 */
#include "exchange/HLClientsImportCSV.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdFuncsRegistry.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdStringHelpers.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsCategories.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace hl {

namespace {

constexpr const char* kSection = "ImportClients";

// The fields of a line of the text (at the delimiter; no quoting).
std::vector<std::string> SplitFields(const std::string& line, char delimiter) {
    const int count = CountDelimitedFields(line, delimiter);
    std::vector<std::string> fields;
    for (int i = 1; i <= count; ++i) fields.push_back(GetTrimmedField(line, i, delimiter));
    return fields;
}

// Goes on behind the inserted text, so a replacement is not replaced again: four quotes in a row
// become two, not one. The search text must not be empty, since it would be found at every
// position and the loop would not end.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// At most nine digits, so that std::stoi cannot overflow on a text accepted here: 999999999
// passes, ten digits do not. Signs, blanks and the empty text are refused.
bool IsNumber(const std::string& text) {
    return !text.empty() && text.size() < 10 &&
           std::all_of(text.begin(), text.end(), [](unsigned char ch) { return ch >= '0' && ch <= '9'; });
}

// UTF-16 code units (the byte order given) to UTF-8.
std::string Utf16ToUtf8(const std::string& bytes, std::size_t from, bool bigEndian) {
    std::string out;
    const auto unit = [&](std::size_t i) {
        const unsigned a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8) | b : (b << 8) | a;
    };
    // Takes two bytes at a time; a single byte left at the end is dropped.
    for (std::size_t i = from; i + 1 < bytes.size(); i += 2) {
        unsigned cp = unit(i);
        // A high surrogate is joined with the low one after it: D83D DE00 gives 10000 + (3D
        // shifted left by 10) + 200 = 1F600 (hexadecimal). The extra step of i skips the low half,
        // which is used up.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 3 < bytes.size()) {
            const unsigned low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        // A surrogate still here had no partner; it becomes the replacement character, because
        // UTF-8 has no valid form for it.
        if (cp >= 0xD800 && cp < 0xE000) cp = 0xFFFD;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

void Bind(THLDBParams& params, const std::string& name, const std::string& value) {
    if (value.empty())
        params.Add(name, Variant(), TFieldType::ftString); // an empty value clears the column
    else
        params.Add(name, Variant(value));
}

// The first row's first column of the statement; empty without a row.
std::string First(THLADConnection& connection, const std::string& sql, const THLDBParams& params) {
    THLADQuery q(&connection);
    q.SQL = sql;
    q.Params = params;
    q.Open();
    // A row holding NULL counts as no value, as max() gives over an empty table.
    return q.Eof() || q.Fields(0).IsNull() ? std::string() : q.Fields(0).AsString();
}

// The first client the statement finds that this run did not create.
std::string FirstNotCreated(THLADConnection& connection, const std::string& sql, const THLDBParams& params,
                            const std::set<std::string>& created) {
    // The created set holds upper-case ids, so the ids found are raised before the lookup. Matches
    // made by this run are passed over instead of ending the search, so an older client behind
    // them is still found.
    THLADQuery q(&connection);
    q.SQL = sql;
    q.Params = params;
    q.Open();
    for (; !q.Eof(); q.Next())
        if (!q.Fields(0).IsNull() && created.count(AnsiUpperCase(q.Fields(0).AsString())) == 0)
            return q.Fields(0).AsString();
    return std::string();
}

void Exec(THLADConnection& connection, const std::string& sql, const THLDBParams& params) {
    THLADQuery q(&connection);
    q.SQL = sql;
    q.Params = params;
    q.ExecSQL();
}

THLDBParams One(const char* name, const Variant& value) {
    THLDBParams p;
    p.Add(name, value);
    return p;
}

} // namespace

// The order of the rows is a contract: Value uses the hlci targets as indexes into this list, so a
// row added or moved needs the same change there. The ids name the stored settings of each field;
// a changed id loses the user's column and command. Column -1 means that no column is assigned.
std::vector<THLCSVImportField> HLCSVImportFields() {
    static const char* const table[][2] = {
        {"Kundennummer", "{F97742CB-7999-4366-9FBB-75AA2E583324}"},
        {"Referenznummer", "{39BC23A0-04CC-4A41-A495-7EEE051C6690}"},
        {"Kundenname", "{52D7B4C1-F740-4AFA-8364-E85642305BED}"},
        {"Anrede", "{EB43ECAC-9A30-40E5-ACC6-7FC806A23544}"},
        {"Titel", "{D8376753-C4E1-40A1-8BB2-3B0158CFF1EE}"},
        {"Vorname", "{DA1E69A1-3876-45F9-AFD3-5956A7E4098A}"},
        {"Nachname", "{A6D6C5E9-10FA-44E7-AA45-998BEEF54D02}"},
        {"UStID", "{7FD76FD5-1E4F-44FC-977A-E8167ADD8E7D}"},
        {"Adresse 1", "{6D97A77B-EFD0-4643-AD39-79007BEFB3C9}"},
        {"Adresse 2", "{4AF4B49E-942C-472B-8B1D-5B658046FA0E}"},
        {"Postleitzahl", "{DD8F9036-4248-42EF-90F3-8DB65DA4A47D}"},
        {"Ort", "{C7DF6E0D-5BAF-4F13-BCE2-BC54584B9D3F}"},
        {"Bundesland", "{BAEB2E30-C6DA-4CE8-9ADA-20543F0A4DBC}"},
        {"Land", "{9BEDCB53-2718-4750-B907-B6E8BCC2C214}"},
        {"Telefon", "{F2108FF7-01B2-4260-BDE8-A52CAFE7D7EC}"},
        {"Fax", "{F83AEE65-D2C0-49D7-A544-D03C93046D15}"},
        {"E-Mail", "{8AB1AA8F-473D-4846-BE95-85BC15BBE31C}"},
        {"Webseite", "{6042EB9E-2846-4AF9-87F5-B5982C5DA2BD}"},
        {"Handy", "{ECB846DC-C592-489D-85ED-9771C5AF2E33}"},
        {"Geburtsdatum", "{574740CF-3C37-4713-8817-99E16A5C53A5}"},
        {"Stichwort", "{58642C3D-C733-4D58-88FD-EF0FB988B4A7}"},
        {"Kommentar", "{142FFF79-64EE-4CF7-B9ED-541A47C42B64}"},
        {"Benutzerfeld1", "{DBB84B7A-C577-4D8E-BF8D-568F5F98B860}"},
        {"Benutzerfeld2", "{5695500D-CBBF-419B-B4FE-A53831953EC0}"},
        {"Benutzerfeld3", "{8EADC345-5214-4225-A313-9997D715ABC1}"},
        {"Benutzerfeld4", "{0AF788EE-E5C4-412C-A010-3F834E4BA83D}"},
        {"Benutzerfeld5", "{079FD08A-42DB-4CC2-802C-6A5DE2B7F415}"},
        {"Benutzerfeld6", "{C4BAF6FE-EFA3-496F-8933-020AEF8AF129}"},
        {"Benutzerfeld7", "{757DDC8E-4E18-4279-9E40-2E68CC523BBE}"},
        {"Benutzerfeld8", "{30CDE74E-E045-4569-AA85-A6BD1E427EEC}"},
        {"Benutzerfeld9", "{69209F02-B589-4797-B5C4-7AC7BD38BA03}"},
        {"Benutzerfeld10", "{DEBA1719-D319-424C-B183-8AFCFC954832}"},
        {"client_nr", "{47434A50-65E4-4E80-A358-DAB0F7650D2F}"},
    };
    std::vector<THLCSVImportField> fields;
    for (const auto& row : table) fields.push_back({row[0], row[1], -1, std::string()});
    return fields;
}

// The command is a list of numbers at semicolons, the first choosing the action. "1;1;3" keeps
// three characters from the first on; "2;2;44" splits at the comma (code 44) and turns "Muster,
// Anna" into "Anna". Any other command, the empty one included, leaves the value as it is.
std::string HLCSVImportApplyCommand(const std::string& value, const std::string& command) {
    // A part that is missing or not a plain number takes the fallback; this includes negative
    // numbers, as IsNumber refuses the sign.
    const auto number = [&](int index, int fallback) {
        const std::string part = GetTrimmedField(command, index, ';');
        return IsNumber(part) ? std::stoi(part) : fallback;
    };
    switch (number(1, 0)) {
    case 1: {
        // characters, not bytes: a cut never splits a letter of the UTF-8 text
        return Utf8Copy(value, std::max(1, number(2, 1)), std::max(0, number(3, 255)));
    }
    case 2: {
        // Without a separator the value is split at blanks (code 32). Codes outside 1 to 127 also
        // give a blank, since a single char could not hold such a character in UTF-8.
        const int separator = number(3, 32);
        return GetTrimmedField(value, number(2, 1),
                               separator > 0 && separator < 128 ? static_cast<char>(separator) : ' ');
    }
    default:
        return value;
    }
}

// The byte order mark alone chooses the encoding; bytes without one are read as Latin-1.
std::vector<std::string> HLCSVImportDecodeLines(const std::string& bytes) {
    std::string text;
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
        // a file whose mark promises more than it holds is read as one without a mark
        text = IsValidUtf8(std::string_view(bytes).substr(3)) ? bytes.substr(3) : Latin1ToUtf8(bytes.substr(3));
    else if (bytes.rfind("\xFF\xFE", 0) == 0)
        text = Utf16ToUtf8(bytes, 2, false);
    else if (bytes.rfind("\xFE\xFF", 0) == 0)
        text = Utf16ToUtf8(bytes, 2, true);
    else
        text = Latin1ToUtf8(bytes);
    // CR, LF and CR LF each end one line. Empty lines inside the text are kept, so that an index
    // plus one is the line number in the file, which the import's error texts rely on.
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            lines.push_back(line);
            line.clear();
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += ch;
        }
    }
    // A last line without a line end still counts, while a line end at the very end of the text
    // adds no empty line.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

THLClientsImportCSV::THLClientsImportCSV() : Fields(HLCSVImportFields()) {}

// The fields must be in place, as their ids form the setting names. Missing entries give the
// defaults: field names in the first line, semicolon, no filter column and no assigned columns.
void THLClientsImportCSV::LoadSettings() {
    FieldnamesIncluded = ReadRegistryValue(kSection, "FieldnamesIncluded", Variant(true)).AsBoolean();
    // Kept to 0 to 2, the choices DelimiterChar knows.
    Delimiter = std::clamp(static_cast<int>(ReadRegistryValue(kSection, "Delimiter", Variant(0)).AsInteger()), 0, 2);
    Filename = ReadRegistryValue(kSection, "Filename", Variant(std::string())).AsString();
    FilterText = ReadRegistryValue(kSection, "FilterText", Variant(std::string())).AsString();
    Filtername = static_cast<int>(ReadRegistryValue(kSection, "Filtername", Variant(-1)).AsInteger());
    DontDeleteExistingContacts = ReadRegistryValue(kSection, "DontDeleteExistingContacts", Variant(false)).AsBoolean();
    for (THLCSVImportField& f : Fields) {
        const std::string id = StripGUIDBraces(f.Id, true);
        f.Column = static_cast<int>(ReadRegistryValue(kSection, "Field" + id, Variant(-1)).AsInteger());
        f.Command = ReadRegistryValue(kSection, "FieldCommand" + id, Variant(std::string())).AsString();
    }
}

// Setting names and types must stay the same as in LoadSettings, or a stored value is not found
// again.
void THLClientsImportCSV::SaveSettings() const {
    WriteRegistryValue(kSection, "FieldnamesIncluded", Variant(FieldnamesIncluded));
    WriteRegistryValue(kSection, "Delimiter", Variant(Delimiter));
    WriteRegistryValue(kSection, "Filename", Variant(Filename));
    WriteRegistryValue(kSection, "FilterText", Variant(FilterText));
    WriteRegistryValue(kSection, "Filtername", Variant(Filtername));
    WriteRegistryValue(kSection, "DontDeleteExistingContacts", Variant(DontDeleteExistingContacts));
    for (const THLCSVImportField& f : Fields) {
        const std::string id = StripGUIDBraces(f.Id, true);
        WriteRegistryValue(kSection, "Field" + id, Variant(f.Column));
        WriteRegistryValue(kSection, "FieldCommand" + id, Variant(f.Command));
    }
}

bool THLClientsImportCSV::LoadFile() {
    // Binary, because the decoder needs the byte order mark, both bytes of each UTF-16 unit and
    // the line ends unchanged.
    std::ifstream in(Filename, std::ios::binary);
    // On failure the lines loaded before stay as they are.
    if (Filename.empty() || !in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    SetBytes(bytes.str());
    return true;
}

char THLClientsImportCSV::DelimiterChar() const {
    // 0 is the semicolon, which also serves for values outside the known choices.
    return Delimiter == 1 ? ',' : Delimiter == 2 ? '\t' : ';';
}

std::vector<std::string> THLClientsImportCSV::ColumnNames() const {
    std::vector<std::string> names;
    if (Lines.empty()) return names;
    const std::vector<std::string> first = SplitFields(Lines.front(), DelimiterChar());
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (FieldnamesIncluded) {
            // Stops at the first empty name instead of skipping it, so that a name's position in
            // the list remains its column index; columns behind the gap are not offered.
            if (first[i].empty()) break;
            names.push_back(first[i]);
        } else {
            // Numbered from 1 and filled to two digits: "Spalte 01", "Spalte 09", "Spalte 10".
            names.push_back("Spalte " + std::string(i + 1 < 10 ? "0" : "") + std::to_string(i + 1));
        }
    }
    return names;
}

std::vector<std::string> THLClientsImportCSV::Preview() const {
    const auto line = static_cast<std::size_t>(FirstDataLine());
    // Without a data line the preview is empty.
    return line < Lines.size() ? SplitFields(Lines[line], DelimiterChar()) : std::vector<std::string>();
}

// The one test for counting and importing, so both agree on the lines. Lines before the data,
// empty lines and indexes behind the end are refused.
bool THLClientsImportCSV::LineAccepted(std::size_t line) const {
    if (line < static_cast<std::size_t>(FirstDataLine()) || line >= Lines.size() || Lines[line].empty()) return false;
    if (FilterText.empty() || Filtername < 0) return true;
    // The whole field must equal the filter text, ignoring case. The stored column counts from 0
    // and the field function from 1: Filtername 2 with "berlin" accepts a line whose third field
    // is "Berlin". The raw field is compared, without the field's command.
    return AnsiUpperCase(GetTrimmedField(Lines[line], Filtername + 1, DelimiterChar())) == AnsiUpperCase(FilterText);
}

int THLClientsImportCSV::CountedLines() const {
    int count = 0;
    for (std::size_t i = 0; i < Lines.size(); ++i)
        if (LineAccepted(i)) ++count;
    return count;
}

int THLClientsImportCSV::DataLines() const {
    // Empty lines count here but not in CountedLines. The lower bound covers a text with no lines
    // at all, where the subtraction could go below zero.
    return std::max(0, static_cast<int>(Lines.size()) - FirstDataLine());
}

std::string THLClientsImportCSV::RecordCountText() const {
    // Two numbers appear as soon as a line is left out, even without a filter: ten data lines with
    // one empty give "Datensätze: 9 / 10".
    const int counted = CountedLines(), all = DataLines();
    return counted == all ? "Datensätze: " + std::to_string(counted)
                          : "Datensätze: " + std::to_string(counted) + " / " + std::to_string(all);
}

// Gives the empty text for an unknown target, or one without a column, so callers treat "not
// assigned" and "empty in the file" alike.
std::string THLClientsImportCSV::Value(const std::string& line, int target) const {
    if (target < 0 || target >= static_cast<int>(Fields.size())) return std::string();
    const THLCSVImportField& f = Fields[static_cast<std::size_t>(target)];
    if (f.Column < 0) return std::string();
    std::string value = ExtractTrimmedField(f.Column + 1, line, DelimiterChar());
    // Doubled quotes are reduced before the command runs, so its character positions count in the
    // reduced text.
    value = Trim(Replaced(value, "\"\"", "\""));
    value = Trim(Replaced(value, "''", "'"));
    return HLCSVImportApplyCommand(value, f.Command);
}

// Writes one line within the transaction its caller has opened: finds or creates the client, sets
// its categories, then finds or creates a contact and fills it. The running number is passed by
// reference because it may move on here: if it is 101 and an earlier line of the run was given 101
// and 102, a new client without a number gets 103, and the caller goes on from there.
void THLClientsImportCSV::ImportLine(THLADConnection& connection, const std::string& line, int& running,
                                     THLCSVImportResult& result, TImportRun& run) {
    const auto v = [&](int target) { return Value(line, target); };
    const std::string name = v(hlciClientname), reference = Trim(v(hlciReference)), number = Trim(v(hlciClientid));
    const std::string keyword = Trim(v(hlciKeyword)), lastname = Trim(v(hlciLastname));
    const std::string firstname = Trim(v(hlciFirstname)), vat = v(hlciVatId), internal = v(hlciClient_nr);
    // Line breaks are written in the file as a backslash with r or n, since a real one would end
    // the line; they are stored as CR LF.
    const std::string comment = Replaced(Replaced(v(hlciComment), "\\r", "\r\n"), "\\n", "\r\n");

    // The client: the first key that finds one wins. A client that an earlier line of this run created is never
    // found again, so that no line overwrites another line's client.
    const std::string active = "select client_nr from clients where storniert is null and ";
    const auto findClient = [&](const std::string& condition, const Variant& value) {
        return FirstNotCreated(connection, active + condition, One("v", value), run.Created);
    };
    std::string client;
    // The empty GUID counts as no id, so such a line goes on to the other keys.
    if (!internal.empty() && internal != HLEmptyGuid)
        client = findClient("{fn UCASE(client_nr)} = {fn UCASE(:v)}", Variant(internal));
    if (client.empty() && !reference.empty())
        client = findClient("{fn UCASE(clientreference)} = {fn UCASE(:v)}", Variant(reference));
    if (client.empty() && IsNumber(number)) client = findClient("clientid = :v", Variant(std::stoi(number)));
    if (client.empty()) client = findClient("clientid = :v", Variant(running));
    if (client.empty() && !name.empty()) client = findClient("{fn UCASE(clientname)} = {fn UCASE(:v)}", Variant(name));
    // a new client's running number passes over the numbers this run has given
    if (client.empty() && !IsNumber(number))
        while (run.Numbers.count(running)) ++running;

    THLDBParams p;
    // The client gets a name in any case: the client name, else the last name, else "Kunde #" with
    // the running number.
    Bind(p, "name", !name.empty() ? name : !lastname.empty() ? lastname : "Kunde #" + std::to_string(running));
    Bind(p, "vat", vat);
    Bind(p, "kw", keyword);
    Bind(p, "info", comment);
    const bool isNew = client.empty();
    if (isNew) {
        client = CreateGUIDString();
        const int id = IsNumber(number) ? std::stoi(number) : running;
        // Raised to upper case, the form in which FirstNotCreated looks ids up.
        run.Created.insert(AnsiUpperCase(client));
        // Numbers taken from the file are noted as well, so a later running number cannot repeat
        // one.
        run.Numbers.insert(id);
        p.Add("nr", Variant(client));
        p.Add("id", Variant(id));
        Bind(p, "ref", reference);
        p.SetDateTime("today", Date());
        Exec(connection,
             "insert into clients (client_nr, clientid, clientreference, clientname, vatid, keywords, info, "
             "date_created, active, lastchange) values (:nr, :id, :ref, :name, :vat, :kw, :info, :today, 1, :utcnow)",
             p);
    } else {
        // An existing client keeps its number and reference; only the insert sets them. Its other
        // values are replaced, and those empty in the line are cleared.
        p.Add("nr", Variant(client));
        // Removes only contacts marked as imported, the mark set on the contacts created below; so
        // a repeated import replaces its own contacts and leaves the others. A later failure of
        // the line brings them back through the rollback.
        if (!DontDeleteExistingContacts)
            Exec(connection, "delete from contacts where client_nr = :nr and imported is not null and imported <> 0",
                 One("nr", Variant(client)));
        Exec(connection,
             "update clients set clientname = :name, vatid = :vat, keywords = :kw, info = :info, lastchange = "
             ":utcnow where client_nr = :nr",
             p);
    }

    // The read supplies the list of categories; each check mark is then set from the import's
    // choice. An existing client therefore gets exactly the chosen categories, and loses those not
    // chosen.
    std::vector<THLCategoryCheck> categories = HLClientCategoriesRead(connection, std::string(), false);
    for (THLCategoryCheck& c : categories)
        c.Checked = std::find_if(CategoryNrs.begin(), CategoryNrs.end(), [&](const std::string& nr) {
                        return AnsiUpperCase(nr) == AnsiUpperCase(c.Id);
                    }) != CategoryNrs.end();
    HLSaveClientCategories(connection, categories, client);

    // The contact, when the line has a contact value (a salutation or title alone is none).
    static const int contactTargets[] = {hlciAddress1, hlciAddress2, hlciCountry, hlciState,
                                         hlciCity,     hlciZip,      hlciEmail,   hlciPhone,
                                         hlciFax,      hlciWebsite,  hlciMobile,  hlciBirthday};
    // The client name is left out on purpose of this test: a line with only a client name, number
    // or keyword writes a client without a contact.
    bool any = !comment.empty() || !lastname.empty() || !firstname.empty();
    for (int t : contactTargets) any = any || !v(t).empty();
    for (int t = hlciUserdef1; t <= hlciUserdef10; ++t) any = any || !v(t).empty();
    if (!any) {
        ++(isNew ? result.New : result.Changed);
        return;
    }
    THLDBParams find;
    find.Add("nr", Variant(client));
    // An empty name is bound as NULL, and a comparison with NULL is never true in SQL, so it
    // cannot pick a contact by accident.
    Bind(find, "cname", name);
    Bind(find, "lname", lastname);
    // Both names are tried because a contact's name column holds either the last name or the
    // client name, as chosen further down. The order makes the choice repeatable when several
    // contacts match.
    std::string contact =
        First(connection,
              "select contact_nr from contacts where client_nr = :nr and storniert is null and name is not null and "
              "name <> '' and (name = :cname or name = :lname) order by contact_nr",
              find);
    // Only the bare row is inserted; the values follow in the update that new and found contacts
    // share.
    if (contact.empty()) {
        contact = CreateGUIDString();
        THLDBParams n;
        n.Add("ct", Variant(contact));
        n.Add("nr", Variant(client));
        n.SetDateTime("today", Date());
        Exec(connection,
             "insert into contacts (contact_nr, client_nr, imported, active, date_created, description, "
             "contacttype, lastchange) values (:ct, :nr, 1, 1, :today, 'Anschrift', 0, :utcnow)",
             n);
    }
    THLDBParams c;
    c.Add("ct", Variant(contact));
    // With a first or last name the contact is a person. Otherwise the client name becomes the
    // contact's name and the first name is cleared.
    Bind(c, "name", !lastname.empty() || !firstname.empty() ? lastname : name);
    Bind(c, "firstname", !lastname.empty() || !firstname.empty() ? firstname : std::string());
    const struct {
        const char* Column;
        int Target;
    } texts[] = {{"phone1", hlciPhone},  {"fax", hlciFax},           {"email1", hlciEmail},
                 {"mobile", hlciMobile}, {"address1", hlciAddress1}, {"address2", hlciAddress2},
                 {"city", hlciCity},     {"state", hlciState},       {"country", hlciCountry},
                 {"zip", hlciZip},       {"website", hlciWebsite}};
    // The column list grows together with the bound parameters; a column added to one needs its
    // counterpart in the other.
    std::string set = "name = :name, firstname = :firstname, lastchange = :utcnow";
    for (const auto& t : texts) {
        // The column name doubles as the parameter name, so it must not match a parameter bound
        // elsewhere in this statement, such as name or ct.
        Bind(c, t.Column, v(t.Target));
        set += std::string(", ") + t.Column + " = :" + t.Column;
    }
    for (int i = 1; i <= 10; ++i) {
        const std::string column = "userdefined" + std::to_string(i);
        // Needs the ten targets to follow one another: i = 3 reads hlciUserdef1 + 2 into
        // userdefined3.
        Bind(c, column, v(hlciUserdef1 + i - 1));
        set += ", " + column + " = :" + column;
    }
    const std::string birthday = v(hlciBirthday);
    TDateTime born = 0;
    // The column joins the statement only for a readable date. An empty or unreadable one leaves
    // the stored birthday, while the text columns are cleared when empty.
    if (IsDateTimeStr(birthday) && TryStrToDateTime(birthday, born)) {
        c.SetDateTime("birthday", born);
        set += ", birthday = :birthday";
    }
    // Compared in upper case, so "Herr" and "herrn" both give 2; an unknown or empty salutation
    // gives 0.
    const std::string salutation = AnsiUpperCase(v(hlciSalutation));
    c.Add("salutation", Variant(salutation == "FIRMA"                           ? 1
                                : salutation == "HERR" || salutation == "HERRN" ? 2
                                : salutation == "FRAU"                          ? 3
                                                                                : 0));
    Bind(c, "title", AnsiUpperCase(v(hlciTitle)));
    set += ", salutation = :salutation, title = :title";
    Exec(connection, "update contacts set " + set + " where contact_nr = :ct", c);
    // Counted as the last step, so a statement that fails above adds an error but no count.
    ++(isNew ? result.New : result.Changed);
}

// A failing line is rolled back alone and reported, and the import goes on with the next one.
// Cancelling keeps the lines already committed.
THLCSVImportResult
THLClientsImportCSV::Import(THLADConnection& connection,
                            const std::function<bool(int line, int last, const std::string& name)>& progress) {
    THLCSVImportResult result;
    const std::string max =
        First(connection, "select max(clientid)+1 as clientid from clients where storniert is null", THLDBParams());
    // Starts one above the highest number among the clients not cancelled; without any client the
    // result is empty and numbering starts at 1.
    int running = IsNumber(max) ? std::stoi(max) : 1;
    TImportRun run;
    const int last = static_cast<int>(Lines.size()) - 1;
    for (std::size_t i = static_cast<std::size_t>(FirstDataLine()); i < Lines.size(); ++i) {
        if (!LineAccepted(i)) continue;
        const std::string& line = Lines[i];
        connection.StartTransaction();
        try {
            ImportLine(connection, line, running, result, run);
            connection.Commit();
        } catch (const std::exception& e) {
            connection.Rollback();
            // The index counts from 0; the message gives the line as an editor shows it, header
            // included.
            result.Errors.push_back("Zeile " + std::to_string(i + 1) + ": " + e.what());
        }
        // Moves on for each line tried, whether it created a client, changed one or failed, so
        // numbers can have gaps: from 101, a first line that changes a client leaves 102 to a new
        // client in the second.
        ++running;
        // Asked after the line is finished, failed lines included, so a cancel takes effect before
        // the next line. Filtered lines are not reported, and without a callback the import runs
        // to the end.
        if (progress && !progress(static_cast<int>(i), last, Value(line, hlciClientname))) {
            result.Cancelled = true;
            break;
        }
    }
    return result;
}

// False only when the user declines the question; a cancelled import still returns true.
bool THLClientsImportCSV::Execute(THLADConnection& connection,
                                  const std::function<bool(int line, int last, const std::string& name)>& progress) {
    if (!HLShowQuestionOnForm(nullptr,
                              "Wollen Sie wirklich " + std::to_string(CountedLines()) +
                                  " Datensätze in die Datenbank importieren?",
                              "Kundenimport", "{A88BF882-5E3A-45BF-B451-C31D3B2DACC4}"))
        return false;
    // Stored before the import starts, so the assignment of columns is kept even if the import is
    // cancelled.
    SaveSettings();
    const THLCSVImportResult result = Import(connection, progress);
    // The result message is left out after a cancel, although some lines may already be in the
    // database.
    if (result.Cancelled) return true;
    std::string text = "Die Datensätze wurden importiert.\r\rNeu: " + std::to_string(result.New) +
                       "\rGeändert: " + std::to_string(result.Changed);
    for (const std::string& error : result.Errors) text += "\r" + error;
    HLShowInfoMessageOnForm(nullptr, text, "Kundenimport",
                            result.Errors.empty() ? "{3E25AA88-7A71-42CF-86DF-40DE52294027}" : "", "icoOK");
    return true;
}

} // namespace hl
