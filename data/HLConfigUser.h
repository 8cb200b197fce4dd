#pragma once
// TConfiguration: the settings of one user. The user's parameter store (an ini text in which list views,
// dialogs and windows keep their own sections) and the typed fields read from its sections "Config", "Actions"
// and "ConfigWT". The text lives in table "usersettings" (type 0) or, in databases not converted yet, in the
// column "settings" of table "users"; it is stored with CR line breaks and compressed when compression is on.
// The catalogue of its keys is HLUserSettingsCatalog.
//
// Main thread only (the global instance and the program-wide parameter store belong to it); one-off instances
// may be used on any thread with their own connection.
#include "core/HLDateTime.h"
#include "core/HLIncludesEnums.h"
#include "core/HLIncludesRecords.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLConfigTypes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

class TConfiguration {
public:
    // Create: the values after creation; with assignHLUserParams the store becomes the program-wide
    // user-parameter store (HLUserParamStore) until the object is destroyed.
    explicit TConfiguration(bool assignHLUserParams = false);
    virtual ~TConfiguration();
    TConfiguration(const TConfiguration&) = delete;
    TConfiguration& operator=(const TConfiguration&) = delete;

    TqdMemIniFile userparamsini;
    std::map<std::string, TDateTime> ReminderProjectRunningListOfNoReminderToday;
    bool fassignHLUserParams = false;

    // Loads the user's text (none: the global connection). False for an empty user number.
    bool ReadUserParamsFromDB(const std::string& user_nr, bool oldformat, THLADConnection* adc = nullptr);
    // Stores the text when it differs from the stored one (inserting the row first in the current format).
    bool WriteUserParamsToDB(const std::string& user_nr, bool oldformat, THLADConnection* adc = nullptr);
    // Loads the text (current format) and fills the fields. hasRight answers the rights of the user whose settings
    // these are (the switches that need a right follow his); without one those switches stay off.
    bool ReadConfig(const std::string& user_nr, THLADConnection* adc = nullptr,
                    const std::function<bool(const std::string& rightGuid)>& hasRight = {});
    // Writes the fields into the text and stores it (current format).
    bool WriteConfig(const std::string& user_nr, THLADConnection* adc = nullptr);

