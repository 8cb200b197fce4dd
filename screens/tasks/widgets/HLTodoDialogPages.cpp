/*
 * Fills two pages of a dialog with a list each and ties the lists to the dialog through the hooks.
 * The constructors build the widgets once and wrap the lists' services, so that making a record
 * first asks the dialog and reports back when it succeeded. Each Read puts the task and project
 * into the list's filter before it loads the rows. Removed rows and finished reads go out through
 * the same hooks, which lets the dialog recount and renew its captions. The callbacks share the
 * page's TImpl by reference, so it stays at one address behind fImpl.
 */
#include "screens/tasks/widgets/HLTodoDialogPages.h"

#include "core/HLFuncsUserParams.h"

#include "screens/documents/widgets/qdHLDocumentsList.h"
#include "screens/documents/widgets/qdHLNotesList.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/components/qdPreviewHost.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLQuickEntryEdit.h"
#include "ui/qdHLConnect.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

namespace hl {

namespace {

// Rows for which recordOf finds no record, such as group rows, are passed over; the number is that
// of the loaded rows and needs no query.
template <typename TRecordOf> int Records(const TqdHLListCore& core, TRecordOf recordOf) {
    int n = 0;
    for (const THLTreeNode* node : core.Nodes().All())
        if (recordOf(*node)) ++n;
    return n;
}

// A hook left unset is passed over. RefuseBeforeFirstSave has a default instead and is called
// directly.
void Call(const std::function<void()>& f) {
    if (f) f();
}

// The layout installs itself on the page, so the page must not have one yet: Qt keeps a single
// layout for a widget.
QVBoxLayout* PageLayout(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    return layout;
}

// The page's list below what the layout holds: its name, the GUID of its settings and what it calls its records.
template <typename TList>
TList* AddList(QVBoxLayout* layout, const THLUserContext& user, THLADConnection& connection, const char* name,
               const char* guid, const char* objectname, std::shared_ptr<const THLDesktopContext> context) {
    // The layout's parent widget is the page, which thereby owns the list; the pages keep plain
    // pointers to it.
    auto* list = new TList(user, connection, layout->parentWidget(), std::move(context));
    list->setObjectName(name);
    list->Core().SetTreeGUID(guid);
    list->Core().Objectname = objectname;
    // The stretch of 1 gives the list all spare height, so the quick entry box above keeps its
    // own.
    layout->addWidget(list, 1);
    list->show(); // at once, not first when the events are next handled: it is read and laid out at once
    return list;
}

// The task and its project as masters, every record of them the user may see.
template <typename TList> void SetMasters(TList& list, const THLTodoPageMasters& masters) {
    // Has to run before the list is read, as the rows are chosen by this filter. ReadOnly is taken
    // anew each time, so a changed lock takes effect with the next read.
    auto& f = list.Definition().Filter;
    f.MasterProject_Nr = masters.Project_Nr;
    f.MasterTodo_Nr = masters.Todo_Nr;
    f.Visibilitymode = hlvmAll;
    list.Core().SetVisibilitymode(hlvmAll);
    list.Core().ReadOnly = masters.ReadOnly;
}

} // namespace

// The widgets belong to the page and are only pointed to here. Masters keeps what the last Read
// was given, because the quick entry needs it between reads.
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
    // Narrowed before any widget is made, since the quick entry and the list are both handed this
    // context.
    d.Hooks.Context = tsdialogs::DialogContext(d.Hooks.Context, user, connection); // as the page's user
    QVBoxLayout* layout = PageLayout(page);
    auto* quick = new QGroupBox("Schnellerfassung", page);
    auto* row = new QHBoxLayout(quick);
    d.Quick = new THLQuickNoteEntry(d.Hooks.Context, quick);
    d.Quick->setObjectName("edQuickNoteEntry");
    row->addWidget(d.Quick);
    layout->addWidget(quick);
    d.List = AddList<TqdHLNotesList>(layout, user, connection, "vtvNotes", "{E4580A89-23CA-4B5B-878D-AE66BA165BBB}",
                                     "Notizen", d.Hooks.Context);
    d.List->Context = d.Hooks.Context;
    TqdHLListCore& core = d.List->Core();
    THLNotesListDefinition& def = d.List->Definition();
    def.Filter.AddForObject = hlobjTodo;
    def.ColumnsAvailable = {true, true, false, true, true, false, false}; // date, creator, subject, text
    d.List->Tree().Initialize(0);

    // A new note waits for the task's first save; a new or deleted note counts again.
    THLNotesServices& s = d.List->Commands().Services;
    s.EditNote = [&d, edit = s.EditNote](std::string& note_nr) {
        // Noted before the dialog runs, because edit may write the new number into note_nr.
        // Changing an existing note neither asks for the first save nor counts again.
        const bool created = note_nr.empty();
        if (created && d.Hooks.RefuseBeforeFirstSave(true)) return false;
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
        // A filter of several categories names no single one for the note: "A;B" gives none, "A"
        // gives A, and an empty filter stays empty.
        t.Category_Nr = category.find(';') == std::string::npos ? category : std::string();
    };
    HLConnect(d.Quick, &THLQuickNoteEntry::OnAfterAdd, d.List, [this, &d](const QString& nr) {
        // Counted first, then read again with the new note selected. Read is handed the very
        // Masters it stores, and assigning them to themselves changes nothing.
        Call(d.Hooks.NotesChanged);
        Read(d.Masters, nr.toStdString());
    });
}

// Defined here because TImpl is complete only in this file, which the unique_ptr needs to delete
// it.
THLTodoNotesPage::~THLTodoNotesPage() = default;

