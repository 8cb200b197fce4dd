#pragma once
// Interactive internet transfer with a progress window: files to an FTP server (upload, append after a broken
// attempt, delete, connection test, retries with a question to the user) and single mails over SMTP (with the
// POP3 check before sending and the copy into the IMAP "sent" folder), with the wrappers that fill in "%d" and
// "%t". The route through the desktop's mail program is platform/HLMailClient.h.
#include "core/qdHLDialogsExtInteraction.h"
#include "core/qdHLProgress.h"
#include "exchange/HLMailSmtp.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl {

struct THLCurlHandle;

// --- mail -----------------------------------------------------------------------------------------------------
enum TSmtpAuthType { atNone, atSMTPAuth, atPopBeforeSMTP, atSSL };

// The developer test address that replaces every recipient while the developer switch is on: the program
// settings file, section "Email", key "DeveloperTestAddress"; "test@example.com" when not set.
std::string HLDeveloperTestAddress();

class TQDSmtp {
public:
    explicit TQDSmtp(TQDHLProgress* aProgress, THLDialogOwner parentform = nullptr);
    ~TQDSmtp();
    TQDSmtp(const TQDSmtp&) = delete;
    TQDSmtp& operator=(const TQDSmtp&) = delete;

    // Addresses separated by semicolons. True when the server accepted the mail; a failure is shown (caption
    // "E-Mailversand (SMTP)"). A failed copy into the sent folder is logged and leaves the result true.
    bool Send(std::string EMailAddress, std::string EMailAddressCC, std::string EMailAddressBCC,
              const std::string& EmailSubject, const std::string& EmailText,
              const std::vector<std::string>& EmailAttachments, bool EmailReturnReceipt = false);
    bool Cancel() const { return Progress && Progress->GetCanceled(); }

    bool ProgressCreated = false;
    TQDHLProgress* Progress = nullptr;
    THLDialogOwner aparentform = nullptr;
    std::string EmailSendername, EmailSender, Provider, Username, Password;
    std::string PopProvider, PopUsername, PopPassword;
    std::uint32_t Port = 25;
    bool UseSSL = true;
    TSmtpAuthType AuthType = atNone;
    bool SilentMode = false;
    bool ProgressCloseAfterSend = true;
    std::string ImapProvider, ImapUsername, ImapPassword;
    int ImapPort = 993;
    std::int64_t BytesTotal = 0;
    bool Error = true;
    std::string LastErrorText;   // the failure of the last Send (empty after success)
    std::string ImapErrorText;   // the failure of the last copy into the sent folder
    std::string LastMessageText; // the message text of the last Send

private:
    std::unique_ptr<TQDHLProgress> fOwnProgress;
};

// The number of messages of the POP3 account (over TLS, port 995), or -1 after a failure (shown as "Fehler beim
// Verbinden zum E-Mailserver", caption "E-Mailversand (SMTP)").
int CheckPOP3Account(const std::string& host, const std::string& username, const std::string& password,
                     THLDialogOwner owner = nullptr);

// "%d" and "%t" (any case) replaced by the current date and time.
std::string HLReplaceMailDateTime(const std::string& text);
// The body, two line breaks when it is not empty, then every attachment's file name on a line of its own.
std::string HLMailTextWithAttachmentNames(const std::string& body, const std::vector<std::string>& attachments);

// attachments: file names separated by semicolons; only those that exist are sent.
bool SendMailSMTP(THLDialogOwner parentform, const std::string& attachments, const std::string& recipient,
                  const std::string& senderAddress, const std::string& senderName, const std::string& smtpHost,
                  const std::string& subject, const std::string& body, const std::string& pop3Host,
                  const std::string& username, const std::string& password, TSmtpAuthType authType, int port);
bool SendMailSMTPList(THLDialogOwner parentform, const std::vector<std::string>& attachments,
                      const std::string& recipient, const std::string& senderAddress, const std::string& senderName,
                      const std::string& smtpHost, const std::string& subject, const std::string& body,
                      const std::string& pop3Host, const std::string& username, const std::string& password,
                      TSmtpAuthType authType, int port);

// The route through the desktop's mail program (platform/HLMailClient.h): the message opens in the user's mail
// program, which sends it from its own account; sender name and "smtp:" prefixes are not used there. Recipients
// are separated by semicolons. A mail program that cannot take the message shows "MAPI ist nicht verfügbar"
// (caption "E-Mailversand (MAPI)").
bool SendMailMAPI(THLDialogOwner parentform, const std::string& attachments, const std::string& recipient,
                  const std::string& senderName, const std::string& subject, const std::string& body,
                  bool AddSMTPToEmailAddress = false);
bool SendMailMAPIList(THLDialogOwner parentform, const std::vector<std::string>& attachments,
                      const std::string& recipient, const std::string& senderName, const std::string& subject,
                      const std::string& body, bool AddSMTPToEmailAddress = false);
