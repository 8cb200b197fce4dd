// The numbers of the shared enumerations are stored in database columns and settings: these tables pin them.
#include "core/HLIncludesEnums.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

using namespace hl;

namespace {

// One row per enumeration, built through HL_ENUM_ROW. The two texts serve only the failure
// messages; the checks themselves use size and numbers.
struct TEnumRow {
    std::string name;
    // Expected to be 1 for each listed enumeration, so a wider underlying type shows up in the
    // test.
    std::size_t size;         // bytes of one value
    std::string values;       // the value names, in declared order
    std::vector<int> numbers; // their numbers
};

// Each value must belong to the enumeration named in the row.
template <typename E, typename... V> TEnumRow Row(const char* name, const char* values, V... v) {
    // The enumerators would turn into int without complaint. Without this check at compile time, a
    // constant of another enumeration with a fitting number, such as hlisPlanned with 0 in the
    // first place of a row, would go unnoticed.
    static_assert((std::is_same_v<E, V> && ...), "a value of another enumeration");
    // The braces keep the order of the arguments, so an index in numbers is the position of the
    // value in the row.
    return TEnumRow{name, sizeof(E), values, {static_cast<int>(v)...}};
}
// A macro is needed because only the preprocessor can turn the names into text. Names and values
// come from the same list and cannot drift apart: the row for THLDocumentState passes the string
// "dsNone, dsCheckedIn, dsCheckedOut" and then these three values. At least one value has to be
// given.
#define HL_ENUM_ROW(Type, ...) Row<Type>(#Type, #__VA_ARGS__, __VA_ARGS__)

// Every enumeration with all its values in declared order: value i must be number i.
const std::vector<TEnumRow> kEnumerations = {
    HL_ENUM_ROW(THLInvoiceRoundMode, hlivrmRoundItems, hlivrmRoundTotal),
    HL_ENUM_ROW(THLApplogMode, hlalmAll, hlalmWhitelistOnly, hlalmNotOnBlacklist),
    HL_ENUM_ROW(THLPasswordComplexity, hlpwcNone, hlpwcLow, hlpwcMedium, hlpwcHigh),
    HL_ENUM_ROW(THLEncoding, hlemNone, hlemStandard, hlemWebcompatible),
    HL_ENUM_ROW(TBackupMode, bmEigeneDateien, bmOrdner, bmU3Stick),
    HL_ENUM_ROW(TCheckUpdateFilter, ufNewFeatures, ufBugfixes, ufBetaversions),
    HL_ENUM_ROW(THLLoginMode, hllmDesktopOnly, hllmNoLogin, hllmMobileOnly, hllmWebOnly, hllmUniversal),
    HL_ENUM_ROW(THLLoginModeSystem, hllmsAutomatic, hllmsUsernameAndPassword, hllmsUsernameOnly),
    HL_ENUM_ROW(THLWorkgroupMode, hlwmOff, hlwmMultiWorkgroup, hlwmSingleworkgroup),
    HL_ENUM_ROW(THLProjecttypeMode, hlptmGlobal, hlptmWorkgroup),
    HL_ENUM_ROW(THLPunchClockOnTopMode, hlotmNo, hlotmAlwaysOnTop, hlotmAlwaysOnTopWhenNoProjectRunning),
    HL_ENUM_ROW(THLRoundMinutesMode, rmmOff, rmmBillingPeriod, rmm5min, rmm10min, rmm15min, rmm30min, rmm45min,
                rmm60min, rmm6min),
    HL_ENUM_ROW(THLRoundTimestampMode, rtsmNone, rtsmTimestamp, rtsmPriceExtern),
    HL_ENUM_ROW(THLChartMode, hlcmShowTimes, hlcmShowMoney, hlcmNone),
    HL_ENUM_ROW(THLOutlookImportType, hlolitDocument, hlolitTodo),
    HL_ENUM_ROW(THLOutlookAssignMode, hlolamProject, hlolamAutomaticClient, hlolamAutomaticProject, hlolamNone),
    HL_ENUM_ROW(THLQuickStartAction, hlqsNone, hlqsOpenMenu, hlqsQueryProjectname, hlqsMoveProjectToClient,
                hlqsMoveTimestampToProject),
    HL_ENUM_ROW(THLStandByAction, hlsbaNothingm, hlsbaPauseProject, hlsbaStopProject),
    HL_ENUM_ROW(THLProjectRefreshMode, prmNone, prmUser, prmAllUsers),
    HL_ENUM_ROW(THLAutoCommentPos, acpNone, acpStart, acpStop),
    HL_ENUM_ROW(THLExportmode, exCSV, exXML, exExcel, exClipboard),
    HL_ENUM_ROW(THLProjectHistoryMode, hmNone, hmDialogOnStart, hmDialogOnStop, hmDialogOnStartStop, hmTextOnStart,
                hmTextOnStop, hmUser),
    HL_ENUM_ROW(THLProjectTimestampMode, tmNone, tmDialogOnStart, tmDialogOnStop, tmDialogOnStartStop, tmTextOnStart,
                tmTextOnStop, tmUser),
    HL_ENUM_ROW(THLGetPriceFromMode, gpmProject, gpmMainProject, gpmUser, gpmBookingArchive, gpmPricetable,
                gpmPricetablePricePerDay),
    HL_ENUM_ROW(THLInvoiceOutputType, hliotPrint, hliotSwissInvoice, hliotGiroCode, hliotXRechnung, hliotZugferd),
    HL_ENUM_ROW(THLXRechnungtype, hlxrtCommercialInvoice, hlxrtPartialInvoice),
    HL_ENUM_ROW(THLXRechnungversion, hlxv1_2_2, hlxv2_x, hlxv3_x, hlxvZugferd),
    HL_ENUM_ROW(THLInvoiceItemType, hliiElementInvoiceitem, hliiElementSeperator, hliiElementTitle, hliiElementText,
                hliiElementSubTotal, hliiElementPageBreak, hliiElementPartialPayment),
    HL_ENUM_ROW(THLDocumentType, dtDatabase, dtDatabaseReadOnly, dtLink, dtLinkServer, dtLinkServerHierarchic,
                dtDatabaseTemplate, dtText),
    HL_ENUM_ROW(THLDocumentState, dsNone, dsCheckedIn, dsCheckedOut),
    HL_ENUM_ROW(HLTextphraseGroupID, hltpGeneral, hltpTodo, hltpHistory, hltpTimestamp, hltpProject, hltpNotes,
                hltpEmail, hltpProjectitems, hltpInvoice, hltpReminder, hltpInvoiceReminder, hltpQuote,
                hltpInvoiceItems, hltpQuoteItems, hltpInvoiceItemsComment, hltpQuoteItemsComment),
    HL_ENUM_ROW(THLPriority, hlpriASAP, hlpriHighest, hlpriHigh, hlpriNormal, hlpriLower, hlpriLowest),
    HL_ENUM_ROW(THLEscalationstate, hlesUnknown, hlesInPlan, hlesOutOfPlan, hlesCritically, hlesMeasuresAreTaken),
    HL_ENUM_ROW(THLAccountMode, hlamNone, hlamInternalOnly, hlamInternalAndExternal),
    HL_ENUM_ROW(THLTimeStampState, hltssAccountNormal, hltssDontAccount, hltssIsAccounted),
    HL_ENUM_ROW(TqdHLProjectItemsState, hlisPlanned, hlisExecuted, hlisExpenseOnly),
    HL_ENUM_ROW(TqdHLVisibilityMode, hlvmOwn, hlvmWorkgroup, hlvmAll, hlvmInChargeOfProject, hlvmInChargeOfWorkgroup,
                hlvmInChargeOfEmployee, hlvmNotInitialized),
    HL_ENUM_ROW(TFilterAccountmodes, hlfamAll, hlfamNone, hlfamInternalOnly, hlfamInternalAndExternal,
                hlfamInternalOnlyAndInternalExternal),
    HL_ENUM_ROW(TFilterBookingArchive, hlfbaAll, hlfbaOnlyWhenArchived, hlfbaOnlyWhenNotArchived),
    HL_ENUM_ROW(TqdHLTreeContactsSearchfield, hlsfctClientname, hlsfctContactname, hlsfctStreet, hlsfctCity, hlsfctZip,
                hlsfctState, hlsfctCountry, hlsfctPhone, hlsfctEmail, hlsfctUserdef, hlsfctClientId),
    HL_ENUM_ROW(TqdHLTreeProjectsSearchfield, hlsfprClientname, hlsfprProjectname, hlsfprDescription, hlsfprUserdef,
                hlsfprProjectnumber),
    HL_ENUM_ROW(TqdHLTreeNotesObject, hlobjAll, hlobjClient, hlobjProject, hlobjTodo),
    HL_ENUM_ROW(TqdHLTreeTodoTextFormat, hltdtfRVF, hltdtfRTF, hltdtfText, hltdtfHtml),
    HL_ENUM_ROW(TqdHLReadProgress, rpStart, rpProgress, rpFinished),
    HL_ENUM_ROW(TqdHLProgressType, hlptRead, hlptDelete, hlptMove),
    HL_ENUM_ROW(TqdHLTreeOption, hlopCreateHeaderPopupmenu, hlopCreatePopupmenu, hlopCreatePopupmenuToolbarConfig,
                hlopCreateToolbar, hlopUseContextPopupmenu, hlopActionDisabledNew, hlopActionDisabledEdit,
                hlopActionDisabledDelete, hlopActionDisabledPrint, hlopActionDisabledCollapse, hlopDisableRefreshWithF5,
                hlopActionDisabledExport, hlopDisableEditOnKeyPress, hlopCheckboxSupport, hlopHotSupport,
                hlopCreatePresetConfigs, hlopAlternatingColors, hlopAutoSizeSingleColumn, hlopCanBlinkIcon,
                hlopAllowEmptySelection, hlopShowProgressCircle, hlopShowButtonRefresh, hlopShowButtonHelp,
                hlopShowFilterVisibility, hlopShowPopupMenuItemSearchField, hlopRecurseCheckstate,
                hlopDontSelectNodeAfterRead, hlopCanNotToggleColumns),
    HL_ENUM_ROW(THLTodoNodeType, nttdTodo, nttdUser, nttdCreator, nttdProject, nttdDate, nttdPriority, nttdTaskstate,
                nttdTaskstateComment, nttdCategory, nttdFooter, nttdTodogroup, nttdClient, nttdMastergroup),
    HL_ENUM_ROW(THLHistoryNodeType, nthHistory, nthUser, nthProjekt, nthDate),
    HL_ENUM_ROW(THLTimestampNodeType, nttsTimestamp, nttsUser, nttsClient, nttsProjekt, nttsTeilprojekt, nttsDate,
                nttsTimestampTotal, nttsComment, nttsTodo, nttsLocation, nttsProjectItem, nttsInvoiceItem, nttsActivity,
                nttsPricegroup, nttsTimestampState, nttsProjecttype),
    HL_ENUM_ROW(THLUserNodeType, ntuUser, ntuWorkgroup, ntuUsergroup, ntuMastergroup, ntuAllUsers),
    HL_ENUM_ROW(THLUserProjectNodeType, ntupUserProject, ntupProject),
    HL_ENUM_ROW(THLCatalogItemNodeType, ntciCatalogItem, ntciMasterGroup, ntciClient, ntciProject, ntciCategory,
                ntciCurrency),
    HL_ENUM_ROW(THLProjectItemNodeType, ntpiProjectItem, ntpiMasterGroup, ntpiUser, ntpiClient, ntpiProject,
                ntpiCategory, ntpiTimestampTotal, ntpiTimestampGrandTotal, ntpiFooter, ntpiCurrency),
    HL_ENUM_ROW(THLPricegroupRateNodeType, ntpgrPricegroupRate),
    HL_ENUM_ROW(THLPricetableDayNodeType, ntptdDay),
    HL_ENUM_ROW(THLInvoiceNodeType, ntivInvoice, ntivMastergroup, ntivFooter, ntivClient, ntivProject,
                ntivPredecessorInvoice),
    HL_ENUM_ROW(THLInvoiceItemNodeType, ntiiInvoice, ntiiMastergroup, ntiiFooter, ntiiFooterTotal, ntiiClient,
                ntiiInvoiceItem, ntiiCategory, ntiiTimestampGrandTotal, ntiiTimestampTotal, ntiiTotalDiscount,
                ntiiTotalVAT, ntiiTotalDiscountSum, ntiiInvoiceItemComment, ntiiSkonto, ntiiPrepaid,
                ntiiPartialPayment),
    HL_ENUM_ROW(THLQuoteNodeType, ntqQuote, ntqMastergroup, ntqFooter, ntqClient, ntqProject),
    HL_ENUM_ROW(THLQuoteItemNodeType, ntqiQuote, ntqiMastergroup, ntqiFooter, ntqiFooterTotal, ntqiClient,
                ntqiQuoteItem, ntqiCategory, ntqiTotalDiscount, ntqiTotalVAT, ntqiTotalDiscountSum,
                ntqiQuoteItemComment, ntqiSkonto),
    HL_ENUM_ROW(THLCTILogNodeType, ntctiCall, ntctiClient, ntctiUser, ntctiContact, ntctiMastergroup),
    HL_ENUM_ROW(THLClientNodeType, ntclClient, ntclMastergroup, ntclAllClients),
    HL_ENUM_ROW(THLNoteNodeType, ntnNote, ntnCreator, ntnContactname, ntnDate, ntnClient, ntnProject, ntnTodo,
                ntnCategory, ntnMonth),
    HL_ENUM_ROW(THLContactNodeType, ntcClient, ntcContactType, ntcName, ntcAddress, ntcPhone, ntcFax, ntcEmail, ntcWeb,
                ntcInfo, ntcItem, ntcBirthday, ntcClientnameAddress, ntcMasterGroup),
    HL_ENUM_ROW(THLContactListNodeType, ntctContact, ntctMasterGroup, ntctClient),
    HL_ENUM_ROW(TProjectNodeType, ntProject, ntSubProject, ntMainProject, ntUser, ntClient, ntProjectTotal,
                ntMasterGroup),
    HL_ENUM_ROW(TReportItemNodeType, ntrpReportItem, ntrpFooter, ntrpMasterGroup, ntrpClient, ntrpProject,
                ntrpSubProject, ntrpMainProject, ntrpTodo, ntrpUser, ntrpProjecttype, ntrpCurrency, ntrpWorkgroup,
                ntrpActivity, ntrpPricegroup),
    HL_ENUM_ROW(TReportItemAnalyticsNodeType, ntrpaReportItem, ntrpaFooter, ntrpaMasterGroup, ntrpaUser, ntrpaClient,
                ntrpaProject, ntrpaSubProject, ntrpaMainProject, ntrpaWorkgroup, ntrpaActivity, ntrpaPricegroup),
    HL_ENUM_ROW(THLDocumentNodeType, ntdDocumentFolder, ntdDocument, ntdClient, ntdSecuritylevel, ntdProject,
                ntdCreator, ntdTodo),
    HL_ENUM_ROW(THLSyncClientNodeType, ntscSyncClient, ntscUser, ntscSyncRun),
    HL_ENUM_ROW(THLUsergroupNodeType, ntugUsergroup, ntugUser, ntugUserright, ntugRightsgroup),
    HL_ENUM_ROW(THLWorkgroupNodeType, ntwgWorkgroup, ntwgUser, ntwgProject, ntwgClient, ntwgAllWorkgroups,
                ntwgProjecttype),
    HL_ENUM_ROW(THLTextphraseNodeType, nttpTextphrase, nttpGroup),
};

// A value inserted in the middle of an enumeration moves the later ones, and its row fails from
// there on, because numbers already stored would change their meaning; new values belong at the
// end. The test sees only what the rows list, so a new value has to be added to its row as well.
TEST(HLIncludesEnums, EveryEnumerationNumbersItsValuesFromZeroInDeclaredOrder) {
    // Guards against a row that disappears unnoticed; a new enumeration needs its own row and a
    // higher number here.
    EXPECT_EQ(kEnumerations.size(), 72u);
    for (const TEnumRow& row : kEnumerations) {
        EXPECT_EQ(row.size, 1u) << row.name;
        for (std::size_t i = 0; i < row.numbers.size(); ++i)
            EXPECT_EQ(row.numbers[i], static_cast<int>(i)) << row.name << " value " << i << " of " << row.values;
    }
}

// The enumerators convert to int on their own, which lets values of different enumerations share
// one table.
struct TNumberRow {
    const char* what;
    int number;
    // Written as a literal and not derived from a position. rmm6min is 8 because it stands behind
    // rmm60min, which is 7, and not in the order of the minutes.
    int expected;
};

// Single values that settings, the database and the list views rely on by number.
const TNumberRow kFixedNumbers[] = {
    {"rmm6min is the last rounding value, behind 60 minutes", rmm6min, 8},
    {"rmm5min", rmm5min, 2},
    {"rmm10min", rmm10min, 3},
    {"rmm60min", rmm60min, 7},
    {"hlopAlternatingColors", hlopAlternatingColors, 16},
    {"hlopCanNotToggleColumns is the last option", hlopCanNotToggleColumns, 27},
    {"hlvmNotInitialized", hlvmNotInitialized, 6},
    {"hltpQuoteItemsComment", hltpQuoteItemsComment, 15},
    {"ntiiPartialPayment", ntiiPartialPayment, 15},
    {"nttsProjecttype", nttsProjecttype, 15},
    {"hlpwcHigh", hlpwcHigh, 3},
    {"dtText", dtText, 6},
    {"hlxvZugferd", hlxvZugferd, 3},
};

// Catches what the test of the whole rows cannot see. If a value were inserted before rmm5min both
// in the enumeration and in its row, that test would still pass, but rmm5min would be 3 here
// instead of 2.
TEST(HLIncludesEnums, FixedNumbers) {
    for (const TNumberRow& row : kFixedNumbers) EXPECT_EQ(row.number, row.expected) << row.what;
}

struct TOptionsRow {
    const char* what;
    TqdHLTreeOptions options;
    // Option number n is bit n, with the value 2 to the power of n; 64 bits leave room beyond the
    // last option, number 27.
    std::uint64_t bits;
};

TEST(HLIncludesEnums, TreeOptionsSetIsReadAsBitsOfTheOptionNumbers) {
    // hlopAlternatingColors is number 16 and gives 65536. The last row names hlopCreateToolbar
    // twice, but a set holds it once: the result is 8 + 8192 = 8200, where adding up the bits
    // would give 8208.
    const TOptionsRow rows[] = {
        {"empty", {}, 0},
        {"alternating colours is bit 16", {hlopAlternatingColors}, 65536},
        {"first option is bit 0", {hlopCreateHeaderPopupmenu}, 1},
        {"last option is bit 27", {hlopCanNotToggleColumns}, std::uint64_t{1} << 27},
        {"several", {hlopCreateToolbar, hlopCheckboxSupport, hlopCreateToolbar}, (1u << 3) | (1u << 13)},
    };
    for (const TOptionsRow& row : rows) {
        EXPECT_EQ(row.options.Bits(), row.bits) << row.what;
        // The way back is checked too: a stored number must give the same set again, otherwise
        // saved options would change on reading.
        EXPECT_EQ(TqdHLTreeOptions::FromBits(row.bits), row.options) << row.what;
    }
}

// Follows one set through its changes: hlpriHigh is bit 2 and hlpriLowest bit 5, together 4 + 32 =
// 36, and 32 remains once hlpriHigh is removed. The six priorities fill bits 0 to 5, which gives
// the mask 0x3F at the end.
TEST(HLIncludesEnums, EnumSetIncludeExcludeAndForeignBits) {
    THLPriorities set{hlpriHigh};
    EXPECT_TRUE(set.Contains(hlpriHigh));
    EXPECT_FALSE(set.Contains(hlpriASAP));
    set.Include(hlpriLowest);
    EXPECT_EQ(set.Bits(), (1u << 2) | (1u << 5));
    set.Exclude(hlpriHigh);
    // Removing a value that is already gone must change nothing; an operation that toggled the bit
    // would bring hlpriHigh back.
    set.Exclude(hlpriHigh);
    EXPECT_EQ(set.Bits(), 1u << 5);
    set.Exclude(hlpriLowest);
    EXPECT_TRUE(set.Empty());
    // A stored number with bits beyond the last priority keeps only the priorities.
    EXPECT_EQ(THLPriorities::FromBits(0xFFFF).Bits(), 0x3Fu);
}

// States are plain numbers here and not enumeration values, so a row can also ask for numbers that
// the set cannot hold, such as -1.
struct TStateRow {
    int number;
    bool member;
};

TEST(HLIncludesEnums, StateFilterHoldsTheNumbersZeroTo111) {
    // The list mixes valid and invalid numbers: 0 and 111 are the ends of the range, while 112, -1
    // and 1000 lie outside it and are dropped without an error.
    TFilterProjectStates states{0, 5, 100, 111, 112, -1, 1000};
    // The rows cover both ends and the numbers just outside them. 1 and 99 are within the range
    // but not in the list above, which shows that a member does not bring in its neighbours.
    const TStateRow rows[] = {
        {0, true},   {5, true},    {100, true}, {111, true},   {1, false},
        {99, false}, {112, false}, {-1, false}, {1000, false},
    };
    for (const TStateRow& row : rows) EXPECT_EQ(states.Contains(row.number), row.member) << row.number;
    states.Exclude(100);
    // 500 lies outside the range; removing it has to be tolerated just as naming 112 in the list
    // was.
    states.Exclude(500);
    EXPECT_FALSE(states.Contains(100));
    // Counting starts at 0, so a capacity of 112 ends at 111. From here on TFilterTaskStates is
    // checked, while the lines above use TFilterProjectStates.
    EXPECT_EQ(TFilterTaskStates::CapacityCount, 112);
    EXPECT_TRUE(TFilterTaskStates{}.Empty());
    // A set built only from numbers outside the range equals the empty one. The extra parentheses
    // keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((TFilterTaskStates{112, -5}), TFilterTaskStates{});
}

// The handler can only ask for a stop: it sets a flag passed by reference, and the loop that
// reports the progress has to look at it before each further step. Position 0 arrives as rpStart,
// 1 to 3 as rpProgress; at 3 the flag is set, so position 4 is not reported.
TEST(HLIncludesEnums, ProgressEventCanStopTheOperation) {
    std::vector<int> seen;
    TOnProgressEvent onProgress = [&](void*, TqdHLProgressType type, int position, int maxcount, bool& abortreading,
                                      TqdHLReadProgress state) {
        EXPECT_EQ(type, hlptDelete);
        EXPECT_EQ(maxcount, 10);
        seen.push_back(position);
        if (state == rpProgress && position == 3) abortreading = true;
    };
    // Has to start as false: the handler sets the flag but does not clear it, and a true value
    // would keep the loop from running at all.
    bool abortreading = false;
    for (int i = 0; i < 10 && !abortreading; ++i)
        onProgress(nullptr, hlptDelete, i, 10, abortreading, i == 0 ? rpStart : rpProgress);
    // Position 3 is in the list because the handler records it before it sets the flag.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
}

} // namespace
