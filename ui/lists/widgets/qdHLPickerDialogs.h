#pragma once
// The selection dialogs of the pickers: workgroup, contact, invoice, user, client and task. Each shows the header,
// its filters, a search field and the list of its record kind (ui/lists/qdHLPickerDialogSQL.h) on the list
// framework, and the button row with the count label, help, "new", OK and cancel. A dialog is made for one call
// of its show function, shown modally and freed afterwards; the show function hands back the chosen record.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "funcs/HLFuncsDesktopContext.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "ui/lists/qdHLPickerDialogSQL.h"
#include "ui/lists/qdHLPickerSQL.h"
#endif
#include "ui/lists/widgets/qdHLBaseForms.h"
#include "ui/lists/widgets/qdHLPicker.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QFormLayout;
class QLabel;
class QPushButton;

namespace hl {

class THLADConnection;
class THLWorkgroupPickerCombobox;
class TqdHLCustomTree;
class TqdHLSQLComboBoxCustom;
class TqdWizardheader;

// What a selection dialog reads from outside; tests and the gallery give their own.
struct THLPickerDialogEnvironment {
    THLADConnection* Connection = nullptr; // null: the context's connection
    std::string ProgramFileName;           // empty: the running program's
    // The user and the rights; empty: nobody, with no right.
    std::shared_ptr<const THLDesktopContext> Context;
};

// The environment of an opener's context and connection (null: the context's).
THLPickerDialogEnvironment HLPickerEnvironmentOf(std::shared_ptr<const THLDesktopContext> context,
                                                 THLADConnection* connection = nullptr);

class TFrmQDHLPickerBase : public TfrmHLBase {
    Q_OBJECT
public:
    TFrmQDHLPickerBase(QWidget* owner, THLPickerDialogKind kind, const THLPickerDialogEnvironment& environment);
    ~TFrmQDHLPickerBase() override;

    TqdWizardheader* dialogheader;
    QWidget* paContainer;
    QFormLayout* Filters; // the filter rows, the search field last
    QLabel* lbSearch;
    THLSearchEdit* edSearch;
    TqdHLCustomTree* List;
    QLabel* lbCount;
    QPushButton *btnHelp, *btnOk, *btnCancel, *btnNew;
    bool NoEvents = false;
    // The program's help system; the topic's page of the online manual unless the program gives its own.
    std::function<void(const std::string& topic)> OnHelp = HLOpenManualPage;

