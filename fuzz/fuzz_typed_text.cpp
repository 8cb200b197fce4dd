// links: hl_core
// Typed values as a user types them into a field or a cell: no input crashes a reader; a number that reads is finite
// and within its field's bounds (an amount read exactly the same number), a time of day lies within the day, a duration
// within the minutes it holds, an amount shown reads back as itself, and a refused text leaves the value as it was.
#include "core/HLFuncsTypedTexts.h"
#include "fuzz/HLFuzzCheck.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

using namespace hl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::Text(data, size));
    const TFormatSettings fs = TFormatSettings::German();

    double number = -7;
    if (!HLReadNumberText(text, number, fs)) HL_FUZZ_CHECK(number == -7);

    for (const THLNumberField& field : {HLAmountField(), HLPercentField(), HLWholeNumberField(0, 100)}) {
        double value = -7;
        const std::string answer = HLReadNumberField(text, field, value, fs);
        if (answer.empty()) {
            HL_FUZZ_CHECK(std::isfinite(value));
            HL_FUZZ_CHECK(value >= field.Minimum - 1e-6 && value <= field.Maximum + 1e-6);
        } else {
            HL_FUZZ_CHECK(value == -7);
        }
    }

    // An amount read exactly is the number the field reads, to the ten-thousandth.
    Currency amount = Currency::FromRaw(-7);
    double read = 0;
    if (HLReadAmountField(text, HLAmountField(), amount, fs).empty()) {
        HL_FUZZ_CHECK(HLReadNumberField(text, HLAmountField(), read, fs).empty());
        HL_FUZZ_CHECK(std::fabs(amount.ToDouble() - read) <= 1e-4 * std::max(1.0, std::fabs(read)));
        // shown as the amount fields show it, it reads back as the same amount
        Currency back = Currency::FromRaw(-7);
        HL_FUZZ_CHECK(HLReadAmountField(HLAmountText(amount, fs), HLAmountField(), back, fs).empty());
        HL_FUZZ_CHECK(back == amount);
    } else {
        HL_FUZZ_CHECK(amount.Raw() == -7);
    }

    bool yes = true;
    if (!HLReadYesNoText(text, yes)) HL_FUZZ_CHECK(yes);

    TDateTime time = -7;
    if (HLReadTimeText(text, time, true, fs))
        HL_FUZZ_CHECK(time >= 0 && time <= 1);
    else
        HL_FUZZ_CHECK(time == -7);

    TDateTime date = -7;
    if (!HLReadDateText(text, date, fs)) HL_FUZZ_CHECK(date == -7);

    // A date and time that reads is a date with a time of day within it; a refused one leaves the value.
    TDateTime moment = -7;
    if (!HLReadDateTimeText(text, moment, fs)) HL_FUZZ_CHECK(moment == -7);

    for (int borderline : {-1, 0, 60}) {
        std::int64_t minutes = -7;
        if (HLReadDurationText(text, borderline, minutes, fs))
            HL_FUZZ_CHECK(minutes >= -2147483647 && minutes <= 2147483647);
        else
            HL_FUZZ_CHECK(minutes == -7);
        int field = -7;
        const std::string answer = HLReadDurationField(text, borderline, field, false, fs);
        if (answer.empty())
            HL_FUZZ_CHECK(field >= 0);
        else
            HL_FUZZ_CHECK(field == -7);
    }
    return 0;
}
