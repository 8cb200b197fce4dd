#pragma once
// Adding documents to a client, project or task (or to one record of any table) from files: through the document
// dialog when the program has set its opener, else stored directly into the database. The files are always copied
// (their content goes into the document or the dialog decides the kind); the user's files stay where they are.
#include "core/HLIncludesEnums.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

// What a new document starts with.
struct THLDocumentPresets {
    std::string Client_Nr, Project_Nr, Todo_Nr;
    std::string Tablename, Object_Nr; // documents of one record of any table
    std::string DocumentFolder_Nr;    // empty: the general folder
    std::string Title;                // empty: the file's name
    std::string Parameter;
    THLDocumentType DocumentType = dtLink;
    bool TypeFixed = false;
    bool LinksAllowed = true;
    bool AddFolder = false; // the dialog asks for a folder instead of a file
};

// The document dialog, preset with the file (empty: the dialog asks for one): the new document's number, empty
// when the user cancelled.
using THLDocumentDialogOpener =
    std::function<std::string(const std::string& fileName, const THLDocumentPresets& presets)>;
void HLSetDocumentDialogOpener(THLDocumentDialogOpener opener);
bool HLHasDocumentDialogOpener();

// Adds the files as documents with the presets and answers the numbers of the documents added, in order. With the
// dialog opener each file goes through the dialog and a cancelled dialog skips the remaining files; without it
// each file is stored in the database as an editable document (a copy of its content). A file that cannot be
// stored is reported by the store and skipped.
std::vector<std::string> HLAddFilesAsDocuments(const std::vector<std::string>& files, const THLDocumentPresets& presets,
                                               THLADConnection* connection = nullptr);

// A new document through the dialog (it asks for the file); empty without the dialog opener or when cancelled.
std::string HLNewDocument(const THLDocumentPresets& presets);

// The program the desktop associates with the file (or with plain text) started with it and waited for; false when
// there is none or it could not be started.
bool HLEditTextFile(const std::string& file);
// A text becomes a document: it is written to a new file of the user's own in the temporary folder (prefix, a unique
// part, ".txt"), the editor edits it (empty: HLEditTextFile), then add stores the file with the presets
// (links not allowed, the kind fixed to a stored one). The file is removed in every case. The new document's
// number; empty when the file could not be written, no program could be started or add stored nothing.
using THLDocumentFileAdd = std::function<std::string(const std::string& fileName, const THLDocumentPresets& presets)>;
using THLTextEditorRunner = std::function<bool(const std::string& file)>;
std::string HLAddTextAsDocument(const std::string& text, const std::string& prefix, THLDocumentPresets presets,
                                const THLDocumentFileAdd& add, const THLTextEditorRunner& editor = {});

// Mails as documents: a mail file (".eml" or ".msg", any case); the kind of a mail's document by the system setting
// of the mail import (0 stored read-only, 1 on the document server, 2 in the project structure on the server); the
// folder "E-Mails".
bool HLIsMailFile(const std::string& path);
THLDocumentType HLEmailDocumentType(int importMode);
// A dropped message's bytes in a new file of the user's own in the temporary folder: "email_", the first 40
// characters of the subject made a valid file name, "_", a unique part and ".eml". Empty when it could not be
// written.
std::string HLWriteMessageToTempFile(const std::string& bytes, const std::string& subject);

// The presets of a project's or a client's documents.
THLDocumentPresets HLDocumentPresetsFor(const std::string& client_nr, const std::string& project_nr,
                                        const std::string& todo_nr = std::string());

} // namespace hl
