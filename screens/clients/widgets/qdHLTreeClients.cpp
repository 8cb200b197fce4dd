/*
 * Connects the client list's core, binding and commands to the desktop, so that the list reaches
 * dialogs, keyboard state and dropped files through callbacks set here. The constructor gives the
 * core its context and definition, sets the hooks, gathers the command services, and then puts the
 * tree widget over the finished core. The hooks look up the connection when they run, while the
 * module switches for notes, invoices and reminders are read once during construction. Files from
 * the desktop take a separate path: eventFilter catches them on the tree's viewport and passes
 * them to the binding with the row under the mouse. The user-field reader further down also serves
 * the contact list.
 */
#include "screens/clients/widgets/qdHLTreeClients.h"

#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "exchange/FormExportOptions.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsUserFields.h"
#include "model/HLFuncsFieldSetters.h"
#include "model/HLFuncsProjectOps.h"
#include "model/HLFuncsVCard.h"
#include "model/invoices/HLInvoiceEdit.h"
#include "screens/clients/HLClientsCommands.h"
#include "screens/clients/HLClientsRecordCommands.h"
#include "screens/clients/widgets/FormClientEdit.h"
#include "screens/clients/widgets/FormClientsImportCSV.h"
#include "screens/clients/widgets/HLClientsHooks.h"
#include "screens/documents/HLDocumentsAdd.h"
#include "screens/documents/widgets/FormReminderEdit.h"
#include "screens/history/widgets/FormNoteEdit.h"
#include "screens/invoices/widgets/FormInvoiceEdit.h"
#include "screens/projects/HLProjectsRows.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/exchange/FormClientsImportOutlook.h"
#include "ui/lists/widgets/qdHLTreeModel.h"
#include "ui/qdHLConnect.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>

#include <QVBoxLayout>

