// TConfiguration: storing the per-user settings text and reading and writing its fields.
#include "data/HLConfigUser.h"

#include "core/HLFuncsIni.h"
#include "core/HLFuncsLog.h"
#include "core/HLFuncsStartup.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsErrors.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsSystem.h"
#include "core/qdFuncsZlib.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigStore.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBCoreServers.h"

#include <utility>

namespace hl {

TConfiguration* Configuration = nullptr;

// Installs the time settings of the global per-user settings object (HLConfigGlobal.cpp).
void HLConfigInstallTimeSettings(const TConfiguration& configuration);

namespace {

// Compression of the stored text on this connection.
bool CompressSettings(THLADConnection* c) {
    // Reading and writing both ask this one function, so the two directions agree on the stored
    // form. PostgreSQL connections get plain text even when compression is switched on.
    return HLCompressSettings() && c->GetDatabaseType() != hldbPostgreSQL;
}
// Settings texts are always encoded as UTF-16 before they are compressed, whatever the key "UnicodeSettings"
// of the settings file says, so that no character outside one code page is lost. Texts stored by older
// programs in the ANSI code page are still read.
constexpr TZTextEncoding SettingsTextEncoding = TZTextEncoding::Utf16;

// Turns the line ends into single CRs in two passes: the first drops the CR of a CR LF pair, the
// second changes the LF left over into CR. "a\r\nb" becomes "a\nb" and then "a\rb". A lone CR is
// kept, and a lone LF also comes out as CR.
std::string CrOnly(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    // A lone LF (there is none in a store's text) would stay; the store writes CR LF pairs only.
    for (char& ch : out)
        if (ch == '\n') ch = '\r';
    return out;
}

// A compressed text holds bytes that are no valid text in the UTF-8 columns of the server kinds: it is stored
// with every byte as the character of that code (0-255), and read back the same way. A stored text that is not
// in that form (raw bytes of an older file) is taken as it is.
std::string BytesAsText(const std::string& bytes) {
    std::string out;
    // Codes 128 to 255 take two bytes in UTF-8, so twice the input is the upper limit.
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) AppendCodePoint(out, b);
    return out;
}
// Reverses BytesAsText: the byte E9 is stored as the two bytes C3 A9 and comes back here as E9.
std::string TextAsBytes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const int length = Utf8SequenceLength(text, i, cp);
        // One character above 255 or one undecodable sequence discards the partial result and
        // returns the whole input, so the caller never gets a mixture of converted and raw bytes.
        if (length == 0 || cp > 0xFF) return text; // not in the stored form: raw bytes
        out += static_cast<char>(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

THLDBParams UserParams(const std::string& user_nr) {
    THLDBParams p;
    p.Add("user_nr", Variant(user_nr));
    return p;
}

bool Developer() {
    return IsDeveloperWorkstation(true);
}

// The default of a key whose default depends on the program's state; null for the others.
Variant DynamicDefault(const TConfiguration& c, const std::string& key) {
    // Keys are compared here with exact case, so the spelling must match the catalogue's. An entry
    // flagged hlsfDynamic that has no branch below gets a null default.
    const bool dev = Developer();
    const bool u3OrPortable = HLU3Mode || HLPortableMode;
    const TDateTime today = Date();
    if (key == "HideDescriptiveDialogHeadersAfterDate") return Variant::FromDateTime(today + 3);
    if (key == "UseTicketsystem") return Variant(dev);
    if (key == "currency_lcid") return Variant(HLConfigThreadLocaleId());
    // Derived from a field of the object being filled, so the entry for the alternating colour
    // must come earlier in the catalogue. Otherwise the shade is computed from the value the field
    // had before.
    if (key == "ExportExcelHeaderColorValue") return Variant(HLDarkenColor(c.ExportExcelAlternatingColorValue, 50));
    if (key == "ShowLogoHeader" || key == "UseHinweise") return Variant(!HLSmallScreen);
    if (key == "ReminderNoProjectRunning" || key == "ShowProjectChart" || key == "ShowReminderOnStartup" ||
        key == "UseLastProject" || key == "ProgressReminder" || key == "AutoAbgleich" || key == "UseIdlePause" ||
        key == "AutoBackup" || key == "CheckUpdate")
        return Variant(!dev);
    if (key == "AutoCenter") return Variant(true); // one monitor
    if (key == "TimeWindowFontName" || key == "ToDoFontName") return Variant(HLConfigDefaultFontName());
    if (key == "TimeWindowFontColor") return Variant(0); // no visual styles
    if (key == "ToDoColor") {
        // The GUI mode of the global object decides, even when the settings of another user are
        // being read into a separate object.
        const TConfiguration* global = Configuration ? Configuration : &c;
        return Variant(global->GUIMode == gmModern ? clWindow : clInfoBk);
    }
    if (key == "HotkeyModifier") return Variant(8);
    if (key == "ProjectReminder" || key == "ShowTipsAtStartup") return Variant(!u3OrPortable);
    if (key == "ShowStatistikOnShutdown") return Variant(!u3OrPortable && !dev);
    if (key == "LetzterAbgleich" || key == "CheckUpdateLastCheck") return Variant::FromDateTime(today);
    if (key == "TipOfTheDayDoNotShowBefore") return Variant::FromDateTime(today + 1);
    if (key == "AutoBackupLastBackup") return Variant::FromDateTime(0);
    if (key == "OutputPrinter") return Variant(std::string());
    if (key == "OutputFile") return Variant(HLConfigProgramFolder() + "Export");
    if (key == "Backuppath") return Variant(HLConfigProgramFolder() + "Backup");
    if (key == "AutoBackupDays") return Variant(u3OrPortable ? 1 : 7);
    if (key == "BackupMode") return Variant(static_cast<int>(HLU3Mode ? bmU3Stick : bmEigeneDateien));
    return Variant();
}

// The value a date or time text that does not parse gives (null: the field keeps its value).
Variant BadTextFallback(const std::string& key) {
    // An unreadable pause setting falls back to 12:00 until 13:00, so the two ends still form a
    // valid span.
    if (key == "AutoPauseFrom") return Variant::FromDateTime(EncodeTime(12, 0, 0));
    if (key == "AutoPauseTill") return Variant::FromDateTime(EncodeTime(13, 0, 0));
    // For these two a null result means that the field is left alone rather than set to the zero
    // date.
    if (key == "LetzterAbgleich" || key == "TipOfTheDayDoNotShowBefore") return Variant();
    return Variant::FromDateTime(0);
}

} // namespace

// Lowers the three low bytes separately by the amount, stops at 0 and keeps the top byte. With
// amount 50 the colour 0x00C83220 gives 200-50=150, 50-50=0 and 32 cut to 0, which is 0x00960000.
// The amount must not be negative, or a byte could pass 255 and spill into its neighbour.
TColor HLDarkenColor(TColor color, int amount) {
    const auto part = [&](int shift) {
        int v = (static_cast<std::uint32_t>(color) >> shift) & 0xFF;
        v = v > amount ? v - amount : 0;
        return static_cast<std::uint32_t>(v) << shift;
    };
    return static_cast<TColor>((static_cast<std::uint32_t>(color) & 0xFF000000u) | part(0) | part(8) | part(16));
}

std::string HLConfigDefaultFontName() {
    return "DejaVu Sans";
}

// --- TConfiguration
// ---------------------------------------------------------------------------------------------------
TConfiguration::TConfiguration(bool assignHLUserParams) : fassignHLUserParams(assignHLUserParams) {
    // Starting values for an object that has not been read yet. They also remain in force for
    // fields ReadConfig does not reach, for example when it returns early for an empty user
    // number.
    GUIMode = gmModern;
    AutoHide = true;
    ShowProjectManagerOnStartup = true;
    UseLastProject = false;
    DisplayMode = dmProjektTagesSumme;
    TimeWindowFontname = HLConfigDefaultFontName();
    TimeWindowFontSize = 11;
    TimeWindowFontBold = true;
    LockWorkstationOnPause = true;
    ProjectReminder = true;
    ProgressReminder = true;
    ShowTimestampsOnShutdown = false;
    Gesamtliste = true;
    ToDoOnTop = true;
    ToDoWindowVisible = false;
    ToDoAutoResize = true;
    GeneralWindowBackgroundColor = 0xFFFFFF;
    WTPunchClockWindowVisible = false;
    WTPunchClockDroppedDown = true;
    UseModalDialogs = false;
    UseAppLog = false;
    ApplogShowHintNewApp = true;
    ApplogShowHintRecognizedApp = true;
    BackgroundRecalc_Active = false;
    SyncFindChangesOnStart = true;
    FavoritenMax = 20;
    // Registers the address of a member as the program-wide parameter store. A later object
    // constructed with the same flag takes the place over.
    if (fassignHLUserParams) SetHLUserParamStore(&userparamsini);
}

TConfiguration::~TConfiguration() {
    // The store is withdrawn only if it is still this object's. Without the comparison, destroying
    // an older object would unregister the store of a newer one, and without the withdrawal a
    // pointer to a destroyed member would remain.
    if (fassignHLUserParams && HLUserParamStore() == &userparamsini) SetHLUserParamStore(nullptr);
}

// Fills userparamsini from the database and touches no settings field. The result says that a user
// number was given, not that settings exist: a user without a row gives true and an empty store,
// so the defaults apply.
bool TConfiguration::ReadUserParamsFromDB(const std::string& user_nr, bool oldformat, THLADConnection* adc) {
    HLLog("TConfiguration.ReadUserParamsFromDB() - START", HLLogModeBlockStart);
    bool result = false;
    // Cleared before the user number is tested, so a call with an empty number returns false and
    // still leaves no settings of a previous user behind.
    userparamsini.Clear();
    THLADConnection* c = HLDBConnectionOrMain(adc);
    if (!user_nr.empty()) {
        const THLDBParams params = UserParams(user_nr);
        const std::string oldSql = "select settings from users where user_nr = :user_nr";
        THLDBQueryPtr q = HLDBOpenSql(
            c, oldformat ? oldSql : "select settings from usersettings where user_nr = :user_nr and type = 0", params,
            true);
        result = true;
        bool haveRow = !q->IsEmpty();
        if (!haveRow) {
            HLLog("No settings found");
            // Releases the empty result before the connection is used for the next queries.
            q.reset();
            // Settings may still sit in the column of the users table. The column need not exist,
            // hence the test, and a failing query there counts as "no row" instead of ending the
            // read.
            if (c->FieldExists("users", "settings")) {
                try {
                    q = HLDBOpenSql(c, oldSql, params, false);
                    haveRow = !q->IsEmpty();
                } catch (const std::exception&) {
                    haveRow = false;
                }
            }
        }
        if (haveRow) {
            HLLog("Settings found");
            q->First();
            const std::string stored = q->Fields(0).AsString();
            std::string text = stored;
            try {
                if (CompressSettings(c)) {
                    HLLog("Uncompressing settings");
                    const std::string bytes = TextAsBytes(stored);
                    // A UTF-16 text read as ANSI shows a NUL as its second character.
                    std::string decoded = DecompressText(bytes, TZTextEncoding::Ansi);
                    // The order is ANSI first, then UTF-16. The letter A in UTF-16 is 41 00, so a
                    // wrong ANSI reading is recognised by its NUL and the same bytes are decoded
                    // again.
                    if (!LooksDecoded(decoded)) decoded = DecompressText(bytes, SettingsTextEncoding);
                    // If neither decoding looks right, the stored text stays in use. This is how a
                    // row that was saved without compression remains readable on a connection that
                    // compresses.
                    if (LooksDecoded(decoded)) text = decoded;
                } else {
                    HLLog("Settings are not compressed");
                }
            } catch (const std::exception& e) {
                HLLog(Format("Exception reading settings. %s", e.what()));
                // A decompression error does not end the read: the text is taken exactly as
                // stored.
                text = stored;
            }
            userparamsini.SetText(text);
        }
    }
    HLLog("TConfiguration.ReadUserParamsFromDB() - END", HLLogModeBlockEnd);
    return result;
}

// Brings the store into its database form and writes it only if it differs from what is there.
// True means that the database holds the text or that the update ran without an exception, so an
// unchanged text also gives true.
bool TConfiguration::WriteUserParamsToDB(const std::string& user_nr, bool oldformat, THLADConnection* adc) {
    THLADConnection* c = HLDBConnectionOrMain(adc);
    if (user_nr.empty()) return false;
    const bool compressed = CompressSettings(c);
    // The comparison further down works on the finished form, so line ends and compression must be
    // settled before it.
    std::string text = CrOnly(userparamsini.Text());
    if (compressed) text = BytesAsText(CompressText(text, SettingsTextEncoding));

    const THLDBParams params = UserParams(user_nr);
    bool changed = false;
    {
        // The query lives in its own block, so its result is released before the update runs on
        // the same row.
        THLDBQueryPtr q = HLDBOpenSql(c,
                                      oldformat ? "select * from users where user_nr = :user_nr"
                                                : "select * from usersettings where user_nr = :user_nr and type = 0",
                                      params, true);
        if (!oldformat && q->IsEmpty()) {
            THLDBParams insert = params;
            insert.Add("usersetting_nr", Variant(CreateGUIDString()));
            // The new row carries only its keys. The text follows with the update below, which is
            // why changed is set here without a comparison.
            HLDBExecSql(c, "insert into usersettings (usersetting_nr,user_nr,type) values(:usersetting_nr,:user_nr,0)",
                        insert, true);
            changed = true;
        } else {
            std::string stored;
            if (!q->IsEmpty()) {
                q->First();
                stored = q->FieldByName("settings").AsString();
            }
            // Skipping equal texts also leaves lastchange untouched, so that column moves only
            // when the settings really differ.
            changed = stored != text;
        }
    }
    if (!changed) return true;
    // Only the update is guarded. An exception from the select or the insert above passes on to
    // the caller, while one from here is shown to the user and becomes false.
    try {
        THLADQuery u(c);
        u.SQL = oldformat
                    ? "update users set settings = :settings, lastchange = :utcnow where user_nr = :user_nr"
                    : "update usersettings set settings = :settings, lastchange = :utcnow where user_nr = :user_nr and "
                      "type = 0";
        u.Params.Add("settings", Variant(text), TFieldType::ftMemo);
        u.Params.SetDateTime("utcnow", NowUTC());
        u.Params.Add("user_nr", Variant(user_nr));
        u.ExecSQL();
    } catch (const std::exception& e) {
        HLShowErrorMessage(std::string("Fehler beim Schreiben der Benutzereinstellungen in die Datenbank.\r\r") +
                               e.what(),
                           "Benutzereinstellungen");
        return false;
    }
    return true;
}

namespace {
// One set of callbacks for the whole program. ReadConfig and WriteConfig call its members without
// testing them first, so they must be callable before either method runs.
THLConfigDesktopHooks gDesktopHooks;
} // namespace

void HLConfigSetDesktopHooks(THLConfigDesktopHooks hooks) {
    gDesktopHooks = std::move(hooks);
}

const THLConfigDesktopHooks& HLConfigDesktopHooks() {
    return gDesktopHooks;
}

// Loads the user's text, then fills the fields in catalogue order. That order matters, because
// several steps below use or change fields that other entries fill. False comes back only for an
// empty user number; errors while filling the fields are logged and the result is still true.
bool TConfiguration::ReadConfig(const std::string& user_nr, THLADConnection* adc,
                                const std::function<bool(const std::string& rightGuid)>& hasRight) {
    // Without a callback no right counts as held, which switches QuickStartActive off.
    const auto holds = [&hasRight](const std::string& right) { return hasRight && hasRight(right); };
    HLLog("TConfiguration.ReadConfig() - START", HLLogModeBlockStart);
    THLADConnection* c = HLDBConnectionOrMain(adc);
    if (!ReadUserParamsFromDB(user_nr, false, c)) return false;
    const bool global = Configuration == this;
    // The two format settings are read ahead of the loop because the desktop hook and the time
    // settings need them. The loop skips them for that reason.
    TimeformatSetting = static_cast<TTimeformatSetting>(
        userparamsini.ReadUserParam("Config", "TimeformatSetting", Variant(0)).AsInteger());
    CurrencyformatSetting = static_cast<TCurrencyformatSetting>(
        userparamsini.ReadUserParam("Config", "CurrencyformatSetting", Variant(0)).AsInteger());
    // Installed before the loop, since stored date and time texts follow the format settings, and
    // again after it, when the remaining fields have their values.
    if (global) HLConfigInstallTimeSettings(*this);
    HLLog("TConfiguration.ReadConfig() - Setting Language Resources");
    const THLConfigDesktopHooks& desktop = HLConfigDesktopHooks();
    HLLog("TConfiguration.ReadConfig() - LOCCheckLocaleVariables");
    if (global)
        desktop.ApplyUserSettings(
            static_cast<std::uint8_t>(TimeformatSetting), static_cast<std::uint8_t>(CurrencyformatSetting),
            [this](int defaultId) {
                // The desktop supplies the default language through the parameter, so a user with
                // no stored language gets the desktop's choice.
                return static_cast<int>(
                    userparamsini.ReadUserParam("Config", "Sprache", Variant(defaultId)).AsInteger());
            });
    if (global) HLInitTimeFormats();

    HLLog("TConfiguration.ReadConfig() - Reading field values - START");
    try {
        for (const auto& d : HLUserSettingsCatalog()) {
            const std::string key = d.Key;
            if (key == "TimeformatSetting" || key == "CurrencyformatSetting" || key == "Sprache") continue;
            if (key == "FirstUseOfHLWorktime") {
                // Without system settings the marker stays as it is, and the step is made up for
                // in a later read.
                if (!SysConfiguration) continue;
                if (userparamsini.ReadUserParam(d.Section, d.Key, d.Default).AsInteger() != 0) {
                    // Both bits must be set, so a partly set value is completed too: 0x2201 masked
                    // with 0x3000 gives 0x2000 and becomes 0x3201. The field and the store are
                    // changed together, so a later read of this key from the store agrees with the
                    // field.
                    if ((TimepanelItems & 0x3000) != 0x3000) {
                        TimepanelItems |= 0x3000;
                        userparamsini.WriteUserParam("Config", "TimepanelItems", Variant(TimepanelItems));
                    }
                    if ((TimepanelButtons & 0xE00000) != 0xE00000) {
                        TimepanelButtons |= 0xE00000;
                        userparamsini.WriteUserParam("Config", "TimepanelButtons", Variant(TimepanelButtons));
                    }
                    // Clears the marker in the store so that the bits are added once and the user
                    // can switch the items off afterwards. The database learns of it with the next
                    // write of the store.
                    userparamsini.WriteUserParam(d.Section, d.Key, Variant(0));
                }
                continue;
            }
            if ((key == "CTI_Incoming_PlaySound" || key == "CTI_Outgoing_PlaySound") &&
                CTI_Line.find("AVM TAPI Services") != std::string::npos) {
                // The stored value is ignored for this kind of line. CTI_Line has to be filled by
                // an earlier entry for the test to work.
                d.Set(*this, Variant(false));
                continue;
            }
            if (key == "OutputPrinter") {
                HLLog(Format("TConfiguration.ReadConfig() - Reading field values - %s", "OutputPrinter"));
                // The default printer is asked for only when there is one, and its name replaces
                // the catalogue's default.
                if (desktop.HasPrinter())
                    OutputPrinter =
                        userparamsini.ReadUserParam(d.Section, d.Key, Variant(desktop.DefaultPrinterName())).AsString();
                else
                    OutputPrinter.clear(); // no printer is attached
                HLLog(Format("TConfiguration.ReadConfig() - Reading field values - %s", "OutputPrinter - OK"));
                continue;
            }
            const Variant def = (d.Flags & hlsfDynamic) ? DynamicDefault(*this, key) : d.Default;
            // The fallback is handed over for all keys here, but it concerns date and time texts
            // that do not parse.
            HLReadSetting(userparamsini, d, def, *this, BadTextFallback(key));

            // Zero also arises when the stored date cannot be parsed, since BadTextFallback gives
            // 0 for this key. Both cases become today plus three days.
            if (key == "HideDescriptiveDialogHeadersAfterDate" && HideDescriptiveDialogHeadersAfterDate == 0)
                HideDescriptiveDialogHeadersAfterDate = Date() + 3;
            else if (key == "QuickStartActive")
                QuickStartActive =
                    QuickStartActive && (holds(hlrights::CreateProject) || holds(hlrights::CreateMainProject));
            else if (key == "UseThemes") {
                // No visual styles here: the themed settings 1 and 2 fall back to 18 with a white font.
                if (UseXPThemes == 1 || UseXPThemes == 2) {
                    // Must come before the range test below, which then sees 18 and picks the
                    // white font as well.
                    UseXPThemes = 18;
                    TimeWindowFontColor = 0xFFFFFF;
                }
                // Themes 3 to 15 and 18 get a white font, 16, 17 and those above 18 a black one; 0
                // leaves the colour alone. The choice lasts only if the entry for the font colour
                // comes earlier in the catalogue.
                if ((UseXPThemes >= 3 && UseXPThemes <= 15) || UseXPThemes == 18)
                    TimeWindowFontColor = 0xFFFFFF;
                else if (UseXPThemes == 16 || UseXPThemes == 17 || UseXPThemes > 18 || UseXPThemes == 1)
                    TimeWindowFontColor = 0;
            } else if (key == "ToDoColor") {
                const TConfiguration* g = Configuration ? Configuration : this;
                // In modern mode the stored colour is overruled, not just the default.
                if (g->GUIMode == gmModern) ToDoColor = clWindow;
            } else if (key == "TimepanelItems")
                TimepanelItems |= 0x2201;
            else if (key == "BackuprechnerAktiv") {
                const THLDBKind kind = c ? c->GetDatabaseType() : hldbUnknown;
                // Automatic backup stays possible for the two file databases alone. A null
                // connection counts as unknown and switches it off too.
                if (kind != hldbMSAccess && kind != hldbSQLite) AutoBackup = false;
            } else if (key == "StartProjectOnProgramStartTimeout" && ActionStartProjectOnProgramStartTimeout >= 60)
                ActionStartProjectOnProgramStartTimeout = 59;
        }
        UseExcel = true;
        HLLog("TConfiguration.ReadConfig() - Reading field values - END");
    } catch (const std::exception& e) {
        // An exception ends the loop at the entry that raised it. The entries after it keep the
        // values their fields had before the call.
        HLLog(Format("TConfiguration.ReadConfig() - Exception - %s", e.what()));
    }
    // The settings file can only switch the update check off; a user who has disabled it is not
    // overruled.
    if (!HLReadIniValue("Update", "CheckActive", Variant(true)).AsBoolean()) CheckUpdate = false;
    if (global) HLConfigInstallTimeSettings(*this);
    HLLog("TConfiguration.ReadConfig() - END", HLLogModeBlockEnd);
    return true;
}

// Copies the fields into the existing store and saves that. The store is not cleared first, so
// keys skipped here keep the values last loaded, and the store should therefore hold the same
// user's settings.
bool TConfiguration::WriteConfig(const std::string& user_nr, THLADConnection* adc) {
    if (user_nr.empty()) return false;
    const bool cti = SysConfiguration && SysConfiguration->ModuleActiveCTI;
    for (const auto& d : HLUserSettingsCatalog()) {
        const std::string key = d.Key;
        if (d.Flags & hlsfNotWritten) continue;
        if (key == "Sprache") {
            const THLConfigDesktopHooks& desktop = HLConfigDesktopHooks();
            // The language comes from the running program, not from a field of this object.
            userparamsini.WriteUserParam(d.Section, d.Key, Variant(desktop.CurrentLanguageId()));
            continue;
        }
        // A date that is not set is left out, so the store keeps what it had for this key.
        if (key == "HideDescriptiveDialogHeadersAfterDate" && !(HideDescriptiveDialogHeadersAfterDate > 0)) continue;
        // While the module is inactive its keys are passed over, so the user's earlier choices
        // survive until it is active again.
        if (StartsText("CTI_", key) && !cti) continue;
        HLWriteSetting(userparamsini, d, *this);
    }
    return WriteUserParamsToDB(user_nr, false, HLDBConnectionOrMain(adc));
}

} // namespace hl
