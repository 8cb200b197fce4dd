#pragma once
// The shared enumerations of HLIncludes: modes and states of the settings, business values, list-view filters,
// search fields and formats, progress phases, list-view options and the node kinds of every list view; the option,
// priority and state-filter sets; the signatures of the progress and tree notifications.
//
// Numbering: every enumeration numbers its values from 0 in the declared order, without gaps. Database columns and
// settings store these numbers, so the order of the values is part of the stored format: never insert, remove or
// reorder a value. Every enumeration is one byte.
#include "core/HLFuncsPassword.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

namespace hl {

// --- settings and working modes -------------------------------------------------------------------------------------
// Where invoice amounts are rounded: per item or on the total.
enum THLInvoiceRoundMode : std::uint8_t { hlivrmRoundItems, hlivrmRoundTotal };
// Which applications the application log records: all, only those on the white list, all that are not on the black
// list.
enum THLApplogMode : std::uint8_t { hlalmAll, hlalmWhitelistOnly, hlalmNotOnBlacklist };
// Password complexity that the system settings require: THLPasswordComplexity (hlpwcNone, hlpwcLow, hlpwcMedium,
// hlpwcHigh) is declared with the password rules in core/HLFuncsPassword.h.
// Encoding setting of the web server: none, standard, web-compatible.
enum THLEncoding : std::uint8_t { hlemNone, hlemStandard, hlemWebcompatible };
// Target of the backup: the user's documents folder, a chosen folder, the U3 stick.
enum TBackupMode : std::uint8_t { bmEigeneDateien, bmOrdner, bmU3Stick };
// Kinds of update that the update check offers: new features, bug fixes, beta versions.
enum TCheckUpdateFilter : std::uint8_t { ufNewFeatures, ufBugfixes, ufBetaversions };
// Per-user login mode: desktop only, no login, mobile only, web only, desktop and web.
enum THLLoginMode : std::uint8_t { hllmDesktopOnly, hllmNoLogin, hllmMobileOnly, hllmWebOnly, hllmUniversal };
// How the desktop program logs in: automatically, with user name and password, with user name only.
enum THLLoginModeSystem : std::uint8_t { hllmsAutomatic, hllmsUsernameAndPassword, hllmsUsernameOnly };
// Workgroups off, several workgroups, a single workgroup.
enum THLWorkgroupMode : std::uint8_t { hlwmOff, hlwmMultiWorkgroup, hlwmSingleworkgroup };
// Project types kept globally or per workgroup.
enum THLProjecttypeMode : std::uint8_t { hlptmGlobal, hlptmWorkgroup };
// Whether the punch-clock window stays on top: no, always, always while no project runs.
enum THLPunchClockOnTopMode : std::uint8_t { hlotmNo, hlotmAlwaysOnTop, hlotmAlwaysOnTopWhenNoProjectRunning };
// Rounding of booked minutes: off, by the billing period, to 5, 10, 15, 30, 45 or 60 minutes, and to 6 minutes as the
// last value (8, behind 60 minutes).
enum THLRoundMinutesMode : std::uint8_t {
    rmmOff,
    rmmBillingPeriod,
    rmm5min,
    rmm10min,
    rmm15min,
    rmm30min,
    rmm45min,
    rmm60min,
    rmm6min
};
// What is rounded: nothing, the time stamp, the external price.
enum THLRoundTimestampMode : std::uint8_t { rtsmNone, rtsmTimestamp, rtsmPriceExtern };
// What a chart shows: times, money, nothing.
enum THLChartMode : std::uint8_t { hlcmShowTimes, hlcmShowMoney, hlcmNone };
// What an item taken over from Outlook becomes: a document or a task.
enum THLOutlookImportType : std::uint8_t { hlolitDocument, hlolitTodo };
// How an item taken over from Outlook is assigned: to the chosen project, automatically to a client, automatically to a
// project, not at all.
enum THLOutlookAssignMode : std::uint8_t { hlolamProject, hlolamAutomaticClient, hlolamAutomaticProject, hlolamNone };
// Action of the quick start: none, open the menu, ask for a project name, move a project to a client, move a time stamp
// to a project.
enum THLQuickStartAction : std::uint8_t {
    hlqsNone,
    hlqsOpenMenu,
    hlqsQueryProjectname,
    hlqsMoveProjectToClient,
    hlqsMoveTimestampToProject
};
// What happens to the running project on stand-by or shut-down: nothing, pause it, stop it.
enum THLStandByAction : std::uint8_t { hlsbaNothingm, hlsbaPauseProject, hlsbaStopProject };
// Whose project lists are refreshed: none, the user's, all users'.
enum THLProjectRefreshMode : std::uint8_t { prmNone, prmUser, prmAllUsers };
// When an automatic comment is added: never, at start, at stop.
enum THLAutoCommentPos : std::uint8_t { acpNone, acpStart, acpStop };
// Export target: CSV, XML, Excel, clipboard.
enum THLExportmode : std::uint8_t { exCSV, exXML, exExcel, exClipboard };
// When a project history entry is asked for: never, a dialog on start, on stop, on start and stop, a text on start, a
// text on stop, the user's own setting.
enum THLProjectHistoryMode : std::uint8_t {
    hmNone,
    hmDialogOnStart,
    hmDialogOnStop,
    hmDialogOnStartStop,
    hmTextOnStart,
    hmTextOnStop,
    hmUser
};
// The same choices for the comment of a time stamp.
enum THLProjectTimestampMode : std::uint8_t {
    tmNone,
    tmDialogOnStart,
    tmDialogOnStop,
    tmDialogOnStartStop,
    tmTextOnStart,
    tmTextOnStop,
    tmUser
};
// Where the price of a booking comes from: project, main project, user, booking archive, price table, price table with
// a price per day.
enum THLGetPriceFromMode : std::uint8_t {
    gpmProject,
    gpmMainProject,
    gpmUser,
    gpmBookingArchive,
    gpmPricetable,
    gpmPricetablePricePerDay
};

// --- business values -----------------------------------------------------------------------------------------------
// Output form of an invoice: print, Swiss QR invoice, GiroCode, XRechnung, ZUGFeRD.
enum THLInvoiceOutputType : std::uint8_t { hliotPrint, hliotSwissInvoice, hliotGiroCode, hliotXRechnung, hliotZugferd };
// Kind of an XRechnung invoice: commercial invoice, partial invoice.
enum THLXRechnungtype : std::uint8_t { hlxrtCommercialInvoice, hlxrtPartialInvoice };
// XRechnung version 1.2.2, 2.x, 3.x, or ZUGFeRD.
enum THLXRechnungversion : std::uint8_t { hlxv1_2_2, hlxv2_x, hlxv3_x, hlxvZugferd };
// Kind of an invoice line: item, separator, title, text, subtotal, page break, partial payment.
enum THLInvoiceItemType : std::uint8_t {
    hliiElementInvoiceitem,
    hliiElementSeperator,
    hliiElementTitle,
    hliiElementText,
    hliiElementSubTotal,
    hliiElementPageBreak,
    hliiElementPartialPayment
};
// Kind of a document: stored in the database, stored read-only, link, link to the central store, link into the project
// structure, template, text note.
enum THLDocumentType : std::uint8_t {
    dtDatabase,
    dtDatabaseReadOnly,
    dtLink,
    dtLinkServer,
    dtLinkServerHierarchic,
    dtDatabaseTemplate,
    dtText
};
// Check-out state of a document: none, checked in, checked out.
enum THLDocumentState : std::uint8_t { dsNone, dsCheckedIn, dsCheckedOut };
// Group of a text phrase, that is where it can be inserted.
enum HLTextphraseGroupID : std::uint8_t {
    hltpGeneral,
    hltpTodo,
    hltpHistory,
    hltpTimestamp,
    hltpProject,
    hltpNotes,
    hltpEmail,
    hltpProjectitems,
    hltpInvoice,
    hltpReminder,
    hltpInvoiceReminder,
    hltpQuote,
    hltpInvoiceItems,
    hltpQuoteItems,
    hltpInvoiceItemsComment,
    hltpQuoteItemsComment
};
// Priority of a task.
enum THLPriority : std::uint8_t { hlpriASAP, hlpriHighest, hlpriHigh, hlpriNormal, hlpriLower, hlpriLowest };
// Escalation state of a project.
enum THLEscalationstate : std::uint8_t { hlesUnknown, hlesInPlan, hlesOutOfPlan, hlesCritically, hlesMeasuresAreTaken };
// Billing mode: not billed, internal costing only, billed.
enum THLAccountMode : std::uint8_t { hlamNone, hlamInternalOnly, hlamInternalAndExternal };
// Billing state of a time stamp: to bill, not to bill, billed.
enum THLTimeStampState : std::uint8_t { hltssAccountNormal, hltssDontAccount, hltssIsAccounted };
// State of a project item: planned, executed, expense only.
enum TqdHLProjectItemsState : std::uint8_t { hlisPlanned, hlisExecuted, hlisExpenseOnly };

// --- list views: filters, search fields, formats and progress ------------------------------------------------------
// Which records a list shows.
enum TqdHLVisibilityMode : std::uint8_t {
    hlvmOwn,
    hlvmWorkgroup,
    hlvmAll,
    hlvmInChargeOfProject,
    hlvmInChargeOfWorkgroup,
    hlvmInChargeOfEmployee,
    hlvmNotInitialized
};
// Billing-mode filter of a list.
enum TFilterAccountmodes : std::uint8_t {
    hlfamAll,
    hlfamNone,
    hlfamInternalOnly,
    hlfamInternalAndExternal,
    hlfamInternalOnlyAndInternalExternal
};
// Booking-archive filter: all, archived only, not archived only.
enum TFilterBookingArchive : std::uint8_t { hlfbaAll, hlfbaOnlyWhenArchived, hlfbaOnlyWhenNotArchived };
// Field searched in the contact list.
enum TqdHLTreeContactsSearchfield : std::uint8_t {
    hlsfctClientname,
    hlsfctContactname,
    hlsfctStreet,
    hlsfctCity,
    hlsfctZip,
    hlsfctState,
    hlsfctCountry,
    hlsfctPhone,
    hlsfctEmail,
    hlsfctUserdef,
    hlsfctClientId
};
// Field searched in the project list.
enum TqdHLTreeProjectsSearchfield : std::uint8_t {
    hlsfprClientname,
    hlsfprProjectname,
    hlsfprDescription,
    hlsfprUserdef,
    hlsfprProjectnumber
};
// Notes of which objects the note list shows: all, clients, projects, tasks.
enum TqdHLTreeNotesObject : std::uint8_t { hlobjAll, hlobjClient, hlobjProject, hlobjTodo };
// Format of task texts: RichView document, RTF, plain text, HTML.
enum TqdHLTreeTodoTextFormat : std::uint8_t { hltdtfRVF, hltdtfRTF, hltdtfText, hltdtfHtml };
// Phase of a progress report: start, progress, finished.
enum TqdHLReadProgress : std::uint8_t { rpStart, rpProgress, rpFinished };
// Kind of long operation reported: reading, deleting, moving.
enum TqdHLProgressType : std::uint8_t { hlptRead, hlptDelete, hlptMove };
// Options of a list view; a list view holds them as the set TqdHLTreeOptions.
enum TqdHLTreeOption : std::uint8_t {
    hlopCreateHeaderPopupmenu,
    hlopCreatePopupmenu,
    hlopCreatePopupmenuToolbarConfig,
    hlopCreateToolbar,
    hlopUseContextPopupmenu,
    hlopActionDisabledNew,
    hlopActionDisabledEdit,
    hlopActionDisabledDelete,
    hlopActionDisabledPrint,
    hlopActionDisabledCollapse,
    hlopDisableRefreshWithF5,
    hlopActionDisabledExport,
    hlopDisableEditOnKeyPress,
    hlopCheckboxSupport,
    hlopHotSupport,
    hlopCreatePresetConfigs,
    hlopAlternatingColors,
    hlopAutoSizeSingleColumn,
    hlopCanBlinkIcon,
    hlopAllowEmptySelection,
    hlopShowProgressCircle,
    hlopShowButtonRefresh,
    hlopShowButtonHelp,
    hlopShowFilterVisibility,
    hlopShowPopupMenuItemSearchField,
    hlopRecurseCheckstate,
    hlopDontSelectNodeAfterRead,
    hlopCanNotToggleColumns
};

// --- node kinds of the list views (the Nodetype field of each node record) -----------------------------------------
// Node kinds of the list of tasks (TTodoRec).
enum THLTodoNodeType : std::uint8_t {
    nttdTodo,
    nttdUser,
    nttdCreator,
    nttdProject,
    nttdDate,
    nttdPriority,
    nttdTaskstate,
    nttdTaskstateComment,
    nttdCategory,
    nttdFooter,
    nttdTodogroup,
    nttdClient,
    nttdMastergroup
};
// Node kinds of the list of project history (THistoryRec).
enum THLHistoryNodeType : std::uint8_t { nthHistory, nthUser, nthProjekt, nthDate };
// Node kinds of the list of time stamps (TTimestampRec).
enum THLTimestampNodeType : std::uint8_t {
    nttsTimestamp,
    nttsUser,
    nttsClient,
    nttsProjekt,
    nttsTeilprojekt,
    nttsDate,
    nttsTimestampTotal,
    nttsComment,
    nttsTodo,
    nttsLocation,
    nttsProjectItem,
    nttsInvoiceItem,
    nttsActivity,
    nttsPricegroup,
    nttsTimestampState,
    nttsProjecttype
};
// Node kinds of the list of users (TUserRec).
enum THLUserNodeType : std::uint8_t { ntuUser, ntuWorkgroup, ntuUsergroup, ntuMastergroup, ntuAllUsers };
// Node kinds of the list of project assignments of users (TUserProjectRec).
enum THLUserProjectNodeType : std::uint8_t { ntupUserProject, ntupProject };
// Node kinds of the list of service catalogue (TCatalogItemRec).
enum THLCatalogItemNodeType : std::uint8_t {
    ntciCatalogItem,
    ntciMasterGroup,
    ntciClient,
    ntciProject,
    ntciCategory,
    ntciCurrency
};
// Node kinds of the list of project items (TProjectItemRec).
enum THLProjectItemNodeType : std::uint8_t {
    ntpiProjectItem,
    ntpiMasterGroup,
    ntpiUser,
    ntpiClient,
    ntpiProject,
    ntpiCategory,
    ntpiTimestampTotal,
    ntpiTimestampGrandTotal,
    ntpiFooter,
    ntpiCurrency
};
// Node kinds of the list of price-group rates (TPricegroupRateRec).
enum THLPricegroupRateNodeType : std::uint8_t { ntpgrPricegroupRate };
// Node kinds of the list of price-table days (TPricetableDayRec).
enum THLPricetableDayNodeType : std::uint8_t { ntptdDay };
// Node kinds of the list of invoices (TInvoiceRec).
enum THLInvoiceNodeType : std::uint8_t {
    ntivInvoice,
    ntivMastergroup,
    ntivFooter,
    ntivClient,
    ntivProject,
    ntivPredecessorInvoice
};
// Node kinds of the list of invoice lines (TInvoiceItemRec).
enum THLInvoiceItemNodeType : std::uint8_t {
    ntiiInvoice,
    ntiiMastergroup,
    ntiiFooter,
    ntiiFooterTotal,
    ntiiClient,
    ntiiInvoiceItem,
    ntiiCategory,
    ntiiTimestampGrandTotal,
    ntiiTimestampTotal,
    ntiiTotalDiscount,
    ntiiTotalVAT,
    ntiiTotalDiscountSum,
    ntiiInvoiceItemComment,
    ntiiSkonto,
    ntiiPrepaid,
    ntiiPartialPayment
};
// Node kinds of the list of quotes (TQuoteRec).
enum THLQuoteNodeType : std::uint8_t { ntqQuote, ntqMastergroup, ntqFooter, ntqClient, ntqProject };
// Node kinds of the list of quote lines (TQuoteItemRec).
enum THLQuoteItemNodeType : std::uint8_t {
    ntqiQuote,
    ntqiMastergroup,
    ntqiFooter,
    ntqiFooterTotal,
    ntqiClient,
    ntqiQuoteItem,
    ntqiCategory,
    ntqiTotalDiscount,
    ntqiTotalVAT,
    ntqiTotalDiscountSum,
    ntqiQuoteItemComment,
    ntqiSkonto
};
// Node kinds of the list of call log (TCTILogRec).
enum THLCTILogNodeType : std::uint8_t { ntctiCall, ntctiClient, ntctiUser, ntctiContact, ntctiMastergroup };
// Node kinds of the list of clients (TClientRec).
enum THLClientNodeType : std::uint8_t { ntclClient, ntclMastergroup, ntclAllClients };
// Node kinds of the list of notes (TNoteRec).
enum THLNoteNodeType : std::uint8_t {
    ntnNote,
    ntnCreator,
    ntnContactname,
    ntnDate,
    ntnClient,
    ntnProject,
    ntnTodo,
    ntnCategory,
    ntnMonth
};
// Node kinds of the list of contact details (TContactRec).
enum THLContactNodeType : std::uint8_t {
    ntcClient,
    ntcContactType,
    ntcName,
    ntcAddress,
    ntcPhone,
    ntcFax,
    ntcEmail,
    ntcWeb,
    ntcInfo,
    ntcItem,
    ntcBirthday,
    ntcClientnameAddress,
    ntcMasterGroup
};
// Node kinds of the list of contact list (TContactListRec).
enum THLContactListNodeType : std::uint8_t { ntctContact, ntctMasterGroup, ntctClient };
// Node kinds of the list of projects (TProjectRec).
enum TProjectNodeType : std::uint8_t {
    ntProject,
    ntSubProject,
    ntMainProject,
    ntUser,
    ntClient,
    ntProjectTotal,
    ntMasterGroup
};
// Node kinds of the list of report items (TReportItemRec).
enum TReportItemNodeType : std::uint8_t {
    ntrpReportItem,
    ntrpFooter,
    ntrpMasterGroup,
    ntrpClient,
    ntrpProject,
    ntrpSubProject,
    ntrpMainProject,
    ntrpTodo,
    ntrpUser,
    ntrpProjecttype,
    ntrpCurrency,
    ntrpWorkgroup,
    ntrpActivity,
    ntrpPricegroup
};
// Node kinds of the list of report analytics (TReportItemAnalyticsRec).
enum TReportItemAnalyticsNodeType : std::uint8_t {
    ntrpaReportItem,
    ntrpaFooter,
    ntrpaMasterGroup,
    ntrpaUser,
    ntrpaClient,
    ntrpaProject,
    ntrpaSubProject,
    ntrpaMainProject,
    ntrpaWorkgroup,
    ntrpaActivity,
    ntrpaPricegroup
};
// Node kinds of the list of documents (TDocumentRec).
enum THLDocumentNodeType : std::uint8_t {
    ntdDocumentFolder,
    ntdDocument,
    ntdClient,
    ntdSecuritylevel,
    ntdProject,
    ntdCreator,
    ntdTodo
};
// Node kinds of the list of sync clients and their runs.
enum THLSyncClientNodeType : std::uint8_t { ntscSyncClient, ntscUser, ntscSyncRun };
// Node kinds of the list of user groups and rights (TUsergroupRec).
enum THLUsergroupNodeType : std::uint8_t { ntugUsergroup, ntugUser, ntugUserright, ntugRightsgroup };
// Node kinds of the list of workgroups (TWorkgroupRec).
enum THLWorkgroupNodeType : std::uint8_t {
    ntwgWorkgroup,
    ntwgUser,
    ntwgProject,
    ntwgClient,
    ntwgAllWorkgroups,
    ntwgProjecttype
};
// Node kinds of the list of text phrases (TTextphraseRec).
enum THLTextphraseNodeType : std::uint8_t { nttpTextphrase, nttpGroup };

// --- sets
// ------------------------------------------------------------------------------------------------------------- A set
// of the values of an enumeration with `Count` values; bit n of its number stands for the value numbered n.
template <typename E, std::size_t Count> class THLEnumSet {
    static_assert(Count <= 64, "the set is kept in one 64-bit number");

public:
    constexpr THLEnumSet() = default;
    constexpr THLEnumSet(std::initializer_list<E> values) {
        for (E value : values) Include(value);
    }
    // The set whose number is `bits`; bits above the last value are dropped.
    static constexpr THLEnumSet FromBits(std::uint64_t bits) {
        THLEnumSet result;
        result.fBits = bits & Mask();
        return result;
    }
    constexpr std::uint64_t Bits() const { return fBits; }
    constexpr void Include(E value) { fBits |= Bit(value); }
    constexpr void Exclude(E value) { fBits &= ~Bit(value); }
    constexpr bool Contains(E value) const { return (fBits & Bit(value)) != 0; }
    constexpr bool Empty() const { return fBits == 0; }
    friend constexpr bool operator==(const THLEnumSet&, const THLEnumSet&) = default;

private:
    static constexpr std::uint64_t Mask() { return Count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << Count) - 1; }
    static constexpr std::uint64_t Bit(E value) {
        const auto n = static_cast<std::size_t>(value);
        return n < Count ? std::uint64_t{1} << n : 0;
    }
    std::uint64_t fBits = 0;
};