    TqdHLListCore& Core() { return *fCore; }
    // The record the list is positioned on; null without one.
    const THLTreeNode* SelectedNode() const;
    // A non-empty title or text replaces the header's.
    void SetHeader(const std::string& title, const std::string& text);
    void SetSearchtext(const std::string& text);
    // The record the list is positioned on when it is read.
    void SetHeld(const std::string& guid) { fHeld = guid; }
    std::string SelectedGuid() const;
    int RowCount() const;
    // Reads the list positioned on the held record and refreshes count and OK.
    void ReadList();
    void Displaystatus();
    // The section of the dialog's user parameters: "dialog_" + the form's name.
    std::string Section() const;
    bool IsDesktopClient() const;
    bool HasRight(const std::string& right) const;
    const THLUserContext& User() const;
    THLADConnection* Connection() const { return fEnvironment.Connection; }
    const THLPickerDialogEnvironment& Environment() const { return fEnvironment; }

protected:
    // The dialog's filters into the list's filter before every read.
    virtual void BeforeRead(THLPickerDialogFilter& filter) { (void)filter; }
    // Fills a node from its row beyond the declared columns.
    virtual void FillNode(THLTreeNode& node, THLDataSet& row) { (void)node, (void)row; }
    virtual void FormShow() {}
    // "new": the request to open the dialog for a new record of the kind.
    void BroadcastNew(int itemType, const std::string& senderData);
    void showEvent(QShowEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void OkClick();
    // Reads again when events are on.
    void Changed();

    std::string fHeld;
    QString fReadFor; // the search text the list was read for
    std::string fHelpTopic;

private:
    // The list of the kind: its columns and statement, the dialog's filters and node rows; Enter is OK.
    class TDefinition : public IHLListDefinition {
    public:
        TDefinition(TFrmQDHLPickerBase& form, THLTreeColumns columns) : fForm(form), fColumns(std::move(columns)) {}
        void DeclareColumns(const TqdHLListCore&, THLTreeColumns& columns) override { columns = fColumns; }
        THLListSQL BuildSQL(const TqdHLListCore&) override;
        void FillNode(TqdHLListCore&, THLTreeNode& node, THLDataSet& row) override { fForm.FillNode(node, row); }
        bool HasAction(THLListAction action) const override { return action == THLListAction::Edit; }
        bool ExecuteAction(THLListAction action, const std::string&) override;

    private:
        TFrmQDHLPickerBase& fForm;
        THLTreeColumns fColumns;
    };
    THLPickerDialogKind fKind;
    THLPickerDialogEnvironment fEnvironment;
    std::unique_ptr<TDefinition> fDefinition;
    std::unique_ptr<TqdHLListCore> fCore;
    THLConnection fAfterRead;
    bool fShown = false;
};

class TFrmQDHLPickerWorkgroup : public TFrmQDHLPickerBase {
    Q_OBJECT
public:
    TFrmQDHLPickerWorkgroup(QWidget* owner, const THLPickerDialogEnvironment& environment = {});
};

class TFrmQDHLPickerContact : public TFrmQDHLPickerBase {
    Q_OBJECT
public:
    TFrmQDHLPickerContact(QWidget* owner, const THLPickerDialogEnvironment& environment = {});
    QLabel* lbFilterClient;
    THLPickClient* cbFilterClient;
    std::string myclient_nr, myfiltersql;
    bool FilterByClient = false;
    // The client of the chosen contact.
    std::string SelectedClient() const;

protected:
    void BeforeRead(THLPickerDialogFilter& filter) override;
    void FillNode(THLTreeNode& node, THLDataSet& row) override;
    void FormShow() override;
};

class TFrmQDHLPickerInvoice : public TFrmQDHLPickerBase {
    Q_OBJECT
public:
    TFrmQDHLPickerInvoice(QWidget* owner, const THLPickerDialogEnvironment& environment = {});
    ~TFrmQDHLPickerInvoice() override;
    QLabel* lbFilterClient;
    THLPickClient* cbFilterClient;
    QCheckBox* chkbxNurOffene;

protected:
    void BeforeRead(THLPickerDialogFilter& filter) override;
    void FormShow() override;
};

class TFrmQDHLPickerUser : public TFrmQDHLPickerBase {
    Q_OBJECT
public:
    TFrmQDHLPickerUser(QWidget* owner, const THLPickerDialogEnvironment& environment = {});
    ~TFrmQDHLPickerUser() override;
    QLabel *lbProject, *lbProjectName, *lbWorkgroup;
    THLWorkgroupPickerCombobox* cbWorkgroup;
    std::string myproject_nr, ExcludeProject_nr, FilterSQL;
    bool MyAllowNew = true;

protected:
    void BeforeRead(THLPickerDialogFilter& filter) override;
    void FormShow() override;
};

// The options of the client dialog.
struct THLClientPickerDialogOptions {
    bool ShowOnlyClientsHavingProjects = false;
    bool HideButtonNew = false;
};

class TFrmQDHLPickerClient : public TFrmQDHLPickerBase {
    Q_OBJECT
public:
    TFrmQDHLPickerClient(QWidget* owner, const THLPickerDialogEnvironment& environment = {});
    ~TFrmQDHLPickerClient() override;
    TqdHLSQLComboBoxCustom* cbClientCategory;
    QCheckBox* chkbxNurAktive;
    THLClientPickerDialogOptions DisplayOptions;

protected:
    void BeforeRead(THLPickerDialogFilter& filter) override;
    void FormShow() override;
};

class TFrmQDHLPickerTodo : public TFrmQDHLPickerBase {
    Q_OBJECT
public:
    TFrmQDHLPickerTodo(QWidget* owner, const THLPickerDialogEnvironment& environment = {});
    ~TFrmQDHLPickerTodo() override;
    QLabel *lbProject, *lbProjectName;
    TqdHLSQLComboBoxCustom* cbCategory;
    std::string myproject_nr, MyUser_nr;

protected:
    void BeforeRead(THLPickerDialogFilter& filter) override;
    void FormShow() override;
};

// --- show functions: true when the dialog ended with OK; the GUIDs then hold the choice ------------------------
// The environment is the opener's: the dialog lists and acts as its context's user on its connection.
bool ShowWorkgroupPicker(QWidget* owner, const THLPickerDialogEnvironment& environment, std::string& workgroup_nr,
                         const std::string& searchtext = "", const std::string& title = "",
                         const std::string& headertext = "");
// client_nr: in the client to filter by, out the client of the chosen contact.
bool ShowContactPicker(QWidget* owner, const THLPickerDialogEnvironment& environment, std::string& contact_nr,
                       std::string& client_nr, const std::string& headertext = "", const std::string& title = "",
                       const std::string& filtersql = "", bool filterByClient = false,
                       const std::string& searchtext = "");
bool ShowInvoicePicker(QWidget* owner, const THLPickerDialogEnvironment& environment, std::string& invoice_nr,
                       const std::string& headertext = "", const std::string& title = "",
                       const std::string& searchtext = "");
bool ShowUserPickerEx(QWidget* owner, const THLPickerDialogEnvironment& environment, std::string& user_nr,
                      const std::string& filtersql = "", const std::string& excludeProject_nr = "",
                      bool allowNew = true, bool multiSelect = false, const std::string& workgroup_nr = "",
                      const std::string& headertext = "", const std::string& title = "",
                      const std::string& project_nr = "", const std::string& searchtext = "");
bool ShowUserPicker(QWidget* owner, const THLPickerDialogEnvironment& environment, std::string& user_nr,
                    const std::string& filtersql = "", const std::string& excludeProject_nr = "", bool allowNew = true,
                    const std::string& workgroup_nr = "", const std::string& headertext = "",
                    const std::string& title = "", const std::string& project_nr = "",
                    const std::string& searchtext = "");
// On cancel the client comes back empty.
bool ShowClientPicker(QWidget* owner, const THLPickerDialogEnvironment& environment, std::string& client_nr,
                      const THLClientPickerDialogOptions& options = {}, const std::string& headertext = "",
                      const std::string& title = "", const std::string& searchtext = "");
bool ShowTodoPicker(QWidget* owner, const THLPickerDialogEnvironment& environment, std::string& todo_nr,
                    const std::string& searchtext = "", const std::string& category_nr = "",
                    const std::string& headertext = "", const std::string& title = "", const std::string& user_nr = "",
                    const std::string& project_nr = "");

// The selection dialog a picker of the kind opens (F3, its button, a search with several hits); none for the
// kinds without a dialog of their own.
THLPickerDialog HLPickerDefaultSelectionDialog(THLCustomPicker& picker);

} // namespace hl
