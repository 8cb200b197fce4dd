#pragma once
// TSysConfiguration: the settings of the whole database (modules, document management, company, invoices,
// mail, sync server, proxy, mobile app, booking ranges, projects, password policy, work-time workflow), kept as
// one ini text in the column "settings" of the first row of table "system" (highest patch level first) and
// copied into typed fields. The catalogue of its keys is HLSystemSettingsCatalog.
//
// The object runs on the caller's thread. A reload of the global instance from a request thread takes Guard()
// exclusively (ReadConfig does); readers that must not see a half-read state take it shared.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTranslate.h"
#include "core/HLIncludesEnums.h"
#include "core/HLIncludesRecords.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLConfigTypes.h"

#include <functional>
#include <memory>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

namespace hl {

class THLADConnection;

class TSysConfiguration {
public:
    // Create: the store and the values after creation; reads nothing.
    TSysConfiguration();
    virtual ~TSysConfiguration();
    TSysConfiguration(const TSysConfiguration&) = delete;
    TSysConfiguration& operator=(const TSysConfiguration&) = delete;

    // The settings text in memory.
    TqdMemIniFile sysparams;

    // Loads the settings text of the first system row (none: the global connection). False without a row.
    bool ReadParamsFromDB(THLADConnection* connection = nullptr);
    // Stores the text when it differs from the stored one; true also when nothing had to be written.
    bool WriteParamsToDB(THLADConnection* connection = nullptr);
    // Fills the fields (first loading the text when readfromdb). False when there is no system row.
    bool ReadConfig(bool readfromdb, THLADConnection* connection = nullptr);
    // Writes the fields the caller may change into the text, then stores it. False when no gate is open. Without
    // ForceWrite the gates ask actingHasRight, the rights test of the acting user (his window's or request's
    // context; an administrator holds every right); without one no gate opens.
    bool WriteConfig(bool ForceWrite, THLADConnection* connection = nullptr,
                     const std::function<bool(const std::string& rightGuid)>& actingHasRight = {});

    bool ModuleActiveWorktimes() const { return true; }
    bool ModuleActiveProjecttimes() const { return true; }

    std::shared_mutex& Guard() const { return fGuard; }

    // --- module switches ---------------------------------------------------------------------------------
    bool ModuleActiveNotes = false, ModuleActiveHistory = false, ModuleActiveTodo = false, ModuleActiveClients = false,
         ModuleActiveDMS = false, ModuleActiveSync = false, ModuleActiveReporting = false, ModuleActiveInvoice = false,
         ModuleActiveReminders = false, ModuleActiveProjectItems = false, ModuleActiveCTI = false,
         ModuleActiveOutlook = false, ModuleActivePricetables = false, ModuleActiveBookingArchive = false,
         ModuleActiveApplog = false, ModuleActiveContingents = false, ModuleActivePunchClock = false,
         ModuleActiveWorkgroups = false;

    // --- document management -------------------------------------------------------------------------------
    int DMSTypes = 0;
    std::string DMSIncludeFiles, DMSExcludefiles;
    int DMSMaxSize = 0;
    bool DMSAutoCheckIn = false, DMSAutoCheckOut = false, DMSArchivierung = false;
    std::string DMSServerPath, DMSServerPathHierarchie;
    bool DMSImportEmailsAsFilelink = false;
    THLDMSImportEmailsMode DMSImportEmailsMode = hliemDatabase;

    // --- company -----------------------------------------------------------------------------------------------
    std::string company_name, company_address1, company_address2, company_country, company_city, company_zip,
        company_besr, company_qriban, company_iban, company_bic, company_vatid, company_phone, company_contactname,
        company_datev_email, company_email;

