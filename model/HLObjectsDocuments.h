#pragma once
// The record pairs of the document store: the documents with their file contents, the folders they are filed in and
// the links of a document to a client, a project (with its main project) and a task; and the two operations that move
// a link to another project or to a client.
//
// A document needs a title and gets the next document number when it has none (the highest number of all rows,
// deleted ones too, plus one); a document without folder is filed in the general folder (the empty identifier).
// Deleting a document also cancels its links and its reminders. Folders need a name; links need a document and a
// project or a client. Only documents are listed; folders and links have no list.
#include "core/HLDateTime.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "model/HLObjectDB.h"

#include <cstdint>
#include <string>

namespace hl {

class THLADConnection;

// --- documents -----------------------------------------------------------------------------------------------------
struct THLDocumentData {
    std::string document_nr;
    std::string title;
    std::string filename;
    TDateTime filedate = 0;
    std::int32_t filesize = 0;
    std::int32_t documentnumber = 0;
    std::string documentfolder_nr;
    std::int32_t state = 0;
    std::int32_t securitylevel = 0;
    std::int32_t documenttype = 0;
    std::string filecontent; // the file's bytes as EncodeBytes64 text
    std::string comment;
    std::string version;
    std::string keywords;
    std::string parameter;
    std::string password;
    std::string checkedoutby_nr;
    TDateTime checkedoutdate = 0;
    bool projectglobal = false;
    bool ShowInTimepanel = false;
    HL_STAMP_MEMBERS;
    TDateTime _lastread = 0;
    static const THLRecordType& TypeInfo();
};

class THLObjectDocument : public THLRecordObject<THLDocumentData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "document"; }
};

class THLObjectDocumentDB : public THLObjectDB<THLObjectDocumentDB, THLObjectDocument> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();

protected:
    // A document number of 0 becomes the next free one.
    void BeforeWrite() override;
};

// --- document folders ----------------------------------------------------------------------------------------------
struct THLDocumentFolderData {
    std::string documentfolder_nr;
    std::string foldername;
    std::string parent_document_folder_nr;
    std::string comment;
    TDateTime datecreated = 0;
    std::string creator_nr;
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    static const THLRecordType& TypeInfo();
};

class THLObjectDocumentfolder : public THLRecordObject<THLDocumentFolderData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "documentfolder"; }
};

class THLObjectDocumentfolderDB : public THLObjectDB<THLObjectDocumentfolderDB, THLObjectDocumentfolder> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
};

// --- document links ------------------------------------------------------------------------------------------------
struct THLDocumentProjectData {
    std::string documentproject_nr;
    std::string document_nr;
    std::string project_nr;
    std::string parent_project_nr;
    std::string client_nr;
    std::string todo_nr;
    TDateTime datecreated = 0;
    std::string creator_nr;
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    static const THLRecordType& TypeInfo();
};

class THLObjectDocumentProject : public THLRecordObject<THLDocumentProjectData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "documentproject"; }
};

class THLObjectDocumentProjectDB : public THLObjectDB<THLObjectDocumentProjectDB, THLObjectDocumentProject> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();

protected:
    // 4 without a document, and 4 when neither a project nor a client is given.
    int CheckIdentifiers() override;
};

// Moves the link to the project and to the project's client (the empty identifier when the project is not found),
// away from any task. With ask the question "Wollen Sie das Dokument wirklich verschieben?" comes first (it can be
// suppressed). False for an empty target, on No, or when the statement failed (error shown).
bool MoveDocumentLinkToProject(THLDialogOwner owner, const std::string& documentprojectNr, const std::string& projectNr,
                               bool ask, THLADConnection& connection);
// Moves the link to the client, away from any project and task; otherwise as above.
bool MoveDocumentLinkToClient(THLDialogOwner owner, const std::string& documentprojectNr, const std::string& clientNr,
                              bool ask, THLADConnection& connection);

// Registers the twins "document", "documentfolder" and "documentproject".
void HLRegisterDocumentObjects();

} // namespace hl
