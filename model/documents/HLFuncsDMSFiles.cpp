// Opening, editing and moving the files of documents.
#include "model/documents/HLFuncsDMSFiles.h"

#include "core/HLException.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "model/documents/HLFuncsDMS.h"
#include "platform/HLAssociatedProgram.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace hl {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLocked = "Datei gesperrt";

// The parts of a `documents` row that decide how its file may be opened, edited or moved. Found
// stays false for an unknown or cancelled document, and the other members then keep their empty
// defaults, so callers test Found first.
struct TDocumentRow {
    bool Found = false;
    std::string FileName, Parameter, CheckedOutBy;
    int Kind = 0, State = 0;
    TDateTime FileDate = 0;
};

// Binds the identifier as :d, the name every statement here uses for its key. It holds a document
// number in most of them and a link row's number in MoveDocumentToProjectFolder, so a new
// statement has to keep the name :d.
THLDBParams Key(const std::string& nr) {
    THLDBParams p;
    p.Add("d", Variant(nr));
    return p;
}

// Null columns become an empty text or 0, so callers compare plain values. The row is a snapshot:
// after a checkout it has to be read again, as Edit does.
TDocumentRow ReadRow(THLADConnection& c, const std::string& documentNr) {
    TDocumentRow row;
    THLDBQueryPtr q = HLDBOpenSql(&c,
                                  "select filename, type, filedate, parameter, state, checkedoutby_nr from documents "
                                  "where document_nr = :d and storniert is null",
                                  Key(documentNr), true);
    q->First();
    if (q->Eof()) return row;
    auto text = [&](int i) { return q->Fields(i).IsNull() ? std::string() : q->Fields(i).AsString(); };
    row.Found = true;
    row.FileName = text(0);
    row.Kind = q->Fields(1).IsNull() ? 0 : q->Fields(1).AsInteger();
    row.FileDate = q->Fields(2).IsNull() ? 0 : q->Fields(2).AsDateTime();
    // Trimmed so that a parameter of blanks counts as none when OpenDocument builds its question.
    row.Parameter = Trim(text(3));
    row.State = q->Fields(4).IsNull() ? 0 : q->Fields(4).AsInteger();
    row.CheckedOutBy = text(5);
    return row;
}

// Templates count as stored here as well: their content is in the row, so they have to be written
// to a file before a program can open them.
bool Stored(int kind) {
    return kind == dtDatabase || kind == dtDatabaseReadOnly || kind == dtDatabaseTemplate;
}

// Looks at the last extension only and ignores its case: "Setup.EXE" counts, "setup.exe.txt" does
// not.
bool Executable(const std::string& path) {
    const std::string ext = LowerCase(fs::path(path).extension().string());
    return ext == ".exe" || ext == ".bat" || ext == ".vbs" || ext == ".cmd";
}

IHLShellOpen& Shell(const THLDocumentFileContext& ctx) {
    return ctx.Shell ? *ctx.Shell : HLShell();
}

// The same second: file systems and the database keep times at different precisions.
bool SameTime(TDateTime a, TDateTime b) {
    // TDateTime counts days, so the difference times 86400 is in seconds. It is a distance and not
    // a comparison of clock seconds: 12:00:00.7 and 12:00:01.2 are 0.5 s apart and count as the
    // same, although their seconds differ.
    return std::abs(a - b) * 86400.0 < 1.0;
}

// The one list of edited copies still being watched: Edit appends to it,
// HLStoreEditedDocumentCopies updates and shortens it. It lasts as long as the process and has no
// lock, so its users have to stay on one thread.
std::vector<THLEditedDocumentCopy>& EditedCopies() {
    static std::vector<THLEditedDocumentCopy> copies;
    return copies;
}

// Holds the callback that Edit runs after it has added a copy to the list. It is empty until
// HLSetEditedDocumentCopyKept sets it, hence the test before the call.
std::function<void()>& CopyKept() {
    static std::function<void()> kept;
    return kept;
}

