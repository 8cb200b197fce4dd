// Stored forms of the settings texts.
#include "data/HLConfigStore.h"

namespace hl {

// Converts one setting between its typed value and the form kept in the ini text, choosing the
// conversion by THLSettingType. HLReadSettingValue and HLWriteSettingValue are counterparts, so a
// stored form changed in one switch must change in the other as well. HLSettingWriterKey serves
// the writing side only and returns either its own static spelling or the very pointer it was
// given, so the result may live no longer than the argument.
const char* HLSettingWriterKey(const char* key) {
    static const char* const spellings[] = {
        "BookingArchiveActive", "OrderConfirmation_Title", "CTI_Incoming_Playsound", "TimeWindowFontname",
        "ToDoFontname",         "ToDoDateformat",          "LockWorkStationOnPause", "BackupRechner",
        "BackupRechnerAktiv"};
    for (const char* s : spellings)
        if (SettingNamesEqual(s, key)) return s;
    return key;
}

Variant HLReadSettingValue(const TqdMemIniFile& ini, const char* section, const char* key, THLSettingType type,
                           const Variant& def, const Variant& badText) {
    switch (type) {
    case THLSettingType::Hex:
        // The default is encoded first because the result is decoded in either case; a missing key
        // thus takes the same path as a stored one.
        return Variant(HexToString(ini.ReadString(section, key, StringToHex(def.AsString()))));
    case THLSettingType::Password: {
        // A missing key returns the default as it is, without decryption, while a key stored with
        // empty text gives an empty password.
        if (!ini.ValueExists(section, key)) return def;
        const std::string stored = ini.ReadString(section, key, "");
        return Variant(stored.empty() ? std::string() : HLDecryptPassword(stored));
    }
    case THLSettingType::DateText:
    case THLSettingType::TimeText: {
        const bool date = type == THLSettingType::DateText;
        const TDateTime d = def.IsNull() ? 0 : def.AsFloat();
        // For a missing key the default comes back as text and is parsed again below; a null
        // default counts as 0.
        const std::string text = ini.ReadString(section, key, date ? DateToStr(d) : TimeToStr(d));
        TDateTime value = 0;
        if (date ? TryStrToDate(text, value) : TryStrToTime(text, value)) return Variant::FromDateTime(value);
        return badText;
    }
    default:
        return ini.ReadUserParam(section, key, def);
    }
}

void HLWriteSettingValue(TqdMemIniFile& ini, const char* section, const char* key, THLSettingType type,
                         const Variant& value) {
    switch (type) {
    case THLSettingType::Hex:
        ini.WriteUserParam(section, key, Variant(StringToHex(value.AsString())));
        break;
    case THLSettingType::Password: {
        const std::string plain = value.AsString();
        ini.WriteUserParam(section, key, Variant(plain.empty() ? std::string() : HLEncryptPassword(plain)));
        break;
    }
    case THLSettingType::DateText:
        ini.WriteUserParam(section, key, Variant(DateToStr(value.AsFloat())));
        break;
    case THLSettingType::TimeText:
        ini.WriteUserParam(section, key, Variant(TimeToStr(value.AsFloat())));
        break;
    case THLSettingType::DateTime:
        ini.WriteUserParam(section, key, Variant::FromDateTime(value.AsFloat()));
        break;
    default:
        ini.WriteUserParam(section, key, value);
    }
}

} // namespace hl
