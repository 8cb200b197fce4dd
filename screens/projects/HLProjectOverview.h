#pragma once
// The overview page of a project (or of a client): one HTML page with what the system knows about it, section by
// section (the project's data, its user fields, the latest projects and tasks), every list limited to the five
// most recently changed entries and narrowed by a visibility mode. The building blocks write the page's format
// and HTML-escape every value they are given; the builder reads the database with bound values only.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "core/HLIncludesEnums.h"
#include "core/HLVariant.h"
#include "data/HLFuncsDBCoreTypes.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsUserFields.h"
#include "funcs/HLFuncsWorkgroupFilters.h"

#include <array>
#include <functional>
#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;
class TSysConfiguration;
class THLVisibilityBarPresenter;

// What the host shows of the overview (its menu's check marks) and for which project.
struct THLConfigClientOverview {
    TqdHLVisibilityMode Visibilitymode = hlvmAll;
    bool ShowProjectInfo = true, ShowAddress = true, ShowRelationstate = true, ShowUserFields = true, ShowCalls = true,
         ShowNotes = true, ShowProjects = true, ShowTodos = true, ShowQuotes = true, ShowInvoices = true;
    std::string project_nr; // empty: a client overview
    std::string client_nr;
};

// --- building blocks ----------------------------------------------------------------------------------------------
// The text with &, <, >, " and ' written as entities.
std::string HLHtmlEscape(const std::string& text);
// "<h1>title</h1>", with anchor wrapped once more as "<a>...</a>".
std::string HtmlHeading(const std::string& title, bool anchor);
// One table cell: `<td href="table;nr" class="alRight" style="color:red">text</td>`, each part only when given;
// "&nbsp;" for an empty text.
std::string HtmlCell(const std::string& text, const std::string& table, const std::string& nr, bool right,
                     const std::string& color);
std::string HtmlCellRight(const std::string& text, const std::string& table, const std::string& nr);
// The cell with an empty text when the number is 0.
std::string HtmlCellNonZero(const std::string& text, const std::string& table, const std::string& nr, bool right,
                            const std::string& color, double number);
std::string HtmlCellNonZeroRight(const std::string& text, const std::string& table, const std::string& nr,
                                 const std::string& color, double number);
std::string HtmlMoreHint(const std::string& hint);
// The page frame with its style sheet around the body.
std::string HLOverviewPage(const std::string& body);
// The link target of a clicked cell ("table;nr") split into its table word and record number; false when it is
// not of that form.
bool HLSplitOverviewLink(const std::string& link, std::string& table, std::string& nr);

// The page as a plain text browser takes it: it follows the links of anchors only, so a cell's link target moves into
// an anchor around the cell's content; it knows no sections and no anchors around headings.
std::string HLOverviewForTextBrowser(const std::string& page);

// A date and time as a query returns it: a date value, or the text of one where a kind gives an aggregate as text
// ("2024-03-01 08:00:00"); 0 for null and for a text that is no date.
TDateTime HLOverviewDateTime(const Variant& value);

// --- visibility ---------------------------------------------------------------------------------------------------
// The five visibility rights of one area: all of the company, all of the assigned workgroups, the project leader,
// the workgroup leader for employees, the workgroup leader for projects.
using THLOverviewRights = std::array<const char*, 5>;
// The SQL text with the visibility conditions of the mode added (SQLAddWhere); the values of the conditions (the
// user, the workgroup conditions') go to params. The project table carries the alias p.
std::string HLBuildSQLOverviewVisibilityFilter(const THLUserContext& user, const std::string& sql,
                                               const std::string& userAlias, const std::string& userColumn,
                                               TqdHLVisibilityMode mode, const THLOverviewRights& rights,
                                               const std::string& workgroupNr, bool workgroupsActive,
                                               const TSysConfiguration& sys, THLDBParams& params);

// --- the page -----------------------------------------------------------------------------------------------------
// What the builder reads with: the connection (required), the settings (empty: the program's), whose workgroup
// switch it follows, and the viewing user (empty: nobody).
struct THLOverviewEnv {
    THLADConnection* Connection = nullptr;
    const TSysConfiguration* Sys = nullptr;
    const THLUserContext* User = nullptr;
    // The captions of the project user fields, one a line (the stored definitions).
    std::function<std::string()> ProjectUserFieldCaptions = [] {
        std::string text;
        HLLoadUserDefFieldsProjects(text);
        return text;
    };
    std::function<std::string()> ClientUserFieldCaptions = [] { // the same of the clients
        std::string text;
        HLLoadUserDefFieldsClients(text);
        return text;
    };
    // Amounts as the page shows them: the currency of the system's default locale.
    std::function<std::string(Currency)> AmountText = [](Currency amount) {
        return HLFormatCurrencyTwoDecimals(0, true, amount);
    };
};

// --- the project dialog's overview menu ---------------------------------------------------------------------------
// The items of the menu "Anzeige" in their order; the pending ones ("Offene") are only kept, never given to the page.
enum THLOverviewMenuItem {
    hlomProject,
    hlomAddress,
    hlomRelationstate,
    hlomFields,
    hlomCalls,
    hlomNotes,
    hlomProjects,
    hlomTodos,
    hlomQuotes,
    hlomInvoices,
    hlomProjectsPending,
    hlomTodosPending,
    hlomQuotesPending,
    hlomInvoicesPending,
    hlomCount
};
struct THLOverviewMenu {
    std::array<bool, hlomCount> Checked{};
    std::array<bool, hlomCount> Visible{};
};
// Every item checked; shown by the user's rights and the modules (address and relation never).
THLOverviewMenu HLOverviewMenu(const THLUserContext& user, const TSysConfiguration& sys);
const char* HLOverviewMenuCaption(THLOverviewMenuItem item);
// The kept check marks under their keys in the section (the dialog's name and the computer's); the others stay.
void HLReadOverviewMenu(THLOverviewMenu& menu, const std::string& section);
void HLWriteOverviewMenu(const THLOverviewMenu& menu, const std::string& section);
// The page's switches of the menu: the calls, tasks, quotes and invoices only while their items are shown.
THLConfigClientOverview HLOverviewConfig(const THLOverviewMenu& menu, TqdHLVisibilityMode mode,
                                         const std::string& projectNr);

// The overview's visibility toolbar: the project modes, stored under its own settings GUID; without project
// assignments it offers no own button.
inline constexpr const char* kHLOverviewVisibilityGUID = "{2DB35603-B2DC-4471-8398-830D8E414DE9}";
void HLSetUpOverviewVisibilityBar(THLVisibilityBarPresenter& bar, const TSysConfiguration& sys);

// The whole page; empty when neither a client nor a project is given (the viewer keeps its page).
std::string HLBuildHtmlOverview(const THLOverviewEnv& env, const std::string& clientNr,
                                const THLConfigClientOverview& config);

} // namespace hl
