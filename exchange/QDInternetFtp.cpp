/*
 * Uploads and deletes files on an FTP server through one libcurl handle, and reads proxy settings
 * from text or the environment. Before an attempt, SetUpClient puts the public settings into the
 * handle, then Connect logs in, and Upload or a DELE command runs over the same kept connection.
 * Connect and Upload throw on failure; the public transfer methods catch that, store it in
 * ErrorMessage and FtpStatus and answer with a bool or a count. During an upload libcurl calls
 * back into OnTransfer, which drives the progress window and carries the user's pause and cancel
 * into the transfer.
 */
#include "exchange/QDInternet.h"

#include "core/HLCurl.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLURLCodec.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdFuncsScramble.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "exchange/HLTransferSettings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace hl {

namespace {

const char kCaption[] = "FTP-Übertragung ...";
const char kConnecting[] = "Verbinde mit FTP-Server ...";
const char kDisconnecting[] = "Trenne Verbindung mit FTP-Server";

// Works byte by byte and keeps the length, which RemoteFolder relies on when it cuts a prefix
// found in lower case from the original text. The unsigned char parameter matters: tolower is
// undefined for negative char values.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A path text shortened to at most `width` characters, the middle replaced by "...".
std::string Shorten(const std::string& text, std::size_t width) {
    if (text.size() <= width) return text;
    // With width 55, keep is 52: a longer text gives its first 26 and last 26 characters around
    // the dots, 55 in all. An odd keep gives the extra character to the tail, where the file name
    // stands.
    const std::size_t keep = width > 3 ? width - 3 : 0;
    return text.substr(0, keep / 2) + "..." + text.substr(text.size() - (keep - keep / 2));
}

// Hours are not wrapped into days: 3725 seconds give "01:02:05", 360000 give "100:00:00".
std::string ClockText(std::int64_t seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return buffer;
}

// libcurl's read callback. A return of 0 at the end of the file tells libcurl that the upload is
// complete, so no size has to be announced beforehand.
size_t ReadFileData(char* buffer, size_t size, size_t count, void* user) {
    return std::fread(buffer, size, count, static_cast<FILE*>(user));
}

// Lets libcurl jump to the resume offset when Upload appends. CURL_SEEKFUNC_FAIL ends the transfer
// with an error instead of letting libcurl read its way forward.
int SeekFileData(void* user, curl_off_t offset, int origin) {
    return fseeko(static_cast<FILE*>(user), offset, origin) == 0 ? CURL_SEEKFUNC_OK : CURL_SEEKFUNC_FAIL;
}

// Swallows what the server sends. It must report the full byte count, since libcurl takes a
// smaller one as a write error and aborts; without this callback the data would go to standard
// output.
size_t IgnoreData(char*, size_t size, size_t count, void*) {
    return size * count;
}

// Slashes for backslashes, and exactly one slash at the end.
std::string FolderWithSlash(const std::string& folder) {
    std::string out = folder;
    std::replace(out.begin(), out.end(), '\\', '/');
    while (!out.empty() && out.back() == '/') out.pop_back();
    // An empty folder, or one made of slashes only, becomes "/", so the result is never empty.
    return out + "/";
}

// Every character of a path that is no letter, digit or one of "/-._~" percent-encoded for an FTP URL.
std::string UrlPath(const std::string& path) {
    return HLPercentEncode(path, "/-._~", false);
}

} // namespace

// A window passed in stays the caller's and must outlive this object, because only the raw pointer
// is kept. Without one, fOwnProgress owns a new window; ProgressCreated records this, and the
// transfer methods use it to decide whether to show the window and set its first text.
TQDFtp::TQDFtp(TQDHLProgress* aProgress) {
    if (aProgress) {
        Progress = aProgress;
        Progress->SetSecondBarVisible(true);
    } else {
        fOwnProgress = CreateProgressWindow(nullptr, kCaption, 0);
        Progress = fOwnProgress.get();
        ProgressCreated = true;
    }
}

