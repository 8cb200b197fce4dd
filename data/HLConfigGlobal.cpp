// The global settings objects, the settings shared by all users and the hooks of the layers below.
#include "data/HLConfigGlobal.h"

#include "core/HLFuncsLog.h"
#include "core/HLFuncsTimeSettings.h"
#include "core/HLFuncsTranslate.h"
#include "core/HLFuncsUserParams.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsRegistry.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreSQL.h"

#include <mutex>
#include <optional>

namespace hl {

TGlobaluserConfiguration* GlobaluserConfiguration = nullptr;

namespace {

// Points at the userparamsini member of a TGlobaluserConfiguration and owns nothing.
TqdMemIniFile* GlobalStore = nullptr;
bool Initialized = false;

// The time settings of the per-user settings, copied when they are read (so that any thread may use them).
class TConfigurationTimeSettings : public THLTimeSettings {
public:
    // Everything is copied here and no reference to the configuration is kept. A later change to
    // the configuration therefore shows only after HLConfigInstallTimeSettings has run again.
    explicit TConfigurationTimeSettings(const TConfiguration& c)
        : fTimesDecimal(c.TimesDecimal), fDigits(c.TimesDecimalDigits), fMonday(c.WeekStartsWithMonday),
          fTodoDates(c.TodoDateformat == tddfTraditional), fMode(static_cast<int>(c.TimeformatSetting)) {}
    bool TimesDecimal() const override { return fTimesDecimal; }
    int TimesDecimalDigits() const override { return fDigits; }
    bool WeekStartsWithMonday() const override { return fMonday; }
    bool TodoDateformat() const override { return fTodoDates; }
    int TimeFormatMode() const override { return fMode; }
    // The user settings read here supply no value for this, so a default time settings object
    // answers it.
    bool UserTimeFormatHasAMPM() const override { return THLDefaultTimeSettings().UserTimeFormatHasAMPM(); }

private:
    bool fTimesDecimal;
    int fDigits;
    bool fMonday;
    bool fTodoDates;
    int fMode;
};

// Copies the settings inside the callback and returns them by value, so the result does not depend
// on how long the SysConfiguration object lives.
std::optional<THLBusinessTranslationOptions> TradeOptions() {
    return HLReadSysConfiguration(std::optional<THLBusinessTranslationOptions>(), [](const TSysConfiguration& sys) {
        THLBusinessTranslationOptions o;
        o.BusinessTranslationsClient = sys.BusinessTranslationsClient;
        o.BusinessTranslationsProject = sys.BusinessTranslationsProject;
        o.BusinessTranslationsTask = sys.BusinessTranslationsTask;
        o.BusinessTranslationsUser = sys.BusinessTranslationsUser;
        o.BusinessTranslationsProjectitem = sys.BusinessTranslationsProjectitem;
        o.BusinessTranslationsWorkgroup = sys.BusinessTranslationsWorkgroup;
        return std::optional<THLBusinessTranslationOptions>(o);
    });
}

} // namespace

void HLConfigInstallTimeSettings(const TConfiguration& configuration) {
    // Each call builds a new snapshot instead of changing the installed one, so a reader never
    // sees values half old and half new.
    HLSetTimeSettings(std::make_shared<TConfigurationTimeSettings>(configuration));
}

// --- TGlobaluserConfiguration
// -------------------------------------------------------------------------------------------
TGlobaluserConfiguration::TGlobaluserConfiguration() {
    GlobalStore = &userparamsini;
}

TGlobaluserConfiguration::~TGlobaluserConfiguration() {
    // The check matters when objects overlap: if A is created, then B, and A is destroyed, the
    // pointer already belongs to B and must stay.
    if (GlobalStore == &userparamsini) GlobalStore = nullptr;
}

TqdMemIniFile* HLGlobalUserParamStore() {
    return GlobalStore;
}

bool TGlobaluserConfiguration::ReadGlobalUserParamsFromDB(THLADConnection* connection) {
    // Emptied first, so that entries read from another database do not remain when this one has no
    // system row.
    userparamsini.Clear();
    THLDBQueryPtr q =
        HLDBOpenSql(HLDBSystemValueSQL("globalusersettings", true), true, HLDBConnectionOrMain(connection));
    if (q->IsEmpty()) return false;
    q->First();
    userparamsini.SetText(q->FieldByName("globalusersettings").AsString());
    return true;
}

bool TGlobaluserConfiguration::WriteGlobalUserParamsToDB(THLADConnection* connection) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    const std::string text = userparamsini.Text();
    // Stays empty both when there is no system row and when the stored text is already the same.
    // Either way there is nothing to update and the method returns true.
    std::optional<std::string> systemNr;
    {
        // The descending order makes the row with the highest patchlevel the first one, and its
        // system_nr then limits the update to that row. The query goes out of scope before the
        // update starts.
        THLDBQueryPtr q =
            HLDBOpenSql("select system_nr,globalusersettings from {id system} order by patchlevel desc", true, c);
        if (!q->IsEmpty()) {
            q->First();
            // The comparison saves more than a write: an update also sets lastchange and sends the
            // notice about changed settings.
            if (q->FieldByName("globalusersettings").AsString() != text)
                systemNr = q->FieldByName("system_nr").AsString();
        }
    }
    if (!systemNr) return true;
    try {
        THLADQuery u(c);
        u.SQL =
            "update {id system} set globalusersettings = :globalusersettings, lastchange = " + DateTimeToSQL(NowUTC()) +
            " where system_nr = :system_nr";
        // Row number and text go in as parameters, so quotes and line breaks in the settings need
        // no escaping; only the time is written into the statement.
        u.Params.Add("system_nr", Variant(*systemNr));
        u.Params.Add("globalusersettings", Variant(text), TFieldType::ftMemo);
        u.ExecSQL();
        // the servers on the database read the changed row at their next request
        c->NoticeSettingsChanged();
    } catch (const std::exception& e) {
        // A failed update is shown to the user and reported as false. The select above lies
        // outside the try block, so its exceptions reach the caller.
        HLShowErrorMessage(std::string("Fehler beim Schreiben der Benutzereinstellungen in die Datenbank.\r\r") +
                               e.what(),
                           "Systemeinstellungen");
        return false;
    }
    return true;
}

