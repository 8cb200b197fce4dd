#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"

#include "funcs/HLFuncsWindowContext.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/timestamps/HLTimestampDialogsDB.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QUrl>

namespace hl::tsdialogs {

QLabel* Label(QWidget* parent, const std::string& text) {
    return new QLabel(HLQ(text), parent);
}

// A composite control may refuse the focus while a field inside it takes it. findChildren also
// covers nested children, and the first match wins.
QWidget* FocusField(QWidget* control) {
    if (control->focusPolicy() != Qt::NoFocus) return control;
    for (QWidget* w : control->findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus) return w;
    return nullptr;
}

QLabel* Label(QWidget* parent, const std::string& text, QWidget* buddy) {
    QLabel* label = Label(parent, text);
    label->setBuddy(FocusField(buddy));
    return label;
}

QLabel* MessageLabel(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setWordWrap(true);
    l->setStyleSheet("color: #a00000; font-weight: bold;");
    l->setVisible(false);
    return l;
}

void ShowMessage(QLabel* label, const std::string& text) {
    label->setText(HLQ(text));
    label->setVisible(!text.empty());
}

QToolButton* EditButton(QWidget* parent, const std::string& hint) {
    auto* b = new QToolButton(parent);
    b->setText("...");
    b->setToolTip(HLQ(hint));
    b->setAccessibleName(HLQ(hint));
    b->setAutoRaise(true);
    return b;
}

QToolButton* MapButton(QWidget* parent) {
    QToolButton* b = EditButton(parent, "Auf Karte anzeigen");
    b->setObjectName("btnShowOnMap");
    b->setText("Karte");
    return b;
}

QWidget* Row(QWidget* parent, std::initializer_list<QWidget*> widgets, bool stretchFirst) {
    auto* w = new QWidget(parent);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    bool first = true;
    for (QWidget* c : widgets) {
        // The widgets may come from another parent; moving them into the panel makes them hide and
        // die with it.
        c->setParent(w);
        row->addWidget(c, first && stretchFirst ? 1 : 0);
        first = false;
    }
    if (!stretchFirst) row->addStretch(1);
    return w;
}

QWidget* WithButtons(QWidget* parent, QWidget* control, std::initializer_list<QToolButton*> buttons) {
    auto* w = new QWidget(parent);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    control->setParent(w);
    row->addWidget(control, 1);
    for (QToolButton* b : buttons) {
        b->setParent(w);
        row->addWidget(b);
    }
    return w;
}

QLabel* AddRow(QGridLayout* grid, int row, const std::string& caption, QWidget* control) {
    QLabel* label = Label(control->parentWidget(), caption, control);
    grid->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(control, row, 1);
    return label;
}

// The row's label is found through its buddy, which is the control or a field inside it, as
// FocusField chose. Only labels directly under the same parent are searched, and a label without a
// buddy, as for a control with no focusable field, is left as it is.
void SetRowVisible(QWidget* control, bool visible) {
    control->setVisible(visible);
    if (QWidget* parent = control->parentWidget())
        for (QLabel* label : parent->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            if (label->buddy() && (label->buddy() == control || control->isAncestorOf(label->buddy())))
                label->setVisible(visible);
}

TqdHLDateTimeEdit* DateEdit(QWidget* parent) {
    auto* e = new TqdHLDateTimeEdit(parent);
    e->SetDataType(dtDate);
    e->setMinimumWidth(96);
    e->setMaximumWidth(120);
    return e;
}

TqdHLMRUComboBox* LocationCombo(QWidget* parent) {
    auto* c = new TqdHLMRUComboBox(parent);
    c->Section = "MRULocations";
    c->MaxItemCount = 100;
    c->HandleHLUserparams = false;
    c->lineEdit()->setMaxLength(160);
    return c;
}

TqdHLDateTimeEdit* TimeEdit(QWidget* parent) {
    auto* e = new TqdHLDateTimeEdit(parent);
    e->SetDataType(dtTime);
    // Five characters hold a full time such as 10:30.
    e->setMaxLength(5);
    e->setMinimumWidth(56);
    e->setMaximumWidth(64);
    return e;
}

namespace {
// The three colours share one slot: each call removes all three rules and then appends its own if
// it is on. After SetValidation(c, false), a call of SetWarning(c, false) therefore leaves no
// colour, and SetWarning(c, true) leaves the warning alone. Removal matches the exact text, so the
// appended rule and the removed ones must keep the same format; other rules in the sheet stay.
void SetBackground(QWidget* control, bool on, const char* color) {
    const QString rule = QString("background-color: %1;").arg(color);
    QString sheet = control->styleSheet();
    sheet.remove(QString("background-color: %1;").arg(kErrorColor));
    sheet.remove(QString("background-color: %1;").arg(kWarningColor));
    sheet.remove(QString("background-color: %1;").arg(kRedColor));
    if (on) sheet += rule;
    control->setStyleSheet(sheet);
}
} // namespace

void SetValidation(QWidget* control, bool valid) {
    SetBackground(control, !valid, kErrorColor);
}

void SetWarning(QWidget* control, bool warn) {
    SetBackground(control, warn, kWarningColor);
}

void SetRed(QWidget* control, bool red) {
    SetBackground(control, red, kRedColor);
}

std::string MoneyText(Currency value) {
    return FormatFloat(",0.00", value.ToDouble());
}

void ShowOnMap(const QString& location) {
    if (location.trimmed().isEmpty()) return;
    QUrl url("https://nominatim.openstreetmap.org/ui/search.html");
    // Encoding keeps separators inside the value: "Hof & Garten" becomes q=Hof%20%26%20Garten,
    // where a bare & would start a second parameter.
    url.setQuery("q=" + QString::fromLatin1(QUrl::toPercentEncoding(location)));
    QDesktopServices::openUrl(url);
}

void AddTextphrase(THLADConnection& connection, const THLUserContext& user, const std::string& text) {
    tsdialogdb::AddTextphrase(connection, text, user);
}

THLPickProject* ProjectPicker(QWidget* parent, THLADConnection* connection,
                              std::shared_ptr<const THLDesktopContext> context) {
    auto* picker = new THLPickProject(parent);
    picker->Connection = connection;
    picker->Context = std::move(context);
    picker->SetDisplayOptions(
        static_cast<TDisplayOptionsProject>(HLDefaultProjectDisplayOptions | dopAllowTimeAccountsOnly));
    return picker;
}

THLPickTodo* TodoPicker(QWidget* parent, THLADConnection* connection,
                        std::shared_ptr<const THLDesktopContext> context) {
    auto* picker = new THLPickTodo(parent);
    picker->Connection = connection;
    picker->Context = std::move(context);
    return picker;
}

namespace {
// Without a held task the answer is empty and no lookup is made; otherwise the lookup uses the
// task picker's own connection.
std::string ProjectOfTodo(const THLPickTodo& todo) {
    if (HLCheckGuidEmpty(todo.todo_nr())) return std::string();
    return HLGetProjectNrFromTodo(todo.todo_nr(), todo.Connection);
}
} // namespace

bool TodoFollowsProject(THLPickTodo& todo, const std::string& projectNr, const std::string& userNr) {
    const std::string project = HLCheckGuidEmpty(projectNr) ? std::string() : projectNr;
    // Both filters are set before any return, so the picker gets the new project and user even
    // when its task stays or it holds none.
    todo.project_nr = project;
    todo.user_nr = userNr;
    if (HLCheckGuidEmpty(todo.todo_nr())) return false;
    // A held task survives only in its own project: with a task of project B and projectNr A the
    // lookup gives B, so the task is cleared and the answer is true. An empty project skips the
    // lookup and clears the task as well.
    if (!project.empty() && SameText(ProjectOfTodo(todo), project)) return false;
    const QSignalBlocker quiet(&todo);
    todo.Settodo_nr(std::string());
    return true;
}

bool ProjectFollowsTodo(THLPickProject& project, THLPickTodo& todo) {
    const std::string own = ProjectOfTodo(todo);
    if (HLCheckGuidEmpty(own) || SameText(own, project.project_nr())) return false;
    // Without the blocker the new project would signal into the handler of ConnectProjectAndTodo,
    // and its callback would run twice for one choice.
    const QSignalBlocker quiet(&project);
    project.Setproject_nr(own);
    todo.project_nr = own;
    return true;
}

void ConnectProjectAndTodo(QObject* context, THLPickProject& project, THLPickTodo& todo, THLPickUser& user,
                           const std::function<bool()>& quiet, const std::function<void()>& changed) {
    // The handlers keep plain pointers to the pickers, so all three must exist as long as a
    // handler can run; the connections end with the context object.
    THLPickProject* p = &project;
    THLPickTodo* t = &todo;
    THLPickUser* u = &user;
    HLConnect(p, &THLCustomPicker::SelectionChanged, context, [p, t, u, quiet, changed] {
        if (quiet()) return;
        // The result is not needed: the project itself has changed, so the callback runs whether
        // or not a task was cleared.
        TodoFollowsProject(*t, p->project_nr(), u->user_nr());
        changed();
    });
    HLConnect(t, &THLCustomPicker::SelectionChanged, context, [p, t, quiet, changed] {
        if (quiet()) return;
        ProjectFollowsTodo(*p, *t);
        changed();
    });
    HLConnect(u, &THLCustomPicker::SelectionChanged, context, [quiet, changed] {
        if (!quiet()) changed();
    });
}

std::shared_ptr<const THLDesktopContext> DialogContext(const std::shared_ptr<const THLDesktopContext>& opener,
                                                       const THLUserContext& user, THLADConnection& connection) {
    if (opener) return HLNarrowContext(opener, &user, &connection);
    auto context = std::make_shared<THLDesktopContext>(HLDesktopContextOfProgram(user, nullptr));
    // The program's context is created with a null connection and gets this one as its main
    // connection before it is handed out as const.
    context->Connections.Main = &connection;
    return context;
}

void ConnectListAs(TqdHLListCore& core, const std::shared_ptr<const THLDesktopContext>& opener,
                   const THLUserContext& user, THLADConnection& connection) {
    core.Connection = &connection;
    // Only a missing context is filled in, while the connection is replaced on each call.
    if (!core.Context) core.Context = DialogContext(opener, user, connection);
}

bool OpensRelated(const std::shared_ptr<const THLDesktopContext>& context) {
    const THLDesktopServices* services = HLContextServices(context);
    return services && services->EditRecord;
}

bool EditRelated(QWidget* owner, const std::shared_ptr<const THLDesktopContext>& context, THLItemType type,
                 const std::string& nr) {
    // The test has to come first: it establishes that the services and EditRecord exist before
    // both are dereferenced.
    return OpensRelated(context) && (*HLContextServices(context)->EditRecord)(owner, context, type, nr);
}

} // namespace hl::tsdialogs
