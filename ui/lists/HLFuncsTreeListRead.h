#pragma once
// Reading a list's rows away from the main thread. THLListRows holds fetched rows in memory (a read-only dataset
// that the list core's row loop walks on the main thread); THLListReadThread fetches them on a worker thread of
// its own, over a connection that the worker opens for each fetch and closes again, so that no database session
// is used by two threads. A newer fetch supersedes the running one; the result of the newest reaches the main
// thread through the poster the list gives (the desktop posts to the Qt event loop, tests to a queue they run).
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreTypes.h"
#include "ui/lists/HLFuncsTreeSQL.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace hl {

class THLADConnection;

// Rows fetched into memory: the fields of the source and a copy of its rows, walked forward and back with
// First/Next. Read-only: Edit, Append and Post raise.
class THLListRows : public THLDataSet {
public:
    THLListRows() = default;
    // Copies the fields and the rows of the source from its first row on. stop, asked every 100 rows, ends the
    // copy early: false then, and the rows copied so far stay.
    bool Take(THLDataSet& source, const std::function<bool()>& stop = nullptr);

    bool Active() const override { return true; }
    bool IsEmpty() const override { return fRows.empty(); }
    int RecordCount() const override { return static_cast<int>(fRows.size()); }
    bool Eof() const override { return fRecNo >= static_cast<int>(fRows.size()); }
    void First() override;
    void Next() override;

    int FieldCount() const override { return static_cast<int>(fFields.size()); }
    THLDBField& Fields(int index) override;
    THLDBField* FindField(const std::string& name) override;

    TDataSetState State() const override { return TDataSetState::dsBrowse; }
    void Edit() override;
    void Append() override;
    void Post() override;
    void Cancel() override {}

private:
    void LoadRow();
    std::vector<THLDBField> fFields;
    std::unordered_map<std::string, int> fIndex; // upper-cased name -> first field of that name
    std::vector<std::vector<Variant>> fRows;
    int fRecNo = 0;
};

// What a fetch gives the main thread: the rows, or the failure's text (the rows then empty).
struct THLListFetchResult {
    std::unique_ptr<THLListRows> Rows;
    std::string Error;
};

class THLListReadThread {
public:
    // Runs a function on the main thread later; called on the worker thread.
    using TPost = std::function<void(std::function<void()>)>;
    // Opens the worker's connection; called on the worker thread for each fetch.
    using TConnect = std::function<std::unique_ptr<THLADConnection>()>;
    // Gets the result on the main thread.
    using TDone = std::function<void(THLListFetchResult&)>;

    THLListReadThread() = default;
    // Supersedes the running fetch and waits for the worker to end (a statement that the database runs still
    // ends first). Main thread.
    ~THLListReadThread();
    THLListReadThread(const THLListReadThread&) = delete;
    THLListReadThread& operator=(const THLListReadThread&) = delete;

    // Fetches the rows of the statement on the worker; a fetch still running or waiting is superseded (its result
    // never arrives). done runs on the main thread through post, unless a newer fetch or Cancel came first or this
    // object is gone. Main thread.
    void Fetch(THLListSQL sql, TConnect connect, TPost post, TDone done);
    // The running fetch's result is dropped. Main thread.
    void Cancel();
    // A fetch was asked whose result has neither arrived nor been dropped. Main thread.
    bool Busy() const { return fBusy; }

private:
    struct TJob {
        std::uint64_t Generation = 0;
        THLListSQL SQL;
        // By default no connection (the fetch fails), no poster (the result is dropped) and nothing done with it.
        TConnect Connect = [] { return std::unique_ptr<THLADConnection>(); };
        TPost Post = [](const std::function<void()>&) {};
        TDone Done = [](THLListFetchResult&) {};
    };
    void Run();
    bool Superseded(std::uint64_t generation) const { return fGeneration.load() != generation; }

    std::mutex fGuard;
    std::condition_variable fWake;
    std::optional<TJob> fPending; // guarded
    bool fStop = false;           // guarded
    std::atomic<std::uint64_t> fGeneration{0};
    // Set while this object lives; read on the main thread only, by the results posted there.
    std::shared_ptr<std::atomic<bool>> fAlive = std::make_shared<std::atomic<bool>>(true);
    bool fBusy = false;
    std::thread fThread;
};

} // namespace hl
