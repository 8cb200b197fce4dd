#pragma once
// One mail over SMTP with libcurl: the message text (RFC 5322 with MIME parts for attachments) and its delivery
// to an SMTP server, and the copy of a sent message into an IMAP folder. The interactive sender (QDInternet.h)
// and the e-mail outbox (HLEmail.h) both deliver through here.
//
// Transport rules: mail goes over TLS, from the first byte (implicit) or by STARTTLS, with at least TLS 1.2 and the
// server's certificate checked; only a server on the loopback address may be spoken to without TLS, and then no
// login is sent (credentials travel inside TLS only).
#include "core/HLException.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hl {

// A message that cannot be built: a line break in a header value (subject, address, name, attachment name), or
// an attachment that cannot be read.
class EHLMailBuild : public Exception {
public:
    using Exception::Exception;
};

struct THLMailContent {
    std::string FromName, FromAddress;
    std::vector<std::string> To, CC, BCC;
    std::string Subject;
    std::string Body;
    bool Html = false;
    std::vector<std::string> Attachments; // files, attached under their names without folder
};

enum class THLMailTls {
    Implicit, // TLS from the first byte (smtps, imaps)
    StartTls  // plain greeting, then STARTTLS before anything else
};

struct THLMailServer {
    std::string Host;
    int Port = 0;
    std::string Username, Password; // no login when the user name is empty
    THLMailTls Tls = THLMailTls::Implicit;
    bool UseTls = true;       // off: plain connection, allowed for a loopback host only (elsewhere STARTTLS)
    std::string LoginOptions; // the SASL choice, e.g. "AUTH=LOGIN"; empty: the best the server offers
    std::string CAFile;       // trusted authorities; empty: HLMailTrustedAuthorities(), then the system's
    long ConnectTimeoutMs = 30000;
};

// The file of trusted authorities for the mail, FTP and update connections; empty: the system's store. Set by
// the program's start-up (and tests); safe from any thread.
std::string HLMailTrustedAuthorities();
void SetHLMailTrustedAuthorities(const std::string& caFile);

// True for "localhost" and addresses of 127.0.0.0/8 and ::1.
bool HLIsLoopbackHost(const std::string& host);

// The recipients of an address text: split at every separator character, each part trimmed of blanks and of one
// pair of enclosing double quotes; empty parts dropped.
std::vector<std::string> HLSplitMailAddresses(const std::string& text, const std::string& separators);

// The message text with CR LF line ends. Throws EHLMailBuild for a line break in a header value or an
// attachment that cannot be read. date: the "Date" header value; boundary: of the multipart body.
std::string HLBuildMailText(const THLMailContent& mail, const std::string& date, const std::string& boundary);
// A new boundary of a multipart body (also the left part of the message identifier).
std::string HLNewMailBoundary();
// The current local time as an RFC 5322 date ("Sun, 27 Dec 2026 11:05:00 +0100").
std::string HLMailDateNow();

// Delivers the message text to every recipient of To, CC and BCC. Throws Exception with the server's or the
// connection's error text when the server did not accept the mail.
// The progress handler gets the bytes sent so far and the total; false stops the transfer (the send then fails).
using THLMailProgress = std::function<bool(std::int64_t sent, std::int64_t total)>;
void HLSmtpDeliver(const THLMailServer& server, const THLMailContent& mail, const std::string& text,
                   const THLMailProgress& progress = {});

// The mailbox names of an IMAP account (LIST "" "*"). Throws Exception on failure.
std::vector<std::string> HLImapListMailboxes(const THLMailServer& server);
// Appends the message text to the mailbox. Throws Exception on failure.
void HLImapAppend(const THLMailServer& server, const std::string& mailbox, const std::string& text);
// The sent folder among the mailbox names: the first of "Sent", "Sent Mail", "Gesendet", "Sent Messages",
// "Sent Elements", "Gesendete Elemente" that is there; "Sent" when none is.
std::string HLImapSentFolder(const std::vector<std::string>& mailboxes);

} // namespace hl
