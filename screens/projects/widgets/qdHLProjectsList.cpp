/*
 * Puts the project list into a widget: a list core, its binding to the project data, its commands
 * and the tree that shows them are created and tied together in the constructor. A command that
 * needs a window comes back through the Action hook to RunAction, which handles it, opens the
 * project dialog or passes it on to RunOpener for the dialogs and services supplied from outside.
 * ActionInstalled tells which commands can be carried out and has to match those two. Keys and
 * dropped files arrive through an event filter and end in the same commands. The pieces hold
 * references to each other, so the order in which they are built and destroyed matters.
 */
#include "screens/projects/widgets/qdHLProjectsList.h"

#include "core/qdFuncsShell.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "exchange/FormExportOptions.h"
#include "funcs/HLFuncsContactTexts.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsTables.h"
#include "screens/projects/HLProjectsExport.h"
#include "screens/projects/HLProjectsPrint.h"
#include "screens/projects/widgets/HLProjectDialogForm.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"
#include "screens/timestamps/widgets/FormTimeAdd.h"
#include "screens/timestamps/widgets/qdHLTimeMeasureDialogs.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPickerDialogs.h"
#include "ui/lists/widgets/qdHLTreeModel.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdGraphicFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QApplication>
#include <QColorDialog>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <QVBoxLayout>

