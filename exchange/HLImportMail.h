#pragma once
// The imports over the mail and task store (platform/mail): listing the mails of a folder for the e-mail import with
// its text, contact and project-number filters; turning listed mails into tasks or documents; listing and importing
// the tasks of the task folder; and the client import from the address book.
//
// Every item is written in one transaction of its own: an item that fails (a database error, a message file that
// cannot be written, a store whose sidecar cannot be written) is rolled back whole and reported with its subject,
// and the import goes on with the next one. An identifier that the store keeps for an item is used only when it is
// a strict GUID and names a task made by an import (not a template); otherwise the item gets a new record and the
// store the new identifier, so that nothing outside the program chooses which record an import overwrites.
#include "core/HLIncludesEnums.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "platform/mail/HLMailStore.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;
struct TSysConfiguration;

// The document folder "E-Mails" of the default data.
inline constexpr const char* kHLEmailDocumentFolder = "{3CDF9FD4-BD46-4EA6-AF8F-B51EB81A9447}";

// One listed mail: the item, the folder it lies in, the identifier of an earlier import and the project number of
// its subject.
struct THLEmail {
    THLMailFolder Folder;
    THLMailItem Item;
    std::string guid_nr;
    std::string Projectnumber;
};

// The project number of a subject: after the first "#" up to the first ":" (the whole rest without one); else
// after the first "[" up to the first "]"; else empty.
std::string GetProjectnumberFromSubject(const std::string& subject);

// The contact addresses (email1 and email2 of active contacts not deleted) with the client of each.
std::map<std::string, std::string> LoadContactEmails(THLADConnection& connection);

// The listing's filters beyond the store's: the search text (a part of the subject, without regard to case), the
// Automatik combo (0 all, 1 in the client contacts, 2 project number in the subject; only while it is enabled) and
// the assign mode.
struct THLEmailListFilter {
    THLMailFilter Store;
    std::string Text;
    int Automatic = 0;
    bool AutomaticEnabled = true;
    THLOutlookAssignMode AssignMode = hlolamProject;
};
bool EmailPassesFilter(const THLEmail& mail, const THLEmailListFilter& filter,
                       const std::map<std::string, std::string>& contactEmails);

// The mails of the folder that pass, newest first, each with the identifier the store keeps for it; the progress
// follows the store's reading of the folder (a stop keeps the mails read so far).
std::vector<THLEmail> HLListEmails(const THLMailStore& store, const THLMailFolder& folder,
                                   const THLEmailListFilter& filter,
                                   const std::map<std::string, std::string>& contactEmails,
                                   const THLMailReadProgress& progress = {});

// The counts of one import run and the items it could not take.
struct THLImportSummary {
    int New = 0;
    int Changed = 0;
    int Skipped = 0; // passed over: nothing to assign them to
    std::vector<std::string> Errors;
    // "Die Nachrichten wurden importiert." (or the given first line), an empty line, "Neu: %d", "Geändert: %d",
    // then the errors.
    std::string Text(const std::string& firstLine) const;
};

// Where the message file of an import goes: 0 the database, 1 the central folder on the server, 2 the project
// structure on the server.
struct THLEmailImportOptions {
    THLOutlookImportType ImportType = hlolitTodo;
    THLOutlookAssignMode AssignMode = hlolamProject;
    std::string ProjectNr;
    std::string TodoNr;
    int Target = 0;
};

// The context of an import: the connection, the acting user, the system settings and the owner of messages.
struct THLMailImportContext {
    THLADConnection& Connection;
    const THLUserContext& User;
    THLDialogOwner Owner = nullptr;
    // The document store's server folders of the system settings (none: no server targets).
    const TSysConfiguration* Sys = nullptr;
};

// Called after each item with its number (from 1) and the count; false stops the run after that item.
using THLImportProgress = std::function<bool(int index, int count, const std::string& subject)>;

