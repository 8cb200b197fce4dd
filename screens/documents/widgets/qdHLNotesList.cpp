#include "screens/documents/widgets/qdHLNotesList.h"

#include "data/HLConfigSys.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "screens/documents/widgets/FormReminderEdit.h"
#include "screens/history/widgets/FormNoteEdit.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLTreeModel.h"

#include <QVBoxLayout>

namespace hl {

namespace {
const char* const kListGuid = "{1F6A3D82-5C94-4E07-B3A1-8D2E6F04C759}";
} // namespace

void THLNotesItemChangedReceiver::ItemChanged(THLItemType itemtype, THLItemChangedState& itemstate,
                                              const std::string& guid_nr, const std::string&,
                                              const THLItemChangedReceiver* SelfControl) {
    if (itemtype != hlitNote || itemstate == hlicsHandled || SelfControl == this || !fCore.IsInitialized()) return;
    if (!IsVisible()) return;
    const auto change = [this](const std::function<void()>& f) { Wrap(f); };
    switch (itemstate) {
    case hlicsGoto:
        if (const THLTreeNode* node = HLFindNoteNode(fCore.Nodes(), guid_nr)) {
            fCore.ClearSelection();
            fCore.SetNodeState(*node, true, true);
            fCore.SetFocusedKey(node->Key);
        }
        break;
    case hlicsDelete:
        if (const THLTreeNode* node = HLFindNoteNode(fCore.Nodes(), guid_nr))
            change([&] { fCore.RemoveNodeAndFocusNext(*node); });
        break;
    case hlicsDisplayStatus:
        break;
    default:
        Reread(itemstate == hlicsUpdateAndSelect || itemstate == hlicsRereadList ? guid_nr : fCore.FocusedKey());
        break;
    }
    fCore.DisplayStatus();
}

TqdHLNotesList::TqdHLNotesList(const THLUserContext& user, THLADConnection& connection, QWidget* parent,
                               std::shared_ptr<const THLDesktopContext> context)
    : QWidget(parent), fDefinition(user) {
    fCore.Context = std::move(context);
    setObjectName("qdHLNotesList");
    fCore.SetTreeGUID(kListGuid);
    fCore.ClassName = "TqdHLTreeNotes";
    fCore.KeyField = "note_nr";
    fCore.Connection = &connection;
    fCore.SetDefinition(&fDefinition);
    fCommands = std::make_unique<THLNotesCommands>(fCore, fDefinition, user, connection);
    fReceiver = std::make_unique<THLNotesItemChangedReceiver>(fCore);
    fTree = new TqdHLCustomTree(fCore, this);
    fTree->ItemChangedReceiver = fReceiver.get();
    fReceiver->IsVisible = [this] { return isVisible(); };
    fReceiver->Wrap = [this](const std::function<void()>& change) { fTree->ChangeRows(change); };
    fReceiver->Reread = [this](const std::string& nr) { Read(nr); };
    THLNotesServices& s = fCommands->Services;
    s.Owner = fTree;
    s.Self = fReceiver.get();
    if (const TSysConfiguration* sys = HLContextSystemSettings(fCore.Context)) {
        s.ClientsModule = sys->ModuleActiveClients;
        s.TodosModule = sys->ModuleActiveTodo;
        s.RemindersModule = sys->ModuleActiveReminders;
    }
    // New and Edit open the note dialog for the list's kind of record and its masters.
    s.EditNote = [this, &user, &connection](std::string& note_nr) {
        const THLNotesFilter& f = fDefinition.Filter;
        THLNoteEditArgs args;
        args.AddForObject = f.AddForObject;
        args.Note_Nr = note_nr;
        args.Client_Nr = f.MasterClient_Nr;
        args.Project_Nr =
            note_nr.empty() && !f.MasterParentProject_Nr.empty() ? f.MasterParentProject_Nr : f.MasterProject_Nr;
        args.Todo_Nr = f.MasterTodo_Nr;
        THLNoteModules modules;
        const THLNotesServices& services = fCommands->Services;
        modules.Clients = services.ClientsModule;
        modules.Todos = services.TodosModule;
        modules.Reminders = services.RemindersModule;
        if (!ShowNoteEdit(this, args, &connection, &user, fCore.Context, modules)) return false;
        note_nr = args.Note_Nr;
        return true;
    };
    // A new reminder of the note with its subject.
    s.AddReminder = [this, &connection, &user](const std::string& nr, const std::string& subject) {
        std::string reminder;
        ShowReminderEdit(this, &connection, user, fCore.Context, reminder, subject, "notes", nr);
    };
    s.ChooseDateRange = [this](TDateTime& from, TDateTime& till) {
        return InputDateRange(this, "Datumsbereich", "Von", "Bis", from, till);
    };
    // The printed list of the list's rows through the program's outputs.
    s.Print = [this, &user, &connection](const std::string&, bool) {
        THLNotesPrintArgs args = fCommands->PrintArgs();
        if (const TSysConfiguration* sys = HLContextSystemSettings(Context)) args.TemplateName = sys->Printtemplate;
        return HLNotesPrint(args, fCore.Nodes(), user, Context.get(), connection);
    };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fTree);
}

TqdHLNotesList::~TqdHLNotesList() {
    delete fTree; // before the list core it shows
    fTree = nullptr;
}

bool TqdHLNotesList::Read(const std::string& note_nr) {
    return fTree->Read(note_nr);
}

std::string TqdHLNotesList::SelectedNote_Nr() const {
    return HLSelectedNoteNr(fTree->Model().Node(fTree->View()->currentIndex()));
}

} // namespace hl
