#pragma once
// The notes list window: the list widget over the list core with the notes list's definition, its commands and its
// answer to the change broadcast. The host sets the master (a client, a project or a task) and the kind of record
// on the definition's filter and reads; the same window serves embedded in the client, project and task dialogs.
// New and Edit open the note dialog; the print and the reminder are the host's (Commands().Services).
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "model/HLItemChanged.h"
#include "screens/documents/HLNotesCommands.h"
#include "screens/documents/HLTreeNotes.h"
#endif

#include <QWidget>

#include <memory>

namespace hl {

class TqdHLCustomTree;
class THLADConnection;
struct THLDesktopContext;

// The list's answer to the broadcast of notes: the list read again (a whole read also for one changed note), the
// note focused or its row removed.
class THLNotesItemChangedReceiver : public THLItemChangedReceiver {
public:
    explicit THLNotesItemChangedReceiver(TqdHLListCore& core) : fCore(core) {}
    void ItemChanged(THLItemType itemtype, THLItemChangedState& itemstate, const std::string& guid_nr,
                     const std::string& Data, const THLItemChangedReceiver* SelfControl) override;
    std::function<bool()> IsVisible = [] { return true; }; // the list is shown
    // How the list's widget follows a change of the rows; by default the change alone.
    std::function<void(const std::function<void()>& change)> Wrap = [](const std::function<void()>& change) {
        change();
    };
    // Reads the list again with the note to select; by default the core's read.
    std::function<void(const std::string& note_nr)> Reread = [this](const std::string& note_nr) {
        fCore.Read(note_nr);
    };

private:
    TqdHLListCore& fCore;
};

class TqdHLNotesList : public QWidget {
    Q_OBJECT
public:
    // The user and the connection outlive the window; the context gives the list its settings.
    TqdHLNotesList(const THLUserContext& user, THLADConnection& connection, QWidget* parent = nullptr,
                   std::shared_ptr<const THLDesktopContext> context = nullptr);
    ~TqdHLNotesList() override;

    TqdHLListCore& Core() { return fCore; }
    THLNotesListDefinition& Definition() { return fDefinition; }
    THLNotesCommands& Commands() { return *fCommands; }
    TqdHLCustomTree& Tree() { return *fTree; }
    THLNotesItemChangedReceiver& Receiver() { return *fReceiver; }
    bool Read(const std::string& note_nr = std::string());
    std::string SelectedNote_Nr() const;

private:
    TqdHLListCore fCore;
    THLNotesListDefinition fDefinition;
    std::unique_ptr<THLNotesCommands> fCommands;
    std::unique_ptr<THLNotesItemChangedReceiver> fReceiver;
    TqdHLCustomTree* fTree = nullptr;

public:
    // The program's context, the core's (declared after it): the list acts as its user with its rights and
    // connection; its print outputs show the printed list (none: the headless outputs, nothing shown).
    std::shared_ptr<const THLDesktopContext>& Context = fCore.Context;
};

} // namespace hl