    // --- invoices, quotes, reminders, order confirmations ------------------------------------------------------
    THLInvoiceOutputType invoice_outputtype = hliotPrint;
    THLQRInvoiceType invoice_qrinvoice_type = hlQRRT_NON;
    bool invoice_qrinvoice_printonnewpage = false;
    std::string invoice_prefix;
    int invoice_next_number = 0;
    int invoice_leading_zeros = 0;
    double invoice_default_vat = 0;
    std::string invoice_template;
    THLInvoiceRoundMode invoice_roundmode = hlivrmRoundItems;
    std::string quote_prefix;
    int quote_next_number = 0;
    int quote_leading_zeros = 0;
    std::string quote_template;
    Currency invoicereminder_fee_level1, invoicereminder_fee_level2, invoicereminder_fee_level3,
        invoicereminder_fee_level4;
    int invoicereminder_days_level1 = 0, invoicereminder_days_level2 = 0, invoicereminder_days_level3 = 0,
        invoicereminder_days_level4 = 0;
    std::string invoicereminder_template, OrderConfirmation_Title, OrderConfirmation_TextBefore,
        OrderConfirmation_TextAfter, OrderConfirmation_Template;

    // --- outgoing mail (passwords plain in memory, scrambled in the text) ----------------------------------------
    bool SMTPServerExternalActive = false, SMTPServerActive = false;
    std::string SMTPServer;
    int SMTPPort = 0;
    std::string SMTPUsername, SMTPPassword;
    bool SMTPUseTLS = false;
    std::string SMTPDefaultSendername, SMTPDefaultSenderAddress;

    // --- application log, currency, price table, salutation --------------------------------------------------------
    bool applog_active = false;
    THLApplogMode applog_mode = hlalmAll;
    int currency_lcid = 0;
    std::string pricetable_id_nr, salutation;

    // --- business translations -------------------------------------------------------------------------------------
    THLBusinessTranslations BusinessTranslations = btStandard;
    THLBusinessTranslationsClient BusinessTranslationsClient = btcKeine;
    THLBusinessTranslationsProject BusinessTranslationsProject = btpKeine;
    THLBusinessTranslationsTask BusinessTranslationsTask = bttKeine;
    THLBusinessTranslationsUser BusinessTranslationsUser = btuKeine;
    THLBusinessTranslationsProjectitem BusinessTranslationsProjectitem = btpiKeine;
    THLBusinessTranslationsWorkgroup BusinessTranslationsWorkgroup = btwgKeine;

    // --- reports and print templates --------------------------------------------------------------------------------
    std::string ReportPath;
    bool ReportPathNotFound = false;
    bool ReportsShowInPM = false, ReportsGroupedMenu = false;
    std::string template_Addressline, template_AddressBlock, template_Logofilename;
    TColor template_color = 0;
    bool template_PDFEmbeddedFonts = false;
    std::string Printtemplate, Templatepath, TicketsystemURL;

    // --- sync server called by the programs
    // ---------------------------------------------------------------------------
    std::string WebserverUrl;
    int WebserverPort = 0;
    std::string WebserverUsername, WebserverPassword;
    bool WebserverLoginActive = false, WebserverCompress = false, WebserverUseSSL = false;
    THLEncoding WebserverEncoding = hlemNone;

    // --- proxy
    // -----------------------------------------------------------------------------------------------------------
    std::string ProxyServer;
    int ProxyPort = 0;
    std::string ProxyUsername, ProxyPassword;
    bool ProxyActive = false;

    std::string ServerIP;

    // --- mobile app
    // ----------------------------------------------------------------------------------------------------------
    int AndroidUseUserrights = 0, AndroidUseDeleteCode = 0, AndroidUseClients = 0, AndroidUseSubProjects = 0,
        AndroidUseTodos = 0, AndroidUsePhotoUpload = 0, AndroidPhotoUploadImageResolution = 0, AndroidUseLocation = 0,
        AndroidTimeFormat = 0, AndroidSyncClients = 0, AndroidSyncProjects = 0, AndroidSyncTodos = 0,
        AndroidSyncTimes = 0, AndroidAllowTimestampAdd = 0, AndroidAllowTimestampEdit = 0;