// Defaulted here and not in the header because THLCurlHandle is only declared there, and
// unique_ptr needs the complete type to delete it.
TQDFtp::~TQDFtp() = default;

std::string TQDFtp::BaseUrl() const {
    const std::string host = Address.find(':') != std::string::npos ? "[" + Address + "]" : Address;
    return "ftp://" + host + ":" + std::to_string(Port);
}

void TQDFtp::Status(const std::string& text) {
    Progress->SetText2(text);
    Progress->ProcessMessages();
}

// Must run before Connect and Upload, which use fClient unchecked. It creates the handle again
// after Disconnect or a failed upload dropped it.
void TQDFtp::SetUpClient() {
    if (!fClient) fClient = std::make_unique<THLCurlHandle>();
    CURL* h = fClient->handle;
    // The reset drops the options of the previous transfer, among them pointers to a file already
    // closed, but keeps open connections. So this can run before every file without a new login.
    curl_easy_reset(h);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_USERNAME, Username.c_str());
    curl_easy_setopt(h, CURLOPT_PASSWORD, Password.c_str());
    // CURLUSESSL_TRY goes on unencrypted when the server refuses TLS; CURLUSESSL_ALL fails
    // instead.
    curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(RequireTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(h, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    curl_easy_setopt(h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!CAFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, CAFile.c_str());
    // At least one second, because 0 has another meaning in libcurl: the built-in default for the
    // connect timeout, and no stall check for the low-speed time.
    const long timeout = std::max(1, TimeOut);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, timeout);
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
    // Together with the next option this ends a transfer that stays below one byte per second for
    // the whole timeout.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, timeout);
    // Active mode: the server opens the data connection back to this machine, and "-" lets libcurl
    // choose the local address. Without this option libcurl works passively.
    if (!Passive) curl_easy_setopt(h, CURLOPT_FTPPORT, "-");
    // Only the proxy of the settings is used, none from the environment (ftp_proxy, all_proxy): an HTTP proxy
    // would otherwise get the FTP URL with user and password in clear.
    curl_easy_setopt(h, CURLOPT_PROXY, Proxy.c_str());
    // With TLS required an HTTP proxy only tunnels (CONNECT): TLS runs from here to the FTP server, and the proxy
    // sees neither the login nor the files.
    if (RequireTls) curl_easy_setopt(h, CURLOPT_HTTPPROXYTUNNEL, 1L);
    if (!Proxy.empty()) {
        curl_easy_setopt(h, CURLOPT_PROXYPORT, static_cast<long>(ProxyPort));
        if (!FWUserId.empty()) {
            curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, FWUserId.c_str());
            curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, FWPassword.c_str());
        }
    }
    // an HTTP proxy's error answer is a failed transfer, not a success
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, IgnoreData);
    // Clears the outcome of the previous attempt; Send judges an attempt by FtpStatus and would
    // otherwise see an old error.
    FtpStatus = ftpNone;
    ErrorMessage.clear();
}

// Throws on failure and sets fConnected only after both checks below have passed.
void TQDFtp::Connect() {
    // The login on the root folder; the handle keeps the connection for the following transfers.
    CURL* h = fClient->handle;
    char error[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(h, CURLOPT_URL, (BaseUrl() + "/").c_str());
    // No listing is fetched; the request only has to log in. The option is taken back after the
    // call because Upload follows on the same handle without another reset.
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    const CURLcode rc = curl_easy_perform(h);
    curl_easy_setopt(h, CURLOPT_NOBODY, 0L);
    // The buffer lives on this stack frame while the handle lives on, so the pointer must be
    // removed before returning or throwing.
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);
    if (rc != CURLE_OK) throw Exception(error[0] ? error : curl_easy_strerror(rc));
    // Through an HTTP proxy that does not tunnel, the answer is the proxy's: an error of it (a 502 when it reached
    // no FTP server) is no login.
    long answer = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &answer);
    if (answer >= 400) throw Exception("The server or proxy answered " + std::to_string(answer));
    fConnected = true;
    FtpStatus = ftpConnected;
}