// Imports the mails as tasks or documents. In task mode a project that is closed or accounted stops the import
// before the first mail (the message of the project check is shown). The listed mails' guid_nr is updated, so that a
// second run over the same list changes instead of duplicating.
THLImportSummary HLImportEmails(const THLMailImportContext& ctx, const THLMailStore& store,
                                std::vector<THLEmail>& mails, const THLEmailImportOptions& options,
                                const THLImportProgress& progress = {});

// A task made from a mail file (".eml" or ".msg", dropped on the task list): the mail's subject (the file's name
// when it has none), its received time as item date, priority 4 ("Niedrig"), for the acting user in the project,
// and the file stored in the database as its document in the folder "E-Mails" with the client. One transaction; the
// new task's identifier, empty when nothing was written (the reason in error).
std::string HLCreateTaskFromMailFile(const THLMailImportContext& ctx, const std::string& file,
                                     const std::string& clientNr, const std::string& projectNr, std::string& error);

// --- tasks -----------------------------------------------------------------------------------------------------------
// The task import's status filter: 0 all, 1 done, 2 open, 3 due (open and due today or earlier).
struct THLTaskListFilter {
    std::string Text;
    int Status = 0;
    TDateTime CreatedFrom = 0;
    TDateTime CreatedTill = 0;
};
// The tasks of the store that pass, newest first; today is the clock's date. The progress follows the store's
// reading of the task files.
std::vector<THLStoreTask> HLListStoreTasks(const THLTaskStore& store, const THLTaskListFilter& filter,
                                           const THLMailReadProgress& progress = {});

// Task state of the store's status and task priority of an importance; and the way back.
int HLTaskStateOfStoreStatus(int status);
int HLPriorityOfImportance(int importance);
int HLStoreStatusOfTaskState(int taskState, bool done);
int HLImportanceOfPriority(int priority);

// Writes the tasks (numbers separated by ";") into the task store, each under its own number, so that importing
// them again changes the same tasks; a task that is missing or deleted is passed over. "Neu" counts the tasks that
// were not in the store before.
THLImportSummary HLSendTasksToStore(const THLMailImportContext& ctx, const THLTaskStore& store,
                                    const std::string& todoNrs);

// Imports the tasks into the project (empty: none); the tasks' identifiers are kept by the store.
THLImportSummary HLImportStoreTasks(const THLMailImportContext& ctx, const THLTaskStore& store,
                                    const std::vector<THLStoreTask>& tasks, const std::string& projectNr,
                                    const THLImportProgress& progress = {});

// --- address book ----------------------------------------------------------------------------------------------------
// One card file of the address book with the fields the client import lists.
struct THLAddressBookEntry {
    std::string Path;
    std::string Name; // the client name the import gives it
    std::string Company;
    std::string City;
    std::string Phone;
    std::string Email;
    std::string UID;       // the card's reference to its client ("Kundennr."); empty: none yet
    TDateTime Created = 0; // when the card was written into the folder (its file's time)
    std::string Error;     // the file holds no readable card
};
// The cards of the folder whose company, first name or surname holds the search text and that were written in the
// days from .. till (0: open), newest first.
std::vector<THLAddressBookEntry> HLListAddressBook(const std::string& folder, const std::string& text,
                                                   TDateTime from = 0, TDateTime till = 0);
// Imports the cards as clients through the vCard import: a card without UID refreshes the client of its name, else
// it becomes a new client created on the card's day. With writeBack the card of a new client gets the client's
// number as its UID (and the client it as its reference), so that the next import finds it even after a rename. New
// clients (the live clients grew by them) and changed ones (the rest of the files imported); a card that cannot be read
// or written back is an error.
THLImportSummary HLImportAddressBook(const THLMailImportContext& ctx, const std::vector<THLAddressBookEntry>& entries,
                                     const THLImportProgress& progress = {}, bool writeBack = false);

} // namespace hl
