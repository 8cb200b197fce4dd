// Definitions of the user-defined fields: reading and writing the texts of table `userfields` and the captions
// of the lists kept in memory.
#include "funcs/HLFuncsUserFields.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"

#include <array>
#include <cstddef>
#include <mutex>

namespace hl {

namespace {

// The seven object kinds with their definition keys, in one table.
enum TKind : std::size_t { kClients, kContacts, kProjects, kInvoices, kQuotes, kProjectitems, kTodos, kKindCount };
// The entries stand in the order of TKind, because Load takes its key by the kind's number and
// HLUserDefFieldsList turns the index it finds back into a kind. A new kind needs its key at the
// same position; an entry left out would be a null pointer at the end of the array.
constexpr std::array<const char*, kKindCount> kKeys = {
    "userfields",        "userfields_contacts",     "userfields_projects", "userfields_invoices",
    "userfields_quotes", "userfields_projectitems", "userfields_todos",
};

// The lists: each slot is replaced whole under the lock, never changed in place.
std::mutex listsLock;
// A null slot means not loaded or freed. A kind without definitions has an empty but non-null
// list, so Loaded doesn't query for it again.
std::array<std::shared_ptr<const THLUserDefFieldList>, kKindCount> lists;

// Hands out a share of the list, copied under the lock, so a reader's list stays alive when Load
// replaces the slot or HLFreeUserDefFields empties it.
std::shared_ptr<const THLUserDefFieldList> List(TKind kind) {
    std::lock_guard lock(listsLock);
    return lists[kind];
}

// The lines of a text as a string list reads them: CR LF, CR and LF end a line; a last line without an end
// counts, a final line end adds no empty line.
THLUserDefFieldList TextLines(const std::string& text) {
    // Empty lines are kept, since a line's position is its field number: "a\r\n\r\nb" gives "a",
    // "" and "b", and b stays field 3.
    THLUserDefFieldList lines;
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
            // Steps over the LF of a CR LF pair; counted as an end of its own it would add an
            // empty line and shift the number of every later field.
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += ch;
            open = true;
        }
    }
    if (open) lines.push_back(line);
    return lines;
}

bool GlobalConnected() {
    return adcMain && adcMain->Connected();
}

void Load(TKind kind, std::string& text) {
    if (!GlobalConnected()) return;
    // The query runs before the lock is taken, so readers wait only for the swap of the pointer.
    // When two threads load the same kind, the later store stays.
    text = HLReadUserdefFields(kKeys[kind], *adcMain);
    auto list = std::make_shared<const THLUserDefFieldList>(TextLines(text));
    std::lock_guard lock(listsLock);
    lists[kind] = std::move(list);
}

// The kind's list, loaded first when it does not exist yet.
std::shared_ptr<const THLUserDefFieldList> Loaded(TKind kind) {
    std::shared_ptr<const THLUserDefFieldList> list = List(kind);
    if (!list) {
        std::string text;
        Load(kind, text);
        // Still null when Load found no connection; the next lookup then tries again.
        list = List(kind);
    }
    return list;
}

// Without needsConnection a null list reaches HLGetUserDefFieldname, which clears the caption, and
// a list loaded earlier still answers after the connection is gone.
void Lookup(TKind kind, int i, std::string& caption, bool needsConnection) {
    if (needsConnection && !GlobalConnected()) return;
    const std::shared_ptr<const THLUserDefFieldList> list = Loaded(kind);
    HLGetUserDefFieldnameShort(list.get(), i, caption);
}

} // namespace

std::string HLUserdefFieldsTablename(std::string_view key) {
    const std::size_t first = key.find('_');
    if (first == std::string_view::npos) return "clients";
    std::string_view rest = key.substr(first + 1);
    // A further underscore ends the name: "userfields_projects_x" gives "projects". Without one,
    // find returns npos and substr keeps the whole rest.
    rest = rest.substr(0, rest.find('_'));
    return rest.empty() ? std::string("clients") : std::string(rest);
}

std::string HLReadUserdefFields(const std::string& key, THLADConnection& connection) {
    THLDBParams params;
    params.Add("tablename", Variant(HLUserdefFieldsTablename(key)));
    try {
        return HLDBOpenSQLFieldValue(&connection, "select fields from userfields where tablename = :tablename", params,
                                     std::string(), std::string(), true);
    } catch (const EHLDBEngineError&) {
        return std::string();
    }
}

