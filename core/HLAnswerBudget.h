#pragma once
// One budget of the server process for the bytes of answers being built and sent: each large answer holds its share
// from the first rows it reads until its last byte is written, so that many concurrent large lists together stay
// within the budget; a list that finds no room waits for it a while, and is refused as busy after that. The answer
// that began first always grows (by at most one answer beyond the budget), so that shares that wait for each other
// cannot stall: it ends and makes room for the next. A share may name its client (the peer's address): a client's
// further answer that would bring what the client holds beyond a quarter of the budget is refused at once, so that
// one client that does not read its answers cannot hold the budget against the others; a client's oldest answer
// (its only one, or the one it began first) is not bound by that, so that of many answers of one client at once one
// is always served.
// Thread-safe.
#include "core/HLException.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace hl {

// A list that found no room in the budget in time (answered 503).
class EHLAnswerBudgetBusy : public Exception {
public:
    using Exception::Exception;
};

class THLAnswerBudget {
public:
    static constexpr std::size_t kDefaultLimit = std::size_t(256) << 20;
    static constexpr std::chrono::milliseconds kDefaultWait{10000};

    // A share of the budget, given back when it ends.
    class THold {
    public:
        THold() = default;
        explicit THold(THLAnswerBudget& budget, std::string client = std::string())
            : fBudget(&budget), fClient(std::move(client)) {}
        THold(const THold&) = delete;
        THold& operator=(const THold&) = delete;
        ~THold();
        // Raises the share to the bytes given (a smaller number changes nothing), waiting for room up to the
        // budget's wait; false, with the share as it was, when there is none in time or the bytes alone exceed
        // the budget.
        bool Grow(std::size_t bytes);
        std::size_t Bytes() const { return fBytes; }

    private:
        THLAnswerBudget* fBudget = nullptr;
        std::string fClient;
        std::size_t fBytes = 0;
        std::uint64_t fTicket = 0; // the order of the first growth; 0: none yet
    };

    THLAnswerBudget(std::size_t limit = kDefaultLimit, std::chrono::milliseconds wait = kDefaultWait)
        : fLimit(limit), fWait(wait) {}

    // The server's budget.
    static THLAnswerBudget& Server();

    void SetLimit(std::size_t limit, std::chrono::milliseconds wait);
    std::size_t Limit() const;
    // The bytes held now.
    std::size_t InUse() const;

private:
    bool Reserve(std::size_t bytes, std::uint64_t& ticket, const std::string& client, std::size_t held);
    void Release(std::size_t bytes, std::uint64_t ticket, const std::string& client);
    // Drops the ticket from the order (the lock held).
    void ForgetTicket(std::uint64_t ticket, const std::string& client);

    mutable std::mutex fLock;
    std::condition_variable fReleased;
    std::size_t fLimit;
    std::chrono::milliseconds fWait;
    std::size_t fUsed = 0;
    std::uint64_t fNextTicket = 1;
    std::set<std::uint64_t> fTickets;
    // The bytes each named client holds.
    std::map<std::string, std::size_t> fClients;
    // The order tickets of each client's answers.
    std::map<std::string, std::set<std::uint64_t>> fClientTickets;
};

} // namespace hl
