// Documents and tasks made from files without the document dialog.
#include "model/documents/HLFuncsDMSImport.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLObjectsProjects.h"
#include "model/documents/HLFuncsDMS.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace hl {

namespace {

// A file of the temporary folder, deleted when the scope ends.
class TTempFile {
public:
    // Only the path is made here; the file itself comes into being when something is written to
    // it. The GUID in the name keeps two calls that run at the same time from sharing a file;
    // substr(1, 36) skips its first character and takes the next 36.
    explicit TTempFile(const std::string& extension)
        : fPath((std::filesystem::path(GetTempDir()) / ("hlmime_" + CreateGUIDString().substr(1, 36) + extension))
                    .string()) {}
    ~TTempFile() {
        // The error_code overload keeps the destructor from throwing, and a file that was never
        // written is simply not there to remove.
        std::error_code ignored;
        std::filesystem::remove(fPath, ignored);
    }
    // A copy would hold the same path, and the first of the two to go would delete the file under
    // the other.
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;
    const std::string& Path() const { return fPath; }

private:
    std::string fPath;
};

// Replaces whatever the string held. An empty file gives true with an empty string, so callers
// have to check the content themselves.
bool ReadBytes(const std::string& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteBytes(const std::string& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the state is tested flushes the buffer, so a full disk counts as a failure
    // instead of passing unnoticed.
    out.close();
    return static_cast<bool>(out);
}

} // namespace

THLDocumentType HLDocumentTypeOfStorageMode(int storageMode) {
    switch (storageMode) {
    case 1:
        return dtLinkServer;
    case 2:
        return dtLinkServerHierarchic;
    default:
        return dtDatabaseReadOnly;
    }
}

std::vector<std::string> AddDocumentsWithoutDialog(const THLOpsContext& ctx, const THLDocumentAddRequest& r) {
    // A copy, because the request is const and a path the user enters may have to be added.
    std::vector<std::string> files = r.Files;
    if (files.empty()) {
        std::string chosen;
        if (!HLShowInputDialogOnForm(ctx.Owner, r.AddFolder ? "Verzeichnis wählen" : "Datei wählen",
                                     r.AddFolder ? "Verzeichnis" : "Datei", chosen, false, 0) ||
            Trim(chosen).empty())
            return {};
        // Cancelling and a blank answer have both returned by now, so exactly one trimmed path
        // goes on.
        files.push_back(Trim(chosen));
    }
    std::vector<std::string> added;
    for (const std::string& file : files) {
        // With AddFolder the requested DocumentType is ignored and the folder is always added as a
        // link.
        const std::string nr = AddDocumentFromFile(file, r.Title, r.ClientNr, r.ProjectNr, r.TodoNr, r.DocumentFolderNr,
                                                   ctx.User.UserNr, r.AddFolder ? dtLink : r.DocumentType, &ctx.Sys,
                                                   r.TableName, r.ObjectNr, &ctx.Connection);
        // A failed file does not stop the loop. The result can therefore be shorter than the
        // input: of three files with the second failing, two numbers come back, so positions must
        // not be matched to the files.
        if (!nr.empty()) added.push_back(nr);
    }
    return added;
}

std::string CreateTaskFromFile(const THLOpsContext& ctx, const std::string& fileName, const std::string& projectNr,
                               int storageMode, const std::string& documentFolderNr) {
    // An empty project number is allowed and means no project; a malformed one ends the call
    // without a message.
    if (!projectNr.empty() && !HLIsStrictGUID(projectNr)) return std::string();
    if (!FileExists(fileName)) {
        HLShowErrorMessageOnForm(ctx.Owner, Format("Datei \"%s\" nicht gefunden.", fileName));
        return std::string();
    }
    std::string subject = ExtractFileName(fileName);
    // The comparison is made in lower case, so "Offer.EML" becomes "Offer" and "a.b.eml" becomes
    // "a.b", while "plan.pdf" keeps its extension.
    if (LowerCase(std::filesystem::path(subject).extension().string()) == ".eml")
        subject = std::filesystem::path(subject).stem().string();
    THLUserRequest request(ctx.User, ctx.Connection, &ctx.Sys);
    THLObjectTaskDB task(request);
    THLTaskData& d = task.fields;
    // The number is set before the write because the document below is attached to it and the
    // caller gets it back.
    d.todo_nr = CreateGUIDString();
    d.subject = subject;
    d.user_nr = ctx.User.UserNr;
    d.creator_nr = ctx.User.UserNr;
    d.project_nr = projectNr;
    // The task is written first, so a failure here leaves no document pointing to a task that does
    // not exist.
    if (task.WriteToDB(true) != 0) return std::string();
    const std::string clientNr =
        HLCheckGuidNotEmpty(projectNr) ? HLGetClientNrFromProject(projectNr, &ctx.Connection) : std::string();
    AddDocumentFromFile(fileName, subject, clientNr, projectNr, d.todo_nr, documentFolderNr, ctx.User.UserNr,
                        HLDocumentTypeOfStorageMode(storageMode), &ctx.Sys, std::string(), std::string(),
                        &ctx.Connection);
    return d.todo_nr;
}

bool RemoveMimeHeaderFromDocument(const THLOpsContext& ctx, const std::string& documentNr) {
    if (!HLIsStrictGUID(documentNr)) return false;
    THLDBParams p;
    p.Add("d", Variant(documentNr));
    // The fallback -1 matches neither stored kind, so an unknown or cancelled document ends at the
    // check below.
    const int kind = HLDBOpenSQLFieldValue(&ctx.Connection,
                                           "select type from documents where document_nr = :d and storniert is null", p,
                                           std::string(), -1, true);
    // Only a stored content can be written again; a linked file is the user's own and stays as it is.
    if (kind != dtDatabase && kind != dtDatabaseReadOnly) return false;
    // Has to live until the content has been stored again from it; each return after this point
    // deletes it.
    TTempFile temp(".eml");
    const std::string saved = SaveDocumentToFile(documentNr, temp.Path(), false, ctx.Owner, &ctx.Connection);
    std::string bytes;
    // Comparing from position 0 is also valid for content shorter than two bytes, which just does
    // not match.
    if (saved.empty() || !ReadBytes(saved, bytes) || bytes.compare(0, 2, "--") != 0) return false;
    const std::size_t blank = bytes.find("\r\n\r\n", 2);
    if (blank == std::string::npos) return false;
    // Cuts the header together with its blank line. In "--b\r\nA: 1\r\n\r\nHi" the blank line is
    // found at 9, so the content from 13 on, "Hi", remains. A document with nothing after the
    // blank line becomes empty.
    if (!WriteBytes(saved, bytes.substr(blank + 4))) return false;
    return UpdateDocumentContentFromFile(ctx.Owner, documentNr, saved, &ctx.Connection);
}

} // namespace hl
