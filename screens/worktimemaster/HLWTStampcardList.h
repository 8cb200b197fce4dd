#pragma once
// The stamp-card list (TqdWTTreeStampcards): the editable grid of the cards with ID, number, name, description and
// active flag. "Neu" creates a card at once and opens its number for typing; every cell is written as soon as its
// edit is accepted (the checks and their input messages); a deleted card's number is taken from every user that
// carries it; a card list is imported from a CSV file (the users found by personnel number get the card number,
// lines that cannot be imported are reported by their line number and the rest is imported); the list prints on
// the report engine.
#include "core/HLDateTime.h"
#include "reporting/HLFRReportCreation.h"
#include "reporting/engine/HLRPReport.h"
#include "screens/worktime/HLWTList.h"
#include "screens/worktimemaster/HLWTCellGridKit.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

class THLUserContext;
class THLADConnection;
class THLDataSet;
class THLRPDataset;

enum TqdWTTreeStampcardsPopupmenuCommand : std::uint8_t {
    pmcscNew,
    pmcscEdit,
    pmcscDelete,
    pmcscPrint,
    pmcscImportCSV,
    pmcscFilterStatusOpenPopupmenu,
    pmcscFilterStatusShowAll,
    pmcscFilterStatusActiveOnly,
    pmcscFilterStatusInactiveOnly,
};
enum TqdWTTreeStampcardsFilterStatus : std::uint8_t { hlfsscAll, hlfsscActiveOnly, hlfsscInactiveOnly };
enum TWTStampcardNodeType : std::uint8_t { ntscStampcard = 1 };

struct TStampcardRec {
    std::string stampcard_nr, stampcardname, cardnumber, nodecomment;
    int cardid = 0;
    TDateTime date_created = 0;
    bool active = false;
};
const TStampcardRec* HLStampcardRecOf(const THLTreeNode* node);

THLWTListDescriptor HLWTStampcardsDescriptor();

class THLWTStampcardsList : public IHLListDefinition {
public:
    explicit THLWTStampcardsList(TqdHLListCore& core);
    std::string FilterText;
    TqdWTTreeStampcardsFilterStatus FilterStatus = hlfsscAll;

    THLListSQL BuildSQL(const std::string& stampcard_nr) const;
    std::string GetSQLSortOrder() const;

    void DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore&) override { return BuildSQL(std::string()); }
    void FillNode(TqdHLListCore& core, THLTreeNode& node, THLDataSet& row) override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                          int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& core, const THLTreeNode& node, int column) const override;
    bool ColumnCanHide(const TqdHLListCore&, int column) const override { return column > 1; }
    bool HasFilter() const override { return !FilterText.empty(); }

    static void SetTexts(THLTreeNode& node);

private:
    TqdHLListCore& fCore;
};

// What an import did: cards inserted, users given a card number, and the lines that could not be imported
// ("Zeile <n>: <reason>", n counted from 1).
struct THLStampcardImportResult {
    int Inserted = 0, Assigned = 0;
    std::vector<std::string> Errors;
};
// Imports the lines (";"-separated, double quotes around fields; ID, card number, card name, personnel number): a
// line "ID;..." is the header; a line without a card number is reported; a card number not yet on a live card
// makes a new card; a personnel number above 0 gives the active users with it the card number. Failing lines
// are reported and the others imported.
THLStampcardImportResult HLWTImportStampcards(THLADConnection& connection, const std::vector<std::string>& lines);
// The fields of one line, split at ";" outside double quotes, the quotes removed.
std::vector<std::string> HLWTSplitStampcardLine(const std::string& line);

// The kit's commands with the list's own: the cells edited in place (a new card's number opened for typing), the
// import, the filter by state.
class THLWTStampcardsKit : public THLWTCellGridKit {
public:
    THLWTStampcardsKit(TqdHLListCore& core, THLWTStampcardsList& list, const THLUserContext& user);

    // The import file chosen by the window (empty: cancelled, as it is without a window) and the question of the
    // import.
    std::function<std::string()> ChooseImportFile = [] { return std::string(); };

    bool CheckEnabled(int command) const override;
    bool CheckVisible(int command) const override;
    // Reads the file and imports its lines after the question; the bad lines are shown; the list read again.
    bool ImportCSV(const std::string& file);
    // The list answers no change broadcast.
    void ItemChanged(THLItemType, THLItemChangedState&, const std::string&, const std::string&,
                     const THLItemChangedReceiver*) override {}

protected:
    void AddCommands(THLListCommands& table) override;
    bool Execute(int command, const std::string& key) override;
    bool CellEditable(const TqdHLListCore& core, const THLTreeNode& node, int column) const override;
    bool SetCellText(const THLTreeNode& node, int column, const std::string& text) override;

private:
    bool NewCard(std::string& key);
    THLWTStampcardsList& fList;
};

// The printed card list "Stempelkarten" on the report engine: the card rows in list order as the dataset
// "sqlquery" (stampcard_nr, stampcardname, cardnumber, active, cardid, comment, date_created), and the report with
// the visible columns of "Nummer", "Kartenname", "Aktiv", "Erstellt" and "Beschreibung" in the list's order (the ID
// is not printed); none without rows.
std::shared_ptr<THLRPDataset> HLWTStampcardsPrintDataset(const TqdHLListCore& core);
std::unique_ptr<THLReport> HLWTStampcardsBuildReport(const TqdHLListCore& core, const std::string& title,
                                                     const std::string& templateName,
                                                     const THLFRCreateSettings& settings);

} // namespace hl
