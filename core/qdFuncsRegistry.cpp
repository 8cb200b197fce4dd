#include "core/qdFuncsRegistry.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"

#include <cmath>
#include <optional>

namespace hl {

namespace {

// The error code of a value that is not there (the system's "file not found").
constexpr int kValueNotFoundCode = 2;

void SplitPath(const std::string& path, std::string& keyPath, std::string& valueName) {
    const std::size_t slash = path.find_last_of('\\');
    if (slash == std::string::npos) {
        keyPath.clear();
        valueName = path;
    } else {
        keyPath = path.substr(0, slash);
        valueName = path.substr(slash + 1);
    }
}

std::string ProgramName() {
    return ChangeFileExt(ExtractFileName(GetProgramFileName()), "");
}

std::string UserPath(const std::string& section, const std::string& name) {
    return "Software\\" + ProgramName() + "\\" + section + "\\" + name;
}

[[noreturn]] void InvalidType(const std::string& valueName) {
    throw ERegistryException("Invalid data type for '" + valueName + "'");
}

bool IsNumber(const THLRegistryValue& v) {
    return v.Type == THLRegistryValueType::Integer || v.Type == THLRegistryValueType::Boolean;
}

bool IsDouble(const THLRegistryValue& v) {
    return v.Type == THLRegistryValueType::Float || v.Type == THLRegistryValueType::DateTime;
}

} // namespace

TypedSettingValue ReadRegistryValue(const std::string& section, const std::string& name,
                                    const TypedSettingValue& fallback) {
    return RegReadVariant(THLRegistryRoot::CurrentUser, UserPath(section, name), fallback);
}

void WriteRegistryValue(const std::string& section, const std::string& name, const TypedSettingValue& value) {
    RegWriteVariant(THLRegistryRoot::CurrentUser, UserPath(section, name), value);
}

TypedSettingValue RegReadVariant(THLRegistryRoot root, const std::string& path, const TypedSettingValue& fallback) {
    TypedSettingValue result = fallback;
    std::string keyPath, valueName;
    SplitPath(path, keyPath, valueName);
    const IHLRegistryStore& store = HLRegistryStore();
    if (!store.KeyExists(root, keyPath)) return result;
    const std::optional<THLRegistryValue> stored = store.ReadValue(root, keyPath, valueName);
    if (!stored) return result;
    switch (fallback.Kind()) {
    case VariantKind::Integer:
        if (!IsNumber(*stored)) InvalidType(valueName);
        result = Variant(stored->Int);
        break;
    case VariantKind::Boolean:
        if (!IsNumber(*stored)) InvalidType(valueName);
        result = Variant(stored->Int != 0);
        break;
    case VariantKind::Float:
        if (!IsDouble(*stored)) InvalidType(valueName);
        result = Variant(stored->Number);
        break;
    case VariantKind::DateTime:
        if (!IsDouble(*stored)) InvalidType(valueName);
        result = Variant::FromDateTime(stored->Number);
        break;
    case VariantKind::Currency:
        if (stored->Type != THLRegistryValueType::Currency) InvalidType(valueName);
        result = Variant(Currency::FromRaw(stored->Int));
        break;
    case VariantKind::Text:
        if (stored->Type != THLRegistryValueType::Text) InvalidType(valueName);
        result = Variant(stored->Text);
        break;
    case VariantKind::Null:
        break;
    }
    return result;
}

bool RegWriteVariant(THLRegistryRoot root, const std::string& path, const TypedSettingValue& value) {
    std::string keyPath, valueName;
    SplitPath(path, keyPath, valueName);
    IHLRegistryStore& store = HLRegistryStore();
    std::optional<THLRegistryValue> stored;
    switch (value.Kind()) {
    case VariantKind::Integer:
        stored = THLRegistryValue::Integer(value.AsInteger());
        break;
    case VariantKind::Boolean:
        stored = THLRegistryValue::Boolean(value.AsBoolean());
        break;
    case VariantKind::Float:
        stored = THLRegistryValue::Float(value.AsFloat());
        break;
    case VariantKind::DateTime:
        stored = THLRegistryValue::DateTime(value.AsDateTime());
        break;
    case VariantKind::Currency:
        stored = THLRegistryValue::CurrencyRaw(value.AsCurrency().Raw());
        break;
    case VariantKind::Text:
        stored = THLRegistryValue::String(value.AsString());
        break;
    case VariantKind::Null:
        break;
    }
    if (!stored) return store.CreateKey(root, keyPath);
    return store.WriteValue(root, keyPath, valueName, *stored);
}

std::string RegReadString(THLRegistryRoot root, const std::string& path) {
    std::string keyPath, valueName;
    SplitPath(path, keyPath, valueName);
    const std::optional<THLRegistryValue> stored = HLRegistryStore().ReadValue(root, keyPath, valueName);
    if (!stored) return {};
    if (stored->Type != THLRegistryValueType::Text) InvalidType(valueName);
    return stored->Text;
}

void RegReadMultiString(THLRegistryRoot root, const std::string& keyPath, const std::string& valueName,
                        std::vector<std::string>& list) {
    list.clear();
    const IHLRegistryStore& store = HLRegistryStore();
    if (!store.KeyExists(root, keyPath)) return;
    const std::optional<THLRegistryValue> stored = store.ReadValue(root, keyPath, valueName);
    if (!stored)
        throw ERegistryException(Format("Cannot Read MULTI_SZ Value from Registry/Kann den MULTI_SZ Wert nicht aus "
                                        "der Registry lesen...\r\nError code: %d",
                                        kValueNotFoundCode));
    if (stored->Type != THLRegistryValueType::MultiText)
        throw ERegistryException("Stringlist expected/ String Liste erwartet...");
    list = stored->Texts;
}

std::string ReadWindowsNTValue(const std::string& valueName) {
    static const std::string key = "Software\\Microsoft\\Windows NT\\CurrentVersion";
    if (!HLRegistryStore().KeyExists(THLRegistryRoot::LocalMachine, key)) return {};
    return RegReadString(THLRegistryRoot::LocalMachine, key + "\\" + valueName);
}

} // namespace hl