// Stores the file as the document's content when its time differs from the stored one; true when stored.
bool StoreIfChanged(THLADConnection& c, THLDialogOwner owner, const std::string& documentNr, const std::string& path,
                    TDateTime stored) {
    // Read once, before the content is stored, and written as the file date below. A save that
    // happens in between then still shows as a difference at the next comparison.
    const TDateTime changed = FileDateTime(path);
    // Any difference counts, an older time too, since a program may put an older file in place of
    // the copy.
    if (SameTime(changed, stored) || !UpdateDocumentContentFromFile(owner, documentNr, path, &c)) return false;
    THLDBParams p = Key(documentNr);
    p.SetDateTime("f", changed);
    // UpdateDocumentContentFromFile leaves the file date alone, so it is set here. Without this
    // the row would keep the old date, and the next pass over the watched copies would take the
    // document for one changed elsewhere.
    HLDBExecSql(&c, "update documents set filedate = :f, lastchange = :utcnow where document_nr = :d", p, true);
    return true;
}

// The desktop's open-with choice: the programs registered for the file's type (then those for plain text), offered
// by name; the chosen one starts with the file and is not waited for.
bool OpenWith(const THLDocumentFileContext& ctx, const std::string& path) {
    std::vector<std::string> ids = HLApplicationsFor(HLFileMediaType(path));
    // Programs for the exact type stay in front; the plain text ones follow without repeats, so
    // the button order is also the order of preference.
    for (const std::string& id : HLApplicationsFor("text/plain"))
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    std::vector<std::string> captions;
    for (const std::string& id : ids) captions.push_back(HLDesktopEntryName(id));
    captions.emplace_back("Abbrechen");
    const int chosen = ids.empty()
                           ? -1
                           : HLShowButtonsDialog(Format("Mit welchem Programm soll die Datei\r\n\r\n\"%s\"\r\n\r\n"
                                                        "geöffnet werden?",
                                                        fs::path(path).filename().string()),
                                                 "Öffnen mit", "icoQuestion", captions, 0, std::string(), 0, true,
                                                 std::string(), ctx.Owner);
    // Button numbers match positions in ids, and "Abbrechen" comes after the last program: with
    // two programs 0 and 1 start one, 2 cancels. Cancelling is silent; only an empty program list
    // shows the error.
    if (chosen < 0 || chosen >= static_cast<int>(ids.size())) {
        if (ids.empty())
            HLShowErrorMessageOnForm(ctx.Owner, "\"" + path + "\"\r\rDie Datei kann nicht geöffnet werden.");
        return false;
    }
    const std::vector<std::string> argv = HLDesktopEntryCommandFor(ids[static_cast<std::size_t>(chosen)], path);
    const THLProcessResult run = ctx.Editor(argv, 0);
    if (run.Started) return true;
    HLShowErrorMessageOnForm(ctx.Owner, "\"" + path + "\"\r\rDie Datei kann nicht geöffnet werden.");
    return false;
}

