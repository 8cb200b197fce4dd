#pragma once
// The display texts of the contact, invoice, project, catalogue-item and task pickers without widgets, the
// project picker's options and the statement of the contact picker's automatic choice.
#include "ui/lists/HLFuncsTreeSQL.h"

#include <cstdint>
#include <string>

namespace hl {

class THLADConnection;

// --- contact ---------------------------------------------------------------------------------------------------
enum class THLPickerContactAutoSelectMode {
    asmNone,
    asmFirst,
    asmFirstWithEmail,
    asmFirstWithAddress,
    asmFirstWithPhone
};

// The contact's name with its contact type and, with the client, " - " and the client name in front; empty for
// no GUID, "< ungültiger Kontakt >" for an unknown one.
std::string HLPickContactDisplaytext(const std::string& contactNr, bool showClientname,
                                     THLADConnection* connection = nullptr);
// The first contact (by name and first name) of the mode's kind among the active contacts of active clients
// (contact_nr, client_nr), with the program's filter, the client and the client security condition.
THLListSQL HLPickContactAutoSelectSQL(THLPickerContactAutoSelectMode mode, const std::string& filterSQL,
                                      const std::string& filterClientNr, int securitylevel);

// --- invoice ---------------------------------------------------------------------------------------------------
// "date number name"; with onlyPaid (the picker as a filter) only a paid invoice has a text; empty for no GUID
// and an unknown one.
std::string HLPickInvoiceDisplaytext(const std::string& invoiceNr, bool onlyPaid,
                                     THLADConnection* connection = nullptr);

// --- catalogue item --------------------------------------------------------------------------------------------
// "[number] name" (the number only when above 0); with onlyActive only an active item; empty for no GUID and an
// unknown one.
std::string HLPickCatalogItemDisplaytext(const std::string& catalogitemNr, bool onlyActive,
                                         THLADConnection* connection = nullptr);

// --- task ------------------------------------------------------------------------------------------------------
// The task's text with its number; "< ungültige Aufgabe >" for an unknown one, empty for no GUID.
std::string HLPickTodoDisplaytext(const std::string& todoNr, THLADConnection* connection = nullptr);
// The template's text without number; empty for no GUID and an unknown one.
std::string HLPickTodoTemplateDisplaytext(const std::string& todoNr, THLADConnection* connection = nullptr);

// --- project ---------------------------------------------------------------------------------------------------
enum TDisplayOptionProject : std::uint16_t {
    dopShowClientname = 1 << 0,
    dopShowParentProjectname = 1 << 1,
    dopShowProjectnumber = 1 << 2,
    dopMainprojectsOnly = 1 << 3,
    dopShowProjectsOfAllUsers = 1 << 4,
    dopShowStornierteProjectsOnly = 1 << 5,
    dopFilterByUser = 1 << 6,
    dopFilterByClient = 1 << 7,
    dopAllowTimeAccountsOnly = 1 << 8,
};
using TDisplayOptionsProject = std::uint16_t;
inline constexpr TDisplayOptionsProject HLDefaultProjectDisplayOptions =
    dopShowClientname | dopShowParentProjectname | dopShowProjectnumber | dopFilterByClient;

// A project's names as the picker shows them (not deleted; found false otherwise).
struct THLPickProjectInfo {
    bool Found = false;
    std::string Projectname, ParentProjectname, Clientname, Projectnumber;
    std::string ClientNr, ParentProjectNr, ProjectNr;
};
THLPickProjectInfo HLPickProjectRead(const std::string& projectNr, THLADConnection* connection = nullptr);
// "client » parent » [number] name" by the options; "< ungültiges Projekt >" for a project not found.
std::string HLPickProjectDisplaytext(const THLPickProjectInfo& info, TDisplayOptionsProject options);
// "parent » name[number] " by the options.
std::string HLPickProjectnameOnly(const THLPickProjectInfo& info, TDisplayOptionsProject options);

} // namespace hl
