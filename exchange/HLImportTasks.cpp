// The rows of imported tasks, the task import from the task store and the client import from the address book.
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsText.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "exchange/HLImportMail.h"
#include "exchange/HLImportMailRows.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsProjectChecks.h"
#include "model/HLFuncsVCard.h"
#include "model/HLObjectsClients.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace hl {

namespace {

// The next free number of the tasks that are no templates (a task without the flag is none), 1 for the first.
int NextTodonumber(THLADConnection& c) {
    // With the numbers 4, 7 and 9 the query answers 10, so gaps are not filled again. Without a
    // matching task max() is null and so is the sum; a result that is not positive becomes 1. The
    // query runs on the connection of the caller and so sees the numbers already written in the
    // open transaction.
    const int next =
        HLDBOpenSQLFieldValue(&c, "select (max(todonumber)+1) from todo where istemplate <> 1 or istemplate is null",
                              THLDBParams(), std::string(), 0, false);
    return next > 0 ? next : 1;
}

// In THLImportTaskRow a date of 0 means "none", so it has to reach the column as null and not as a
// real date.
Variant DateOrNull(TDateTime value) {
    return value == 0 ? Variant::Null() : Variant::FromDateTime(value);
}

// Binds the values for the names that RowAssignments puts into the statement. Both functions
// branch on the same two conditions, AttachmentCount >= 0 and WithDetails; a column added to one
// of them has to be added to the other under the same condition.
void AddRowParams(THLDBParams& p, const THLImportTaskRow& row) {
    p.SetDateTime("itemdate", row.ItemDate);
    // A longer subject is cut to its first 128 bytes; a shorter or empty one passes whole.
    p.Add("text", Variant(row.Subject.substr(0, 128)));
    p.Add("priority", Variant(row.Priority));
    // A count of 0 is a real value and is written; a negative one leaves the stored count alone.
    if (row.AttachmentCount >= 0) p.Add("attachments", Variant(row.AttachmentCount));
    if (!row.WithDetails) return;
    p.Add("comment", Variant(row.Comment));
    // The field type is named for the three dates because a null value carries no type of its own.
    p.Add("fromdate", DateOrNull(row.ToBeDoneFrom), TFieldType::ftDateTime);
    p.Add("tilldate", DateOrNull(row.ToBeDoneTill), TFieldType::ftDateTime);
    p.Add("donedate", DateOrNull(row.DoneDate), TFieldType::ftDateTime);
    p.Add("estimated", Variant(row.MinutesEstimated));
    p.Add("needed", Variant(row.MinutesNeeded));
    p.Add("progress", Variant(row.Progress));
    p.Add("taskstate", Variant(row.TaskState));
}

// The text is put together from constants only, while the values travel as parameters, so a quote
// in a subject or comment cannot change the statement. The list serves the change of an existing
// task and also the second step after an insert.
std::string RowAssignments(const THLImportTaskRow& row) {
    std::string sql = "itemdate = :itemdate, text = :text, priority = :priority, lastchange = :utcnow";
    if (row.AttachmentCount >= 0) sql += ", attachmentcount = :attachments";
    if (row.WithDetails)
        sql += ", comment = :comment, tobedonefrom = :fromdate, tobedonetill = :tilldate, donedate = :donedate, "
               "minutesestimated = :estimated, minutesneeded = :needed, progress = :progress, taskstate = :taskstate";
    return sql;
}

// Turns the false answer of the database layer into an exception, which HLRunImportItem needs to
// roll the item back. The number of rows is not looked at, so an update that meets no row counts
// as done.
void Execute(THLADConnection& c, const std::string& sql, const THLDBParams& p) {
    std::int64_t rows = 0;
    if (!HLDBExecuteParams(sql, rows, &c, p)) throw Exception("Die Aufgabe konnte nicht geschrieben werden.");
}

} // namespace