namespace hl {

namespace {

// The files chosen in the open dialog; the filter written as "caption|patterns|caption|patterns".
std::vector<std::string> ChooseFiles(QWidget* owner, const std::string& title, const std::string& filter,
                                     const std::string& folder) {
    // The parts are taken in pairs, so "Cards|*.vcf;*.txt" becomes "Cards (*.vcf *.txt)": Qt wants
    // patterns separated by blanks and whole filters by ";;". A last caption without a pattern is
    // dropped, and an empty filter gives no entry.
    QStringList filters;
    const QStringList parts = QString::fromStdString(filter).split('|');
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    std::vector<std::string> files;
    // A cancelled dialog returns no names, so the caller gets an empty vector.
    for (const QString& file : QFileDialog::getOpenFileNames(owner, QString::fromStdString(title),
                                                             QString::fromStdString(folder), filters.join(";;")))
        files.push_back(file.toStdString());
    return files;
}

// A new invoice of the client: plain, or with the open project items or a billing period asked for as soon as the
// invoice dialog shows; a window of its own on the list's context unless dialogs are modal. True when saved (modal).
bool NewClientInvoice(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                      const TSysConfiguration& settings, const std::string& client, int command,
                      std::shared_ptr<const THLDesktopContext> context) {
    // Starts empty because the invoice is new; the dialog takes it as a variable of its own and
    // the value is not used afterwards.
    std::string invoice;
    // Any command other than the two named here ends in OpenTimes, so a further invoice command
    // needs its own branch.
    const THLInvoiceStartAction start = command == pmcclWriteInvoice ? THLInvoiceStartAction::None
                                        : command == pmcclWriteInvoiceOpenProjectItems
                                            ? THLInvoiceStartAction::OpenProjectItems
                                            : THLInvoiceStartAction::OpenTimes;
    return HLShowInvoiceEdit(owner, connection, user, settings, invoice, client, std::string(), start, nullptr, false,
                             std::move(context));
}

} // namespace

// The environment is moved into fClients, so everything below reads fClients.Env and not the
// parameter. The binding is built on fClients, and the receiver refers to the core and the
// binding, which is why the members are declared in that order in the class.
TqdHLTreeClients::TqdHLTreeClients(THLClientsEnvironment env, QWidget* parent,
                                   std::function<bool(const std::string& client_nr)> print)
    : QWidget(parent), fClients(std::move(env)), fBinding(fClients), fReceiver(fCore, fBinding) {
    fCore.Context = fClients.Env.Context;
    fCore.SetDefinition(&fBinding);
    fCore.SortColumnDefault = hlclClientname;
    fCore.Options.Include(hlopCheckboxSupport);
    // The connection is kept in a member so that the destructor can cut it before the tree goes.
    fChecked = fCore.Checked.Connect([this] { fBinding.TakeCheckMarks(fCore); });
    fCore.VisibilityRights = TqdHLTreeClientsBase::VisibilityRights();
    fBinding.CanEditClient = [this] { return fClients.HasRight(hlrights::EditClient); };
    // The hooks work on the list's connection, which is its context's when none was given.
    const auto connection = [this] { return HLContextConnection(fCore.UsedContext(), fCore.Connection); };
    fReceiver.IsVisible = [this] { return isVisible(); };
    fBinding.EscapePressed = [this] { return IsEscapePressed(window()); };
    // Changed user-field definitions: their captions read again, the header made anew.
    fReceiver.UpdateUserdefs = [this, connection] {
        // The lookup is made at call time, since the connection may be set after construction.
        // Without one, the old captions and header stay as they are.
        THLADConnection* c = connection();
        if (!c) return;
        // Has to come before CreateHeader, which would otherwise build the header while the old
        // captions are still in place.
        fClients.Env.UserFields = HLClientsReadUserFields("userfields", *c);
        fCore.CreateHeader();
    };
    // Projects dropped from a project list: Shift moves, Ctrl copies, else the question. The project is the
    // dragging list's focused one.
    fBinding.DraggedProject = [this] {
        // Without a running drag, or with one that has no source list, the answer is empty, which
        // stands for no project.
        const THLListDrag* drag = fCore.Dropping();
        return drag && drag->Source ? HLClientsDraggedProjectOf(*drag->Source) : std::string();
    };
    // Files dropped onto a client become its documents (through the document dialog where the program has one),
    // for a user who may add documents.
    fBinding.AddDocument = [this, connection](const std::string& file, const std::string& client_nr) {
        // The right is tested first, so without it no file is passed on. The result is true as
        // soon as at least one document was added, even if others were not.
        return fClients.HasRight(hlrights::NewDocument) &&
               !HLAddFilesAsDocuments({file}, HLDocumentPresetsFor(client_nr, std::string()), connection()).empty();
    };
    fBinding.DropKeys = [] {
        // Asked for at the moment of the call, so the keys held at the drop count and not those
        // held when the drag began.
        const Qt::KeyboardModifiers m = QGuiApplication::keyboardModifiers();
        return THLDropKeys{(m & Qt::ShiftModifier) != 0, (m & Qt::ControlModifier) != 0};
    };
    // Runs a project operation with a context built afresh for the call, and returns false without
    // running it when the connection or the system settings are missing. The move and copy hooks
    // keep their own copies of this lambda, as it would otherwise end with the constructor.
    const auto ops = [this, connection](const std::function<bool(const THLOpsContext&)>& run) {
        const TSysConfiguration* sys = fClients.Env.Context ? fClients.Env.Context->Settings.System : nullptr;
        THLADConnection* c = connection();
        if (!c || !sys) return false;
        return run(THLOpsContext{*c, fClients.User(), *sys, this});
    };
    fBinding.MoveProject = [ops](const std::string& project, const std::string& client) {
        // The inner lambda may capture by reference because ops runs it before returning.
        return ops([&](const THLOpsContext& ctx) { return MoveProjectToParent(ctx, project, "", client); });
    };
    fBinding.CopyProject = [ops](const std::string& project, const std::string& client) {
        return ops([&](const THLOpsContext& ctx) {
            // CopyProject answers with a string, and an empty one counts as a failed copy.
            return !CopyProject(ctx, project, "", true, true, std::string(), client).empty();
        });
    };
    // Builds the dialog's environment anew for every opening, so that it carries the current user
    // fields, workgroup state and rights. The number goes in by reference, so the dialog can hand
    // a changed one back to the caller.
    fBinding.OpenClient = [this, connection](std::string& client_nr) {
        THLClientEditEnvironment dialog;
        dialog.Dialog.Context = fClients.Env.Context;
        dialog.Dialog.Connection = connection();
        dialog.Dialog.WorkgroupMode = fClients.WorkgroupsActive();
        // Price tables need both the program switch and the user's right; either one missing turns
        // them off.
        dialog.Dialog.PricetablesAllowed =
            fClients.Env.Switches().PricetablesActive && fClients.HasRight(hlrights::ViewPricetables);
        if (fClients.Env.Context && fClients.Env.Context->Settings.System)
            dialog.Dialog.SystemPricetable = fClients.Env.Context->Settings.System->pricetable_id_nr;
        dialog.Clients = fClients.Env;
        return ShowClientEdit(this, client_nr, true, dialog);
    };
    // Collected step by step and moved into the commands further down, so a service set after that
    // move would not reach them.
    THLClientsCommandServices services;
    // The workbook after its options and its place (the file dialog asks before a file is replaced).
    services.Export.ShowOptions = [this](THLExportOptions& options) {
        return HLExportAskWorkbook(this, options, fCore.TreeGUID(), HLContextUserSettings(fCore.UsedContext()));
    };
    services.ImportOutlook = [this, connection] {
        // Without a connection the import reports false and opens no dialog.
        THLADConnection* c = connection();
        if (!c) return false;
        const THLMailImportContext ctx{*c, fClients.User(), this};
        return ShowClientsImportOutlook(this, ctx, HLReadUserMailStoreSettings().AddressBookFolder);
    };
    services.ImportCSV = [this, connection] {
        THLClientsImportCSVEnvironment csv;
        csv.Connection = connection();
        if (!csv.Connection) return false;
        return ShowClientsImportCSV(this, csv);
    };
    services.Dial = HLClientsDial(fClients.Env.Context, false);
    // A new note of the client, with the notes module.
    const TSysConfiguration* sys = HLContextSystemSettings(fClients.Env.Context);
    // Missing system settings count as an active module for notes and reminders. For invoices they
    // do not, because the invoice dialog needs the settings object itself.
    if (!sys || sys->ModuleActiveNotes)
        services.NewNote = [this, connection](const std::string& client_nr) {
            THLNoteEditArgs args;
            args.AddForObject = hlobjClient;
            args.Client_Nr = client_nr;
            return ShowNoteEdit(this, args, connection(), &fClients.User(), fCore.Context);
        };
    // A new invoice of the client, with the invoice module; a reminder on the client, with the reminders module.
    if (sys && sys->ModuleActiveInvoice)
        services.NewInvoice = [this, sys, connection](const std::string& client_nr, int command) {
            // The settings pointer was captured during construction, so that object has to live as
            // long as this command can be called. The connection, by contrast, is looked up and
            // tested on every call.
            THLADConnection* c = connection();
            return c && NewClientInvoice(this, *c, fClients.User(), *sys, client_nr, command, fClients.Env.Context);
        };
    if (!sys || sys->ModuleActiveReminders)
        services.NewReminder = [this, connection](const std::string& client_nr, const std::string& objecttext) {
            std::string reminder;
            return ShowReminderEdit(this, connection(), fClients.User(), fCore.Context, reminder, objecttext, "clients",
                                    client_nr);
        };
    services.ImportVCards = [this, connection] {
        // The import gets the file dialog as a callback and decides itself on title, filter and
        // folder, so it does not depend on how files are chosen.
        return HLImportVCards(this, connection(), fClients.User(),
                              [this](const std::string& title, const std::string& filter, const std::string& folder) {
                                  return ChooseFiles(this, title, filter, folder);
                              });
    };
    const TConfiguration* settings = HLContextUserSettings(fClients.Env.Context);
    // Read once here; a context without user settings leaves the quick start off.
    services.QuickStartActive = settings && settings->QuickStartActive;
    services.Print = std::move(print);
    fCore.Commands = HLClientsCommands(fClients, fBinding, std::move(services));
    // Made after the definition and the commands are set, so the tree starts on a complete core.
    fTree = new TqdHLCustomTree(fCore, this);
    fTree->ItemChangedReceiver = &fReceiver;
    // Two filters are needed because Qt delivers drag and drop events to the viewport but key
    // presses to the view itself; eventFilter tells them apart by the watched object.
    fTree->View()->viewport()->installEventFilter(this);
    fTree->View()->installEventFilter(this);
    // Focusing the all-clients row clears every check mark.
    HLConnect(fTree->View()->selectionModel(), &QItemSelectionModel::currentChanged, this,
              [this](const QModelIndex& current) {
                  // The current index is invalid when nothing is focused, for example in an
                  // emptied list; then nothing is changed.
                  const THLTreeNode* focused = current.isValid() ? fTree->Model().Node(current) : nullptr;
                  if (!focused || focused->Kind != ntclAllClients) return;
                  for (const THLTreeNode* node : fCore.Nodes().All())
                      if (node->Kind == ntclClient && node->CheckState == csCheckedNormal)
                          fCore.SetChecked(*node, csUncheckedNormal);
                  // Done once after the loop, so the binding matches the core even if no row had a
                  // mark to clear.
                  fBinding.TakeCheckMarks(fCore);
              });
    // Root lines only under groups.
    fRootLines = fCore.ReadFinished.Connect([this] {
        // Set again after each finished read, so that a changed grouping shows: without groups the
        // clients stand at the root and need no lines.
        if (fTree && fTree->View()) fTree->View()->setRootIsDecorated(fClients.GroupBy() != hlgbclNone);
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fTree);
}

// Sorts events in three steps: Ctrl+P of a read-only list is kept from the view, whatever is not a
// file drag goes on to the default handling, and file drags are answered here. True means that the
// watched object does not see the event.
bool TqdHLTreeClients::eventFilter(QObject* watched, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        const QEvent::Type type = event->type();
        // A read-only list leaves Ctrl+P to its window: the key neither prints nor is taken.
        if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) && fTree && watched == fTree->View() &&
            fCore.ReadOnly &&
            static_cast<QKeyEvent*>(event)->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_P)) {
            // Both steps are needed: returning true keeps the key from the view, and the ignored
            // state lets Qt offer it to the parent widgets.
            event->ignore();
            return true;
        }
        // (the type first: the view's destruction sends events here after its scroll area is gone)
        if ((type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) || !fTree ||
            watched != fTree->View()->viewport())
            return QWidget::eventFilter(watched, event);
        // The cast holds for all three types, since Qt's drag enter and drag move events derive
        // from QDropEvent.
        auto* drop = static_cast<QDropEvent*>(event);
        const QMimeData* mime = drop->mimeData();
        // Rows of another list: the view asks the list whether they may drop.
        if (!mime || mime->hasFormat(TqdHLTreeModel::RowsMimeType)) return QWidget::eventFilter(watched, event);
        if (!mime->hasUrls()) return QWidget::eventFilter(watched, event);
        if (!fBinding.AcceptsFiles(fCore)) {
            // Refused and also taken, so that the tree's own drag handling cannot accept it after
            // all.
            drop->ignore();
            return true;
        }
        // Entering and moving must be accepted too, because Qt sends no drop to a widget that
        // refused the drag before it.
        drop->acceptProposedAction();
        if (type != QEvent::Drop) return true;
        // Web links are left out, so a mixed drop hands over its local files alone.
        std::vector<std::string> files;
        for (const QUrl& url : mime->urls())
            if (url.isLocalFile()) files.push_back(url.toLocalFile().toStdString());
        // The drag may have come from another program, whose window can still be in front.
        window()->raise();
        window()->activateWindow();
        // The position is relative to the viewport, as indexAt expects. A drop on the empty space
        // below the rows gives an invalid index and passes null for the node.
        const QModelIndex at = fTree->View()->indexAt(drop->position().toPoint());
        QApplication::setOverrideCursor(Qt::WaitCursor);
        fBinding.DropFiles(fCore, files, at.isValid() ? fTree->Model().Node(at) : nullptr);
        QApplication::restoreOverrideCursor();
        fTree->ShowState();
        return true;
    });
}

