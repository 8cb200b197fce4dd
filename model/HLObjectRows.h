#pragma once
// The field walks between a record value and the current row of a query or dataset, shared by the database and
// the dataset forms of the record mapping. TRow is any row source with FindField(name) -> THLDBField*.
#include "core/HLDateTime.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsScramble.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBCoreTypes.h"
#include "model/HLObjectFields.h"

#include <cmath>
#include <string>
#include <vector>

namespace hl::rows {

// The record field from a column's value as the engine read it (type: the column's type); with take, a text value
// gives its text up to the field (no other field reads it afterwards).
inline void ReadValue(Variant& value, TFieldType type, const THLFieldDef& f, void* record, bool take = false) {
    if (f.Kind == THLFieldKind::Text && f.IsBinary()) {
        const std::string bytes = value.IsNull() ? std::string() : value.AsString();
        f.TextOf(record) = EncodeBytes64(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        return;
    }
    switch (f.Kind) {
    case THLFieldKind::Text:
        if (take)
            HLDBValueTakeStringTo(value, f.TextOf(record));
        else
            HLDBValueAssignStringTo(value, f.TextOf(record));
        break;
    case THLFieldKind::Boolean:
        f.SetOrdinal(record, value.IsNull()                  ? 0
                             : type == TFieldType::ftBoolean ? HLDBValueAsBoolean(value)
                                                             : HLDBValueAsLargeInt(value) != 0);
        break;
    case THLFieldKind::Integer:
    case THLFieldKind::LargeInt:
    case THLFieldKind::Enum:
        f.SetOrdinal(record, value.IsNull() ? 0 : HLDBValueAsLargeInt(value));
        break;
    case THLFieldKind::Currency:
        f.SetFloat(record, value.IsNull() ? 0 : HLDBValueAsCurrency(value).ToDouble());
        break;
    case THLFieldKind::DateTime:
        f.SetFloat(record, value.IsNull() ? 0 : HLDBValueAsDateTime(value));
        break;
    default:
        f.SetFloat(record, value.IsNull() ? 0 : HLDBValueAsFloat(value));
        break;
    }
}

// The record field from its column, as ReadValue; a binary field marks its column as raw bytes.
inline void ReadField(THLDBField& column, const THLFieldDef& f, void* record, bool take = false) {
    if (f.Kind == THLFieldKind::Text && f.IsBinary()) SetBlobFieldBinary(&column);
    ReadValue(column.LoadedValue(), column.DataType(), f, record, take);
}

// The column from the record field.
inline void WriteField(THLDBField& column, const THLFieldDef& f, const void* record) {
    if (f.Kind == THLFieldKind::Text && f.IsBinary()) {
        // A binary field's column holds bytes whatever type the engine reports for it.
        SetBlobFieldBinary(&column);
        const std::vector<std::uint8_t> bytes = DecodeBytes64(f.TextOf(record));
        if (bytes.empty())
            column.Clear();
        else
            column.SetAsBytes(std::string(bytes.begin(), bytes.end()));
        return;
    }
    switch (f.Kind) {
    case THLFieldKind::Text:
        SetFieldStringIfChanged(&column, f.TextOf(record));
        break;
    case THLFieldKind::Boolean:
        if (column.DataType() == TFieldType::ftBoolean)
            column.SetAsBoolean(f.OrdinalOf(record) != 0);
        else
            column.SetAsInteger(f.OrdinalOf(record));
        break;
    case THLFieldKind::Integer:
    case THLFieldKind::LargeInt:
    case THLFieldKind::Enum:
        column.SetAsInteger(f.OrdinalOf(record));
        break;
    case THLFieldKind::Currency:
        column.SetAsCurrency(Currency::FromDouble(f.FloatOf(record)));
        break;
    default: {
        const double v = f.FloatOf(record);
        if (IsDateTimeFieldType(column.DataType()) || f.Kind == THLFieldKind::DateTime) {
            // A zero date-time is no date: NULL.
            if (std::fabs(v) <= 1e-16)
                column.Clear();
            else
                column.SetAsDateTime(v);
        } else {
            column.SetAsFloat(v);
        }
        break;
    }
    }
}

// Every field (listOnly: the in-list writable ones) from the row's column of its name; fields without a column
// keep their values; `_lastread` gets the local now on a whole-record read.
template <class TRow> bool ReadFields(TRow& row, const THLRecordType& type, void* record, bool listOnly) {
    bool any = false;
    for (const THLFieldDef& f : type.Fields) {
        if (f.IsLocal()) {
            if (!listOnly && f.Kind == THLFieldKind::DateTime && SameText(f.Name, "_lastread"))
                f.SetFloat(record, Now());
            continue;
        }
        if (listOnly && (!f.InList() || f.IsReadOnly())) continue;
        THLDBField* column = row.FindField(std::string(f.ColumnName()));
        if (!column) continue;
        ReadField(*column, f, record);
        any = true;
    }
    return any;
}

// Every writable non-local field into the row's column of its name; fields without a column are skipped.
template <class TRow> void WriteFields(TRow& row, const THLRecordType& type, const void* record) {
    for (const THLFieldDef& f : type.Fields) {
        if (f.IsLocal() || f.IsReadOnly()) continue;
        THLDBField* column = row.FindField(std::string(f.ColumnName()));
        if (column) WriteField(*column, f, record);
    }
}

} // namespace hl::rows
