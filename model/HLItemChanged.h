#pragma once
// The item-changed broadcast: the business operations announce that a record was created, changed or deleted,
// and the open list views of the desktop refresh themselves. The lists live in a higher layer; they register
// their receiver here. Without one the broadcast goes nowhere.
#include <cstdint>
#include <functional>
#include <string>

namespace hl {

// The kinds of items a broadcast is about, in their stored order.
enum THLItemType : std::uint8_t {
    hlitStatus,
    hlitCommand,
    hlitHistory,
    hlitTimestamp,
    hlitProject,
    hlitTodo,
    hlitProjectItem,
    hlitUser,
    hlitContact,
    hlitInvoiceItem,
    hlitClient,
    hlitInvoice,
    hlitDocument,
    hlitNote,
    hlitReminder,
    hlitWorkgroup,
    hlitWorkgroupUser,
    hlitUsergroup,
    hlitPrintProjects,
    hlitShowHint,
    hlitStartProject,
    hlitStopProject,
    hlitPauseProject,
    hlitQuickStartProject,
    hlitStartProjectRetroactively,
    hlitStartProjectWithComment,
    hlitProjectStarted,
    hlitProjectStopped,
    hlitProjectPaused,
    hlitClientManagerGoto,
    hlitCTIRefreshStatus,
    hlitClientManagerPhoneFilter,
    hlitQuote,
    hlitQuoteItem,
    hlitCatalogitem,
    hlitInvoiceReminder,
    hlitCTILog,
    hlitNotification,
    hlitBookingarchive,
    hlitPricetable,
    hlitPricegroup,
    hlitApplog,
    hlitWorktimestamp,
    hlitWorktimetotal,
    hlitWorktimesummary,
    hlitAbsence,
    hlitEmployment,
    hlitWorkmodelWeek,
    hlitWorkmodelDay,
    hlitCompanysite,
    hlitDepartment,
    hlitWorkplace,
    hlitBreaktimeRule,
    hlitOvertimeRule,
    hlitOvertimeaccount,
    hlitOvertime,
    hlitVacationaccount,
    hlitAbsencetype,
    hlitUserInfo,
    hlitVacationRequest,
    hlitWorkgroupProjecttype
};

// What happened to the item, in their stored order.
enum THLItemChangedState : std::uint8_t {
    hlicsNone,
    hlicsNew,
    hlicsDelete,
    hlicsRereadItem,
    hlicsUpdateAndKeepSelection,
    hlicsUpdateAndSelect,
    hlicsUpdateAndClearSelection,
    hlicsRereadList,
    hlicsOpenDialogEdit,
    hlicsGoto,
    hlicsOpenDialogNew,
    hlicsHandled,
    hlicsDisplayStatus,
    hlicsUpdateColumnHeaderUserdefs
};

// The receiver: item kind, change, the item's identifier (may be empty) and the class name of the sending form
// (empty: none).
using THLItemChangedFunc = std::function<void(THLItemType type, THLItemChangedState state, const std::string& nr,
                                              const std::string& senderClass)>;
// Installs the receiver (empty: none). Start-up and tests only.
void HLSetItemChangedHandler(THLItemChangedFunc handler);
// Tells the installed receiver, on the calling thread.
void HLItemChanged(THLItemType type, THLItemChangedState state, const std::string& nr = std::string(),
                   const std::string& senderClass = std::string());

} // namespace hl
