#include "exchange/QDInternet.h"

#include "core/HLCurl.h"
#include "core/HLDateTime.h"
#include "core/HLFuncsIni.h"
#include "core/HLFuncsLog.h"
#include "core/qdFuncsErrors.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdStringHelpers.h"
#include "platform/HLMailClient.h"

#include <chrono>
#include <filesystem>
#include <sstream>

namespace hl {

namespace {

// The files of a semicolon-separated list that exist, in their order.
std::vector<std::string> HLExistingFiles(const std::string& fileNames) {
    std::vector<std::string> files;
    for (const std::string& file : HLSplitMailAddresses(fileNames, ";")) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) files.push_back(file);
    }
    return files;
}

const char kSmtpCaption[] = "E-Mailversand (SMTP)";

std::string TrimAddressField(const std::string& text) {
    std::string out = text;
    while (!out.empty() && (out.back() == ' ' || out.back() == ';')) out.pop_back();
    return out;
}

size_t CollectText(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

} // namespace

std::string HLDeveloperTestAddress() {
    const std::string address = HLReadIniValue("Email", "DeveloperTestAddress", Variant(std::string())).AsString();
    return address.empty() ? "test@example.com" : address;
}

TQDSmtp::TQDSmtp(TQDHLProgress* aProgress, THLDialogOwner parentform) : aparentform(parentform) {
    if (aProgress) {
        Progress = aProgress;
        Progress->SetSecondBarVisible(true);
    } else {
        fOwnProgress = CreateProgressWindow(aparentform, "Sende E-Mail ...", 100);
        Progress = fOwnProgress.get();
        ProgressCreated = true;
    }
}

TQDSmtp::~TQDSmtp() = default;

bool TQDSmtp::Send(std::string EMailAddress, std::string EMailAddressCC, std::string EMailAddressBCC,
                   const std::string& EmailSubject, const std::string& EmailText,
                   const std::vector<std::string>& EmailAttachments, bool /*EmailReturnReceipt*/) {
    EMailAddress = TrimAddressField(EMailAddress);
    EMailAddressCC = TrimAddressField(EMailAddressCC);
    EMailAddressBCC = TrimAddressField(EMailAddressBCC);
    LastErrorText.clear();
    ImapErrorText.clear();
    if (!Progress) {
        fOwnProgress = CreateProgressWindow(aparentform, "Sende E-Mail ...", 100);
        Progress = fOwnProgress.get();
    }
    const std::string progressText = "An: " + (EMailAddressBCC.empty() ? EMailAddress : EMailAddressBCC).substr(0, 30);
    Progress->SetText2(progressText);
    if (ProgressCloseAfterSend) Progress->Show();
    auto close = [this] {
        if (ProgressCloseAfterSend && ProgressCreated) {
            fOwnProgress.reset();
            Progress = nullptr;
        }
    };

    if (AuthType == atPopBeforeSMTP) {
        Progress->SetText1("Prüfe POP3-Konto");
        if (CheckPOP3Account(PopProvider, PopUsername, PopPassword, aparentform) < 0) {
            LastErrorText = "POP3";
            close();
            return false;
        }
    }
    Progress->SetPosition(0);
    Progress->SetMax(100);
    Error = true;

    THLMailContent mail;
    mail.FromName = EmailSendername;
    mail.FromAddress = EmailSender;
    mail.To = HLSplitMailAddresses(EMailAddress, ";");
    mail.CC = HLSplitMailAddresses(EMailAddressCC, ";");
    mail.BCC = HLSplitMailAddresses(EMailAddressBCC, ";");
    mail.Subject = EmailSubject;
    mail.Body = EmailText;
    mail.Attachments = EmailAttachments;

    THLMailServer server;
    server.Host = Provider;
    server.Port = static_cast<int>(Port);
    server.UseTls = UseSSL;
    server.Tls = Port == 587 ? THLMailTls::StartTls : THLMailTls::Implicit;
    if (AuthType != atNone) {
        server.Username = PopUsername;
        server.Password = PopPassword;
    }
    try {
        LastMessageText = HLBuildMailText(mail, HLMailDateNow(), HLNewMailBoundary());
        Progress->SetText1("Verbinde ...");
        Progress->SetText1("Sende ...");
        BytesTotal = static_cast<std::int64_t>(LastMessageText.size());
        Progress->SetMax(static_cast<int>(BytesTotal));
        HLSmtpDeliver(server, mail, LastMessageText, [this](std::int64_t sent, std::int64_t) {
            if (sent > Progress->Position()) {
                Progress->SetPosition(static_cast<int>(sent));
                Progress->SetText2("Übertragen " + FormatByteSize(sent) + " von " + FormatByteSize(BytesTotal));
            }
            Progress->ProcessMessages();
            return !Progress->GetCanceled();
        });
        Error = false;
        Progress->SetText2("Trenne Verbindung zu Server");
    } catch (const std::exception& e) {
        LastErrorText = e.what();
        if (LastErrorText.empty()) LastErrorText = "unbekannter Fehler";
        HLShowErrorMessageOnForm(aparentform, LastErrorText, kSmtpCaption);
    }

    if (!Error && !ImapProvider.empty()) {
        THLMailServer imap;
        imap.Host = ImapProvider;
        imap.Port = ImapPort;
        imap.Username = ImapUsername;
        imap.Password = ImapPassword;
        try {
            std::string folder = "Sent";
            try {
                folder = HLImapSentFolder(HLImapListMailboxes(imap));
            } catch (const std::exception&) {
                // the list could not be read: the default folder
            }
            HLImapAppend(imap, folder, LastMessageText);
        } catch (const std::exception& e) {
            ImapErrorText = e.what();
            HLLog("E-Mail verschickt, Kopie in den Ordner der gesendeten Nachrichten fehlgeschlagen: " + ImapErrorText);
        }
    }
    close();
    return !Error;
}

