#include "core/HLAnswerBudget.h"

namespace hl {

THLAnswerBudget& THLAnswerBudget::Server() {
    static THLAnswerBudget budget;
    return budget;
}

void THLAnswerBudget::SetLimit(std::size_t limit, std::chrono::milliseconds wait) {
    {
        std::lock_guard<std::mutex> lock(fLock);
        fLimit = limit;
        fWait = wait;
    }
    fReleased.notify_all();
}

std::size_t THLAnswerBudget::Limit() const {
    std::lock_guard<std::mutex> lock(fLock);
    return fLimit;
}

std::size_t THLAnswerBudget::InUse() const {
    std::lock_guard<std::mutex> lock(fLock);
    return fUsed;
}

bool THLAnswerBudget::Reserve(std::size_t bytes, std::uint64_t& ticket) {
    std::unique_lock<std::mutex> lock(fLock);
    if (ticket == 0) {
        ticket = fNextTicket++;
        fTickets.insert(ticket);
    }
    const bool room =
        fReleased.wait_for(lock, fWait, [&] { return fUsed + bytes <= fLimit || *fTickets.begin() == ticket; });
    if (!room) return false;
    fUsed += bytes;
    return true;
}

void THLAnswerBudget::Release(std::size_t bytes, std::uint64_t ticket) {
    {
        std::lock_guard<std::mutex> lock(fLock);
        fUsed -= std::min(bytes, fUsed);
        fTickets.erase(ticket);
    }
    fReleased.notify_all();
}

THLAnswerBudget::THold::~THold() {
    if (fBudget && fTicket) fBudget->Release(fBytes, fTicket);
}

bool THLAnswerBudget::THold::Grow(std::size_t bytes) {
    if (!fBudget || bytes <= fBytes) return true;
    if (!fBudget->Reserve(bytes - fBytes, fTicket)) return false;
    fBytes = bytes;
    return true;
}

} // namespace hl