// The pattern tries the two-character line end first, so it is not split twice. Empty lines at the
// end are dropped, but one in the middle keeps its place: "A\r\n\r\nB\r\n" gives A, an empty entry
// and B. An empty text gives an empty list.
THLUserDefFieldList HLClientsReadUserFields(const std::string& key, THLADConnection& connection) {
    THLUserDefFieldList fields;
    for (const QString& line :
         QString::fromStdString(HLReadUserdefFields(key, connection)).split(QRegularExpression("\\r\\n|\\r|\\n")))
        fields.push_back(line.toStdString());
    while (!fields.empty() && fields.back().empty()) fields.pop_back();
    return fields;
}

// Goes by the focused row, so with several rows selected one project is returned. The node type is
// checked because other rows of a project list can have a record too.
std::string HLClientsDraggedProjectOf(const TqdHLListCore& source) {
    const TProjectRec* rec = HLProjectRecOf(source.Nodes().Find(source.FocusedKey()));
    if (!rec || (rec->Nodetype != ntProject && rec->Nodetype != ntSubProject && rec->Nodetype != ntMainProject))
        return std::string();
    return rec->project_nr;
}

// Both connections are cut first, so no callback reaches the tree while it is going. The tree is
// deleted by hand because QWidget would delete its children only after this class's members, and
// the tree would then outlive the core it works on.
TqdHLTreeClients::~TqdHLTreeClients() {
    fChecked.Disconnect();
    fRootLines.Disconnect();
    delete fTree;
}

} // namespace hl
