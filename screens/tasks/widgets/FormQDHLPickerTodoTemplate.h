#pragma once
// The task template picker ("Auswahl"): the template list with its own toolbar (filters, grouping, view), the search
// text, the project shown and the user filter; a template, or a whole task package when allowed, is chosen with OK,
// Enter or a double click. The rules are THLTodoTemplatePicker's.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/tasks/HLTodoListCommands.h"
#include "screens/tasks/HLTodoTemplates.h"
#include "screens/tasks/HLTreeTodo.h"
#endif
#include "screens/tasks/widgets/FormTodoEdit.h"
#include "ui/lists/widgets/qdHLBaseForms.h"

#include <memory>
#include <string>

class QLineEdit;

namespace hl {

class THLPickProject;
class THLPickUser;
class TqdHLCustomTree;

class TFrmQDHLPickerTodoTemplate : public TfrmHLBaseDialog {
    Q_OBJECT
public:
    explicit TFrmQDHLPickerTodoTemplate(QWidget* owner, THLTodoDialogEnv env);
    ~TFrmQDHLPickerTodoTemplate() override;
    THLTodoTemplatePicker Picker;
    QLineEdit* edSearch;
    THLPickProject* cbProject;
    THLPickUser* cbUser;
    TqdHLCustomTree* vtvTodo;
    TqdHLListCore& Core() { return fCore; }

    // The pickers as the picker's fields say, then the list read with the preselected template.
    void Open();
    void Read();
    void UpdateOkButton();

public slots:
    void accept() override; // only while OK is enabled

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    THLTodoDialogEnv fEnv;
    TqdHLListCore fCore;
    TqdHLTreeTodoBase fList;
    std::unique_ptr<THLTodoListBinding> fBinding;
    std::unique_ptr<THLTodoListCommands> fCommands; // the list's own toolbar: its filters, grouping and view
    bool NoEvents = false;
};

// The picker, modal; true after OK with the chosen template or package in todo_nr. An empty project or user hides
// its picker; an empty title or header text keeps the form's.
bool ShowTodoTemplatePicker(QWidget* owner, std::string& todo_nr, const std::string& searchText,
                            const std::string& project_nr, const std::string& user_nr, const std::string& title,
                            const std::string& headerText, const std::string& filterCategory_nr,
                            bool canSelectTodoGroups, THLTodoDialogEnv env);

} // namespace hl