    // --- fields stored in the text (catalogue order) -------------------------------------------------------------
    TTimeformatSetting TimeformatSetting{};
    TCurrencyformatSetting CurrencyformatSetting{};
    TDateTime HideDescriptiveDialogHeadersAfterDate{};
    TGuiMode GUIMode{};
    bool UseLocations{};
    bool UseTicketsystem{};
    bool UseBarcodeScanner{};
    bool UseSpellChecker{};
    std::string SpellCheckerDictionary{};
    bool UseAppLog{};
    bool ApplogShowHintNewApp{};
    bool ApplogShowHintRecognizedApp{};
    THLPunchClockOnTopMode PunchClockOnTopMode{};
    bool BackgroundRecalc_Active{};
    TDateTime BackgroundRecalc_Time{};
    int currency_lcid{};
    std::string CTI_Line{};
    std::string CTI_Phonenumber{};
    bool CTI_PredialZero{};
    bool CTI_StripOwnCountryAndAreaCode{};
    bool CTI_Incoming_Active{};
    bool CTI_Incoming_ShowInfo{};
    bool CTI_Incoming_PlaySound{};
    TDateTime CTI_Incoming_From{};
    TDateTime CTI_Incoming_Till{};
    int CTI_Incoming_ActionNumberFound{};
    int CTI_Incoming_ActionNumberNotFound{};
    bool CTI_Incoming_AskBeforeAction{};
    bool CTI_Outgoing_Active{};
    bool CTI_Outgoing_ShowInfo{};
    bool CTI_Outgoing_PlaySound{};
    TDateTime CTI_Outgoing_From{};
    TDateTime CTI_Outgoing_Till{};
    int CTI_Outgoing_ActionNumberFound{};
    int CTI_Outgoing_ActionNumberNotFound{};
    bool CTI_Outgoing_AskBeforeAction{};
    std::string ExportExcelNumberFormatText{};
    std::string ExportExcelNumberFormatDatetime{};
    std::string ExportExcelNumberFormatDate{};
    std::string ExportExcelNumberFormatCurrency{};
    std::string ExportExcelNumberFormatFloat{};
    std::string ExportExcelNumberFormatHours{};
    std::string ExportExcelNumberFormatTime{};
    bool ExportExcelAlternatingColor{};
    TColor ExportExcelAlternatingColorValue{};
    bool ExportExcelHeaderColor{};
    TColor ExportExcelHeaderColorValue{};
    bool ExportExcelAutoFilter{};
    bool ShowLogoHeader{};
    int LogoHeaderBackgroundId{};
    bool StartProjectsInPast{};
    bool AvoidOverlappingTimestamps{};
    bool TodoAskForEstimation{};
    bool TodoStartProjectOnStop{};
    bool ProjectAlwaysAskForComment{};
    bool ProjectWarnOnEstimation{};
    THLStandByAction ProjectStandByAction{};
    THLStandByAction ProjectShutdownAction{};
    bool KeepFormsOnScreen{};
    bool DMSOpenDialogOnDropOfEmail{};
    bool QuickStartActive{};
    THLQuickStartAction QuickStartAction{};
    bool ReminderNoProjectRunning{};
    bool ReminderProjectRunning{};
    int ReminderNoProjectRunningMinutes{};
    int ReminderProjectRunningMinutes{};
    bool ReminderShowOnStartup{};
    bool ReminderActive{};
    int ReminderInterval{};
    bool BlinkIconWhenRunning{};
    bool ShowProjectChart{};
    bool ShowTodoReminderOnStartup{};
    bool TodoWriteToHistoryWhenDone{};
    bool TodoWriteToTimestampCommentOnStart{};
    bool TodoShowHintsInTree{};
    bool TodoOpenDialogOnDropOfEmails{};
    bool TodoSendToOutlookOnSave{};
    bool TodoSendToTicketsystemOnDone{};
    bool TodoAddNoteOnStateChange{};
    bool TodoPrintQRCode{};
    bool TodoUseCalendar{};
    bool ShowClientManagerOnStartup{};
    bool ShowTodoManagerOnStartup{};
    bool ShowPunchClockOnStartup{};
    bool ShowStartCenterOnStartup{};
    bool ShowWorktimeOnStartup{};
    TDateTime OutlookLastSyncDate{};
    int OutlookSyncRange{};
    std::string OutlookFolder_EntryID{};
    std::string Outlookfolder_StoreID{};
    std::string OutlookFolderContacts_EntryID{};
    std::string OutlookfolderContacts_StoreID{};
    int MessagingTypes{};
    bool ShowProjectManagerOnStartup{};
    bool UseLastProject{};
    bool AutoHide{};
    bool AutoCenter{};
    bool HistoryShowTime{};
    bool HistoryShowLocation{};
    std::string Filter{};
    TDisplayMode DisplayMode{};
    TSyncStartMode SyncStartMode{};
    bool SyncFindChangesOnStart{};
    bool TimesDecimal{};
    int TimesDecimalDigits{};
    int TreeFontScale{};
    TColor GeneralWindowBackgroundColor{};
    std::string TimeWindowFontname{};
    int TimeWindowFontSize{};
    bool TimeWindowFontBold{};
    TColor TimeWindowFontColor{};
    TColor TimeWindowColor{};
    bool TimeWindowTransparent{};
    int TimeWindowTransparentFaktor{};
    bool TimeWindowBringToFrontOnMouseOver{};
    bool TimeWindowShowProjectnumbers{};
    THLDockmode TimeWindowDockmode{};
    TqdButtonSize TimeWindowButtonSize{};
    bool TimeWindowRedWhenPause{};
    THLTimepanelShowMode TimepanelShowmode{};
    bool TimepanelSmoothBlend{};
    bool TimepanelShowTimestampComment{};
    int UseXPThemes{};
    std::string ToDoFontname{};
    int ToDoFontSize{};
    bool ToDoFontBold{};
    bool ToDoTransparent{};
    int ToDoTransparentFaktor{};
    bool ToDoAutoResize{};
    TColor ToDoColor{};
    bool ToDoWindowVisible{};
    int ToDoWidth{};
    TToDoMode ToDoMode{};
    TToDoSortMode ToDoSortMode{};
    bool ToDoDroppedDown{};
    bool ToDoOnTop{};
    TToDoDateformat TodoDateformat{};
    std::string TodoDefaultCategory_Nr{};
    bool ShowQuickAccess{};
    std::string QuickAccessProjects{};
    bool UseHotkeys{};
    unsigned HotKeyModifier{};
    bool LockWorkstationOnPause{};
    bool ProjectReminder{};
    bool ProgressReminder{};
    bool ShowTimestampsOnShutdown{};
    int TaskGroup{};
    bool Gesamtliste{};
    bool AutoAbgleich{};
    TDateTime LetzterAbgleich{};
    bool ShowBeendenUndWeiterzaehlen{};
    bool ShowTipsAtStartup{};
    int Tipnumber{};
    TDateTime TipOfTheDayDoNotShowBefore{};
    int Symbole{};
    int UseAppbarPos{};
    bool TimepanelShowAsTaskbar{};
    bool UseBalloonHint{};
    bool UseIdlePause{};
    int UseIdlePauseMinutes{};
    int UseIdlePauseCountdown{};
    bool ShowTraybarIcon{};
    bool UseIdlePauseShowMenu{};
    int UseIdlePauseShowMenuMinutes{};
    bool WeekStartsWithMonday{};
    THLProjectTimestampMode AddTimestampMode{};
    THLProjectHistoryMode AddHistoryMode{};
    bool UseHinweise{};
    bool DirectPrint{};
    int TimepanelItems{};
    int TimepanelButtons{};
    std::string OutputPrinter{};
    std::string OutputFile{};
    std::string OutputFTPPath{};
    bool OutputShowPDF{};
    bool OutputPDFEmbeddedFonts{};
    bool OutputPDFCompressed{};
    bool OutputPDFOptimized{};
    std::string OutputEmail{};
    std::string OutputEmailtext{};
    TOutputMode OutputMode{};
    TOutputOrientation OutputOrientation{};
    int DoubelClickActionTimePanel{};
    int DoubelClickActionPM{};
    bool AutoBackup{};
    int AutoBackupDays{};
    TBackupMode BackupMode{};
    std::string Backuppath{};
    std::string BackuppathSQL{};
    std::string BackupRechner{};
    bool BackupRechnerAktiv{};
    TDateTime AutoBackupLastBackup{};
    bool CheckUpdate{};
    int CheckUpdateMode{};
    TCheckUpdateFilter CheckUpdateFilter{};
    TDateTime CheckUpdateLastCheck{};
    std::string ActionStartProjectOnProgramStart{};
    bool ActionStartProjectOnProgramStartAsk{};
    int ActionStartProjectOnProgramStartTimeout{};
    TDateTime ActionStartProjectOnProgramStartNotBefore{};
    TDateTime ActionStartProjectOnProgramStartNotAfter{};
    std::string ActionStartProjectOnPause{};
    std::string ActionStartProjectOnStop{};
    TDateTime ActionAutoPauseFrom{};
    TDateTime ActionAutoPauseTill{};
    std::string ActionAutoPauseProject{};
    bool ActionAutoPauseAsk{};
    bool ActionAutoPauseActive{};
    TWTPunchClockShowMode WTPunchClockShowmode{};
    bool WTPunchClockWindowVisible{};
    bool WTPunchClockDroppedDown{};
    bool WTPunchClockOnTop{};
    bool WTPunchClockTransparent{};
    int WTPunchClockTransparentFactor{};
    bool WTPunchInOnProjectStart{};
    bool WTStopProjectOnPunchOut{};
    bool WTPauseProjectOnPunchOutBreak{};
    TWTDurationDisplayMode WTDurationdisplaymode{};
    int WTDurationdisplayDigits{};
    bool WTStartPunchClockOnStartup{};
    bool WTStopPunchClockOnClose{};
    bool WTStopPunchClockOnStandby{};
    TDateTime WTStartPunchClockOnStartupNotBefore{};
    TDateTime WTStartPunchClockOnStartupNotAfter{};