THLUserDefFieldList HLReadUserdefFieldLines(const std::string& key, THLADConnection& connection) {
    return TextLines(HLReadUserdefFields(key, connection));
}

bool HLWriteUserdefFields(const THLUserDefFieldList& lines, const std::string& key, THLADConnection& connection) {
    std::string text;
    // Ending each line, the last too, lets TextLines read back the same lines, trailing empty ones
    // included. A line must hold no CR or LF itself, or it would come back as several fields.
    for (const std::string& line : lines) text += line + "\r\n";
    THLDBParams params;
    params.Add("tablename", Variant(HLUserdefFieldsTablename(key)));
    params.Add("fields", Variant(text));
    THLADConnection* c = &connection;
    if (HLDBOpenSqlCheck(c, "select userfield_nr from userfields where tablename = :tablename", params, true))
        return HLDBExecSql(c,
                           "update userfields set fields = :fields,lastchange = :utcnow where tablename = :tablename",
                           params, true);
    params.Add("userfield_nr", Variant(CreateGUIDString()));
    return HLDBExecSql(c,
                       "insert into userfields (userfield_nr,tablename,fields,lastchange) "
                       "values (:userfield_nr,:tablename,:fields,:utcnow)",
                       params, true);
}

void HLLoadUserDefFieldsClients(std::string& text) {
    Load(kClients, text);
}
void HLLoadUserDefFieldsContacts(std::string& text) {
    Load(kContacts, text);
}
void HLLoadUserDefFieldsProjects(std::string& text) {
    Load(kProjects, text);
}
void HLLoadUserDefFieldsInvoices(std::string& text) {
    Load(kInvoices, text);
}
void HLLoadUserDefFieldsQuotes(std::string& text) {
    Load(kQuotes, text);
}
void HLLoadUserDefFieldsProjectitems(std::string& text) {
    Load(kProjectitems, text);
}
void HLLoadUserDefFieldsTodos(std::string& text) {
    Load(kTodos, text);
}

std::shared_ptr<const THLUserDefFieldList> HLUserDefFieldsList(std::string_view key) {
    const std::string table = HLUserdefFieldsTablename(key);
    // Table names are compared, not keys, so "userfields_clients" finds the list of "userfields"
    // as well. Nothing is loaded here.
    for (std::size_t k = 0; k < kKindCount; ++k)
        if (HLUserdefFieldsTablename(kKeys[k]) == table) return List(static_cast<TKind>(k));
    return nullptr;
}

void HLGetUserDefFieldname(const THLUserDefFieldList* list, int i, std::string& caption, bool& visible) {
    caption.clear();
    // Testing i < 1 first keeps a negative number from turning into a huge index in the cast.
    if (!list || i < 1 || static_cast<std::size_t>(i) > list->size()) return;
    const std::string& line = (*list)[static_cast<std::size_t>(i) - 1];
    caption = StringReplaceAll(line, "_", "");
    visible = line.empty() || line[0] != '_';
    if (caption.empty()) caption = Format("Benutzerdefiniert %d", i);
}

void HLGetUserDefFieldnameShort(const THLUserDefFieldList* list, int i, std::string& caption) {
    bool visible = true;
    HLGetUserDefFieldname(list, i, caption, visible);
}

void HLGetUserDefFieldnameContacts(int i, std::string& caption) {
    Lookup(kContacts, i, caption, false);
}
void HLGetUserDefFieldnameClients(int i, std::string& caption) {
    Lookup(kClients, i, caption, true);
}
void HLGetUserDefFieldnameProjects(int i, std::string& caption) {
    Lookup(kProjects, i, caption, true);
}
void HLGetUserDefFieldnameInvoices(int i, std::string& caption) {
    Lookup(kInvoices, i, caption, true);
}
void HLGetUserDefFieldnameQuotes(int i, std::string& caption) {
    Lookup(kQuotes, i, caption, true);
}

void HLFreeUserDefFields() {
    std::lock_guard lock(listsLock);
    for (auto& list : lists) list.reset();
}

} // namespace hl
