#pragma once
// For the tests that start the service program: the status block of this test program, and of the programs it
// starts, gets a name of its own, so that test runs beside each other on one machine (other checkouts, CI) never
// read each other's block. Called before the test's first read or write of the block.
#include "service/HLServiceStatusBlock.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace hl::test {

inline void UseOwnServiceStatusBlock() {
    static const std::string name = std::string(kHLServiceStatusBlockName) + "-test-" + std::to_string(::getpid());
    ::setenv(kHLServiceStatusBlockVariable, name.c_str(), 1);
}

} // namespace hl::test