namespace hl {

namespace {
// Names this list to the core; the export reads it back through TreeGUID for its options dialog,
// so another value would separate the list from whatever is kept under this one.
const char* const kListGuid = "{5B8C2D71-3E94-4A06-B1F7-9D2C6E40A813}";

} // namespace

bool HLProjectsMayOpen(const std::string& target) {
    const QUrl url(HLQ(target));
    const QString scheme = url.scheme().toLower();
    // a drive letter is no scheme
    return scheme.isEmpty() || scheme.size() == 1 || scheme == "http" || scheme == "https" || scheme == "mailto" ||
           scheme == "file";
}

// Gives the commands their input dialogs, window calls and outputs, all with the tree as parent.
// The callbacks keep a plain pointer to the tree, so none may be called after the tree is gone.
void HLProjectsConnectWidget(TqdHLTreeProjectsCommands& commands, TqdHLCustomTree& tree) {
    THLScreenServices& s = commands.Services;
    TqdHLCustomTree* t = &tree;
    s.Input.InputDateRange = [t](const std::string& caption, const std::string& from, const std::string& till,
                                 TDateTime& dateFrom, TDateTime& dateTill) {
        return InputDateRange(t, caption, from, till, dateFrom, dateTill);
    };
    s.Input.InputText = [t](const std::string& caption, const std::string& prompt, int, std::string& text) {
        return InputText(t, caption, prompt, text);
    };
    s.Input.InputNumber = [t](const std::string& caption, const std::string& prompt, int& value, int minimum,
                              int maximum, const std::string& info) {
        return InputNumber(t, caption, prompt, value, minimum, maximum, info);
    };
    s.Input.InputDate = [t](const std::string& caption, const std::string& prompt, TDateTime& date) {
        return InputDate(t, caption, prompt, date);
    };
    s.Input.InputDuration = [t](const std::string& caption, const std::string& prompt, int& minutes) {
        return InputDuration(t, caption, prompt, minutes);
    };
    // The dialog edits the raw 64-bit value. It is copied back only after a confirmed input, so
    // cancelling leaves the caller's amount as it was.
    s.Input.InputAmount = [t](const std::string& caption, const std::string& prompt, Currency& amount, int lcid) {
        std::int64_t value = amount.Raw();
        if (!InputAmount(t, caption, prompt, value, lcid)) return false;
        amount = Currency::FromRaw(value);
        return true;
    };
    // Connection and context are read from the list each time the dialog opens, so a connection
    // assigned after the set-up is used too.
    s.Input.InputMemo = [t](const std::string& caption, const std::string& label, const std::string& key,
                            std::string& text) {
        THLInputMemoOptions options;
        options.PositionKey = key;
        options.Connection = t->List().Connection;
        options.Context = t->List().Context; // the phrases of the list's user
        return InputMemo(t, caption, label, text, options);
    };
    // the mail acts in the list's context as it is when the mail goes
    commands.Notify = [t](const THLNotificationMail& mail) {
        return HLProjectNotificationDialogs(t, t->List().Context)(mail);
    };
    commands.ChooseColor = [t](TColor& color) {
        const QColor chosen = QColorDialog::getColor(HLQColor(color), t, "Farbe");
        // A cancelled colour dialog returns an invalid colour; the caller's colour then stays
        // untouched.
        if (!chosen.isValid()) return false;
        color = HLTColor(chosen);
        return true;
    };
    s.Window.DropDown = [t](int command) { t->List().DropDownRequested(command); };
    s.Window.DisplayStatus = [t] { t->List().DisplayStatus(); };
    s.Window.ControlEnabled = [t] { return t->isEnabled(); };
    // through the desktop's shell (addresses with their scheme, files by their path)
    s.Outputs.OpenDocument = [](const std::string& target) {
        // A refused target is dropped without a message.
        if (HLProjectsMayOpen(target)) ShellOpen(target);
    };
    // Comes last, when the services above are in place.
    commands.RegisterCommands();
}

// The environment is moved into fList first, so the body reads fList.Env and must not use env
// again. From there each part builds on earlier ones: the binding on the list, the commands on
// core and list, the receiver on core and binding, and the tree on the core.
TqdHLProjectsList::TqdHLProjectsList(THLProjectsEnvironment env, THLProjectsRowServices services, QWidget* parent)
    : QWidget(parent), fCore(std::make_unique<TqdHLListCore>()), fList(std::move(env)) {
    setObjectName("qdHLProjectsList");
    fCore->SetTreeGUID(kListGuid);
    fCore->ClassName = "TqdHLTreeProjects";
    fCore->Objectname = "Projekte";
    // the list reads on its context's main connection unless its window gives it another
    fCore->Connection = fList.Env.Context ? fList.Env.Context->Connections.Main : nullptr;
    // Without a context both this and the connection stay null; the window that places the list
    // then has to supply a connection before reading.
    fCore->Context = fList.Env.Context;
    fCore->Options = {hlopCreateHeaderPopupmenu, hlopCreatePopupmenu,      hlopCreateToolbar, hlopUseContextPopupmenu,
                      hlopAlternatingColors,     hlopShowFilterVisibility, hlopCanBlinkIcon};
    fBinding = std::make_unique<THLProjectsListBinding>(fList, std::move(services));
    // Escape in the list's window stops a long read; a slow read is noted on the list's form while it is shown.
    fBinding->EscapePressed = [this] { return IsEscapePressed(window()); };
    fBinding->SlowReadNotice = [this](const std::string& text) {
        if (isVisible())
            HLShowInfoMessageOnForm(window(), text, "Leistungsprüfung", "{96AF4BFD-0936-4D28-A4F5-EB007EBE51E8}",
                                    "icoInfo");
    };
    // The core gets a plain pointer; the binding stays owned by this widget.
    fCore->SetDefinition(fBinding.get());
    fCommands = std::make_unique<TqdHLTreeProjectsCommands>(*fCore, fList);
    fReceiver = std::make_unique<THLProjectsItemChangedReceiver>(*fCore, *fBinding);
    fTree = new TqdHLCustomTree(*fCore, this);
    fTree->ItemChangedReceiver = fReceiver.get();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fTree);
    // Needs both the commands and the tree, and also registers the commands.
    HLProjectsConnectWidget(*fCommands, *fTree);
    // start, stop and the running entry through the desktop's time measurement for the list's user
    HLConnectTimeMeasurement(
        fCommands->Services.TimeMeasurement, this, fList.Env.Context,
        {{pmcprCancelTimestamp, THLRunningCorrection::Discard},
         {pmcprMoveTimestamp, THLRunningCorrection::Rebook},
         {pmcprShortenTimestamp, THLRunningCorrection::Shorten},
         {pmcprSplittTimestamp, THLRunningCorrection::Split}},
        [this] { return HLContextConnection(fList.Env.Context, fCore->Connection); }, fList.User().UserNr);
    // "Projekt anlegen" and "Projekt anzeigen" open the project dialog; a window that places the list may give a
    // hook of its own for the other dialogs.
    fCommands->Action = [this](int command, std::string& guid_nr, const std::string&) {
        // The third argument of the hook is not used.
        return RunAction(command, guid_nr);
    };
    fCommands->ActionInstalled = [this](int command) { return ActionInstalled(command); };
    // the quick start as the context's user configured it
    const TConfiguration* settings = fList.Env.Context ? fList.Env.Context->Settings.User : nullptr;
    // Without a context or user settings the quick start is off.
    fCommands->Facts.QuickStart = settings && settings->QuickStartActive;
    // the quick-access slots name the keys no hotkey was registered for
    fCommands->Facts.DropKeys = [] {
        // Asked at the moment of the call, since a modifier may be pressed or released during the
        // action. The pair gives Shift first, then Ctrl.
        const Qt::KeyboardModifiers keys = QGuiApplication::keyboardModifiers();
        return std::pair<bool, bool>{keys.testFlag(Qt::ShiftModifier), keys.testFlag(Qt::ControlModifier)};
    };
    // Two filters are needed because Qt sends drag and drop to the viewport of a scroll area but
    // keys to the view itself; eventFilter tells the two apart by the watched object.
    fTree->View()->viewport()->installEventFilter(this);
    fTree->View()->installEventFilter(this);
    // after the list sorted by the clicked column
    HLConnect(fTree->View()->header(), &QHeaderView::sectionClicked, this, [this] { fCommands->HeaderClicked(); });
    fCommands->AddDocument = [this](const std::string& file, const std::string& project_nr,
                                    const std::string& client_nr) {
        // Openers is read when a file is added, so a window can still set it after the list was
        // constructed.
        return Openers.AddDocument(fList.Env.Context, file, project_nr, client_nr);
    };
    // The printed list: the selected projects with their sub-projects when two or more are selected, else every
    // listed project, or the project or client the key names.
    fCommands->Services.Outputs.Print = [this](const std::string& key, bool) {
        // Gathers the keys of selected project rows only; selected clients and users are left out.
        // Even a single key is passed on, together with the key of the command.
        std::vector<std::string> selected;
        for (const TProjectRec* rec : fCommands->SelectedRecs({ntProject, ntSubProject, ntMainProject}))
            selected.push_back(rec->project_nr);
        return HLProjectsPrint(fList, *fCore, nullptr, selected, key);
    };
    // The export of the listed projects to a workbook, after its options.
    fCommands->Services.Outputs.ExportToExcel = [this] {
        std::string file;
        THLADConnection* c = HLContextConnection(fList.Env.Context, fCore->Connection);
        // An empty string stands for "no file", both here and when the export below returns false.
        // Otherwise the result is the name the export has put into file.
        if (!c) return std::string();
        return HLProjectsExportToFile(
                   fList, fCore->Nodes(), *c, exExcel, file, false,
                   [this](THLExportOptions& options) {
                       return HLExportAskWorkbook(this, options, fCore->TreeGUID(),
                                                  HLContextUserSettings(fList.Env.Context));
                   },
                   fCore->TreeGUID())
                   ? file
                   : std::string();
    };
}

