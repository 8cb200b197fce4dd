/*
 * Reads vCard files and turns each into a client with at most one imported contact. The text is
 * split into lines, the lines are unfolded and split into properties, and the first card's
 * properties fill a THLVCard. The import then looks for the client by a key derived from the
 * card's UID, or by name if the options ask for it, and creates or updates it. Importing the same
 * UID again therefore updates the same client and replaces its imported contacts, while other
 * contacts stay. Unreadable cards are shown as a message and skipped; failed database writes are
 * raised as exceptions.
 */
#include "model/HLFuncsVCard.h"

#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdHLProgress.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLObjectsClients.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <openssl/sha.h>
#include <sstream>

namespace hl {

namespace {

// Works byte by byte. The lambda takes unsigned char because std::toupper is undefined for
// negative values, which bytes of UTF-8 umlauts would be where char is signed.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Strips blanks and tabs only; line breaks decoded from an escaped "\n" at the ends of a value
// remain.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

struct TProperty {
    std::string Name;                // upper case, without group
    std::vector<std::string> Params; // upper case "KEY=VALUE" or bare "VALUE"
    std::string Value;               // raw, still escaped
};

// Accepts the bare form ("TEL;WORK") and the key form ("TEL;TYPE=WORK"), including lists:
// TYPE="work,fax" loses its quotes, is split at the comma and matches both WORK and FAX. Key and
// value must be passed in upper case; the list items are raised here because quoted values keep
// their case in TProperty.
bool HasParam(const TProperty& p, const std::string& key, const std::string& value) {
    for (const std::string& param : p.Params) {
        if (param == value) return true;
        if (param.rfind(key + "=", 0) == 0) {
            std::string list = param.substr(key.size() + 1);
            list.erase(std::remove(list.begin(), list.end(), '"'), list.end());
            std::stringstream s(list);
            std::string item;
            while (std::getline(s, item, ','))
                if (Upper(item) == value) return true;
        }
    }
    return false;
}

// Turns "=XX" into one byte, so "=C3=BC" becomes the two UTF-8 bytes of "ü". A '=' not followed by
// two hex digits is kept as it stands, except at the very end, where it is dropped.
std::string DecodeQuotedPrintable(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '=' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 &&
            HexDigitValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
            // Skips the two digits; the loop's own increment passes the last one.
            i += 2;
        } else if (text[i] == '=' && i + 1 == text.size()) {
            // a soft line break left at the end
        } else {
            out += text[i];
        }
    }
    return out;
}

// The property of an unfolded line; false for a line without a colon.
bool SplitProperty(const std::string& line, TProperty& p) {
    bool quoted = false;
    std::size_t colon = std::string::npos;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A colon inside quotes belongs to a parameter value, so only the first one outside quotes
        // separates the head from the value.
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon == std::string::npos) return false;
    const std::string head = line.substr(0, colon);
    p.Value = line.substr(colon + 1);
    // The head is split at semicolons by the same quote rule. "item1.TEL;TYPE=work:+49 30" gives
    // the name TEL, the parameter TYPE=WORK and the value "+49 30".
    std::vector<std::string> parts;
    std::string part;
    quoted = false;
    for (char c : head) {
        if (c == '"') quoted = !quoted;
        if (c == ';' && !quoted) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part has no semicolon after it. Adding it here also guarantees that parts[0]
    // exists, even for an empty head.
    parts.push_back(part);
    std::string name = Upper(Trim(parts[0]));
    const auto dot = name.rfind('.');
    // Drops a group prefix such as "item1.", so that grouped properties are recognised by their
    // plain name.
    if (dot != std::string::npos) name = name.substr(dot + 1);
    p.Name = name;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        std::string param = Trim(parts[i]);
        const auto eq = param.find('=');
        // Keys and values without quotes are compared in upper case.
        if (eq == std::string::npos || param.find('"') == std::string::npos)
            param = Upper(param);
        else
            param = Upper(param.substr(0, eq)) + param.substr(eq);
        p.Params.push_back(param);
    }
    return true;
}