    // --- fields not stored
    // ---------------------------------------------------------------------------------------------
    bool UseExcel = false;
    bool UseModalDialogs = false;
    bool ReminderProjectRunningOnHold = false;
    TDateTime ReminderNoProjectRunningSince = 0, ReminderNoProjectRunningSinceFirstTime = 0,
              ReminderProjectRunningSinceFirstTime = 0, ReminderProjectRunningSince = 0;
    TDateTime TimepanelShowmodeHideAfter = 0;
    TDateTime UseIdlePauseDisableTill = 0;
    int FavoritenMax = 0;
    std::string OutputHTMLViewer;
    int DoubelClickActionTodo = 0;
    int WTPunchClockWidth = 0;
};

// The process-wide instance (HLConfigGlobal.h creates and frees it); null before and after.
extern TConfiguration* Configuration;

// The catalogue of the per-user settings: "Config" (198 keys), "Actions" (12), "ConfigWT" (16), in reading order.
// "Sprache" and "FirstUseOfHLWorktime" have no field (their Get and Set are null).
const std::vector<THLSettingDef<TConfiguration>>& HLUserSettingsCatalog();

// The colours of the window background and of hints as the system colour codes of the stored format.
inline constexpr TColor clWindow = static_cast<TColor>(0xFF000005);
inline constexpr TColor clInfoBk = static_cast<TColor>(0xFF000018);
// Each colour component lowered by the amount, not below 0.
TColor HLDarkenColor(TColor color, int amount);
// The font of the desktop windows.
std::string HLConfigDefaultFontName();

// What the desktop adds to reading and writing the global per-user settings: the language resources and the regional
// settings of the user interface, and the printers of the system. Without them the built-in German stays, nothing
// is applied and no printer is known. Installed once at start-up.
struct THLConfigDesktopHooks {
    // The loaded language's id, written as "Sprache"; without a resource the built-in German (7).
    std::function<int()> CurrentLanguageId = [] { return 7; };
    // Takes the user's time-format and currency-format modes, switches to his language (userLanguage reads
    // "Sprache" with the given default) unless the program's settings name one, and applies the regional formats.
    std::function<void(std::uint8_t timeFormatMode, std::uint8_t currencyFormatMode,
                       const std::function<int(int defaultId)>& userLanguage)>
        ApplyUserSettings = [](std::uint8_t, std::uint8_t, const std::function<int(int)>&) {};
    std::function<bool()> HasPrinter = [] { return false; };
    std::function<std::string()> DefaultPrinterName = [] { return std::string(); };
};
void HLConfigSetDesktopHooks(THLConfigDesktopHooks hooks);
const THLConfigDesktopHooks& HLConfigDesktopHooks();

} // namespace hl
