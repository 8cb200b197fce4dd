// THLMemTable: rows in memory, walked and changed through the same fields as a query result.
#include "data/HLFuncsDBCoreMemTable.h"

#include "core/HLException.h"
#include "core/HLRunTime.h"

namespace hl {

void THLMemTable::CheckActive() const {
    if (fState == TDataSetState::dsInactive) throw Exception("Cannot perform this operation on a closed dataset");
}

// fRecNo is -1 when there is no current row, and must not be used as an index then.
void THLMemTable::CheckNotEmpty() const {
    if (fRows.empty() || fRecNo < 0) throw Exception("Cannot perform this operation on an empty dataset");
}

void THLMemTable::AddFieldDef(const std::string& name, TFieldType type, int size) {
    if (Active()) throw Exception("Cannot perform this operation on an open dataset");
    for (const auto& d : fFieldDefs)
        if (SameText(d.Name, name)) throw Exception("Duplicate field name '" + name + "'");
    fFieldDefs.push_back(THLMemFieldDef{name, type, size});
}

// Close empties fields and rows, so a second call starts afresh instead of doubling the fields.
// The state is set before First, which raises on a closed table.
void THLMemTable::CreateDataSet() {
    Close();
    for (const auto& d : fFieldDefs) fFields.emplace_back(d.Name, d.DataType, d.Size);
    fState = TDataSetState::dsBrowse;
    First();
}

void THLMemTable::Close() {
    fState = TDataSetState::dsInactive;
    fFields.clear();
    fRows.clear();
    fRecNo = -1;
    fEof = true;
}

// --- rows
// -------------------------------------------------------------------------------------------------------------
void THLMemTable::LoadRow() {
    // Without a current row every field is loaded with null, so no value of an earlier row
    // remains.
    const bool onRow = fRecNo >= 0 && fRecNo < static_cast<int>(fRows.size());
    for (std::size_t i = 0; i < fFields.size(); ++i) {
        fFields[i].SetEditable(false);
        fFields[i].Load(onRow ? fRows[fRecNo][i] : Variant());
    }
}

void THLMemTable::First() {
    CheckActive();
    // A pending change is stored before the move; LoadRow would otherwise overwrite it in the
    // fields.
    Post();
    fRecNo = fRows.empty() ? -1 : 0;
    fEof = fRows.empty();
    LoadRow();
}

void THLMemTable::Next() {
    CheckActive();
    Post();
    // On the last row the position and the fields stay as they are and only fEof changes. Post has
    // to run before this, as it clears fEof and may add a row.
    if (fRecNo + 1 >= static_cast<int>(fRows.size())) {
        fEof = true;
        return;
    }
    ++fRecNo;
    LoadRow();
}

THLDBField& THLMemTable::Fields(int index) {
    CheckFieldIndex(index, FieldCount());
    return fFields[index];
}

// --- editing
// ----------------------------------------------------------------------------------------------------------
void THLMemTable::Edit() {
    CheckActive();
    // A pending new row must stay in dsInsert, or Post would overwrite an existing row instead of
    // adding one.
    if (fState == TDataSetState::dsEdit || fState == TDataSetState::dsInsert) return;
    CheckNotEmpty();
    fState = TDataSetState::dsEdit;
    for (auto& f : fFields) f.SetEditable(true);
}

void THLMemTable::Insert() {
    CheckActive();
    Post();
    // fRecNo keeps pointing at the old row until Post, which lets Cancel return to it.
    fState = TDataSetState::dsInsert;
    for (auto& f : fFields) {
        f.Load(Variant());
        f.SetEditable(true);
    }
}

void THLMemTable::Post() {
    if (fState != TDataSetState::dsEdit && fState != TDataSetState::dsInsert) return;
    std::vector<Variant> values;
    values.reserve(fFields.size());
    // The values are collected before LoadRow, which reloads the fields from the stored row and
    // locks them again.
    for (const auto& f : fFields) values.push_back(f.Value());
    if (fState == TDataSetState::dsInsert) {
        fRows.push_back(std::move(values));
        fRecNo = static_cast<int>(fRows.size()) - 1;
    } else {
        fRows[fRecNo] = std::move(values);
    }
    fState = TDataSetState::dsBrowse;
    fEof = false;
    LoadRow();
}

void THLMemTable::Cancel() {
    if (fState != TDataSetState::dsEdit && fState != TDataSetState::dsInsert) return;
    fState = TDataSetState::dsBrowse;
    LoadRow();
}

void THLMemTable::Delete() {
    CheckActive();
    if (fState == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    // Checked before Cancel and the erase, which needs a valid fRecNo.
    CheckNotEmpty();
    Cancel();
    fRows.erase(fRows.begin() + fRecNo);
    // The following row moves into the freed position and becomes current. Deleting the last of
    // three rows moves fRecNo from 2 to 1; deleting the only row gives -1.
    if (fRecNo >= static_cast<int>(fRows.size())) fRecNo = static_cast<int>(fRows.size()) - 1;
    fEof = fRows.empty();
    LoadRow();
}

} // namespace hl
