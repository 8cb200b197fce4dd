#pragma once
// The client list model (TqdHLTreeClients) without widgets: its groupings, filters, columns and options, the
// header's 18 columns with the column chooser, the user parameters, the list query with its sort order (every
// outside value a bound parameter) and the texts of the grouping and the currency filter. The list core reads the
// rows with the query (HLTreeClients.h); the widgets show them.
#include "core/HLDateTime.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLIncludesEnums.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBKind.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsUserFields.h"
#include "model/prices/HLPrices.h"
#include "ui/lists/HLFuncsTreeColumns.h"
#include "ui/lists/HLFuncsTreeSQL.h"
#include "ui/lists/HLFuncsTreeVisibility.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLUserContext;
class TqdHLListCore;

// The columns; the header's column index equals the value.
enum TqdHLTreeClientsColumn : std::uint8_t {
    hlclClientId,
    hlclClientname,
    hlclComment,
    hlclSecuritylevel,
    hlclMainworkgroup,
    hlclCurrency,
    hlclDateCreated,
    hlclUserDefined1,
    hlclUserDefined10 = hlclUserDefined1 + 9,
    hlclContactname,
};
inline constexpr int kHLClientsColumnCount = hlclContactname + 1;
using TqdHLTreeClientsColumns = THLEnumSet<TqdHLTreeClientsColumn, kHLClientsColumnCount>;

enum TqdHLTreeClientsOptionExt : std::uint8_t {
    hloeclMultiSelect,
    hloeclAddItemAllClients,
    hloeclShowItemQuickstart,
    hloeclShowItemClientselection,
    hloeclShowItemEmaillist,
    hloeclShowFilterCurrency,
    hloeclShowButtonLayout,
    hloeclShowItemPhoneCall,
    hloeclShowItemWriteEmail,
    hloeclShowFilterStatus,
    hloeclShowItemShowInMap,
    hloeclShowItemSendStatusReport,
    hloeclShowDateFilterUserdefined,
    hloeclShowDateFilter,
};
using TqdHLTreeClientsOptionsExt = THLEnumSet<TqdHLTreeClientsOptionExt, hloeclShowDateFilter + 1>;

enum TqdHLTreeClientsFilterState : std::uint8_t {
    hlfsclAll,
    hlfsclActive,
    hlfsclInactive,
    hlfsclProjectsAssigned,
    hlfsclOpenInvoices,
    hlfsclOpenProjectItems,
    hlfsclOpenProjects,
    hlfsclOpenTodos,
    hlfsclOpenTimestamps,
    hlfsclOpenQuotes,
    hlfsclBirthdaycardlist,
    hlfsclChristmascardlist,
    hlfsclChristmasgiftlist,
};

enum TqdHLTreeClientsFilterProjectAssignments : std::uint8_t {
    hlfsasAll,
    hlfsasProjectsAssigned,
    hlfsasProjectsAssignedOwn
};

// Ordinals are stored in user parameters ("GroupBy"): never reorder. User field n is the value n + 6.
enum TqdHLTreeClientsGroupBy : std::uint8_t {
    hlgbclNone,
    hlgbclAlphabet,
    hlgbclCategory,
    hlgbclRelationState,
    hlgbclSecuritylevel,
    hlgbclWorkgroup,
    hlgbclCurrency,
    hlgbclUserdef1,
    hlgbclUserdef10 = hlgbclUserdef1 + 9,
};

enum TqdHLTreeClientsSearchfield : std::uint8_t {
    hlsfClientname,
    hlsfContactname,
    hlsfStreet,
    hlsfCity,
    hlsfZip,
    hlsfCountry,
    hlsfPhone,
    hlsfEmail,
    hlsfKeyword,
    hlsfCategory,
    hlsfUserdef,
    hlsfNote,
    hlsfInvoicenumber,
    hlsfDocumentname,
    hlsfClientId,
    hlsfState,
};

