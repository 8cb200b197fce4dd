#include "screens/tasks/widgets/HLTodoDialogPages.h"

#include "screens/documents/widgets/qdHLDocumentsList.h"
#include "screens/documents/widgets/qdHLNotesList.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLQuickEntryEdit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace hl {

namespace {

template <typename TRecordOf> int Records(const TqdHLListCore& core, TRecordOf recordOf) {
    int n = 0;
    for (const THLTreeNode* node : core.Nodes().All())
        if (recordOf(*node)) ++n;
    return n;
}

void Call(const std::function<void()>& f) {
    if (f) f();
}

} // namespace

struct THLTodoNotesPage::TImpl {
    THLTodoPageHooks Hooks;
    THLTodoPageMasters Masters;
    TqdHLNotesList* List = nullptr;
    THLQuickNoteEntry* Quick = nullptr;
    THLConnections Events;
};

THLTodoNotesPage::THLTodoNotesPage(QWidget* page, const THLUserContext& user, THLADConnection& connection,
                                   THLTodoPageHooks hooks)
    : fImpl(std::make_unique<TImpl>()) {
    TImpl& d = *fImpl;
    d.Hooks = std::move(hooks);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* quick = new QGroupBox("Schnellerfassung", page);
    auto* row = new QHBoxLayout(quick);
    d.Quick = new THLQuickNoteEntry(quick);
    d.Quick->setObjectName("edQuickNoteEntry");
    row->addWidget(d.Quick);
    layout->addWidget(quick);
    d.List = new TqdHLNotesList(user, connection, page);
    d.List->setObjectName("vtvNotes");
    TqdHLListCore& core = d.List->Core();
    core.SetTreeGUID("{E4580A89-23CA-4B5B-878D-AE66BA165BBB}");
    core.Objectname = "Notizen";
    THLNotesListDefinition& def = d.List->Definition();
    def.Filter.AddForObject = hlobjTodo;
    def.ColumnsAvailable = {true, true, false, true, true, false, false}; // date, creator, subject, text
    layout->addWidget(d.List, 1);
    d.List->Tree().Initialize(0);

    // A new note waits for the task's first save; a new or deleted note counts again.
    THLNotesServices& s = d.List->Commands().Services;
    s.EditNote = [&d, edit = s.EditNote](std::string& note_nr) {
        const bool created = note_nr.empty();
        if (created && d.Hooks.RefuseBeforeFirstSave && d.Hooks.RefuseBeforeFirstSave(true)) return false;
        if (!edit || !edit(note_nr)) return false;
        if (created) Call(d.Hooks.NotesChanged);
        return true;
    };
    d.Events += core.RowsRemoved.Connect([&d] { Call(d.Hooks.NotesChanged); });
    d.Events += core.ReadFinished.Connect([&d] { Call(d.Hooks.ListChanged); });

    // The quick entry writes a note of the task in the category the list is filtered by.
    d.Quick->OnBeforeAdd = [&d, &connection] {
        THLQuickEntryTarget& t = d.Quick->Target;
        t.Todo_Nr = d.Masters.Todo_Nr;
        t.Project_Nr = d.Masters.Project_Nr;
        t.Connection = &connection;
        t.Owner = d.Hooks.Owner;
        const std::string& category = d.List->Definition().Filter.FilterNoteCategory_Nr;
        t.Category_Nr = category.find(';') == std::string::npos ? category : std::string();
    };
    QObject::connect(d.Quick, &THLQuickNoteEntry::OnAfterAdd, d.List, [this, &d](const QString& nr) {
        Call(d.Hooks.NotesChanged);
        Read(d.Masters, nr.toStdString());
    });
}

THLTodoNotesPage::~THLTodoNotesPage() = default;

void THLTodoNotesPage::Read(const THLTodoPageMasters& masters, const std::string& select) {
    TImpl& d = *fImpl;
    d.Masters = masters;
    THLNotesFilter& f = d.List->Definition().Filter;
    f.MasterProject_Nr = masters.Project_Nr;
    f.MasterTodo_Nr = masters.Todo_Nr;
    f.Visibilitymode = hlvmAll;
    d.List->Core().SetVisibilitymode(hlvmAll);
    d.List->Core().ReadOnly = masters.ReadOnly;
    d.List->Read(select);
}

