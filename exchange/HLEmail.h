#pragma once
// The e-mail outbox: mails queued as rows of table emails by code that runs without a user at the screen (the
// vacation-request workflow), delivered later by a send run over SMTP with the company's account of the system
// settings. A delivery is tried at most five times over all runs; every failed try leaves a row in emaillog. The
// log can be written to a text file and cleared.
//
// Every operation works on the connection it is given; a background run opens a connection of its own and hands
// its result to the main thread through the dispatcher it is given. One send run at a time: a second run waits
// for the first, so no row is delivered twice.
#include "core/HLDateTime.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "exchange/HLMailSmtp.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

enum TEmailSendStatus : std::uint8_t { essSent = 0, essError = 1, essNone = 255 };

// The company's SMTP account (the SMTP values of the system settings).
struct THLEmailAccount {
    bool Active = false;
    std::string Server;
    int Port = 0;
    std::string Username, Password;
    bool UseTLS = false;
    std::string DefaultSendername, DefaultSenderAddress;
};
// The account of the process-wide system settings (an inactive account when there are none).
THLEmailAccount HLEmailAccountOfSystemSettings();

// One failed delivery of a run.
struct THLEmailFailure {
    std::string email_nr, Subject, Error;
};

class THLEmailSender {
public:
    THLEmailSender();
    // Waits for a background run that is still going.
    ~THLEmailSender();
    THLEmailSender(const THLEmailSender&) = delete;
    THLEmailSender& operator=(const THLEmailSender&) = delete;

    void Initialize() { IsInitialized = true; }

    // Appends one queued row; an empty sender_nr stands for the connection's acting user. Attachments are not
    // stored. Database errors are raised.
    bool AddEmail(THLADConnection& connection, const std::string& sender_nr, const std::string& ToAddresses,
                  const std::string& CCAddresses, const std::string& BCCAddresses, const std::string& Subject,
                  const std::string& EmailBody, bool IsBodyHtml, const std::vector<std::string>* Attachments = nullptr);
    // Builds and delivers one mail now. False when the account is incomplete or the message cannot be built (shown
    // as "Email Builder Exception : " and the error); a failed connection or delivery is raised.
    bool SendEmail(std::string FromName, std::string FromAddress, std::string ToAddresses, std::string CCAddresses,
                   std::string BCCAddresses, const std::string& Subject, const std::string& EmailBody, bool IsBodyHtml,
                   const std::vector<std::string>* Attachments = nullptr);
    // One send run over the queued rows of the user (and of no user), oldest first, without messages. essError when
    // any mail failed, else essSent when one was delivered, else essNone; Failures names every failure.
    TEmailSendStatus SendEmailsSilent(THLADConnection& connection, const std::string& user_nr);
    // The run, then "E-Mails verschickt" when every mail went out, else the error message "Fehler: E-Mails nicht
    // verschickt" with the failures.
    TEmailSendStatus SendEmailsMessage(THLADConnection& connection, const std::string& user_nr,
                                       THLDialogOwner owner = nullptr);
    // The run on a thread of its own with a connection from openConnection; HandleResult gets the status through
    // toMainThread (which runs a function on the main thread). False (nothing started) while a run is going.
    using TOpenConnection = std::function<std::unique_ptr<THLADConnection>()>;
    using TMainThreadDispatcher = std::function<void(std::function<void()>)>;
    bool SendEmailsInBackground(TOpenConnection openConnection, const std::string& user_nr,
                                std::function<void(TEmailSendStatus)> HandleResult, TMainThreadDispatcher toMainThread);
    // Waits for the background run (if any) to end.
    void WaitForBackgroundRun();

    // The error log as a text file (empty fname: "hlemaillog.txt" in the temporary folder), newest first, the
    // rows of the days DatumVon to DatumBis (0: no bound); opened afterwards with ShowLogbuch. user_nr is not used.
    void ErrorlogExport(THLADConnection& connection, std::string fname, bool ShowLogbuch, const std::string& user_nr,
                        TDateTime DatumVon, TDateTime DatumBis);
    bool ErrorlogClear(THLADConnection& connection);

    // The account used by SendEmail (tests replace it); default: the system settings.
    std::function<THLEmailAccount()> AccountSource = HLEmailAccountOfSystemSettings;

    std::uint32_t ErrorCount = 0;
    std::int32_t SendCount = 0;
    TDateTime SendStartTime = 0, SendEndTime = 0, SendDuration = 0;
    bool IsInitialized = false;
    std::vector<THLEmailFailure> Failures;
    std::string LastExportFile;

private:
    bool ErrorlogAdd(THLADConnection& connection, const std::string& email_nr, const std::string& errormessage,
                     int errorcode);

    std::mutex fRunLock; // one send run at a time
    std::mutex fTaskLock;
    std::future<void> bgtasksend;
};

// The process-wide outbox (made on first use).
THLEmailSender& EmailSender();

// Queues a mail to the e-mail address of a user, sent by the connection's acting user. False without an address or
// subject, while the system settings have SMTP off, or when the outbox is not initialised.
bool QueueEmailToUser(THLADConnection& connection, const std::string& user_nr, const std::string& Subject,
                      const std::string& EmailBody, bool IsBodyHtml,
                      const std::vector<std::string>* Attachments = nullptr);

} // namespace hl
