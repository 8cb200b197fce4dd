#pragma once
// The rules of the progress bar and the progress window without widgets: the bar's limits, fill and
// percentage text, the elapsed-time line and the details list of the window.
#include "core/HLDateTime.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hl {

// The values of a progress bar. Negative limits become 0; the position stays within [Min, Max].
class TqdProgressbarValues {
public:
    std::int64_t Min() const { return fMin; }
    std::int64_t Max() const { return fMax; }
    std::int64_t Position() const { return fPosition; }
    int Step = 1;
    bool ShowPercentage = true;
    std::string Text;

    // Each returns true when the value changed (the bar then repaints).
    bool SetMax(std::int64_t max);
    bool SetMin(std::int64_t min);
    bool SetPosition(std::int64_t position);
    bool StepIt() { return SetPosition(fPosition + Step); }

    // The right edge of the fill in a rectangle from left to right: trunc(Position / Max x right), not less than
    // left (left when Max is 0 or less).
    int FillRight(int left, int right) const;
    // "18%" (truncated) with ShowPercentage, else Text; empty when Max is 0 or less.
    std::string CaptionText() const;

private:
    std::int64_t fMin = 0, fMax = 100, fPosition = 0;
};

// "Dauer: nn:ss" below one hour, "Dauer: h:nn:ss" from one hour on (the hours of the time of day of the
// elapsed value); "Dauer: -" without a start time.
std::string HLProgressDurationText(TDateTime startTime, TDateTime now);

// The lines of the details list with their check marks.
class TqdProgressDetails {
public:
    struct Line {
        std::string Text;
        bool Checked = false;
    };
    // Appends the line; the first line with the same text gets the check mark and becomes the selected line;
    // returns its index.
    int Add(const std::string& text, bool checked);
    // Index outside the list: nothing happens; Text gives "" and Checked false.
    void Change(int index, const std::string& text);
    void SetChecked(int index, bool checked);
    void Remove(int index);
    void Clear() { fLines.clear(), fSelected = -1; }
    std::string Text(int index) const;
    bool Checked(int index) const;
    int Count() const { return static_cast<int>(fLines.size()); }
    int Last() const { return Count() - 1; }
    int Selected() const { return fSelected; }
    const std::vector<Line>& Lines() const { return fLines; }

private:
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    std::vector<Line> fLines;
    int fSelected = -1;
};

// The texts of the progress window.
inline constexpr const char* kProgressCancelling = "Abbruch läuft ...";
inline constexpr const char* kProgressPausing = "Pause wird eingeleitet. Bitte warten ...";
inline constexpr const char* kProgressPause = "&Pause";
inline constexpr const char* kProgressContinue = "&Fortsetzen";

} // namespace hl
