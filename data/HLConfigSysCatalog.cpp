// The catalogue of the system settings: every key of sections "Config" and "ConfigWT" with its field, stored
// form and default, in the order in which TSysConfiguration reads them.
#include "data/HLConfigSys.h"

namespace hl {

// Builds the one table that ties a stored key to a field of TSysConfiguration, together with its
// section, stored form, default, flags and a getter and setter. ReadConfig walks the table to fill
// the fields from the settings text and WriteConfig walks it again to put them back, so an
// ordinary setting needs an entry and no further code. Both loops pick out their special cases by
// comparing the key text exactly, case included, so such a key must be spelled alike in both
// places. The address line is the default ReadConfig supplies for Template_Addressline.
const char* const HLSampleAddressLine = "Muster GmbH · Musterstraße 1 · 12345 Musterstadt";

namespace {
// Section of the general settings. WriteConfig compares an entry's section only with "ConfigWT"
// and puts everything else under the general configuration right, so entries of a further section
// would fall under that right too. The name is also part of the stored text: after a change here,
// existing values would no longer be found and the defaults would apply. WriteConfig repeats it as
// a literal for WorktimesActive and ProjecttimesActive.
constexpr const char* Config = "Config";
// Section of the work-time settings, which the work-time right opens for writing. A key may occur
// in both sections: ManualEntryRangeActive under "Config" leads to the field
// ManualEntryRangeActive, under "ConfigWT" to WTManualEntryRangeActive, and EditTimesRangeActive
// is doubled in the same way. Only section and key together identify an entry, so a search by key
// alone can hit the wrong one. WriteConfig repeats this name as a literal; a section renamed only
// here would move to the other right.
constexpr const char* ConfigWT = "ConfigWT";
} // namespace

// An ordinary entry with a fixed default and no flags. For example, S(Config, "DMSTypes",
// DMSTypes, Integer, 55) yields the section "Config", the key "DMSTypes", the field name as text,
// THLSettingType::Integer and the default 55. The values are placed by position, so their order
// must follow the members of THLSettingDef. The member pointer is a template argument, which gives
// each field its own accessor pair and makes a misspelled field a compile error; a misspelled key
// compiles and simply misses the stored value. Renaming a field changes the name text but must
// leave the key alone.
#define S(sec, key, field, type, def)                                                                                  \
    THLSettingDef<TSysConfiguration> {                                                                                 \
        sec, key, #field, THLSettingType::type, Variant(def), hlsfNone,                                                \
            &configdetail::GetMember<&TSysConfiguration::field>, &configdetail::SetMember<&TSysConfiguration::field>   \
    }
// The same entry with flags chosen by the caller. Its one direct use marks
// Template_PDFEmbeddedFonts with hlsfNotWritten: ReadConfig still takes a stored value, or true
// when the key is missing, but WriteConfig skips the entry, so whatever the text holds for it is
// carried along unchanged. WriteConfig tests that flag with a bitwise and, so it also works in
// combination with others. The initialiser repeats the order used in S, and a change to
// THLSettingDef has to be made in both macros.
#define F(sec, key, field, type, def, flags)                                                                           \
    THLSettingDef<TSysConfiguration> {                                                                                 \
        sec, key, #field, THLSettingType::type, Variant(def), flags,                                                   \
            &configdetail::GetMember<&TSysConfiguration::field>, &configdetail::SetMember<&TSysConfiguration::field>   \
    }
// An entry whose default is known only when the settings are read; the table holds a null Variant
// in its place. ReadConfig recognises these entries by key, not by the flag, and supplies the year
// prefix, locale identifier, sample address or program folder. A new dynamic entry therefore needs
// its own branch there, because HLReadSetting leaves the field untouched when the value is null.
// The default cannot be put into the table itself: that is built once, so a prefix such as "2031-"
// would stay the same after the turn of the year.
#define D(sec, key, field, type) F(sec, key, field, type, Variant(), hlsfDynamic)

// Returns the same table on every call. A static local is initialised once, on first use, even
// when several threads arrive together, and it does not depend on the order in which globals of
// other source files are set up. The entries hold no configuration object; getter and setter
// receive it as an argument. The shared instance and a separate copy in a settings dialog can
// therefore work through the same table. Since it is const, values decided at run time have to be
// kept outside it, as ReadConfig does with its local default.
const std::vector<THLSettingDef<TSysConfiguration>>& HLSystemSettingsCatalog() {
    // The order matters in one place: WorkgroupsActive must come before UseProjectAssignments,
    // whose reading tests the module switch just filled. Defaults here replace the initial values
    // of the class as soon as ReadConfig runs: ModuleActiveNotes starts as false but becomes true
    // when "NotizenAktiv" is missing. Enumerations are stored as Integer, so renumbering one
    // changes the meaning of existing texts. Keys carry the reader's spelling; on writing,
    // HLSettingWriterKey turns "BookingarchiveActive" into "BookingArchiveActive". In the fee
    // entries the first Currency names the stored type, while Currency() is the default amount.
    static const std::vector<THLSettingDef<TSysConfiguration>> catalogue = {
        S(Config, "NotizenAktiv", ModuleActiveNotes, Boolean, true),
        S(Config, "HistorieAktiv", ModuleActiveHistory, Boolean, true),
        S(Config, "AufgabenAktiv", ModuleActiveTodo, Boolean, true),
        S(Config, "KundenAktiv", ModuleActiveClients, Boolean, true),
        S(Config, "SyncAktiv", ModuleActiveSync, Boolean, true),
        S(Config, "RemindersActive", ModuleActiveReminders, Boolean, true),
        S(Config, "WorkgroupsActive", ModuleActiveWorkgroups, Boolean, true),
        S(Config, "InvoiceActive", ModuleActiveInvoice, Boolean, true),
        S(Config, "ProjectItemsActive", ModuleActiveProjectItems, Boolean, true),
        S(Config, "DMSAktiv", ModuleActiveDMS, Boolean, true), S(Config, "CTIActive", ModuleActiveCTI, Boolean, true),
        S(Config, "OutlookActive", ModuleActiveOutlook, Boolean, true),
        S(Config, "BookingarchiveActive", ModuleActiveBookingArchive, Boolean, true),
        S(Config, "PricegroupsActive", ModuleActivePricetables, Boolean, true),
        S(Config, "ApplogActive", ModuleActiveApplog, Boolean, true),
        S(Config, "ContingentsActive", ModuleActiveContingents, Boolean,
          true), // true; read and written only when contingents are available
        S(Config, "PunchClockActive", ModuleActivePunchClock, Boolean, true),
        S(Config, "ReportingAktiv", ModuleActiveReporting, Boolean, true),
        S(Config, "SplitTimestampAtMidnight", SplitTimestampAtMidnight, Boolean, true),
        S(Config, "ProjectsWarnOnEstimation", ProjectsWarnOnEstimation, Boolean, false),
        S(Config, "ProjectsNoStartOnEstimationExceeded", ProjectsNoStartOnEstimationExceeded, Boolean, false),
        S(Config, "DMSTypes", DMSTypes, Integer, 55),
        S(Config, "DMSIncludeFiles", DMSIncludeFiles, Text, std::string("")),
        S(Config, "DMSExcludefiles", DMSExcludefiles, Text, std::string("*.DLL;*.EXE")), // "*.DLL;*.EXE"
        S(Config, "DMSMaxSize", DMSMaxSize, Integer, 1048576),
        S(Config, "DMSAutoCheckOut", DMSAutoCheckOut, Boolean, false),
        S(Config, "DMSAutoCheckIn", DMSAutoCheckIn, Boolean, false),
        S(Config, "DMSArchivierung", DMSArchivierung, Boolean, false),
        S(Config, "DMSServerPath", DMSServerPath, Text, std::string("")),
        S(Config, "DMSServerPathHierarchie", DMSServerPathHierarchie, Text, std::string("")),
        S(Config, "DMSImportEmailsMode", DMSImportEmailsMode, Integer, 0), // THLDMSImportEmailsMode hliemDatabase
        D(Config, "currency_lcid", currency_lcid, Integer),                // the thread's locale
        S(Config, "salutation", salutation, Text, std::string("Sehr geehrte(r) %%lastname%%,")),
        S(Config, "BusinessTranslations", BusinessTranslations, Integer, 0), // THLBusinessTranslations btStandard
        S(Config, "BusinessTranslationsClient", BusinessTranslationsClient, Integer,
          0), // THLBusinessTranslationsClient btcKeine
        S(Config, "BusinessTranslationsProject", BusinessTranslationsProject, Integer,
          0), // THLBusinessTranslationsProject btpKeine
        S(Config, "BusinessTranslationsTask", BusinessTranslationsTask, Integer,
          0), // THLBusinessTranslationsTask bttKeine
        S(Config, "BusinessTranslationsUser", BusinessTranslationsUser, Integer,
          0), // THLBusinessTranslationsUser btuKeine
        S(Config, "BusinessTranslationsProjectitem", BusinessTranslationsProjectitem, Integer,
          0), // THLBusinessTranslationsProjectitem btpiKeine
        S(Config, "BusinessTranslationsWorkgroup", BusinessTranslationsWorkgroup, Integer,
          0), // THLBusinessTranslationsWorkgroup btwgKeine
        S(Config, "pricetable_id_nr", pricetable_id_nr, Text, std::string("")),
        S(Config, "applog_active", applog_active, Boolean, false),
        S(Config, "applog_mode", applog_mode, Integer, 0), // THLApplogMode hlalmAll
        S(Config, "Company_Name", company_name, Text, std::string("")),
        S(Config, "Company_Address1", company_address1, Text, std::string("")),
        S(Config, "Company_Address2", company_address2, Text, std::string("")),
        S(Config, "Company_Zip", company_zip, Text, std::string("")),
        S(Config, "Company_City", company_city, Text, std::string("")),
        S(Config, "Company_Country", company_country, Text, std::string("")),
        S(Config, "Company_QRIBAN", company_qriban, Text, std::string("")),
        S(Config, "Company_BESR", company_besr, Text, std::string("")),
        S(Config, "Company_IBAN", company_iban, Text, std::string("")),
        S(Config, "Company_BIC", company_bic, Text, std::string("")),
        S(Config, "Company_Phone", company_phone, Text, std::string("")),
        S(Config, "Company_Email", company_email, Text, std::string("")),
        S(Config, "company_vatid", company_vatid, Text, std::string("")),
        S(Config, "company_contactname", company_contactname, Text, std::string("")),
        S(Config, "Company_datev_email", company_datev_email, Text, std::string("")),
        S(Config, "invoice_outputtype", invoice_outputtype, Integer,
          0), // THLInvoiceOutputType hliotPrint; negative values give 0
        S(Config, "invoice_qrinvoice_type", invoice_qrinvoice_type, Integer, 0), // THLQRInvoiceType hlQRRT_NON
        S(Config, "invoice_qrinvoice_printonnewpage", invoice_qrinvoice_printonnewpage, Boolean, true),
        D(Config, "invoice_prefix", invoice_prefix, Text), // the current year followed by a hyphen
        S(Config, "invoice_leading_zeros", invoice_leading_zeros, Integer, 4),
        S(Config, "invoice_default_vat", invoice_default_vat, Float, 19.0),
        S(Config, "invoice_template", invoice_template, Text, std::string("HL_INVOICE")),
        S(Config, "invoice_roundmode", invoice_roundmode, Integer, 0), // THLInvoiceRoundMode hlivrmRoundItems
        D(Config, "quote_prefix", quote_prefix, Text),                 // the current year followed by a hyphen
        S(Config, "quote_leading_zeros", quote_leading_zeros, Integer, 4),
        S(Config, "quote_template", quote_template, Text, std::string("HL_QUOTE")),
        S(Config, "invoicereminder_template", invoicereminder_template, Text, std::string("HL_REMINDER")),
        S(Config, "invoicereminder_fee_level1", invoicereminder_fee_level1, Currency, Currency()),
        S(Config, "invoicereminder_fee_level2", invoicereminder_fee_level2, Currency, Currency()),
        S(Config, "invoicereminder_fee_level3", invoicereminder_fee_level3, Currency, Currency()),
        S(Config, "invoicereminder_fee_level4", invoicereminder_fee_level4, Currency, Currency()),
        S(Config, "invoicereminder_days_level1", invoicereminder_days_level1, Integer, 0),
        S(Config, "invoicereminder_days_level2", invoicereminder_days_level2, Integer, 0),
        S(Config, "invoicereminder_days_level3", invoicereminder_days_level3, Integer, 0),
        S(Config, "invoicereminder_days_level4", invoicereminder_days_level4, Integer, 0),
        S(Config, "orderconfirmation_title", OrderConfirmation_Title, Text,
          std::string("Auftragsbestätigung")), // the resource text "Auftragsbestätigung"
        S(Config, "orderconfirmation_textbefore", OrderConfirmation_TextBefore, Text, std::string("")),
        S(Config, "orderconfirmation_textafter", OrderConfirmation_TextAfter, Text, std::string("")),
        S(Config, "orderconfirmation_template", OrderConfirmation_Template, Text, std::string("HL_QUOTE")),
        S(Config, "SMTPServerExternalActive", SMTPServerExternalActive, Boolean, false),
        S(Config, "SMTPServerActive", SMTPServerActive, Boolean, false),
        S(Config, "SMTPServer", SMTPServer, Text, std::string("")), S(Config, "SMTPPort", SMTPPort, Integer, 465),
        S(Config, "SMTPUsername", SMTPUsername, Text, std::string("")),
        S(Config, "SMTPPassword", SMTPPassword, Password, std::string("")), // empty; stored scrambled
        S(Config, "SMTPUseTLS", SMTPUseTLS, Boolean, true),
        S(Config, "SMTPDefaultSendername", SMTPDefaultSendername, Text, std::string("")),
        S(Config, "SMTPDefaultSenderAddress", SMTPDefaultSenderAddress, Text, std::string("")),
        S(Config, "WebserverUrl", WebserverUrl, Text, std::string("")),
        S(Config, "WebserverPort", WebserverPort, Integer, 8090),
        S(Config, "WebserverUsername", WebserverUsername, Text, std::string("admin")),
        S(Config, "WebserverPassword", WebserverPassword, Password, std::string("")), // empty; stored scrambled
        S(Config, "WebserverLoginActive", WebserverLoginActive, Boolean, true),
        S(Config, "WebserverCompress", WebserverCompress, Boolean, true),
        S(Config, "WebserverUseSSL", WebserverUseSSL, Boolean, false),
        S(Config, "WebserverEncoding", WebserverEncoding, Integer, 1), // THLEncoding hlemStandard
        S(Config, "ProxyServer", ProxyServer, Text, std::string("")), S(Config, "ProxyPort", ProxyPort, Integer, 0),
        S(Config, "ProxyUsername", ProxyUsername, Text, std::string("")),
        S(Config, "ProxyPassword", ProxyPassword, Password, std::string("")), // empty; stored scrambled
        S(Config, "ProxyActive", ProxyActive, Boolean, false),
        S(Config, "AndroidUseUserrights", AndroidUseUserrights, Integer, 0),
        S(Config, "AndroidUseDeleteCode", AndroidUseDeleteCode, Integer, 0),
        S(Config, "AndroidUseClients", AndroidUseClients, Integer, 0),
        S(Config, "AndroidUseSubProjects", AndroidUseSubProjects, Integer, 0),
        S(Config, "AndroidUseTodos", AndroidUseTodos, Integer, 0),
        S(Config, "AndroidUsePhotoUpload", AndroidUsePhotoUpload, Integer, 0),
        S(Config, "AndroidPhotoUploadImageResolution", AndroidPhotoUploadImageResolution, Integer, 0),
        S(Config, "AndroidUseLocation", AndroidUseLocation, Integer, 0),
        S(Config, "AndroidTimeFormat", AndroidTimeFormat, Integer, 0),
        S(Config, "AndroidSyncClients", AndroidSyncClients, Integer, 0),
        S(Config, "AndroidSyncProjects", AndroidSyncProjects, Integer, 0),
        S(Config, "AndroidSyncTodos", AndroidSyncTodos, Integer, 0),
        S(Config, "AndroidSyncTimes", AndroidSyncTimes, Integer, 0),
        S(Config, "ReportsShowInPM", ReportsShowInPM, Boolean, false),
        S(Config, "ReportsGroupedMenue", ReportsGroupedMenu, Boolean, false),
        D(Config, "Template_Addressline", template_Addressline,
          Hex), // the sample address line; stored in hexadecimal form
        S(Config, "Template_AddressBlock", template_AddressBlock, Hex,
          std::string("")), // empty; stored in hexadecimal form
        S(Config, "Template_Logofilename", template_Logofilename, Hex,
          std::string("")), // empty; stored in hexadecimal form
        F(Config, "Template_PDFEmbeddedFonts", template_PDFEmbeddedFonts, Boolean, true,
          hlsfNotWritten), // true; read only, never written
        S(Config, "printtemplate", Printtemplate, Text, std::string("")),
        D(Config, "Templatepath", Templatepath,
          Text), // the program's folder + "templates\"; read and written only outside U3 and portable mode
        D(Config, "ReportPath", ReportPath,
          Text), // the program's folder + "Reports\"; read and written only outside U3 and portable mode
        S(Config, "ManualEntryRangeActive", ManualEntryRangeActive, Boolean, false),
        S(Config, "ManualEntryRange", ManualEntryRange, Integer, 14),
        S(Config, "EditTimesRangeActive", EditTimesRangeActive, Boolean, false),
        S(Config, "EditTimesRange", EditTimesRange, Integer, 14),
        S(Config, "ProjectNewGetPriceMode", ProjectNewGetPriceMode, Integer, 0),
        S(Config, "ProjectNewGetPriceValue", ProjectNewGetPriceValue, Currency, Currency()),
        S(Config, "ProjectsAutoIncNumber", ProjectsAutoIncNumber, Boolean, false),
        S(Config, "ProjectsSetProjectNumberToMP", ProjectsSetProjectNumberToMP, Boolean, false),
        S(Config, "ProjectsDeleteAskForCode", ProjectsDeleteAskForCode, Boolean, false),
        S(Config, "Projecttypemode", ProjecttypeMode, Integer, 0), // THLProjecttypeMode hlptmGlobal
        S(Config, "PasswordMinimumLength", PasswordMinimumLength, Integer, 4),
        S(Config, "PasswordComplexity", PasswordComplexity, Integer, 0), // THLPasswordComplexity hlpwcNone
        S(Config, "UseProjectAssignments", UseProjectAssignments, Boolean,
          true), // true; when the workgroups module is on and the workgroup mode is not off, the field is set true
                 // without reading and true is written
        S(Config, "AssignNewWorkgroupProjectToUsers", AssignNewWorkgroupProjectToUsers, Boolean, false),
        S(ConfigWT, "ManualEntryRangeActive", WTManualEntryRangeActive, Boolean, false),
        S(ConfigWT, "ManualEntryRangeDays", WTManualEntryRangeDays, Integer, 7),
        S(ConfigWT, "EditTimesRangeActive", WTEditTimesRangeActive, Boolean, false),
        S(ConfigWT, "EditTimesRangeDays", WTEditTimesRangeDays, Integer, 7),
        S(ConfigWT, "MonthEndClosingMode", WTMonthEndClosingMode, Integer, 2), // TWTMonthEndClosingMode wtmecmAuto
        S(ConfigWT, "AccountOnlyWhenNoErrors", WTAccountOnlyWhenNoErrors, Boolean, true),
        S(ConfigWT, "UserCanAccountOwnTimes", WTUserCanAccountOwnTimes, Boolean, true),
        S(ConfigWT, "UseApprovementWorkflow", WTUseApprovementWorkflow, Boolean, false),
        S(ConfigWT, "UserHasToConfirmTimes", WTUserHasToConfirmTimes, Boolean, true),
        S(ConfigWT, "SupervisorHasToApproveTimes", WTSupervisorHasToApproveTimes, Boolean, true),
        S(ConfigWT, "VacationAccounttype", WTVacationAccounttype, Integer, 1), // TWTVacationaccountType wtvaDays
        S(ConfigWT, "VacationRequestActive", WTVacationRequestActive, Boolean, true),
        S(ConfigWT, "VacationRequestNotify_nr", WTVacationRequestNotify_nr, Text, std::string("")),
        S(ConfigWT, "VacationRequestNotifyWorkgroupInChargeOf", WTVacationRequestNotifyWorkgroupInChargeOf, Boolean,
          false),
        S(ConfigWT, "VacationRequestNotifyDepartmentInChargeOf", WTVacationRequestNotifyDepartmentInChargeOf, Boolean,
          false),
        S(ConfigWT, "VacationRequestNotifySendEmail", WTVacationRequestNotifySendEmail, Boolean, false),
        S(ConfigWT, "VacationRequestFinalApprover_nr", WTVacationRequestFinalApprover_nr, Text, std::string("")),
        S(ConfigWT, "VacationRequestApprovementtype", WTVacationRequestApprovementtype, Integer,
          0), // TWTVacationRequestApprovementtype wtvratApprove
    };
    // The table lives until the program's static objects are destroyed and is not changed after it
    // is built, so references to its entries stay valid between calls. The macros are undefined
    // right after this function because macros ignore namespaces, and their one-letter names would
    // otherwise replace the same letters in any code that follows.
    return catalogue;
}

#undef S
#undef F
#undef D

} // namespace hl
