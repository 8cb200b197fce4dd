#pragma once
// The storage core of the document store: a file becomes a document (stored compressed in its row, or linked where
// it lies, or copied into the central folder or the project-structure folders and linked there), gets the next
// document number and a link to its client, project and task or to any other record; its content is written back
// to a file or replaced, it is renamed, checked out and in, and removed with its links. The interactive operations
// (the document dialog, opening, editing, mailing) are built on top of these.
//
// Connections and users
// - Every operation works on the connection it is given; null means the global connection (main thread only).
//   Request threads always pass their own.
// - "The acting user" is the connection's THLADConnection::HLUserNr (the program sets it to its logged-in user, the
//   server to the request's user), else the empty identifier.
// - Every value is a bound parameter; a file name from outside is only ever the file that is read or written.
//
// Threads
// - On the main thread the operations show the wait cursor, their messages and questions through the dialog
//   interface and announce a new document through the item-changed broadcast.
// - On any other thread (the REST server's upload) nothing is shown: messages go to the debug log, every question
//   counts as not confirmed (without being asked), there is no wait cursor and no broadcast. The upload adds its
//   files as dtDatabaseReadOnly, a kind that never asks anything.
//
// Kinds: the stored kinds dtDatabase and dtDatabaseReadOnly keep the whole file as one zlib stream (deflate level 1)
// in `filecontent` and the bare file name in `filename`; every other kind keeps the full path in `filename`.
// Paths are written with "/" between their parts.
//
// Database errors: reads show "Datenbankfehler" and raise; AddDocumentFromFile raises on a failed write, having
// written nothing (its row, its link and the task's count are one transaction). The other writers show the error
// and answer false (or an empty text), leaving their rows as they were.
#include "core/HLIncludesEnums.h"
#include "core/qdHLDialogsExtInteraction.h"

#include <functional>
#include <string>

