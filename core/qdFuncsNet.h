#pragma once
// Talking to things outside the process that may be slow or absent: starting and stopping the service,
// testing a folder that may lie on a network share that does not answer, downloading a file and reading
// a web page. Each bounds its wait.
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>

namespace hl {

// --- services --------------------------------------------------------------------------------------------
// Starts the service of this computer (an empty machine name, ".", "localhost" or the host name) and waits
// up to timeoutSeconds (below one hour) for it to run. True when it runs at the end, at once when it already
// ran. Raises hl::Exception for an unknown service, another machine, a refused start or a failed query.
bool ServiceStart(const std::string& machine, const std::string& service, int timeoutSeconds);
// Asks the service to stop and waits (at most maxWaitMs) until it has stopped. True when it is stopped at
// the end. Never raises.
bool ServiceStop(const std::string& machine, const std::string& service, int maxWaitMs = 60000);

// --- folders that may not answer -------------------------------------------------------------------------
enum TTestResult { trNoDirectory = 0, trDirectoryExists = 1, trTimeout = 2 };

// Tests a folder on its own thread. Create it with Create() (or std::make_shared of a derived class); when
// the caller stops waiting, the thread keeps the object alive until it ends and then frees it.
class TNetDirThread : public std::enable_shared_from_this<TNetDirThread> {
public:
    static std::shared_ptr<TNetDirThread> Create() { return std::make_shared<TNetDirThread>(); }
    virtual ~TNetDirThread() = default;

    // Stores the folder, starts the thread and waits for it up to timeoutMs.
    TTestResult TestForDir(const std::string& folder, int timeoutMs);

    std::string FDirname;
    std::string FErr;             // the message of an error met
    std::exception_ptr FErrclass; // that error, raised again in the caller
    bool FResult = false;         // the folder exists

protected:
    // The thread body: asks whether the folder exists (links followed) and keeps an error it meets.
    virtual void Execute();

private:
    std::mutex fLock;
    std::condition_variable fDone;
    bool fFinished = false;
};

// False for an empty folder, a missing one or when the test takes longer than timeoutMs (above 0); an error
// of the test is raised again in the caller.
bool NetDirectoryExists(const std::string& folder, int timeoutMs);

// --- downloads ---------------------------------------------------------------------------------------------
// What a download shows and asks while it runs (the desktop gives its progress window).
class IHLDownloadProgress {
public:
    virtual ~IHLDownloadProgress() = default;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetText(const std::string& line) = 0;  // first status line
    virtual void SetText2(const std::string& line) = 0; // second status line
    virtual void SetMax(std::int64_t bytes) = 0;        // 0 when the size is not known
    virtual void SetPosition(std::int64_t bytes) = 0;
    virtual bool Canceled() = 0; // true once the user cancelled
};

// Downloads the address (http, https, ftp, ftps) into the target file (replaced when it exists). True when
// the transfer completed; false when the address cannot be opened, the server answers with an error status,
// anything fails or the user cancelled (the part already received stays in the file).
bool DownloadFile(const std::string& url, const std::string& targetFile, const std::string& caption = "",
                  IHLDownloadProgress* progress = nullptr);
// Reads the whole content of the address; true when it could be opened (the HTTP status is not examined).
bool HttpGetText(const std::string& url, std::string& text);

} // namespace hl