// Takes the row by value because a checkout replaces it. True means that the editor was started,
// not that anything was stored; path has to be a private copy, as it may be deleted here.
bool Edit(const THLDocumentFileContext& ctx, const std::string& documentNr, TDocumentRow row, const std::string& path) {
    THLADConnection& c = ctx.Connection;
    // The offer to check out is made only when neither the state nor a holder says that the
    // document is taken. A state of checked out without a holder falls through to the refusal
    // below.
    if (row.State != dsCheckedOut && row.CheckedOutBy.empty()) {
        if (!HLShowQuestionOnForm(ctx.Owner,
                                  "Sie müssen die Datei erst auschecken bevor Sie sie bearbeiten können.\r\n\r\nWollen "
                                  "Sie die Datei nun auschecken?",
                                  kLocked))
            return false;
        // The checkout records the connection's acting user, while the next test compares with
        // ctx.User, so both have to be the same user. If the checkout fails the old row stays, its
        // holder is still empty and the edit is refused.
        if (CheckOutDocument(documentNr, &c)) row = ReadRow(c, documentNr);
    }
    if (row.CheckedOutBy != ctx.User.UserNr) {
        HLShowErrorMessageOnForm(ctx.Owner,
                                 Format("Diese Datei wurde bereits von Mitarbeiter \"%s\" ausgecheckt und kann "
                                        "derzeit nicht bearbeitet werden.",
                                        HLGetUsername(ctx.User, row.CheckedOutBy, false, false, true, &c)),
                                 kLocked);
        return false;
    }
    // The configured program, else the one the desktop associates with the file's type; run with the file as
    // its argument (no shell) and waited for.
    const std::vector<std::string> argv = ctx.EditorProgram.empty() ? HLAssociatedProgramCommand(path)
                                                                    : std::vector<std::string>{ctx.EditorProgram, path};
    std::error_code ec;
    // The editor has to be able to save into the copy. A failure is ignored and the editor is
    // started anyway.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
    THLProcessResult run;
    // With no program known nothing is run, and the default result counts as not started, so both
    // cases end in the same error message.
    if (!argv.empty()) run = ctx.Editor(argv, HLDocumentEditWaitMs);
    if (!run.Started) {
        // No program has seen the copy, so it holds nothing worth keeping.
        fs::remove(path, ec);
        HLShowErrorMessageOnForm(ctx.Owner, "\"" + path + "\"\r\rDie Datei kann nicht geöffnet werden.");
        return false;
    }
    const bool changed = StoreIfChanged(c, ctx.Owner, documentNr, path, row.FileDate);
    // A program that ended after the file changed has closed it. One that is still running, or that ended with the
    // file untouched (it may have handed the file to a running instance), may still have it open: the copy stays
    // and is stored again whenever it changes.
    if (run.Finished && changed)
        fs::remove(path, ec);
    else {
        // a copy that may still change outlives the program, as the program may end before it is stored
        KeepPrivateTempFile(path);
        // The file's present time becomes the mark for later comparisons. After a successful store
        // it equals the document's file date, so a later difference on the file side means a new
        // edit, and one on the database side a change from elsewhere.
        EditedCopies().push_back({documentNr, path, FileDateTime(path)});
        // Called after the entry is in the list, so that the callback already finds it through
        // HLEditedDocumentCopies.
        if (CopyKept()) CopyKept()();
    }
    return true;
}

} // namespace

// Gives the live list, not a copy: a later edit or storing pass can add or erase entries, so
// iterators and element references must not be kept across those calls.
const std::vector<THLEditedDocumentCopy>& HLEditedDocumentCopies() {
    return EditedCopies();
}

