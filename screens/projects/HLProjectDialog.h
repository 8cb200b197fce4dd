#pragma once
// The rules of the project dialog without widgets: a project is loaded, or a new one prepared with the presets of
// its main project, its client and the user's last choices; the dialog's controls are plain data (inputs) that are
// copied into the record and back; after every change the dialog's state (caption, what is visible and enabled,
// validation colours, the progress and estimate display, the rate page) is computed from them; saving runs its
// checks in their order and then writes the project and its follow-ups in their order. The rights, the settings,
// the connection and the questions come from the environment.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "core/HLHook.h"
#include "core/HLIncludesRecords.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "model/HLFuncsNotifications.h"
#include "model/HLObjectsProjects.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hl {

class THLADConnection;
class TSysConfiguration;
class TConfiguration;
class THLUserContext;
class THLReminderButton;
struct THLDesktopContext;

// The settings section of the dialog (its form name): the user parameters "Fields.*" live there.
inline constexpr const char* kHLProjectDialogSection = "frmProjectEdit";
// The don't-show-again keys of the dialog's questions.
inline constexpr const char* kHLProjectNumberExistsGuid = "{E1DD00C1-5FFE-4A21-833C-750BA1DAA670}";
inline constexpr const char* kHLProjectMainUsersGuid = "{37F516E6-8EBB-4090-9418-CFB16601CF75}";
inline constexpr const char* kHLProjectSaveFirstGuid = "{1EF62F07-BEB4-4B2D-8835-5B63C070E5F6}";
inline constexpr const char* kHLSubprojectsStateGuid = "{8C1DA90F-4560-40DB-987D-FB3DC9281F40}";

struct THLProjectDialogEnv;
// The running project of the dialog's user as the database has it; empty without a connection or a user.
std::string HLProjectDialogRunningProject(const THLProjectDialogEnv& env);

// What the dialog asks of its surroundings; every member left empty has the desktop's answer (the logged-in user
// with the rules' rights, the global settings and connection, the program's workgroup switch).
struct THLProjectDialogEnv {
    THLADConnection* Connection = nullptr;
    std::shared_ptr<const THLDesktopContext> Context;
    const TSysConfiguration* Sys = nullptr;
    const TConfiguration* Settings = nullptr;
    // Whether workgroups are in use by the dialog's system settings (SysConfig()).
    std::function<bool(const TSysConfiguration* settings)> WorkgroupsActive = HLWorkgroupsActive;
    // The user's running project (empty: none) and the number of modal windows open.
    std::function<std::string(const THLProjectDialogEnv& env)> RunningProject = HLProjectDialogRunningProject;
    int ModalWindows = 0;
    // Where the state and progress notifications go: nowhere until the dialog's form hands them to its mail dialogs.
    THLNotificationHandOff NotificationHandOff = [](const THLNotificationMail&) { return false; };
    THLDialogOwner Owner = nullptr;
    // The dialogs of the project's surroundings, each offered exactly while given: the dialog's form gives the user
    // picker, the contact, text and mail-text dialogs where they are unset, the client and price-table dialogs while
    // the program installed their openers; the start of a measurement only its caller.
    // The user picker with its caption and prompt (several users or one): the picked numbers, none when cancelled.
    std::optional<
        THLHook<std::vector<std::string>(const std::string& caption, const std::string& prompt, bool several)>>
        PickUsers;
    // The program's start of a measurement on the project ("Projekt starten"); unset: the button stays hidden.
    std::optional<THLHook<bool(const std::string& projectNr)>> StartProject;
    // The client dialog (an empty number: a new client, whose number is given back); true when closed with OK.
    std::optional<THLHook<bool(std::string& clientNr)>> EditClient;
    // The contact dialog for a contact of the client (an empty number: a new one, given back); true on OK.
    std::optional<THLHook<bool(std::string& contactNr, const std::string& clientNr)>> EditContact;
    // The multi-line text dialog: caption, label, the key its place is kept under, read-only, its size; the text
    // written back; true on OK.
    std::optional<THLHook<bool(const std::string& caption, const std::string& label, const std::string& key,
                               bool readOnly, int width, int height, std::string& text)>>
        InputMemo;
    // The text editor of a notification mail; true on OK.
    std::optional<THLHook<bool(std::string& text)>> EditEmailtext;
    // The price-table dialog for a version of a price table; true when it was closed with OK. Unset: the button
    // "Preisliste bearbeiten" stays hidden.
    std::optional<THLHook<bool(const std::string& pricetableNr)>> EditPricetable;