// The long group is handled in RunAction or RunOpener without asking the context. The three
// commands after it depend on a service of the context, asked anew at each call, so a service
// installed later makes its command available. Without services, for example, pmcprQuoteProject
// gives false. A new case in RunAction or RunOpener also needs its line here, since everything
// else counts as not installed.
bool TqdHLProjectsList::ActionInstalled(int command) const {
    const THLDesktopServices* services = HLContextServices(fList.Env.Context);
    switch (command) {
    case pmcprAssignUser:
    case pmcprAssignClient:
    case pmcprUnDeleteUser:
    case pmcprDeleteClient:
    case pmcprSendStatusReportByEmail:
    case pmcprManualEntry:
    case pmcprNew:
    case pmcprEdit:
    case pmcprDelete:
    case pmcprDeleteUser:
    case pmcprSendEmail:
    case pmcprNewTodo:
    case pmcprNewHistory:
    case pmcprNewDocument:
    case pmcprNewNote:
    case pmcprInvoiceProject:
    case pmcprClientWriteInvoice:
    case pmcprEditClient:
    case pmcprEditUser:
        return true;
    case pmcprNewProjectItem:
        return services && services->NewProjectItem;
    case pmcprQuoteProject:
        return services && services->NewQuote;
    case pmcprReminderAdd:
        return services && services->NewReminder;
    default:
        return false;
    }
}

