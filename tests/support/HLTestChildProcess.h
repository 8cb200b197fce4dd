#pragma once
// The first steps of a test's child process right after fork(), once its standard descriptors are in place: the
// child ends (SIGTERM) when the test that started it ends, also when the test runner kills a test that ran out of
// time, and it keeps none of the test's other descriptors. A server left behind could otherwise hold the test
// runner's output pipe open, and the runner would wait for it forever.
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace hl::test {

// `parent` is the test's process identifier, taken before fork().
inline void HLTestChildSetUp(pid_t parent) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(127); // the test ended before the line above
    ::close_range(3, ~0U, 0);
}

} // namespace hl::test