void TQDFtp::Disconnect() {
    fClient.reset(); // closes the control connection
    fConnected = false;
    FtpStatus = ftpDisconnected;
}

// libcurl takes only a plain function, so `user` carries the object. The two download counters are
// ignored, as only uploads install this callback.
int TQDFtp::TransferCallback(void* user, std::int64_t, std::int64_t, std::int64_t ultotal, std::int64_t ulnow) {
    return static_cast<TQDFtp*>(user)->OnTransfer(ultotal, ulnow);
}

// Runs inside curl_easy_perform; a return other than 0 makes libcurl abort the transfer.
int TQDFtp::OnTransfer(std::int64_t total, std::int64_t now) {
    if (total > 0) BytesTotal = total;
    // Before the first byte there is no rate to compute, and the division below would be by zero.
    // BytesAlreadySent also keeps its value from an earlier attempt, which Send needs to choose
    // between appending and starting over.
    if (now <= 0) return Cancel() ? 1 : 0;
    BytesAlreadySent = now;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - TransferStart).count();
    // Extrapolates the average rate so far: 2 MB of 10 MB in 10 seconds leave 10 * 8 / 2 = 40
    // seconds.
    const double remaining = BytesTotal > now ? elapsed * static_cast<double>(BytesTotal - now) / now : 0;
    const std::string text = "Übertragen " + FormatByteSize(now) + " von " + FormatByteSize(BytesTotal) + " - Dauer " +
                             ClockText(static_cast<std::int64_t>(remaining));
    Progress->SetPosition(static_cast<int>(now));
    Progress->SetText2(text);
    // Pausing means not returning to libcurl, so no data moves meanwhile. The window's messages
    // must be processed here, or the user could neither resume nor cancel.
    while (Progress->GetPaused() && !Cancel()) {
        Progress->SetText2("Pausiere ...");
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        Progress->ProcessMessages();
    }
    if (Progress->Text2() == "Pausiere ...") Progress->SetText2(text);
    if (Cancel()) {
        // Set before aborting so that Upload can tell the user's cancel from a network failure.
        FtpStatus = ftpAbort;
        return 1;
    }
    Progress->ProcessMessages();
    return 0;
}

// Needs a handle prepared by SetUpClient. If no login took place before, libcurl logs in as part
// of the transfer. Returns true or throws, never false.
bool TQDFtp::Upload(const std::string& localFile, const std::string& remotePath, bool append) {
    FILE* file = std::fopen(localFile.c_str(), "rb");
    if (!file) throw Exception("Datei \"" + localFile + "\" nicht gefunden");
    // Closes the file on every way out, including the throws below.
    struct TClose {
        FILE* f;
        ~TClose() { std::fclose(f); }
    } closeFile{file};
    CURL* h = fClient->handle;
    char error[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(h, CURLOPT_URL, (BaseUrl() + UrlPath(remotePath)).c_str());
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    // Missing remote folders are created on the way. The RETRY variant tries to enter the folder
    // again even if creating it failed, for instance because another client had just made it.
    curl_easy_setopt(h, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR_RETRY));
    curl_easy_setopt(h, CURLOPT_READFUNCTION, ReadFileData);
    curl_easy_setopt(h, CURLOPT_READDATA, file);
    curl_easy_setopt(h, CURLOPT_SEEKFUNCTION, SeekFileData);
    curl_easy_setopt(h, CURLOPT_SEEKDATA, file);
    // Binary mode, so the server does not convert line ends.
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, 0L);
    // Append: the server's size of the file decides where the local file goes on, so that the remote file ends up
    // equal to the local one.
    curl_easy_setopt(h, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(append ? -1 : 0));
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, TransferCallback);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    FtpStatus = ftpUploading;
    const CURLcode rc = curl_easy_perform(h);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);
    if (rc != CURLE_OK) {
        fConnected = false; // a failed transfer leaves the connection in doubt: the next attempt logs in again
        fClient.reset();
        // FtpStatus still holds what OnTransfer left there; Send turns it into ftpError
        // afterwards.
        if (FtpStatus == ftpAbort) throw Exception("Abbruch durch Benutzer");
        throw Exception(error[0] ? error : curl_easy_strerror(rc));
    }
    FtpStatus = ftpSuccess;
    return true;
}

