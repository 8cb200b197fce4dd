/*
 * Maps three records (documents, folders and document links) to their database columns and gives
 * the shared THLObjectDB code one static pair definition for each. Rules that such a definition
 * does not hold sit in overrides: a document draws its number in BeforeWrite, and a link is
 * checked for a project or client in CheckIdentifiers. The two move functions work without a
 * record object: they ask the user if wanted, settle the new project and client, and update the
 * link row directly through SetLinkTarget. A link object loaded before a move therefore still
 * holds the old target.
 */
#include "model/HLObjectsDocuments.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsScramble.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCore.h"
#include "funcs/HLFuncsNumbers.h"

#include <vector>

namespace hl {

namespace {

using D = THLDocumentData;
// HL_FIELD takes the column name from the member, so renaming a member changes the column too;
// documenttype uses HL_FIELD_COLUMN because its column is called "type". The fields from
// filecontent to ShowInTimepanel carry no hlfInList, which keeps the encoded file bytes out of the
// fields marked for lists.
const THLFieldDef kDocumentFields[] = {
    HL_FIELD(D, document_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(D, title, hlfInList),
    HL_FIELD(D, filename, hlfInList),
    HL_DATETIME(D, filedate, hlfInList),
    HL_FIELD(D, filesize, hlfInList),
    HL_FIELD(D, documentnumber, hlfInList),
    HL_FIELD(D, documentfolder_nr, hlfInList),
    HL_FIELD(D, state, hlfInList),
    HL_FIELD(D, securitylevel, hlfInList),
    HL_FIELD_COLUMN(D, documenttype, "type", hlfInList),
    HL_FIELD(D, filecontent),
    HL_FIELD(D, comment),
    HL_FIELD(D, version),
    HL_FIELD(D, keywords),
    HL_FIELD(D, parameter),
    HL_FIELD(D, password),
    HL_FIELD(D, checkedoutby_nr),
    HL_DATETIME(D, checkedoutdate),
    HL_FIELD(D, projectglobal),
    HL_FIELD(D, ShowInTimepanel),
    HL_STAMP_FIELDS(D),
    HL_DATETIME(D, _lastread),
};

using F = THLDocumentFolderData;
// The stamps are spelled out because this record declares its own members for them and has none
// for the user of the last change. The cancel time is stored in the column "storniert".
const THLFieldDef kDocumentFolderFields[] = {
    HL_FIELD(F, documentfolder_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(F, foldername, hlfInList),
    HL_FIELD(F, parent_document_folder_nr, hlfInList),
    HL_FIELD(F, comment),
    HL_DATETIME_COLUMN(F, datecreated, "date_created", hlfNone),
    HL_FIELD(F, creator_nr),
    HL_DATETIME(F, lastchange),
    HL_DATETIME_COLUMN(F, canceled, "storniert", hlfNone),
};

using L = THLDocumentProjectData;
const THLFieldDef kDocumentProjectFields[] = {
    HL_FIELD(L, documentproject_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(L, document_nr, hlfInList),
    HL_FIELD(L, project_nr, hlfInList),
    HL_FIELD(L, parent_project_nr, hlfInList),
    HL_FIELD(L, client_nr, hlfInList),
    HL_FIELD(L, todo_nr, hlfInList),
    HL_DATETIME_COLUMN(L, datecreated, "date_created", hlfNone),
    HL_FIELD(L, creator_nr),
    HL_DATETIME(L, lastchange),
    HL_DATETIME_COLUMN(L, canceled, "storniert", hlfNone),
};

constexpr const char* kMoveQuestion = "Wollen Sie das Dokument wirklich verschieben?";
constexpr const char* kMoveCaption = "Dokument verschieben";
// Both moves ask under this one identifier, so they count as the same question.
constexpr const char* kMoveQuestionGuid = "{4299EF71-0256-4802-854C-9CE10B7E0BB7}";

// Without ask the || stops before the dialog and the move counts as confirmed.
bool AskMove(THLDialogOwner owner, bool ask) {
    return !ask || HLShowQuestionOnForm(owner, kMoveQuestion, kMoveCaption, kMoveQuestionGuid);
}

// Points the link at the task, project and client; true when the statement ran.
bool SetLinkTarget(const std::string& documentprojectNr, const std::string& projectNr, const std::string& clientNr,
                   THLADConnection& connection) {
    THLDBParams p;
    p.Add("todo_nr", Variant(std::string(HLEmptyGuid)));
    p.Add("project_nr", Variant(projectNr));
    p.Add("client_nr", Variant(clientNr));
    p.Add("documentproject_nr", Variant(documentprojectNr));
    return HLDBExecSql(&connection,
                       "update documentprojects set todo_nr = :todo_nr, project_nr = :project_nr, "
                       "client_nr = :client_nr, lastchange = :utcnow where documentproject_nr = :documentproject_nr",
                       p, true);
}

} // namespace

const THLRecordType& THLDocumentData::TypeInfo() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The other TypeInfo functions here work the same way.
    static const THLRecordType type = HLMakeRecordType<THLDocumentData>("THLDocumentData", kDocumentFields);
    return type;
}

const THLRecordType& THLDocumentFolderData::TypeInfo() {
    static const THLRecordType type =
        HLMakeRecordType<THLDocumentFolderData>("THLDocumentFolderData", kDocumentFolderFields);
    return type;
}

const THLRecordType& THLDocumentProjectData::TypeInfo() {
    static const THLRecordType type =
        HLMakeRecordType<THLDocumentProjectData>("THLDocumentProjectData", kDocumentProjectFields);
    return type;
}

// --- documents -----------------------------------------------------------------------------------------------------
const THLPairDef& THLObjectDocumentDB::Pair() {
    // The values are matched by position and several neighbours have the same type, so two swapped
    // entries would still compile. The entry for documentprojects names the links that are
    // cancelled along with a document, and "title" is the field a document can't do without.
    static const THLPairDef pair{"document",
                                 "documents",
                                 "document_nr",
                                 "date_created",
                                 "",
                                 {},
                                 {"documentfolder_nr"},
                                 hlpsLastChangeBy | hlpsCreator | hlpsDateCreated,
                                 true,
                                 {{"documentprojects", "document_nr"}},
                                 {"title"}};
    return pair;
}

void THLObjectDocumentDB::BeforeWrite() {
    // Only 0 asks for a number; any other value is written as it stands. The number is put into
    // the record, so a second write of the same object keeps it. With 41 as the highest number in
    // the table the document gets 42.
    if (fields.documentnumber == 0) fields.documentnumber = HLGetNextDocumentnumber(*HLDBConnectionOrMain(adc));
}

// --- document folders ----------------------------------------------------------------------------------------------
const THLPairDef& THLObjectDocumentfolderDB::Pair() {
    // hlpsLastChangeBy is left out because the folder record has no member for that user; the same
    // goes for the links below.
    static const THLPairDef pair{"documentfolder",
                                 "documentfolders",
                                 "documentfolder_nr",
                                 "",
                                 "",
                                 {},
                                 {},
                                 hlpsCreator | hlpsDateCreated,
                                 false,
                                 {},
                                 {"foldername"}};
    return pair;
}

// --- document links ------------------------------------------------------------------------------------------------
const THLPairDef& THLObjectDocumentProjectDB::Pair() {
    // Project and client stand in the same list as a document's folder, since either one may be
    // missing. That at least one is given is checked in CheckIdentifiers.
    static const THLPairDef pair{"documentproject",
                                 "documentprojects",
                                 "documentproject_nr",
                                 "",
                                 "",
                                 {},
                                 {"project_nr", "client_nr"},
                                 hlpsCreator | hlpsDateCreated,
                                 false,
                                 {},
                                 {"document_nr"}};
    return pair;
}

int THLObjectDocumentProjectDB::CheckIdentifiers() {
    // The shared check goes first and its code wins, so the test below only runs on a link that
    // has passed it.
    const int checked = objectdb::CheckIdentifiers(*this, Pair());
    if (checked != 0) return checked;
    // Trim makes a value of blanks count as missing: a project of two spaces and no client give 4,
    // while either one filled in gives 0.
    return Trim(fields.project_nr).empty() && Trim(fields.client_nr).empty() ? 4 : 0;
}

bool MoveDocumentLinkToProject(THLDialogOwner owner, const std::string& documentprojectNr, const std::string& projectNr,
                               bool ask, THLADConnection& connection) {
    // The empty target is tested before the question, so the user is not asked about a move that
    // can't happen. On No the function ends before it touches the database.
    if (projectNr.empty() || !AskMove(owner, ask)) return false;
    THLDBParams p;
    p.Add("project_nr", Variant(projectNr));
    // The client comes from the project row and not from the caller, so that link and project
    // agree on it. The empty identifier is the default for a project that isn't found; the test in
    // the next statement also covers a project whose client column is empty.
    const std::string clientNr =
        HLDBOpenSQLFieldValue(&connection, "select client_nr from projects where project_nr = :project_nr", p,
                              "client_nr", std::string(HLEmptyGuid), true);
    return SetLinkTarget(documentprojectNr, projectNr, clientNr.empty() ? std::string(HLEmptyGuid) : clientNr,
                         connection);
}

bool MoveDocumentLinkToClient(THLDialogOwner owner, const std::string& documentprojectNr, const std::string& clientNr,
                              bool ask, THLADConnection& connection) {
    if (clientNr.empty() || !AskMove(owner, ask)) return false;
    // The project is overwritten with the empty identifier, so the link afterwards hangs on the
    // client alone.
    return SetLinkTarget(documentprojectNr, std::string(HLEmptyGuid), clientNr, connection);
}

void HLRegisterDocumentObjects() {
    // Nothing above registers itself; a further pair in this group needs its own line here.
    HLRegisterTwin<THLObjectDocumentDB>();
    HLRegisterTwin<THLObjectDocumentfolderDB>();
    HLRegisterTwin<THLObjectDocumentProjectDB>();
}

} // namespace hl
