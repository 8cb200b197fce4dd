#pragma once
// Definitions of the user-defined fields of clients, contacts, projects, invoices, quotes, project services and
// tasks. The captions of one object kind are one text in table `userfields` (column `fields`, one definition per
// line, field i on line i counted from 1); a line that begins with an underscore marks a hidden field, and the
// caption is the line with every underscore removed.
//
// Definition keys: "userfields" (clients), "userfields_contacts", "userfields_projects", "userfields_invoices",
// "userfields_quotes", "userfields_projectitems", "userfields_todos". The stored table name is the second field
// of the key split at underscores; a key without one (or with an empty one) names the clients.
//
// The lists kept in memory (one per object kind) are loaded on the first use and kept until the program ends;
// a reload replaces a kind's list whole, so a list handed out never changes under its reader. Writing the
// definitions does not touch them: callers that write reload the kinds they changed.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

class THLADConnection;

// One definition line per field.
using THLUserDefFieldList = std::vector<std::string>;

// The table name a definition key stands for ("userfields_projects" -> "projects", "userfields" -> "clients").
std::string HLUserdefFieldsTablename(std::string_view key);

// The definition text of the key's object kind (empty when it has no row). A failing query is shown in the
// database-error dialog and gives the empty text.
std::string HLReadUserdefFields(const std::string& key, THLADConnection& connection);
// The same as its lines, one definition per field.
THLUserDefFieldList HLReadUserdefFieldLines(const std::string& key, THLADConnection& connection);
// Stores the lines (each ended by CR LF) as the definitions of the key's object kind: its row is updated, or
// inserted with a new `userfield_nr`; `lastchange` is set to UTC now. True when stored; a failing statement is
// shown in the database-error dialog and gives false.
bool HLWriteUserdefFields(const THLUserDefFieldList& lines, const std::string& key, THLADConnection& connection);

// The seven loaders: only while the global connection is connected, the kind's definitions are read with
// HLReadUserdefFields, become the kind's list and are returned in text (otherwise nothing happens).
void HLLoadUserDefFieldsClients(std::string& text);
void HLLoadUserDefFieldsContacts(std::string& text);
void HLLoadUserDefFieldsProjects(std::string& text);
void HLLoadUserDefFieldsInvoices(std::string& text);
void HLLoadUserDefFieldsQuotes(std::string& text);
void HLLoadUserDefFieldsProjectitems(std::string& text);
void HLLoadUserDefFieldsTodos(std::string& text);

// The kind's list as last loaded; null while it was never loaded.
std::shared_ptr<const THLUserDefFieldList> HLUserDefFieldsList(std::string_view key);

// Field i (from 1) of the list: when the list has at least i lines, the caption is line i without underscores
// ("Benutzerdefiniert <i>" when that is empty) and visible is false exactly when the line begins with an
// underscore. Otherwise the caption is empty and visible is left as it is.
void HLGetUserDefFieldname(const THLUserDefFieldList* list, int i, std::string& caption, bool& visible);
void HLGetUserDefFieldnameShort(const THLUserDefFieldList* list, int i, std::string& caption);

// The caption of field i of a kind, from the kind's list, which is loaded first when it does not exist yet. The
// contacts lookup always answers (an empty caption without a list); the others answer only while the global
// connection is connected and leave the caption as it is otherwise.
void HLGetUserDefFieldnameContacts(int i, std::string& caption);
void HLGetUserDefFieldnameClients(int i, std::string& caption);
void HLGetUserDefFieldnameProjects(int i, std::string& caption);
void HLGetUserDefFieldnameInvoices(int i, std::string& caption);
void HLGetUserDefFieldnameQuotes(int i, std::string& caption);

// End of the program: frees the seven lists (the next use loads them again).
void HLFreeUserDefFields();

} // namespace hl
