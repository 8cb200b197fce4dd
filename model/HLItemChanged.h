#pragma once
// The item-changed broadcast: the business operations announce that a record was created, changed or deleted,
// and the open list views of the desktop refresh themselves. The list views live in a higher layer: it installs
// the walk over its open windows (IHLItemChangedForms) and may install one program-wide receiver. Without them
// the broadcast goes nowhere. The list views are walked only on the thread that installed the walk (the
// desktop's main thread); a broadcast of any other thread reaches the program-wide receiver alone.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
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

// A list view that answers the broadcast. It may set itemstate to hlicsHandled to end the broadcast.
class THLItemChangedReceiver {
public:
    virtual ~THLItemChangedReceiver() = default;
    virtual void ItemChanged(THLItemType itemtype, THLItemChangedState& itemstate, const std::string& guid_nr,
                             const std::string& Data, const THLItemChangedReceiver* SelfControl) = 0;
};

// The open windows of the program as the broadcast walks them: windows by index, and in each its components by
// index. Windows and components may close while the broadcast runs; the walk asks the counts again each time.
class IHLItemChangedForms {
public:
    virtual ~IHLItemChangedForms() = default;
    virtual int FormCount() const = 0;
    virtual int ComponentCount(int form) const = 0;
    // The receiving list view at that place; none for any other component, and for list views of kinds that do
    // not take part in this broadcast.
    virtual THLItemChangedReceiver* ReceiverAt(int form, int component) const = 0;
};
// Installs the walk (empty: none) for the calling thread. Start-up and tests only.
void HLSetItemChangedForms(std::shared_ptr<IHLItemChangedForms> forms);

// While true, HLItemChanged does nothing; screens set it around bulk changes. False at start, never saved.
extern std::atomic<bool> HLItemChangedSuspended;

// The program-wide receiver, called after the list views unless one of them handled the broadcast: item kind,
// change, the item's identifier (may be empty) and the free data text (the class name of the sending form, where
// the sender gives one).
using THLItemChangedFunc = std::function<void(THLItemType type, THLItemChangedState state, const std::string& nr,
                                              const std::string& senderClass)>;
// Installs the program-wide receiver (empty: none). Start-up and tests only.
void HLSetItemChangedHandler(THLItemChangedFunc handler);

// The broadcast, on the calling thread. Nothing while suspended. Unless the change is hlicsOpenDialogEdit, every
// receiving list view except selfControl is called, windows from the highest index down and in each window its
// components from the highest index down; a receiver that sets hlicsHandled ends the broadcast at once. Then the
// program-wide receiver. A receiver's hl::Exception ends the broadcast and is swallowed (shown in an error dialog
// on a developer workstation); any other exception ends it and reaches the caller.
void HLItemChanged(THLItemType type, THLItemChangedState state, const std::string& nr = std::string(),
                   const std::string& senderClass = std::string(), const THLItemChangedReceiver* selfControl = nullptr);

} // namespace hl
