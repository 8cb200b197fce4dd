#pragma once
// The interactive file operations of the document store: opening a document to view it, editing a stored document
// with check-out (the changed file is stored again), and moving a document's file into the central or the
// project-structure folder. Files are handed to the desktop through the platform's shell layer; the editing program
// is started through a runner the caller can replace. On the caller's connection for an explicit acting user.
#include "core/HLHook.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "platform/HLProcess.h"
#include "platform/HLShellOpen.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;
class TSysConfiguration;

// Starts the editing program with its arguments and waits for it up to the time-out.
using THLDocumentEditorRunner = THLHook<THLProcessResult(const std::vector<std::string>& argv, int timeoutMs)>;
// Moves a file to the desktop's trash; true when done.
using THLRecycleBin = THLHook<bool(const std::string& file)>;

// Runs the editing program through HLRunProcess, its output discarded.
THLProcessResult HLRunDocumentEditor(const std::vector<std::string>& argv, int timeoutMs);
// Moves the file into the freedesktop trash of the user ($XDG_DATA_HOME/Trash, with its .trashinfo).
bool HLMoveFileToTrash(const std::string& file);

struct THLDocumentFileContext {
    THLADConnection& Connection;
    const THLUserContext& User;
    const TSysConfiguration& Sys;
    THLDialogOwner Owner = nullptr;
    IHLShellOpen* Shell = nullptr;                        // null: the process-wide shell
    THLDocumentEditorRunner Editor = HLRunDocumentEditor; // runs the editor program below
    std::string EditorProgram{}; // the configured editing program; empty: the file type's associated program
    THLRecycleBin RecycleBin = HLMoveFileToTrash; // the freedesktop trash of the user
};

// The longest wait for the editing program.
inline constexpr int HLDocumentEditWaitMs = 65535;

// Opens the document: to view it (a stored document as a read-only copy in the temporary folder, a link where it
// lies; a moved central file is found in the central folder and its path offered for correction), or, with edit, a
// stored document after its check-out by the acting user in the editing program, storing the file again when it was
// changed. True when the file was handed to a program. With openWith (to view) the programs registered for the file's
// type are offered and the chosen one gets the file. The editing program is waited for; when it ends with the file
// unchanged or is still running after the wait, its copy is kept and watched (HLStoreEditedDocumentCopies).
bool OpenDocument(const THLDocumentFileContext& ctx, const std::string& documentNr, bool edit, bool openWith);
// Moves the document's file into the folder: the document becomes a link of the new kind to the file there; an old
// linked file elsewhere goes to the trash. True when the record was written. A target outside the store (empty: the
// folder itself is the store) is refused with a message before anything is made.
bool MoveDocumentToFolder(const THLDocumentFileContext& ctx, const std::string& documentNr, const std::string& folder,
                          int newKind, const std::string& store = std::string());
bool MoveDocumentToCentralFolder(const THLDocumentFileContext& ctx, const std::string& documentNr);
bool MoveDocumentToProjectFolder(const THLDocumentFileContext& ctx, const std::string& documentNr);

// Repairs a stored document that a synchronisation left with a message head in front of its file: when the stored
// file starts with "--", everything up to and including the first empty line (CR LF CR LF) is cut and the rest is
// stored as its content, with its new size and the change stamps. True when stored; false for a document that is
// not stored, has no such head or no empty line after it (nothing changed).
bool HLRepairSyncedDocumentFile(const THLDocumentFileContext& ctx, const std::string& documentNr);
// The length of the message part head a file begins with, up to and with its blank line: a boundary line ("--" and
// a boundary of 1 to 70 characters without blanks), then only "Name: value" header lines, one of them a
// "Content-..." header. 0 when the bytes do not begin so.
std::size_t HLMessagePartHeadLength(std::string_view bytes);

// A copy of a stored document handed to an editing program that may still have it open.
struct THLEditedDocumentCopy {
    std::string DocumentNr;
    std::string Path;
    TDateTime StoredDate = 0; // the file's time when it was last stored (or handed over)
};
// The copies being watched (main thread only).
const std::vector<THLEditedDocumentCopy>& HLEditedDocumentCopies();
// Stores every watched copy whose file time changed since it was last stored, and forgets copies that are gone; the
// number stored. When the document was stored meanwhile from elsewhere, or is no longer checked out by the acting
// user, the user is asked first; declined (or the document deleted), the copy is forgotten and nothing stored. The
// desktop calls it when a watched file changes and when its window becomes active.
int HLStoreEditedDocumentCopies(const THLDocumentFileContext& ctx);
// Called when a copy is kept (the desktop's watch starts watching it); empty: nobody is told.
void HLSetEditedDocumentCopyKept(std::function<void()> kept);

} // namespace hl
