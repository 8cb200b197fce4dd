#pragma once
// The client dialog "Kunde" on the record dialog base: the master data (name, number, colour, active) above a page
// control with the contact cards and the main contact ("Kontakte"), the comment, keywords, categories, main
// workgroup and security level ("Allgemein"), the billing data and the relation state ("Zusatz"), the telephony
// settings with the client's calls ("Telefonie"), the client's time entries ("Zeiten") and history ("Historie"), its
// tasks ("Aufgaben"), the overview page ("Übersicht") and the pages whose lists other areas make through the hooks
// (HLClientsHooks.h: notes, projects, documents, services, invoices, quotes). Its rules are the presenter's
// (HLClientDialog.h). ShowClientEdit and EditClient open it wherever a client is opened.
#include "core/HLHook.h"
#include "model/HLFuncsTimeMeasure.h"
#include "screens/clients/HLClientDialog.h"
#include "screens/clients/HLTreeClientsBase.h"
#include "screens/clients/widgets/HLClientsHooks.h"
#include "screens/projects/HLProjectOverview.h"
#include "ui/lists/HLFuncsTreeSignal.h"
#include "ui/lists/widgets/qdHLBaseForms.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QTextBrowser;
class QPlainTextEdit;
class QSplitter;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace hl {

class TfrmTimestamps;
class THLContactPickerCombobox;
class THLPickDate;
class THLPickProject;
class THLPickUser;
class THLPricetablePickerCombobox;
class TqdHLCurrencyCombo;
class THLSearchEdit;
class THLWorkgroupPickerCombobox;
class TqdColorPickerButton;
class TqdHLMRUComboBox;
class TqdHLButtonSecuritylevel;
class TqdHLCTILogTree;
class TqdHLChart;
class TqdHLDateRangeEdit;
class TqdHLHistoryList;
class TqdHLTreeContactDetails;
class TqdHLToolbarVisibility;
class TqdHLUserdefinedFields;
class THLQuickNoteEntry;
class THLQuickProjectEntry;
class TSysConfiguration;
class TConfiguration;

struct THLClientEditEnvironment {
    THLClientDialogEnvironment Dialog; // the presenter's: user, rights, connection, clock, switches
    THLClientsEnvironment Clients;     // the contact cards'
    bool TelephonyModule = false;      // the page "Telefonie"
    // The settings the time-entry page reads (null: none).
    const TSysConfiguration* Sys = nullptr;
    const TConfiguration* Settings = nullptr;
};
// The system settings of the dialog's context, else those it was given.
const TSysConfiguration* SysOf(const THLClientEditEnvironment& env);

class TfrmClientEdit : public TfrmHLBaseDBObject {

    Q_OBJECT
public:
    explicit TfrmClientEdit(THLClientEditEnvironment env, QWidget* owner = nullptr);
    ~TfrmClientEdit() override;
    THLClientDialogPresenter& Presenter() { return fPresenter; }
    // Opens the client (empty: a new one) and shows it; false when it cannot be read.
    bool OpenClient(const std::string& client_nr);
    // Starts the time measurement of the request; by default the program's.
    THLHook<bool(const THLTimeContext& time, const THLStartRequest& request)> StartMeasurement =
        [](const THLTimeContext& time, const THLStartRequest& request) { return ::hl::StartProject(time, request); };

    void DisplayData() override;
    void GetData() override;
    void Displaystatus() override;
    void NewData() override;
    bool LoadData(const std::string& guid) override;
    bool SaveData() override;
    // Reads the list of the active page (F5, after a page change, a filter's button).
    void ReadActivePage();

    QLineEdit *edName, *edClientId, *edKeywords, *edVatid, *edReference, *edCreditorid, *edIban, *edBic, *edLeitweg;
    QCheckBox *chActive, *chHasVat, *chCtiIncoming, *chCtiOutgoing;
    TqdColorPickerButton* cbColor;
    QTabWidget* pcMain;
    QWidget *tsContacts, *tsGeneral, *tsAdditional, *tsCti, *tsTimes, *tsHistory;
    THLSearchEdit* edSearchContacts;
    TqdHLTreeContactDetails* vtvContacts;
    THLContactPickerCombobox* cbMaincontact;
    QToolButton *btnAddContact, *btnEditContact;
    QPlainTextEdit *meInfo, *meRelationcomment;
    QListWidget* lbCategories;
    QToolButton *btnCategoryNew, *btnCategoryEdit, *btnCategoryDelete;
    THLWorkgroupPickerCombobox* cbWorkgroup;
    QLabel *lbWorkgroup, *lbPricetableUsed, *lbSaveHint;
    TqdHLButtonSecuritylevel* btnSecuritylevel;
    TqdHLMRUComboBox* cbPaymentterms;
    QComboBox* cbRelationstate;
    TqdHLCurrencyCombo* cbCurrency = nullptr;
    QDoubleSpinBox *edDiscount, *edPrice;
    QSpinBox* edBillingunit;
    QWidget *paPrices, *paPricePerUnit, *paPricetable;
    THLPricetablePickerCombobox* cbPricetable;
    THLPickDate* edRelationDate;
    THLPickProject *cbCtiIncomingProject, *cbCtiOutgoingProject;
    QToolButton *btnCtiIncomingNew, *btnCtiOutgoingNew;     // "Neues Telefonprojekt anlegen"
    QToolButton *btnCtiIncomingStart, *btnCtiOutgoingStart; // "Projekt jetzt starten"
    QToolButton* btnPricetableEdit;                         // "Preisliste bearbeiten"
    TqdHLUserdefinedFields* Userdefs;                       // "Benutzerdefinierte Felder" on "Allgemein"
    TqdHLCTILogTree* vtvCalls;
    TfrmTimestamps* fTimes = nullptr;
    TqdHLHistoryList* vtvHistory = nullptr; // made when the page is first entered

