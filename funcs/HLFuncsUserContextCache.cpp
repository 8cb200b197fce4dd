#include "funcs/HLFuncsUserContextCache.h"

#include "core/HLClock.h"

namespace hl {

namespace {

// Beyond this many users the kept contexts start over.
constexpr std::size_t kMaxEntries = 10000;

// The numbers of the contexts read for keeping, by their address, from the read until they are freed. Never freed
// itself: a cache that outlives the program's other statics still frees its contexts into it.
struct TKeptNumbers {
    std::mutex Lock;
    std::uint64_t Last = 0;
    std::unordered_map<const THLUserContext*, std::uint64_t> ByContext;
};
TKeptNumbers& KeptNumbers() {
    static TKeptNumbers* const numbers = new TKeptNumbers;
    return *numbers;
}

} // namespace

THLKeptUser::~THLKeptUser() {
    if (Nr == 0) return;
    TKeptNumbers& numbers = KeptNumbers();
    std::lock_guard lock(numbers.Lock);
    numbers.ByContext.erase(&Context);
}

std::uint64_t HLKeptUserContextNr(const THLUserContext& context) {
    TKeptNumbers& numbers = KeptNumbers();
    std::lock_guard lock(numbers.Lock);
    const auto found = numbers.ByContext.find(&context);
    return found == numbers.ByContext.end() ? 0 : found->second;
}

THLUserContextCache::THLUserContextCache(std::chrono::milliseconds maxAge) : fMaxAge(maxAge) {}

std::shared_ptr<const THLUserContext> THLUserContextCache::Get(const std::string& userNr, const TLoad& load) {
    const auto now = Clock::NowPoint();
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(fLock);
        generation = fGeneration;
        const auto found = fEntries.find(userNr);
        // A clock that went back makes an entry stale as well.
        if (found != fEntries.end() && found->second.Generation == generation && found->second.Read <= now &&
            now - found->second.Read < fMaxAge)
            return found->second.Context;
    }
    auto kept = std::make_shared<THLKeptUser>();
    if (!load(*kept)) return nullptr;
    {
        TKeptNumbers& numbers = KeptNumbers();
        std::lock_guard lock(numbers.Lock);
        kept->Nr = ++numbers.Last;
        numbers.ByContext[&kept->Context] = kept->Nr;
    }
    // The context shares the ownership of what it points to.
    std::shared_ptr<const THLUserContext> context(kept, &kept->Context);
    std::lock_guard lock(fLock);
    // Read before a change that came meanwhile: used for this request, not kept for the next.
    if (generation == fGeneration) {
        if (fEntries.size() >= kMaxEntries) fEntries.clear();
        fEntries[userNr] = TEntry{context, now, generation};
    }
    return context;
}

void THLUserContextCache::Invalidate() {
    std::lock_guard lock(fLock);
    ++fGeneration;
    fEntries.clear();
}

std::size_t THLUserContextCache::Size() const {
    std::lock_guard lock(fLock);
    return fEntries.size();
}

} // namespace hl