// The components of a value split at unescaped ';' (sep) with the escapes decoded.
std::vector<std::string> Components(const std::string& value, char sep) {
    // Starts with one empty component, so the result is never empty and callers may read element 0
    // without a check.
    std::vector<std::string> out(1);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // The character after a backslash is taken literally, apart from n and N, which give a
        // line break: "a\;b;c" yields "a;b" and "c". A lone backslash at the end is kept as text.
        if (c == '\\' && i + 1 < value.size()) {
            const char n = value[++i];
            out.back() += (n == 'n' || n == 'N') ? '\n' : n;
        } else if (c == sep) {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

// For values that are not lists. Splitting at a NUL character leaves semicolons in the text while
// the escapes are still decoded.
std::string Text(const std::string& value) {
    return Trim(Components(value, '\0')[0]);
}

// Trailing components may be missing in a card; a position beyond the end reads as empty.
std::string Component(const std::vector<std::string>& parts, std::size_t index) {
    return index < parts.size() ? Trim(parts[index]) : std::string();
}

// "1970-01-31", "19700131", with or without a time after 'T'; a date without year ("--0131") gives 0.
TDateTime ParseDate(const std::string& value) {
    std::string digits;
    for (char c : value) {
        // Only the part before the time counts: "1970-01-31T10:00" is read as 19700131.
        if (c == 'T' || c == 't') break;
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
        else if (c != '-')
            return 0;
    }
    // Exactly eight digits are required, which also keeps the substr and stoi calls below within
    // range. Impossible dates such as 19700231 are left to TryEncodeDate; each failure gives 0,
    // which the import treats as no birthday.
    if (value.rfind("--", 0) == 0 || digits.size() != 8) return 0;
    TDateTime result = 0;
    if (!TryEncodeDate(std::stoi(digits.substr(0, 4)), std::stoi(digits.substr(4, 2)), std::stoi(digits.substr(6, 2)),
                       result))
        return 0;
    return result;
}

// The scheme is compared without regard to case, and only at the start: "TEL:+49 30" becomes "+49
// 30", a value without the scheme is returned unchanged.
std::string StripScheme(const std::string& value, const char* scheme) {
    const std::size_t n = std::char_traits<char>::length(scheme);
    if (value.size() >= n && Upper(value.substr(0, n)) == Upper(scheme)) return value.substr(n);
    return value;
}

} // namespace

THLVCard HLParseVCardLines(const std::vector<std::string>& rawLines) {
    // Unfold: a line starting with a blank or a tab continues the one before it.
    std::vector<std::string> lines;
    for (std::string line : rawLines) {
        // Lines split at '\n' alone still carry the '\r', which would otherwise end up in the
        // values.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Just the first blank is removed, as any further ones belong to the text. A blank at the
        // start of the very first line has nothing to continue, so that line is kept as it is.
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && !lines.empty()) {
            lines.back() += line.substr(1);
            continue;
        }
        lines.push_back(line);
    }
    THLVCard card;
    bool inCard = false, ended = false, voiceAtWork = false;
    // Stops at the first END:VCARD, so further cards in the same text are not read.
    for (std::size_t i = 0; i < lines.size() && !ended; ++i) {
        std::string line = lines[i];
        if (Trim(line).empty()) continue;
        TProperty p;
        if (!SplitProperty(line, p)) {
            // Lines without a colon are tolerated before the card begins, but are an error inside
            // it.
            if (inCard) throw EHLVCardError("Ungültige vCard-Zeile: " + line);
            continue;
        }
        const bool qp = HasParam(p, "ENCODING", "QUOTED-PRINTABLE");
        // Quoted-printable soft line breaks: a value ending in '=' continues on the next line.
        while (qp && !p.Value.empty() && p.Value.back() == '=' && i + 1 < lines.size()) {
            // The '=' is removed and the following line appended; advancing `i` keeps that line
            // from being parsed again as a property of its own.
            p.Value.pop_back();
            p.Value += lines[++i];
        }
        // The order matters: quoted-printable is decoded first, since only then are the bytes of
        // the stated character set present. With ISO-8859-1, "=FC" becomes the byte FC and then
        // "ü" in UTF-8.
        if (qp) p.Value = DecodeQuotedPrintable(p.Value);
        if (HasParam(p, "CHARSET", "ISO-8859-1") || HasParam(p, "CHARSET", "WINDOWS-1252"))
            p.Value = Latin1ToUtf8(p.Value);
        const std::string upperValue = Upper(Trim(p.Value));
        // Everything before BEGIN:VCARD is ignored.
        if (!inCard) {
            if (p.Name == "BEGIN" && upperValue == "VCARD") inCard = true;
            continue;
        }
        if (p.Name == "END" && upperValue == "VCARD") {
            ended = true;
        } else if (p.Name == "VERSION") {
            card.Version = Trim(p.Value);
        } else if (p.Name == "N") {
            // Positions 0, 1 and 3 are surname, first name and prefix: "Muster;Eva;;Dr." gives
            // Muster, Eva and "Dr.". Additional names and suffixes are not read. The value is
            // split before its escapes are decoded, so an escaped semicolon stays inside a name.
            const auto parts = Components(p.Value, ';');
            card.Surname = Component(parts, 0);
            card.FirstName = Component(parts, 1);
            card.NamePrefix = Component(parts, 3);
        } else if (p.Name == "FN") {
            card.FormattedName = Text(p.Value);
        } else if (p.Name == "ORG") {
            // Only the organisation itself is taken; the units after the first semicolon are left
            // out.
            card.OrganisationName = Component(Components(p.Value, ';'), 0);
        } else if (p.Name == "UID") {
            card.UID = Text(p.Value);
        } else if (p.Name == "BDAY") {
            card.Birthday = ParseDate(Trim(p.Value));
        } else if (p.Name == "ADR") {
            const auto parts = Components(p.Value, ';');
            // The seven components are passed by position, so their order here must agree with
            // THLVCardAddress.
            card.Addresses.push_back({Component(parts, 0), Component(parts, 1), Component(parts, 2),
                                      Component(parts, 3), Component(parts, 4), Component(parts, 5),
                                      Component(parts, 6)});
        } else if (p.Name == "EMAIL") {
            const std::string email = StripScheme(Text(p.Value), "mailto:");
            if (!email.empty()) card.Emails.push_back(email);
        } else if (p.Name == "TEL") {
            const std::string phone = StripScheme(Text(p.Value), "tel:");
            if (!phone.empty()) {
                // Phones holds every number in file order, whatever its type; Fax, Mobile and
                // VoicePhone below are a selection from the same numbers.
                card.Phones.push_back(phone);
                const bool fax = HasParam(p, "TYPE", "FAX"), cell = HasParam(p, "TYPE", "CELL");
                // The first fax and the first mobile number win. A number marked both FAX and CELL
                // counts as fax only.
                if (fax && card.Fax.empty()) card.Fax = phone;
                if (cell && !fax && card.Mobile.empty()) card.Mobile = phone;
                // The first number that is neither fax nor mobile is taken, and a later WORK
                // number may replace it once. With home 1, work 2 and work 3 in this order,
                // VoicePhone is first 1, then 2, and stays 2.
                if (!fax && !cell && (card.VoicePhone.empty() || (HasParam(p, "TYPE", "WORK") && !voiceAtWork))) {
                    voiceAtWork = HasParam(p, "TYPE", "WORK");
                    card.VoicePhone = phone;
                }
            }
        } else if (p.Name == "URL") {
            if (card.Website.empty()) card.Website = Text(p.Value);
        }
    }
    // Tested before the missing end, because without a beginning the end is never recognised
    // either and the second message would mislead.
    if (!inCard) throw EHLVCardError("Die Datei enthält keine vCard (BEGIN:VCARD fehlt).");
    if (!ended) throw EHLVCardError("Die vCard ist unvollständig (END:VCARD fehlt).");
    return card;
}