// Example: file "C:\Data\Sub\a.txt", StripSource "c:\data" and FtpHostDir "web" leave "/Sub/"
// after stripping, and the result is "/web/Sub/". With an empty StripSource the file's own folder
// is ignored and the result is "/web/".
std::string TQDFtp::RemoteFolder(const std::string& FileName, const std::string& FtpHostDir,
                                 const std::string& StripSource) {
    std::string sub;
    if (!StripSource.empty()) {
        std::string folder = FileName;
        std::replace(folder.begin(), folder.end(), '\\', '/');
        const std::size_t slash = folder.find_last_of('/');
        folder = slash == std::string::npos ? "" : folder.substr(0, slash + 1);
        std::string strip = StripSource;
        std::replace(strip.begin(), strip.end(), '\\', '/');
        // The comparison ignores case, but the cut is made in the original text, so the remote
        // folder keeps its spelling.
        if (Lower(folder).rfind(Lower(strip), 0) == 0) folder = folder.substr(strip.size());
        // Where the prefix did not match, a drive letter may be left; "D:/X/" becomes "/X/".
        if (folder.size() > 2 && folder[1] == ':') folder = folder.substr(2);
        sub = folder;
    }
    // The joins may produce double slashes; the loop below reduces them to single ones.
    std::string folder = FolderWithSlash(FtpHostDir + (sub.empty() || FtpHostDir.empty() ? "" : "/") + sub);
    while (folder.find("//") != std::string::npos) folder.replace(folder.find("//"), 2, "/");
    return folder.front() == '/' ? folder : "/" + folder;
}

// Sleeps in steps of one second so that the countdown in the caption moves and a cancel takes
// effect soon. A RetryDelay of 0 returns at once.
void TQDFtp::DefaultWait(int attempt) {
    const auto start = std::chrono::steady_clock::now();
    const auto wait = std::chrono::minutes(RetryDelay);
    while (!Cancel()) {
        const auto passed = std::chrono::steady_clock::now() - start;
        if (passed >= wait) break;
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(wait - passed).count();
        Progress->SetCaption(std::string(kCaption) + " Wiederholung " + std::to_string(attempt) + "/" +
                             std::to_string(Retries) + " in " + ClockText(left));
        Progress->ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    }
}