int THLTodoNotesPage::Count() const {
    return Records(fImpl->List->Core(), HLNoteRecord);
}

TqdHLListCore& THLTodoNotesPage::Core() {
    return fImpl->List->Core();
}

QWidget* THLTodoNotesPage::List() {
    return fImpl->List;
}

THLQuickNoteEntry* THLTodoNotesPage::QuickEntry() {
    return fImpl->Quick;
}

struct THLTodoDocumentsPage::TImpl {
    THLTodoPageHooks Hooks;
    TqdHLDocumentsList* List = nullptr;
    THLConnections Events;
};

THLTodoDocumentsPage::THLTodoDocumentsPage(QWidget* page, const THLUserContext& user, THLADConnection& connection,
                                           THLTodoPageHooks hooks)
    : fImpl(std::make_unique<TImpl>()) {
    TImpl& d = *fImpl;
    d.Hooks = std::move(hooks);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    d.List = new TqdHLDocumentsList(user, connection, page);
    d.List->setObjectName("vtvDocuments");
    TqdHLListCore& core = d.List->Core();
    core.SetTreeGUID("{AD4845C7-7E96-48DC-B8D4-C7F796E05DCD}");
    core.Objectname = "Dokumente";
    core.Options.Include(hlopCheckboxSupport);
    THLDocumentsListDefinition& def = d.List->Definition();
    def.ColumnsAvailable.assign(hldcCount, false);
    for (int c : {hldcTitle, hldcDocumenttype, hldcSecuritylevel, hldcFiledate, hldcFilesize})
        def.ColumnsAvailable[static_cast<std::size_t>(c)] = true;
    def.Filter.GroupByFolder = false;
    def.Filter.FollowServerFileLinks = true;
    layout->addWidget(d.List, 1);
    HLDocumentsConnectDesktop(d.List->Commands(), *d.List, user, connection);
    d.List->Tree().Initialize(0);

    // New documents wait for the task's first save; a new or deleted document counts again.
    THLDocumentsServices& s = d.List->Commands().Services;
    for (auto* how : {&s.NewFromFile, &s.NewFolderLink, &s.NewFromScanner, &s.NewFromClipboard, &s.NewTextfile}) {
        *how = [&d, add = *how](const THLDocumentPresets& presets) {
            if ((d.Hooks.RefuseBeforeFirstSave && d.Hooks.RefuseBeforeFirstSave(false)) || !add) return std::string();
            std::string nr = add(presets);
            if (!nr.empty()) Call(d.Hooks.DocumentsChanged);
            return nr;
        };
    }
    s.ImportEmails = [&d, import = s.ImportEmails] {
        if (!import || !import()) return false;
        Call(d.Hooks.DocumentsChanged);
        return true;
    };
    d.Events += core.RowsRemoved.Connect([&d] { Call(d.Hooks.DocumentsChanged); });
    d.Events += core.ReadFinished.Connect([&d] { Call(d.Hooks.ListChanged); });
}

THLTodoDocumentsPage::~THLTodoDocumentsPage() = default;

void THLTodoDocumentsPage::Read(const THLTodoPageMasters& masters) {
    TImpl& d = *fImpl;
    THLDocumentsFilter& f = d.List->Definition().Filter;
    f.MasterProject_Nr = masters.Project_Nr;
    f.MasterTodo_Nr = masters.Todo_Nr;
    f.Visibilitymode = hlvmAll;
    d.List->Core().SetVisibilitymode(hlvmAll);
    d.List->Core().ReadOnly = masters.ReadOnly;
    d.List->Read();
}

int THLTodoDocumentsPage::Count() const {
    return Records(fImpl->List->Core(), [](const THLTreeNode& n) { return HLDocumentRecord(n) != nullptr; });
}

TqdHLListCore& THLTodoDocumentsPage::Core() {
    return fImpl->List->Core();
}

QWidget* THLTodoDocumentsPage::List() {
    return fImpl->List;
}

} // namespace hl
