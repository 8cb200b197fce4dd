/*
 * Puts the history list together from a core with its definition, the commands that act on it, a
 * receiver for change broadcasts and the tree that shows the rows. The commands reach dialogs,
 * print and export through functions stored in their Services, some set by the constructor and
 * some by HLHistoryConnectWidget. Those functions look up Context and the store only when they
 * run, so the owner can set both after construction. Context has to be set before the first Read,
 * which takes the text options from it just once.
 */
#include "screens/history/widgets/qdHLHistoryList.h"

#include "core/qdFuncsShell.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "exchange/FormExportOptions.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "screens/history/HLHistoryExport.h"
#include "screens/history/HLHistoryPrint.h"
#include "screens/history/widgets/FormHistoryEdit.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdFuncsQt.h"

#include <QApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QVBoxLayout>

namespace hl {

namespace {
// Names this list to the core; the export passes the same id on to its settings and its options
// dialog.
const char* const kListGuid = "{3E7B9A42-61D5-4C08-9F2B-A4C6D81E5370}";
} // namespace

// Climbs from the source itself through its parents, so a viewport inside the tree leads to the
// tree as well. A null source ends the loop at once and gives null.
TqdHLCustomTree* HLListOfDragSource(QObject* source) {
    for (QObject* o = source; o; o = o->parent())
        if (auto* tree = qobject_cast<TqdHLCustomTree*>(o)) return tree;
    return nullptr;
}

void HLHistoryConnectWidget(THLHistoryCommands& commands, TqdHLCustomTree& tree) {
    TqdHLCustomTree* t = &tree;
    commands.Services.Owner = t;
    commands.Services.Beep = [] { QApplication::beep(); };
    // The function may be copied, so the dialog's pointer is shared between the copies. QPointer
    // turns null when the dialog is deleted along with its parent window.
    auto progress = std::make_shared<QPointer<QProgressDialog>>();
    // Position 0 opens the dialog, later positions advance it and a negative one closes it. A move
    // of 3 thus starts with 0 and maximum 3, goes on with 1 and 2 and ends with -1. False means
    // the user cancelled; without a dialog the answer is true and the move goes on.
    commands.Services.Progress = [t, progress](int position, int count) {
        if (position < 0) {
            delete progress->data();
            return true;
        }
        if (position == 0) {
            auto* dialog = new QProgressDialog(t->window());
            dialog->setWindowTitle("Fortschritt");
            dialog->setCancelButtonText("Abbruch");
            dialog->setMinimumDuration(0);
            dialog->setWindowModality(Qt::WindowModal);
            dialog->setMaximum(count);
            *progress = dialog;
        }
        QProgressDialog* dialog = progress->data();
        if (!dialog) return true;
        dialog->setLabelText(HLQ(HLHistoryMoveProgressText(position, count)));
        dialog->setValue(position);
        // The move keeps the normal event loop waiting; this lets the dialog repaint and take a
        // click on "Abbruch", which the next line asks for.
        QApplication::processEvents();
        return !dialog->wasCanceled();
    };
    // Gives false without a connection or when the export did not come about; the file is opened
    // only after a successful export, which sets its name.
    commands.Services.ExportToExcel = [t, &commands] {
        TqdHLListCore& core = t->List();
        THLADConnection* connection = core.Connection;
        if (!connection) return false;
        THLHistoryExportSettings settings;
        settings.ClientsModule = commands.Services.ClientsModule;
        settings.AnonymousUsernames = HLAnonymousNames();
        settings.TreeGuid = core.TreeGUID();
        std::string file;
        if (!HLHistoryExportToFile(core.Nodes(), *connection, exExcel, file, settings,
                                   [t, &core](THLExportOptions& options) {
                                       return ShowExportOptions(t->window(), options, core.TreeGUID(),
                                                                HLContextUserSettings(core.UsedContext()));
                                   }))
            return false;
        ShellOpen(file);
        return true;
    };
}

// The core gets its connection and definition first, since commands, receiver and tree are all
// built on it; the services come last because they need the finished tree.
TqdHLHistoryList::TqdHLHistoryList(const THLUserContext& user, THLADConnection& connection, QWidget* parent)
    : QWidget(parent), fDefinition(user) {
    setObjectName("qdHLHistoryList");
    fCore.SetTreeGUID(kListGuid);
    fCore.ClassName = "TqdHLTreeHistoryExt";
    fCore.Connection = &connection;
    fCore.SetDefinition(&fDefinition);
    fCommands = std::make_unique<THLHistoryCommands>(fCore, fDefinition, user, connection);
    fReceiver = std::make_unique<THLHistoryItemChangedReceiver>(fCore, fDefinition, connection);
    fTree = new TqdHLCustomTree(fCore, this);
    fTree->ItemChangedReceiver = fReceiver.get();
    fReceiver->IsVisible = [this] { return isVisible(); };
    // Changes from a broadcast run through the tree's ChangeRows, so the view follows them.
    fReceiver->Wrap = [this](const std::function<void()>& change) { fTree->ChangeRows(change); };
    fCommands->Services.Self = fReceiver.get();
    // New and Edit open the entry dialog: a new entry with the presets of the focused row.
    fCommands->Services.EditEntry = [this, &user, &connection](std::string& history_nr) {
        // An empty number asks for a new entry and only then are presets taken; for an existing
        // entry the arguments hold just its number.
        THLHistoryEditArgs args;
        if (history_nr.empty()) args = HLHistoryNewEntryArgs(fCore, fDefinition.Filter);
        args.History_Nr = history_nr;
        THLHistoryDialogEnv env;
        env.Connection = &connection;
        env.User = &user;
        env.Opener = Context;
        env.Store = fCore.Store;
        if (!ShowHistoryEdit(this, args, env)) return false;
        // Hands the number back to the command, which came with an empty one for a new entry. When
        // the dialog returns false, the caller's string stays as it was.
        history_nr = args.History_Nr;
        return true;
    };
    // Print prints the entries of the list's last read through the program's outputs.
    fCommands->Services.Print = [this, &user, &connection](const std::string&) {
        THLHistoryPrintSettings settings;
        settings.FilterDate = fCommands->FilterDate;
        settings.GroupBy = fCommands->GroupBy;
        settings.ClientModule = !Context || Context->Modules.Clients;
        settings.ShowTime = fDefinition.TextOptions.ShowTime;
        settings.TimeFormat = HLTimeFormat();
        // Without system settings the template name keeps the default of the print settings.
        if (const TSysConfiguration* sys = HLContextSystemSettings(Context)) settings.TemplateName = sys->Printtemplate;
        return HLHistoryPrint(fDefinition.LastSQL, fDefinition.Filter, settings, user, Context.get(), connection);
    };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fTree);
    HLHistoryConnectWidget(*fCommands, *fTree);
}

// As a child the tree would otherwise be deleted by QWidget's destructor, which runs after fCore,
// fCommands and fReceiver are destroyed. Deleting it here also takes it off the child list, so it
// is not deleted twice.
TqdHLHistoryList::~TqdHLHistoryList() {
    delete fTree; // before the list core it shows
    fTree = nullptr;
}

bool TqdHLHistoryList::Read(const std::string& history_nr) {
    if (!fTextOptionsRead) {
        // Set whatever the outcome, so later reads keep the switches the user has changed since.
        // Without a context the settings pointer is null and the options are still read through
        // it.
        fTextOptionsRead = true;
        // the user settings of the context, which the list changes and the program saves
        fCommands->Settings = Context ? Context->Settings.User : nullptr;

        fCommands->ReadTextOptions(fCommands->Settings);
    }
    return fTree->Read(history_nr);
}

} // namespace hl
