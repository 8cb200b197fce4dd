#pragma once
// The task dialog's pages that hold lists of the notes and documents area: the task's notes with the quick note
// entry, and its attachments. This header names neither area's types, so that the dialog, which reads the task
// headers, can hold them; the pages are made before they first show and read with the task as master.
#include "core/HLEvent.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace hl {

class THLADConnection;
class THLUserContext;
struct THLDesktopContext;
class TqdHLListCore;
class THLQuickNoteEntry;

// What the pages ask of the dialog.
struct THLTodoPageHooks {
    // A new note (notes: true) or a new document of a never saved task: true when refused (the dialog asked to
    // save first). By default nothing is refused.
    std::function<bool(bool notes)> RefuseBeforeFirstSave = [](bool) { return false; };
    // A note or document was added or deleted: the task's counts are taken again.
    THLEvent<void()> NotesChanged, DocumentsChanged;
    // A list was read or lost rows: the page captions follow.
    THLEvent<void()> ListChanged;
    // The quick note entry's dialog owner.
    QWidget* Owner = nullptr;
    // The dialog's section of the user parameters: the attachments' preview keeps its width there.
    std::string Section;
    // The dialog's context, which the pages act in narrowed to their user and connection (its print outputs show
    // the lists' printed lists).
    std::shared_ptr<const THLDesktopContext> Context;
};

// What a read shows: the task and its project, everything of them visible; locked: read-only.
struct THLTodoPageMasters {
    std::string Todo_Nr, Project_Nr;
    bool ReadOnly = false;
};

class THLTodoNotesPage {
public:
    // Fills the page: the quick entry ("Schnellerfassung") above the notes list.
    THLTodoNotesPage(QWidget* page, const THLUserContext& user, THLADConnection& connection, THLTodoPageHooks hooks);
    ~THLTodoNotesPage();
    void Read(const THLTodoPageMasters& masters, const std::string& select = std::string());
    int Count() const; // the note rows
    TqdHLListCore& Core();
    QWidget* List();
    THLQuickNoteEntry* QuickEntry();

private:
    struct TImpl;
    std::unique_ptr<TImpl> fImpl;
};

class THLTodoDocumentsPage {
public:
    // Fills the page with the documents list (check boxes; title, type, security level, file date and size) and
    // its preview panel beside the rows, as wide as it was last left ("paPreviewAttachmentsWidth").
    THLTodoDocumentsPage(QWidget* page, const THLUserContext& user, THLADConnection& connection,
                         THLTodoPageHooks hooks);
    ~THLTodoDocumentsPage();
    void Read(const THLTodoPageMasters& masters);
    int Count() const; // the document rows
    TqdHLListCore& Core();
    QWidget* List();
    // Gives the shown preview panel its stored width (when the page has its size).
    void AlignPreview();

private:
    struct TImpl;
    std::unique_ptr<TImpl> fImpl;
};

} // namespace hl
