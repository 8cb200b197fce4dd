#pragma once
// The rules of the picker edits without widgets: the search text (placeholder test, number search "#12", the
// characters a search text may not hold), the search statement of every picker kind and the display texts.
// The search text only ever enters a statement as a bound value.
#include "data/HLFuncsDBCoreTypes.h"
#include "ui/lists/HLFuncsTreeSQL.h"
#include "ui/lists/HLFuncsTreeTypes.h"

#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;

// --- search text ------------------------------------------------------------------------------------------------
// True when the text begins with "#" and, trimmed and without any "#", is an integer of 0 or more.
bool HLIsNumberSearch(const std::string& text);
// The trimmed text without any "#" as an integer; -1 when it is none.
int HLGetNumberSearchValue(const std::string& text);
// With clean set: the text without braces and opening square brackets; else the text unchanged.
std::string HLCleanSearchtext(const std::string& text, bool clean);
// With clean set: true for "[", "{" and "}".
bool HLIsForbiddenSearchKey(char key, bool clean);
// A search text is valid when, trimmed, it is not empty, differs from the trimmed placeholder and from "Suchen",
// and does not begin with "Search".
bool HLIsValidSearchtext(const std::string& text, const std::string& emptyText);

// --- search statements -----------------------------------------------------------------------------------------
enum class THLPickerKind { User, Client, Contact, Invoice, Project, CatalogItem, Todo, TodoTemplate, Workgroup };

// What a search depends on besides the text. Only the fields of the kind are read.
struct THLPickerSearch {
    std::string Searchtext; // as typed; cleaned here
    std::string FilterSQL;  // the program's own extra condition (never user input)
    int Securitylevel = 0;  // the acting user's (client, contact, project)
    // user
    std::string FilterWorkgroupNr;
    // contact
    std::string FilterClientNr;
    // project
    std::string UserNr, ClientNr;
    bool ShowProjectsOfAllUsers = false, FilterByClient = true, MainprojectsOnly = false;
    bool UseProjectAssignments = false;
    // task: the project whose tasks are offered (empty: every project's)
    std::string TodoProjectNr;
    // workgroup
    TqdHLVisibilityMode VisibilityMode = hlvmAll;
    bool WorkgroupsActive = false;
    std::string LoggedInUserNr; // the acting user, whose workgroups the visibility modes offer
};

// The statement that finds the records of the kind; the key column comes first. A number search ("#12") uses
// the record number alone where the kind has one.
THLListSQL HLBuildPickerSearchSQL(THLPickerKind kind, const THLPickerSearch& search);

// --- display texts ---------------------------------------------------------------------------------------------
// The user's name ("[unbekannt]" reads empty; the acting user's own stored name for himself); for an empty or the
// empty GUID the empty-user text when set, else "SYSTEM" when asked, else empty. Anonymous names while they are on.
std::string HLPickUserDisplaytext(const THLUserContext& acting, const std::string& userNr,
                                  const std::string& emptyUserText, bool showSYSTEM,
                                  THLADConnection* connection = nullptr);
// "[clientid] name" (the id only when above 0); empty for no GUID, "< ungültiger Kunde >" for an unknown one.
std::string HLPickClientDisplaytext(const std::string& clientNr, THLADConnection* connection = nullptr);
// "[shortcut] name" (the shortcut only when set); empty for no GUID or an unknown one.
std::string HLPickWorkgroupDisplaytext(const std::string& workgroupNr, THLADConnection* connection = nullptr);

} // namespace hl
