/*
 * Adds, links, exports, renames, checks out and cancels documents. A document is a row in
 * `documents` whose content is either a zlib stream in `filecontent` or a file elsewhere, with its
 * path in `filename`; the `type` column decides which, and the functions that write or read
 * content branch on it. Adding checks the path, copies to a server store if asked, then inserts
 * and links the row in a transaction while holding a process-wide lock. Removal sets `storniert`
 * and deletes no row. Messages and questions pass through helpers that show dialogs on the main
 * thread and write to the log on others.
 */
#include "model/documents/HLFuncsDMS.h"

#include "core/HLFuncsLog.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsStartup.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsNet.h"
#include "core/qdFuncsText.h"
#include "core/qdFuncsZlib.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreInteraction.h"
#include "data/HLSettingsOfContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsNumbers.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <sstream>

namespace hl {

namespace {

// Handed to NetDirectoryExists as its limit in milliseconds, so that testing a folder on an
// unreachable server does not hold up the caller for long.
constexpr int kFolderTestTimeoutMs = 2000;
// Applies to each single part of a path in BuildDocumentFolderPath, not to the path as a whole.
constexpr int kFolderNameLength = 50;
constexpr int kTitleLength = 80; // the width of `title`

constexpr const char* kNotFound = "Datei \"%s\" nicht gefunden.";
constexpr const char* kNotFoundCaption = "Datei nicht gefunden";
constexpr const char* kNoServerPathCaption = "Kein Serverpfad";
constexpr const char* kInvalidServerPathCaption = "Ungültiger Serverpfad";
constexpr const char* kCopyFailedCaption = "Fehler beim Kopieren auf Serverpfad";
constexpr const char* kOutsideStore =
    "Der Zielort\r\n\r\n\"%s\"\r\n\r\nliegt außerhalb der Ablage. Die Datei wird nicht kopiert.";
constexpr const char* kOverwrite = "Es existiert bereits eine Datei mit diesem Namen am Zielort.\r\n\r\n\"%s\"\r\n\r\n"
                                   "Wollen Sie die Datei am Zielort überschreiben?";
constexpr const char* kDecompressFailed = "Fehler beim Dekomprimieren der Datei";
constexpr const char* kSaveCaption = "Datei speichern";
constexpr const char* kSaveFilter = "Alle Dateien (*.*)|*.*";
constexpr const char* kRemoveQuestion = "Wollen Sie wirklich das Dokument aus dem Projekt entfernen?";
constexpr const char* kRemoveCaption = "Dokument entfernen";
constexpr const char* kDBErrorCaption = "Datenbankfehler";

// The texts of the two server stores.
struct TServerStoreTexts {
    const char* NoPath;
    // Holds one `%s` for the store's path and must go through Format, whereas NoPath is shown as
    // it stands.
    const char* InvalidPath;
};
constexpr TServerStoreTexts kCentralStore{
    "Sie müssen erst einen Serverpfad für die zentrale Dateiablage in der Konfiguration eingeben.",
    "Der Serverpfad für die zentrale Dateiablage\r\n\r\n\"%s\"\r\n\r\nkonnte nicht gefunden werden."};
constexpr TServerStoreTexts kHierarchicStore{
    "Sie müssen erst einen Serverpfad für die Projektstruktur-Dateiablage in der Konfiguration eingeben.",
    "Der Serverpfad für die Projektstruktur-Dateiablage\r\n\r\n\"%s\"\r\n\r\nkonnte nicht gefunden werden."};

// Additions draw their numbers one at a time, from the read of the highest number to the commit of the row.
std::mutex gNumberLock;

// --- threads, messages and questions -------------------------------------------------------------------------------
bool OnMainThread() {
    return HLDBIsMainThread();
}

// One line in the debug log; the line breaks of the text become blanks.
void LogMessage(const std::string& caption, const std::string& text) {
    // The pair "\r\n" has to be replaced before the single "\n": "a\r\nb" becomes "a b", while the
    // other order would leave "a\r b" with a stray carriage return in the log.
    const std::string line = StringReplaceAll(StringReplaceAll(text, "\r\n", " "), "\n", " ");
    HLWriteLogLine("Dokumentenverwaltung" + (caption.empty() ? std::string() : " \"" + caption + "\"") + ": " + line);
}

// Only reports and does not raise, so the caller still has to return its own failure value. On a
// worker thread the text goes to the log, as a dialog belongs to the main thread.
void ShowError(const std::string& text, const std::string& caption) {
    if (OnMainThread())
        HLShowErrorMessage(text, caption);
    else
        LogMessage(caption, text);
}

void ShowInfo(const std::string& text, const std::string& caption) {
    if (OnMainThread())
        HLShowInfoMessage(text, caption);
    else
        LogMessage(caption, text);
}

// Nobody can answer away from the main thread: the question counts as not confirmed.
bool ConfirmOverwrite(const std::string& target) {
    const std::string text = Format(kOverwrite, target);
    if (!OnMainThread()) {
        // The logged line carries the question together with the answer taken for it, so the log
        // explains why a copy was not made.
        LogMessage("", text + " -> Nein");
        return false;
    }
    return HLShowWarningQuestion(text);
}

// Away from the main thread the answer is no. A worker that calls RemoveDocumentFromProject with
// `ask` set therefore gets false and nothing is cancelled; it has to pass false for `ask`.
bool ConfirmRemove(THLDialogOwner owner) {
    if (!OnMainThread()) {
        LogMessage(kRemoveCaption, std::string(kRemoveQuestion) + " -> Nein");
        return false;
    }
    return HLShowQuestionEx(kRemoveQuestion, kRemoveCaption, std::string(), 0, "icoDelete", owner);
}

// The wait cursor of the desktop while the object lives (main thread only).
class TDocumentWaitCursor {
public:
    // `fOn` is set before the body runs because Set tests it. The thread is judged once, here; on
    // a worker thread the whole object does nothing.
    TDocumentWaitCursor() : fOn(OnMainThread()) { Set(true); }
    ~TDocumentWaitCursor() { Hide(); }
    // May be called early, as SaveDocumentToFile does before its dialog. It clears `fOn`, so the
    // destructor does not switch the cursor a second time.
    void Hide() {
        if (fOn) Set(false);
        fOn = false;
    }
    TDocumentWaitCursor(const TDocumentWaitCursor&) = delete;
    TDocumentWaitCursor& operator=(const TDocumentWaitCursor&) = delete;

private:
    void Set(bool on) {
        if (fOn) HLDBInteraction()->SetWaitCursor(on);
    }
    bool fOn;
};

// --- values --------------------------------------------------------------------------------------------------------
std::string OrEmptyGuid(const std::string& nr) {
    // Replaces only a truly empty text; a text of blanks passes through unchanged.
    return nr.empty() ? std::string(HLEmptyGuid) : nr;
}

// The user comes from the connection, not from a global, so work on another connection is stamped
// with that connection's user. Without a connection or a user the result is HLEmptyGuid.
std::string ActingUser(const THLADConnection* c) {
    return OrEmptyGuid(c ? c->HLUserNr : std::string());
}

bool IsSeparator(char ch) {
    return ch == ' ' || ch == '/' || ch == '\\';
}

// Trailing blanks, slashes and backslashes removed.
std::string StripTrailingSeparators(std::string path) {
    while (!path.empty() && IsSeparator(path.back())) path.pop_back();
    // "C:/Docs / " comes out as "C:/Docs". A path made only of separators, such as "/", comes out
    // empty, which HLPathLiesInFolder has to undo.
    return path;
}

// Compares the texts without regard to case and resolves nothing: "C:/Docs" equals "c:/docs", but
// "C:/Docs" and "C:\Docs" count as different.
bool SamePath(const std::string& a, const std::string& b) {
    return AnsiSameText(a, b);
}

} // namespace

// Resolves both paths, then asks for the way from the folder to the path. For the folder /store,
// the path /store/a/b.txt gives a/b.txt and passes; /storage/x gives ../storage/x and fails,
// although a plain prefix test would accept it. The folder itself gives "." and is not counted as
// lying inside. weakly_canonical accepts a path whose end does not exist yet, which a copy target
// needs. An error while resolving counts as outside.
bool HLPathLiesInFolder(const std::string& folder, const std::string& path) {
    namespace fs = std::filesystem;
    // A folder of blanks has to stop here: stripped, it would be empty and be taken for "/" below,
    // under which any absolute path lies.
    if (Trim(folder).empty() || path.empty()) return false;
    std::error_code e;
    const std::string stripped = StripTrailingSeparators(folder);
    const fs::path base = fs::weakly_canonical(fs::path(stripped.empty() ? std::string("/") : stripped), e);
    if (e) return false;
    const fs::path full = fs::weakly_canonical(fs::path(path), e);
    if (e) return false;
    const fs::path relative = full.lexically_relative(base);
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

namespace {

// A test that throws counts as a missing folder, so callers have one negative case to handle and
// show their own message.
bool FolderExists(const std::string& folder) {
    try {
        return NetDirectoryExists(folder, kFolderTestTimeoutMs);
    } catch (const std::exception&) {
        return false;
    }
}

// The two kinds whose bytes AddDocumentFromFile and UpdateDocumentContentFromFile write into
// `filecontent`. dtDatabaseTemplate is not among them; SaveDocumentToFile tests for it separately.
bool IsStoredKind(int kind) {
    return kind == dtDatabase || kind == dtDatabaseReadOnly;
}

THLDBParams Params(std::initializer_list<std::pair<const char*, std::string>> values) {
    return THLDBParams::Texts(values);
}

// Passes an empty text as the fallback. Callers read an empty result as "no such row or no value"
// and do not tell the two apart.
std::string ReadText(THLADConnection* c, const std::string& sql, const THLDBParams& params) {
    return HLDBOpenSQLFieldValue(c, sql, params, std::string(), std::string(), true);
}

// A statement whose failure is shown and raised.
void ExecOrRaise(THLADConnection* c, const std::string& sql, const THLDBParams& params) {
    // The count is required by the call and not looked at: a statement that touches no row is no
    // failure here.
    std::int64_t rows = 0;
    try {
        HLDBExecuteParams(sql, rows, c, params);
    } catch (const EHLDBEngineError& e) {
        ShowError(std::string(e.what()) + "\r\n\r\n" + e.SQL(), kDBErrorCaption);
        // Rethrows the original exception, so the caller's TDocumentTransaction is unwound and
        // rolls back. The caller needs no check after the call.
        throw;
    }
}

// A statement whose failure is shown; false then.
bool Exec(THLADConnection* c, const std::string& sql, const THLDBParams& params) {
    return HLDBExecSql(c, sql, params, true);
}

// ", LastChangeBy_Nr = :lastchangeby_nr" where the table has the column.
std::string LastChangeByAssignment(THLADConnection* c) {
    // The text starts with a comma and so must follow at least one other assignment. Both callers
    // add the `lastchangeby_nr` parameter whether or not the column exists.
    return c->FieldExists("documents", "LastChangeBy_Nr") ? ", LastChangeBy_Nr = :lastchangeby_nr" : std::string();
}

// The statements of one operation in one transaction: rolled back unless Commit was called.
class TDocumentTransaction {
public:
    // AssignDocumentToProject opens one of these while AddDocumentFromFile still holds another on
    // the same connection, so the code depends on StartTransaction being callable inside an open
    // transaction.
    explicit TDocumentTransaction(THLADConnection* c) : fConnection(c) { fConnection->StartTransaction(); }
    ~TDocumentTransaction() {
        if (fOpen) {
            // An exception must not leave a destructor: it would end the program, above all while
            // another exception is already unwinding. A failing rollback is therefore swallowed.
            try {
                fConnection->Rollback();
            } catch (const std::exception&) {
            }
        }
    }
    void Commit() {
        // `fOpen` is cleared only after Commit has returned, so a commit that throws is still
        // followed by a rollback.
        fConnection->Commit();
        fOpen = false;
    }
    TDocumentTransaction(const TDocumentTransaction&) = delete;
    TDocumentTransaction& operator=(const TDocumentTransaction&) = delete;

private:
    THLADConnection* fConnection;
    bool fOpen = true;
};

// Callers use the result without a test for null, because a missing connection raises here.
THLADConnection* RequireConnection(THLADConnection* connection) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    if (!c) throw Exception("Database not connected");
    return c;
}

// The file compressed as it is stored: one zlib stream at deflate level 1.
std::string CompressedContent(const std::string& fileName) {
    // The whole compressed file is held in memory, and the string keeps zero bytes because it
    // carries its length. InflateTo is the reverse.
    std::stringstream stream;
    CompressFileToStream(fileName, stream, zcFastest);
    return stream.str();
}

// --- the server copy of AddDocumentFromFile ------------------------------------------------------------------------
// Copies the file into the store of its kind (the folders of the given settings) when it does not lie in the central
// folder yet. False when the addition stops (message shown); fileName is then the copy's path when one was made.
bool CopyToServerStore(std::string& fileName, THLDocumentType kind, const std::string& clientNr,
                       const std::string& projectNr, const std::string& todoNr, const TSysConfiguration* settings,
                       THLADConnection* c) {
    // Only the file's own folder is compared, and for both store kinds. With the central folder
    // /dms/, the file /dms/a.pdf is used where it lies, while /dms/sub/a.pdf is copied to
    // /dms/a.pdf in the central case.
    const std::string central = HLSystemSetting(settings, &TSysConfiguration::DMSServerPath);
    if (SamePath(StripTrailingSeparators(ExtractFileDir(fileName)), StripTrailingSeparators(central))) return true;

    const bool hierarchic = kind == dtLinkServerHierarchic;
    const TServerStoreTexts& texts = hierarchic ? kHierarchicStore : kCentralStore;
    const std::string store =
        hierarchic ? HLSystemSetting(settings, &TSysConfiguration::DMSServerPathHierarchie) : central;
    if (Trim(store).empty()) {
        ShowInfo(texts.NoPath, kNoServerPathCaption);
        return false;
    }
    if (!FolderExists(store)) {
        ShowInfo(Format(texts.InvalidPath, store), kInvalidServerPathCaption);
        return false;
    }
    const std::string name = ExtractFileName(fileName);
    // BuildDocumentFolderPath ends its result with "/", so the name follows directly; the stripped
    // central path needs the slash added.
    const std::string target = hierarchic ? BuildDocumentFolderPath(store, clientNr, projectNr, todoNr, c) + name
                                          : StripTrailingSeparators(store) + "/" + name;
    // Tested on the composed target and before the question and the copy, so a target that
    // resolves to a place outside the store ends the addition with nothing overwritten.
    if (!HLPathLiesInFolder(store, target)) {
        ShowInfo(Format(kOutsideStore, target), kCopyFailedCaption);
        return false;
    }
    // Has to come before the overwrite question: a file already at its target would otherwise be
    // reported as in its own way and copied onto itself.
    if (SamePath(target, fileName)) return true;
    if (FileExists(target) && !ConfirmOverwrite(target)) return false;

    TFileError error;
    // A copy that throws and one that returns false end in the same branch below. The exception's
    // text is kept in `error`, where it takes precedence over the general text for the error.
    bool copied = false;
    try {
        copied = CopyFileWithProgress(fileName, target, false, error);
    } catch (const Exception& e) {
        error.ErrorMessage = e.what();
    }
    if (!copied) {
        ShowInfo(error.ErrorMessage.empty() ? GetFileErrorText(error) : error.ErrorMessage, kCopyFailedCaption);
        return false;
    }
    // Set only after a successful copy. From here on the caller takes the title, date, size and
    // stored path from the copy and not from the source.
    fileName = target;
    return true;
}

} // namespace

// --- adding --------------------------------------------------------------------------------------------------------
std::string AddDocumentFromFile(const std::string& fileName, const std::string& title, const std::string& clientNr,
                                const std::string& projectNr, const std::string& todoNr,
                                const std::string& documentFolderNr, const std::string& userNr,
                                THLDocumentType documentType, const TSysConfiguration* settings,
                                const std::string& tableName, const std::string& objectNr,
                                THLADConnection* connection) {
    const bool isFile = FileExists(fileName);
    // The folder test runs only when the path is no file, which spares ordinary files a test that
    // may wait for the network.
    const bool isFolder = !isFile && !fileName.empty() && FolderExists(fileName);
    if (!isFile && !isFolder) {
        ShowError(Format(kNotFound, fileName), kNotFoundCaption);
        return std::string();
    }
    TDocumentWaitCursor wait;
    THLADConnection* c = RequireConnection(connection);

    // A folder has no content to compress or copy, so it becomes a plain link whatever kind was
    // asked for.
    const THLDocumentType kind = isFolder ? dtLink : documentType;
    std::string file = fileName;
    if ((kind == dtLinkServer || kind == dtLinkServerHierarchic) &&
        !CopyToServerStore(file, kind, clientNr, projectNr, todoNr, settings, c))
        return std::string();

    const std::string documentNr = CreateGUIDString();
    // The given user becomes the document's creator. The link row made by AssignDocumentToProject
    // takes the connection's user instead, so the two can differ.
    const std::string user = userNr.empty() ? ActingUser(c) : userNr;
    const std::string documentTitle = Utf8Copy(title.empty() ? ExtractFileName(file) : title, 1, kTitleLength);
    // A folder number that is unknown or cancelled does not stop the addition; the document is
    // then stored under HLEmptyGuid.
    std::string folderNr(HLEmptyGuid);
    if (!documentFolderNr.empty() &&
        HLDBOpenSqlCheckCount(c,
                              "select count(*) from documentfolders where documentfolder_nr = :documentfolder_nr and "
                              "storniert is null",
                              Params({{"documentfolder_nr", documentFolderNr}}), true))
        folderNr = documentFolderNr;

    // The content first: a file that cannot be read ends here, before anything is written.
    const bool stored = IsStoredKind(kind);
    const std::string content = stored ? CompressedContent(file) : std::string();
    const bool withLastChangeBy = c->FieldExists("documents", "LastChangeBy_Nr");

    // A stored document keeps the bare file name, a linked one the full path. SaveDocumentToFile
    // depends on this: for links it uses `filename` as the source of its copy.
    THLDBParams p = Params({{"document_nr", documentNr},
                            {"creator_nr", user},
                            {"filename", stored ? ExtractFileName(file) : file},
                            {"title", documentTitle},
                            {"documentfolder_nr", folderNr}});
    p.Add("type", Variant(static_cast<std::int64_t>(kind)));
    p.SetDateTime("filedate", FileDateTime(file));
    p.Add("filesize", Variant(static_cast<std::int64_t>(static_cast<std::int32_t>(GetFileSize64(file)))));
    if (withLastChangeBy) p.Add("lastchangeby_nr", Variant(user));
    if (stored) p.SetBytes("filecontent", content);
    // The two optional columns must appear in the same order in the column list and in the value
    // list. `:now` and `:utcnow` are not added to `p`; the database layer has to supply them.
    const std::string sql =
        std::string("insert into documents (document_nr, date_created, LastChange, creator_nr, filename, title, "
                    "documentfolder_nr, type, Securitylevel, DocumentNumber, ShowInTimepanel, ProjectGlobal, "
                    "filedate, filesize") +
        (withLastChangeBy ? ", LastChangeBy_Nr" : "") + (stored ? ", filecontent" : "") +
        ") values (:document_nr, :now, :utcnow, :creator_nr, :filename, :title, :documentfolder_nr, :type, 0, "
        ":documentnumber, 0, 0, :filedate, :filesize" +
        (withLastChangeBy ? ", :lastchangeby_nr" : "") + (stored ? ", :filecontent" : "") + ")";

    std::string linkNr;
    {
        // The lock is declared before the transaction, so it is released after it: locals are
        // destroyed in reverse order, and even a rollback is finished before the next addition
        // reads a number. Without the lock, two threads could both find 41 as the highest number
        // and both store 42.
        std::lock_guard numberLock(gNumberLock);
        TDocumentTransaction transaction(c);
        p.Add("documentnumber", Variant(static_cast<std::int64_t>(HLGetNextDocumentnumber(*c))));
        ExecOrRaise(c, sql, p);
        linkNr = AssignDocumentToProject(documentNr, OrEmptyGuid(clientNr), OrEmptyGuid(projectNr), OrEmptyGuid(todoNr),
                                         tableName, objectNr, c);
        transaction.Commit();
    }
    // Sent after the commit, so whoever reacts to the notice can already read the row.
    if (!linkNr.empty() && OnMainThread()) HLItemChanged(hlitDocument, hlicsNew, documentNr);
    return documentNr;
}

// Links a document in one of two ways. With a table name it adds a row to `documentlinks` for any
// object; without one it keeps a single live row in `documentprojects`, inserted the first time
// and redirected later. The result is the number of the link. It is empty for a missing document
// number, a failed statement, or an object link that already exists.
std::string AssignDocumentToProject(const std::string& documentNr, const std::string& clientNr,
                                    const std::string& projectNr, const std::string& todoNr,
                                    const std::string& tableName, const std::string& objectNr,
                                    THLADConnection* connection) {
    if (documentNr.empty()) return std::string();
    THLADConnection* c = RequireConnection(connection);
    std::string client = clientNr, project = projectNr, parent;
    // A project given by the caller wins; the task's project fills in only when none was given.
    // With a task number alone, the task leads to the project, and the project to the client and
    // the parent.
    if (HLCheckGuidNotEmpty(todoNr) && HLCheckGuidEmpty(project)) {
        const std::string taskProject =
            ReadText(c, "select project_nr from todo where todo_nr = :todo_nr", Params({{"todo_nr", todoNr}}));
        if (!taskProject.empty()) project = taskProject;
    }
    if (HLCheckGuidNotEmpty(project)) {
        THLDBQueryPtr q = HLDBOpenSql(c, "select client_nr, parent_project_nr from projects where project_nr = :nr",
                                      Params({{"nr", project}}), true);
        const bool found = q && !q->IsEmpty();
        parent = found ? q->FieldByName("parent_project_nr").AsString() : std::string();
        // The parent is always taken from the project's row, the client only when the caller gave
        // none.
        if (HLCheckGuidEmpty(client)) client = found ? q->FieldByName("client_nr").AsString() : std::string();
    }
    client = OrEmptyGuid(client);
    project = OrEmptyGuid(project);
    parent = OrEmptyGuid(parent);
    const std::string todo = OrEmptyGuid(todoNr);
    const std::string user = ActingUser(c);

    // Each early return below leaves without Commit, so the destructor undoes what was written up
    // to that point.
    TDocumentTransaction transaction(c);
    std::string result;
    if (!tableName.empty()) {
        const THLDBParams key =
            Params({{"document_nr", documentNr}, {"object_nr", objectNr}, {"tablename", tableName}});
        // Cancelled links are not counted, so an object can be linked again after its link was
        // cancelled.
        if (HLDBOpenSqlCheckCount(c,
                                  "select count(*) from documentlinks where document_nr = :document_nr and object_nr = "
                                  ":object_nr and tablename = :tablename and storniert is null",
                                  key, true))
            return std::string();
        const std::string linkNr = CreateGUIDString();
        THLDBParams p = key;
        p.Add("documentlink_nr", Variant(linkNr));
        p.Add("creator_nr", Variant(user));
        if (!Exec(c,
                  "insert into documentlinks (documentlink_nr, tablename, object_nr, document_nr, date_created, "
                  "creator_nr, LastChange) values (:documentlink_nr, :tablename, :object_nr, :document_nr, :now, "
                  ":creator_nr, :utcnow)",
                  p))
            return std::string();
        result = linkNr;
    } else {
        THLDBParams p = Params({{"document_nr", documentNr},
                                {"client_nr", client},
                                {"parent_project_nr", parent},
                                {"project_nr", project},
                                {"todo_nr", todo},
                                {"creator_nr", user}});
        // A live link is moved to the new project instead of being joined by a second one. The
        // update leaves `creator_nr` and `date_created` as the insert set them.
        std::string linkNr = GetDocumentProjectNr(documentNr, c);
        bool ok = false;
        if (linkNr.empty()) {
            linkNr = CreateGUIDString();
            p.Add("documentproject_nr", Variant(linkNr));
            ok = Exec(c,
                      "insert into documentprojects (documentproject_nr, document_nr, client_nr, parent_project_nr, "
                      "project_nr, todo_nr, date_created, creator_nr, LastChange) values (:documentproject_nr, "
                      ":document_nr, :client_nr, :parent_project_nr, :project_nr, :todo_nr, :now, :creator_nr, "
                      ":utcnow)",
                      p);
        } else {
            p.Add("documentproject_nr", Variant(linkNr));
            ok = Exec(c,
                      "update documentprojects set client_nr = :client_nr, parent_project_nr = :parent_project_nr, "
                      "project_nr = :project_nr, todo_nr = :todo_nr, LastChange = :utcnow where documentproject_nr = "
                      ":documentproject_nr",
                      p);
        }
        if (!ok) return std::string();
        // A null count is taken as 0, so the first attachment gives 1. When this update fails, the
        // link written just before is rolled back with it.
        if (HLCheckGuidNotEmpty(todo) &&
            !Exec(c,
                  "update todo set lastchange = :utcnow, lastchangeby_nr = :lastchangeby_nr, attachmentcount = "
                  "coalesce(attachmentcount, 0) + 1 where todo_nr = :todo_nr",
                  Params({{"todo_nr", todo}, {"lastchangeby_nr", user}})))
            return std::string();
        result = linkNr;
    }
    transaction.Commit();
    return result;
}

// Only composes the text and creates no folder. With the base "/dms/", a client "A", a project "Q"
// under a parent "P" and a task "T" it yields "/dms/A/P/Q/T/"; empty identifiers are left out. One
// level of parent is used, not the whole chain.
std::string BuildDocumentFolderPath(const std::string& basePath, const std::string& clientNr,
                                    const std::string& projectNr, const std::string& todoNr,
                                    THLADConnection* connection) {
    std::string path = StripTrailingSeparators(basePath);
    if (!path.empty()) path += '/';
    const auto addPart = [&path](const std::string& name) {
        const std::string valid = Utf8Copy(MakeValidFileName(name, false, false), 1, kFolderNameLength);
        // Stripping follows the cut, because a cut at the length limit can itself leave a blank at
        // the end of the name.
        const std::string part = StripTrailingSeparators(valid);
        // a part that would name no folder of its own, or the folder above, stands as "_"
        path += (part.empty() || part == "." || part == ".." ? std::string("_") : part) + '/';
    };
    THLADConnection* c = HLDBConnectionOrMain(connection);
    if (HLCheckGuidNotEmpty(clientNr)) addPart(HLGetClientname(clientNr, false, c));
    if (HLCheckGuidNotEmpty(projectNr)) {
        const std::string parent =
            ReadText(RequireConnection(c), "select parent_project_nr from projects where project_nr = :project_nr",
                     Params({{"project_nr", projectNr}}));
        // A project entered as its own parent would otherwise appear twice in the path.
        if (HLCheckGuidNotEmpty(parent) && parent != projectNr) addPart(HLGetProjectnameOnly(parent, false, c));
        addPart(HLGetProjectnameOnly(projectNr, false, c));
    }
    if (HLCheckGuidNotEmpty(todoNr)) addPart(HLGetTodoname(todoNr, false, c));
    while (path.size() > 1 && path.back() == '/' && path[path.size() - 2] == '/') path.pop_back();
    // The result ends with a slash even when there is neither base nor part, so a caller can
    // append a file name directly.
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

// --- content -------------------------------------------------------------------------------------------------------

namespace {

// `target` changes only when the dialog was accepted. No dialog, a worker thread and a cancelled
// dialog all give false, and the save then ends without a file.
bool ChooseSaveTarget(const THLDocumentSaveDialog& dialog, THLDialogOwner owner, const std::string& storedName,
                      std::string& target) {
    if (!dialog || !OnMainThread()) return false;
    THLDocumentSaveDialogRequest request;
    request.Owner = owner;
    request.Caption = kSaveCaption;
    request.Filter = kSaveFilter;
    request.FileName = HLU3Mode ? StripTrailingSeparators(HLU3DeviceDocumentPath) + "/" + storedName : storedName;
    if (!dialog(request)) return false;
    target = request.FileName;
    return true;
}

// Inflates the stored content into the target (its folder made when missing); a damaged content, or a target that
// cannot be written, leaves no target.
// A fresh target (made empty for it) is written as it is.
bool InflateTo(const std::string& content, const std::string& target, bool fresh = false) {
    // A fresh target must stay in place: deleting it would give up the private file that
    // CreatePrivateTempFile has just made and let a new one be created under its name.
    if (!fresh) std::remove(target.c_str());
    const std::string folder = ExtractFileDir(target);
    if (!folder.empty()) ForceFolders(folder);
    try {
        std::stringstream stream(content);
        DecompressStreamToFile(stream, target);
        return true;
    } catch (const EZDecompressionError&) {
        std::remove(target.c_str());
        ShowError(kDecompressFailed, kSaveCaption);
    } catch (const Exception& e) {
        std::remove(target.c_str());
        ShowError(e.what(), kSaveCaption);
    }
    return false;
}

} // namespace

// Returns the path where the content can be read, or an empty text on failure. Stored content is
// inflated to the target, or to a private temporary file when no target is given. A linked
// document is copied from its stored path and does need a target.
std::string SaveDocumentToFile(const std::string& documentNr, const std::string& targetFileName, bool showDialog,
                               THLDialogOwner owner, THLADConnection* connection,
                               const THLDocumentSaveDialog& saveDialog) {
    TDocumentWaitCursor wait;
    THLADConnection* c = RequireConnection(connection);
    THLDBQueryPtr q =
        HLDBOpenSql(c, "select filename, type, filecontent, filedate from documents where document_nr = :document_nr",
                    Params({{"document_nr", documentNr}}), true);
    if (!q || q->IsEmpty()) return std::string();
    const std::string storedName = q->FieldByName("filename").AsString();
    const int kind = q->FieldByName("type").AsInteger();
    const TDateTime fileDate = q->FieldByName("filedate").AsDateTime();
    THLDBField& contentField = q->FieldByName("filecontent");
    // The content is a zlib stream, not text, so the field is set to binary before AsBytes reads
    // it below.
    SetBlobFieldBinary(&contentField);

    std::string target = targetFileName;
    if (showDialog) {
        // The dialog waits for the user, so the wait cursor has to go first.
        wait.Hide();
        if (!ChooseSaveTarget(saveDialog, owner, storedName, target)) return std::string();
    }
    if (IsStoredKind(kind) || kind == dtDatabaseTemplate) {
        // the copy to view goes into a folder of its own that only the user can read
        const bool fresh = target.empty();
        if (fresh) target = CreatePrivateTempFile(ExtractFileName(storedName));
        if (target.empty()) {
            ShowError(Format("Die temporäre Kopie von \"%s\" kann nicht angelegt werden.", ExtractFileName(storedName)),
                      kSaveCaption);
            return std::string();
        }
        if (!InflateTo(contentField.AsBytes(), target, fresh)) return std::string();
        // Inflating gives the file the current time; this puts back the date recorded when the
        // document was added.
        SetFileDateTime(target, fileDate);
        return target;
    }
    if (target.empty()) return std::string();
    // The linked file already lies at the target, so it is returned as it is and not copied onto
    // itself.
    if (SamePath(target, storedName)) return storedName;
    TFileError error;
    bool copied = false;
    try {
        copied = CopyFileWithProgress(storedName, target, false, error);
    } catch (const Exception&) {
        copied = false;
    }
    // No message is shown here for a failed copy; the empty result is the caller's only sign of
    // it.
    return copied && FileExists(target) ? target : std::string();
}

// For the stored kinds the new file replaces content and size. For other kinds the content lies
// outside the database, so only the change stamps are written and `fileName` is not looked at.
bool UpdateDocumentContentFromFile(THLDialogOwner owner, const std::string& documentNr, const std::string& fileName,
                                   THLADConnection* connection) {
    THLADConnection* c = RequireConnection(connection);
    const THLDBParams key = Params({{"document_nr", documentNr}});
    THLDBQueryPtr q = HLDBOpenSql(c, "select type from documents where document_nr = :document_nr", key, true);
    if (!q || q->IsEmpty()) return false;
    const bool stored = IsStoredKind(q->FieldByName("type").AsInteger());
    THLDBParams p = key;
    p.Add("lastchangeby_nr", Variant(ActingUser(c)));
    // `LastChange` comes first because the pieces appended to it begin with a comma.
    std::string assignments = "LastChange = :utcnow" + LastChangeByAssignment(c);
    if (stored) {
        if (!FileExists(fileName)) {
            if (OnMainThread())
                HLShowErrorMessageOnForm(owner, Format(kNotFound, fileName), kNotFoundCaption);
            else
                LogMessage(kNotFoundCaption, Format(kNotFound, fileName));
            return false;
        }
        p.SetBytes("filecontent", CompressedContent(fileName));
        p.Add("filesize", Variant(static_cast<std::int64_t>(static_cast<std::int32_t>(GetFileSize64(fileName)))));
        assignments += ", filecontent = :filecontent, filesize = :filesize";
    }
    return Exec(c, "update documents set " + assignments + " where document_nr = :document_nr", p);
}

// --- record changes ------------------------------------------------------------------------------------------------
namespace {

// Sets the assignments on the document's row with the change stamps; false for an empty number.
bool UpdateDocument(const std::string& documentNr, const std::string& assignments, THLDBParams p,
                    THLADConnection* connection) {
    // `assignments` goes into the statement as SQL text, so it may hold only fixed text with
    // parameter names; the callers below pass their values in `p`. That is taken by value, so the
    // parameters added here do not reach the caller's copy.
    if (documentNr.empty()) return false;
    THLADConnection* c = RequireConnection(connection);
    p.Add("document_nr", Variant(documentNr));
    p.Add("lastchangeby_nr", Variant(ActingUser(c)));
    return Exec(c,
                "update documents set " + assignments + ", LastChange = :utcnow" + LastChangeByAssignment(c) +
                    " where document_nr = :document_nr",
                p);
}

} // namespace

bool RenameDocument(const std::string& documentNr, const std::string& title, THLADConnection* connection) {
    // The test trims but the stored title does not: a title of blanks is refused, while " Plan"
    // keeps its leading blank.
    if (Trim(title).empty()) return false;
    return UpdateDocument(documentNr, "title = :title", Params({{"title", Utf8Copy(title, 1, kTitleLength)}}),
                          connection);
}

// Cancelled links are ignored. An empty result is what makes AssignDocumentToProject insert a new
// row instead of updating one.
std::string GetDocumentProjectNr(const std::string& documentNr, THLADConnection* connection) {
    if (HLCheckGuidEmpty(documentNr)) return std::string();
    return ReadText(RequireConnection(connection),
                    "select documentproject_nr from documentprojects where document_nr = :document_nr and storniert is "
                    "null",
                    Params({{"document_nr", documentNr}}));
}

bool CheckOutDocument(const std::string& documentNr, THLADConnection* connection) {
    // Tested here as well as in UpdateDocument, because RequireConnection runs first and would
    // raise for an empty number when there is no connection.
    if (documentNr.empty()) return false;
    THLDBParams p;
    p.Add("state", Variant(static_cast<std::int64_t>(dsCheckedOut)));
    p.Add("checkedoutby_nr", Variant(ActingUser(RequireConnection(connection))));
    return UpdateDocument(documentNr, "state = :state, CheckedOutBy_Nr = :checkedoutby_nr, CheckedOutDate = :now", p,
                          connection);
}

// Clears the user and the time together with the state, so the three columns that CheckOutDocument
// sets stay consistent.
bool CheckInDocument(const std::string& documentNr, THLADConnection* connection) {
    THLDBParams p;
    p.Add("state", Variant(static_cast<std::int64_t>(dsCheckedIn)));
    return UpdateDocument(documentNr, "state = :state, CheckedOutBy_Nr = null, CheckedOutDate = null", p, connection);
}

// Takes the number of the link, not of the document, and cancels more than the link: the document
// itself and its rows in `documentlinks` go with it, in one transaction.
bool RemoveDocumentFromProject(const std::string& documentProjectNr, bool ask, THLADConnection* connection,
                               THLDialogOwner owner) {
    if (documentProjectNr.empty()) return false;
    if (ask && !ConfirmRemove(owner)) return false;
    THLADConnection* c = RequireConnection(connection);
    const std::string documentNr =
        ReadText(c, "select document_nr from documentprojects where documentproject_nr = :documentproject_nr",
                 Params({{"documentproject_nr", documentProjectNr}}));
    if (documentNr.empty()) return false;
    const THLDBParams document = Params({{"document_nr", documentNr}, {"storniertvon_nr", ActingUser(c)}});
    TDocumentTransaction transaction(c);
    // The chain stops at the first statement that fails; Commit is then skipped and the destructor
    // rolls back the earlier ones. The `storniert is null` conditions keep the time and user of a
    // cancellation made before.
    const bool ok =
        Exec(c,
             "update documentprojects set storniert = :now, LastChange = :utcnow where documentproject_nr = "
             ":documentproject_nr and storniert is null",
             Params({{"documentproject_nr", documentProjectNr}})) &&
        Exec(c,
             "update documents set storniert = :now, LastChange = :utcnow, storniertvon_nr = :storniertvon_nr where "
             "document_nr = :document_nr and storniert is null",
             document) &&
        Exec(c,
             "update documentlinks set storniert = :now, LastChange = :utcnow where document_nr = :document_nr and "
             "storniert is null",
             document);
    if (ok) transaction.Commit();
    return ok;
}

} // namespace hl