// Opens no transaction itself. The append branch writes in two statements, so the caller has to
// provide one, as HLImportStoreTasks does through HLRunImportItem; otherwise a failure of the
// second statement would leave a task without its subject.
THLImportedTask HLWriteImportedTask(THLADConnection& c, const THLUserContext& user, const std::string& id,
                                    const std::string& projectNr, const THLImportTaskRow& row) {
    THLImportedTask result;
    // An empty or malformed identifier goes to the append branch without a query.
    if (HLIsStrictGUID(id)) {
        THLDBParams key;
        key.Add("t", Variant(id));
        // The query does not filter on storniert, so a cancelled task is found too and the update
        // below can bring it back.
        THLDBQueryPtr q = HLDBOpenSql(&c, "select todonumber, istemplate from todo where todo_nr = :t", key, false);
        // If the identifier belongs to a template, the code falls through to the append branch:
        // the template stays untouched and the item becomes a task with an identifier of its own.
        if (q && !q->Eof() && q->FieldByName("istemplate").AsInteger() != 1) {
            THLDBParams p;
            p.Add("t", Variant(id));
            // A task numbered 57 keeps 57; only one whose number reads as 0 draws the next free
            // number.
            p.Add("number",
                  Variant(q->FieldByName("todonumber").AsInteger() == 0 ? NextTodonumber(c)
                                                                        : q->FieldByName("todonumber").AsInteger()));
            AddRowParams(p, row);
            Execute(c,
                    "update todo set storniert = null, storniertvon_nr = null, todonumber = :number, " +
                        RowAssignments(row) + " where todo_nr = :t",
                    p);
            // The identifier is returned exactly as it was given, so the caller can tell by
            // comparison that the store needs no new one.
            result.TodoNr = id;
            return result;
        }
    }
    result.TodoNr = CreateGUIDString();
    result.New = true;
    THLDBParams p;
    p.Add("t", Variant(result.TodoNr));
    // A missing project or user is stored as HLEmptyGuid, not as an empty string.
    p.Add("project", Variant(projectNr.empty() ? std::string(HLEmptyGuid) : projectNr));
    p.Add("user", Variant(user.UserNr.empty() ? std::string(HLEmptyGuid) : user.UserNr));
    p.Add("category", Variant(std::string(HLEmptyGuid)));
    p.Add("number", Variant(NextTodonumber(c)));
    // The creation date is bound only here. RowAssignments does not contain it, so importing a
    // task again leaves its creation date as it was.
    p.SetDateTime("created", row.DateCreated != 0 ? row.DateCreated : Now());
    AddRowParams(p, row);
    // Creates the row with the columns that an import sets once. The acting user becomes both user
    // and creator. State and progress start at 0, which is what remains when the row comes without
    // details.
    Execute(c,
            "insert into todo (todo_nr, project_nr, user_nr, creator_nr, todocategory_nr, todonumber, date_created, "
            "istemplate, taskstate, progress) values (:t, :project, :user, :user, :category, :number, :created, 0, 0, "
            "0)",
            p);
    // Fills the remaining columns through the same assignments as a change, so there is one list
    // of imported columns to maintain. The parameter set p serves both statements.
    Execute(c, "update todo set " + RowAssignments(row) + " where todo_nr = :t", p);
    return result;
}

// The counterpart of HLStoreStatusOfTaskState: status 3 becomes state 4 and goes back as 3. Status
// 0 and unknown values become state 0.
int HLTaskStateOfStoreStatus(int status) {
    switch (status) {
    case 1:
        return 2;
    case 2:
        return 6;
    case 3:
        return 4;
    case 4:
        return 3;
    default:
        return 0;
    }
}

// The two scales run in opposite directions: importance 2 gives priority 2, importance 0 gives
// priority 4, and everything else gives the middle value 3.
int HLPriorityOfImportance(int importance) {
    return importance == 0 ? 4 : importance == 2 ? 2 : 3;
}

// A done date outweighs the state: a task in state 2 that has one goes out as status 2, not 1.
// States without a counterpart, such as 5, go out as 0 and would come back from the store as 0.
int HLStoreStatusOfTaskState(int taskState, bool done) {
    if (done || taskState == 6) return 2;
    switch (taskState) {
    case 2:
        return 1;
    case 4:
        return 3;
    case 3:
        return 4;
    default:
        return 0;
    }
}