    bool Right(const std::string& right) const;
    bool AnyRight(std::initializer_list<const char*> rights) const;
    const THLUserContext& User() const;
    std::string UserNr() const;
    THLADConnection& C() const;
    const TSysConfiguration& SysConfig() const;
    const TConfiguration& UserSettings() const;
    bool Workgroups() const;
};

// --- pure rules -------------------------------------------------------------------------------------------------
// The rate sources ("getpricefrom") of the dialog.
enum THLProjectRateSource { hlprsOwn = 0, hlprsMainProject = 1, hlprsUser = 2, hlprsPricetable = 4 };
// The pages of the rate ("pcBillingRate").
enum THLProjectRatePage { hlrpProject, hlrpMainProject, hlrpUser, hlrpPricetable };
// The main tabs; the save checks name the page they switch to.
enum THLProjectPage { hlppGeneral, hlppCharges, hlppTimes, hlppMore, hlppWorkgroups, hlppUsers, hlppSubprojects };
// The control a failed save check focuses.
enum THLProjectFocus {
    hlpfNone,
    hlpfName,
    hlpfNumber,
    hlpfEndDate,
    hlpfInCharge1,
    hlpfMainProject,
    hlpfWorkgroup,
    hlpfWorkgroupList
};
// The three save buttons: "&Speichern", the save-without-closing button and "Projekt starten".
enum THLProjectSaveButton { hlpsbOk, hlpsbSave, hlpsbStart };

// "(~ 5,0 Tage)" for the booked minutes (a day is 480 minutes); empty below one day.
std::string HLProjectDaysText(int minutes);
// The time consumed in percent of the estimate: 0 below one minute of estimate or of booked time.
int HLProjectTimeConsumed(int minutes, int estimate);
// The colours of the time-consumed bar; Own false: the colours of the progress bar.
struct THLProjectBarColours {
    bool Own = false;
    TColor Start = 0, End = 0;
};
THLProjectBarColours HLProjectTimeConsumedColours(int progress, int consumed);
// The rate page shown for the chosen rate source and the main project's source.
THLProjectRatePage HLProjectRatePage(int rateSource, int mainProjectSource);
// "Geschätzte Stunden", with " aller Unterprojekte" when there are sub-projects.
std::string HLProjectEstimateLabel(int subProjectCount);
// The help topic of the tab with that caption; empty for a caption no topic belongs to.
std::string HLProjectDialogHelpTopic(const std::string& tabCaption);
// The text of the project's barcode: "P " and the number, or the project's identifier when it has no number.
std::string HLProjectBarcodeText(const std::string& projectnumber, const std::string& projectNr);
// The flat rate's profit line: "G/V: <flat rate> - <costs> = <result>", the costs the internal price of the time
// entries, less a positive project-items total (" - ") or plus a negative one (" + "), all in the currency given.
std::string HLProjectFlatrateProfitText(Currency flatrate, Currency priceIntern, Currency projectItems, int lcid);
// The presets of a new project's price by ProjectNewGetPriceMode (0-4): the price source and, where the mode
// gives one, the price; userSource/userPrice/userUnit are the user's last saved values.
struct THLProjectPricePreset {
    int GetPriceFrom = 0;
    Currency Price;
    int BillingUnit = 60;
};
THLProjectPricePreset HLProjectNewPricePreset(unsigned mode, bool hasMainProject, const THLProjectPricePreset& current,
                                              Currency configuredPrice, const THLProjectPricePreset& userValues);

