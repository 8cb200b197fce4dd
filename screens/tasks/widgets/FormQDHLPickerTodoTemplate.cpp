/*
 * Lets the user choose one task template from a filtered list in a modal dialog and hands its
 * number back through the caller's string. ShowTodoTemplatePicker fills the fields of Picker, Open
 * turns them into filters and does the first Read, and exec then runs the dialog. Read passes the
 * filters to fList, loads the rows into fCore and refreshes commands, tree and Ok button; typing
 * in the search edit calls it again. The focused row is reported to Picker, whose mytodo_nr is
 * returned after Ok. Open must therefore come after the fields are set and before exec.
 */
#include "screens/tasks/widgets/FormQDHLPickerTodoTemplate.h"

#include "core/HLFuncsUserParams.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "screens/tasks/HLTreeTodoRead.h"
#include "screens/tasks/widgets/qdHLTodoListWidget.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"
#include "ui/qdHLConnect.h"

#include <QGridLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace hl {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

constexpr const char* kFilterCategory = "Filter_Category";

} // namespace

// Builds in order of dependence: list and core are set up first, then the binding and the commands
// that refer to them, then the tree that shows the core. No rows are read here; that waits for
// Open.
TFrmQDHLPickerTodoTemplate::TFrmQDHLPickerTodoTemplate(QWidget* owner, THLTodoDialogEnv env)
    : TfrmHLBaseDialog(owner), fEnv(std::move(env)) {
    setObjectName("FrmQDHLPickerTodoTemplate");
    setWindowTitle("Auswahl");
    HelpTopic = "selector_todotemplates.htm";
    setMinimumSize(600, 420);
    resize(720, 520);
    dialogheader->SetTitel(QString::fromUtf8("Aufgabenvorlage wählen"));
    dialogheader->SetShowText(false);
    btnOk->setText("&Ok");
    btnCancel->setText("Abbruch");
    auto* main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 4, 8, 4);
    auto* filters = new QGridLayout;
    main->addLayout(filters);
    edSearch = new QLineEdit(paMain);
    edSearch->setPlaceholderText("Suche nach Betreff/Text/Aufgabenpaket");
    tsdialogs::AddRow(filters, 0, "&Betreff", edSearch);
    cbProject = tsdialogs::ProjectPicker(paMain, &fEnv.C(), fEnv.Context);
    tsdialogs::AddRow(filters, 1, "&Projekt", cbProject);
    cbUser = new THLPickUser(paMain);
    cbUser->Connection = &fEnv.C();
    cbUser->Context = fEnv.Context;
    cbUser->setToolTip("Filtern nach Mitarbeiter");
    tsdialogs::AddRow(filters, 2, "Mitarbeiter", cbUser);

    fList.Env.Context = fEnv.Context;
    HLTodoTemplatesSetup(fList);
    fList.ShowPreviewHint = false;
    fCore.Connection = &fEnv.C();
    fCore.SetTreeGUID(kHLTodoTemplatePickerTreeGUID);
    fCore.Objectname = "Aufgabenvorlage";
    THLTodoRowServices services;
    services.UserName = [this](const THLUserContext&, const std::string& userNr) {
        return HLGetUsernameCached(HLContextUser(fEnv.Context), userNr, false, false, false, &fEnv.C());
    };
    fBinding = std::make_unique<THLTodoListBinding>(fCore, fList, services);
    // The binding keeps a read context of its own, apart from the one Read builds for each call,
    // so the flag has to be set in both places.
    fBinding->ReadContext.DisplayDataWithoutMaster = true;
    // The list's toolbar filters, groups and shows the templates; the picker writes nothing, so every command with
    // work of its own (new, edit, delete, print, export, the task's commands) stays disabled.
    fCore.ReadOnly = true;
    fCommands = std::make_unique<THLTodoListCommands>(fCore, fList);
    fCommands->Binding = fBinding.get();
    // This hook is set before RegisterCommands, so the picker's choice of commands is already in
    // place when they are registered.
    fCommands->ActionInstalled = [this](int command) {
        return HLTodoTemplatePickerCommand(fCommands->Table(), command);
    };
    // Returning false reports a command as not handled here. Only expand all and collapse all are
    // carried out, directly on the core, and the command states are refreshed afterwards.
    fCommands->RunOther = [this](THLTodoCommandCall& call) {
        if (call.Command != pmctExpandAll && call.Command != pmctCollapseAll) return false;
        call.Command == pmctExpandAll ? fCore.FullExpand() : fCore.FullCollapse();
        fCommands->DisplayStatus();
        return true;
    };
    fCommands->RegisterCommands();
    vtvTodo = new TqdHLCustomTree(fCore, paMain);
    vtvTodo->Initialize(0);
    HLTodoTemplatesFixColumns(fCore);
    HLTodoConnectWidget(*fCommands, *vtvTodo);
    fCommands->DisplayStatus();
    vtvTodo->ShowState();
    main->addWidget(vtvTodo, 1);

    // Both the list view and the search edit send their key presses through eventFilter, which
    // handles Enter for the two alike.
    vtvTodo->View()->installEventFilter(this);
    edSearch->installEventFilter(this);
    // The signal's model indexes are ignored; the record is looked up through the core's focused
    // key. Picker is told first, because the Ok button's state is asked from it right after.
    HLConnect(vtvTodo->View()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        const TTodoRec* focused = HLTodoRecOf(fCore.Nodes().Find(fCore.FocusedKey()));
        Picker.SelectionChanged(focused);
        UpdateOkButton();
    });
    // This goes through the overridden accept, so a double click on a row that may not be chosen
    // leaves the dialog open.
    HLConnect(vtvTodo->View(), &QAbstractItemView::doubleClicked, this, [this] { accept(); });
    HLConnect(edSearch, &QLineEdit::textChanged, this, [this] {
        if (!NoEvents) Read();
    });
    HLConnect(cbProject, &THLCustomPicker::SelectionChanged, this, [this] {
        if (!NoEvents) Read();
    });
    HLConnect(cbUser, &THLCustomPicker::SelectionChanged, this, [this] {
        if (!NoEvents) Read();
    });
}