// --- start-up and shutdown
// -------------------------------------------------------------------------------------------------
void HLConfigInitialize() {
    if (Initialized) return;
    Initialized = true;
    Configuration = new TConfiguration(true);
    SysConfiguration = new TSysConfiguration();
    GlobaluserConfiguration = new TGlobaluserConfiguration();
    Configuration->GUIMode = static_cast<TGuiMode>(ReadRegistryValue("General", "GUIMode", Variant(1)).AsInteger());
    // Installed last, when the SysConfiguration object that TradeOptions reads from already
    // exists.
    SetBusinessTranslationOptionsSource(&TradeOptions);
}

bool HLConfigLoadSystemSettings(THLADConnection& connection) {
    if (!SysConfiguration || !GlobaluserConfiguration || !connection.Connected()) return false;
    try {
        // Asking for the column first lets a database without its schema end quietly with false,
        // instead of through an exception and a log line.
        if (!connection.FieldExists("system", "settings")) return false;
        if (!SysConfiguration->ReadConfig(true, &connection)) return false;
        // The shared settings are optional: a database may lack the column, and the result of this
        // read is not used. True therefore means that the system settings were loaded.
        if (connection.FieldExists("system", "globalusersettings")) GlobaluserConfiguration->ReadConfig(&connection);
        return true;
    } catch (const std::exception& e) {
        HLWriteLogLine(std::string("The system settings could not be read: ") + e.what());
        return false;
    }
}

void HLConfigFinalize() {
    if (!Initialized) return;
    // The hooks go before the objects, because TradeOptions works on SysConfiguration and must not
    // be called while that is being freed.
    SetBusinessTranslationOptionsSource(nullptr);
    HLSetTimeSettings(nullptr);
    // the user's parameter store goes with his settings object: nobody is logged in for it any more
    SetHLUserParamUserNumberSource({});
    // The global pointer is emptied before the delete, so code that runs during the destructor
    // finds null and not a half-destroyed object. The two objects below are freed in the same way.
    TConfiguration* c = Configuration;
    Configuration = nullptr;
    delete c;
    TSysConfiguration* s = SysConfiguration;
    SysConfiguration = nullptr;
    delete s;
    TGlobaluserConfiguration* g = GlobaluserConfiguration;
    GlobaluserConfiguration = nullptr;
    // The destructor also empties the pointer behind HLGlobalUserParamStore if it still points
    // into this object.
    delete g;
    Initialized = false;
}

} // namespace hl
