#include "exchange/HLEmail.h"

#include "core/HLFuncsLog.h"
#include "core/qdFuncsErrors.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsShell.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "exchange/QDInternet.h"
#include "funcs/HLFuncsUserLookups.h"
#include "platform/HLFileContent.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <shared_mutex>
#include <sstream>
#include <thread>

namespace hl {

namespace {

thread_local bool tlBackgroundRun = false;

struct TQueuedMail {
    std::string email_nr, sendername, email_sender, to, cc, bcc, subject, body;
    bool html = false;
};

std::string FieldText(THLADQuery& q, const std::string& name) {
    THLDBField* f = q.FindField(name);
    return f && !f->IsNull() ? f->AsString() : std::string();
}

} // namespace

THLEmailAccount HLEmailAccountOfSystemSettings() {
    THLEmailAccount account;
    if (!SysConfiguration) return account;
    std::shared_lock<std::shared_mutex> lock(SysConfiguration->Guard());
    account.Active = SysConfiguration->SMTPServerActive;
    account.Server = SysConfiguration->SMTPServer;
    account.Port = SysConfiguration->SMTPPort;
    account.Username = SysConfiguration->SMTPUsername;
    account.Password = SysConfiguration->SMTPPassword;
    account.UseTLS = SysConfiguration->SMTPUseTLS;
    account.DefaultSendername = SysConfiguration->SMTPDefaultSendername;
    account.DefaultSenderAddress = SysConfiguration->SMTPDefaultSenderAddress;
    return account;
}

THLEmailSender::THLEmailSender() {
    Initialize();
}

THLEmailSender::~THLEmailSender() {
    WaitForBackgroundRun();
}

bool THLEmailSender::AddEmail(THLADConnection& connection, const std::string& sender_nr, const std::string& ToAddresses,
                              const std::string& CCAddresses, const std::string& BCCAddresses,
                              const std::string& Subject, const std::string& EmailBody, bool IsBodyHtml,
                              const std::vector<std::string>* /*Attachments*/) {
    if (!IsInitialized) return false;
    const THLEmailAccount account = AccountSource();
    THLDBParams p;
    p.Add("email_nr", Variant(CreateGUIDString()));
    p.Add("user_nr", Variant(sender_nr.empty() ? connection.HLUserNr : sender_nr));
    p.Add("emailaccount_nr", Variant(GetSpecialGUID(1)));
    p.Add("emailfolder_nr", Variant(GetSpecialGUID(1)));
    p.Add("sendername", Variant(account.DefaultSendername));
    p.Add("email_sender", Variant(account.DefaultSenderAddress));
    p.Add("email_recepient", Variant(ToAddresses));
    p.Add("email_cc", Variant(CCAddresses));
    p.Add("email_bcc", Variant(BCCAddresses));
    p.Add("subject", Variant(Subject));
    p.Add("bodyformat", Variant(IsBodyHtml ? 1 : 0));
    p.Add("body_html", Variant(IsBodyHtml ? EmailBody : std::string()));
    p.Add("body_text", Variant(IsBodyHtml ? std::string() : EmailBody));
    p.Add("failcounter", Variant(0));
    p.SetDateTime("date_created", Now());
    std::int64_t rows = 0;
    return HLDBExecuteParams("insert into emails (email_nr, user_nr, emailaccount_nr, emailfolder_nr, sendername, "
                             "email_sender, email_recepient, email_cc, email_bcc, subject, bodyformat, body_html, "
                             "body_text, failcounter, date_created) values (:email_nr, :user_nr, :emailaccount_nr, "
                             ":emailfolder_nr, :sendername, :email_sender, :email_recepient, :email_cc, :email_bcc, "
                             ":subject, :bodyformat, :body_html, :body_text, :failcounter, :date_created)",
                             rows, &connection, p);
}

bool THLEmailSender::SendEmail(std::string FromName, std::string FromAddress, std::string ToAddresses,
                               std::string CCAddresses, std::string BCCAddresses, const std::string& Subject,
                               const std::string& EmailBody, bool IsBodyHtml,
                               const std::vector<std::string>* Attachments) {
    const THLEmailAccount account = AccountSource();
    if (IsDeveloperWorkstation()) {
        // Test mails of a developer reach the test address only: every recipient and the sender are replaced.
        const std::string test = HLDeveloperTestAddress();
        ToAddresses = test;
        CCAddresses.clear();
        BCCAddresses.clear();
        FromAddress = test;
    }
    if (account.Server.empty() || account.Username.empty() || account.Password.empty() || !account.Active) return false;
    if (FromName.empty()) FromName = account.DefaultSendername;
    if (FromAddress.empty()) FromAddress = account.DefaultSenderAddress;

    THLMailContent mail;
    mail.FromName = FromName;
    mail.FromAddress = FromAddress;
    mail.To = HLSplitMailAddresses(ToAddresses, ",");
    mail.CC = HLSplitMailAddresses(CCAddresses, ",");
    mail.BCC = HLSplitMailAddresses(BCCAddresses, ",");
    mail.Subject = Subject;
    mail.Body = EmailBody;
    mail.Html = IsBodyHtml;
    if (Attachments) mail.Attachments = *Attachments;
    std::string text;
    try {
        text = HLBuildMailText(mail, HLMailDateNow(), HLNewMailBoundary());
    } catch (const EHLMailBuild& e) {
        // Messages reach the user from the main thread only: a background run logs the failure.
        if (tlBackgroundRun)
            HLLog(std::string("Email Builder Exception : ") + e.what());
        else
            HLShowErrorMessage(std::string("Email Builder Exception : ") + e.what());
        return false;
    }
    THLMailServer server;
    server.Host = account.Server;
    server.Port = account.Port;
    server.Username = account.Username;
    server.Password = account.Password;
    server.Tls = THLMailTls::StartTls;
    server.UseTls = account.UseTLS;
    server.LoginOptions = "AUTH=LOGIN";
    HLSmtpDeliver(server, mail, text);
    return true;
}

TEmailSendStatus THLEmailSender::SendEmailsSilent(THLADConnection& connection, const std::string& user_nr) {
    if (!IsInitialized) return essNone;
    std::lock_guard<std::mutex> run(fRunLock);
    ErrorCount = 0;
    SendCount = 0;
    Failures.clear();
    SendStartTime = Now();
    std::vector<TQueuedMail> queue;
    {
        THLDBParams p;
        p.Add("user_nr", Variant(user_nr));
        THLDBQueryPtr q = HLDBOpenSql(&connection,
                                      "select * from emails where date_sent is null and (user_nr = :user_nr or "
                                      "user_nr is null) and failcounter < 5 order by date_created asc",
                                      p, false);
        for (q->First(); !q->Eof(); q->Next()) {
            TQueuedMail m;
            m.email_nr = FieldText(*q, "email_nr");
            m.sendername = FieldText(*q, "sendername");
            m.email_sender = FieldText(*q, "email_sender");
            m.to = FieldText(*q, "email_recepient");
            m.cc = FieldText(*q, "email_cc");
            m.bcc = FieldText(*q, "email_bcc");
            m.subject = FieldText(*q, "subject");
            const std::string html = FieldText(*q, "body_html");
            THLDBField* format = q->FindField("bodyformat");
            m.body = format && !format->IsNull() && format->AsInteger() == 1 ? html : FieldText(*q, "body_text");
            m.html = !html.empty();
            queue.push_back(m);
        }
    }
    for (const TQueuedMail& m : queue) {
        try {
            if (!SendEmail(m.sendername, m.email_sender, m.to, m.cc, m.bcc, m.subject, m.body, m.html)) continue;
            THLDBParams p;
            p.SetDateTime("now", Now());
            p.Add("email_nr", Variant(m.email_nr));
            std::int64_t rows = 0;
            HLDBExecuteParams("update emails set date_sent = :now where email_nr = :email_nr", rows, &connection, p);
            ++SendCount;
        } catch (const std::exception& e) {
            ++ErrorCount;
            Failures.push_back({m.email_nr, m.subject, e.what()});
            THLDBParams p;
            p.SetDateTime("now", Now());
            p.Add("email_nr", Variant(m.email_nr));
            std::int64_t rows = 0;
            HLDBExecuteParams("update emails set date_send_failed = :now, failcounter = failcounter + 1 where "
                              "email_nr = :email_nr",
                              rows, &connection, p);
            ErrorlogAdd(connection, m.email_nr, e.what(), 0);
        }
    }
    SendEndTime = Now();
    SendDuration = SendEndTime - SendStartTime;
    if (ErrorCount > 0) return essError;
    return SendCount > 0 ? essSent : essNone;
}

TEmailSendStatus THLEmailSender::SendEmailsMessage(THLADConnection& connection, const std::string& user_nr,
                                                   THLDialogOwner owner) {
    const TEmailSendStatus status = SendEmailsSilent(connection, user_nr);
    if (status == essSent) {
        HLShowInfoMessageOnForm(owner, "E-Mails verschickt", "", "", "icoInfo");
    } else {
        std::string text = "Fehler: E-Mails nicht verschickt";
        for (const THLEmailFailure& f : Failures) text += "\r\n" + f.Subject + ": " + f.Error;
        HLShowErrorMessageOnForm(owner, text);
    }
    return status;
}

bool THLEmailSender::SendEmailsInBackground(TOpenConnection openConnection, const std::string& user_nr,
                                            std::function<void(TEmailSendStatus)> HandleResult,
                                            TMainThreadDispatcher toMainThread) {
    if (!IsInitialized) return false;
    std::lock_guard<std::mutex> lock(fTaskLock);
    if (bgtasksend.valid() && bgtasksend.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    bgtasksend = std::async(std::launch::async, [this, openConnection, user_nr, HandleResult, toMainThread] {
        TEmailSendStatus status = essNone;
        tlBackgroundRun = true;
        try {
            std::unique_ptr<THLADConnection> connection = openConnection();
            status = SendEmailsSilent(*connection, user_nr);
        } catch (const std::exception& e) {
            ++ErrorCount;
            Failures.push_back({"", "", e.what()});
            status = essError;
        }
        if (HandleResult) toMainThread([HandleResult, status] { HandleResult(status); });
    });
    return true;
}

void THLEmailSender::WaitForBackgroundRun() {
    std::lock_guard<std::mutex> lock(fTaskLock);
    if (bgtasksend.valid()) bgtasksend.wait();
}

bool THLEmailSender::ErrorlogAdd(THLADConnection& connection, const std::string& email_nr,
                                 const std::string& errormessage, int errorcode) {
    try {
        THLDBParams p;
        p.Add("emaillog_nr", Variant(CreateGUIDString()));
        p.Add("email_nr", Variant(email_nr));
        p.Add("errormessage", Variant(errormessage));
        p.Add("errorcode", Variant(errorcode));
        p.SetDateTime("now", Now());
        std::int64_t rows = 0;
        return HLDBExecuteParams("insert into emaillog (emaillog_nr, email_nr, errormessage, errorcode, "
                                 "date_created) values (:emaillog_nr, :email_nr, :errormessage, :errorcode, :now)",
                                 rows, &connection, p);
    } catch (const std::exception&) {
        return false;
    }
}

void THLEmailSender::ErrorlogExport(THLADConnection& connection, std::string fname, bool ShowLogbuch,
                                    const std::string& /*user_nr*/, TDateTime DatumVon, TDateTime DatumBis) {
    if (!IsInitialized) return;
    if (fname.empty()) fname = AddTrailingBackslash(GetTempDir()) + "hlemaillog.txt";
    LastExportFile = fname;
    const std::string separator(120, '=');
    try {
        std::string sql = "SELECT el.*, e.user_nr, e.subject, e.date_created as date_created_email, e.email_sender  "
                          "FROM emaillog el, emails e  WHERE el.storniert is null  AND e.email_nr = el.email_nr";
        THLDBParams p;
        if (DatumVon > 0) {
            sql = SQLAddWhere(sql, "el.date_created >= :von");
            p.SetDateTime("von", DateOf(DatumVon));
        }
        if (DatumBis > 0) {
            sql = SQLAddWhere(sql, "el.date_created < :bis");
            p.SetDateTime("bis", DateOf(DatumBis) + 1);
        }
        sql += "  ORDER BY el.date_created DESC";
        THLDBQueryPtr q = HLDBOpenSql(&connection, sql, p, false);
        // the log is put together first and replaces an earlier export only when written in full
        std::ostringstream out;
        out << separator << "\r\n"
            << "Horalog E-Mail-Logbuch " << DateTimeToStr(Now()) << "\r\n"
            << separator << "\r\n\r\n";
        TDateTime previousDay = -1;
        for (q->First(); !q->Eof(); q->Next()) {
            const TDateTime created = q->FindField("date_created")->AsDateTime();
            if (previousDay >= 0 && DateOf(created) != previousDay) out << "\r\n" << separator << "\r\n\r\n";
            previousDay = DateOf(created);
            const std::string head = DateTimeToStr(created) + " - " + FieldText(*q, "errormessage") + " (" +
                                     std::to_string(q->FindField("errorcode")->AsInteger()) + ")" + " : ";
            const std::string rest = FieldText(*q, "email_sender") + " - ";
            const int indent = static_cast<int>(head.size());
            out << head << rest << WordWrapText(FieldText(*q, "subject"), indent + 120, indent, "", false) << "\r\n";
        }
        out << "\r\n" << separator << "\r\n";
        if (!HLWriteFileAtomically(fname, out.str(), HLUserFileMode()))
            throw Exception("Die Datei \"" + fname + "\" kann nicht geschrieben werden: " + std::strerror(errno));
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Fehler beim Export des Emaillogs");
        return;
    }
    if (ShowLogbuch) ShellOpen(fname);
}

bool THLEmailSender::ErrorlogClear(THLADConnection& connection) {
    return HLDBExecSql(&connection, "delete from emaillog", true);
}

THLEmailSender& EmailSender() {
    static THLEmailSender sender;
    return sender;
}

bool QueueEmailToUser(THLADConnection& connection, const std::string& user_nr, const std::string& Subject,
                      const std::string& EmailBody, bool IsBodyHtml, const std::vector<std::string>* Attachments) {
    const std::string address = HLGetUserEmail(connection, user_nr);
    if (address.empty() || Subject.empty()) return false;
    THLEmailSender& sender = EmailSender();
    if (!sender.AccountSource().Active || !sender.IsInitialized) return false;
    return sender.AddEmail(connection, connection.HLUserNr, address, "", "", Subject, EmailBody, IsBodyHtml,
                           Attachments);
}

} // namespace hl
