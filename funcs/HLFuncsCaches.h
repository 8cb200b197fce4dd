#pragma once
// The lookup caches: in-memory dictionaries of the small tables that lists and dialogs look up many times (project
// states, task states, contacts by e-mail address, workgroup names, users, the report templates of the report
// folder), and the reload of the global price tables.
//
// A cache holds its content as one immutable snapshot. Readers take the current snapshot and keep using it for as
// long as they hold it; a reload builds a complete new content aside and puts it in place in one atomic swap, so a
// reader on any thread sees either the whole old content or the whole new one, never a half-built one, and a
// snapshot once taken never changes. Content is never changed in place.
//
// The caches exist from the start of the program (empty) until HLFreeLookupCaches; a loader of a cache that does
// not exist reads nothing and returns false. The loaders run their query on the given connection (the global
// connection when none) with the database-error dialog; a failing query is raised and leaves the old content in
// place.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace hl {

class THLADConnection;

// --- records -----------------------------------------------------------------------------------------------------
struct THLProjectstateRec {
    std::string projectstate_nr;
    std::uint32_t projectstate_id = 0;
    std::string projectstatename;
    std::string comment;
    int icon = 0; // image index
    bool Active = false;
};

struct THLTaskstateRec {
    std::string taskstate_nr;
    std::uint32_t taskstate_id = 0;
    std::string taskstatename;
    std::string comment;
    int icon = 0; // image index
    bool Active = false;
};

struct THLContactEmailsRec {
    std::string contact_nr;
    std::string client_nr;
    std::string email;
};

struct THLCachedUserRec {
    std::string user_nr;
    std::string firstname;
    std::string lastname;
    std::string loginname;
    std::string nickname;
    std::string title;
    std::string email;
    bool active = false;
    bool admin = false;
    int SecurityLevel = 0;
    int persnr = 0;
    std::string pricegroup_nr;
    std::string MainWorkgroup_Nr;
    Currency priceperunit;
    Currency priceperunitinternal;
    int billingunit = 0;
    TDateTime lastread = 0; // local time the entry was added
};

struct THLActivityRec {
    std::string activity_nr;
    std::string activityname;
    std::string shortcut;
    int color = 0;
    bool Active = false;
};

// --- the copy-on-write cache ---------------------------------------------------------------------------------------
// A content of type TContent, replaced whole. All members may be called from any thread.
template <class TContent> class THLSnapshotCache {
public:
    using TSnapshot = std::shared_ptr<const TContent>;

    THLSnapshotCache() : fCurrent(std::make_shared<const TContent>()) {}
    THLSnapshotCache(const THLSnapshotCache&) = delete;
    THLSnapshotCache& operator=(const THLSnapshotCache&) = delete;

    // The current content; null while the cache does not exist. It stays as it is for as long as it is held.
    TSnapshot Snapshot() const { return fCurrent.load(std::memory_order_acquire); }
    bool Exists() const { return Snapshot() != nullptr; }

    // Puts the content in place of the current one. False, and nothing changed, while the cache does not exist
    // (also when it is freed while the content was being built).
    bool Replace(TContent content) {
        TSnapshot next = std::make_shared<const TContent>(std::move(content));
        TSnapshot current = Snapshot();
        while (current)
            if (fCurrent.compare_exchange_weak(current, next, std::memory_order_acq_rel, std::memory_order_acquire))
                return true;
        return false;
    }
    // Makes the cache exist with an empty content (whether it existed or not).
    void Create() { fCurrent.store(std::make_shared<const TContent>(), std::memory_order_release); }
    // Frees the content; the cache no longer exists. Snapshots still held stay valid.
    void Free() { fCurrent.store(nullptr, std::memory_order_release); }

private:
    std::atomic<TSnapshot> fCurrent;
};