// Accepts CRLF, CR and LF line ends, also mixed, and a last line without one.
THLVCard HLParseVCardText(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // CRLF counts as one line end. Otherwise an empty line would follow each line, and a
            // folded continuation would be attached to that empty line instead of its property.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return HLParseVCardLines(lines);
}

// The organisation has priority; otherwise a person becomes "Muster, Eva". FormattedName is not
// used, so a card with neither organisation nor name parts gives an empty name, and the import
// stores nothing for it.
std::string HLVCardClientName(const THLVCard& card) {
    if (!card.OrganisationName.empty()) return card.OrganisationName;
    std::string name = card.Surname;
    if (!card.FirstName.empty()) name += ", " + card.FirstName;
    return name;
}

// Without a formatted name the parts are joined as "Eva Muster"; the final Trim removes the
// leading blank when there is only a surname.
std::string HLVCardContactName(const THLVCard& card) {
    if (!card.FormattedName.empty()) return Trim(card.FormattedName);
    std::string name = card.FirstName;
    if (!card.Surname.empty()) name += " " + card.Surname;
    return Trim(name);
}

namespace {

// The key of the client that the import makes from the card with this UID: a name-based GUID (version 5 form) of
// the UID and a generation, counted up past clients of that key that were deleted. It is the import's own mark:
// the free-text client reference, which anybody may give any client, decides nothing.
std::string ImportedClientKey(const std::string& uid, int generation) {
    // The NUL characters keep the parts apart: without them UID "x1" with generation 0 and UID "x"
    // with generation 10 would both read "x10". The fixed text is part of every key, so changing
    // it would make later imports miss the clients created before.
    const std::string name = std::string("horasync vCard client", 21) + '\0' + uid + '\0' + std::to_string(generation);
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(name.data()), name.size(), digest);
    // Only the upper four bits are replaced, for example A7 becomes 57.
    digest[6] = static_cast<unsigned char>((digest[6] & 0x0F) | 0x50); // version 5
    digest[8] = static_cast<unsigned char>((digest[8] & 0x3F) | 0x80); // RFC 4122 variant
    std::string key = "{";
    for (std::size_t i = 0; i < 16; ++i) {
        // Puts the dashes after bytes 4, 6, 8 and 10, and uses 16 of the 20 digest bytes.
        if (i == 4 || i == 6 || i == 8 || i == 10) key.push_back('-');
        key += IntToHex(digest[i], 2);
    }
    return key + "}";
}

