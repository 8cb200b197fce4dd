#pragma once
// The sync-client list without widgets: one row per user device set up to synchronise (syncclients joined with
// users), optionally with the last ten runs of each client beneath it (syncruns), the statement per set of
// columns and filters, the cell texts, which commands are usable, and the commands that change the database
// (activate, deactivate, new or removed activation code, removed runs, the client's soft delete with the removal of
// its runs and their logs). Every value from outside is a bound parameter.
#include "core/HLDateTime.h"
#include "core/HLIncludesEnums.h"
#include "data/HLFuncsDBCoreTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLDataSet;
class TqdMemIniFile;
class THLUserContext;

enum TqdHLTreeSyncClientsPopupmenuCommand {
    pmcscNew = 0,
    pmcscDelete,
    pmcscPrint,
    pmcscEditUser,
    pmcscExpandAll,
    pmcscCollapseAll,
    pmcscRemoveSyncRun,
    pmcscRemoveAllSyncRuns,
    pmcscFilterOpenPopupmenu,
    pmcscFilterShowAll,
    pmcscFilterOkOnly,
    pmcscFilterErrorsOnly,
    pmcscFilterErrorsAndWarningsOnly,
    pmcscActivate,
    pmcscDeactivate,
    pmcscGenerateActivationcode,
    pmcscRemoveActivationcode,
    pmcscSendEmail,
    pmcscResendActivationFile
};

enum TqdHLTreeSyncClientsColumn {
    hlcolscActive = 0,
    hlcolscLastSyncDate,
    hlcolscPersnr,
    hlcolscLastname,
    hlcolscFirstname,
    hlcolscShortcut,
    hlcolscEmail,
    hlcolscActivationCode,
    hlcolscSyncClient_Nr,
    hlcolscLoginmode
};
using TqdHLTreeSyncClientsColumns = std::uint32_t; // bit n: column n
inline constexpr TqdHLTreeSyncClientsColumns kHLSyncClientsColumnsDefault = 511;
constexpr TqdHLTreeSyncClientsColumns HLSyncColumnBit(TqdHLTreeSyncClientsColumn column) {
    return 1u << static_cast<unsigned>(column);
}

enum THLSyncRunFilterState { hlscfsAll = 0, hlscfsOkOnly, hlscfsErrorsOnly, hlscfsErrorsAndWarningsOnly };

// One node: a client (Kind 0) or a run (Kind 2).
struct TSyncClientRec {
    std::uint8_t Kind = 0;
    std::string SyncClient_Nr, SyncRun_Nr, User_Nr;
    TDateTime LastSyncDate = 0; // UTC
    std::string Email, Lastname, Firstname, Title, Nickname, Shortcut;
    int Persnr = 0;
    std::string ActivationCode;
    bool IsActive = true;
    int Loginmode = 0;
    TDateTime TimeStart = 0, TimeEnd = 0; // UTC
    TDateTime SyncRangeStart = 0, SyncRangeEnd = 0;
    std::string AppName, AppVersion;
    int Warnings = 0, Errors = 0, RecordsReceived = 0, RecordsSent = 0;
    std::vector<TSyncClientRec> Runs; // of a client
    int ChildCount() const { return static_cast<int>(Runs.size()); }
};

// Whose clients the list shows.
struct THLSyncClientsVisibility {
    const THLUserContext* User = nullptr; // the logged-in user; null: every client
    TqdHLVisibilityMode Mode = hlvmAll;
    bool WorkgroupsActive = false;
};

// What the enabled rules of the commands need to know of the whole list.
struct THLSyncClientsListState {
    bool HasNodes = false;    // some node is listed
    bool HasChildren = false; // some client has runs beneath it
    bool HasExpanded = false; // some node is expanded
};

// A client node's record from a row of the clients' statement (BuildSQL); without runs.
TSyncClientRec HLSyncClientFromRow(THLDataSet& row);

struct THLSyncClientsStatement {
    std::string SQL;
    THLDBParams Params;
};

class THLSyncClientList {
public:
    explicit THLSyncClientList(THLADConnection& connection) : fConnection(connection) {}