// --- the dialog's values ----------------------------------------------------------------------------------------
// The controls as plain data. Pickers hold the chosen key (empty: none) and the text they show.
struct THLProjectDialogInputs {
    std::string Projectnumber, Projectname, Description;
    std::string ClientNr, ClientText, MainProjectNr, MainProjectText, ProjecttypeNr, MaincontactNr;
    std::string InCharge1, InCharge2, PricetableNr, WorkgroupNr, Phonenumbers;
    std::array<std::string, 3> Recipients;
    std::array<std::string, 10> Userdefined;
    TDateTime StartDate = 0, EndDate = 0, DateStarted = 0, DateFinished = 0;
    int Escalationstate = 0, Progressmode = 0, Priority = 3, State = 0, AddHistoryMode = 0, AddTimestampMode = 0;
    double Progress = 0;
    TColor Color = 0;
    bool IdlePause = true, Submenu = true, Blinking = false, TimeAccount = true, IsInterrupt = false, TasksOnly = false,
         Team = true;
    int RateSource = hlprsOwn;
    bool Flatrate = false; // billing kind "Pauschalpreis" (else "Auf Stundenbasis")
    Currency PricePerUnit, FlatratePrice;
    int BillingUnit = 60, FulltimestampMode = 0, Accountmode = 2, Securitylevel = 0;
    double FulltimestampThreshold = 1;
    std::array<bool, 3> Notify{};
    int MinutesEstimated = 0;
};

// What the dialog knows of the project beside its record.
struct THLProjectDialogState {
    bool IsNew = false, IsReadOnly = false, IsMainproject = true, IsMainProjectWithSubprojects = false;
    int SubProjectCount = 0, GesamtMinuten = 0, MinutesEstimatedTotal = 0;
    bool TeamEnabled = true;
    int GetPriceFromMP = 0;
    // the main project's price data (page "Hauptprojekt")
    Currency PricePerUnitMP;
    int BillingUnitMP = 0, FulltimestampModeMP = 0, FulltimestampThresholdMP = 0;
    std::string ParentPricelistNr, Header;
    bool ClientRowVisible = true, MainProjectRowVisible = true;
    int CurrencyLcid = 0;
};