// The system switches of the client lists, read from a context's settings: the project assignments, the workgroup
// mode (off on the kinds without workgroups), the price-table module and the system currency. Without settings, the
// settings' own defaults; without a context, every module on.
struct THLClientsSwitches {
    bool UseProjectAssignments = true;
    THLWorkgroupMode WorkgroupMode = hlwmOff; // workgroups are active when not off (and the module is on)
    bool PricetablesActive = true;            // the price-table module
    int SystemCurrency = 0;                   // the system settings' currency locale identifier
};
THLClientsSwitches HLClientsSwitchesOf(const THLDesktopContext* context);

// What the model asks of its surroundings: the user with rights and modules, whose settings give the system switches.
struct THLClientsEnvironment {
    // The acting user with the rights and the module switches; empty: nobody, with no right, and every module on.
    std::shared_ptr<const THLDesktopContext> Context;
    THLDBKind Kind = hldbSQLite;
    // The switches as the context's settings hold them now (read again after the system row changed).
    THLClientsSwitches Switches() const { return HLClientsSwitchesOf(Context.get()); }
    // The definitions of the ten client user fields, one a line (HLLoadUserDefFieldsClients).
    THLUserDefFieldList UserFields;
    // The currency of a client's price table (through its hierarchy): the price model's answer in the context's
    // settings and database (-1 without a database).
    std::function<int(const THLClientsEnvironment& env, const std::string& pricetable_id_nr)> PricetableCurrency =
        [](const THLClientsEnvironment& env, const std::string& pricetable_id_nr) {
            THLADConnection* c = HLContextConnection(env.Context);
            return c ? HLGetPricetableCurrencyFromHierarchy(pricetable_id_nr, "", "",
                                                            HLContextSystemSettings(env.Context), *c)
                     : -1;
        };
    // The month of today (1 to 12) for the birthday-card state: the desktop clock's.
    std::function<int()> CurrentMonth = [] {
        int y = 0, m = 0, d = 0;
        DecodeDate(Now(), y, m, d);
        return m;
    };
};

// The client has a project not deleted (with a user assigned to it when projects are assigned).
std::string HLClientsProjectsAssignedCondition(bool assignments);

// What decides which clients a list shows by workgroups.
struct THLClientsVisibility {
    bool WorkgroupsActive = false;
    THLWorkgroupMode WorkgroupMode = hlwmOff;
    TqdHLVisibilityMode Mode = hlvmAll;
    bool WorkgroupRight = false; // the user holds the list's workgroup visibility right
    std::string FilterWorkgroup_Nr;
};
// Adds the workgroup conditions of a client list over the alias "c" (parameters named with the prefix): the
// clients of the user's workgroups, of the workgroups the user leads, and the chosen workgroup. False when
// workgroups decide nothing, so that the list's own condition applies.
bool HLClientsAddWorkgroupVisibility(THLListSQL& sql, const THLUserContext& user, const THLClientsVisibility& v,
                                     const std::string& prefix);

// The phone search over a contact table alias: phone1, phone2 and mobile stripped of their separators contain the
// term (bound as `param`, with its "%"), or the normalised numbers hold the term or one of its normalised forms
// (bound as `param` + "phone1" ...).
std::string HLContactPhoneCondition(const std::string& alias, const std::string& search, const std::string& param,
                                    THLDBParams& params);

class TqdHLTreeClientsBase {
public:
    explicit TqdHLTreeClientsBase(THLClientsEnvironment env = {});

    THLClientsEnvironment Env;

    // The client-visibility rights of the list (all, workgroup, in charge of project, workgroup leader).
    static THLVisibilityRights VisibilityRights() { return HLVisibilityRightsOfObjectType(hlotClients); }
    // The "all clients" row's number.
    static constexpr const char* kAllClientsNr = "{00000000-0000-0000-0000-000000000000}";