// The key of the client of this card: exists is set when the import made it earlier and it is not deleted;
// otherwise the key is free for a new client.
std::string FindImportedClient(THLADConnection* connection, const std::string& uid, bool& exists) {
    constexpr int kGenerations = 1000;
    // Stops at the first key that has no row or a row that is not deleted. If generation 0 was
    // deleted and generation 1 has no row, the key of generation 1 is returned with exists false.
    // The deleted row keeps its key and is not revived.
    for (int generation = 0; generation < kGenerations; ++generation) {
        const std::string key = ImportedClientKey(uid, generation);
        THLDBParams p;
        p.Add("c", Variant(key));
        THLDBQueryPtr q = HLDBOpenSql(connection, "select storniert from clients where client_nr = :c", p, false);
        q->First();
        if (q->Eof() || q->FieldByName("storniert").IsNull()) {
            exists = !q->Eof();
            return key;
        }
    }
    // Ends the search after 1000 deleted generations instead of letting it run on.
    throw std::runtime_error("vCard-Import: the client of the card " + uid + " was deleted too often");
}

// Removes only contacts marked as imported, so contacts without this mark survive a new import of
// the card.
void DeleteImportedContacts(THLRequestContext& request, const std::string& clientNr) {
    THLADConnection* connection = &request.Connection();
    THLDBParams p;
    p.Add("c", Variant(clientNr));
    THLDBQueryPtr q = HLDBOpenSql(
        connection, "select contact_nr from contacts where client_nr = :c and imported = 1 and storniert is null", p,
        false);
    // The keys are collected before the first deletion, so that the loop over the query does not
    // depend on rows it is changing.
    std::vector<std::string> contacts;
    for (q->First(); !q->Eof(); q->Next()) contacts.push_back(q->FieldByName("contact_nr").AsString());
    for (const std::string& nr : contacts) THLObjectContactDB(request).DeleteFromDB(nr, connection);
}

[[noreturn]] void RaiseWriteError(const char* what, int code) {
    throw std::runtime_error(std::string("vCard-Import: ") + what + " nicht gespeichert (" + std::to_string(code) +
                             ")");
}

} // namespace

// Compares in the program rather than in SQL, so AnsiSameText decides what counts as equal. Among
// several clients of the same name the one with the lowest clientid is returned. An empty name
// finds nothing, even if a client has no name.
std::string HLFindClientByName(THLADConnection* connection, const std::string& name) {
    if (name.empty()) return std::string();
    THLDBQueryPtr q = HLDBOpenSql(
        connection, "select client_nr, clientname from clients where storniert is null order by clientid, client_nr",
        THLDBParams(), false);
    for (q->First(); !q->Eof(); q->Next())
        if (AnsiSameText(q->FieldByName("clientname").AsString(), name)) return q->FieldByName("client_nr").AsString();
    return std::string();
}