// DoConnect and DoDisconnect let SendFiles keep one login over many files. A local file that
// cannot be found is reported at once, without any attempt.
bool TQDFtp::Send(const std::string& FileName, const std::string& FtpHostDir, const std::string& StripSource,
                  bool DoConnect, bool DoDisconnect) {
    const std::string remote = RemoteFolder(FileName, FtpHostDir, StripSource);
    std::error_code ec;
    const auto size = std::filesystem::file_size(FileName, ec);
    if (ec) {
        HLShowErrorMessage("Datei \"" + FileName + "\" nicht gefunden");
        return false;
    }
    const std::string shortName = Shorten(FileName, 55);
    // A first text already present belongs to the caller, such as the "1/5" counter of SendFiles;
    // the file name then goes into the second line.
    if (ProgressCreated && Progress->Text1().empty()) {
        Progress->SetMax(static_cast<int>(size));
        Progress->SetText1(shortName);
        Progress->SetPosition(0);
        Progress->Show();
    } else {
        Progress->SetPosition(0);
        Progress->SetMax(static_cast<int>(size));
        Progress->SetText2(shortName);
    }
    const std::string name = std::filesystem::path(FileName).filename().string();
    bool result = false;
    BytesAlreadySent = 0;
    for (int i = 1;; ++i) {
        SetUpClient();
        TransferStart = std::chrono::steady_clock::now();
        Progress->SetCaption(kCaption);
        if (Cancel()) break;
        try {
            if (!fConnected && DoConnect) {
                Status(kConnecting);
                Connect();
                if (Cancel()) break;
            }
            // Only a later attempt of the same round appends, and only if bytes had gone out
            // before. A first attempt sends the whole file, so an older remote file of the same
            // name is replaced and not extended.
            Upload(FileName, remote + name, i > 1 && BytesAlreadySent > 0);
        } catch (const std::exception& e) {
            ErrorMessage = e.what();
            FtpStatus = ftpError;
        }
        // Taken before Disconnect, which overwrites FtpStatus.
        result = FtpStatus != ftpError;
        if (DoDisconnect && result) {
            Status(kDisconnecting);
            Disconnect();
        }
        if (Cancel() || result) break;
        if (ErrorMessage.empty()) ErrorMessage = "unbekannter Fehler";
        Status("Fehler: " + ErrorMessage);
        // With Retries = 3, attempts 1 to 3 are each followed by a wait, and the question comes
        // after the fourth failure. In silent mode the run ends there without asking.
        if (i > Retries) {
            if (SilentMode) break;
            if (!HLShowQuestionEx("FTP-Fehler: " + ErrorMessage + "\r\rWiederholen?", "Übertragungsfehler",
                                  "{0EF44C34-F787-4A67-BB25-56EA6BE534A2}"))
                break;
            i = 0; // the next attempt counts as the first of a new round
            continue;
        }
        WaitBeforeRetry(i);
    }
    if (ProgressCreated) Progress->SetText1("");
    return result;
}

// Stops at the first failure or cancel and leaves the entries behind it unmarked. The entries of
// DeleteFilesList are deleted only after every file was sent, and the outcome of that does not
// change the result.
bool TQDFtp::SendFiles(std::vector<std::string>& FileNames, const std::string& FtpHostDir,
                       const std::string& StripSource, const std::vector<std::string>* DeleteFilesList) {
    Progress->SetMax(static_cast<int>(FileNames.size()));
    const std::size_t n = FileNames.size();
    for (std::size_t k = 0; k < n; ++k) {
        Progress->NextStep();
        Progress->SetText1("Übertrage Datei " + std::to_string(k + 1) + "/" + std::to_string(n));
        std::string& entry = FileNames[k];
        // Entries may carry the mark of an earlier run; it is removed, and even a "+" entry is
        // sent again. A file name must therefore not itself begin with "+" or "-".
        const std::string file = !entry.empty() && (entry[0] == '+' || entry[0] == '-') ? entry.substr(1) : entry;
        // The first file logs in and the last one logs out; in between a login happens only if the
        // connection was lost.
        if (!Send(file, FtpHostDir, StripSource, k == 0 || !fConnected, k + 1 == n) || Cancel()) {
            if (entry.empty() || entry[0] != '-') entry = "-" + file;
            return false;
        }
        if (entry.empty() || entry[0] != '+') entry = "+" + file;
        Progress->ProcessMessages();
    }
    if (DeleteFilesList) DeleteFiles(*DeleteFilesList, FtpHostDir);
    return true;
}