    // --- booking ranges
    // ----------------------------------------------------------------------------------------------------------
    bool ManualEntryRangeActive = false;
    unsigned ManualEntryRange = 0;
    bool EditTimesRangeActive = false;
    unsigned EditTimesRange = 0;

    // --- projects
    // ------------------------------------------------------------------------------------------------------------------
    bool ProjectsAutoIncNumber = false, ProjectsSetProjectNumberToMP = false, UseProjectAssignments = true,
         AssignNewWorkgroupProjectToUsers = false, SplitTimestampAtMidnight = true, ProjectsWarnOnEstimation = false,
         ProjectsNoStartOnEstimationExceeded = false;
    unsigned ProjectNewGetPriceMode = 0;
    Currency ProjectNewGetPriceValue;
    bool ProjectsDeleteAskForCode = false;

    THLWorkgroupMode WorkgroupMode = hlwmOff;
    THLProjecttypeMode ProjecttypeMode = hlptmGlobal;
    int PasswordMinimumLength = 4;
    THLPasswordComplexity PasswordComplexity = hlpwcNone;

    // --- work time (section "ConfigWT")
    // ---------------------------------------------------------------------------------------------
    bool WTManualEntryRangeActive = false;
    unsigned WTManualEntryRangeDays = 0;
    bool WTEditTimesRangeActive = false;
    unsigned WTEditTimesRangeDays = 0;
    TWTMonthEndClosingMode WTMonthEndClosingMode = wtmecmOff;
    bool WTUseApprovementWorkflow = false, WTAccountOnlyWhenNoErrors = false, WTUserHasToConfirmTimes = false,
         WTSupervisorHasToApproveTimes = false, WTUserCanAccountOwnTimes = false;
    TWTVacationaccountType WTVacationAccounttype = wtvaDays;
    bool WTVacationRequestActive = true;
    std::string WTVacationRequestNotify_nr;
    bool WTVacationRequestNotifyDepartmentInChargeOf = false, WTVacationRequestNotifyWorkgroupInChargeOf = false,
         WTVacationRequestNotifySendEmail = false;
    std::string WTVacationRequestFinalApprover_nr;
    TWTVacationRequestApprovementtype WTVacationRequestApprovementtype = wtvratApprove;

private:
    mutable std::shared_mutex fGuard;
};

// The process-wide instance (HLConfigGlobal.h creates and frees it); null before and after.
extern TSysConfiguration* SysConfiguration;

// What read takes from the process-wide instance under its read lock; the fallback while there is none.
template <class T, class TRead> T HLReadSysConfiguration(T fallback, TRead read) {
    TSysConfiguration* sys = SysConfiguration;
    if (!sys) return fallback;
    std::shared_lock lock(sys->Guard());
    return read(static_cast<const TSysConfiguration&>(*sys));
}
// One setting of the process-wide instance; the fallback while there is none.
template <class T> T HLSysConfigurationValue(T TSysConfiguration::*member, T fallback = T()) {
    return HLReadSysConfiguration(std::move(fallback), [member](const TSysConfiguration& sys) { return sys.*member; });
}

// The catalogue of the system settings: section "Config" (140 keys) then "ConfigWT" (18 keys), in reading order.
const std::vector<THLSettingDef<TSysConfiguration>>& HLSystemSettingsCatalog();

// The sample sender line that is the default of "Template_Addressline".
extern const char* const HLSampleAddressLine;

// The workgroup mode of the database (system column "workgroupmode", default off); always off on Microsoft Access
// and SQLite.
THLWorkgroupMode HLConfigWorkgroupMode(THLADConnection* connection = nullptr);

// True when the connection leads to the program's own database: the one of its global connection (same kind,
// server, port and database or file), whichever connection object reaches it; also true while the program has none.
bool HLConfigIsProgramDatabase(const THLADConnection& connection);

// True when the connection (none: the global one) is open and its patch level is above 94.
bool HLContingentsAvailable(THLADConnection* connection = nullptr);

} // namespace hl