// False doesn't mean that the command failed: assigning, deleting and mailing return it after
// their work, because their rows are brought up to date in another way. Where true is returned for
// a time entry or a project item, guid_nr holds the project concerned.
bool TqdHLProjectsList::RunAction(int command, std::string& guid_nr) {
    // A read-only list runs nothing from here, not even the mail and the status report.
    if (fCore->ReadOnly) return false;
    const TProjectRec* row = fCommands->SelectedData();
    // A key given by the caller wins over the selected row; with neither, the project is empty and
    // the assigning cases below stop.
    const std::string project = !guid_nr.empty() ? guid_nr : row ? row->project_nr : std::string();
    const THLPickerDialogEnvironment picker = HLPickerEnvironmentOf(fList.Env.Context, fCore->Connection);
    switch (command) {
    case pmcprAssignUser: {
        std::string users;
        // The project is tested first, so the picker doesn't open when there is nothing to assign
        // to. Cancelling it ends here as well, before AssignUsers.
        if (project.empty() ||
            !ShowUserPickerEx(this, picker, users, "", project, false, true, "",
                              "Bitte wählen Sie einen oder mehrere Mitarbeiter den/die Sie dem Projekt zuordnen "
                              "möchten.",
                              "Mitarbeiter zuordnen", "", ""))
            return false;
        fCommands->AssignUsers(project, users);
        return false; // the announcement reads the project again
    }
    case pmcprAssignClient: {
        std::string client;
        if (project.empty() || !ShowClientPicker(this, picker, client, {},
                                                 "Bitte wählen Sie einen Kunden dem Sie das Projekt zuordnen wollen.",
                                                 "Kunde zuordnen", ""))
            return false;
        fCommands->AssignClient(project, client);
        return false;
    }
    case pmcprDelete: // the rows of the deleted projects go by themselves
        fCommands->DeleteSelected(true);
        return false;
    case pmcprDeleteUser:
        fCommands->DeleteSelectedUsers(true);
        return false;
    case pmcprSendEmail:
        // The given key goes before the focused row.
        SendEmail(!guid_nr.empty() ? guid_nr : fCommands->FocusedGuid());
        return false;
    case pmcprUnDeleteUser:
        fCommands->UndeleteFocusedUser();
        return false;
    case pmcprDeleteClient:
        fCommands->DeleteFocusedClient();
        return false;
    case pmcprSendStatusReportByEmail:
        HLProjectsEmailReport(fList, *fCore, nullptr, !guid_nr.empty() ? guid_nr : fCommands->FocusedGuid());
        return false;
    case pmcprManualEntry: {
        // On a row that carries a user the time is entered for that user, otherwise for the list's
        // master user. The client is the master client, not the row's, and the project may be
        // empty when the dialog opens.
        const std::string user = row && !row->user_nr.empty() ? row->user_nr : fList.MasterUser_Nr();
        if (!ShowTimeAdd(this, fList.MasterClient_Nr, project, std::string(), user, Date(), 0, 0, std::string(),
                         HLTimeAddEnvOf(fList.Env.Context, fCore->Connection)))
            return false;
        guid_nr = project;
        return true;
    }
    case pmcprNew:
    case pmcprEdit:
        return OpenProjectDialog(command, guid_nr);
    default:
        // The remaining commands are tried with the openers and services; an unknown one ends
        // there with false.
        return RunOpener(command, guid_nr);
    }
}

void TqdHLProjectsList::SendEmail(const std::string& guid_nr) {
    const TProjectRec* row = fCommands->SelectedData();
    THLADConnection* c = HLContextConnection(fList.Env.Context, fCore->Connection);
    // The mail goes out through OpenDocument, so without that service there is nothing to do. A
    // selected row is required because the client branch below reads its client.
    if (guid_nr.empty() || !row || !c || !fCommands->Services.Outputs.OpenDocument) return;
    const std::string project = fCommands->SelectedProject_Nr();
    std::string recipient, subject;
    // With a project the mail goes to the project's main contact and the subject begins with the
    // number: "2024-07" and a name give "2024-07 name". Without a number the space goes too, so
    // the subject doesn't start with a blank. A row without project takes the client's main
    // contact and name.
    if (!project.empty()) {
        recipient = HLGetContactEmailText(HLProjectGetMainContact_Nr(project, c), c);
        const std::string number = HLGetProjectnumber(project, true, c);
        subject = (number.empty() ? std::string() : number + " ") + HLGetProjectname(project, true, true, c);
    } else {
        recipient = HLGetContactEmailText(HLClientGetMainContact_Nr(row->client_nr, c), c);
        subject = HLGetClientname(row->client_nr, true, c);
    }
    // The mailto scheme is one that HLProjectsMayOpen lets through, and it must stay in that list
    // for this call to work. An empty recipient isn't stopped here.
    fCommands->Services.Outputs.OpenDocument(HLProjectsMailtoAddress(recipient, subject));
}

