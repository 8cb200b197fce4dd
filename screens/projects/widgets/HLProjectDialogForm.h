#pragma once
// The project dialog: its tabs over the headless presenter (THLProjectDialogPresenter). Every control change is
// copied into the presenter's inputs, the rules run, and the state they give is shown. The tabs of areas that
// exist have their lists: the time entries, the users and the overview page; the tabs of the other areas are
// not made.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/projects/HLProjectDialog.h"
#include "screens/projects/HLProjectOverview.h"
#include "screens/projects/HLProjectUsersList.h"
#include "ui/lists/HLFuncsTreeSignal.h"
#endif
#include "ui/lists/widgets/qdHLBaseForms.h"
#include "ui/lists/widgets/qdHLToolbarVisibility.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QDoubleSpinBox;
class QFormLayout;
class QVBoxLayout;
class QAction;
class QLabel;
class QMenu;
class QToolBar;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTextBrowser;
class QSplitter;
class QTemporaryDir;

namespace hl {

struct THLPickerDialogEnvironment;
class TfrmTimestamps;
class TqdHLHistoryList;
class TqdHLCTILogTree;
class TqdHLUserdefinedFields;
class TqdHLCustomTree;
class THLPickDate;
class THLPickClient;
class THLPickContact;
class THLPickUser;
class THLPickProject;
class THLWorkgroupPicker;
class TqdColorPickerButton;
class TqdHLMRUComboBox;
class TqdHLTreeWorkgroups;
class TqdHLProjectsList;
class THLPricetablePickerCombobox;
class TqdHLTreeProjectItems;
class TqdHLInvoiceTree;
class TqdHLDocumentsList;
class TqdHLNotesList;
class TqdHLQuoteTree;
class THLSearchEdit;
class THLQuickProjectItemEntry;
class THLQuickNoteEntry;
class THLQuickHistoryEntry;
class THLQuickTaskEntry;
class THLQuickProjectEntry;
class TqdHLButtonReminder;
class TqdHLRichViewEdit;
class TqdHLChart;
class TqdHLDateRangeEdit;

class TfrmProjectEdit : public TfrmHLBaseDialog {
    Q_OBJECT
public:
    explicit TfrmProjectEdit(QWidget* owner = nullptr, THLProjectDialogEnv env = THLProjectDialogEnv());
    ~TfrmProjectEdit() override;
    THLProjectDialogPresenter& Presenter() { return fPresenter; }

    // A new project (empty number: a new identifier) or an existing one; false when it cannot be read.
    bool Open(const std::string& projectNr, const std::string& clientNr = std::string(),
              const std::string& mainNr = std::string());
    void Displaystatus() override;
    // Rebuilds the overview page, keeping the place scrolled to.
    void RefreshOverview();

