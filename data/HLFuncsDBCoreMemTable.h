#pragma once
// THLMemTable: a dataset whose rows live in memory only, as a synchronising client keeps the tables it receives.
// The field definitions are given first (AddFieldDef), CreateDataSet opens the table empty, and rows are then
// added and changed the way the rows of a query result are: Append or Insert, Edit, field writes, Post, Cancel
// and Delete. Nothing is written anywhere else.
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreTypes.h"

#include <string>
#include <vector>

namespace hl {

// The definition of one column of a THLMemTable.
struct THLMemFieldDef {
    std::string Name;
    TFieldType DataType = TFieldType::ftUnknown;
    int Size = 0; // the length of a text column, 0 for unlimited
};

class THLMemTable : public THLDataSet {
public:
    THLMemTable() = default;

    // --- definitions -----------------------------------------------------------------------------------------
    // Adds a column; raises "Cannot perform this operation on an open dataset" while the table is open and
    // "Duplicate field name '<name>'" for a name already defined (compared without regard to case).
    void AddFieldDef(const std::string& name, TFieldType type, int size = 0);
    const std::vector<THLMemFieldDef>& FieldDefs() const { return fFieldDefs; }

    // --- opening ---------------------------------------------------------------------------------------------
    // Opens the table without rows, with one field for each definition.
    void CreateDataSet();
    // Closes the table; its rows are dropped, the definitions kept.
    void Close();
    bool Active() const override { return fState != TDataSetState::dsInactive; }

    // --- rows ------------------------------------------------------------------------------------------------
    int RecordCount() const override { return static_cast<int>(fRows.size()); }
    bool IsEmpty() const override { return fRows.empty(); }
    bool Eof() const override { return fEof; }
    void First() override;
    void Next() override;

    // --- fields ----------------------------------------------------------------------------------------------
    int FieldCount() const override { return static_cast<int>(fFields.size()); }
    THLDBField& Fields(int index) override;

    // --- editing ---------------------------------------------------------------------------------------------
    TDataSetState State() const override { return fState; }
    // The current row becomes editable; raises on a closed or an empty table.
    void Edit() override;
    // A new row with all fields null; Post adds it at the end and makes it the current row.
    void Insert();
    void Append() override { Insert(); }
    // Stores the fields' values into the row; nothing to do in browse state.
    void Post() override;
    // Drops the pending change and reads the current row again.
    void Cancel() override;
    // Removes the current row (a pending new row is only dropped); raises on a closed or an empty table.
    void Delete();

private:
    void LoadRow();
    void CheckActive() const;
    void CheckNotEmpty() const;

    std::vector<THLMemFieldDef> fFieldDefs;
    TDataSetState fState = TDataSetState::dsInactive;
    std::vector<THLDBField> fFields;
    std::vector<std::vector<Variant>> fRows;
    int fRecNo = -1;
    bool fEof = true;
};

} // namespace hl