// Several priorities share one importance, so a round trip can shift the value: priority 1 goes
// out as importance 2 and returns as priority 2, and 5 returns as 4.
int HLImportanceOfPriority(int priority) {
    return priority <= 2 ? 2 : priority == 3 ? 1 : 0;
}

// Each task is read and written by itself; a failed write adds its message to the summary and the
// loop goes on with the next number. The sidecar is read once before the loop, so new or changed
// is judged by its state at the start.
THLImportSummary HLSendTasksToStore(const THLMailImportContext& ctx, const THLTaskStore& store,
                                    const std::string& todoNrs) {
    THLImportSummary summary;
    const auto known = HLReadSidecar(store.Folder());
    std::string rest = todoNrs;
    while (!rest.empty()) {
        const std::string nr = Trim(SplitAtText(rest, ";"));
        // Empty pieces, as in "A;;B", and anything that is no strict GUID are dropped without
        // being counted. A valid number without a live task, in contrast, counts as skipped.
        if (!HLIsStrictGUID(nr)) continue;
        THLDBParams key;
        key.Add("t", Variant(nr));
        THLDBQueryPtr q = HLDBOpenSql(&ctx.Connection,
                                      "select text, comment, tobedonefrom, tobedonetill, donedate, date_created, "
                                      "minutesestimated, minutesneeded, progress, taskstate, priority from todo where "
                                      "todo_nr = :t and storniert is null",
                                      key, false);
        if (!q || q->Eof()) {
            ++summary.Skipped;
            continue;
        }
        THLStoreTask t;
        t.Subject = q->FieldByName("text").AsString();
        t.Body = q->FieldByName("comment").AsString();
        t.StartDate = HLDBFieldAsDateTime(&q->FieldByName("tobedonefrom"));
        t.DueDate = HLDBFieldAsDateTime(&q->FieldByName("tobedonetill"));
        t.DateCompleted = HLDBFieldAsDateTime(&q->FieldByName("donedate"));
        t.CreationTime = HLDBFieldAsDateTime(&q->FieldByName("date_created"));
        t.TotalWork = q->FieldByName("minutesestimated").AsInteger();
        t.ActualWork = q->FieldByName("minutesneeded").AsInteger();
        t.PercentComplete = q->FieldByName("progress").AsInteger();
        t.Status = HLStoreStatusOfTaskState(q->FieldByName("taskstate").AsInteger(), t.DateCompleted != 0);
        t.Importance = HLImportanceOfPriority(q->FieldByName("priority").AsInteger());
        // The task number is the value of a sidecar entry, not its key, hence the search through
        // all entries.
        const bool before =
            std::any_of(known.begin(), known.end(), [&nr](const auto& entry) { return entry.second == nr; });
        std::string error;
        if (!store.Write(t, nr, error))
            summary.Errors.push_back(error);
        else if (before)
            ++summary.Changed;
        else
            ++summary.New;
    }
    return summary;
}

// The creation range is handed to the store; the text and status filters are applied here to what
// it returns.
std::vector<THLStoreTask> HLListStoreTasks(const THLTaskStore& store, const THLTaskListFilter& filter,
                                           const THLMailReadProgress& progress) {
    std::vector<THLStoreTask> out;
    const TDateTime today = Date();
    for (THLStoreTask& t : store.Tasks(filter.CreatedFrom, filter.CreatedTill, progress)) {
        // The stars on both sides let the text match anywhere in the subject.
        if (!filter.Text.empty() && !MatchesWildcard(t.Subject, "*" + filter.Text + "*")) continue;
        const bool done = t.DateCompleted != 0;
        // Status 1 keeps finished tasks, 2 open ones, and 3 open ones that are due today or
        // earlier; other values filter nothing. DateOf drops the time, so a task due today at
        // 18:00 already belongs to status 3 in the morning. A task without a due date never does.
        if (filter.Status == 1 && !done) continue;
        if (filter.Status == 2 && done) continue;
        if (filter.Status == 3 && (done || t.DueDate == 0 || DateOf(t.DueDate) > today)) continue;
        out.push_back(std::move(t));
    }
    return out;
}