// One pass over the watched copies, meant to be repeated; returns how many were stored. A copy
// leaves the list when its file is gone, its document no longer exists or the user declines to
// overwrite; unchanged copies stay for the next pass.
int HLStoreEditedDocumentCopies(const THLDocumentFileContext& ctx) {
    int stored = 0;
    std::error_code ec;
    std::vector<THLEditedDocumentCopy>& copies = EditedCopies();
    // The iterator advances only at the end of the body, because erase already returns the next
    // entry.
    for (auto it = copies.begin(); it != copies.end();) {
        if (!fs::exists(it->Path, ec)) {
            it = copies.erase(it); // the program or the user removed it
            continue;
        }
        // Stored meanwhile from elsewhere, or no longer checked out by the user (checked in, or taken over):
        // storing the copy would overwrite that, so the user decides; declined, the copy is no longer watched.
        if (!SameTime(FileDateTime(it->Path), it->StoredDate)) {
            const TDocumentRow row = ReadRow(ctx.Connection, it->DocumentNr);
            // Example: marked 10:00, copy saved 10:05. If the document still says 10:00 and the
            // user holds it, the copy is stored without a question; if it says 10:03, someone
            // stored in between and the user is asked.
            const bool conflict =
                row.Found && (!SameTime(row.FileDate, it->StoredDate) || row.CheckedOutBy != ctx.User.UserNr);
            // A cancelled or unknown document has nothing to overwrite, so its copy is dropped
            // from the list without a question.
            if (!row.Found ||
                (conflict &&
                 !HLShowQuestionOnForm(ctx.Owner,
                                       Format("Das Dokument \"%s\" wurde inzwischen geändert oder ist nicht mehr "
                                              "von Ihnen ausgecheckt.\r\n\r\nSoll es mit der bearbeiteten Datei "
                                              "überschrieben werden?",
                                              fs::path(it->Path).filename().string()),
                                       "Dokument geändert"))) {
                it = copies.erase(it);
                continue;
            }
        }
        if (StoreIfChanged(ctx.Connection, ctx.Owner, it->DocumentNr, it->Path, it->StoredDate)) {
            // Moves the mark to the time just stored. Left at the old value, the next pass would
            // see both the file and the document differ from it and ask about a conflict with the
            // user's own save.
            it->StoredDate = FileDateTime(it->Path);
            ++stored;
        }
        ++it;
    }
    return stored;
}

// There is one callback; a new one replaces the last, and an empty function turns the notice off.
void HLSetEditedDocumentCopyKept(std::function<void()> kept) {
    CopyKept() = std::move(kept);
}

// Has the form in which ctx.Editor is called: Edit passes HLDocumentEditWaitMs to wait for the
// program, OpenWith passes 0. What the program prints is dropped.
THLProcessResult HLRunDocumentEditor(const std::vector<std::string>& argv, int timeoutMs) {
    return HLRunProcess(argv, timeoutMs, THLProcessOutput::Discard);
}

// Follows the desktop's trash layout: the file goes to "files", and a note of its origin and
// deletion time goes under the same name to "info", which lets the desktop restore it. False for a
// missing file or a failed step.
bool HLMoveFileToTrash(const std::string& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return false;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An empty XDG_DATA_HOME counts as unset. Then ".local/share" below HOME is used, and below
    // /tmp when HOME is unset too.
    const fs::path base = dataHome && *dataHome ? fs::path(dataHome) : fs::path(home ? home : "/tmp") / ".local/share";
    const fs::path trash = base / "Trash";
    fs::create_directories(trash / "files", ec);
    fs::create_directories(trash / "info", ec);
    std::string name = fs::path(file).filename().string();
    // A name has to be free in both folders, or an older entry or its note would be overwritten.
    // With "report.pdf" taken the next tries are "report.2.pdf" and "report.3.pdf".
    for (int n = 2; fs::exists(trash / "files" / name, ec) || fs::exists(trash / "info" / (name + ".trashinfo"), ec);
         ++n)
        name = fs::path(file).stem().string() + "." + std::to_string(n) + fs::path(file).extension().string();
    {
        // The note is written before the file is moved: when writing it fails, the function
        // returns with the file still in its place. The block closes the note before the move.
        std::ofstream info(trash / "info" / (name + ".trashinfo"));
        info << "[Trash Info]\nPath=" << fs::absolute(file, ec).string()
             << "\nDeletionDate=" << FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", Now()) << "\n";
        if (!info) return false;
    }
    fs::rename(file, trash / "files" / name, ec);
    // A rename cannot cross file systems, so a trash on another one gets a copy and the original
    // is then deleted. ec holds the result of the last step tried, so a failed delete also gives
    // false.
    if (ec) {
        fs::copy_file(file, trash / "files" / name, ec);
        if (!ec) fs::remove(file, ec);
    }
    return !ec;
}