std::string HLVCardTextWithUID(const std::string& text, const std::string& uid) {
    // The inserted line uses the line end of the text: CRLF if it occurs anywhere, then LF, then
    // CR, and CRLF for a text without line breaks.
    const std::string eol = text.find("\r\n") != std::string::npos ? "\r\n"
                            : text.find('\n') != std::string::npos ? "\n"
                            : text.find('\r') != std::string::npos ? "\r"
                                                                   : "\r\n";
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        if (SameText(Trim(text.substr(start, end - start)), "BEGIN:VCARD")) {
            // BEGIN:VCARD is the last line and has no line end, so one has to be added before the
            // UID.
            if (end == text.size()) return text + eol + "UID:" + uid;
            // Start of the line after BEGIN. For "BEGIN:VCARD" followed by CRLF, end is 11 and
            // next is 13; a single line end character advances by one. The method does not look
            // for an existing UID line, so that is up to the caller.
            const std::size_t next = text.compare(end, eol.size(), eol) == 0 ? end + eol.size() : end + 1;
            return text.substr(0, next) + "UID:" + uid + eol + text.substr(next);
        }
        start = text.compare(end, eol.size(), eol) == 0 ? end + eol.size() : end + 1;
    }
    // A text without a BEGIN:VCARD line is returned unchanged.
    return text;
}

bool HLImportVCardFile(const std::string& path, THLADConnection* connection, const THLUserContext& user,
                       const THLVCardImportOptions& options) {
    std::error_code ec;
    // The overload with an error code reports an inaccessible path as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    THLVCard card;
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error("Die Datei kann nicht gelesen werden.");
        std::ostringstream text;
        text << in.rdbuf();
        card = HLParseVCardText(text.str());
    } catch (const std::exception& e) {
        // Read and parse errors end here with a message and false, before anything is written.
        // Errors from the database steps further down are not caught and reach the caller.
        HLShowErrorMessage("Fehler beim Einlesen der Datei: " + path + "\r\n\r\n" + e.what(), "vCard-Import");
        return false;
    }
    const std::string clientName = HLVCardClientName(card);
    // Nothing is stored, yet the result is true, so the file is included in the count of
    // HLImportVCardFiles.
    if (clientName.empty()) return true;

    THLUserRequest request(user, *connection);
    THLObjectClientDB client(request);
    bool exists = false;
    std::string key;
    if (!card.UID.empty()) {
        // A UID always decides alone: if it finds no client, the name is not tried, even with
        // MatchNameWithoutUID. The key returned is then used for the new client, which is how the
        // next import finds it again.
        key = FindImportedClient(connection, card.UID, exists);
    } else if (options.MatchNameWithoutUID) {
        key = HLFindClientByName(connection, clientName);
        exists = !key.empty();
    }
    // Reached with an empty key only for a card without a UID when no client was matched by name.
    if (key.empty()) key = CreateGUIDString();
    if (exists) {
        // The stored client is loaded first so that the later write keeps the fields the card does
        // not set; for an existing client only the name is changed.
        const int read = client.ReadFromDB(key);
        if (read != 0) RaiseWriteError("Kunde", read);
        DeleteImportedContacts(request, key);
    } else {
        client.SetUUID(key);
        client.fields.clientid = HLGetNextClientID(connection);
        // A card without a UID from the address book uses the new client number as its reference;
        // otherwise the reference is the UID, which may be empty.
        client.fields.clientreference =
            card.UID.empty() && options.AddressBookContact ? std::to_string(client.fields.clientid) : card.UID;
        client.fields.datecreated = options.Created != 0 ? DateOf(options.Created) : Date();
        client.fields.active = true;
        client.fields.relationstate = 1;
        client.fields.creator_nr = user.UserNr;
        client.fields.created_workgroup_nr = user.MainWorkgroupNr;
    }
    client.fields.clientname = clientName;
    const int written = client.WriteToDB(true);
    if (written != 0) RaiseWriteError("Kunde", written);

    const THLVCardAddress address = card.Addresses.empty() ? THLVCardAddress() : card.Addresses.front();
    const std::string email = card.Emails.empty() ? std::string() : card.Emails.front();
    const std::string phone = card.Phones.empty() ? std::string() : card.Phones.front();
    const bool book = options.AddressBookContact;
    // Address book cards use the number chosen by type; other imports take the first number of any
    // type, which may be a fax or mobile number.
    const std::string voice = book ? card.VoicePhone : phone;
    // Without contact data the import ends after the client. Fax, mobile and website count only
    // for address book cards, because they are stored only for those.
    if (address.Street.empty() && address.Country.empty() && address.Locality.empty() && address.PostalCode.empty() &&
        email.empty() && voice.empty() && (!book || (card.Fax.empty() && card.Mobile.empty() && card.Website.empty())))
        return true;
    THLObjectContactDB contact(request);
    contact.SetUUID(CreateGUIDString());
    // The client has been written by now, so the contact refers to an existing row.
    contact.fields.client_nr = client.UUID();
    if (card.Birthday > 0) contact.fields.birthday = card.Birthday;
    // This mark is what DeleteImportedContacts selects by, so the next import can replace the
    // contact.
    contact.fields.imported = true;
    contact.fields.name = HLVCardContactName(card);
    // Address book contacts keep surname and first name in separate fields. If the card has
    // neither, the combined name set above remains.
    if (book && (!card.Surname.empty() || !card.FirstName.empty())) {
        contact.fields.name = Trim(card.Surname);
        contact.fields.firstname = Trim(card.FirstName);
    }
    contact.fields.description = "Anschrift";
    contact.fields.contacttype = 0;
    contact.fields.phone1 = voice;
    if (book) {
        contact.fields.fax = card.Fax;
        contact.fields.mobile = card.Mobile;
        contact.fields.website = card.Website;
    }
    contact.fields.email1 = email;
    contact.fields.address1 = address.Street;
    contact.fields.city = address.Locality;
    contact.fields.country = address.Country;
    contact.fields.zip = address.PostalCode;
    contact.fields.active = true;
    contact.fields.datecreated = Date();
    const std::string prefix = Trim(card.NamePrefix);
    // Outside the address book the salutation stays 0, the same value as for a prefix that is not
    // listed.
    contact.fields.salutation = !book                                   ? 0
                                : prefix == "FIRMA"                     ? 1
                                : prefix == "HERR" || prefix == "HERRN" ? 2
                                : prefix == "FRAU"                      ? 3
                                                                        : 0;
    const int contactWritten = contact.WriteToDB(true);
    if (contactWritten != 0) RaiseWriteError("Kontakt", contactWritten);
    return true;
}