THLImportSummary HLImportStoreTasks(const THLMailImportContext& ctx, const THLTaskStore& store,
                                    const std::vector<THLStoreTask>& tasks, const std::string& projectNr,
                                    const THLImportProgress& progress) {
    THLImportSummary summary;
    const std::string project = projectNr.empty() ? std::string(HLEmptyGuid) : projectNr;
    // Without a project there is nothing to check. If the check refuses the project, the summary
    // comes back empty and no task is touched.
    if (!HLCheckGuidEmpty(project) && !CheckProjectOpenForTasks(ctx.Owner, project, true, ctx.Connection))
        return summary;
    int index = 0;
    for (const THLStoreTask& t : tasks) {
        ++index;
        HLRunImportItem(ctx.Connection, summary, t.Subject, [&] {
            // An error noted when the task was read is thrown inside the item's work, so it is
            // reported with the subject like every other failure, and no row is written.
            if (!t.Error.empty()) throw Exception(t.Error);
            THLImportTaskRow row;
            row.Subject = t.Subject;
            // The item date needs a value, so today stands in for a missing start. ToBeDoneFrom
            // below keeps the 0 and is stored as null.
            row.ItemDate = t.StartDate != 0 ? t.StartDate : Date();
            row.DateCreated = t.CreationTime != 0 ? t.CreationTime : Date();
            row.Priority = HLPriorityOfImportance(t.Importance);
            row.WithDetails = true;
            row.Comment = t.Body;
            row.ToBeDoneFrom = t.StartDate;
            row.ToBeDoneTill = t.DueDate;
            row.DoneDate = t.DateCompleted;
            row.MinutesEstimated = t.TotalWork;
            row.MinutesNeeded = t.ActualWork;
            row.Progress = t.PercentComplete;
            row.TaskState = HLTaskStateOfStoreStatus(t.Status);
            const std::string id = store.Identifier(t);
            const THLImportedTask written = HLWriteImportedTask(ctx.Connection, ctx.User, id, project, row);
            // Runs before the commit, so an exception here also undoes the task row. If the commit
            // itself fails, the store holds an identifier without a task; the next import finds no
            // row for it and appends a new one.
            if (written.TodoNr != id) store.SetIdentifier(t, written.TodoNr);
            return written.New ? 1 : 0;
        });
        // Called after the item's transaction has ended, also for failed items. Stopping here
        // keeps the items that are already committed.
        if (progress && !progress(index, static_cast<int>(tasks.size()), t.Subject)) break;
    }
    return summary;
}

