#pragma once
// THLDataSet: the rows and fields that a record copies its values from and to, whatever holds them: the result
// of a query or a table kept in memory. A walk goes First, reads or writes Fields while not Eof, and Next; a
// change is Edit (or Append), field writes, and Post or Cancel.
#include "data/HLFuncsDBCoreTypes.h"

#include <cstdint>
#include <string>

namespace hl {

enum class TDataSetState : std::uint8_t { dsInactive, dsBrowse, dsEdit, dsInsert };

class THLDataSet {
public:
    virtual ~THLDataSet() = default;

    // --- rows ------------------------------------------------------------------------------------------------
    virtual bool Active() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual int RecordCount() const = 0;
    virtual bool Eof() const = 0;
    virtual void First() = 0;
    virtual void Next() = 0;

    // --- fields of the current row -------------------------------------------------------------------------
    virtual int FieldCount() const = 0;
    // Raises "List index out of bounds (<index>)" outside 0 .. FieldCount() - 1.
    virtual THLDBField& Fields(int index) = 0;
    // The field of that name (compared without regard to case; the first of equal names); null when there is none.
    virtual THLDBField* FindField(const std::string& name);
    // Raises "Field '<name>' not found" when there is no such field.
    THLDBField& FieldByName(const std::string& name);

    // --- editing ---------------------------------------------------------------------------------------------
    // Fields accept writes only in the edit and insert states ("Dataset not in edit or insert mode").
    virtual TDataSetState State() const = 0;
    virtual void Edit() = 0;
    virtual void Append() = 0;
    virtual void Post() = 0;
    virtual void Cancel() = 0;

protected:
    THLDataSet() = default;
    THLDataSet(const THLDataSet&) = default;
    THLDataSet& operator=(const THLDataSet&) = default;

    // Raises the out-of-bounds error of Fields for an index outside 0 .. count - 1.
    static void CheckFieldIndex(int index, int count);
};

} // namespace hl
