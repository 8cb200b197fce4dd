#include "platform/HLUserAccounts.h"

#include <pwd.h>

#include <mutex>

namespace hl {

namespace {

// The first user number of persons' accounts and the number of "nobody" on Debian.
constexpr uid_t kFirstPersonUid = 1000;
constexpr uid_t kNobodyUid = 65534;

} // namespace

std::string HLAccountFullName(const std::string& gecos) {
    const std::size_t comma = gecos.find(',');
    std::string name = comma == std::string::npos ? gecos : gecos.substr(0, comma);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
    return name;
}

std::vector<THLUserAccount> THLSystemUserAccounts::List() {
    static std::mutex guard; // the walk over the account database is one per process
    const std::lock_guard<std::mutex> lock(guard);
    std::vector<THLUserAccount> accounts;
    ::setpwent();
    while (passwd* entry = ::getpwent()) {
        if (entry->pw_uid < kFirstPersonUid || entry->pw_uid == kNobodyUid || !entry->pw_name) continue;
        accounts.push_back({entry->pw_name, HLAccountFullName(entry->pw_gecos ? entry->pw_gecos : "")});
    }
    ::endpwent();
    return accounts;
}

} // namespace hl