bool SendMailMAPINoAttachments(THLDialogOwner parentform, const std::string& recipient, const std::string& senderName,
                               const std::string& subject, const std::string& body, bool AddSMTPToEmailAddress = false);

// --- FTP ------------------------------------------------------------------------------------------------------
enum TFtpStatus {
    ftpNone,
    ftpConnected,
    ftpDisconnected,
    ftpError,
    ftpSuccess,
    ftpAbort,
    ftpUploading,
    ftpDownloading
};

class TQDFtp {
public:
    explicit TQDFtp(TQDHLProgress* aProgress = nullptr);
    ~TQDFtp();
    TQDFtp(const TQDFtp&) = delete;
    TQDFtp& operator=(const TQDFtp&) = delete;

    bool Send(const std::string& FileName, const std::string& FtpHostDir, const std::string& StripSource,
              bool DoConnect, bool DoDisconnect);
    // Marks every entry "+" (sent) or "-" (failed, the run stops there).
    bool SendFiles(std::vector<std::string>& FileNames, const std::string& FtpHostDir, const std::string& StripSource,
                   const std::vector<std::string>* DeleteFilesList = nullptr);
    int DeleteFiles(const std::vector<std::string>& FileNames, const std::string& FtpHostDir);
    bool CheckConnection();
    bool Cancel() const { return Progress && Progress->GetCanceled(); }
    bool Connected() const { return fConnected; }

    // The remote folder of a send: FtpHostDir and the sub-folder of the file below StripSource, with a slash in
    // front and at the end.
    static std::string RemoteFolder(const std::string& FileName, const std::string& FtpHostDir,
                                    const std::string& StripSource);

    bool ProgressCreated = false;
    std::int64_t BytesAlreadySent = 0;
    std::int64_t BytesTotal = 0;
    TQDHLProgress* Progress = nullptr;
    std::chrono::steady_clock::time_point TransferStart;
    TFtpStatus FtpStatus = ftpNone;
    std::string Address, Username, Password;
    std::uint32_t Port = 21;
    int TimeOut = 15;
    int Retries = 3;
    int RetryDelay = 1; // minutes
    std::string ErrorMessage;
    bool SilentMode = false;
    bool Passive = false;
    std::string Proxy;
    std::uint32_t ProxyPort = 0;
    std::uint32_t FWType = 0;
    std::string FWUserId, FWPassword;
    bool FWAuthenticate = false;
    // The connection turns to TLS (AUTH TLS, then the data connections too) when the server offers it; with
    // RequireTls a server that does not ends the attempt before the login. The server's certificate is always
    // verified, against CAFile when it is set, else against the system's authorities.
    bool RequireTls = false;
    std::string CAFile;
    // Waits before a retry (tests replace it); by default RetryDelay minutes or until cancelled.
    std::function<void(int attempt)> WaitBeforeRetry = [this](int attempt) { DefaultWait(attempt); };

private:
    void SetUpClient();
    void Status(const std::string& text);
    void Connect();
    void Disconnect();
    bool Upload(const std::string& localFile, const std::string& remotePath, bool append);
    void DefaultWait(int attempt);
    int OnTransfer(std::int64_t total, std::int64_t now);
    static int TransferCallback(void* user, std::int64_t dltotal, std::int64_t dlnow, std::int64_t ultotal,
                                std::int64_t ulnow);

    std::unique_ptr<TQDHLProgress> fOwnProgress;
    std::unique_ptr<THLCurlHandle> fClient;
    bool fConnected = false;
    std::string BaseUrl() const;
};

// The connection test of the settings dialog with the dialog's values (requireTls: its "RequireTLS"); the
// authorities come from the stored settings.
bool CheckFtpConnection(const std::string& host, const std::string& username, const std::string& password, int port,
                        int timeOut, int retries, int retryDelay, const std::string& proxyHost, int proxyPort,
                        bool passive, int firewallType, const std::string& firewallUser,
                        const std::string& firewallPassword, bool authenticate, bool requireTls);
// Uploads with the stored FTP settings of the user (section "FTP").
bool SendFileFtp(const std::string& FileName, const std::string& FtpHostDir, const std::string& host,
                 const std::string& username, const std::string& password);

// The proxy of a protocol (0 "http", 1 "https", 2 "ftp", 3 "gopher", 4 "socks") from the proxy text, which is
// either one "host:port" for every protocol or entries "protocol=host:port" separated by semicolons or blanks.
bool HLParseProxyText(const std::string& proxyText, int protocol, std::string& host, std::uint16_t& port);
// The same for the system's proxy: the environment variable of the protocol ("http_proxy", "https_proxy",
// "ftp_proxy", "all_proxy" for socks; upper-case names too).
bool GetIEProxy(int protocol, std::string& host, std::uint16_t& port);

} // namespace hl
