// links: hl_platform_scanner
// The frames a scanner sends, as the scan reads them into one page: the input stands in for the scanner. Each frame
// takes a header of 10 bytes (format, last frame, depth, bytes per line, pixels per line, lines, each little-endian
// where wider than a byte), then reads: a byte for the length of a read (0 an empty read, 255 the end of the frame,
// 254 a failed read), that many bytes of data. No scanner crashes or hangs the reader, whatever it claims; a page it
// takes has the size its pixels fill.
#include "fuzz/HLFuzzCheck.h"
#include "platform/scanner/HLSaneFrames.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

using namespace hl;

namespace {

class TFakeScanner {
public:
    TFakeScanner(const std::uint8_t* data, std::size_t size) : fData(data), fSize(size) {}

    THLSaneCalls Calls() {
        THLSaneCalls calls(nullptr); // no device: every call is the fake scanner's
        calls.Start = [] { return SANE_STATUS_GOOD; };
        calls.Parameters = [this](SANE_Parameters& p) {
            if (fAt + 10 > fSize) return SANE_STATUS_IO_ERROR;
            const std::uint8_t* h = fData + fAt;
            fAt += 10;
            p.format = static_cast<SANE_Frame>(h[0] % 6);
            p.last_frame = (h[1] & 1) != 0 ? SANE_TRUE : SANE_FALSE;
            const int depths[] = {1, 8, 16, 8, 2, 0};
            p.depth = depths[h[2] % 6];
            p.bytes_per_line = static_cast<SANE_Int>(h[3] | h[4] << 8);
            p.pixels_per_line = static_cast<SANE_Int>(h[5] | h[6] << 8);
            p.lines = static_cast<SANE_Int>(static_cast<std::int16_t>(h[7] | h[8] << 8));
            // the ninth byte: a scanner that announces a vast line
            if (h[9] == 0xFF) p.bytes_per_line = 0x7FFFFFFF;
            return SANE_STATUS_GOOD;
        };
        calls.Read = [this](SANE_Byte* buffer, SANE_Int maxLength, SANE_Int& length) {
            length = 0;
            if (fAt >= fSize) return SANE_STATUS_EOF;
            const std::uint8_t n = fData[fAt++];
            if (n == 255) return SANE_STATUS_EOF;
            if (n == 254) return SANE_STATUS_IO_ERROR;
            const std::size_t take = std::min<std::size_t>({n, fSize - fAt, static_cast<std::size_t>(maxLength)});
            std::memcpy(buffer, fData + fAt, take);
            fAt += take;
            length = static_cast<SANE_Int>(take);
            return SANE_STATUS_GOOD;
        };
        calls.Cancel = [] {};
        calls.Pause = [] {};
        return calls;
    }

private:
    const std::uint8_t* fData;
    std::size_t fSize;
    std::size_t fAt = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TFakeScanner scanner(data, size);
    THLScannedPage page;
    std::string error;
    if (HLSaneReadPage(scanner.Calls(), page, error)) {
        HL_FUZZ_CHECK(!page.Empty());
        HL_FUZZ_CHECK(page.Channels == 1 || page.Channels == 3);
        HL_FUZZ_CHECK(page.Pixels.size() == static_cast<std::size_t>(page.Width) * page.Height * page.Channels);
    } else {
        HL_FUZZ_CHECK(!error.empty());
    }
    return 0;
}
