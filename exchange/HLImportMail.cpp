// The e-mail listing and the import of listed mails as tasks or documents.
#include "exchange/HLImportMail.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsText.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "exchange/HLImportMailRows.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsProjectChecks.h"
#include "model/documents/HLFuncsDMS.h"
#include "model/documents/HLFuncsDMSImport.h"

#include <filesystem>
#include <system_error>

namespace hl {

namespace fs = std::filesystem;

std::string GetProjectnumberFromSubject(const std::string& subject) {
    const std::size_t hash = subject.find('#');
    if (hash != std::string::npos) return GetDelimitedField(subject.substr(hash + 1), 1, ':');
    const std::size_t open = subject.find('[');
    if (open != std::string::npos) return GetDelimitedField(subject.substr(open + 1), 1, ']');
    return std::string();
}

std::map<std::string, std::string> LoadContactEmails(THLADConnection& connection) {
    std::map<std::string, std::string> out;
    THLDBQueryPtr q = HLDBOpenSql(
        &connection, "select email1, email2, client_nr from contacts where storniert is null and active = 1",
        THLDBParams(), false);
    if (!q) return out;
    for (q->First(); !q->Eof(); q->Next())
        for (const char* column : {"email1", "email2"}) {
            const std::string address = Trim(q->FieldByName(column).AsString());
            if (!address.empty()) out.emplace(address, q->FieldByName("client_nr").AsString());
        }
    return out;
}

bool EmailPassesFilter(const THLEmail& mail, const THLEmailListFilter& filter,
                       const std::map<std::string, std::string>& contactEmails) {
    if (!filter.Text.empty() && !MatchesWildcard(mail.Item.Subject, "*" + filter.Text + "*")) return false;
    const bool automatic = filter.AutomaticEnabled;
    if ((automatic && filter.Automatic == 1) || filter.AssignMode == hlolamAutomaticClient)
        return contactEmails.count(mail.Item.SenderEmailAddress) > 0;
    if ((automatic && filter.Automatic == 2) || filter.AssignMode == hlolamAutomaticProject)
        return !mail.Projectnumber.empty();
    return true;
}

std::vector<THLEmail> HLListEmails(const THLMailStore& store, const THLMailFolder& folder,
                                   const THLEmailListFilter& filter,
                                   const std::map<std::string, std::string>& contactEmails,
                                   const THLMailReadProgress& progress) {
    std::vector<THLEmail> out;
    for (THLMailItem& item : store.Items(folder, filter.Store, progress)) {
        THLEmail mail{folder, std::move(item), std::string(), std::string()};
        mail.Projectnumber = GetProjectnumberFromSubject(mail.Item.Subject);
        if (!EmailPassesFilter(mail, filter, contactEmails)) continue;
        const std::string id = store.Identifier(folder, mail.Item);
        mail.guid_nr = HLIsStrictGUID(id) ? id : std::string();
        out.push_back(std::move(mail));
    }
    return out;
}

std::string THLImportSummary::Text(const std::string& firstLine) const {
    std::string text = firstLine + "\r\rNeu: " + std::to_string(New) + "\rGeändert: " + std::to_string(Changed);
    if (!Errors.empty()) {
        text += "\r\rNicht importiert:";
        for (const std::string& e : Errors) text += "\r" + e;
    }
    return text;
}

namespace {

// The message file of a mail in the temporary folder, removed when the scope ends; its extension is the source's.
class TMessageFile {
public:
    TMessageFile(const THLMailStore& store, const THLMailItem& item) {
        const std::string extension =
            LowerCase(fs::path(item.Path).extension().string()) == ".msg" ? "_email.msg" : "_email.eml";
        fPath = (fs::path(GetTempDir()) / ("hlmail_" + CreateGUIDString().substr(1, 8) + extension)).string();
        if (!store.SaveAs(item, fPath)) throw Exception("Die Nachricht kann nicht gespeichert werden.");
        if (item.ReceivedTime != 0) SetFileDateTime(fPath, item.ReceivedTime);
    }
    ~TMessageFile() {
        std::error_code ignored;
        fs::remove(fPath, ignored);
    }
    TMessageFile(const TMessageFile&) = delete;
    TMessageFile& operator=(const TMessageFile&) = delete;
    const std::string& Path() const { return fPath; }

private:
    std::string fPath;
};

std::string ProjectOfNumber(THLADConnection& c, const std::string& number) {
    if (number.empty()) return std::string();
    THLDBParams p;
    p.Add("n", Variant(number));
    return HLDBOpenSQLFieldValue(&c, "select project_nr from projects where projectnumber = :n and storniert is null",
                                 p, std::string(), std::string(), false);
}

std::string ClientOfSender(THLADConnection& c, const std::string& address) {
    if (address.empty()) return std::string();
    THLDBParams p;
    p.Add("a", Variant(address));
    return HLDBOpenSQLFieldValue(&c,
                                 "select client_nr from contacts where (email1 = :a or email2 = :a) and storniert is "
                                 "null and active = 1",
                                 p, std::string(), std::string(), false);
}

std::string AddMessageDocument(const THLMailImportContext& ctx, const THLMailStore& store, const THLEmail& mail,
                               const std::string& clientNr, const std::string& projectNr, const std::string& todoNr,
                               int target) {
    const TMessageFile file(store, mail.Item);
    const std::string nr = AddDocumentFromFile(
        file.Path(), mail.Item.Subject, clientNr, projectNr, todoNr, kHLEmailDocumentFolder, ctx.User.UserNr,
        HLDocumentTypeOfStorageMode(target), ctx.Sys, std::string(), std::string(), &ctx.Connection);
    if (nr.empty()) throw Exception("Die Nachricht konnte nicht als Dokument abgelegt werden.");
    return nr;
}

// One mail as a task: true when it was new.
bool MailToTask(const THLMailImportContext& ctx, const THLMailStore& store, THLEmail& mail,
                const THLEmailImportOptions& o) {
    std::string project =
        o.AssignMode == hlolamAutomaticProject ? ProjectOfNumber(ctx.Connection, mail.Projectnumber) : o.ProjectNr;
    if (project.empty()) project = std::string(HLEmptyGuid);
    THLImportTaskRow row;
    row.Subject = mail.Item.Subject;
    row.ItemDate = mail.Item.ReceivedTime != 0 ? mail.Item.ReceivedTime : Date();
    row.DateCreated = row.ItemDate;
    row.Priority = HLPriorityOfImportance(mail.Item.Importance);
    // A changed task keeps its message document as its one attachment; a new one counts it when it is linked.
    row.AttachmentCount = HLIsStrictGUID(mail.guid_nr) ? 1 : -1;
    const THLImportedTask written = HLWriteImportedTask(ctx.Connection, ctx.User, mail.guid_nr, project, row);
    if (written.New) AddMessageDocument(ctx, store, mail, std::string(), project, written.TodoNr, o.Target);
    store.SetIdentifier(mail.Folder, mail.Item, written.TodoNr);
    mail.guid_nr = written.TodoNr;
    return written.New;
}

// One mail as a document: 1 new, 0 changed, -1 passed over.
int MailToDocument(const THLMailImportContext& ctx, const THLMailStore& store, THLEmail& mail,
                   const THLEmailImportOptions& o) {
    std::string client, project, task;
    switch (o.AssignMode) {
    case hlolamProject:
        project = o.ProjectNr;
        task = o.TodoNr;
        break;
    case hlolamAutomaticProject:
        project = ProjectOfNumber(ctx.Connection, mail.Projectnumber);
        break;
    default: // automatic client, and no assignment: the sender's client
        client = ClientOfSender(ctx.Connection, mail.Item.SenderEmailAddress);
        break;
    }
    if (HLCheckGuidEmpty(client) && HLCheckGuidEmpty(project) && HLCheckGuidEmpty(task)) return -1;
    if (!mail.guid_nr.empty()) {
        THLDBParams p;
        p.Add("d", Variant(mail.guid_nr));
        if (HLDBOpenSqlCheckCount(&ctx.Connection,
                                  "select count(*) from documents where document_nr = :d and storniert is null", p,
                                  false)) {
            AssignDocumentToProject(mail.guid_nr, client, project, task, std::string(), std::string(), &ctx.Connection);
            return 0;
        }
    }
    const std::string nr = AddMessageDocument(ctx, store, mail, client, project, task, o.Target);
    store.SetIdentifier(mail.Folder, mail.Item, nr);
    mail.guid_nr = nr;
    return 1;
}

} // namespace

THLImportSummary HLImportEmails(const THLMailImportContext& ctx, const THLMailStore& store,
                                std::vector<THLEmail>& mails, const THLEmailImportOptions& options,
                                const THLImportProgress& progress) {
    THLImportSummary summary;
    const std::string project = options.ProjectNr.empty() ? std::string(HLEmptyGuid) : options.ProjectNr;
    if (options.ImportType == hlolitTodo && !HLCheckGuidEmpty(project) &&
        !CheckProjectOpenForTasks(ctx.Owner, project, true, ctx.Connection))
        return summary;
    THLEmailImportOptions o = options;
    o.ProjectNr = project;
    int index = 0;
    for (THLEmail& mail : mails) {
        ++index;
        HLRunImportItem(ctx.Connection, summary, mail.Item.Subject.empty() ? mail.Item.Key : mail.Item.Subject, [&] {
            if (!mail.Item.Error.empty()) throw Exception(mail.Item.Error);
            if (o.ImportType == hlolitTodo) return MailToTask(ctx, store, mail, o) ? 1 : 0;
            return MailToDocument(ctx, store, mail, o);
        });
        if (progress && !progress(index, static_cast<int>(mails.size()), mail.Item.Subject)) break;
    }
    return summary;
}

std::string HLCreateTaskFromMailFile(const THLMailImportContext& ctx, const std::string& file,
                                     const std::string& clientNr, const std::string& projectNr, std::string& error) {
    THLMailItem item;
    if (LowerCase(fs::path(file).extension().string()) == ".msg") {
        item = HLParseMsgFile(file);
    } else {
        const THLMailStore reader{THLMailStoreSettings{}};
        THLMailItem whole;
        whole.Path = file;
        std::string bytes;
        if (reader.ReadBytes(whole, bytes))
            item = HLParseMimeMessage(bytes);
        else
            item.Error = "Die Datei kann nicht gelesen werden.";
    }
    const std::string subject = item.Subject.empty() ? fs::path(file).stem().string() : item.Subject;
    if (!item.Error.empty()) {
        error = ExtractFileName(file) + ": " + item.Error;
        return std::string();
    }
    THLImportSummary summary;
    std::string todoNr;
    HLRunImportItem(ctx.Connection, summary, subject, [&] {
        THLImportTaskRow row;
        row.Subject = subject;
        row.ItemDate = item.ReceivedTime != 0 ? item.ReceivedTime : Date();
        row.DateCreated = row.ItemDate;
        row.Priority = 4;
        const std::string project = projectNr.empty() ? std::string(HLEmptyGuid) : projectNr;
        const THLImportedTask written = HLWriteImportedTask(ctx.Connection, ctx.User, std::string(), project, row);
        if (AddDocumentFromFile(file, subject, clientNr, project, written.TodoNr, kHLEmailDocumentFolder,
                                ctx.User.UserNr, dtDatabaseReadOnly, ctx.Sys, std::string(), std::string(),
                                &ctx.Connection)
                .empty())
            throw Exception("Die Nachricht konnte nicht als Dokument abgelegt werden.");
        todoNr = written.TodoNr;
        return 1;
    });
    if (!summary.Errors.empty()) {
        error = summary.Errors.front();
        return std::string();
    }
    return todoNr;
}

} // namespace hl
