/*
 * Counts reserved bytes under one mutex and lets growing answers wait on a condition variable.
 * THold::Grow asks Reserve for the missing bytes; the first growth draws a ticket, and the lowest
 * ticket still registered may pass the limit. The hold's destructor hands bytes and ticket to
 * Release, which wakes the waiters.
 */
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
    // Waiters test their request against the new limit, but keep the deadline they started with.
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

bool THLAnswerBudget::Reserve(std::size_t bytes, std::uint64_t& ticket, const std::string& client, std::size_t held) {
    std::unique_lock<std::mutex> lock(fLock);
    const bool first = ticket == 0;
    if (first) {
        ticket = fNextTicket++;
        fTickets.insert(ticket);
        if (!client.empty()) fClientTickets[client].insert(ticket);
    }
    // A client's further answer within a quarter of the budget for all of the client's answers; its oldest is not
    // bound.
    if (!client.empty() && *fClientTickets[client].begin() != ticket) {
        const auto found = fClients.find(client);
        const std::size_t clients = found == fClients.end() ? 0 : found->second;
        // With a limit of 256 MiB the quarter is 64: a client holding 60, 10 of them in this
        // answer, is refused 5 more.
        if (clients > held && clients + bytes > fLimit / 4) {
            // A later growth keeps its ticket, since the destructor gives bytes back only for a
            // nonzero one.
            if (first) {
                ForgetTicket(ticket, client);
                ticket = 0;
            }
            return false;
        }
    }
    const bool room =
        fReleased.wait_for(lock, fWait, [&] { return fUsed + bytes <= fLimit || *fTickets.begin() == ticket; });
    // After a timeout the ticket stays registered, so a retry keeps its place in the order.
    if (!room) return false;
    fUsed += bytes;
    if (!client.empty()) fClients[client] += bytes;
    return true;
}

void THLAnswerBudget::ForgetTicket(std::uint64_t ticket, const std::string& client) {
    fTickets.erase(ticket);
    if (const auto found = fClientTickets.find(client); found != fClientTickets.end()) {
        found->second.erase(ticket);
        if (found->second.empty()) fClientTickets.erase(found);
    }
}

void THLAnswerBudget::Release(std::size_t bytes, std::uint64_t ticket, const std::string& client) {
    {
        std::lock_guard<std::mutex> lock(fLock);
        fUsed -= std::min(bytes, fUsed);
        ForgetTicket(ticket, client);
        if (const auto found = fClients.find(client); !client.empty() && found != fClients.end()) {
            found->second -= std::min(bytes, found->second);
            if (found->second == 0) fClients.erase(found);
        }
    }
    // Wakes all, because only the waiter whose ticket is now the lowest may be able to go on.
    fReleased.notify_all();
}

THLAnswerBudget::THold::~THold() {
    if (fBudget && fTicket) fBudget->Release(fBytes, fTicket, fClient);
}

bool THLAnswerBudget::THold::Grow(std::size_t bytes) {
    if (!fBudget || bytes <= fBytes) return true;
    if (!fBudget->Reserve(bytes - fBytes, fTicket, fClient, fBytes)) return false;
    fBytes = bytes;
    return true;
}

} // namespace hl