// A set of the numbers 0 to Capacity - 1. Numbers outside that range are never members: including them changes
// nothing.
template <std::size_t Capacity> class THLNumberSet {
public:
    static constexpr int CapacityCount = static_cast<int>(Capacity);
    THLNumberSet() = default;
    THLNumberSet(std::initializer_list<int> numbers) {
        for (int number : numbers) Include(number);
    }
    void Include(int number) {
        if (InRange(number)) fBits.set(static_cast<std::size_t>(number));
    }
    void Exclude(int number) {
        if (InRange(number)) fBits.reset(static_cast<std::size_t>(number));
    }
    bool Contains(int number) const { return InRange(number) && fBits.test(static_cast<std::size_t>(number)); }
    bool Empty() const { return fBits.none(); }
    friend bool operator==(const THLNumberSet&, const THLNumberSet&) = default;

private:
    static bool InRange(int number) { return number >= 0 && number < CapacityCount; }
    std::bitset<Capacity> fBits;
};

// A set of task priorities.
using THLPriorities = THLEnumSet<THLPriority, 6>;
// The options of a list view: bit n stands for the option numbered n (hlopAlternatingColors is bit 16).
using TqdHLTreeOptions = THLEnumSet<TqdHLTreeOption, 28>;
// Project-state filter: the built-in states and the user-defined states numbered from 100; numbers 0 to 111.
using TFilterProjectStates = THLNumberSet<112>;
// Task-state filter: the same range as the project-state filter.
using TFilterTaskStates = THLNumberSet<112>;

// --- event signatures
// ------------------------------------------------------------------------------------------------- Sender is the
// reporting object, opaque here. abortreading comes in false and is set to true to stop.
using TOnReadProgressEvent =
    std::function<void(void* Sender, int position, int maxcount, bool& abortreading, TqdHLReadProgress state)>;
using TOnProgressEvent = std::function<void(void* Sender, TqdHLProgressType progresstype, int position, int maxcount,
                                            bool& abortreading, TqdHLReadProgress state)>;
// guid_nr and reread are in and out.
using THLTreeNotifyEvent = std::function<void(void* Sender, std::string& guid_nr, bool& reread)>;

} // namespace hl