namespace hl {

class THLADConnection;
class TSysConfiguration;

// --- adding --------------------------------------------------------------------------------------------------------
// Adds the file or folder at fileName as a document and returns its new identifier, or an empty text when nothing was
// stored (missing file or folder: the error "Datei "<name>" nicht gefunden."; missing or unreachable server folder,
// refused overwrite or failed copy for the two server link kinds: their information messages). A folder is always
// added as dtLink. The two server link kinds copy the file into the server folders of the settings the caller acts
// in (its window's or request's; null: none, the defaults). Empty client, project and task become the empty
// identifier, an empty user the acting user, an empty title the file's name; a folder that names no live document
// folder becomes the general folder. With a tableName the document is attached to that record (objectNr) instead of the
// client, project and task. The identifier is returned also when no link could be written. A file that cannot be read
// raises its file error and stores nothing.
//
// Document numbers: the highest number of all documents (cancelled ones too) + 1. Additions of this process draw
// their numbers one at a time up to their commit, so that two of them never get the same number (a caller's own
// transaction keeps the row uncommitted beyond that; other processes are not covered).
std::string AddDocumentFromFile(const std::string& fileName, const std::string& title, const std::string& clientNr,
                                const std::string& projectNr, const std::string& todoNr,
                                const std::string& documentFolderNr, const std::string& userNr,
                                THLDocumentType documentType, const TSysConfiguration* settings,
                                const std::string& tableName = std::string(),
                                const std::string& objectNr = std::string(), THLADConnection* connection = nullptr);

// Links the document. With a task, a missing project becomes the task's project; with a project, its main project
// is filled in, and a missing client becomes the project's client; what is still missing becomes the empty
// identifier. With a tableName one live `documentlinks` row attaches the document to the record (none is written
// when one exists: empty result). Without one, the document's live `documentprojects` row is updated or, when it
// has none, written; a set task then counts one more attachment. The identifier of the row written, else empty
// (also for an empty documentNr, and when a statement failed: error shown, nothing changed).
std::string AssignDocumentToProject(const std::string& documentNr, const std::string& clientNr,
                                    const std::string& projectNr, const std::string& todoNr,
                                    const std::string& tableName = std::string(),
                                    const std::string& objectNr = std::string(), THLADConnection* connection = nullptr);

// True when path, with its links and "." and ".." resolved (also where it does not exist yet), lies inside folder
// and is not the folder itself.
bool HLPathLiesInFolder(const std::string& folder, const std::string& path);

// The folder of the project-structure store for client, main project, project and task: basePath (the caller's
// setting DMSServerPathHierarchie; empty: none) and, for each set identifier, the record's name without its number
// (made a valid file name, cut to 50 characters, trailing blanks and separators removed) and one "/"; the result ends
// in exactly one "/". A name that leaves nothing, or only "." or "..", stands as "_" (an identifier that names no
// record too).
std::string BuildDocumentFolderPath(const std::string& basePath, const std::string& clientNr,
                                    const std::string& projectNr, const std::string& todoNr,
                                    THLADConnection* connection = nullptr);

// --- content -------------------------------------------------------------------------------------------------------
// The save dialog that SaveDocumentToFile offers with showDialog (the caller gives it): caption, filter and the
// proposed file name in, the chosen path out; false when cancelled. Without one the dialog counts as cancelled.
struct THLDocumentSaveDialogRequest {
    THLDialogOwner Owner = nullptr;
    std::string Caption;  // "Datei speichern"
    std::string Filter;   // "Alle Dateien (*.*)|*.*"
    std::string FileName; // in: the stored name; out: the chosen path
};
using THLDocumentSaveDialog = std::function<bool(THLDocumentSaveDialogRequest& request)>;

// Writes the document to targetFileName and returns the path written, or empty. Stored kinds and templates are
// inflated into the target (empty: a new file of the stored file name made by CreatePrivateTempFile, private to the
// user and removed when the program ends) and get the stored file date; a
// damaged content shows "Fehler beim Dekomprimieren der Datei" and leaves no target. Links are copied from their path
// to the target; a target that is the linked file itself gives that path without a copy; no target gives empty.
// With showDialog the save dialog given chooses the target first.
std::string SaveDocumentToFile(const std::string& documentNr, const std::string& targetFileName, bool showDialog,
                               THLDialogOwner owner = nullptr, THLADConnection* connection = nullptr,
                               const THLDocumentSaveDialog& saveDialog = {});

// Stamps the document as changed by the acting user; the stored kinds also take fileName as their new content and
// size (the file date stays). False for an unknown document, a missing file of a stored kind ("Datei ... nicht
// gefunden.") or a failed statement.
bool UpdateDocumentContentFromFile(THLDialogOwner owner, const std::string& documentNr, const std::string& fileName,
                                   THLADConnection* connection = nullptr);

// --- record changes ------------------------------------------------------------------------------------------------
// Sets the title with the change stamps. False for an empty document number, a blank title or a failed statement.
bool RenameDocument(const std::string& documentNr, const std::string& title, THLADConnection* connection = nullptr);
// The identifier of the document's live `documentprojects` row; empty for an unset number or without one.
std::string GetDocumentProjectNr(const std::string& documentNr, THLADConnection* connection = nullptr);
// Checked out by the acting user now / checked in (holder and date cleared), with the change stamps. Neither looks
// at the current state. False for an empty number or a failed statement.
bool CheckOutDocument(const std::string& documentNr, THLADConnection* connection = nullptr);
bool CheckInDocument(const std::string& documentNr, THLADConnection* connection = nullptr);

// Cancels the link row, its document and all live `documentlinks` rows of the document, in one transaction. With ask
// the question "Wollen Sie wirklich das Dokument aus dem Projekt entfernen?" comes first (No: false). False for an
// empty number, an unknown link row or a failed statement (error shown, nothing changed).
bool RemoveDocumentFromProject(const std::string& documentProjectNr, bool ask, THLADConnection* connection = nullptr,
                               THLDialogOwner owner = nullptr);

} // namespace hl