    // The detail pages of the other areas' lists, each with its search panel.
    struct TDetailPage {
        QWidget* Page = nullptr;
        THLSearchEdit* Search = nullptr;
        THLPickDate *From = nullptr, *Till = nullptr;
        THLPickProject* Project = nullptr;
        THLPickUser* User = nullptr;
        QComboBox* State = nullptr;
        // The other area's list of the page; absent: the page stays hidden.
        std::optional<THLHook<THLClientPageList(QWidget* page, const THLClientPageContext& context)>> Factory;
        THLClientPageList List; // made when the page is first entered
        bool Made = false;
        std::string Select; // the record the next read selects
    };
    TDetailPage pgNotes, pgProjects, pgTodos, pgDocuments, pgServices, pgInvoices, pgQuotes;
    // The search panels of "Zeiten" and "Historie" (their pages tsTimes and tsHistory).
    TDetailPage pgTimes, pgHistory;
    THLQuickNoteEntry* edQuickNote = nullptr;
    THLQuickProjectEntry* edQuickProject = nullptr;
    QCheckBox* chkbxQuickEntryMainproject = nullptr; // "Als Hauptprojekt anlegen"
    TqdHLToolbarVisibility* tbVisibilityProjects = nullptr;
    // "Zeitaufwand pro Monat" under the project list with its period, unless the user's settings hide the chart.
    QSplitter* spProjects = nullptr;
    TqdHLChart* chartProjects = nullptr;
    TqdHLDateRangeEdit* edProjectsChartRange = nullptr;
    // Fills the chart: the client, the focused project, the visibility of the bar, the period.
    void ShowProjectsChart();
    QWidget* tsOverview = nullptr;
    QTextBrowser* hvOverview = nullptr;
    QMenu* pmOverviewElements = nullptr;
    // The overview's visibility mode, its bar hidden.
    TqdHLToolbarVisibility* tbVisibilityOverview = nullptr;
    THLOverviewMenu OverviewMenu;
    // Builds the overview page again.
    void RefreshOverview();
    // Opens the record of an overview link ("kind;nr"); true when it opened one.
    bool OpenOverviewLink(const std::string& link);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void TakeShownAsUnmodified();
    void PageChanging(int index);
    void ShowCategories();
    void CategoryCommand(int command);
    void EditMainContact(bool create);
    void NewPhoneProject(THLPickProject* picker, THLPickProject* other);
    // "Projekt jetzt starten": the project for the logged-in user through the time measurement on the dialog's
    // connection and settings (a session of its own). True when it runs.
    bool CanStartProject() const;
    bool StartPhoneProject(const std::string& project_nr);
    void EditPricetable();
    void BuildDetailPages();
    void BuildOverviewPage();
    std::vector<std::pair<QComboBox*, const char*>> StateParams() const;
    void WritePageParams();
    void ShowDetailPages();
    TDetailPage* DetailPage(QWidget* page);
    void ReadDetailPage(TDetailPage& page);
    // The date filter of the time-entry list shown in the page's date fields (a user-defined one focuses the
    // first of them when asked).
    void ShowTimesDateFilter(bool focusUserdefined);
    void FillOverviewMenu();
    void QuickProjectTargets();
    // The chart of the projects page is shown: the user's settings ask for it and the database can group for it.
    bool ProjectChartShown() const;
    void MakeProjectsChart();
    // The module switch of the system settings; on without settings.
    bool Module(bool TSysConfiguration::*module) const;
    struct TTodoPage;
    TTodoPage* fTodoList = nullptr; // owned

    THLClientEditEnvironment fEnv;
    THLClientDialogPresenter fPresenter;
    int fPage = 0;
    bool fDisplaying = false;
    // The stored currency and the one shown for it: a client without a currency keeps none unless another is chosen.
    int fStoredCurrency = 0, fShownCurrency = 0;
    THLConnection fSearchRead; // the search text given to the cards before they read
    THLConnection fTimesRead;  // the "Zeiten" panel given to the time-entry list before it reads
};

// Opens the client dialog for the client, or for a new client when the number is empty (the new number is written
// back); modal when asked, for a new client and with modal dialogs chosen. True only when a modal dialog was closed
// with "&Speichern". The environment's empty context is nobody's.
bool ShowClientEdit(QWidget* owner, std::string& client_nr, bool modal = true, THLClientEditEnvironment env = {});
// ShowClientEdit on a copy of the number.
bool EditClient(QWidget* owner, const std::string& client_nr, THLClientEditEnvironment env = {});

} // namespace hl