// Links are opened where they lie, stored kinds as a private copy written first. Editing with
// write-back exists only for dtDatabase; with any other kind the edit flag has no effect and the
// file is just opened.
bool OpenDocument(const THLDocumentFileContext& ctx, const std::string& documentNr, bool edit, bool openWith) {
    if (!HLIsStrictGUID(documentNr)) return false;
    THLADConnection& c = ctx.Connection;
    TDocumentRow row = ReadRow(c, documentNr);
    if (!row.Found) return false;
    std::string path;
    if (!Stored(row.Kind)) {
        path = row.FileName;
        std::error_code ec;
        // The central folder may have moved since the link was written. Only the file name is kept
        // and looked up in the folder now set: "/old/a.pdf" with "/srv/dms" gives
        // "/srv/dms/a.pdf". This holds for dtLinkServer alone, whose files lie directly in that
        // folder.
        if (row.Kind == dtLinkServer && !fs::exists(path, ec) && !ctx.Sys.DMSServerPath.empty()) {
            const std::string moved = (fs::path(ctx.Sys.DMSServerPath) / fs::path(path).filename()).string();
            if (fs::exists(moved, ec)) {
                if (HLShowQuestionOnForm(
                        ctx.Owner,
                        Format("Die Datei\r\n\"%s\"\r\nwurde umgezogen nach\r\n\"%s\"\r\nsoll der Pfad "
                               "in der Datenbank angepasst werden?",
                               path, moved),
                        "Geänderter Serverpfad")) {
                    THLDBParams p = Key(documentNr);
                    p.Add("f", Variant(moved));
                    HLDBExecSql(&c, "update documents set filename = :f, lastchange = :utcnow where document_nr = :d",
                                p, true);
                }
                // The file found is opened even when the user declines to change the stored path;
                // the question then comes again next time.
                path = moved;
            }
        }
    } else {
        path = SaveDocumentToFile(documentNr, std::string(), false, ctx.Owner, &c);
        if (path.empty()) return false;
    }
    // Asked after the path is final, so that the user confirms the file that will really be
    // opened, and before both editing and opening.
    if (Executable(path) &&
        !HLShowQuestionOnForm(ctx.Owner,
                              Format("Wollen Sie wirklich die ausführbare Datei\r\n\r\n\"%s\"\r\n\r\naufrufen?",
                                     row.Parameter.empty() ? path : path + " " + row.Parameter),
                              "Programm aufrufen"))
        return false;
    if (edit && row.Kind == dtDatabase) return Edit(ctx, documentNr, row, path);
    std::error_code ec;
    // Changes to this copy are not written back, so it is made read-only and the user's program
    // can't save into it unnoticed. Linked files keep their permissions, as they are the
    // originals.
    if (Stored(row.Kind))
        fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove, ec);
    if (!fs::exists(fs::path(path).parent_path(), ec)) {
        HLShowErrorMessageOnForm(ctx.Owner, Format("Datei\r\r%s\r\rnicht gefunden.", path));
        return false;
    }
    if (openWith) return OpenWith(ctx, path);
    if (Shell(ctx).Open(path)) return true;
    HLShowErrorMessageOnForm(ctx.Owner, "\"" + path + "\"\r\rDie Datei kann nicht geöffnet werden.");
    return false;
}