void THLTodoNotesPage::Read(const THLTodoPageMasters& masters, const std::string& select) {
    fImpl->Masters = masters;
    SetMasters(*fImpl->List, masters);
    fImpl->List->Read(select);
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

constexpr const char* kPreviewWidth = "paPreviewAttachmentsWidth";
// The width in pixels that the preview gets until the user has moved the splitter.
constexpr int kPreviewWidthDesigned = 300;

struct THLTodoDocumentsPage::TImpl {
    THLTodoPageHooks Hooks;
    TqdHLDocumentsList* List = nullptr;
    THLConnections Events;
    // Null when the preview does not sit directly in a splitter; the callers test for it.
    QSplitter* Splitter() const { return qobject_cast<QSplitter*>(List->Preview().parentWidget()); }
};

THLTodoDocumentsPage::THLTodoDocumentsPage(QWidget* page, const THLUserContext& user, THLADConnection& connection,
                                           THLTodoPageHooks hooks)
    : fImpl(std::make_unique<TImpl>()) {
    TImpl& d = *fImpl;
    d.Hooks = std::move(hooks);
    d.Hooks.Context = tsdialogs::DialogContext(d.Hooks.Context, user, connection); // as the page's user
    d.List = AddList<TqdHLDocumentsList>(PageLayout(page), user, connection, "vtvDocuments",
                                         "{AD4845C7-7E96-48DC-B8D4-C7F796E05DCD}", "Dokumente", d.Hooks.Context);
    d.List->Context = d.Hooks.Context;
    TqdHLListCore& core = d.List->Core();
    core.Options.Include(hlopCheckboxSupport);
    THLDocumentsListDefinition& def = d.List->Definition();
    // Sized to all columns with every one off, so the indexes switched on below are valid.
    def.ColumnsAvailable.assign(hldcCount, false);
    for (int c : {hldcTitle, hldcDocumenttype, hldcSecuritylevel, hldcFiledate, hldcFilesize})
        def.ColumnsAvailable[static_cast<std::size_t>(c)] = true;
    def.Filter.GroupByFolder = false;
    def.Filter.FollowServerFileLinks = true;
    HLDocumentsConnectDesktop(d.List->Commands(), *d.List, user, connection, d.Hooks.Context);
    d.List->Tree().Initialize(0);

    // New documents wait for the task's first save; a new or deleted document counts again.
    THLDocumentsServices& s = d.List->Commands().Services;
    for (auto* how : {&s.NewFromFile, &s.NewFolderLink, &s.NewFromScanner, &s.NewFromClipboard, &s.NewTextfile}) {
        *how = [&d, add = *how](const THLDocumentPresets& presets) {
            if (d.Hooks.RefuseBeforeFirstSave(false) || !add) return std::string();
            std::string nr = add(presets);
            if (!nr.empty()) Call(d.Hooks.DocumentsChanged);
            return nr;
        };
    }
    s.ImportEmails = [&d, import = s.ImportEmails] {
        if (!import || !(*import)()) return false;
        Call(d.Hooks.DocumentsChanged);
        return true;
    };
    d.Events += core.RowsRemoved.Connect([&d] { Call(d.Hooks.DocumentsChanged); });
    d.Events += core.ReadFinished.Connect([&d] { Call(d.Hooks.ListChanged); });

    // The preview switched on or off takes its stored width; a moved splitter stores it.
    s.ShowPreview = [this, show = s.ShowPreview](bool shown) {
        if (show) show(shown);
        // Comes after show, because AlignPreview leaves a hidden panel alone.
        AlignPreview();
    };
    if (QSplitter* splitter = d.Splitter()) {
        HLConnect(splitter, &QSplitter::splitterMoved, d.List, [&d] {
            // A hidden panel has no width worth keeping, and without a section there is nowhere to
            // keep it. The setSizes in AlignPreview does not raise this signal, so a width cut to
            // a small window is not stored over the user's.
            if (d.List->Preview().isHidden() || d.Hooks.Section.empty()) return;
            HLWriteUserParam(d.Hooks.Section, kPreviewWidth, Variant(d.List->Preview().width()));
        });
    }
}

void THLTodoDocumentsPage::AlignPreview() {
    TImpl& d = *fImpl;
    QSplitter* splitter = d.Splitter();
    if (!splitter || d.List->Preview().isHidden()) return;
    // the page may just have been shown: its layout gives the splitter its width first
    if (QLayout* layout = splitter->window()->layout()) layout->activate();
    // The limits 1 and width - 1 below are in order only from a width of 2 on; std::clamp is
    // undefined otherwise.
    if (splitter->width() <= 1) return;
    const int stored =
        d.Hooks.Section.empty()
            ? kPreviewWidthDesigned
            : static_cast<int>(
                  HLReadUserParam(d.Hooks.Section, kPreviewWidth, Variant(kPreviewWidthDesigned)).AsInteger());
    // Leaves at least one pixel to either side: of 800, a stored 300 gives 500 and 300; of 200, it
    // is cut to 199 and the rows keep 1.
    const int width = std::clamp(stored, 1, splitter->width() - 1);
    splitter->setSizes({splitter->width() - width, width});
}

THLTodoDocumentsPage::~THLTodoDocumentsPage() = default;

void THLTodoDocumentsPage::Read(const THLTodoPageMasters& masters) {
    SetMasters(*fImpl->List, masters);
    fImpl->List->Read();
    // Also done with each read, as the splitter may have had no width when the page was built.
    AlignPreview();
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
