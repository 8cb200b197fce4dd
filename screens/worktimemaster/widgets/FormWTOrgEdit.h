#pragma once
// The department, company-site and workplace dialogs on the work-time record dialog base: name with "Aktiv", the
// site and department pick lists ("< ohne >"), the supervisors, the holiday calendar ("< kein >", required for a
// site), the comment with "Als Textbaustein aufnehmen"; the department dialog shows the department's employees, the
// site dialog the site's departments. Their entry pairs test the rights and answer as the dialogs close.
#ifndef Q_MOC_RUN
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/worktimemaster/HLWTOrgDialogs.h"
#include "ui/lists/HLFuncsTreeSignal.h"
#endif
#include "screens/worktime/widgets/qdWTDialog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace hl {

class TqdHLSQLComboBoxCustom;
class THLPickUser;
class TqdWTTreeDepartments;
class TqdHLTreeUsers;

// The controls every one of the three dialogs has: name and "Aktiv", the hidden dates, the comment.
class TfrmWTOrgEdit : public TfrmWTRecordDialog {
    Q_OBJECT
public:
    TfrmWTOrgEdit(QWidget* owner, THLWTDialogCore& core, const std::string& nameLabel);

    QLineEdit* edName;
    QCheckBox* chkbxActive;
    QPlainTextEdit* edRichViewText;
    QCheckBox* chkbxAddTextphrase;
    bool SaveData() override;
    bool RequiredPresent() const override;

protected:
    QWidget* paDetail;
    // A pick list of sites or departments with "< ohne >" for the empty key.
    TqdHLSQLComboBoxCustom* AddCombo(const char* label, const std::string& sql, const std::string& displayField,
                                     const std::string& keyField, const char* emptyText, QWidget** row = nullptr);
    // The two supervisor pickers side by side.
    void AddSupervisors(const std::shared_ptr<const THLDesktopContext>& context);
    // A control of a row added to the details takes its Tab place after the details before it, before the comment.
    void TakeTabPlace(QWidget* control);
    THLPickUser *cbSupervisor = nullptr, *cbSupervisor2 = nullptr;
    // The dates stay as stored: they are not shown.
    void ShowCommon(const std::string& name, bool active, const std::string& comment);
    void GetCommon(std::string& name, bool& active, std::string& comment) const;
    std::vector<THLConnection> fEvents;

private:
    QWidget* fLastDetail = nullptr; // the last control of the details in the Tab order
};

class TfrmDepartmentEditWT : public TfrmWTOrgEdit {
    Q_OBJECT
public:
    TfrmDepartmentEditWT(QWidget* owner, THLWTDepartmentDialog& core, std::shared_ptr<const THLDesktopContext> context);
    TqdHLSQLComboBoxCustom* cbCompanysite;
    QPushButton* btnOpenConfigCompanys;
    QGroupBox* gbUsers;
    TqdHLTreeUsers* vtvUsers; // the department's employees
    void DisplayData() override;
    void GetData() override;
    void Displaystatus() override;
    // The employee list read again (initialised first).
    void ReadUsers();

private:
    THLWTDepartmentDialog& fDepartment;
    std::shared_ptr<const THLDesktopContext> fContext;
};

class TfrmCompanysiteEditWT : public TfrmWTOrgEdit {
    Q_OBJECT
public:
    TfrmCompanysiteEditWT(QWidget* owner, THLWTCompanysiteDialog& core,
                          std::shared_ptr<const THLDesktopContext> context);
    ~TfrmCompanysiteEditWT() override;
    TqdHLSQLComboBoxCustom* cbHolidayCalendar;
    QLabel* lbHolidayCalendar;
    TqdWTTreeDepartments* vtvDepartments;
    void DisplayData() override;
    void GetData() override;
    bool RequiredPresent() const override;
    void ShowValidation() override;

private:
    THLWTCompanysiteDialog& fSite;
};

class TfrmWorkplaceEditWT : public TfrmWTOrgEdit {
    Q_OBJECT
public:
    TfrmWorkplaceEditWT(QWidget* owner, THLWTWorkplaceDialog& core);
    TqdHLSQLComboBoxCustom *cbCompanysite, *cbDepartment;
    void DisplayData() override;
    void GetData() override;

private:
    THLWTWorkplaceDialog& fWorkplace;
};

// The entry pairs: the edit needs the view right and a readable key, the new one the create right (its key handed
// back before the dialog shows). True unless cancelled (also after Cancel once a save succeeded).
bool ShowWTDepartmentEdit(QWidget* owner, const std::string& key, THLADConnection& connection,
                          std::shared_ptr<const THLDesktopContext> context = {});
bool ShowWTDepartmentNew(QWidget* owner, std::string& key, const std::string& companysite_nr,
                         THLADConnection& connection, std::shared_ptr<const THLDesktopContext> context = {});
bool ShowWTCompanysiteEdit(QWidget* owner, const std::string& key, THLADConnection& connection,
                           std::shared_ptr<const THLDesktopContext> context = {});
bool ShowWTCompanysiteNew(QWidget* owner, std::string& key, THLADConnection& connection,
                          std::shared_ptr<const THLDesktopContext> context = {});
bool ShowWTWorkplaceEdit(QWidget* owner, const std::string& key, THLADConnection& connection,
                         std::shared_ptr<const THLDesktopContext> context = {});
bool ShowWTWorkplaceNew(QWidget* owner, std::string& key, const std::string& companysite_nr,
                        const std::string& department_nr, THLADConnection& connection,
                        std::shared_ptr<const THLDesktopContext> context = {});

// The user dialog of an employee row and of the accounts' "Mitarbeiter öffnen", as the user lists open it in the
// context (its workgroup mode, password rules and telephony), on the connection; true when saved. Without a key or
// a connection nothing opens.
bool WTShowUserDialog(QWidget* owner, const std::string& user_nr, THLADConnection* connection,
                      std::shared_ptr<const THLDesktopContext> context);

} // namespace hl