// Writes the file to the target first, then puts a linked original into the bin, then points the
// row to the target with its new kind. store is the folder the target must not leave; empty means
// folder itself.
bool MoveDocumentToFolder(const THLDocumentFileContext& ctx, const std::string& documentNr, const std::string& folder,
                          int newKind, const std::string& store) {
    if (!HLIsStrictGUID(documentNr) || folder.empty()) return false;
    THLADConnection& c = ctx.Connection;
    const TDocumentRow row = ReadRow(c, documentNr);
    if (!row.Found) return false;
    // Stored kinds hold a bare name and links a full path; the last part serves both, so
    // "/old/a.pdf" moved to "/srv/dms" becomes "/srv/dms/a.pdf".
    const fs::path name = fs::path(row.FileName).filename();
    const std::string target = (fs::path(folder) / name).string();
    // nothing is made or written unless the file lands inside the store under a name of its own
    if (name.empty() || name == "." || name == ".." || !HLPathLiesInFolder(store.empty() ? folder : store, target)) {
        HLShowErrorMessageOnForm(ctx.Owner, Format("Der Zielort\r\n\r\n\"%s\"\r\n\r\nliegt außerhalb der Ablage. "
                                                   "Die Datei wird nicht verschoben.",
                                                   target));
        return false;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return false;
    // Also asked when the link already points to the target, as that file exists too.
    if (fs::exists(target, ec) &&
        !HLShowWarningQuestion(
            Format("Es existiert bereits eine Datei mit diesem Namen am Zielort.\r\n\r\n\"%s\"\r\n\r\n"
                   "Wollen Sie die Datei am Zielort überschreiben?",
                   target),
            std::string(), std::string(), 0, ctx.Owner))
        return false;
    const std::string written = SaveDocumentToFile(documentNr, target, false, ctx.Owner, &c);
    // The old file is touched only after the new one is known to exist.
    if (written.empty() || !fs::exists(target, ec)) return false;
    // Only links have a file of their own to clear away. The bare name of a stored kind would be
    // looked up in the current directory and could hit an unrelated file. A link that already
    // points to the target is left alone, or its only file would be thrown away.
    const bool linked = row.Kind == dtLink || row.Kind == dtLinkServer || row.Kind == dtLinkServerHierarchic;
    if (linked && !SameText(row.FileName, target) && fs::exists(row.FileName, ec)) {
        ctx.RecycleBin(row.FileName);
    }
    THLDBParams p = Key(documentNr);
    p.Add("f", Variant(target));
    p.Add("k", Variant(newKind));
    p.Add("w", Variant(ctx.User.UserNr));
    // The content is cleared in the same statement that changes the kind, so a row never claims to
    // be a link while it still carries the file.
    const bool ok = HLDBExecSql(&c,
                                "update documents set filename = :f, type = :k, filecontent = null, lastchange = "
                                ":utcnow, lastchangeby_nr = :w where document_nr = :d",
                                p, true);
    if (ok) HLItemChanged(hlitDocument, hlicsUpdateAndKeepSelection, documentNr);
    return ok;
}

bool MoveDocumentToCentralFolder(const THLDocumentFileContext& ctx, const std::string& documentNr) {
    // Without a central folder in the settings the empty path makes MoveDocumentToFolder answer
    // false. No store is given, so the folder is its own limit.
    return MoveDocumentToFolder(ctx, documentNr, ctx.Sys.DMSServerPath, dtLinkServer);
}

// Takes the target from the document's live link row: its client, project and task give the
// folder. A document without such a row is not moved.
bool MoveDocumentToProjectFolder(const THLDocumentFileContext& ctx, const std::string& documentNr) {
    if (!HLIsStrictGUID(documentNr)) return false;
    THLADConnection& c = ctx.Connection;
    const std::string link = GetDocumentProjectNr(documentNr, &c);
    if (link.empty()) return false;
    THLDBQueryPtr q = HLDBOpenSql(&c,
                                  "select client_nr, project_nr, todo_nr from documentprojects where "
                                  "documentproject_nr = :d",
                                  Key(link), true);
    q->First();
    if (q->Eof()) return false;
    // A null identifier becomes an empty text, which BuildDocumentFolderPath treats as unset and
    // leaves out of the path.
    auto text = [&](int i) { return q->Fields(i).IsNull() ? std::string() : q->Fields(i).AsString(); };
    const std::string folder = BuildDocumentFolderPath(ctx.Sys.DMSServerPathHierarchie, text(0), text(1), text(2), &c);
    // The limit is the base of the whole structure rather than the computed folder, so a level
    // below the base that links elsewhere is noticed.
    return MoveDocumentToFolder(ctx, documentNr, folder, dtLinkServerHierarchic, ctx.Sys.DMSServerPathHierarchie);
}

// Length of a mail part's head, counting the boundary line, the headers and the blank line, or 0
// when the bytes don't begin with one. Line ends have to be CR LF; with bare LF the result is 0.
std::size_t HLMessagePartHeadLength(std::string_view bytes) {
    const std::size_t blank = bytes.find("\r\n\r\n");
    if (blank == std::string_view::npos || !bytes.starts_with("--")) return 0;
    const auto name = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    };
    // Always found, since the blank line itself begins with CR LF, and at least 2, since the bytes
    // begin with "--". The length line - 2 below therefore can't wrap around.
    std::size_t line = bytes.find("\r\n");
    // the boundary line: "--" and the boundary, without blanks or control characters
    const std::string_view boundary = bytes.substr(2, line - 2);
    if (boundary.empty() || boundary.size() > 70) return 0;
    for (const char c : boundary)
        if (static_cast<unsigned char>(c) <= ' ' || c == 127) return 0;
    // then only "Name: value" lines up to the blank line, one of them a "Content-" header
    bool content = false;
    // Each round moves from one line end to the next and stops exactly at blank. The first double
    // CR LF is at blank, so no header before it is empty and end never passes it.
    while (line < blank) {
        const std::size_t start = line + 2;
        const std::size_t end = bytes.find("\r\n", start);
        const std::string_view header = bytes.substr(start, end - start);
        const std::size_t colon = header.find(':');
        if (colon == 0 || colon == std::string_view::npos) return 0;
        for (std::size_t i = 0; i < colon; ++i)
            if (!name(header[i])) return 0;
        // A colon beyond position 8 asks for at least one character after "content-":
        // "Content-Type:" counts, "Content-:" does not.
        content = content || (colon > 8 && SameText(header.substr(0, 8), "content-"));
        line = end;
    }
    // For "--abc", "Content-Type: text/plain", a blank line and "Hello" the first line ends at 5
    // and the header at 31, so the result is 35, the position of the "H".
    return content ? blank + 4 : 0;
}

