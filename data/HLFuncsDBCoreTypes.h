#pragma once
// Values that travel between the program and its database: the field types of a result, one field of the
// current row with its typed reads and writes, and the bound parameters of a statement. No database library
// type appears here.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "core/HLVariant.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace hl {

// The type of a result column as the database reports it.
enum class TFieldType : std::uint8_t {
    ftUnknown,
    ftString,   // text
    ftMemo,     // long text
    ftInteger,  // 32-bit integer
    ftLargeint, // 64-bit integer
    ftBoolean,
    ftFloat,
    ftCurrency, // fixed-point number with four decimals
    ftDate,
    ftTime,
    ftDateTime,
    ftBlob // raw bytes
};

// True for the date, time and date-time types.
bool IsDateTimeFieldType(TFieldType type);

// The reads of a column (THLDBField) on a value as an engine read it, for a row's values handed on without fields.
std::int64_t HLDBValueAsLargeInt(const Variant& value);
double HLDBValueAsFloat(const Variant& value);
Currency HLDBValueAsCurrency(const Variant& value);
TDateTime HLDBValueAsDateTime(const Variant& value);
bool HLDBValueAsBoolean(const Variant& value);
// The value's text into text, reusing its room; Take gives the value's own text up where it holds one.
void HLDBValueAssignStringTo(const Variant& value, std::string& text);
void HLDBValueTakeStringTo(Variant& value, std::string& text);

// One column of the current row of a query. Reads follow the run-time library's conversions: a null reads as 0,
// false, the empty text or the date-time 0. A date-time is read from a native date-time value, from a number
// (a day serial; Julian day numbers and Unix seconds are recognised by their size) or from a text
// ("yyyy-mm-dd hh:nn:ss.zzz", the ISO forms with "T", or a date text after the format settings).
class THLDBField {
public:
    THLDBField() = default;
    THLDBField(std::string name, TFieldType type, int size = 0) : fName(std::move(name)), fType(type), fSize(size) {}

    const std::string& FieldName() const { return fName; }
    TFieldType DataType() const { return fType; }
    // The declared length of a text column, 0 when unknown or unlimited.
    int Size() const { return fSize; }

    bool IsNull() const { return fValue.IsNull(); }
    // The value as read (blobs as their bytes in a text).
    const Variant& Value() const { return fValue; }

    int AsInteger() const;
    std::int64_t AsLargeInt() const;
    double AsFloat() const;
    Currency AsCurrency() const;
    TDateTime AsDateTime() const;
    bool AsBoolean() const;
    std::string AsString() const;
    // The same text into text, reusing its room.
    void AssignStringTo(std::string& text) const;
    // The text into text, the field's own text given up where it holds one (for a row read once).
    void TakeStringTo(std::string& text);
    // The raw bytes of a blob column (a text column gives its text).
    std::string AsBytes() const;

    // Writes, for a query in edit or insert state; the query writes the changed fields on Post.
    void SetValue(const Variant& value);
    void SetAsInteger(std::int64_t value) { SetValue(Variant(value)); }
    void SetAsFloat(double value) { SetValue(Variant(value)); }
    void SetAsCurrency(Currency value) { SetValue(Variant(value)); }
    void SetAsDateTime(TDateTime value) { SetValue(Variant::FromDateTime(value)); }
    void SetAsBoolean(bool value) { SetValue(Variant(value)); }
    void SetAsString(const std::string& value) { SetValue(Variant(value)); }
    void SetAsBytes(const std::string& bytes);
    void Clear() { SetValue(Variant::Null()); }

    // Set when the field was written since the row was read (or since Insert).
    bool Modified() const { return fModified; }
    // Marks a blob field as raw bytes without character conversion (for stored files).
    void SetBinary(bool binary);
    bool Binary() const { return fType == TFieldType::ftBlob; }

    // --- for the query class ---------------------------------------------------------------------
    void Load(const Variant& value) {
        fValue = value;
        fModified = false;
    }
    void Load(Variant&& value) {
        fValue = std::move(value);
        fModified = false;
    }
    // The value as read, for a reader that takes its text.
    Variant& LoadedValue() { return fValue; }
    void SetFieldName(const std::string& name) { fName = name; }
    void SetReadOnly(bool readOnly) { fReadOnly = readOnly; }
    void SetEditable(bool editable) { fEditable = editable; }

private:
    std::string fName;
    TFieldType fType = TFieldType::ftUnknown;
    int fSize = 0;
    Variant fValue;
    bool fModified = false;
    bool fReadOnly = false;
    bool fEditable = false;
};

// One bound parameter: its name (without the colon), its value and, for raw bytes, the blob type.
struct THLDBParam {
    std::string Name;
    Variant Value;
    TFieldType DataType = TFieldType::ftUnknown; // ftBlob binds the text as raw bytes; ftDateTime a date-time
};

// The parameters of a statement. Named parameters are written ":name" in the SQL text (outside quoted literals);
// every occurrence of a name takes the same value. A name is compared without regard to case.
class THLDBParams {
public:
    THLDBParams() = default;
    // The numbered form: the values bound in order to ":param1", ":param2" ...
    static THLDBParams Numbered(const std::vector<Variant>& values);
    // The named form with text values, in the order given.
    static THLDBParams Texts(std::initializer_list<std::pair<const char*, std::string>> values);

    THLDBParam& Add(const std::string& name, const Variant& value, TFieldType type = TFieldType::ftUnknown);
    // The parameter of that name, added (null) when missing.
    THLDBParam& ParamByName(const std::string& name);
    const THLDBParam* FindParam(const std::string& name) const;
    void SetBytes(const std::string& name, const std::string& bytes) { Add(name, Variant(bytes), TFieldType::ftBlob); }
    void SetDateTime(const std::string& name, TDateTime value) {
        Add(name, Variant::FromDateTime(value), TFieldType::ftDateTime);
    }

    int Count() const { return static_cast<int>(fItems.size()); }
    bool Empty() const { return fItems.empty(); }
    void Clear() { fItems.clear(); }
    const std::vector<THLDBParam>& Items() const { return fItems; }

private:
    std::vector<THLDBParam> fItems;
};

} // namespace hl