// Imports with the default options. A file that fails with a message does not stop the loop,
// whereas an exception from a database step does, and then no count is returned.
int HLImportVCardFiles(const std::vector<std::string>& paths, THLADConnection* connection, const THLUserContext& user,
                       const std::function<bool(std::size_t index, const std::string& path)>& progress,
                       std::string& folder) {
    int count = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (HLImportVCardFile(paths[i], connection, user)) ++count;
        // Called after each file, including failed ones. On a break the folder is not updated, so
        // it names the last file after which the import went on, and is untouched if the user
        // cancels after the first.
        if (progress && !progress(i, paths[i])) break;
        folder = std::filesystem::path(paths[i]).parent_path().string();
    }
    return count;
}

int HLImportVCards(THLDialogOwner owner, THLADConnection* connection, const THLUserContext& user,
                   const THLVCardFileChooser& chooseFiles) {
    const std::string folder = HLReadUserParam("Import", "vCardPath", Variant(GetDesktopDir())).AsString();
    const std::vector<std::string> paths =
        chooseFiles ? chooseFiles("vCard(s) importieren", "vCard-Datei (*.vcf)|*.vcf|Alle Dateien (*.*)|*.*", folder)
                    : std::vector<std::string>();
    // No chooser or no selection ends the import before a window is created.
    if (paths.empty()) return 0;
    // Positions run from 0, so the maximum is the number of files less one; three files use the
    // positions 0 to 2.
    auto progress = CreateProgressWindow(owner, "Kundenimport aus vCard", static_cast<int>(paths.size()) - 1);
    progress->Show();
    const auto announce = [&](std::size_t index) {
        progress->SetText1("Importiere vCard ...");
        progress->SetText2("Datei: " + std::filesystem::path(paths[index]).filename().string());
        progress->SetPosition(static_cast<int>(index));
        progress->ProcessMessages();
    };
    // The callback runs only after a file is finished, so the first one has to be announced here
    // and each later one by its predecessor.
    announce(0);
    std::string last;
    const int count = HLImportVCardFiles(
        paths, connection, user,
        [&](std::size_t index, const std::string&) {
            // Pending messages are handled first, so that a click on Cancel made during the import
            // is seen by the query that follows.
            progress->ProcessMessages();
            if (progress->GetCanceled()) return false;
            if (index + 1 < paths.size()) announce(index + 1);
            return true;
        },
        last);
    // `last` stays empty when the import was cancelled after the first file; the remembered folder
    // is then kept.
    if (!last.empty()) HLWriteUserParam("Import", "vCardPath", Variant(last));
    progress.reset(); // the window closes
    return count;
}

} // namespace hl