// The result of UpdateControls' rules.
struct THLProjectDialogStatus {
    std::string Caption, NewSubProjectMessage, CancelCaption, EstimateLabel, MinutesNeededText, DaysText,
        TimeConsumedText, RateUserMessage;
    int TimeConsumed = 0, ProgressBar = 0;
    bool ProgressBarVisible = false, TimeConsumedVisible = false;
    THLProjectBarColours TimeConsumedColours;
    THLProjectRatePage RatePage = hlrpProject;
    // tabs (only the areas built so far have tabs: the time entries)
    bool TabHistory = false, TabHistoryEnabled = false;                    // "Historie"
    bool TabTelephony = false;                                             // "Telefonie"
    bool TabTodos = false, TabTodosEnabled = false, TodosReadOnly = false; // "Aufgaben"
    // "Leistungen", "Rechnungen", "Angebote", "Dokumente", "Notizen": shown with the module and the right to see
    // them, enabled while the project is not archived; the project items are read-only in state 5
    bool TabProjectItems = false, TabProjectItemsEnabled = false, ProjectItemsReadOnly = false;
    bool TabInvoices = false, TabInvoicesEnabled = false, TabQuotes = false, TabQuotesEnabled = false;
    bool TabDocuments = false, TabDocumentsEnabled = false, TabNotes = false, TabNotesEnabled = false;
    bool TabWorkgroups = false, TabUsers = false, TabSubprojects = false, TabCharges = false, TabNotifications = false,
         TabMore = true;
    bool TimesReadOnly = false;
    // first tab
    bool WorkgroupGroupVisible = false, WorkgroupGroupEnabled = false, AssignmentEnabled = true;
    bool EstimateVisible = false, EstimateEnabled = false, MinutesNeededVisible = false;
    bool ProgressQueryEnabled = false, DescriptionReadOnly = false;
    bool ClientEditEnabled = false, MainProjectEditEnabled = false, ClientAddVisible = false;
    bool StateEnabled = false, ProgressEnabled = false, TypeEnabled = true, OptionsEnabled = true;
    bool IdlePauseVisible = false, InterruptVisible = false, CalcEndEnabled = false;
    bool ContactGroupVisible = false, ContactEditEnabled = false, ContactAddEnabled = false;
    bool HistoryRowEnabled = false, TimesRowEnabled = false, AccountmodeEnabled = false;
    bool InChargeEnabled = false;
    // the bell buttons "Projekt beginnt" and "Projekt endet": shown with the reminder module and the right to make
    // reminders, each enabled while its date is set
    bool RemindersVisible = false, ReminderStartEnabled = false, ReminderEndEnabled = false;
    // "Dem Projekt wurde noch keine Arbeitsgruppe zugeordnet!": a named team project with the tab "Arbeitsgruppen"
    // and no workgroup assignment (as last checked)
    bool NoWorkgroupAssigned = false;
    std::array<bool, 3> RecipientsEnabled{};
    // charges
    bool MessageNotAccountable = false, MessagePricelistFromMP = false, MessageSaveForFlatrate = false,
         MessageSaveForRate = false;
    bool BillingKindEnabled = false, RateGroupVisible = false, RateGroupEnabled = false, RateOwnEnabled = false,
         RatePricetableEnabled = false, RateMainEnabled = false, RateUserEnabled = false, FlatrateGroupVisible = false,
         OwnRateEnabled = false, ThresholdVisible = false, ParentPricelistVisible = false;
    // buttons
    bool SaveEnabled = false, StartVisible = false, StartEnabled = false;
    // validation colours
    bool MainProjectInvalid = false, NameInvalid = false, WorkgroupInvalid = false;
};

// The outcome of a save: where a failed check points to.
struct THLProjectSaveResult {
    bool Saved = false;
    int Check = 0; // the number of the failed check (1-11), 0 when all passed
    THLProjectPage Page = hlppGeneral;
    THLProjectFocus Focus = hlpfNone;
};

class THLProjectDialogPresenter {
public:
    explicit THLProjectDialogPresenter(THLProjectDialogEnv env = THLProjectDialogEnv());

    THLProjectDialogEnv Env;
    THLProjectDialogInputs Inputs;