    // --- options, grouping, columns ----------------------------------------------------------------------------
    TqdHLTreeClientsColumns ColumnsAvailable{hlclClientId, hlclClientname, hlclComment, hlclSecuritylevel,
                                             hlclMainworkgroup};
    TqdHLTreeClientsOptionsExt OptionsExt{hloeclShowDateFilter};
    TqdHLTreeClientsGroupBy GroupBy() const { return fGroupBy; }
    // The workgroup grouping stays only while workgroups are active in multi or single mode, else none; a value
    // beyond the last user field is none.
    void SetGroupBy(int value);
    // "Alphabet", "Kategorie" ... or the user field's caption; empty without grouping.
    std::string GroupByText() const;
    bool DropAllowedExternal = true, DropAllowedInternal = true;
    std::string ClientSelectionname = "Neue Auswahl";

    // --- the base's state the query reads (the list core holds it in a window) ---------------------------------
    TqdHLVisibilityMode Visibilitymode = hlvmAll;
    int SortColumn = hlclClientname; // -1: none
    int SortDirection = 0;           // 0 ascending, 1 descending
    std::vector<bool> ColumnVisible = std::vector<bool>(kHLClientsColumnCount, false);

    // --- filters -------------------------------------------------------------------------------------------------
    std::string FilterText, FilterClientId, FilterWorkgroup_Nr;
    std::string FilterCategory_Nr; // ";"-separated category numbers
    std::string ClientSelection_Nr;
    std::vector<std::string> FilterGUIDS; // the checked clients of the loaded selection
    TqdHLTreeClientsFilterState FilterState = hlfsclAll;
    TqdHLTreeClientsFilterProjectAssignments FilterProjectAssignments = hlfsasAll;
    TqdHLTreeClientsSearchfield FilterSearchField = hlsfClientname;
    int FilterUserField = 0;
    int FilterAlphabet = 0; // 0 off, 1 "A" ...
    int FilterCurrency = 0; // locale identifier; 0 all
    TqdHLTreeFilterDate FilterDate() const { return fFilterDate; }
    // A change computes FilterDateFrom and FilterDateTill from the named range (user-defined keeps them).
    void SetFilterDate(TqdHLTreeFilterDate value);
    TDateTime FilterDateFrom = 0, FilterDateTill = 0;
    // The currency symbol of FilterCurrency; empty for 0 or below.
    std::string FilterCurrencyText() const;

    // --- header --------------------------------------------------------------------------------------------------
    // The 18 columns in index order with their captions, widths and initial visibility.
    void DeclareColumns(THLTreeColumns& columns, int dpi = 96) const;
    // The caption of user field i (1 to 10) and whether it is shown; empty when the field is not defined.
    std::string UserFieldCaption(int i, bool* visible = nullptr) const;
    // Whether the column chooser offers the column: the name always (it cannot be unticked), the main workgroup
    // only with workgroups, a user field only when it is defined.
    bool ColumnOffered(int column) const;
    bool ColumnFixed(int column) const { return column == hlclClientname; }

    // --- user parameters -------------------------------------------------------------------------------------
    void ReadUserparams(const TqdMemIniFile& store, const std::string& section);
    void WriteUserparams(TqdMemIniFile& store, const std::string& section) const;
    // The visibility mode before the core reads its settings: all, workgroup or in charge of project by the
    // rights the user holds, else own.
    TqdHLVisibilityMode PresetVisibilitymode() const;
    // Takes the core's header state (visible columns, sorting) and visibility mode for the next query.
    void TakeCoreState(const TqdHLListCore& core);

    // --- query -----------------------------------------------------------------------------------------------
    // The list query; with a client number the query of that one client.
    THLListSQL BuildSQL(const std::string& guid_nr = std::string()) const;
    std::string GetSQLSortOrder() const;
    // The query reads the main contact's name (the contact column is shown, the grouping is not by category).
    bool ReadsContactColumns() const;
    // The currency of a row's client as the list groups and filters it.
    int ClientCurrency(const std::string& pricetable_id_nr, int currency_lcid, bool hasPricetableColumn) const;

    // --- environment -----------------------------------------------------------------------------------------
    bool HasRight(const std::string& right) const;
    bool WorkgroupsActive() const;
    const THLUserContext& User() const;

private:
    TqdHLTreeClientsGroupBy fGroupBy = hlgbclNone;
    TqdHLTreeFilterDate fFilterDate = hlfdDateAll;
};

} // namespace hl