std::vector<THLAddressBookEntry> HLListAddressBook(const std::string& folder, const std::string& text, TDateTime from,
                                                   TDateTime till) {
    std::vector<THLAddressBookEntry> out;
    for (const std::string& path : HLAddressBookFiles(folder)) {
        THLAddressBookEntry e;
        e.Path = path;
        e.Created = FileDateTime(path);
        // Both limits count as whole days. A till of 10 March at any hour admits files up to, but
        // not including, 11 March 0:00; a limit of 0 is open.
        if (from != 0 && e.Created < DateOf(from)) continue;
        if (till != 0 && e.Created >= DateOf(till) + 1) continue;
        std::ifstream in(path, std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        try {
            const THLVCard card = HLParseVCardText(content);
            e.Name = HLVCardClientName(card);
            e.Company = card.OrganisationName;
            e.UID = card.UID;
            if (!card.Addresses.empty()) e.City = card.Addresses.front().Locality;
            if (!card.Phones.empty()) e.Phone = card.Phones.front();
            if (!card.Emails.empty()) e.Email = card.Emails.front();
            // The text has to occur in the organisation, the first name or the surname; each is
            // tested by itself, so a text spanning first name and surname does not match.
            if (!text.empty()) {
                const std::string mask = "*" + text + "*";
                if (!MatchesWildcard(card.OrganisationName, mask) && !MatchesWildcard(card.FirstName, mask) &&
                    !MatchesWildcard(card.Surname, mask))
                    continue;
            }
        } catch (const EHLVCardError& failure) {
            // A card that cannot be parsed skips the text filter and stays in the list under its
            // file name. HLImportAddressBook later reports its error instead of importing it.
            e.Error = failure.what();
            e.Name = ExtractFileName(path);
        }
        out.push_back(std::move(e));
    }
    // Newest first; files with equal times keep the order in which HLAddressBookFiles returned
    // them.
    std::stable_sort(out.begin(), out.end(),
                     [](const THLAddressBookEntry& a, const THLAddressBookEntry& b) { return a.Created > b.Created; });
    return out;
}

namespace {

// Gives the card of a client still to be made its client number as UID, which the import then takes as the new
// client's reference; false (with the reason) when the file cannot be rewritten. A number that another client
// already holds as its reference is not given (the card stays without UID and is found by its name).
bool WriteBackUID(THLADConnection& connection, const THLAddressBookEntry& e, std::string& error) {
    const std::string reference = std::to_string(HLGetNextClientID(&connection));
    THLDBParams p;
    p.Add("r", Variant(reference));
    if (HLDBOpenSQLFieldValue(&connection,
                              "select count(*) from clients where clientreference = :r and storniert is null", p,
                              std::string(), 0, false) != 0)
        return true;
    std::string content;
    {
        // The inner block closes the file before it is replaced further down.
        std::ifstream in(e.Path, std::ios::binary);
        if (!in) {
            error = "Die Datei kann nicht gelesen werden.";
            return false;
        }
        content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string written = HLVCardTextWithUID(content, reference);
    const TDateTime created = e.Created;
    // Written beside the card and moved over it, so that a failed write leaves the card as it was.
    const std::string temporary = e.Path + ".tmp";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << written;
    // Closing writes out what is still buffered, so a failure at the very end, such as a full
    // disk, shows in the test of out below.
    out.close();
    std::error_code ec;
    // The rename is tried only after a complete write, and the comma expression then yields its
    // error code. On either failure the temporary file is removed; the outcome of that removal is
    // not looked at.
    if (!out || (std::filesystem::rename(temporary, e.Path, ec), ec)) {
        std::filesystem::remove(temporary, ec);
        error = "Die Datei kann nicht geschrieben werden.";
        return false;
    }
    if (created != 0) SetFileDateTime(e.Path, created); // the card keeps its day in the list
    return true;
}

} // namespace

// The vCard import reports only success, not whether a client was new. The numbers of new and
// changed clients are therefore derived from the count of live clients before and after the loop.
THLImportSummary HLImportAddressBook(const THLMailImportContext& ctx, const std::vector<THLAddressBookEntry>& entries,
                                     const THLImportProgress& progress, bool writeBack) {
    THLImportSummary summary;
    auto liveClients = [&] {
        return HLDBOpenSQLFieldValue(&ctx.Connection, "select count(*) from clients where storniert is null",
                                     THLDBParams(), std::string(), 0, false);
    };
    const int before = liveClients();
    int imported = 0;
    int index = 0;
    THLVCardImportOptions options;
    options.MatchNameWithoutUID = true;
    options.AddressBookContact = true;
    for (const THLAddressBookEntry& e : entries) {
        ++index;
        std::string error;
        if (!e.Error.empty()) {
            summary.Errors.push_back(e.Name + ": " + e.Error);
        } else {
            // The order of the tests matters: a number is drawn only if writing back is wanted,
            // the card has no UID and no client bears its name. A failed write-back is reported,
            // but the card is still imported, so one entry can appear both as an error and as
            // imported.
            if (writeBack && e.UID.empty() && HLFindClientByName(&ctx.Connection, e.Name).empty() &&
                !WriteBackUID(ctx.Connection, e, error))
                summary.Errors.push_back(e.Name + ": " + error);
            options.Created = e.Created;
            // The import reads the file again by its path and thus sees a UID that WriteBackUID
            // has just put there. This call has to stay behind it.
            if (HLImportVCardFile(e.Path, &ctx.Connection, ctx.User, options)) ++imported;
        }
        if (progress && !progress(index, static_cast<int>(entries.size()), e.Name)) break;
    }
    // With 10 live clients before, 13 after and 5 imported cards, 3 are new and 2 changed. Others
    // may add or cancel clients meanwhile, so the difference is held between 0 and the number
    // imported; that also keeps Changed from going negative.
    summary.New = std::clamp(liveClients() - before, 0, imported);
    summary.Changed = imported - summary.New;
    return summary;
}

} // namespace hl