// A dictionary cache with its lookups, each on one snapshot.
template <class TKey, class TValue> class THLLookupCache : public THLSnapshotCache<std::map<TKey, TValue>> {
public:
    using TContent = std::map<TKey, TValue>;

    // Copies the entry of the key into value and returns true; false (value unchanged) when the key is not
    // there or the cache does not exist.
    bool Find(const TKey& key, TValue& value) const {
        const auto snapshot = this->Snapshot();
        if (!snapshot) return false;
        const auto it = snapshot->find(key);
        if (it == snapshot->end()) return false;
        value = it->second;
        return true;
    }
    bool Contains(const TKey& key) const {
        const auto snapshot = this->Snapshot();
        return snapshot && snapshot->count(key) > 0;
    }
    // The number of entries (0 when the cache does not exist).
    std::size_t Count() const {
        const auto snapshot = this->Snapshot();
        return snapshot ? snapshot->size() : 0;
    }
};

// --- the caches --------------------------------------------------------------------------------------------------
// project states by projectstate_id
THLLookupCache<int, THLProjectstateRec>& HLProjectstateCache();
// task states by taskstate_id
THLLookupCache<int, THLTaskstateRec>& HLTaskstateCache();
// contacts by e-mail address (compared exactly, letter case counts)
THLLookupCache<std::string, THLContactEmailsRec>& HLContactEmailCache();
// workgroup names by workgroup_nr
THLLookupCache<std::string, std::string>& HLWorkgroupCache();
// users by user_nr
THLLookupCache<std::string, THLCachedUserRec>& HLUserCache();
// report template names (file names without folder and extension) by index from 0
THLLookupCache<int, std::string>& HLReportTemplateCache();
// activities by activity_nr (empty until HLLoadActivityCache fills it)
THLLookupCache<std::string, THLActivityRec>& HLActivityCache();

// Makes every cache above exist, empty (they exist from the program's start). Start-up and tests.
void HLCreateLookupCaches();
// Frees every cache above: their loaders return false until HLCreateLookupCaches. Program end and tests.
void HLFreeLookupCaches();

// --- the loaders -------------------------------------------------------------------------------------------------
// "select * from projectstates order by projectstate_id", every row whatever its deletion stamp; Active when the
// column holds 1. True when the cache exists and was reloaded.
bool HLLoadProjectstateCache(THLADConnection* connection = nullptr);
// "select * from taskstates order by taskstate_id", in the same way.
bool HLLoadTaskstateCache(THLADConnection* connection = nullptr);
// The live contacts with an e-mail address: each non-empty email1 and email2 a key, both with the row's email1
// as the entry's address; a later row replaces an earlier one of the same key.
bool HLLoadContactEmailCache(THLADConnection* connection = nullptr);
// "select activity_nr,activityname,shortcut,color,active from activities", every row whatever its deletion stamp
// (time entries keep naming a deleted activity); Active when the column holds 1.
bool HLLoadActivityCache(THLADConnection* connection = nullptr);
// The live workgroups by name, only while workgroups are active (the workgroups module on and a workgroup mode
// set); otherwise false and the old content stays. The program's start fills it on its connection when the
// connection opens: the cache is that connection's (HLIsWorkgroupCacheOf), and its readers on another connection
// read there instead (HLGetWorkgroupnameCached).
bool HLLoadWorkgroupCache(THLADConnection* connection = nullptr);
// The workgroup cache holds the names of the connection's database: it was last filled on that connection (a null
// connection: the global one). False while it was never filled or after HLFreeLookupCaches.
bool HLIsWorkgroupCacheOf(const THLADConnection* connection);
// The live users ordered by first and last name; the login name from `shortcut`, the prices as money, no main
// workgroup, `lastread` the local time of the reload.
bool HLLoadUserCache(THLADConnection* connection = nullptr);
// The report template files ("*.json") of the folder (not recursive, by name); empty folder: the report folder.
bool HLLoadReportTemplateCache(const std::string& folder = std::string());
// The report folder that an empty folder above stands for, installed by the documents layer (none: no folder,
// so no templates).
void HLSetReportPathFunc(std::function<std::string()> reportPath);

// The global price tables read themselves from the database; the price layer installs that reader. The
// reader's result, false while none is installed.
using THLPricetablesReader = std::function<bool(THLADConnection* connection)>;
void HLSetPricetablesReader(THLPricetablesReader reader);
bool HLLoadPricetables(THLADConnection* connection = nullptr);

} // namespace hl