    // A new project with its presets (client, main workgroup and main project may be empty); always true.
    bool InitNewProject(const std::string& projectNr, const std::string& clientNr, const std::string& workgroupNr,
                        const std::string& mainNr);
    // Reads the project; false when it cannot be read.
    bool ReadProject(const std::string& projectNr);
    // The record into the inputs and the dialog's state.
    void DisplayProject();
    // The inputs into the record (the actual dates only with writeActualDates).
    void ControlsToProject(bool writeActualDates);
    // UpdateControls: the inputs into the record, then the rules.
    THLProjectDialogStatus UpdateControls();
    // The state handler: "Abgeschlossen" takes progress 100 (without actual end) and the actual dates.
    void StateChanged();
    // The billing kind was chosen; false when the user kept "Pauschalpreis" (nothing else changed).
    bool BillingKindChanged();
    // "Projektschätzung aus Aufgabenschätzungen berechnen": the sum of the tasks' estimates after the question; true
    // when the estimate took it.
    bool CalcEstimateFromTodos();
    // "Voraussichtliches Ende berechnen": the end of the estimate from the start for a picked user's planned hours;
    // true when the end date took it.
    bool CalcEndDate();
    // "Mitarbeiter zu Benachrichtigung" of the recipient list (0-2): the picked users' addresses appended, each once;
    // the number of addresses added.
    int AddRecipients(std::size_t list);
    // A client was picked (empty: none): another client than the record's clears the main project.
    void ClientChosen(const std::string& clientNr);
    // "Neuen Kunden anlegen" / "Kunde öffnen": the client dialog; true when it was closed with OK (the new or
    // changed client is then the project's).
    bool AddClient();
    bool EditClient();
    // "Ansprechpartner hinzufügen" (the new contact of the client becomes the main contact) / "Ansprechpartner
    // bearbeiten"; true on OK.
    bool AddContact();
    bool EditContact();
    // "Projektsumme neu berechnen": after the project is stored (EnsureSaved), its booked minutes from its time
    // entries; a total above 0 reads and shows the project again (true).
    bool RecalcTotal(bool saveEnabled);
    // A person in charge (1 or 2) was chosen: a saved project assigns the user to itself (the price group asked
    // when the two persons in charge differ and the user is not yet assigned); true when the user was assigned.
    bool InChargeChosen(int which, const std::string& userNr, bool notifyUser);
    // The auto-comment mode of the history (else of the time entries) was chosen: a fixed text (modes 4 and 5)
    // starts as the project name when it is empty.
    void AutoCommentModeChosen(bool history, int mode);
    // "Vorgabetext bearbeiten" of the history (else of the time entries) / the escalation comment; true on OK.
    bool EditAutoText(bool history);
    bool EditEscalationComment();
    // "Neue Projektnummer erzeugen": the next free number into the number field; false (the field emptied, the error
    // shown) when the existing numbers are not all digits.
    bool NewProjectnumber();
    // "E-Mailtext bearbeiten" of the notification (0 progress, 1 state change, 2 quick report); true on OK.
    bool EditNotificationText(std::size_t list);
    // "Preisliste bearbeiten": the version of the picked price table valid today in the price-table dialog; true
    // on OK (the picker is then read again).
    bool EditPricetable();
    // "Verwendete Preisliste: <name>" for a project that takes its price table from above; empty with an own one.
    std::string ParentPricelistText() const;
    // The logged-in user's price per billing unit and billing unit (the rate page "Mitarbeiter").
    THLProjectPricePreset UserRate() const;
    // The checks in their order, then SaveProject and what the button does after it.
    THLProjectSaveResult Save(THLProjectSaveButton sender);
    // Writes the record and runs the follow-ups; true on success.
    bool SaveProject();
    bool NeedsSaving() const;
    // Before an action that needs a stored project: true at once when nothing is unsaved; else, with saving
    // allowed, asks to save and saves (as the save-without-closing button); true when the project is then stored.
    bool EnsureSaved(bool saveEnabled);
    // The guard of a tab change: a project never saved must be saved first (asked as in EnsureSaved); without
    // a name the user is told to enter one. True when the change may happen.
    bool AllowTabChange(bool saveEnabled);
    // Whether the project has a workgroup assignment, asked anew (after the display, a save and a change of the
    // workgroup list); the rules show the hint by it.
    bool CheckWorkgroupAssigned();

    const THLProjectData& Record() const { return fProject.fields; }
    const THLProjectData& Stored() const { return fProject.fields_unmodified; }
    const THLProjectDialogState& State() const { return fState; }
    bool HasChanged() const { return fProject.HasChanged(); }
    // Set by a successful save with the start button: the project is to be started.
    bool StartRequested = false;
    // The reminders of the planned start and end (the dialog's bell buttons; null: none), written by the save.
    std::array<THLReminderButton*, 2> Reminders{};

private:
    bool SaveFirst();
    bool NextProjectnumber(std::string& number) const;
    void ReadActualDates();
    void ReadTotals();
    bool MainProjectPicked() const;
    bool UsersTabVisible() const;
    bool WorkgroupsTabVisible() const;
    bool WorkgroupGroupVisible() const;
    bool WorkgroupAssigned() const;
    int CompanyCurrency() const;
    void UpdateCurrency();
    THLProjectSaveResult Fail(int check, THLProjectPage page, THLProjectFocus focus);
    THLUserRequest fRequest; // the record acts for the window's user
    THLObjectProjectDB fProject;
    THLProjectDialogState fState;
    bool fWorkgroupAssigned = false;
};

} // namespace hl
