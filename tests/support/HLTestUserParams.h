#pragma once
// The user parameters of one test: a store in memory, installed with the number of the logged-in user for the
// lifetime of the object; no store and nobody logged in after it.
#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsMemIni.h"

#include <string>
#include <utility>

namespace hl::test {

class TInstalledUserParams {
public:
    explicit TInstalledUserParams(std::string userNumber = "{U1}") {
        SetHLUserParamStore(&Store);
        SetHLUserParamUserNumberSource([number = std::move(userNumber)] { return number; });
    }
    ~TInstalledUserParams() {
        SetHLUserParamUserNumberSource({});
        SetHLUserParamStore(nullptr);
    }
    TInstalledUserParams(const TInstalledUserParams&) = delete;
    TInstalledUserParams& operator=(const TInstalledUserParams&) = delete;

    TqdMemIniFile Store;
};

} // namespace hl::test
