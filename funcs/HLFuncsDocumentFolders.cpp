/*
 * Creates, renames and soft-deletes rows of documentfolders, writing only after the user has
 * confirmed a dialog. The operations share FolderParams, which binds the folder number as
 * :folder_nr and is extended with whatever else a statement needs. Creating and renaming run one
 * statement each; deleting changes two tables together and so runs its own transaction, with
 * RollbackQuietly as the way out when a step fails.
 */
#include "funcs/HLFuncsDocumentFolders.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCore.h"

namespace hl {

namespace {

constexpr int kDialogWidth = 250;

THLDBParams FolderParams(const std::string& folderNr) {
    THLDBParams p;
    p.Add("folder_nr", Variant(folderNr));
    return p;
}

// Runs on paths that already report a failure, so an exception from the rollback must not escape
// and replace the false the caller is about to return.
void RollbackQuietly(THLADConnection& c) {
    try {
        if (c.InTransaction()) c.Rollback();
    } catch (const std::exception&) {
        // the engine ended the transaction itself
    }
}

} // namespace

std::string HLNewDocumentFolder(THLDialogOwner owner, std::string& folderNr, THLADConnection& connection) {
    std::string name = "Neue Ablagekategorie";
    if (!HLShowInputDialogOnForm(owner, "Neues Verzeichnis anlegen", "Name", name, false, kDialogWidth))
        return folderNr;
    // The number is made here and not by the database, so it is known without reading the row
    // back. folderNr takes it over only once the insert has succeeded.
    const std::string nr = CreateGUIDString();
    THLDBParams p = FolderParams(nr);
    p.Add("foldername", Variant(name));
    if (HLDBExecSql(&connection,
                    "insert into documentfolders (documentfolder_nr, foldername, date_created, creator_nr, lastchange) "
                    "values (:folder_nr, :foldername, :today, :hluser_nr, :utcnow)",
                    p, true))
        folderNr = nr;
    return folderNr;
}

bool HLRenameDocumentFolder(THLDialogOwner owner, const std::string& folderNr, std::string& name,
                            THLADConnection& connection) {
    std::string text = name;
    if (!HLShowInputDialogOnForm(owner, "Verzeichnis umbenennen", "Neuer Name", text, false, kDialogWidth))
        return false;
    // Set before the update runs: name holds the entered text even when the statement then fails
    // and false is returned. Only a cancelled dialog leaves it unchanged.
    name = text;
    THLDBParams p = FolderParams(folderNr);
    p.Add("foldername", Variant(name));
    return HLDBExecSql(&connection,
                       "update documentfolders set foldername = :foldername, lastchange = :utcnow "
                       "where documentfolder_nr = :folder_nr",
                       p, true);
}

bool HLDeleteDocumentFolder(THLDialogOwner owner, const std::string& folderNr, THLADConnection& connection) {
    THLADConnection* c = &connection;
    const THLDBParams p = FolderParams(folderNr);
    const std::string name =
        HLDBOpenSQLFieldValue(c, "select foldername from documentfolders where documentfolder_nr = :folder_nr", p,
                              "foldername", std::string(), true);
    if (!HLShowQuestionOnForm(owner,
                              Format("Wollen Sie die Ablagekategorie\r\n\r\n\"%s\"\r\n\r\nwirklich löschen?", name),
                              "Ablagekategorie löschen", std::string(), 0, "icoDelete"))
        return false;
    const int documents = HLDBOpenSQLFieldValue(
        c, "select count(*) from documents where documentfolder_nr = :folder_nr and storniert is null", p,
        std::string(), 0, true);
    // Both questions are asked before StartTransaction, so no transaction stays open while a
    // dialog waits. A count of 0 skips this one.
    if (documents > 0 &&
        !HLShowQuestion(Format("Die Ablagekategorie \"%s\" enthält %d Dokumente. Diese werden in die Kategorie "
                               "\"Allgemein\" verschoben.\r\n\r\nWollen Sie trotzdem fortfahren?",
                               name, documents),
                        "Dokumente verschieben"))
        return false;
    try {
        c->StartTransaction();
    } catch (const std::exception& e) {
        HLShowErrorMessage(std::string("FEHLER: ") + e.what() + "\r\n\r\n", "Datenbankfehler");
        return false;
    }
    THLDBParams move = p;
    move.Add("general_nr", Variant(std::string(HLEmptyGuid)));
    // The && skips the move when marking the folder fails; either failure leads to the rollback
    // below, so a marked folder never keeps its documents.
    const bool ok =
        HLDBExecSql(c,
                    "update documentfolders set storniert = :now, lastchange = :utcnow where documentfolder_nr = "
                    ":folder_nr",
                    p, true) &&
        HLDBExecSql(c,
                    "update documents set documentfolder_nr = :general_nr, LastChange = :utcnow "
                    "where documentfolder_nr = :folder_nr",
                    move, true);
    if (!ok) {
        RollbackQuietly(*c);
        return false;
    }
    try {
        c->Commit();
    } catch (const std::exception& e) {
        // Rolled back before the message is shown, so the transaction does not stay open until the
        // user closes it.
        RollbackQuietly(*c);
        HLShowErrorMessage(std::string("FEHLER: ") + e.what() + "\r\n\r\n", "Datenbankfehler");
        return false;
    }
    return true;
}

} // namespace hl
