#pragma once
// Documents and tasks made from files without the document dialog: adding files (or folders) as documents with the
// values the dialog would give, a task from a file dropped on the task list with the file as its document, and the
// removal of a MIME part header from a stored e-mail. On the caller's connection for an explicit acting user;
// questions and messages go through the interaction interface on the context's owner form.
#include "core/HLIncludesEnums.h"
#include "model/HLFuncsProjectOps.h"

#include <string>
#include <vector>

namespace hl {

// The document kind of a storage mode of the system settings: 1 a copy in the central folder, 2 a copy in the
// project-structure folder, any other the file stored in the database (read-only).
THLDocumentType HLDocumentTypeOfStorageMode(int storageMode);

// What the document dialog would give.
struct THLDocumentAddRequest {
    std::vector<std::string> Files; // files, or folders with AddFolder; none: asked for one
    bool AddFolder = false;
    std::string ClientNr, ProjectNr, TodoNr, DocumentFolderNr, Title;
    THLDocumentType DocumentType = dtDatabase;
    std::string TableName, ObjectNr; // the record the documents are attached to instead
};
// Adds every file of the request as a document (each one announced as new). Without files the file ("Datei
// wählen") or folder ("Verzeichnis wählen") is asked; no answer adds nothing. The new identifiers in the order of
// the files; the ones that could not be added are left out (their messages shown).
std::vector<std::string> AddDocumentsWithoutDialog(const THLOpsContext& ctx, const THLDocumentAddRequest& request);

// Makes a task of the acting user from the file (subject: the file name, of ".eml" files without the extension) in
// the project (empty: none) and stores the file as its document of the storage mode's kind in the document folder.
// The task's identifier; empty, and nothing written, when the file is missing or the task could not be written (a
// document that could not be stored leaves the task without it, its message shown).
std::string CreateTaskFromFile(const THLOpsContext& ctx, const std::string& fileName, const std::string& projectNr,
                               int storageMode, const std::string& documentFolderNr);

// Removes the MIME part header ("--" up to the first blank line) from the content of a stored document. False, and
// the document unchanged, without such a header, for a document that is not stored in the database, or when the
// content could not be stored again.
bool RemoveMimeHeaderFromDocument(const THLOpsContext& ctx, const std::string& documentNr);

} // namespace hl