// Writes the document to a private copy, cuts a mail part's head off and stores the rest as the
// new content. True only when something was cut and stored; a document without such a head is left
// as it is.
bool HLRepairSyncedDocumentFile(const THLDocumentFileContext& ctx, const std::string& documentNr) {
    if (!HLIsStrictGUID(documentNr)) return false;
    // No target is given, so links give an empty path and end here; their files are not altered.
    const std::string copy = SaveDocumentToFile(documentNr, std::string(), false, ctx.Owner, &ctx.Connection);
    if (copy.empty()) return false;
    // Deletes the copy on every way out, also when an exception passes through.
    struct TRemove {
        std::string File;
        ~TRemove() {
            std::error_code ec;
            std::filesystem::remove(File, ec);
        }
    } removeCopy{copy};
    std::string bytes;
    {
        std::ifstream in(copy, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // only a stored mail part: a file that merely begins with "--" (a script, a text) keeps what it is
    const std::size_t head = HLMessagePartHeadLength(bytes);
    // Stops before anything is written, so an unaffected document gets no new change stamp.
    if (head == 0) return false;
    std::error_code ec;
    std::filesystem::permissions(copy, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, ec);
    {
        // The block ends before the copy is stored: closing the stream writes out its buffer,
        // without which the end of the file could be missing from the content read back.
        std::ofstream out(copy, std::ios::binary | std::ios::trunc);
        // head is at most the size of the bytes, so the length can't wrap; a part without a body
        // leaves an empty file.
        out.write(bytes.data() + head, static_cast<std::streamsize>(bytes.size() - head));
        if (!out) return false;
    }
    return UpdateDocumentContentFromFile(ctx.Owner, documentNr, copy, &ctx.Connection);
}

} // namespace hl
