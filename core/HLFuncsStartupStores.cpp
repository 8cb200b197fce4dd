// Connects the helpers that keep per-user values (the debug log's folder, the "don't show again" answers of the
// message dialogs) to the per-user registry settings of the running program.
#include "core/HLFuncsStartup.h"
#include "core/qdFuncsLog.h"
#include "core/qdFuncsRegistry.h"
#include "core/qdHLDialogsExtInteraction.h"

#include <memory>

namespace hl {

namespace {

// Dialog answers kept as per-user registry values. A value of another type, or a store that cannot be read,
// counts as missing; a failed write is logged and otherwise ignored (the dialog simply shows again).
class THLRegistryDialogSettingsStore : public THLDialogSettingsStore {
public:
    bool ReadBool(const std::string& section, const std::string& name, bool fallback) override {
        try {
            return ReadRegistryValue(section, name, TypedSettingValue(fallback)).AsBoolean();
        } catch (const std::exception&) {
            return fallback;
        }
    }
    int ReadInteger(const std::string& section, const std::string& name, int fallback) override {
        try {
            return static_cast<int>(ReadRegistryValue(section, name, TypedSettingValue(fallback)).AsInteger());
        } catch (const std::exception&) {
            return fallback;
        }
    }
    void WriteBool(const std::string& section, const std::string& name, bool value) override {
        write(section, name, TypedSettingValue(value));
    }
    void WriteInteger(const std::string& section, const std::string& name, int value) override {
        write(section, name, TypedSettingValue(value));
    }

private:
    static void write(const std::string& section, const std::string& name, const TypedSettingValue& value) {
        try {
            WriteRegistryValue(section, name, value);
        } catch (const std::exception& e) {
            WriteLogLine("Could not store the dialog setting " + section + "\\" + name + ": " + e.what());
        }
    }
};

std::string readLogSetting(const std::string& section, const std::string& name, const std::string& fallback) {
    try {
        return ReadRegistryValue(section, name, TypedSettingValue(fallback)).AsString();
    } catch (const std::exception&) {
        return fallback;
    }
}

} // namespace

void HLInstallPerUserStores() {
    SetLogUserSettingReader(readLogSetting);
    HLSetDialogSettingsStore(std::make_shared<THLRegistryDialogSettingsStore>());
}

} // namespace hl
