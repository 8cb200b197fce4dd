#pragma once
// The picker edits of contacts, invoices, projects, catalogue items, tasks and task templates.
#include "core/HLHook.h"
#include "ui/lists/widgets/qdHLPicker.h"

#include <optional>

#ifndef Q_MOC_RUN
#include "ui/lists/qdHLPickerTexts.h"
#endif

namespace hl {

// The contact and its client; chosen from one client's contacts when FilterClient_nr is set.
class THLPickContact : public THLCustomPicker {
    Q_OBJECT
public:
    enum TDisplayOption : unsigned { doctFilterByClient = 1, doctShowClientname = 2 };
    explicit THLPickContact(QWidget* parent = nullptr);

    std::string client_nr; // the client of the chosen contact
    THLPickerContactAutoSelectMode AutoSelectMode = THLPickerContactAutoSelectMode::asmNone;
    bool RereadOnMasterChange = false;
    unsigned DisplayOptions = doctFilterByClient;

    std::string contact_nr() const { return Guid(); }
    void Setcontact_nr(const std::string& value) { SetGuid(value); }
    const std::string& FilterClient_nr() const { return fFilterClientNr; }
    void SetFilterClient_nr(const std::string& value);
    // The contact again; with an automatic mode and no contact, the first contact of the mode's kind.
    void Reread();
    void AutoSelectItem();
    std::string GetDisplaytext(const std::string& guid = std::string()) const override;
    THLPickerSearch SearchInput() const override;

protected:
    std::optional<std::string> RunSelectionDialog(const std::string& searchtext) override;
    void TakeSearchHit(THLADQuery& row) override;

private:
    std::string fFilterClientNr;
};

class THLPickInvoice : public THLCustomPicker {
    Q_OBJECT
public:
    enum TDisplayOption : unsigned { doivShowOnlyOpenInvoices = 1 };
    explicit THLPickInvoice(QWidget* parent = nullptr);
    unsigned DisplayOptions = doivShowOnlyOpenInvoices;
    std::string invoice_nr() const { return Guid(); }
    void Setinvoice_nr(const std::string& value) { SetGuid(value); }
    std::string GetDisplaytext(const std::string& guid = std::string()) const override;
};

// What the project dialog takes and gives: the project with the user and client it was chosen for.
struct THLPickProjectChoice {
    std::string ProjectNr, UserNr, ClientNr;
};

class THLPickProject;
// Gives a project picker without a project dialog of its own the program's project selection dialog, when it first
// opens its dialog (the desktop library installs it; empty: the plain selection dialog).
using THLPickProjectDialogInstaller = std::function<void(THLPickProject& picker)>;
void HLSetPickProjectDialogInstaller(THLPickProjectDialogInstaller installer);
const THLPickProjectDialogInstaller& HLPickProjectDialogInstaller();

class THLPickProject : public THLCustomPicker {
    Q_OBJECT
public:
    explicit THLPickProject(QWidget* parent = nullptr);

    // The project dialog (held project, user and client in; the chosen ones out); none: the plain dialog.
    std::optional<
        THLHook<std::optional<THLPickProjectChoice>(const THLPickProjectChoice& held, const std::string& searchtext)>>
        ProjectDialog;

    std::string project_nr() const { return Guid(); }
    void Setproject_nr(const std::string& value);
    const std::string& client_nr() const { return fClientNr; }
    // A different client clears the project.
    void Setclient_nr(const std::string& value);
    const std::string& user_nr() const { return fUserNr; }
    // A different user refreshes the text.
    void Setuser_nr(const std::string& value);
    TDisplayOptionsProject DisplayOptions() const { return fOptions; }
    void SetDisplayOptions(TDisplayOptionsProject options);
    void SetTitleUseAsFilter(bool value) override;

    // Refreshed by every display text.
    const std::string& parent_project_nr() const { return fInfo.ParentProjectNr; }
    const std::string& projectname() const { return fInfo.Projectname; }
    const std::string& parent_projectname() const { return fInfo.ParentProjectname; }
    const std::string& clientname() const { return fInfo.Clientname; }
    const std::string& projectnumber() const { return fInfo.Projectnumber; }
    std::string projectnameonly() const { return HLPickProjectnameOnly(fInfo, fOptions); }

    std::string GetDisplaytext(const std::string& guid = std::string()) const override;
    THLPickerSearch SearchInput() const override;

protected:
    std::optional<std::string> RunSelectionDialog(const std::string& searchtext) override;
    std::string DroppedGuid(const THLListDragRecord& record) const override;

private:
    TDisplayOptionsProject fOptions = HLDefaultProjectDisplayOptions;
    std::string fClientNr, fUserNr;
    mutable THLPickProjectInfo fInfo;
};

class THLPickCatalogItem : public THLCustomPicker {
    Q_OBJECT
public:
    enum TDisplayOption : unsigned { hldociShowClientname = 1 };
    explicit THLPickCatalogItem(QWidget* parent = nullptr);
    unsigned DisplayOptions = hldociShowClientname;
    std::string Catalogitem_nr() const { return Guid(); }
    void SetCatalogitem_nr(const std::string& value) { SetGuid(value); }
    std::string GetDisplaytext(const std::string& guid = std::string()) const override;
};

// What the task dialogs take and give: the task with its project.
struct THLPickTodoChoice {
    std::string TodoNr, ProjectNr;
};

class THLPickTodo : public THLCustomPicker {
    Q_OBJECT
public:
    explicit THLPickTodo(QWidget* parent = nullptr);
    // The project whose tasks are offered (search and dialog), the user and category the dialog filters by.
    std::string project_nr, user_nr, FilterTodoCategory_Nr;
    // The task dialog (held task and project in, the chosen ones out); by default the plain selection dialog, which
    // keeps the project.
    std::function<std::optional<THLPickTodoChoice>(const THLPickTodoChoice& held, const std::string& searchtext)>
        TodoDialog = [this](const THLPickTodoChoice& held, const std::string& searchtext) {
            return PlainTodoDialog(held, searchtext);
        };
    std::string todo_nr() const { return Guid(); }
    void Settodo_nr(const std::string& value) { SetGuid(value); }
    std::string GetDisplaytext(const std::string& guid = std::string()) const override;
    THLPickerSearch SearchInput() const override;

protected:
    THLPickTodo(THLPickerKind kind, QWidget* parent);
    std::optional<std::string> RunSelectionDialog(const std::string& searchtext) override;
    // The plain selection dialog of the task: the chosen task in the held project.
    std::optional<THLPickTodoChoice> PlainTodoDialog(const THLPickTodoChoice& held, const std::string& searchtext);
};

// A task template: no search on leaving the edit, no announcement before a search.
class THLPickTodoTemplate : public THLPickTodo {
    Q_OBJECT
public:
    explicit THLPickTodoTemplate(QWidget* parent = nullptr);
    std::string GetDisplaytext(const std::string& guid = std::string()) const override;

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace hl
