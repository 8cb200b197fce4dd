/*
 * Reads a statement's rows on a worker thread and hands them to the main thread as an in-memory
 * dataset. Fetch leaves a job in fPending; Run takes it, copies the query through
 * THLListRows::Take and posts the result, and the posted function calls done. fGuard covers
 * fPending and fStop, while fBusy belongs to the main thread. Fetch, Cancel and the destructor
 * each raise fGeneration, and a job whose number no longer matches is dropped.
 */
#include "ui/lists/HLFuncsTreeListRead.h"

#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"

#include <utility>

namespace hl {

// --- the fetched rows ---------------------------------------------------------------------------------------------

bool THLListRows::Take(THLDataSet& source, const std::function<bool()>& stop) {
    fFields.clear();
    fIndex.clear();
    fRows.clear();
    const int count = source.FieldCount();
    fFields.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const THLDBField& f = source.Fields(i);
        fFields.emplace_back(f.FieldName(), f.DataType(), f.Size());
        fIndex.emplace(UpperCase(f.FieldName()), i);
    }
    bool complete = true;
    for (source.First(); !source.Eof(); source.Next()) {
        // The row count starts at 0, so stop is asked before the first row is copied, then again
        // at 100, 200 and so on.
        if (stop && fRows.size() % 100 == 0 && stop()) {
            complete = false;
            break;
        }
        std::vector<Variant> row;
        row.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) row.push_back(source.Fields(i).Value());
        fRows.push_back(std::move(row));
    }
    First();
    return complete;
}

// Values are loaded into the existing field objects, so pointers from Fields and FindField follow
// the cursor until the next Take. Past the last row every field gets an empty Variant.
void THLListRows::LoadRow() {
    const bool onRow = fRecNo >= 0 && fRecNo < static_cast<int>(fRows.size());
    for (std::size_t i = 0; i < fFields.size(); ++i)
        fFields[i].Load(onRow ? fRows[static_cast<std::size_t>(fRecNo)][i] : Variant());
}

void THLListRows::First() {
    fRecNo = 0;
    LoadRow();
}

void THLListRows::Next() {
    if (Eof()) return;
    ++fRecNo;
    LoadRow();
}

THLDBField& THLListRows::Fields(int index) {
    CheckFieldIndex(index, FieldCount());
    return fFields[static_cast<std::size_t>(index)];
}

THLDBField* THLListRows::FindField(const std::string& name) {
    const auto it = fIndex.find(UpperCase(name));
    return it == fIndex.end() ? nullptr : &fFields[static_cast<std::size_t>(it->second)];
}

void THLListRows::Edit() {
    throw Exception("Cannot modify a read-only dataset");
}

void THLListRows::Append() {
    throw Exception("Cannot modify a read-only dataset");
}

void THLListRows::Post() {
    throw Exception("Cannot modify a read-only dataset");
}

// --- the worker ---------------------------------------------------------------------------------------------------

THLListReadThread::~THLListReadThread() {
    // A result already posted may run after this object is gone; the shared flag makes it return
    // before it touches a member.
    fAlive->store(false);
    ++fGeneration;
    {
        std::lock_guard lock(fGuard);
        // Set under the lock, so the worker cannot miss it between testing its wait condition and
        // falling asleep.
        fStop = true;
        fPending.reset();
    }
    fWake.notify_all();
    if (fThread.joinable()) fThread.join();
}

void THLListReadThread::Fetch(THLListSQL sql, TConnect connect, TPost post, TDone done) {
    TJob job;
    job.Generation = ++fGeneration;
    job.SQL = std::move(sql);
    // An empty function leaves the job's default in place, so the three can be called later
    // without a test.
    if (connect) job.Connect = std::move(connect);
    if (post) job.Post = std::move(post);
    if (done) job.Done = std::move(done);
    {
        std::lock_guard lock(fGuard);
        fPending = std::move(job);
    }
    fBusy = true;
    if (!fThread.joinable()) fThread = std::thread([this] { Run(); });
    fWake.notify_all();
}

void THLListReadThread::Cancel() {
    ++fGeneration;
    {
        std::lock_guard lock(fGuard);
        fPending.reset();
    }
    fBusy = false;
}

void THLListReadThread::Run() {
    for (;;) {
        TJob job;
        {
            std::unique_lock lock(fGuard);
            fWake.wait(lock, [this] { return fStop || fPending.has_value(); });
            if (fStop) return;
            job = std::move(*fPending);
            // A moved-from optional still has a value; without the reset the next wait would
            // return at once with an emptied job.
            fPending.reset();
        }
        // Shared because std::function needs a copyable callable and the result holds a
        // unique_ptr.
        auto result = std::make_shared<THLListFetchResult>();
        try {
            // The connection is this thread's alone and goes before the result leaves it.
            std::unique_ptr<THLADConnection> connection = job.Connect();
            if (!connection) throw Exception("Database not connected");
            THLADQuery query(connection.get());
            query.Params = job.SQL.Params;
            query.ReadOnce = true;
            HLDBOpenDataset(&query, job.SQL.SQL, 0, 0);
            result->Rows = std::make_unique<THLListRows>();
            result->Rows->Take(query, [this, &job] { return Superseded(job.Generation); });
        } catch (const std::exception& e) {
            result->Rows.reset();
            result->Error = e.what();
            if (result->Error.empty()) result->Error = "Die Daten konnten nicht gelesen werden.";
        }
        // Take's return value is not needed: generations only rise, so a copy that stopped early
        // is caught here.
        if (Superseded(job.Generation)) continue;
        job.Post([this, alive = fAlive, generation = job.Generation, result, done = std::move(job.Done)] {
            // On the main thread: this object may be gone, or a newer fetch may have been asked meanwhile.
            if (!alive->load() || Superseded(generation)) return;
            // Cleared before done, so that a Fetch made inside done leaves Busy true.
            fBusy = false;
            done(*result);
        });
    }
}

} // namespace hl
