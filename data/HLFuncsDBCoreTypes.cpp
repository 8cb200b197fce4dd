// Typed reads and writes of a field and the parameter lists of statements.
#include "data/HLFuncsDBCoreTypes.h"

#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreEngine.h"

#include <cctype>
#include <cmath>

namespace hl {

bool IsDateTimeFieldType(TFieldType type) {
    return type == TFieldType::ftDate || type == TFieldType::ftTime || type == TFieldType::ftDateTime;
}

namespace {} // namespace

int THLDBField::AsInteger() const {
    return static_cast<int>(AsLargeInt());
}

std::int64_t THLDBField::AsLargeInt() const {
    if (fValue.IsNull()) return 0;
    if (fValue.Kind() == VariantKind::Text) {
        // integer texts of the database are written with a full stop or none
        const std::string t = Trim(fValue.AsString());
        try {
            std::size_t used = 0;
            const long long v = std::stoll(t, &used);
            if (used == t.size()) return v;
        } catch (...) {
        }
        throw EConvertError("'" + t + "' is not a valid integer value");
    }
    return fValue.AsInteger();
}

double THLDBField::AsFloat() const {
    if (fValue.IsNull()) return 0;
    if (fValue.Kind() == VariantKind::Text) {
        const std::string t = Trim(fValue.AsString());
        try {
            std::size_t used = 0;
            const double v = std::stod(t, &used);
            if (used == t.size()) return v;
        } catch (...) {
        }
        return fValue.AsFloat(); // the format settings' separator
    }
    return fValue.AsFloat();
}

Currency THLDBField::AsCurrency() const {
    if (fValue.IsNull()) return Currency();
    if (fValue.Kind() == VariantKind::Currency) return fValue.AsCurrency();
    if (fValue.Kind() == VariantKind::Integer) return Currency::FromInt(fValue.AsInteger());
    return Currency::FromDouble(AsFloat());
}

TDateTime THLDBField::AsDateTime() const {
    switch (fValue.Kind()) {
    case VariantKind::Null:
        return 0;
    case VariantKind::DateTime:
        return fValue.AsFloat();
    case VariantKind::Integer:
    case VariantKind::Float:
    case VariantKind::Currency:
        return dbengine::NumberToDateTime(fValue.AsFloat());
    case VariantKind::Text: {
        const std::string t = fValue.AsString();
        TDateTime result;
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
        return fValue.AsDateTime();
    }
}

bool THLDBField::AsBoolean() const {
    if (fValue.IsNull()) return false;
    if (fValue.Kind() == VariantKind::Text) {
        const std::string t = Trim(fValue.AsString());
        if (SameText(t, "true") || t == "t" || SameText(t, "yes")) return true;
        if (SameText(t, "false") || t == "f" || SameText(t, "no") || t.empty()) return false;
        return AsLargeInt() != 0;
    }
    return fValue.AsBoolean();
}

std::string THLDBField::AsString() const {
    if (fValue.IsNull()) return std::string();
    return fValue.AsString();
}

void THLDBField::AssignStringTo(std::string& text) const {
    if (const std::string* value = fValue.Text())
        text.assign(*value);
    else
        text = AsString();
}

void THLDBField::TakeStringTo(std::string& text) {
    if (std::string* value = fValue.MutableText())
        text.swap(*value);
    else
        text = AsString();
}

std::string THLDBField::AsBytes() const {
    if (fValue.IsNull()) return std::string();
    return fValue.AsString(); // every engine hands binary columns over as their bytes
}

void THLDBField::SetValue(const Variant& value) {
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

THLDBParam& THLDBParams::Add(const std::string& name, const Variant& value, TFieldType type) {
    THLDBParam& p = ParamByName(name);
    p.Value = value;
    p.DataType = type;
    return p;
}

THLDBParam& THLDBParams::ParamByName(const std::string& name) {
    const std::string bare = !name.empty() && name[0] == ':' ? name.substr(1) : name;
    for (auto& p : fItems)
        if (SameText(p.Name, bare)) return p;
    fItems.push_back(THLDBParam{bare, Variant(), TFieldType::ftUnknown});
    return fItems.back();
}

const THLDBParam* THLDBParams::FindParam(const std::string& name) const {
    const std::string bare = !name.empty() && name[0] == ':' ? name.substr(1) : name;
    for (const auto& p : fItems)
        if (SameText(p.Name, bare)) return &p;
    return nullptr;
}

} // namespace hl