int CheckPOP3Account(const std::string& host, const std::string& username, const std::string& password,
                     THLDialogOwner owner) {
    THLCurlHandle curl;
    char error[CURL_ERROR_SIZE] = {0};
    const std::string url = "pop3s://" + host + ":995/";
    std::string listing;
    curl_easy_setopt(curl.handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.handle, CURLOPT_PROTOCOLS_STR, "pop3s");
    curl_easy_setopt(curl.handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.handle, CURLOPT_CONNECTTIMEOUT_MS, 30000L);
    curl_easy_setopt(curl.handle, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    const std::string ca = HLMailTrustedAuthorities();
    if (!ca.empty()) curl_easy_setopt(curl.handle, CURLOPT_CAINFO, ca.c_str());
    curl_easy_setopt(curl.handle, CURLOPT_USERNAME, username.c_str());
    curl_easy_setopt(curl.handle, CURLOPT_PASSWORD, password.c_str());
    curl_easy_setopt(curl.handle, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl.handle, CURLOPT_WRITEFUNCTION, CollectText);
    curl_easy_setopt(curl.handle, CURLOPT_WRITEDATA, &listing);
    const CURLcode rc = curl_easy_perform(curl.handle);
    if (rc != CURLE_OK) {
        HLShowErrorMessageOnForm(owner,
                                 std::string("Fehler beim Verbinden zum E-Mailserver") + "\r\r" +
                                     (error[0] ? error : curl_easy_strerror(rc)),
                                 kSmtpCaption);
        return -1;
    }
    int count = 0;
    std::istringstream lines(listing);
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty() && line != "\r") ++count;
    return count;
}

std::string HLReplaceMailDateTime(const std::string& text) {
    const TDateTime now = Now();
    return ReplaceTextAllNoCase(ReplaceTextAllNoCase(text, "%d", DateToStr(now)), "%t", TimeToStr(now));
}

std::string HLMailTextWithAttachmentNames(const std::string& body, const std::vector<std::string>& attachments) {
    std::string text = body;
    if (!text.empty()) text += "\r\r";
    for (const std::string& file : attachments) text += std::filesystem::path(file).filename().string() + "\r";
    return text;
}

bool SendMailSMTP(THLDialogOwner parentform, const std::string& attachments, const std::string& recipient,
                  const std::string& senderAddress, const std::string& senderName, const std::string& smtpHost,
                  const std::string& subject, const std::string& body, const std::string& pop3Host,
                  const std::string& username, const std::string& password, TSmtpAuthType authType, int port) {
    return SendMailSMTPList(parentform, HLExistingFiles(attachments), recipient, senderAddress, senderName, smtpHost,
                            subject, body, pop3Host, username, password, authType, port);
}

bool SendMailSMTPList(THLDialogOwner parentform, const std::vector<std::string>& attachments,
                      const std::string& recipient, const std::string& senderAddress, const std::string& senderName,
                      const std::string& smtpHost, const std::string& subject, const std::string& body,
                      const std::string& pop3Host, const std::string& username, const std::string& password,
                      TSmtpAuthType authType, int port) {
    if (recipient.empty()) {
        HLShowInfoMessageOnForm(parentform, "Sie haben keinen E-Mailempfänger angegeben.", "Hinweis", "", "icoInfo");
        return false;
    }
    TQDSmtp smtp(nullptr, parentform);
    smtp.Port = static_cast<std::uint32_t>(port);
    smtp.AuthType = authType;
    smtp.Provider = smtpHost;
    smtp.EmailSender = senderAddress;
    smtp.EmailSendername = senderName;
    smtp.PopProvider = pop3Host;
    smtp.PopUsername = username;
    smtp.PopPassword = password;
    const std::string text = HLMailTextWithAttachmentNames(HLReplaceMailDateTime(body), attachments);
    // Test mails of a developer go to the test address, never to the real recipients.
    const std::string to = IsDeveloperWorkstation() ? HLDeveloperTestAddress() : recipient;
    return smtp.Send(to, "", "", HLReplaceMailDateTime(subject), text, attachments);
}

bool SendMailMAPI(THLDialogOwner parentform, const std::string& attachments, const std::string& recipient,
                  const std::string& senderName, const std::string& subject, const std::string& body,
                  bool AddSMTPToEmailAddress) {
    return SendMailMAPIList(parentform, HLExistingFiles(attachments), recipient, senderName, subject, body,
                            AddSMTPToEmailAddress);
}

bool SendMailMAPIList(THLDialogOwner parentform, const std::vector<std::string>& attachments,
                      const std::string& recipient, const std::string& /*senderName*/, const std::string& subject,
                      const std::string& body, bool /*AddSMTPToEmailAddress*/) {
    THLMailMessage message;
    std::string to;
    for (const std::string& a : HLSplitMailAddresses(recipient, ";")) to += (to.empty() ? "" : ",") + a;
    message.Recipient = to;
    message.Subject = HLReplaceMailDateTime(subject);
    message.Body = HLMailTextWithAttachmentNames(HLReplaceMailDateTime(body), attachments);
    message.Attachments = attachments;
    message.ShowDialog = true;
    if (HLDesktopMailSend(message)) return true;
    HLShowErrorMessageOnForm(parentform, "MAPI ist nicht verfügbar", "E-Mailversand (MAPI)");
    return false;
}

bool SendMailMAPINoAttachments(THLDialogOwner parentform, const std::string& recipient, const std::string& senderName,
                               const std::string& subject, const std::string& body, bool AddSMTPToEmailAddress) {
    return SendMailMAPIList(parentform, {}, recipient, senderName, subject, body, AddSMTPToEmailAddress);
}

} // namespace hl
