#pragma once
// One page put together from the frames of an open SANE scanner: a grey or RGB frame, or the three colours of a
// three-pass scan. The calls to the scanner are given, so that a test can stand in for a scanner that sends what no
// real one should.
#include "platform/scanner/HLScanner.h"

#include <sane/sane.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace hl {

struct THLSaneCalls {
    // The calls to the open device of the handle.
    explicit THLSaneCalls(SANE_Handle handle)
        : Start([handle] { return sane_start(handle); }),
          Parameters([handle](SANE_Parameters& p) { return sane_get_parameters(handle, &p); }),
          Read([handle](SANE_Byte* data, SANE_Int maxLength, SANE_Int& length) {
              return sane_read(handle, data, maxLength, &length);
          }),
          Cancel([handle] { sane_cancel(handle); }) {}

    std::function<SANE_Status()> Start;
    std::function<SANE_Status(SANE_Parameters&)> Parameters;
    std::function<SANE_Status(SANE_Byte* data, SANE_Int maxLength, SANE_Int& length)> Read;
    std::function<void()> Cancel;
    // A short wait after a read that brought nothing (a scanner warming up), so that the waiting does not spin.
    std::function<void()> Pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); };
};

// Reads that bring nothing in a row, after which the scanner counts as stuck (with the pause about a minute).
constexpr int kHLSaneMaxEmptyReads = 6000;

// The page of the scan; false with the error when the scanner fails, sends a frame format that is not understood or
// gets stuck (its scan then cancelled).
bool HLSaneReadPage(const THLSaneCalls& calls, THLScannedPage& page, std::string& error);

} // namespace hl