bool TqdHLProjectsList::RunOpener(int command, std::string& guid_nr) {
    const THLProjectsOpeners& o = Openers;
    const THLDesktopServices* services = HLContextServices(fList.Env.Context);
    const TProjectRec* row = fCommands->SelectedData();
    const std::string project = fCommands->SelectedProject_Nr();
    // The row's client goes before the master client, which is used only when no row is selected.
    const std::string client = row ? row->client_nr : fList.MasterClient_Nr;
    const std::string user = fCommands->SelectedUser_Nr();
    // Puts the list's context and this window in front of the arguments, as the openers expect
    // them.
    const auto open = [&](const auto& opener, auto&&... args) {
        return opener(fList.Env.Context, this, std::forward<decltype(args)>(args)...);
    };
    // the services of the context, offered while installed (ActionInstalled)
    const auto serve = [&](const auto& service, auto&&... args) {
        return service && (*service)(this, std::forward<decltype(args)>(args)...);
    };
    switch (command) {
    case pmcprNewTodo:
        open(o.NewTodo, project, client, user);
        return false;
    case pmcprNewHistory:
    case pmcprNewDocument:
        // A history entry or a document needs a project; on a row without one the command does
        // nothing.
        if (!project.empty()) open(command == pmcprNewHistory ? o.NewHistory : o.NewDocument, project, client, user);
        return false;
    case pmcprNewProjectItem:
        // The key is handed back only when the service reports success; otherwise guid_nr keeps
        // its value.
        if (!services || !serve(services->NewProjectItem, project, client, user)) return false;
        guid_nr = project;
        return true;
    case pmcprNewNote:
        open(o.NewNote, project.empty() ? 1 : 2, project, client);
        return false;
    case pmcprInvoiceProject:
        // Both invoice commands use the same opener for the row's client. This one names the
        // project; pmcprClientWriteInvoice passes an empty project instead.
        if (row) open(o.NewInvoice, row->client_nr, project);
        return false;
    case pmcprQuoteProject:
        if (row && services) serve(services->NewQuote, row->client_nr, project);
        return false;
    case pmcprClientWriteInvoice:
        if (row) open(o.NewInvoice, row->client_nr, std::string());
        return false;
    case pmcprReminderAdd: {
        if (!row || !services) return false;
        // The table tells what kind of record guid_nr belongs to. Every row that is neither user
        // nor client counts as a project.
        const char* table = row->Nodetype == ntUser ? "users" : row->Nodetype == ntClient ? "clients" : "projects";
        serve(services->NewReminder, std::string(table), guid_nr, fCommands->SelectedObjecttext(), std::string());
        return false;
    }
    case pmcprEditClient: {
        // The key belongs to a client only on a client row or when no row is selected. On a
        // project row it is replaced by the row's client, otherwise the client dialog would be
        // opened with a project's key.
        std::string nr = guid_nr.empty() || (row && row->Nodetype != ntClient) ? client : guid_nr;
        if (nr.empty() || !open(o.EditClient, nr)) return false;
        // The focused row's key goes back, not the client's, so after editing from a project row
        // the caller gets the key of that row.
        guid_nr = row ? fCommands->FocusedGuid() : nr;
        return true;
    }
    case pmcprEditUser:
        return !guid_nr.empty() && open(o.EditUser, guid_nr);
    default:
        return false;
    }
}

bool TqdHLProjectsList::StartStopKey() {
    return fCommands->StartOrStopFocused();
}

