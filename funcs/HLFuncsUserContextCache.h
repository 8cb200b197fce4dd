#pragma once
// The user contexts of the REST server's login tokens, read once and kept for a short time: a request of a token
// takes its user's context (the user's row and rights) from here instead of reading it again.
//
// With the context an entry keeps the user's own settings it points to (THLUserContext::UserSettings), read with it,
// so a request of the token decides by its user's settings as his desktop does.
//
// An entry holds for MaxAge (one second by default: a change made elsewhere, by the desktop programs on the same
// database, reaches the server within that time, and a user deactivated or deleted there loses the token's power
// within two seconds at most). A change made through the server itself calls Invalidate, and the next request
// reads afresh: an entry read before the change is never taken after it. A user that cannot be read is not kept.
// Safe from any thread.
#include "funcs/HLFuncsUserContext.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace hl {

class TConfiguration;

// What a load reads: the user's context and his own settings, which the context points to and the entry keeps alive.
struct THLKeptUser {
    THLKeptUser() = default;
    THLKeptUser(const THLKeptUser&) = delete;
    THLKeptUser& operator=(const THLKeptUser&) = delete;
    ~THLKeptUser();

    THLUserContext Context;
    std::shared_ptr<const TConfiguration> UserSettings;
    // The number HLKeptUserContextNr gives the context while it is kept; 0 before the load succeeded.
    std::uint64_t Nr = 0;
};

// The number of its own that a cache gave the context at that address when it read it, for as long as the context is
// kept as it was read (the context a request of a token acts for; a context read afresh has another number), so
// that what is made from its user, rights and level alone may be kept under that number. 0 for every other context.
std::uint64_t HLKeptUserContextNr(const THLUserContext& context);

class THLUserContextCache {
public:
    // Reads the context of a user (with his settings); false when the user cannot be read.
    using TLoad = std::function<bool(THLKeptUser&)>;

    explicit THLUserContextCache(std::chrono::milliseconds maxAge = std::chrono::milliseconds(1000));

    // The user's context: a kept one younger than MaxAge, else what load reads (kept when it succeeds); null when
    // load fails.
    std::shared_ptr<const THLUserContext> Get(const std::string& userNr, const TLoad& load);
    // Every kept context is read afresh on its next use.
    void Invalidate();
    std::size_t Size() const;

private:
    struct TEntry {
        std::shared_ptr<const THLUserContext> Context;
        std::chrono::system_clock::time_point Read;
        std::uint64_t Generation = 0;
    };

    const std::chrono::milliseconds fMaxAge;
    mutable std::mutex fLock;
    std::uint64_t fGeneration = 0;
    std::unordered_map<std::string, TEntry> fEntries;
};

} // namespace hl
