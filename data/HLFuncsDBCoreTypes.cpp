// Typed reads and writes of a field and the parameter lists of statements.
#include "data/HLFuncsDBCoreTypes.h"

#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreEngine.h"

#include <cctype>
#include <cmath>

namespace hl {

// Converts database values held in a Variant to typed results and keeps the parameters bound to a
// statement. The null, number, date and boolean rules sit in the HLDBValueAs functions, and the
// matching THLDBField reads pass their stored value to them, so fields and loose row values
// convert alike. Field writes go through SetValue, which checks the edit state and sets the
// modified mark. The parameter builders go through Add and ParamByName, so a name given twice
// keeps one entry with the latest value.
bool IsDateTimeFieldType(TFieldType type) {
    return type == TFieldType::ftDate || type == TFieldType::ftTime || type == TFieldType::ftDateTime;
}

namespace {} // namespace

// Null gives 0, but a text has to be an integer from end to end; empty text, stray characters and
// values beyond 64 bits raise EConvertError.
std::int64_t HLDBValueAsLargeInt(const Variant& value) {
    if (value.IsNull()) return 0;
    if (value.Kind() == VariantKind::Text) {
        // integer texts of the database are written with a full stop or none
        const std::string t = Trim(value.AsString());
        try {
            std::size_t used = 0;
            const long long v = std::stoll(t, &used);
            // stoll stops at the first character it cannot use, so "12abc" gives 12 with used = 2
            // against a size of 5 and ends in the error below.
            if (used == t.size()) return v;
        } catch (...) {
        }
        throw EConvertError("'" + t + "' is not a valid integer value");
    }
    return value.AsInteger();
}

double HLDBValueAsFloat(const Variant& value) {
    if (value.IsNull()) return 0;
    if (value.Kind() == VariantKind::Text) {
        const std::string t = Trim(value.AsString());
        try {
            std::size_t used = 0;
            const double v = std::stod(t, &used);
            // A text read only in part is not accepted here: for "1,5" the parse can stop after
            // "1", and the text then goes to the Variant's own conversion.
            if (used == t.size()) return v;
        } catch (...) {
        }
        return value.AsFloat(); // the format settings' separator
    }
    return value.AsFloat();
}

// Currency and integer values are taken over without passing through a double, which could not
// hold every large amount exactly. Texts and floats do take that way.
Currency HLDBValueAsCurrency(const Variant& value) {
    if (value.IsNull()) return Currency();
    if (value.Kind() == VariantKind::Currency) return value.AsCurrency();
    if (value.Kind() == VariantKind::Integer) return Currency::FromInt(value.AsInteger());
    return Currency::FromDouble(HLDBValueAsFloat(value));
}

TDateTime HLDBValueAsDateTime(const Variant& value) {
    switch (value.Kind()) {
    case VariantKind::Null:
        return 0;
    case VariantKind::DateTime:
        return value.AsFloat();
    case VariantKind::Integer:
    case VariantKind::Float:
    case VariantKind::Currency:
        return dbengine::NumberToDateTime(value.AsFloat());
    case VariantKind::Text: {
        const std::string t = value.AsString();
        TDateTime result;
        // The stored form is tried before the number, and the number counts only if it uses up the
        // whole text: stod reads just 2024 from "2024-01-31", 4 of 10 characters. What neither
        // accepts goes to StrToDateTime.
        if (dbengine::ParseStoredDateTime(t, result)) return result;
        try {
            std::size_t used = 0;
            const std::string trimmed = Trim(t);
            const double v = std::stod(trimmed, &used);
            if (used == trimmed.size()) return dbengine::NumberToDateTime(v);
        } catch (...) {
        }
        return StrToDateTime(t);
    }
    default:
        return value.AsDateTime();
    }
}

bool HLDBValueAsBoolean(const Variant& value) {
    if (value.IsNull()) return false;
    if (value.Kind() == VariantKind::Text) {
        const std::string t = Trim(value.AsString());
        if (SameText(t, "true") || t == "t" || SameText(t, "yes")) return true;
        // Empty text has to be caught here, because the integer read below raises an error for it.
        // Other texts count as numbers: "2" is true, "0" is false.
        if (SameText(t, "false") || t == "f" || SameText(t, "no") || t.empty()) return false;
        return HLDBValueAsLargeInt(value) != 0;
    }
    return value.AsBoolean();
}

void HLDBValueAssignStringTo(const Variant& value, std::string& text) {
    if (const std::string* own = value.Text())
        text.assign(*own);
    else if (value.IsNull())
        text.clear();
    else
        text = value.AsString();
}

void HLDBValueTakeStringTo(Variant& value, std::string& text) {
    if (std::string* own = value.MutableText())
        text.swap(*own);
    else
        HLDBValueAssignStringTo(value, text);
}

int THLDBField::AsInteger() const {
    return static_cast<int>(AsLargeInt());
}

std::int64_t THLDBField::AsLargeInt() const {
    return HLDBValueAsLargeInt(fValue);
}

double THLDBField::AsFloat() const {
    return HLDBValueAsFloat(fValue);
}

Currency THLDBField::AsCurrency() const {
    return HLDBValueAsCurrency(fValue);
}

TDateTime THLDBField::AsDateTime() const {
    return HLDBValueAsDateTime(fValue);
}

bool THLDBField::AsBoolean() const {
    return HLDBValueAsBoolean(fValue);
}

std::string THLDBField::AsString() const {
    if (fValue.IsNull()) return std::string();
    return fValue.AsString();
}

void THLDBField::AssignStringTo(std::string& text) const {
    HLDBValueAssignStringTo(fValue, text);
}

void THLDBField::TakeStringTo(std::string& text) {
    HLDBValueTakeStringTo(fValue, text);
}

std::string THLDBField::AsBytes() const {
    if (fValue.IsNull()) return std::string();
    return fValue.AsString(); // every engine hands binary columns over as their bytes
}

void THLDBField::SetValue(const Variant& value) {
    // Both checks come before the assignment, so a refused write leaves the value and the modified
    // mark as they were. Writing an equal value still marks the field as modified.
    if (!fEditable) throw Exception("Dataset not in edit or insert mode");
    if (fReadOnly) throw Exception("Field '" + fName + "' cannot be modified");
    fValue = value;
    fModified = true;
}

void THLDBField::SetAsBytes(const std::string& bytes) {
    SetValue(Variant(bytes));
}

void THLDBField::SetBinary(bool binary) {
    if (binary)
        fType = TFieldType::ftBlob;
    else if (fType == TFieldType::ftBlob)
        fType = TFieldType::ftMemo;
}

THLDBParams THLDBParams::Numbered(const std::vector<Variant>& values) {
    THLDBParams params;
    for (std::size_t i = 0; i < values.size(); ++i) params.Add("param" + std::to_string(i + 1), values[i]);
    return params;
}

THLDBParams THLDBParams::Texts(std::initializer_list<std::pair<const char*, std::string>> values) {
    THLDBParams params;
    for (const auto& [name, value] : values) params.Add(name, Variant(value));
    return params;
}

// An existing parameter has its type replaced as well: adding it again without a type sets it back
// to ftUnknown.
THLDBParam& THLDBParams::Add(const std::string& name, const Variant& value, TFieldType type) {
    THLDBParam& p = ParamByName(name);
    p.Value = value;
    p.DataType = type;
    return p;
}

// ":ID" and "id" find the same entry, which keeps the spelling it was first added with. The
// reference points into the vector, so adding another name can invalidate it.
THLDBParam& THLDBParams::ParamByName(const std::string& name) {
    const std::string bare = !name.empty() && name[0] == ':' ? name.substr(1) : name;
    for (auto& p : fItems)
        if (SameText(p.Name, bare)) return p;
    fItems.push_back(THLDBParam{bare, Variant(), TFieldType::ftUnknown});
    return fItems.back();
}

// Unlike ParamByName this adds nothing and returns null for an unknown name. The pointer is good
// only until the list changes.
const THLDBParam* THLDBParams::FindParam(const std::string& name) const {
    const std::string bare = !name.empty() && name[0] == ':' ? name.substr(1) : name;
    for (const auto& p : fItems)
        if (SameText(p.Name, bare)) return &p;
    return nullptr;
}

} // namespace hl
