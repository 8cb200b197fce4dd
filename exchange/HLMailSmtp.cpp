/*
 * Builds MIME messages as text and uses libcurl to deliver them over SMTP, to append them to an
 * IMAP mailbox and to list mailboxes. HLBuildMailText needs a date and a boundary, which
 * HLMailDateNow and HLNewMailBoundary supply; its text can go to HLSmtpDeliver and to HLImapAppend
 * alike. The list from HLImapListMailboxes lets HLImapSentFolder choose the mailbox for the
 * append. Each network call makes its own curl handle, prepares it in SetUpConnection and runs it
 * in Perform, which turns curl errors into exceptions. Calls share only the path of the trusted
 * authorities, which is read while a connection is set up.
 */
#include "exchange/HLMailSmtp.h"

#include "core/HLBase64.h"
#include "core/HLClock.h"
#include "core/HLCurl.h"
#include "core/HLDateTime.h"
#include "core/HLURLCodec.h"
#include "core/qdFuncsGUID.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

namespace hl {

namespace {

// Guards gAuthorities. The getter copies the string while it holds the lock, so a later change
// does not affect a connection being set up.
std::mutex gAuthoritiesLock;
std::string gAuthorities;

// A CR or LF in a header value would end the line and let the rest pass as a header of its own. A
// zero byte counts as well, because it would cut the value short where it is handed to curl as a C
// string.
bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n", 0) != std::string::npos || text.find('\0') != std::string::npos;
}

bool IsAscii(const std::string& text) {
    // Without the cast, bytes from 0x80 on would be negative wherever char is signed and would
    // pass as ASCII.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A header word: as it is when ASCII, else RFC 2047 Base64 of the UTF-8 bytes.
std::string EncodeWord(const std::string& text) {
    // For example, "ü" is the two bytes C3 BC and becomes =?UTF-8?B?w7w=?=.
    if (IsAscii(text)) return text;
    return "=?UTF-8?B?" + HLBase64Encode(text) + "?=";
}

// A display name for an address header: quoted when it holds special characters.
std::string DisplayName(const std::string& name) {
    // An encoded name is not quoted in addition, since RFC 2047 does not allow encoded words
    // inside a quoted string.
    if (!IsAscii(name)) return EncodeWord(name);
    if (name.find_first_of("()<>[]:;@\\,.\"") == std::string::npos) return name;
    std::string quoted = "\"";
    for (char c : name) {
        // Quotes and backslashes inside the name get a backslash, so that they do not end the
        // quoted string: A "B" becomes "A \"B\"".
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// Base64 in lines of 76 characters, each ended by CR LF.
std::string Base64Lines(const std::string& bytes) {
    const std::string encoded = HLBase64Encode(bytes);
    std::string out;
    // 100 encoded characters give one line of 76 and one of 24. Empty input gives no line at all.
    for (std::size_t i = 0; i < encoded.size(); i += 76) out += encoded.substr(i, 76) + "\r\n";
    return out;
}

// Every line end (CR LF, bare CR, bare LF) as CR LF.
std::string CrLf(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += "\r\n";
            // Skips the LF of a CR LF pair, which would otherwise become a second line end.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (text[i] == '\n') {
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

// The body part's headers and text: 7bit for short ASCII lines, else Base64.
std::string BodyPart(const THLMailContent& mail) {
    // The line ends are unified first, so the length check below only has to look for CR LF.
    const std::string body = CrLf(mail.Body);
    std::string part = "Content-Type: text/" + std::string(mail.Html ? "html" : "plain") + "; charset=utf-8\r\n";
    bool plain = IsAscii(body);
    std::size_t start = 0;
    // Measures each line without its CR LF; 998 is the limit that the mail format sets. A single
    // line of 999 characters sends the whole body to Base64. The test with <= also covers an empty
    // body and a last line without a line end.
    while (plain && start <= body.size()) {
        std::size_t end = body.find("\r\n", start);
        if (end == std::string::npos) end = body.size();
        plain = end - start <= 998;
        start = end + 2;
    }
    // The closing CR LF makes sure that a boundary following this part starts on a line of its
    // own.
    if (plain) return part + "Content-Transfer-Encoding: 7bit\r\n\r\n" + body + "\r\n";
    return part + "Content-Transfer-Encoding: base64\r\n\r\n" + Base64Lines(body);
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string AddressList(const std::vector<std::string>& addresses) {
    std::string out;
    for (const std::string& a : addresses) out += (out.empty() ? "" : ", ") + a;
    return out;
}

// The read callback of libcurl. The pair holds the text and the position reached so far. With a
// buffer of 65536 bytes, a text of 70000 goes out as 65536, then 4464, then 0, and the 0 tells
// curl that the upload is complete.
size_t ReadText(char* buffer, size_t size, size_t count, void* user) {
    auto* source = static_cast<std::pair<const std::string*, std::size_t>*>(user);
    const std::size_t n = std::min(size * count, source->first->size() - source->second);
    std::memcpy(buffer, source->first->data() + source->second, n);
    source->second += n;
    return n;
}

// The write callback of libcurl. It has to report the full size, as curl treats a smaller number
// as a failed write.
size_t WriteText(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// libcurl passes the total before the current figure, while the progress function takes them the
// other way round. When that function answers false, the 1 returned here aborts the transfer and
// Perform throws.
int TransferProgress(void* user, curl_off_t, curl_off_t, curl_off_t total, curl_off_t now) {
    return (*static_cast<const THLMailProgress*>(user))(now, total) ? 0 : 1;
}

// The connection options shared by SMTP and IMAP: address, TLS, login, time-outs.
void SetUpConnection(THLCurlHandle& curl, const THLMailServer& server, const std::string& plainScheme,
                     const std::string& tlsScheme, const std::string& path) {
    CURL* h = curl.handle;
    // TLS can be left out only for a loopback host, and only when the server settings do not ask
    // for it. For every other host it is on, whatever UseTls says.
    const bool tls = server.UseTls || !HLIsLoopbackHost(server.Host);
    // Implicit means TLS from the first byte under the smtps or imaps scheme. Otherwise the
    // connection starts under the plain scheme, and CURLUSESSL_ALL below makes the upgrade to TLS
    // a condition for going on.
    const bool implicit = tls && server.Tls == THLMailTls::Implicit;
    // An IPv6 address needs brackets in a URL to keep its colons apart from the port: ::1 with
    // port 25 becomes [::1]:25.
    const std::string host = server.Host.find(':') != std::string::npos ? "[" + server.Host + "]" : server.Host;
    const std::string url =
        (implicit ? tlsScheme : plainScheme) + "://" + host + ":" + std::to_string(server.Port) + "/" + path;
    // libcurl copies string options such as this one, so the local strings may end with this
    // function.
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, (plainScheme + "," + tlsScheme).c_str());
    // Keeps libcurl from using signals for its time-outs, which matters in a program with several
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, server.ConnectTimeoutMs);
    // Limits the wait for a single server response to 60 seconds, not the whole transfer, so a
    // large attachment may take longer.
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
    if (tls) {
        curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        curl_easy_setopt(h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        // The file named for this server goes before the general one. If both are empty, the
        // option is not set and libcurl keeps its own default.
        const std::string ca = server.CAFile.empty() ? HLMailTrustedAuthorities() : server.CAFile;
        if (!ca.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, ca.c_str());
        // The login is set only in the TLS branch. A plain loopback connection sends no user name
        // or password, even when the settings contain them.
        if (!server.Username.empty()) {
            curl_easy_setopt(h, CURLOPT_USERNAME, server.Username.c_str());
            curl_easy_setopt(h, CURLOPT_PASSWORD, server.Password.c_str());
            if (!server.LoginOptions.empty()) curl_easy_setopt(h, CURLOPT_LOGIN_OPTIONS, server.LoginOptions.c_str());
        }
    } else {
        curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
    }
}

void Perform(THLCurlHandle& curl, const char* errorBuffer) {
    const CURLcode rc = curl_easy_perform(curl.handle);
    // The buffer usually says more than the general text for the code, but curl does not fill it
    // for every error, hence the fallback.
    if (rc != CURLE_OK) throw Exception(errorBuffer[0] ? std::string(errorBuffer) : curl_easy_strerror(rc));
}

// A mailbox name as an IMAP URL path segment (percent-encoded).
std::string MailboxPath(const std::string& mailbox) {
    return HLPercentEncode(mailbox, "-_.", false);
}

} // namespace

std::string HLMailTrustedAuthorities() {
    std::lock_guard<std::mutex> lock(gAuthoritiesLock);
    return gAuthorities;
}

// Takes effect for connections set up afterwards; an empty path returns to the default of libcurl.
void SetHLMailTrustedAuthorities(const std::string& caFile) {
    std::lock_guard<std::mutex> lock(gAuthoritiesLock);
    gAuthorities = caFile;
}

// Judges the text alone and looks up no name: apart from the exact word "localhost", only
// addresses can be loopback. SetUpConnection depends on this answer when it decides whether TLS
// may be left out.
bool HLIsLoopbackHost(const std::string& host) {
    if (host == "localhost") return true;
    in_addr v4{};
    if (::inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (::inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

// Each character of separators splits by itself. With ";" the text ' a ; ;"b"' gives a and b:
// blanks around a part and one pair of enclosing quotes are removed, and empty parts are dropped.
std::vector<std::string> HLSplitMailAddresses(const std::string& text, const std::string& separators) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::string::npos) end = text.size();
        std::string part = text.substr(start, end - start);
        const std::size_t first = part.find_first_not_of(" \t");
        const std::size_t last = part.find_last_not_of(" \t");
        part = first == std::string::npos ? "" : part.substr(first, last - first + 1);
        // The size test keeps a lone quote, which is first and last character at once, from being
        // taken for a pair.
        if (part.size() >= 2 && part.front() == '"' && part.back() == '"') part = part.substr(1, part.size() - 2);
        if (!part.empty()) out.push_back(part);
        start = end + 1;
    }
    return out;
}

std::string HLBuildMailText(const THLMailContent& mail, const std::string& date, const std::string& boundary) {
    // All values are checked before any text is built. The BCC addresses are included although
    // they get no header, because HLSmtpDeliver hands them to the server as recipients.
    std::vector<std::string> headerValues = {mail.FromName, mail.FromAddress, mail.Subject};
    for (const auto* list : {&mail.To, &mail.CC, &mail.BCC})
        headerValues.insert(headerValues.end(), list->begin(), list->end());
    for (const std::string& a : mail.Attachments) headerValues.push_back(BaseName(a));
    for (const std::string& value : headerValues)
        if (HasLineBreak(value))
            throw EHLMailBuild("Betreff, Absender, Empfänger oder Anhang enthält einen Zeilenumbruch.");

    std::string text = "Date: " + date + "\r\n";
    text +=
        "From: " + (mail.FromName.empty() ? "" : DisplayName(mail.FromName) + " ") + "<" + mail.FromAddress + ">\r\n";
    // To and Cc are left out when empty. BCC recipients get no header on purpose: they appear only
    // in the envelope of HLSmtpDeliver, so the other recipients do not see them.
    if (!mail.To.empty()) text += "To: " + AddressList(mail.To) + "\r\n";
    if (!mail.CC.empty()) text += "Cc: " + AddressList(mail.CC) + "\r\n";
    text += "Subject: " + EncodeWord(mail.Subject) + "\r\n";
    // The boundary also serves as the unique part of the Message-ID, so a caller has to pass a new
    // one for every message, even for mails without attachments.
    text += "Message-ID: <" + boundary + "@horasync>\r\n";
    text += "MIME-Version: 1.0\r\n";
    // BodyPart starts with its own content headers. Without attachments they simply continue the
    // headers of the message; in a multipart mail they become the headers of the first part.
    if (mail.Attachments.empty()) return text + BodyPart(mail);

    text += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    text += "--" + boundary + "\r\n" + BodyPart(mail);
    for (const std::string& file : mail.Attachments) {
        std::ifstream in(file, std::ios::binary);
        // An attachment that cannot be opened stops the build with an exception, so no text comes
        // back from which it would be missing.
        if (!in) throw EHLMailBuild("Anhang \"" + file + "\" kann nicht gelesen werden.");
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string name = EncodeWord(BaseName(file));
        text += "--" + boundary + "\r\n";
        text += "Content-Type: application/octet-stream; name=\"" + name + "\"\r\n";
        text += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n";
        text += "Content-Transfer-Encoding: base64\r\n\r\n" + Base64Lines(bytes);
    }
    // The two dashes after the boundary mark the end of the last part.
    return text + "--" + boundary + "--\r\n";
}

std::string HLNewMailBoundary() {
    std::string boundary = "hl";
    // Only letters and digits of the GUID are kept, so the result fits both the boundary and the
    // Message-ID without further escaping.
    for (char c : CreateGUIDString())
        if (std::isalnum(static_cast<unsigned char>(c))) boundary += c;
    return boundary;
}

std::string HLMailDateNow() {
    const TDateTime local = TimePointToLocalDateTime(Clock::NowPoint());
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(local, y, mo, d, h, mi, s, ms);
    // The mail format demands English names, so they come from fixed tables and do not depend on
    // the locale. DayOfWeek counts from 1 for Sunday, hence the - 1 at its use.
    static constexpr std::array<const char*, 7> days = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int offset = LocalUTCOffsetMinutes(local);
    char buffer[64];
    // The sign is printed separately from the absolute offset: -210 minutes become -0330, and for
    // -30 the sign would otherwise be lost in the hour 0.
    std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d %c%02d%02d", days[DayOfWeek(local) - 1], d,
                  months[mo - 1], y, h, mi, s, offset < 0 ? '-' : '+', std::abs(offset) / 60, std::abs(offset) % 60);
    return buffer;
}

// Sender and recipients of the envelope come from mail, while the transmitted content is text
// alone; the function does not compare the two. The caller has to pass the text that was built
// from the same mail.
void HLSmtpDeliver(const THLMailServer& server, const THLMailContent& mail, const std::string& text,
                   const THLMailProgress& progress) {
    THLCurlHandle curl;
    char error[CURL_ERROR_SIZE] = {0};
    SetUpConnection(curl, server, "smtp", "smtps", "horasync");
    curl_easy_setopt(curl.handle, CURLOPT_ERRORBUFFER, error);
    const std::string from = "<" + mail.FromAddress + ">";
    curl_easy_setopt(curl.handle, CURLOPT_MAIL_FROM, from.c_str());
    curl_slist* recipients = nullptr;
    for (const auto* list : {&mail.To, &mail.CC, &mail.BCC})
        for (const std::string& a : *list) recipients = curl_slist_append(recipients, ("<" + a + ">").c_str());
    // libcurl keeps only the pointer to the recipient list, so the list has to live until the
    // transfer is over. This guard frees it on every way out, also when Perform throws.
    struct TFree {
        curl_slist* list;
        ~TFree() { curl_slist_free_all(list); }
    } freeRecipients{recipients};
    if (!recipients) throw Exception("Sie haben keinen E-Mailempfänger angegeben.");
    curl_easy_setopt(curl.handle, CURLOPT_MAIL_RCPT, recipients);
    std::pair<const std::string*, std::size_t> source{&text, 0};
    curl_easy_setopt(curl.handle, CURLOPT_READFUNCTION, ReadText);
    curl_easy_setopt(curl.handle, CURLOPT_READDATA, &source);
    // Makes curl send a message. No size is announced, so the end of the text is marked by
    // ReadText returning 0.
    curl_easy_setopt(curl.handle, CURLOPT_UPLOAD, 1L);
    if (progress) {
        curl_easy_setopt(curl.handle, CURLOPT_XFERINFOFUNCTION, TransferProgress);
        curl_easy_setopt(curl.handle, CURLOPT_XFERINFODATA, &progress);
        // libcurl calls the progress function only after NOPROGRESS has been switched off.
        curl_easy_setopt(curl.handle, CURLOPT_NOPROGRESS, 0L);
    }
    Perform(curl, error);
}

std::vector<std::string> HLImapListMailboxes(const THLMailServer& server) {
    THLCurlHandle curl;
    char error[CURL_ERROR_SIZE] = {0};
    // With an empty mailbox path, libcurl asks the server for the list of its mailboxes.
    SetUpConnection(curl, server, "imap", "imaps", "");
    curl_easy_setopt(curl.handle, CURLOPT_ERRORBUFFER, error);
    std::string listing;
    curl_easy_setopt(curl.handle, CURLOPT_WRITEFUNCTION, WriteText);
    curl_easy_setopt(curl.handle, CURLOPT_WRITEDATA, &listing);
    Perform(curl, error);
    // Lines "* LIST (flags) "delimiter" name", the name quoted or not.
    std::vector<std::string> names;
    std::istringstream lines(listing);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("* LIST", 0) != 0) continue;
        std::string name;
        if (!line.empty() && line.back() == '"') {
            // Searches backwards from the character before the closing quote: '* LIST () "/" "Sent
            // Mail"' yields Sent Mail, blank included.
            const std::size_t open = line.rfind('"', line.size() - 2);
            if (open != std::string::npos) name = line.substr(open + 1, line.size() - open - 2);
        } else {
            // An unquoted name contains no blank, so it is everything after the last one.
            name = line.substr(line.find_last_of(' ') + 1);
        }
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

void HLImapAppend(const THLMailServer& server, const std::string& mailbox, const std::string& text) {
    THLCurlHandle curl;
    char error[CURL_ERROR_SIZE] = {0};
    SetUpConnection(curl, server, "imap", "imaps", MailboxPath(mailbox));
    curl_easy_setopt(curl.handle, CURLOPT_ERRORBUFFER, error);
    std::pair<const std::string*, std::size_t> source{&text, 0};
    curl_easy_setopt(curl.handle, CURLOPT_READFUNCTION, ReadText);
    curl_easy_setopt(curl.handle, CURLOPT_READDATA, &source);
    // IMAP announces the length of a message before its data, so the size has to be known here,
    // unlike in HLSmtpDeliver.
    curl_easy_setopt(curl.handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(text.size()));
    curl_easy_setopt(curl.handle, CURLOPT_UPLOAD, 1L);
    Perform(curl, error);
}

// The order of the names in this list decides, not the order of the mailboxes: a server with both
// Gesendet and Sent gets Sent. The comparison is exact, including upper and lower case, and
// without a match the answer is "Sent" although the list does not contain it.
std::string HLImapSentFolder(const std::vector<std::string>& mailboxes) {
    for (const char* name : {"Sent", "Sent Mail", "Gesendet", "Sent Messages", "Sent Elements", "Gesendete Elemente"})
        if (std::find(mailboxes.begin(), mailboxes.end(), name) != mailboxes.end()) return name;
    return "Sent";
}

} // namespace hl
