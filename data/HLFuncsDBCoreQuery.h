#pragma once
// THLADQuery: a query on a THLADConnection. Open reads the rows of its SQL text with the bound parameters
// (paging by skip and max); the rows are then walked with First/Next/Eof and read through typed fields. The
// result of a select from one table is editable: Edit/Insert/Append, field writes, Post (an UPDATE of the
// changed fields by the row's key, an INSERT of the written fields) and Delete (a DELETE by the key). The key
// is the table's primary key from the database catalogue, else the row's read values.
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreTypes.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace hl {

// The number of THLADQuery objects created and not yet destroyed.
extern std::atomic<int> HLDBLiveQueryCount;

class THLADQuery : public THLDataSet {
public:
    // Create (owner): no connection yet.
    THLADQuery();
    // Create (owner, CreateConnection): with the flag a new connection owned by the query, given its settings
    // by THLADConnection::ReadSettings (no file, no pooling).
    explicit THLADQuery(bool createConnection);
    // Create (owner, adc): the given connection (may be null).
    explicit THLADQuery(THLADConnection* connection);
    ~THLADQuery() override;
    THLADQuery(const THLADQuery&) = delete;
    THLADQuery& operator=(const THLADQuery&) = delete;

    THLADConnection* Connection() const { return fConnection; }
    void SetConnection(THLADConnection* connection);
    // The parameter text of the owned or given connection := the program's configuration of the file.
    bool ReadSettings(const std::string& iniFileName);

    bool ReadSettingsFromIni = false;
    bool CreateNewConnection = false;

    // --- SQL and parameters ----------------------------------------------------------------------------
    std::string SQL;
    THLDBParams Params;
    THLDBParam& ParamByName(const std::string& name) { return Params.ParamByName(name); }
    // Paging: skip that many rows, then read at most max (0: all).
    int FetchSkip = 0;
    int FetchMax = 0;
    // The rows are read once, forward (First, then Next): each row's values move into the fields instead of being
    // copied, and the result cannot be edited or walked back. Set before Open.
    bool ReadOnce = false;

    // --- opening -------------------------------------------------------------------------------------------
    // Runs the SQL text (macros and escapes replaced for the kind, once, just before it runs) and reads the
    // result; a closed connection is opened first. Raises
    // "Database not connected" without an open connection and EHLDBEngineError for the engine's failures.
    void Open();
    // Opens the result for a new row to be appended: on PostgreSQL and SQLite, where the same text was opened
    // this way before (on a connection of the same kind, since the program last changed the schema), its columns
    // are taken as they were then and the result is empty, without a statement; otherwise as Open.
    void OpenForNewRow();
    // Runs the SQL text as Open does, but hands the rows on one by one as the engine reads them, without keeping
    // them: before each call of eachRow the fields hold the row (moved into them); eachRow returns false to stop.
    // The query is closed afterwards. For results too large to be held whole.
    void OpenEach(const std::function<bool()>& eachRow);
    // The same with each row's values handed to eachRow as the engine read them, in the order of the fields, which
    // name and type the columns but hold no value: eachRow may take the values' texts; the values' room is the
    // engine's for the next row.
    void OpenEachRow(const std::function<bool(std::vector<Variant>& values)>& eachRow);
    void Close();
    bool Active() const override { return fState != TDataSetState::dsInactive; }
    // Runs the SQL text as a statement without result rows; returns the affected row count.
    std::int64_t ExecSQL();
    std::int64_t RowsAffected() const { return fRowsAffected; }
    // The SQL text as the engine ran it (after the macro replacement and the kind's rewrites).
    const std::string& EngineSQL() const { return fEngineSQL; }

    // --- rows ------------------------------------------------------------------------------------------------
    int RecordCount() const override { return static_cast<int>(fRows.size()); }
    bool IsEmpty() const override { return fRows.empty(); }
    bool Eof() const override { return fEof; }
    bool Bof() const { return fBof; }
    int RecNo() const { return fRecNo + 1; } // 1-based; 0 on an empty result
    void First() override;
    void Next() override;
    void Prior();
    void Last();
    // Goes to row recNo (1-based).
    void SetRecNo(int recNo);

    // --- fields ----------------------------------------------------------------------------------------------
    int FieldCount() const override { return static_cast<int>(fFields.size()); }
    THLDBField& Fields(int index) override;
    // By an index of the names, made on the first look-up after opening. FieldByName comes from THLDataSet.
    THLDBField* FindField(const std::string& name) override;
    std::vector<std::string> FieldNames() const;

    // --- editing ---------------------------------------------------------------------------------------------
    TDataSetState State() const override { return fState; }
    // The table that Post and Delete write; taken from the SQL text of a one-table select when empty.
    std::string UpdateTableName;
    // The key columns; the table's primary key when empty.
    std::vector<std::string> KeyFields;
    void Edit() override;
    void Insert();
    void Append() override { Insert(); }
    void Post() override;
    // Post of an appended row inserts nothing where a row of the same key is there (on PostgreSQL and SQLite, in
    // the insert itself; elsewhere the insert fails as without it): RowsAffected tells which.
    bool InsertOnlyNew = false;
    void Cancel() override;
    void Delete();

private:
    void LoadRow();
    void StoreRow();
    void ResolveUpdateTable();
    void CheckActive() const;

    THLADConnection* fConnection = nullptr;
    std::unique_ptr<THLADConnection> fOwnedConnection;
    TDataSetState fState = TDataSetState::dsInactive;
    std::vector<THLDBField> fFields;
    // The position of each field name in upper case (the first of equal names); empty until FindField needs it.
    std::unordered_map<std::string, int> fFieldIndex;
    std::vector<std::vector<Variant>> fRows;
    // The texts date-time cells were read from, where the engine gave them (dbengine::TResult::ReadTexts).
    std::vector<std::map<int, std::string>> fReadTexts;
    std::vector<Variant> fInsertRow;
    int fRecNo = -1;
    // The row whose values the fields hold (ReadOnce).
    int fLoadedRow = -1;
    bool fEof = true;
    bool fBof = true;
    std::int64_t fRowsAffected = 0;
    std::string fEngineSQL;
    std::string fResolvedTable;
    std::vector<std::string> fResolvedKeys;
};

} // namespace hl