// Returns how many files were deleted. One that fails is skipped and the loop goes on; since
// SetUpClient clears ErrorMessage for each file, the caller has to compare the count with the list
// size to notice failures.
int TQDFtp::DeleteFiles(const std::vector<std::string>& FileNames, const std::string& FtpHostDir) {
    if (ProgressCreated) {
        Progress->Show();
        Progress->SetMax(static_cast<int>(FileNames.size()));
        Progress->SetText1("Deleting files");
        Progress->SetPosition(0);
    }
    const std::string folder = FtpHostDir.empty() ? "/" : RemoteFolder("", FtpHostDir, "");
    int count = 0;
    for (std::size_t i = 0; i < FileNames.size(); ++i) {
        SetUpClient();
        Progress->SetCaption("FTP FILE DELETE");
        if (Cancel()) break;
        // Only the file name counts; a folder in the entry is dropped, so everything is deleted
        // directly in FtpHostDir.
        const std::string target = folder + std::filesystem::path(FileNames[i]).filename().string();
        try {
            if (!fConnected) {
                Status(kConnecting);
                Connect();
                if (Cancel()) break;
            }
            Progress->SetText2(Shorten(target, 60));
            Progress->SetPosition(static_cast<int>(i));
            CURL* h = fClient->handle;
            char error[CURL_ERROR_SIZE] = {0};
            // The path goes out as a plain FTP command and not as part of a URL, so it is not
            // percent-encoded.
            curl_slist* commands = curl_slist_append(nullptr, ("DELE " + target).c_str());
            curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
            curl_easy_setopt(h, CURLOPT_URL, (BaseUrl() + "/").c_str());
            curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
            curl_easy_setopt(h, CURLOPT_QUOTE, commands);
            const CURLcode rc = curl_easy_perform(h);
            // libcurl does not copy the list: it has to live through the transfer, and the option
            // must be cleared before the list is freed.
            curl_easy_setopt(h, CURLOPT_QUOTE, nullptr);
            curl_easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);
            curl_slist_free_all(commands);
            if (rc != CURLE_OK) throw Exception(error[0] ? error : curl_easy_strerror(rc));
            ++count;
        } catch (const std::exception& e) {
            ErrorMessage = e.what();
            FtpStatus = ftpError;
        }
        if (Cancel()) break;
    }
    Status(kDisconnecting);
    Disconnect();
    return count;
}

// Makes a single attempt, without the retries of Send, and closes the connection again after a
// success. After a failure the reason stays in ErrorMessage and is shown unless the user
// cancelled.
bool TQDFtp::CheckConnection() {
    Progress->SetMax(0);
    Progress->SetText1("Prüfe Verbindung ...");
    if (ProgressCreated) Progress->Show();
    SetUpClient();
    Progress->SetCaption(kCaption);
    bool error = false;
    try {
        if (!fConnected) {
            Status(kConnecting);
            Connect();
        }
    } catch (const std::exception& e) {
        ErrorMessage = e.what();
        FtpStatus = ftpError;
        error = true;
    }
    if (!error) {
        Status(kDisconnecting);
        Disconnect();
    } else if (!Cancel()) {
        if (ErrorMessage.empty()) ErrorMessage = "unknown error";
        Status("Fehler: " + ErrorMessage);
    }
    return !error;
}

bool CheckFtpConnection(const std::string& host, const std::string& username, const std::string& password, int port,
                        int timeOut, int retries, int retryDelay, const std::string& proxyHost, int proxyPort,
                        bool passive, int firewallType, const std::string& firewallUser,
                        const std::string& firewallPassword, bool authenticate, bool requireTls) {
    TQDFtp ftp(nullptr);
    ftp.Address = host;
    ftp.Username = username;
    ftp.Password = password;
    ftp.Port = static_cast<std::uint32_t>(port);
    ftp.TimeOut = timeOut;
    ftp.Retries = retries;
    ftp.RetryDelay = retryDelay;
    ftp.Proxy = proxyHost;
    ftp.ProxyPort = static_cast<std::uint32_t>(proxyPort);
    ftp.Passive = passive;
    ftp.FWType = static_cast<std::uint32_t>(firewallType);
    // SetUpClient uses this pair as the login at the proxy, and only when a proxy host is set.
    ftp.FWUserId = firewallUser;
    ftp.FWPassword = firewallPassword;
    ftp.FWAuthenticate = authenticate;
    ftp.RequireTls = requireTls;
    ftp.CAFile = HLReadFtpSettings().CAFile;
    return ftp.CheckConnection();
}

