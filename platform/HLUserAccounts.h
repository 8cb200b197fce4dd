#pragma once
// The user accounts of the computer's user database, for choosing a network user: the Linux implementation reads
// the system's account database (passwd through the name service, so that directory accounts appear where the
// system is joined to a directory) and lists the accounts of persons: user numbers from 1000 up, "nobody" left out.
#include <string>
#include <vector>

namespace hl {

struct THLUserAccount {
    std::string Name;     // the account name
    std::string FullName; // the person's name (the first field of the comment), may be empty
};

class IHLUserAccounts {
public:
    virtual ~IHLUserAccounts() = default;
    virtual std::vector<THLUserAccount> List() = 0;
};

class THLSystemUserAccounts : public IHLUserAccounts {
public:
    std::vector<THLUserAccount> List() override;
};

class THLFakeUserAccounts : public IHLUserAccounts {
public:
    std::vector<THLUserAccount> FAccounts;
    int FCalls = 0;
    std::vector<THLUserAccount> List() override {
        ++FCalls;
        return FAccounts;
    }
};

// The first field of a passwd comment ("Anna Berger,Raum 2,,": "Anna Berger").
std::string HLAccountFullName(const std::string& gecos);

} // namespace hl
