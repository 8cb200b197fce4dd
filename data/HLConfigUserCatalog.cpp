// The catalogue of the per-user settings: every key of sections "Config", "Actions" and "ConfigWT" with its
// field, stored form and default, in the order in which TConfiguration reads them.
#include "data/HLConfigUser.h"

namespace hl {

namespace {
// The section name is half of the address under which a value lies in the user's ini text, so this
// string is part of the stored format. With another spelling the values already stored under the
// old section would no longer be found, and the defaults would stand in for them. The constant may
// be renamed freely, its text may not. The name is passed to the row macros as an ordinary
// expression, which keeps a mistyped section from compiling, whereas a mistyped key string
// compiles without complaint.
constexpr const char* Config = "Config";
// The keys of this section lack the prefix that their fields carry: key "AutoPauseFrom" fills
// ActionAutoPauseFrom, so a search for the field name does not find the key's text by itself. Its
// time rows also differ in what unparsable text gives: the two StartProjectOnProgramStart limits
// become 0, while AutoPauseFrom and AutoPauseTill return to 12:00 and 13:00. Code that handles
// type TimeText therefore cannot use one fallback for every such row, and the difference is
// recorded only in the remarks beside the rows, not in their flags.
constexpr const char* Actions = "Actions";
// The keys of this section are not uniform. Those up to "WTDurationdisplayDigits" repeat the WT of
// their fields, but the five that start or stop the punch clock do not: "StopPunchClockOnClose"
// belongs to WTStopPunchClockOnClose. A key must therefore be taken from its row and cannot be
// derived from the field name by adding or removing a prefix.
constexpr const char* ConfigWT = "ConfigWT";
} // namespace

// Builds the row of a key that has a field. The values are positional and must follow the member
// order of THLSettingDef. The field argument is used three times, as text through #field and as
// the member pointer that selects GetMember and SetMember at compile time, so name, getter and
// setter cannot drift apart and an unknown field does not compile. F(Config, "UseThemes",
// UseXPThemes, Integer, 18, hlsfNone) yields key "UseThemes", field name "UseXPThemes",
// THLSettingType::Integer and Variant(18). Commas inside a default need round brackets, as in
// EncodeTime(10, 0, 0, 0); braces would split the macro argument.
#define F(sec, key, field, type, def, flags)                                                                           \
    THLSettingDef<TConfiguration> {                                                                                    \
        sec, key, #field, THLSettingType::type, Variant(def), flags, &configdetail::GetMember<&TConfiguration::field>, \
            &configdetail::SetMember<&TConfiguration::field>                                                           \
    }
// Builds the row of a key that is known to the catalogue but has no field to hold its value: the
// field name is empty and both accessors are null. Code that walks the rows must test them before
// calling, and has to handle such a key by its name. The two uses differ: "Sprache" has a computed
// default and may be written, while "FirstUseOfHLWorktime" has the fixed default 1 and carries
// hlsfNotWritten, so a general write loop has to leave it alone.
#define N(sec, key, type, def, flags)                                                                                  \
    THLSettingDef<TConfiguration> {                                                                                    \
        sec, key, "", THLSettingType::type, Variant(def), flags, nullptr, nullptr                                      \
    }

// Gives access to one shared, read-only list, so callers pay for building it once and cannot alter
// it for others. The sequence of rows matters because some values depend on earlier ones: CTI_Line
// precedes the two PlaySound keys that look at it, and the alternating colour precedes the header
// colour derived from it. With the default 0x99FFFF, lowering each component by 50 turns 0x99
// (153) into 0x67 (103) and 0xFF (255) into 0xCD (205), so the header colour becomes 0x67CDCD. A
// new row belongs after the rows its default relies on.
const std::vector<THLSettingDef<TConfiguration>>& HLUserSettingsCatalog() {
    // Built on the first call; the language makes concurrent first callers wait until it is
    // complete. Rows marked hlsfDynamic hold an empty Variant, so the reader must compute their
    // default and must not take the empty value for 0 or false. The flags are bits and combine:
    // AutoAbgleich is both computed and never written. Key spellings are stored data and stay even
    // where the field differs, as "LogoHeaderBackgroundId_V60" for LogoHeaderBackgroundId.
    // "ShowReminderOnStartup" fills ShowTodoReminderOnStartup and is not "ReminderShowOnStartup".
    // Enum fields use type Integer, so their defaults are ordinals and renumbering an enum changes
    // the meaning of stored texts.
    static const std::vector<THLSettingDef<TConfiguration>> catalogue = {
        F(Config, "TimeformatSetting", TimeformatSetting, Integer, 0, hlsfNone), // TTimeformatSetting tfWindows
        F(Config, "CurrencyformatSetting", CurrencyformatSetting, Integer, 0,
          hlsfNone), // TCurrencyformatSetting cfWindows
        N(Config, "Sprache", Integer, Variant(),
          hlsfDynamic), // the current language id; read only when no LocalID is set, not a field
        F(Config, "HideDescriptiveDialogHeadersAfterDate", HideDescriptiveDialogHeadersAfterDate, DateTime, Variant(),
          hlsfDynamic),                                      // today plus 3 days; a stored 0 gives the same
        F(Config, "GUIMode", GUIMode, Integer, 1, hlsfNone), // TGuiMode gmModern
        F(Config, "UseLocations", UseLocations, Boolean, true, hlsfNone),
        F(Config, "UseTicketsystem", UseTicketsystem, Boolean, Variant(),
          hlsfDynamic), // true when the developer switch is on
        F(Config, "UseBarcodescanner", UseBarcodeScanner, Boolean, false, hlsfNone),
        F(Config, "UseSpellChecker", UseSpellChecker, Boolean, true, hlsfNone),
        F(Config, "SpellCheckerDictionary", SpellCheckerDictionary, Text, std::string("de_DE"), hlsfNone),
        F(Config, "UseAppLog", UseAppLog, Boolean, true, hlsfNone),
        F(Config, "ApplogShowHintNewApp", ApplogShowHintNewApp, Boolean, true, hlsfNone),
        F(Config, "ApplogShowHintRecognizedApp", ApplogShowHintRecognizedApp, Boolean, true, hlsfNone),
        F(Config, "PunchClockOnTopMode", PunchClockOnTopMode, Integer, 0, hlsfNone), // THLPunchClockOnTopMode hlotmNo
        F(Config, "BackgroundRecalc_Active", BackgroundRecalc_Active, Boolean, false, hlsfNone),
        F(Config, "BackgroundRecalc_Time", BackgroundRecalc_Time, DateTime,
          Variant::FromDateTime(EncodeTime(10, 0, 0, 0)), hlsfNone),
        F(Config, "currency_lcid", currency_lcid, Integer, Variant(), hlsfDynamic), // the thread's locale
        F(Config, "CTI_Line", CTI_Line, Text, std::string(""), hlsfNone),
        F(Config, "CTI_Phonenumber", CTI_Phonenumber, Text, std::string(""), hlsfNone),
        F(Config, "CTI_PredialZero", CTI_PredialZero, Boolean, false, hlsfNone),
        F(Config, "CTI_StripOwnCountryAndAreaCode", CTI_StripOwnCountryAndAreaCode, Boolean, true, hlsfNone),
        F(Config, "CTI_Incoming_Active", CTI_Incoming_Active, Boolean, true, hlsfNone),
        F(Config, "CTI_Incoming_ShowInfo", CTI_Incoming_ShowInfo, Boolean, true, hlsfNone),
        F(Config, "CTI_Incoming_PlaySound", CTI_Incoming_PlaySound, Boolean, false,
          hlsfNone), // false; false without reading when `CTI_Line` contains "AVM TAPI Services"
        F(Config, "CTI_Incoming_From", CTI_Incoming_From, DateTime, Variant::FromDateTime(0), hlsfNone),
        F(Config, "CTI_Incoming_Till", CTI_Incoming_Till, DateTime, Variant::FromDateTime(0), hlsfNone),
        F(Config, "CTI_Incoming_ActionNumberFound", CTI_Incoming_ActionNumberFound, Integer, 0, hlsfNone),
        F(Config, "CTI_Incoming_ActionNumberNotFound", CTI_Incoming_ActionNumberNotFound, Integer, 0, hlsfNone),
        F(Config, "CTI_Incoming_AskBeforeAction", CTI_Incoming_AskBeforeAction, Boolean, true, hlsfNone),
        F(Config, "CTI_Outgoing_Active", CTI_Outgoing_Active, Boolean, true, hlsfNone),
        F(Config, "CTI_Outgoing_ShowInfo", CTI_Outgoing_ShowInfo, Boolean, true, hlsfNone),
        F(Config, "CTI_Outgoing_PlaySound", CTI_Outgoing_PlaySound, Boolean, false,
          hlsfNone), // false; false without reading when `CTI_Line` contains "AVM TAPI Services"
        F(Config, "CTI_Outgoing_From", CTI_Outgoing_From, DateTime, Variant::FromDateTime(0), hlsfNone),
        F(Config, "CTI_Outgoing_Till", CTI_Outgoing_Till, DateTime, Variant::FromDateTime(0), hlsfNone),
        F(Config, "CTI_Outgoing_ActionNumberFound", CTI_Outgoing_ActionNumberFound, Integer, 0, hlsfNone),
        F(Config, "CTI_Outgoing_ActionNumberNotFound", CTI_Outgoing_ActionNumberNotFound, Integer, 0, hlsfNone),
        F(Config, "CTI_Outgoing_AskBeforeAction", CTI_Outgoing_AskBeforeAction, Boolean, true, hlsfNone),
        F(Config, "ExportExcelNumberFormatText", ExportExcelNumberFormatText, Text, std::string(""), hlsfNone),
        F(Config, "ExportExcelNumberFormatDatetime", ExportExcelNumberFormatDatetime, Text,
          std::string("TT.MM.JJJJ hh:mm"), hlsfNone),
        F(Config, "ExportExcelNumberFormatDate", ExportExcelNumberFormatDate, Text, std::string("TTT * TT.MM.JJJJ"),
          hlsfNone),
        F(Config, "ExportExcelNumberFormatCurrency", ExportExcelNumberFormatCurrency, Text,
          std::string("€* #.##0,00;[Rot]€* -#.##0,00"), hlsfNone),
        F(Config, "ExportExcelNumberFormatFloat", ExportExcelNumberFormatFloat, Text, std::string("0,00"), hlsfNone),
        F(Config, "ExportExcelNumberFormatHours", ExportExcelNumberFormatHours, Text, std::string("0,00 \"h\""),
          hlsfNone),
        F(Config, "ExportExcelNumberFormatTime", ExportExcelNumberFormatTime, Text, std::string("hh:mm"), hlsfNone),
        F(Config, "ExportExcelAlternatingColor", ExportExcelAlternatingColor, Boolean, true, hlsfNone),
        F(Config, "ExportExcelAlternatingColorValue", ExportExcelAlternatingColorValue, Integer, 0x99FFFF, hlsfNone),
        F(Config, "ExportExcelHeaderColor", ExportExcelHeaderColor, Boolean, true, hlsfNone),
        F(Config, "ExportExcelHeaderColorValue", ExportExcelHeaderColorValue, Integer, Variant(),
          hlsfDynamic), // the alternating colour darkened by 50 per component
        F(Config, "ExportExcelAutoFilter", ExportExcelAutoFilter, Boolean, true, hlsfNone),
        F(Config, "ShowLogoHeader", ShowLogoHeader, Boolean, Variant(), hlsfDynamic), // true unless `HLSmallScreen`
        F(Config, "LogoHeaderBackgroundId_V60", LogoHeaderBackgroundId, Integer, 16, hlsfNone),
        F(Config, "StartProjectsInPast", StartProjectsInPast, Boolean, false, hlsfNone),
        F(Config, "AvoidOverlappingTimestamps", AvoidOverlappingTimestamps, Boolean, false, hlsfNone),
        F(Config, "TodoAskForEstimation", TodoAskForEstimation, Boolean, false, hlsfNone),
        F(Config, "TodoStartProjectOnStop", TodoStartProjectOnStop, Boolean, false, hlsfNone),
        F(Config, "ProjectAlwaysAskForComment", ProjectAlwaysAskForComment, Boolean, false, hlsfNone),
        F(Config, "ProjectWarnOnEstimation", ProjectWarnOnEstimation, Boolean, true, hlsfNone),
        F(Config, "ProjectStandByAction", ProjectStandByAction, Integer, 1,
          hlsfNone), // THLStandByAction hlsbaPauseProject
        F(Config, "ProjectShutdownAction", ProjectShutdownAction, Integer, 2,
          hlsfNone), // THLStandByAction hlsbaStopProject
        F(Config, "KeepFormsOnScreen", KeepFormsOnScreen, Boolean, true, hlsfNone),
        F(Config, "DMSOpenDialogOnDropOfEmail", DMSOpenDialogOnDropOfEmail, Boolean, true, hlsfNone),
        F(Config, "QuickStartActive", QuickStartActive, Boolean, true,
          hlsfNone), // true; and-ed with the two project-creation rights
        F(Config, "QuickStartAction", QuickStartAction, Integer, 1, hlsfNone), // THLQuickStartAction hlqsOpenMenu
        F(Config, "ReminderNoProjectRunning", ReminderNoProjectRunning, Boolean, Variant(),
          hlsfDynamic), // true unless the developer switch is on
        F(Config, "ReminderProjectRunning", ReminderProjectRunning, Boolean, false, hlsfNone),
        F(Config, "ReminderNoProjectRunningMinutes", ReminderNoProjectRunningMinutes, Integer, 30, hlsfNone),
        F(Config, "ReminderProjectRunningMinutes", ReminderProjectRunningMinutes, Integer, 30, hlsfNone),
        F(Config, "ReminderShowOnStartup", ReminderShowOnStartup, Boolean, false, hlsfNone),
        F(Config, "ReminderActive", ReminderActive, Boolean, true, hlsfNone),
        F(Config, "ReminderInterval", ReminderInterval, Integer, 60, hlsfNone),
        F(Config, "BlinkIconWhenRunning", BlinkIconWhenRunning, Boolean, true, hlsfNone),
        F(Config, "ShowProjectChart", ShowProjectChart, Boolean, Variant(),
          hlsfDynamic), // true unless the developer switch is on
        F(Config, "ShowReminderOnStartup", ShowTodoReminderOnStartup, Boolean, Variant(),
          hlsfDynamic), // true unless the developer switch is on
        F(Config, "TodoWriteToHistoryWhenDone", TodoWriteToHistoryWhenDone, Boolean, false, hlsfNone),
        F(Config, "TodoWriteToTimestampCommentOnStart", TodoWriteToTimestampCommentOnStart, Boolean, false, hlsfNone),
        F(Config, "TodoShowHintsInTree", TodoShowHintsInTree, Boolean, true, hlsfNone),
        F(Config, "TodoOpenDialogOnDropOfEmails", TodoOpenDialogOnDropOfEmails, Boolean, true, hlsfNone),
        F(Config, "TodoSendToOutlookOnSave", TodoSendToOutlookOnSave, Boolean, false, hlsfNone),
        F(Config, "TodoSendToTicketsystemOnDone", TodoSendToTicketsystemOnDone, Boolean, true, hlsfNone),
        F(Config, "TodoAddNoteOnStateChange", TodoAddNoteOnStateChange, Boolean, true, hlsfNone),
        F(Config, "TodoPrintQRCode", TodoPrintQRCode, Boolean, false, hlsfNone),
        F(Config, "TodoUseCalendar", TodoUseCalendar, Boolean, false, hlsfNone),
        F(Config, "ShowClientManagerOnStartup", ShowClientManagerOnStartup, Boolean, false, hlsfNone),
        F(Config, "ShowTodoManagerOnStartup", ShowTodoManagerOnStartup, Boolean, false, hlsfNone),
        F(Config, "ShowPunchClockOnStartup", ShowPunchClockOnStartup, Boolean, false, hlsfNone),
        F(Config, "ShowStartCenterOnStartup", ShowStartCenterOnStartup, Boolean, true, hlsfNone),
        F(Config, "ShowWorktimeOnStartup", ShowWorktimeOnStartup, Boolean, false, hlsfNone),
        F(Config, "OutlookLastSyncDate", OutlookLastSyncDate, DateTime, Variant::FromDateTime(0), hlsfNone),
        F(Config, "OutlookSyncRange", OutlookSyncRange, Integer, -1, hlsfNone),
        F(Config, "OutlookFolder_EntryID", OutlookFolder_EntryID, Text, std::string(""), hlsfNone),
        F(Config, "Outlookfolder_Store_ID", Outlookfolder_StoreID, Text, std::string(""), hlsfNone),
        F(Config, "OutlookFolderContacts_EntryID", OutlookFolderContacts_EntryID, Text, std::string(""), hlsfNone),
        F(Config, "OutlookfolderContacts_StoreID", OutlookfolderContacts_StoreID, Text, std::string(""), hlsfNone),
        F(Config, "MessagingTypes", MessagingTypes, Integer, 511, hlsfNone),
        F(Config, "ShowProjectManagerOnStartup", ShowProjectManagerOnStartup, Boolean, true, hlsfNone),
        F(Config, "UseLastProject", UseLastProject, Boolean, Variant(),
          hlsfDynamic), // true unless the developer switch is on
        F(Config, "AutoHide", AutoHide, Boolean, true, hlsfNone),
        F(Config, "AutoCenter", AutoCenter, Boolean, Variant(),
          hlsfDynamic), // true when exactly one monitor is attached
        F(Config, "HistoryShowTime", HistoryShowTime, Boolean, true, hlsfNone),
        F(Config, "HistoryShowLocation", HistoryShowLocation, Boolean, true, hlsfNone),
        F(Config, "Filter", Filter, Text, std::string(""), hlsfNone),
        F(Config, "Displaymode", DisplayMode, Integer, 1, hlsfNone),     // TDisplayMode dmProjektTagesSumme
        F(Config, "SyncStartMode", SyncStartMode, Integer, 0, hlsfNone), // TSyncStartMode ssmManual
        F(Config, "SyncFindChangesOnStart", SyncFindChangesOnStart, Boolean, true, hlsfNone),
        F(Config, "TimesDecimal", TimesDecimal, Boolean, false, hlsfNone),
        F(Config, "TimesDecimalDigits", TimesDecimalDigits, Integer, 2, hlsfNone),
        F(Config, "TreeFontscale", TreeFontScale, Integer, 1, hlsfNone),
        F(Config, "GeneralWindowBackgroundColor", GeneralWindowBackgroundColor, Integer, 0xFFFFFF, hlsfNone),
        F(Config, "TimeWindowFontName", TimeWindowFontname, Text, Variant(),
          hlsfDynamic), // the default font name of the desktop windows
        F(Config, "TimeWindowFontSize", TimeWindowFontSize, Integer, 11, hlsfNone),
        F(Config, "TimeWindowFontBold", TimeWindowFontBold, Boolean, true, hlsfNone),
        F(Config, "TimeWindowFontColor", TimeWindowFontColor, Integer, Variant(),
          hlsfDynamic), // $FFFFFF with visual styles and colour scheme "NormalColor", else 0; adjusted after
                        // "UseThemes"
        F(Config, "TimeWindowColor", TimeWindowColor, Integer, 0xFFFFFF, hlsfNone),
        F(Config, "TimeWindowTransparent", TimeWindowTransparent, Boolean, false,
          hlsfNone), // false; false without reading on Windows 2000
        F(Config, "TimeWindowTransparentFaktor", TimeWindowTransparentFaktor, Integer, 60, hlsfNone),
        F(Config, "TimeWindowBringToFrontOnMouseOver", TimeWindowBringToFrontOnMouseOver, Boolean, true, hlsfNone),
        F(Config, "TimeWindowShowProjectnumbers", TimeWindowShowProjectnumbers, Boolean, true, hlsfNone),
        F(Config, "TimeWindowDockmode", TimeWindowDockmode, Integer, 2, hlsfNone),     // THLDockmode dmCenter
        F(Config, "TimeWindowButtonSize", TimeWindowButtonSize, Integer, 0, hlsfNone), // TqdButtonSize qdbsSmall
        F(Config, "TimeWindowRedWhenPause", TimeWindowRedWhenPause, Boolean, false, hlsfNone),
        F(Config, "TimepanelShowmode", TimepanelShowmode, Integer, 0, hlsfNone), // THLTimepanelShowMode hltpsmVisible
        F(Config, "TimepanelSmoothBlend", TimepanelSmoothBlend, Boolean, true, hlsfNone),
        F(Config, "TimepanelShowTimestampComment", TimepanelShowTimestampComment, Boolean, false, hlsfNone),
        F(Config, "UseThemes", UseXPThemes, Integer, 18, hlsfNone),
        F(Config, "ToDoFontName", ToDoFontname, Text, Variant(),
          hlsfDynamic), // the default font name of the desktop windows
        F(Config, "ToDoFontSize", ToDoFontSize, Integer, 7, hlsfNone),
        F(Config, "ToDoFontBold", ToDoFontBold, Boolean, false, hlsfNone),
        F(Config, "ToDoTransparent", ToDoTransparent, Boolean, false, hlsfNone),
        F(Config, "ToDoTransparentFaktor", ToDoTransparentFaktor, Integer, 60, hlsfNone),
        F(Config, "ToDoAutoResize", ToDoAutoResize, Boolean, true, hlsfNone),
        F(Config, "ToDoColor", ToDoColor, Integer, Variant(),
          hlsfDynamic), // `clWindow` when `GUIMode` of `Configuration` is `gmModern`, else `clInfoBk`; forced to
                        // `clWindow` in that mode
        F(Config, "ToDoWindowVisible", ToDoWindowVisible, Boolean, false, hlsfNone),
        F(Config, "ToDoWidth", ToDoWidth, Integer, 145, hlsfNone),
        F(Config, "ToDoMode", ToDoMode, Integer, 0, hlsfNone),         // TToDoMode tmAll
        F(Config, "ToDoSortMode", ToDoSortMode, Integer, 0, hlsfNone), // TToDoSortMode smSortDatum
        F(Config, "ToDoDroppedDown", ToDoDroppedDown, Boolean, true, hlsfNone),
        F(Config, "ToDoOnTop", ToDoOnTop, Boolean, true, hlsfNone),
        F(Config, "TodoDateformat", TodoDateformat, Integer, 0, hlsfNone), // TToDoDateformat tddfRelativ
        F(Config, "TodoDefaultCategory_Nr", TodoDefaultCategory_Nr, Text,
          std::string("{52084A3F-EB70-4F76-B80C-F6EA584A15C3}"), hlsfNone),
        F(Config, "ShowQuickAccess", ShowQuickAccess, Boolean, false, hlsfNone),
        F(Config, "QuickAccessProjects", QuickAccessProjects, Text, std::string(""), hlsfNone),
        F(Config, "UseHotkeys", UseHotkeys, Boolean, true, hlsfNone),
        F(Config, "HotkeyModifier", HotKeyModifier, Integer, Variant(), hlsfDynamic), // 6 on Windows 7, else 8
        F(Config, "LockWorkstationOnPause", LockWorkstationOnPause, Boolean, false, hlsfNone),
        F(Config, "ProjectReminder", ProjectReminder, Boolean, Variant(),
          hlsfDynamic), // true unless U3 or portable mode
        F(Config, "ProgressReminder", ProgressReminder, Boolean, Variant(),
          hlsfDynamic), // true unless the developer switch is on
        F(Config, "ShowStatistikOnShutdown", ShowTimestampsOnShutdown, Boolean, Variant(),
          hlsfDynamic), // true unless U3 mode, portable mode or the developer switch
        F(Config, "TaskGroup", TaskGroup, Integer, 1, hlsfNone),
        F(Config, "Gesamtliste", Gesamtliste, Boolean, false, hlsfNone),
        F(Config, "AutoAbgleich", AutoAbgleich, Boolean, Variant(),
          hlsfNotWritten | hlsfDynamic), // true unless the developer switch is on; read only, never written
        F(Config, "LetzterAbgleich", LetzterAbgleich, DateText, Variant(),
          hlsfNotWritten | hlsfDynamic), // today; read only, never written
        F(Config, "ShowBeendenUndWeiterzaehlen", ShowBeendenUndWeiterzaehlen, Boolean, false, hlsfNone),
        F(Config, "ShowTipsAtStartup", ShowTipsAtStartup, Boolean, Variant(),
          hlsfDynamic), // true unless U3 or portable mode
        F(Config, "Tipnumber", Tipnumber, Integer, -1, hlsfNone),
        F(Config, "TipOfTheDayDoNotShowBefore", TipOfTheDayDoNotShowBefore, DateText, Variant(),
          hlsfDynamic), // tomorrow
        F(Config, "Symbole", Symbole, Integer, 1, hlsfNone),
        F(Config, "UseAppbarPos", UseAppbarPos, Integer, 1, hlsfNone),
        F(Config, "UseAppbar", TimepanelShowAsTaskbar, Boolean, false, hlsfNone),
        F(Config, "UseBalloonHint", UseBalloonHint, Boolean, true, hlsfNone),
        F(Config, "UseIdlePause", UseIdlePause, Boolean, Variant(),
          hlsfDynamic), // true unless the developer switch is on
        F(Config, "UseIdlePauseMinutes", UseIdlePauseMinutes, Integer, 5, hlsfNone),
        F(Config, "UseIdlePauseCountdown", UseIdlePauseCountdown, Integer, 10, hlsfNone),
        F(Config, "ShowTraybarIcon", ShowTraybarIcon, Boolean, true, hlsfNone),
        F(Config, "UseIdlePauseShowMenu", UseIdlePauseShowMenu, Boolean, true, hlsfNone),
        F(Config, "UseIdlePauseShowMenuMinutes", UseIdlePauseShowMenuMinutes, Integer, 15, hlsfNone),
        F(Config, "WeekStartsWithMonday", WeekStartsWithMonday, Boolean, true, hlsfNone),
        F(Config, "AddTimestampMode", AddTimestampMode, Integer, 0, hlsfNone),  // THLProjectTimestampMode tmNone
        F(Config, "AddHistoryMode", AddHistoryMode, Integer, 0, hlsfNone),      // THLProjectHistoryMode hmNone
        F(Config, "UseHinweise", UseHinweise, Boolean, Variant(), hlsfDynamic), // true unless `HLSmallScreen`
        F(Config, "DirectPrint", DirectPrint, Boolean, false, hlsfNone),
        F(Config, "TimepanelItems", TimepanelItems, Integer, 0x3FFF,
          hlsfNone), // $3FFF; bits $2201 are set after reading
        F(Config, "TimepanelButtons", TimepanelButtons, Integer, 0xE7FFFF, hlsfNone),
        N(Config, "FirstUseOfHLWorktime", Integer, 1,
          hlsfNotWritten), // 1; one-time upgrade flag, read only when `SysConfiguration` exists, written 0 by the
                           // time-panel upgrade of ReadConfig, not by `WriteConfig`
        F(Config, "OutputPrinter", OutputPrinter, Text, Variant(),
          hlsfDynamic), // the name of the current printer; emptied without reading when no printer exists
        F(Config, "OutputFile", OutputFile, Text, Variant(), hlsfDynamic), // the program's folder + "Export"
        F(Config, "OutputFTPPath", OutputFTPPath, Text, std::string(""), hlsfNone),
        F(Config, "OutputShowPDF", OutputShowPDF, Boolean, true, hlsfNone),
        F(Config, "OutputPDFEmbeddedFonts", OutputPDFEmbeddedFonts, Boolean, true, hlsfNone),
        F(Config, "OutputPDFCompressed", OutputPDFCompressed, Boolean, true, hlsfNone),
        F(Config, "OutputPDFOptimized", OutputPDFOptimized, Boolean, false, hlsfNone),
        F(Config, "OutputEmail", OutputEmail, Text, std::string(""), hlsfNone),
        F(Config, "OutputEmailtext", OutputEmailtext, Hex, std::string(""),
          hlsfNone),                                                             // empty; stored in hexadecimal form
        F(Config, "OutputMode", OutputMode, Integer, 0, hlsfNone),               // TOutputMode omPrinter
        F(Config, "OutputOrientation", OutputOrientation, Integer, 0, hlsfNone), // TOutputOrientation ooPortrait
        F(Config, "TimeWindowDoubelClickAction", DoubelClickActionTimePanel, Integer, 1, hlsfNone),
        F(Config, "PMDoubelClickAction", DoubelClickActionPM, Integer, 0, hlsfNone),
        F(Config, "AutoBackup", AutoBackup, Boolean, Variant(),
          hlsfDynamic), // true unless the developer switch is on; forced false after reading unless the database kind
                        // is Microsoft Access or SQLite
        F(Config, "AutoBackupDays", AutoBackupDays, Integer, Variant(),
          hlsfDynamic), // 1 in U3 or portable mode, else 7
        F(Config, "BackupMode", BackupMode, Integer, Variant(),
          hlsfDynamic), // TBackupMode bmU3Stick in U3 mode, else 0 = `bmEigeneDateien`
        F(Config, "Backuppath", Backuppath, Text, Variant(), hlsfDynamic), // the program's folder + "Backup"
        F(Config, "BackuppathSQL", BackuppathSQL, Text,
          std::string("C:\\Programme\\Microsoft SQL Server\\MSSQL.1\\MSSQL\\Backup"), hlsfNone),
        F(Config, "Backuprechner", BackupRechner, Text, std::string(""), hlsfNone),
        F(Config, "BackuprechnerAktiv", BackupRechnerAktiv, Boolean, false, hlsfNone),
        F(Config, "AutoBackupLastBackup", AutoBackupLastBackup, DateText, Variant(),
          hlsfDynamic), // the date of day zero; unparsable text gives 0
        F(Config, "CheckUpdate", CheckUpdate, Boolean, Variant(),
          hlsfDynamic), // true unless the developer switch is on; forced false when "CheckActive" of section "Update"
                        // of the product settings file is false
        F(Config, "CheckUpdateMode", CheckUpdateMode, Integer, 2, hlsfNone),
        F(Config, "CheckUpdateFilter", CheckUpdateFilter, Integer, 0, hlsfNone), // TCheckUpdateFilter ufNewFeatures
        F(Config, "CheckUpdateLastCheck", CheckUpdateLastCheck, DateText, Variant(),
          hlsfDynamic), // today; unparsable text gives 0
        F(Actions, "StartProjectOnProgramStart", ActionStartProjectOnProgramStart, Text, std::string(""), hlsfNone),
        F(Actions, "StartProjectOnProgramStartAsk", ActionStartProjectOnProgramStartAsk, Boolean, false, hlsfNone),
        F(Actions, "StartProjectOnProgramStartTimeout", ActionStartProjectOnProgramStartTimeout, Integer, 5,
          hlsfNone), // 5; values of 60 and above give 59
        F(Actions, "StartProjectOnProgramStartNotBefore", ActionStartProjectOnProgramStartNotBefore, TimeText,
          Variant::FromDateTime(EncodeTime(6, 0, 0, 0)), hlsfNone), // 06:00; unparsable text gives 0
        F(Actions, "StartProjectOnProgramStartNotAfter", ActionStartProjectOnProgramStartNotAfter, TimeText,
          Variant::FromDateTime(EncodeTime(18, 0, 0, 0)), hlsfNone), // 18:00; unparsable text gives 0
        F(Actions, "StartProjectOnPause", ActionStartProjectOnPause, Text, std::string(""), hlsfNone),
        F(Actions, "StartProjectOnStop", ActionStartProjectOnStop, Text, std::string(""), hlsfNone),
        F(Actions, "AutoPauseFrom", ActionAutoPauseFrom, TimeText, Variant::FromDateTime(EncodeTime(12, 0, 0, 0)),
          hlsfNone), // 12:00; unparsable text gives 12:00
        F(Actions, "AutoPauseTill", ActionAutoPauseTill, TimeText, Variant::FromDateTime(EncodeTime(13, 0, 0, 0)),
          hlsfNone), // 13:00; unparsable text gives 13:00
        F(Actions, "AutoPauseProject", ActionAutoPauseProject, Text, std::string(""), hlsfNone),
        F(Actions, "AutoPauseAsk", ActionAutoPauseAsk, Boolean, true, hlsfNone),
        F(Actions, "AutoPauseActive", ActionAutoPauseActive, Boolean, false, hlsfNone),
        F(ConfigWT, "WTPunchClockShowmode", WTPunchClockShowmode, Integer, 0,
          hlsfNone), // TWTPunchClockShowMode wtpcsmVisible
        F(ConfigWT, "WTPunchClockWindowVisible", WTPunchClockWindowVisible, Boolean, false, hlsfNone),
        F(ConfigWT, "WTPunchClockDroppedDown", WTPunchClockDroppedDown, Boolean, true, hlsfNone),
        F(ConfigWT, "WTPunchClockOnTop", WTPunchClockOnTop, Boolean, true, hlsfNone),
        F(ConfigWT, "WTPunchClockTransparent", WTPunchClockTransparent, Boolean, false,
          hlsfNotWritten), // false; read only, never written
        F(ConfigWT, "WTPunchClockTransparentFactor", WTPunchClockTransparentFactor, Integer, 60, hlsfNone),
        F(ConfigWT, "WTPunchInOnProjectStart", WTPunchInOnProjectStart, Boolean, true, hlsfNone),
        F(ConfigWT, "WTStopProjectOnPunchOut", WTStopProjectOnPunchOut, Boolean, true, hlsfNone),
        F(ConfigWT, "WTPauseProjectOnPunchOutBreak", WTPauseProjectOnPunchOutBreak, Boolean, true, hlsfNone),
        F(ConfigWT, "WTDurationdisplaymode", WTDurationdisplaymode, Integer, 0,
          hlsfNone), // TWTDurationDisplayMode wtddmTime
        F(ConfigWT, "WTDurationdisplayDigits", WTDurationdisplayDigits, Integer, 2, hlsfNone),
        F(ConfigWT, "StartPunchClockOnStartup", WTStartPunchClockOnStartup, Boolean, false, hlsfNone),
        F(ConfigWT, "StopPunchClockOnClose", WTStopPunchClockOnClose, Boolean, true, hlsfNone),
        F(ConfigWT, "StopPunchClockOnStandby", WTStopPunchClockOnStandby, Boolean, false, hlsfNone),
        F(ConfigWT, "StartPunchClockOnStartupNotBefore", WTStartPunchClockOnStartupNotBefore, TimeText,
          Variant::FromDateTime(EncodeTime(6, 0, 0, 0)), hlsfNone), // 06:00; unparsable text gives 0
        F(ConfigWT, "StartPunchClockOnStartupNotAfter", WTStartPunchClockOnStartupNotAfter, TimeText,
          Variant::FromDateTime(EncodeTime(18, 0, 0, 0)), hlsfNone), // 18:00; unparsable text gives 0
    };
    // Returned by reference without a copy. The vector is const and never grows after its
    // construction, so references and pointers to its rows stay valid until static objects are
    // destroyed at program end; destructors that run later than that must not use them. The rows
    // hold no user's values, only accessors that work on whichever TConfiguration they are given,
    // which is why the global instance and one-off instances on other threads can share this one
    // list.
    return catalogue;
}

#undef F
#undef N

} // namespace hl