TFrmQDHLPickerTodoTemplate::~TFrmQDHLPickerTodoTemplate() {
    // Runs after Cancel as well as after Ok, so a category picked in the toolbar is remembered
    // either way. It is taken from fList, since Picker's copy is not updated after Open.
    HLWriteUserParam(kHLTodoTemplatePickerSection, kFilterCategory, Variant(fList.FilterCategory_Nr));
    delete vtvTodo; // the tree shows the core, which goes before the widgets
}

void TFrmQDHLPickerTodoTemplate::Open() {
    // Setting the two pickers below may raise their change signals. The flag holds those back, so
    // the list is read once, at the end, with all filters in place.
    NoEvents = true;
    // The category set by the caller goes in as the fallback, and the value read replaces it.
    Picker.FilterCategory_nr =
        HLReadUserParam(kHLTodoTemplatePickerSection, kFilterCategory, Variant(Picker.FilterCategory_nr)).AsString();
    // from here on the category is the one chosen in the list's toolbar
    fList.FilterCategory_Nr = Picker.FilterCategory_nr;
    tsdialogs::SetRowVisible(cbProject, Picker.ProjectVisible());
    tsdialogs::SetRowVisible(cbUser, Picker.UserVisible());
    cbProject->Setproject_nr(Picker.myproject_nr);
    cbUser->Setuser_nr(Picker.MyUser_nr);
    NoEvents = false;
    Read();
    edSearch->setFocus();
}

void TFrmQDHLPickerTodoTemplate::Read() {
    // Has to run before HLTodoRead, because it puts the search text and the user into fList, which
    // the read then uses.
    Picker.BeforeRead(fList, edSearch->text().toStdString(), cbUser->user_nr());
    THLTodoReadContext ctx;
    ctx.DisplayDataWithoutMaster = true;
    // False during the first read, since Open runs before exec shows the dialog; later reads see
    // true.
    ctx.Visible = isVisible();
    HLTodoRead(fCore, fList, ctx, Picker.mytodo_nr);
    fCommands->DisplayStatus();
    vtvTodo->ShowState();
    // The rows may have changed under the focus, so the button is judged again even if no
    // selection signal came.
    UpdateOkButton();
}

void TFrmQDHLPickerTodoTemplate::UpdateOkButton() {
    btnOk->setEnabled(Picker.OkEnabled(HLTodoRecOf(fCore.Nodes().Find(fCore.FocusedKey()))));
}

void TFrmQDHLPickerTodoTemplate::accept() {
    // Enter, a double click and the button all end up here, so the state of Ok is the one rule for
    // closing with a choice.
    if (btnOk->isEnabled()) TfrmHLBaseDialog::accept();
}

// Enter in the search edit or on the list chooses as OK does.
bool TFrmQDHLPickerTodoTemplate::eventFilter(QObject* watched, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Qt reports the main Return key and the keypad's Enter as different keys. Either one
            // is consumed even when Ok is disabled, so the edit and the list never act on it
            // themselves.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                accept();
                return true;
            }
        }
        return TfrmHLBaseDialog::eventFilter(watched, event);
    });
}

bool ShowTodoTemplatePicker(QWidget* owner, std::string& todo_nr, const std::string& searchText,
                            const std::string& project_nr, const std::string& user_nr, const std::string& title,
                            const std::string& headerText, const std::string& filterCategory_nr,
                            bool canSelectTodoGroups, THLTodoDialogEnv env) {
    TFrmQDHLPickerTodoTemplate form(owner, std::move(env));
    // An empty title keeps the one set by the constructor, and an empty header text leaves the
    // text area hidden.
    if (!title.empty()) form.dialogheader->SetTitel(Q(title));
    if (!headerText.empty()) {
        form.dialogheader->SetText({Q(headerText)});
        form.dialogheader->SetShowText(true);
    }
    form.Picker.mytodo_nr = todo_nr;
    form.Picker.MyUser_nr = user_nr;
    form.Picker.myproject_nr = project_nr;
    form.Picker.myCanSelectTodoGroups = canSelectTodoGroups;
    form.Picker.FilterCategory_nr = filterCategory_nr;
    {
        // NoEvents is not yet set at this point, so without the blocker textChanged would start a
        // read before Open has prepared the filters.
        const QSignalBlocker block(form.edSearch);
        form.edSearch->setText(Q(searchText));
    }
    form.Open();
    if (form.exec() != QDialog::Accepted) return false;
    todo_nr = form.Picker.mytodo_nr;
    return true;
}

} // namespace hl