    QTabWidget* pcMain;
    QWidget *tsGeneral, *tsCharges, *tsTimes, *tsUsers, *tsOverview;
    // "Charts": the selection, the chart it fills and the period (with the visibility of the hours)
    QWidget* tsCharts = nullptr;
    QComboBox* cbCharts = nullptr;
    TqdHLChart *chartTimePerMonth = nullptr, *chartProgress = nullptr;
    TqdHLDateRangeEdit* edChartsRange = nullptr;
    // "Mitarbeiter": the users list above the chart of their hours and its period
    QSplitter* spUsers = nullptr;
    TqdHLChart* chartUsers = nullptr;
    TqdHLDateRangeEdit* edUsersChartRange = nullptr;
    // "Weiteres": the tabs "Benachrichtigungen", "Benutzerdefinierte Felder" and "Telefonie"
    QWidget* tsMore;
    QTabWidget* pcDetails;
    QWidget* tsUserfields; // "Benutzerdefinierte Felder"
    TqdHLUserdefinedFields* Userdefs;
    // "Telefonie": the numbers the project answers to and the calls of the project and its sub-projects
    QWidget* tsTelephony;
    QPlainTextEdit* memCTI_Phonenumbers;
    QWidget* tsWorkgroups;  // "Arbeitsgruppen": the workgroups the project is assigned to, checked in the list
    QWidget* tsSubprojects; // "Unterprojekte": the project list of the main project's sub-projects
    TqdHLToolbarVisibility* tbVisibilitySubprojects = nullptr; // the sub-projects' visibility
    QSplitter* spSubprojects = nullptr;                        // the list above its chart
    TqdHLChart* chartSubprojects = nullptr;                    // "Zeitaufwand pro Monat" of the focused row
    TqdHLDateRangeEdit* edSubprojectsChartRange = nullptr;
    QWidget* tsTodos;   // "Aufgaben": the project's tasks, made when the tab is first shown
    QWidget* tsHistory; // "Historie": the project's history entries, made when the tab is first shown
    // "Notizen", "Dokumente", "Leistungen", "Rechnungen", "Angebote": the lists of the other areas, made when their
    // tab is first shown; each with its search controls above the list
    QWidget *tsNotes = nullptr, *tsDocuments = nullptr, *tsProjectItems = nullptr, *tsInvoices = nullptr,
            *tsQuotes = nullptr;
    THLSearchEdit *edSearchNotes = nullptr, *edSearchDocuments = nullptr, *edSearchProjectItems = nullptr,
                  *edSearchInvoices = nullptr;
    QComboBox *cbProjectItemsStatus = nullptr, *cbInvoicesStatus = nullptr; // "Status"
    // "Datum" from - to of the notes, documents, project items and invoices
    std::array<THLPickDate*, 2> edNotesDate{}, edDocumentsDate{}, edProjectItemsDate{}, edInvoicesDate{};
    // The search controls of "Aufgaben": "Text", "Mitarbeiter", "Fällig" from - to.
    THLSearchEdit* edSearchTodos = nullptr;
    THLPickUser* cbTodosUser = nullptr;
    std::array<THLPickDate*, 2> edTodosDue{};
    // The search controls of "Zeiten": "Kommentar", "Mitarbeiter" (fixed to the logged-in user for a user who may not
    // see other users' entries), "Datum" from - to; and of "Historie": "Text", "Mitarbeiter", "Datum" from - to.
    THLSearchEdit *edSearchTimes = nullptr, *edSearchHistory = nullptr;
    THLPickUser *cbTimesUser = nullptr, *cbHistoryUser = nullptr;
    std::array<THLPickDate*, 2> edTimesDate{}, edHistoryDate{};
    // The quick entries below the lists of "Historie", "Aufgaben" and "Unterprojekte".
    THLQuickHistoryEntry* edQuickHistory = nullptr;
    THLQuickTaskEntry* edQuickTask = nullptr;
    THLQuickProjectEntry* edQuickProject = nullptr;
    THLPickUser* cbProjectItemsUser = nullptr;              // "Mitarbeiter": one of the project's users
    THLPickProject* cbInvoicesProject = nullptr;            // "&Projekt": the invoices and quotes of one project
    THLQuickProjectItemEntry* edQuickProjectItem = nullptr; // the quick entry of the project items
    THLQuickNoteEntry* edQuickNote = nullptr;               // the quick entry of the notes
    TqdHLTreeProjectItems* vtvProjectItems = nullptr;
    TqdHLInvoiceTree* vtvInvoices = nullptr;
    TqdHLDocumentsList* vtvDocuments = nullptr;
    QSplitter* spDocuments = nullptr; // the document list and the preview panel
    QLabel* paPreview = nullptr;      // the focused document's picture (its hint: the file name)
    TqdHLNotesList* vtvNotes = nullptr;
    TqdHLQuoteTree* vtvQuotes = nullptr;
    QLineEdit *edProjectnumber, *edProjectname;
    THLPickClient* cbClient;
    QPushButton *btnClientAdd, *btnClientEdit, *btnMainProjectEdit, *btnShowBarcode;
    QGroupBox* gbContact; // "Ansprechpartner"
    THLPickContact* cbMaincontact;
    QPushButton *btnContactAdd, *btnEditContact;
    // "Automatische Kommentareingabe": the rows "Zeitstempel" and "Historie", each with "Vorgabetext bearbeiten"
    QComboBox *cbTimesAutocomment, *cbHistoryAutoComment, *cbEscalationstate;
    QWidget *paTimesAutocomment, *paHistoryAutoComment;
    QPushButton *btnTimesAutoText, *btnHistoryAutoText, *btnEscalationstateComment;
    THLPickUser *cbInCharge1, *cbInCharge2; // "Verantwortlicher 1", "Verantwortlicher 2"
    THLPickProject* cbMainproject;          // "Hauptprojekt wählen"
    QLabel *lbMessageNewSubProject, *lbEstimate, *lbDays, *lbMinutesNeeded;
    QComboBox *cbState, *cbPriority;
    QSpinBox* edProgress;
    QDoubleSpinBox* edMinutesEstimated; // in hours, kept in minutes
    QLabel* edFortschrittSoll;
    THLPickDate *edDateStart, *edDateEnd;
    // the bell buttons beside the planned dates: the reminders "Projekt beginnt" and "Projekt endet"
    TqdHLButtonReminder *btnReminderStart = nullptr, *btnReminderEnd = nullptr;
    QPushButton *btnCalcEnd, *btnCalcEstimateFromTodos, *btnRecalcTotal;
    // "Benachrichtigungen": on progress, on a state change, the quick report by mail
    QWidget* tsNotifications;
    std::array<QCheckBox*, 3> chkbxNotify{};
    std::array<TqdHLMRUComboBox*, 3> cbNotifyEmail{}; // the recipients, with the addresses used last
    std::array<QPushButton*, 3> btnAddRecipients{};
    std::array<QPushButton*, 3> btnEmailtexts{}; // "E-Mailtext bearbeiten"
    TqdHLRichViewEdit* edRichViewText;           // "Beschreibung"
    QGroupBox* gbWorkgroup;                      // "Hauptarbeitsgruppe", above the description
    QLabel* lbNoWorkgroupAssigned = nullptr;     // below it, while the project has no workgroup assignment
    THLWorkgroupPicker* cbCreatedWorkgroup;
    // the group below: type, colour ("Ohne Farbe" = none) and security level
    QComboBox *cbProjecttype, *cbSecuritylevel;
    TqdColorPickerButton* cbColor;
    QCheckBox *chkbxZeitkonto, *chkbxTeam;
    // "Optionen" beside the time account
    QCheckBox *chkbxIdlePause, *chkbxSubmenu, *chkbxBlinking, *chkbxIsInterrupt, *chkbxIsTasksOnly;
    std::array<QRadioButton*, 3> rbAbrechnung{}; // "Abrechnung": not billed, internal costing only, billed
    QComboBox *cbProgressmode, *cbFulltimestampMode;
    QSpinBox* edFulltimestampThreshold;
    QRadioButton *rbAbrechnungsartStunden, *rbAbrechnungsartPauschale;
    QRadioButton *rbKostenBenutzer, *rbKostenHauptprojekt, *rbKostenProjekt, *rbKostenPreistabelle;
    QDoubleSpinBox *edPreisProEinheit, *edFlatratePrice;
    QSpinBox* edAbrechnungseinheit;
    QLabel *lbMessageProjectNotAccountable, *lbKostenBenutzerMessage;
    // the hints that the profit list shows a changed rate or flat rate only after saving
    QLabel *lbMessageSaveForAbrechnungssatz = nullptr, *lbMessageSaveForFlatrate = nullptr;
    QPushButton* btnAutoIncNumber; // "Neue Projektnummer erzeugen"
    // the pages of the rate: own rate, the main project's (read-only), the user's (read-only), the price table
    QStackedWidget* pcBillingRate;
    QWidget *tsRateProject, *tsRateMainProject, *tsRateUser, *tsRatePricetable;
    QLabel *lbPriceMP, *lbBillingUnitMP, *lbRoundingMP, *lbMessagePricelistFromMP, *lbPriceUser, *lbBillingUnitUser;
    THLPricetablePickerCombobox* cbPricetable; // "< Ohne >" first
    QPushButton* btnPricetableEdit;            // "Preisliste bearbeiten"
    QLabel* lbParentPricelist;
    QLabel* lbFlatrateProfit;         // "G/V: flat rate - costs = result"
    QGroupBox* gbProfit;              // "Gewinn / Verlust": the profit list of the project
    QLabel* lbProfitFilter = nullptr; // above the profit list: the users and filters it shows
    TqdHLCustomTree* vtvUsers;        // the project's users; the estimate and the progress are edited in place
    THLProjectUsersList& UsersList() { return *fUsers; }
    QTextBrowser* hvOverview;
    QToolBar* tbOverview;
    TqdHLToolbarVisibility* tbVisibilityOverview; // whose records the page's lists show
    QMenu* pmOverviewElements;                    // "Anzeige": the page's sections
    QAction* btnOverviewPrint;
    QPushButton *btnSave, *btnStartProject;
    // The client dialog the program links in (the client area's): an empty number opens a new client, whose number
    // is given back; true when it was closed with OK. Without it the client buttons stay hidden.
    // It opens in the context of the project dialog that asks for it.
    using THLClientOpener = std::function<bool(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                                               std::string& clientNr)>;
    static void SetClientOpener(THLClientOpener opener);
    // The price-table dialog the program links in (the price area's) for a version of a price table; true when it
    // was closed with OK. Without it "Preisliste bearbeiten" stays hidden.
    // It opens in the context of the project dialog that asks for it.
    using THLPricetableOpener = std::function<bool(const std::shared_ptr<const THLDesktopContext>& context,
                                                   QWidget* owner, const std::string& pricetableNr)>;
    static void SetPricetableOpener(THLPricetableOpener opener);
    // A link of the overview page was clicked: its table word and record number. A record of the overview opens
    // in its dialog through the program's openers, unless the host gives its own; the page's other links (its
    // calls, its client) open nothing.
    static void OpenOverviewRecord(const std::string& table, const std::string& nr);
    std::function<void(const std::string& table, const std::string& nr)> OnOverviewLink = OpenOverviewRecord;

public slots:
    void accept() override;         // "&Speichern"
    void done(int result) override; // the settings written whichever way the dialog closes

protected:
    // Ctrl+S the save-without-closing button, F5 the active tab read again; the base's keys else.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Changed();
    void Show();
    void ConnectGeneralTab();
    // The main project, the main workgroup, the type, the colour and the security level: made, shown, read back and
    // enabled by the rules' state.
    void BuildFieldControls(QFormLayout* baseForm, QVBoxLayout* left, QWidget* description);
    void ShowFields();
    void ReadFields();
    void DisplayFields(const THLProjectDialogStatus& s);
    void BuildRatePages(QFormLayout* rateForm);
    // The tabs "Arbeitsgruppen" and "Unterprojekte", their lists made when the tab is first shown.
    void BuildListTabs();
    void ReadWorkgroups();
    void ReadSubprojects();
    TqdHLTreeWorkgroups* fWorkgroups = nullptr;
    THLConnection fWorkgroupsChecked;
    TqdHLProjectsList* fSubprojects = nullptr;
    THLConnections fSubprojectEvents;
    void ShowSubprojectsChart();
    // The profit list on "Abrechnung", read when the tab is shown on a stored project; its totals give the flat
    // rate's profit line.
    void BuildProfitList(QVBoxLayout* charges);
    void ReadProfit();
    void ShowFlatrateProfit();
    void ShowProfitFilter();
    void DeleteProfitList();
    struct TProfitList;
    std::shared_ptr<TProfitList> fProfit; // shared: made and ended where the list is known
    void ReadUsers();
    void SaveWith(THLProjectSaveButton sender);
    // The size and the active tab, kept per user for the next opening.
    void WriteSettings();
    void ReadSettings();
    void RefreshTab();
    void FillOverviewMenu();
    std::string OverviewSection() const;
    THLOverviewMenu fOverviewMenu;
    THLProjectDialogPresenter fPresenter;
    THLProjectUsersListEnv UsersEnv();
    // The picker dialogs' connection and context: the dialog's.
    THLPickerDialogEnvironment PickerEnvironment() const;
    std::unique_ptr<TqdHLListCore> fUsersCore;
    std::unique_ptr<THLProjectUsersList> fUsers;
    TfrmTimestamps* fTimes = nullptr;
    THLConnections fTimesEvents;
    // The time entries of the project, made when the tab is first shown; before each read the tab's search controls.
    void ReadTimes();
    void ApplyTimesSearch();
    TqdHLHistoryList* fHistory = nullptr;
    void ReadHistory();
    TqdHLCTILogTree* fCalls = nullptr;
    void ReadCalls();
    // The tabs of the other areas' lists (HLProjectDialogFormAreaTabs.cpp).
    void BuildAreaTabs();
    void DisplayAreaTabs(const THLProjectDialogStatus& s);
    bool ReadAreaTab(QWidget* page);
    void ReadProjectItems();
    void ReadInvoices();
    // The filters the dialog gave the project-item and invoice lists at their last read: a read that ends with
    // others ran a filter command of the list itself, and the tab's status box and date pickers follow it.
    struct TListFilterSeen {
        int Status = -1, Date = -1;
        TDateTime From = 0, Till = 0;
    };
    TListFilterSeen fProjectItemsSeen, fInvoicesSeen;
    THLConnections fAreaListEvents;
    void FollowListFilter(TListFilterSeen& seen, QComboBox* status, const std::array<THLPickDate*, 2>& dates,
                          TListFilterSeen now);
    static void FollowListDates(const std::array<THLPickDate*, 2>& dates, int filter, TDateTime from, TDateTime till);
    void ReadDocuments();
    void PreviewFocusedDocument();
    void ShowDocumentPreview(const std::string& fileName);
    std::unique_ptr<QTemporaryDir> fPreviewFiles; // the documents written out for the preview
    int fPreviewCount = 0;
    void ReadNotes(const std::string& selectNr = std::string());
    void ReadQuotes();
    void InvoicesProjectFilter(std::string& mainNr, std::string& projectNr) const;
    void BuildChartsTab(); // HLProjectDialogFormCharts.cpp
    void ReadCharts();
    void BuildUsersChart(QVBoxLayout* users);
    void ReadUsersChart();
    struct TTodoTab;
    std::unique_ptr<TTodoTab> fTodos;
    void ReadTodos();
    bool fShowing = false;
};

// The mail dialogs of a project's notification: the report mail to the client's main contact, else the
// notification to the recipients, each on the owner and in the context of the window that sends.
THLNotificationHandOff HLProjectNotificationDialogs(QWidget* owner, std::shared_ptr<const THLDesktopContext> context);

// Opens the dialog modally for the project (empty: a new one); true when it was closed with "&Speichern".
bool ShowProjectEdit(QWidget* owner, std::string& projectNr, const std::string& clientNr = std::string(),
                     const std::string& mainNr = std::string(), THLProjectDialogEnv env = THLProjectDialogEnv());

} // namespace hl