// Host and login come from the caller, everything else from the stored settings. The empty
// StripSource puts the file directly into FtpHostDir, and the connection is opened and closed for
// this one file.
bool SendFileFtp(const std::string& FileName, const std::string& FtpHostDir, const std::string& host,
                 const std::string& username, const std::string& password) {
    const THLFtpSettings s = HLReadFtpSettings();
    TQDFtp ftp(nullptr);
    ftp.Address = host;
    ftp.Username = username;
    ftp.Password = password;
    ftp.Port = static_cast<std::uint32_t>(s.Port);
    ftp.TimeOut = s.Timeout;
    ftp.Retries = s.Retries;
    ftp.RetryDelay = s.RetryDelay;
    ftp.Proxy = s.Proxy;
    ftp.ProxyPort = static_cast<std::uint32_t>(s.ProxyPort);
    ftp.Passive = s.Passive;
    ftp.FWType = static_cast<std::uint32_t>(s.FWType);
    ftp.FWUserId = s.FWUserID;
    ftp.FWPassword = s.FWPassword;
    ftp.FWAuthenticate = s.FWAuthenticate;
    ftp.RequireTls = s.RequireTls;
    ftp.CAFile = s.CAFile;
    return ftp.Send(FileName, FtpHostDir, "", true, true);
}

// Example: "http=p1:80;ftp=p2:2121" with protocol 2 gives host "p2" and port 2121, while "p1:80"
// gives the same pair for every protocol. The host comes back in lower case.
bool HLParseProxyText(const std::string& proxyText, int protocol, std::string& host, std::uint16_t& port) {
    static const char* const names[] = {"http", "https", "ftp", "gopher", "socks"};
    host.clear();
    port = 0;
    std::string value = Lower(proxyText);
    if (value.empty() || protocol < 0 || protocol > 4) return false;
    bool result = false;
    const std::size_t entry = value.find(std::string(names[protocol]) + "=");
    if (entry != std::string::npos) {
        value = value.substr(entry + std::string(names[protocol]).size() + 1);
        std::size_t end = value.find(';');
        if (end == std::string::npos) end = value.find(' ');
        if (end != std::string::npos) value = value.substr(0, end);
        result = true;
    }
    const std::size_t colon = value.find(':');
    if (colon != std::string::npos) {
        host = value.substr(0, colon);
        port = static_cast<std::uint16_t>(std::strtoul(value.c_str() + colon + 1, nullptr, 10));
        return true;
    }
    // An entry without a port still counts, with port 0. A plain text without a colon returns
    // false and leaves host empty.
    if (result) host = value;
    return result;
}

// Returns true once a host is found; port stays 0 when the variable names none. Gopher has no
// variable and gives false.
bool GetIEProxy(int protocol, std::string& host, std::uint16_t& port) {
    static const char* const variables[] = {"http_proxy", "https_proxy", "ftp_proxy", "", "all_proxy"};
    host.clear();
    port = 0;
    if (protocol < 0 || protocol > 4 || !*variables[protocol]) return false;
    std::string name = variables[protocol];
    const char* value = std::getenv(name.c_str());
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    // The upper-case name is tried only when the lower-case one is missing or empty.
    if (!value || !*value) value = std::getenv(name.c_str());
    if (!value || !*value) return false;
    std::string text = value;
    const std::size_t scheme = text.find("://");
    // The scheme has to go first, otherwise its slashes would be taken for the start of the path
    // below.
    if (scheme != std::string::npos) text = text.substr(scheme + 3);
    // The last "@" is used, because a password may contain one too.
    const std::size_t at = text.rfind('@'); // a login in the address is not part of the host
    if (at != std::string::npos) text = text.substr(at + 1);
    const std::size_t slash = text.find('/');
    if (slash != std::string::npos) text = text.substr(0, slash);
    // A bare host name has no colon, so the parser rejects it; it is then taken whole as the host.
    if (!HLParseProxyText(text, protocol, host, port)) host = text;
    return !host.empty();
}

} // namespace hl