// Returning true keeps the event from the view; everything not handled goes to the base class and
// so on to the view.
bool TqdHLProjectsList::eventFilter(QObject* watched, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        const QEvent::Type type = event->type();
        // Space and Ctrl+Enter start the focused project or stop it (the keys the view would take otherwise).
        if (watched == fTree->View() && (type == QEvent::KeyPress || type == QEvent::ShortcutOverride)) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // The modifiers are compared as a whole, so Ctrl+Shift+Enter or Shift+Space are not
            // taken and stay with the view.
            const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                               key->modifiers() == Qt::ControlModifier;
            const bool space = key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier;
            // (while a cell is edited its editor has the keys)
            if ((enter || space) && fCommands->CheckEnabled(pmcprStartProject) && fCommands->FocusedNode()) {
                // Qt may first ask with a ShortcutOverride and then send the KeyPress. Accepting
                // the first claims the key from the shortcuts, but acting on it too would start
                // the project and stop it again with one press.
                if (type == QEvent::KeyPress) StartStopKey();
                event->accept();
                return true;
            }
            return QWidget::eventFilter(watched, event);
        }
        // (the type first: the view's destruction sends events here after its scroll area is gone)
        if ((type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) ||
            watched != fTree->View()->viewport())
            return QWidget::eventFilter(watched, event);
        // Valid for all three types, since the events for entering and moving derive from
        // QDropEvent.
        auto* drop = static_cast<QDropEvent*>(event);
        // A drag without addresses, such as one of rows, is left to the view.
        if (!drop->mimeData() || !drop->mimeData()->hasUrls()) return QWidget::eventFilter(watched, event);
        if (!fCommands->AcceptsFiles()) {
            // Refuses the files but still returns true, so that the view doesn't accept them after
            // all.
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // Entering and moving only announce that the files are welcome; the work is done once, at
        // the drop.
        if (type == QEvent::Drop) {
            std::vector<std::string> files;
            // Addresses that are no local files, such as a link dragged from a browser, are left
            // out.
            for (const QUrl& url : drop->mimeData()->urls())
                if (url.isLocalFile()) files.push_back(url.toLocalFile().toStdString());
            // The watched object is the viewport, so the position is already in the coordinates
            // indexAt expects. Below the last row the index is invalid and DropFiles gets null as
            // its target.
            const QModelIndex at = fTree->View()->indexAt(drop->position().toPoint());
            QApplication::setOverrideCursor(Qt::WaitCursor);
            fCommands->DropFiles(files, at.isValid() ? fTree->Model().Node(at) : nullptr);
            QApplication::restoreOverrideCursor();
            fTree->ShowState();
            window()->raise();
        }
        return true;
    });
}

// Serves both commands, and guid_nr means something different in each: for pmcprEdit it is the
// project to open, for pmcprNew a non-empty key only says that a sub-project is wanted.
bool TqdHLProjectsList::OpenProjectDialog(int command, std::string& guid_nr) {
    if (fCore->ReadOnly || (command != pmcprNew && command != pmcprEdit)) return false;
    THLProjectDialogEnv env;
    env.Connection = HLContextConnection(fList.Env.Context, fCore->Connection);
    env.Context = fList.Env.Context;
    if (!env.Connection) return false;
    const TProjectRec* row = fCommands->SelectedData();
    if (command == pmcprEdit) {
        // Without a key the project of the selected row is edited. The dialog works on this copy,
        // so the caller's guid_nr stays as it was.
        std::string nr = guid_nr.empty() && row ? row->project_nr : guid_nr;
        return !nr.empty() && ShowProjectEdit(this, nr, std::string(), std::string(), std::move(env));
    }
    // A new project: of the master client and main project, or of the focused row's client; a sub-project (a key
    // given) of the row's main project.
    std::string client = fList.MasterClient_Nr;
    std::string mainNr = fList.MasterParentProject_Nr;
    if (row) {
        // The row's client replaces the master client even when it is empty, so a project created
        // from a row without client gets none either.
        client = row->client_nr;
        // A sub-project always goes under the main project: on a row with project 11 and parent 10
        // the new one is placed under 10, next to 11. A row without parent is taken as the main
        // project itself.
        if (!guid_nr.empty()) mainNr = row->parent_project_nr.empty() ? row->project_nr : row->parent_project_nr;
    }
    // Cleared after its use as a mark, since the dialog must start without a key; it gets guid_nr
    // itself to work on.
    guid_nr.clear();
    return ShowProjectEdit(this, guid_nr, client, mainNr, std::move(env));
}

TqdHLProjectsList::~TqdHLProjectsList() {
    // As a child widget the tree would otherwise be deleted by the QWidget base, after the members
    // of this class, and would then refer to a core that is gone. Deleting it here also takes it
    // off the parent's list of children, so Qt doesn't delete it again.
    delete fTree; // before the list core it shows
    fTree = nullptr;
}

bool TqdHLProjectsList::Read(const std::string& project_nr) {
    return fTree->Read(project_nr);
}

} // namespace hl
