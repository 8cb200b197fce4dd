/*
 * Computes control sizes from measurements the caller has already taken, as pure integer results.
 * Only the rotated caption needs floating point, and it is rounded corner by corner before the box
 * is formed.
 */
#include "ui/qdFuncsControls.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hl {

int HLComboDropWidth(int widestCaption, int imageWidth, int boxWidth) {
    return std::max(widestCaption + imageWidth, boxWidth);
}

int HLCheckListScrollWidth(int widestLine, int frameWidth, int scrollBarWidth) {
    return widestLine + 2 * frameWidth + scrollBarWidth;
}

THLSize HLAverageCharSize(int sampleWidth, int sampleHeight) {
    return {sampleWidth / 52, sampleHeight};
}

THLSize HLRotatedBounds(int width, int height, int orientation) {
    if (orientation % 3600 == 0) return {width, height};
    double c = 0, s = 0;
    // Brings negative angles into 0 to 3599, because % keeps the sign in C++: -900 becomes 2700,
    // which is step 3 with c = 0 and s = -1.
    const int quarter = ((orientation % 3600) + 3600) % 3600;
    if (quarter % 900 == 0) { // exact, so that halves stay halves
        const int steps = quarter / 900;
        c = steps == 0 ? 1 : steps == 2 ? -1 : 0;
        s = steps == 1 ? 1 : steps == 3 ? -1 : 0;
    } else {
        const double angle = orientation / 10.0 * std::numbers::pi / 180.0;
        c = std::cos(angle);
        s = std::sin(angle);
    }
    const double cx = width / 2.0, cy = height / 2.0;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool first = true;
    // Rounding each corner can widen the box. A 5 x 2 caption at 900 has corners at x 3.5 and 1.5,
    // rounded to 4 and 2, and at y -1.5 and 3.5, rounded to -2 and 4, so the result is 2 x 6.
    for (const auto& [x, y] : {std::pair<double, double>{0, 0}, {width, 0}, {width, height}, {0, height}}) {
        // std::nearbyint rounds halves to even in the default rounding mode.
        const double rx = std::nearbyint(cx + (x - cx) * c - (y - cy) * s);
        const double ry = std::nearbyint(cy + (x - cx) * s + (y - cy) * c);
        minX = first ? rx : std::min(minX, rx);
        maxX = first ? rx : std::max(maxX, rx);
        minY = first ? ry : std::min(minY, ry);
        maxY = first ? ry : std::max(maxY, ry);
        first = false;
    }
    return {static_cast<int>(maxX - minX), static_cast<int>(maxY - minY)};
}

} // namespace hl
