#pragma once
// Short names for the dates and times of test tables: D(2026, 3, 16), DT(2026, 3, 16, 8, 30).
#include "core/HLDateTime.h"

namespace hl::test {

inline TDateTime D(int y, int m, int d) {
    return EncodeDate(y, m, d);
}
inline TDateTime DT(int y, int m, int d, int h, int n, int s = 0, int ms = 0) {
    return EncodeDateTime(y, m, d, h, n, s, ms);
}

} // namespace hl::test
