/*
 * Keeps the numbers of a progress bar, derives its fill and caption from them, and manages the
 * details list of the progress window. The setters correct their input and report whether the
 * value changed, so a caller can skip needless repaints. The list addresses lines by index and
 * ignores invalid ones.
 */
#include "ui/qdProgressRules.h"

#include <algorithm>

namespace hl {

bool TqdProgressbarValues::SetMax(std::int64_t max) {
    max = std::max<std::int64_t>(max, 0);
    if (max == fMax) return false;
    fMax = max;
    // Lowering the maximum pulls the position down with it, without a separate report.
    fPosition = std::min(fPosition, fMax);
    return true;
}

bool TqdProgressbarValues::SetMin(std::int64_t min) {
    min = std::max<std::int64_t>(min, 0);
    if (min == fMin) return false;
    fMin = min;
    fPosition = std::max(fPosition, fMin);
    return true;
}

bool TqdProgressbarValues::SetPosition(std::int64_t position) {
    // The upper limit is applied last, so it wins if Min lies above Max.
    position = std::min(std::max(position, fMin), fMax);
    if (position == fPosition) return false;
    fPosition = position;
    return true;
}

int TqdProgressbarValues::FillRight(int left, int right) const {
    if (fMax <= 0) return left;
    const long double share = static_cast<long double>(fPosition) / static_cast<long double>(fMax);
    // The share is taken of the right coordinate, not of the width: left 10, right 110 and half
    // the maximum give 55. Min plays no part.
    return std::max(left, static_cast<int>(share * right));
}

std::string TqdProgressbarValues::CaptionText() const {
    if (fMax <= 0 || (Text.empty() && !ShowPercentage)) return std::string();
    if (!ShowPercentage) return Text;
    // 2 of 3 gives "66%". The floating-point division avoids an overflow from multiplying a large
    // position by 100.
    return std::to_string(static_cast<long long>(static_cast<long double>(fPosition) / fMax * 100)) + "%";
}

std::string HLProgressDurationText(TDateTime startTime, TDateTime now) {
    if (!(startTime > 0)) return "Dauer: -";
    const TDateTime elapsed = now - startTime;
    // TDateTime counts in days, so 1.0 / 24 is one hour.
    const bool belowAnHour = elapsed < 1.0 / 24;
    return "Dauer: " + FormatDateTime(belowAnHour ? "nn:ss" : "h:nn:ss", elapsed);
}

int TqdProgressDetails::Add(const std::string& text, bool checked) {
    // Appending first guarantees that the search below finds a match. With lines A and B, adding A
    // again gives A, B, A, but index 0 is checked, selected and returned.
    fLines.push_back({text, false});
    int first = Last();
    for (int i = 0; i < Count(); ++i)
        if (fLines[static_cast<std::size_t>(i)].Text == text) {
            first = i;
            break;
        }
    fLines[static_cast<std::size_t>(first)].Checked = checked;
    fSelected = first;
    return first;
}

void TqdProgressDetails::Change(int index, const std::string& text) {
    if (Valid(index)) fLines[static_cast<std::size_t>(index)].Text = text;
}

void TqdProgressDetails::SetChecked(int index, bool checked) {
    if (Valid(index)) fLines[static_cast<std::size_t>(index)].Checked = checked;
}

void TqdProgressDetails::Remove(int index) {
    if (!Valid(index)) return;
    fLines.erase(fLines.begin() + index);
    // Keeps the selection inside the list; removing the sole line makes it -1.
    if (fSelected >= Count()) fSelected = Last();
}

std::string TqdProgressDetails::Text(int index) const {
    return Valid(index) ? fLines[static_cast<std::size_t>(index)].Text : std::string();
}

bool TqdProgressDetails::Checked(int index) const {
    return Valid(index) && fLines[static_cast<std::size_t>(index)].Checked;
}

} // namespace hl
