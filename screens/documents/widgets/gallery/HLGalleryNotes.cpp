// The gallery page of the notes list: fixture notes of one project under their categories, with a conversation
// partner, a note of another creator and the hidden text of a note as its hint.
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "gallery/HLGallery.h"
#include "screens/documents/widgets/NotesFixtureRows.h"
#include "screens/documents/widgets/qdHLNotesList.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdHLConnect.h"

#include <QLabel>

namespace hl {

namespace {

struct TNotesDemo {
    explicit TNotesDemo(THLADConnection& connection) : Connection(connection) {}
    TqdMemIniFile Store;
    THLADConnection& Connection;
    // Anna logged in with her rights group: the notes, made, changed and deleted
    std::shared_ptr<const THLDesktopContext> Context = HLGalleryLogIn(
        Connection, kHLGalleryAnna, {hlrights::ViewNotes, hlrights::NewNote, hlrights::EditNote, hlrights::DeleteNote});
    THLMemTable Rows;
    const THLUserContext& User() const { return Context->User.Context(); }
};

QWidget* NotesList() {
    THLADConnection* database = HLGalleryMemoryPagesDatabase();
    if (!database) return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
    auto* d = new TNotesDemo(*database);
    auto* list = new TqdHLNotesList(d->User(), d->Connection);
    list->Context = d->Context;
    HLConnect(list, &QObject::destroyed, [d] { delete d; }); // the demo's rows live as long as its list
    TqdHLListCore& core = list->Core();
    core.Store = &d->Store;
    list->Definition().Filter.MasterProject_Nr = "{C0000000-0000-0000-0000-000000000021}";
    HLNotesFixtureRows(d->Rows);
    TqdHLCustomTree& tree = list->Tree();
    tree.Initialize(0);
    tree.Model().Change([d, &core] { core.ReadRows(d->Rows); });
    for (const THLTreeNode* node : core.Nodes().All())
        if (!node->Children.empty()) core.SetNodeExpanded(*node, true);
    core.SetFocusedKey(HLNotesFixtureNr(3));
    tree.ShowState();
    return list;
}

std::vector<THLGalleryEntry> NotesEntries() {
    return {{"list_notes", QSize(1000, 300), [] { return NotesList(); }}};
}

const THLGalleryPages pages(&NotesEntries);

} // namespace

} // namespace hl