    TqdHLTreeSyncClientsColumns ColumnsAvailable = kHLSyncClientsColumnsDefault;
    bool ShowSyncRuns = false; // hloescShowSyncRuns
    bool GroupByUser = false;  // hlgbscUser: no runs
    std::string MasterUser_Nr;
    std::string FilterUsername;
    THLSyncRunFilterState FilterState = hlscfsAll;
    THLSyncClientsVisibility Visibility;
    bool ReadOnly = false;

    // The statement of the clients (of one client when given).
    THLSyncClientsStatement BuildSQL(const std::string& syncClientNr = std::string()) const;
    // The statement of a client's runs, narrowed by FilterState.
    THLSyncClientsStatement BuildRunsSQL(const std::string& syncClientNr) const;
    // Reads the clients (and their runs); false when a statement failed.
    bool Read();
    // The client's last ten runs by FilterState (none unless ShowSyncRuns is set and GroupByUser is not); raises
    // when the statement fails.
    void ReadRuns(TSyncClientRec& client) const;
    const std::vector<TSyncClientRec>& Clients() const { return fClients; }
    // The clients as a list that reads them itself shows them.
    void SetClients(std::vector<TSyncClientRec> clients) { fClients = std::move(clients); }
    const TSyncClientRec* FindByNr(const std::string& syncClientNr) const;

    // --- commands that change the database (true when the statement ran) ----------------------------------
    bool SetActive(const std::string& syncClientNr, bool active);
    // A new code of five digits 1 to 9, stored with the client; empty when the statement failed.
    std::string GenerateActivationCode(const std::string& syncClientNr);
    bool RemoveActivationCode(const std::string& syncClientNr);
    bool RemoveSyncRun(const std::string& syncRunNr);
    bool RemoveAllSyncRuns(const std::string& syncClientNr);
    // The client's row marked deleted, its runs and their log lines removed; the user row stays.
    bool DeleteByNrInDB(const std::string& syncClientNr);

    // Whether a command can run for the focused node (null: nothing focused).
    bool CheckEnabled(int command, const TSyncClientRec* focused, bool rightHeld) const;
    // The same for the nodes of a list that shows the rows (the state of its nodes rather than of Clients()).
    bool CheckEnabled(int command, const TSyncClientRec* focused, bool rightHeld,
                      const THLSyncClientsListState& state) const;

private:
    bool Exec(const std::string& sql, const THLDBParams& params);
    // The statements in order in one transaction, each only when the one before succeeded.
    bool ExecAll(const std::vector<std::string>& statements, const THLDBParams& params);
    THLADConnection& fConnection;
    std::vector<TSyncClientRec> fClients;
};

// The list's key: its user parameters are in the section "TreeOptions_" + it.
inline constexpr const char* kHLSyncClientsTreeGuid = "{5C0E2B1A-7D43-4F2E-9B61-3A8D0C7E4F12}";

// The order of two nodes sorted by a header column: the personnel number numerically, last name, first name, user
// name, e-mail and activation code by text (compareText: the user's locale), every other column by the whole days
// between the last synchronisations. Negative, 0 or positive.
int HLCompareSyncClients(const TSyncClientRec& a, const TSyncClientRec& b, TqdHLTreeSyncClientsColumn column,
                         const std::function<int(const std::string&, const std::string&)>& compareText);

// What the list keeps in the user's parameters: "FilterState" (0 to 3, another value reads as 0) and the expanded
// nodes ("ExpandState": the clients and runs expanded and the selected client when the list was last read).
struct THLSyncClientsParams {
    THLSyncRunFilterState FilterState = hlscfsAll;
    std::vector<std::string> Expanded;
};
THLSyncClientsParams HLReadSyncClientsParams(const TqdMemIniFile& store);
void HLWriteSyncClientsParams(TqdMemIniFile& store, const THLSyncClientsParams& params);

// The caption of a column.
std::string HLSyncClientColumnCaption(TqdHLTreeSyncClientsColumn column);
// The text of a client node in a column.
std::string HLSyncClientCellText(const TSyncClientRec& client, TqdHLTreeSyncClientsColumn column);
// The text of a run node (in the first visible column) and its small second text.
std::string HLSyncRunText(const TSyncClientRec& run);
// The statement that shows a run's log lines in the SQL console or on the clipboard; empty for a text that is not
// a record key.
std::string HLSyncLogSQL(const std::string& syncRunNr);
std::string HLSyncRunSecondText(const TSyncClientRec& run);

} // namespace hl
