#include "core/HLCurrency.h"

#include <cmath>

namespace hl {

Currency Currency::FromDouble(double value) {
    return FromRaw(static_cast<std::int64_t>(std::nearbyint(value * static_cast<double>(Scale))));
}

Currency Currency::operator*(Currency o) const {
    // raw * raw / Scale, rounded halves to even, without overflow for ordinary amounts.
    const __int128 product = static_cast<__int128>(fRaw) * o.fRaw;
    __int128 q = product / Scale;
    const __int128 r = product % Scale;
    const __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice > Scale || (twice == Scale && (q % 2 != 0))) q += (product < 0 ? -1 : 1);
    return FromRaw(static_cast<std::int64_t>(q));
}

Currency Currency::operator*(double factor) const { return FromDouble(ToDouble() * factor); }
Currency Currency::operator/(double divisor) const { return FromDouble(ToDouble() / divisor); }

} // namespace hl
