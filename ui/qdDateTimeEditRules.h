#pragma once
// The rules of the date and time edit without widgets: the text shown for a value, the live reading of the
// text, the completion and range check when the edit is left, the typing assistance (refused characters,
// inserted separators, padded fields) and the stepping of the field under the caret with Up and Down.
//
// Positions count characters of the text; date and time texts are plain ASCII.
#include "core/HLDateTime.h"
#include "core/HLFormatSettings.h"

#include <string>
#include <string_view>

namespace hl {

enum TDataType { dtDate, dtTime, dtDatetime };

// The text of an edit with its caret and selection (the selection starts at Caret).
struct TqdEditState {
    std::string Text;
    int Caret = 0;
    int SelLength = 0;
    // The selected minutes were filled in by the typing help after two typed hour digits, not typed: a key that
    // is no digit replaces them together with the separator the help added.
    bool Proposed = false;
    bool operator==(const TqdEditState&) const = default;
};

// 10 for dates, 5 for times on a 24-hour clock (else 8), 16 for date and time.
int HLDateTimeMaxLength(TDataType type, bool is24h);
// "HH:NN" on a 24-hour clock, else "h:NN AM/PM".
std::string HLDateTimeStepFormat(bool is24h);
// The text of a non-zero value: the short date, "hh:nn" (or "hh:nn AM/PM"), or both ("c").
std::string HLDateTimeShowText(TDateTime value, TDataType type, bool is24h,
                               const TFormatSettings& fs = FormatSettings());
// Reads the text as the edit does after every change: without trailing blanks and time separators, only from
// 5 characters on (4 on a 12-hour clock), a blank put before AM/PM. A date keeps the time part of `current`,
// a time its date part. False (value unchanged) when the text does not read.
bool HLDateTimeLiveParse(const std::string& text, TDataType type, bool is24h, TDateTime& value,
                         const TFormatSettings& fs = FormatSettings());
// A date and time as the edit reads it: the short date and a time, "24:00" being the end of that day (the start of
// the next). False (value unchanged) when the text does not read.
bool HLDateTimeTextRead(std::string_view text, TDateTime& value, const TFormatSettings& fs = FormatSettings());

// A typed date completed to the short form ("1.2." is 01.02. of this year, "5.3.26" 05.03.2026), or the text as
// typed where completing would change what was typed: a part that is no number ("26x"), a part too many, a day the
// month does not have ("31.4.26") or a month past 12. The text as typed is then refused by the date reader.
std::string HLCompleteTypedDate(const std::string& text, const TFormatSettings& fs = FormatSettings());
// The same for a date and time: the date half completed as above, the time half only when it reads.
std::string HLCompleteTypedDateTime(const std::string& text, bool allow24hourEntry,
                                    const TFormatSettings& fs = FormatSettings());

// What leaving the edit (or Enter) does with its text.
struct TqdDateTimeCommit {
    std::string Text;     // the completed text (or the text from the focus entry after a range error)
    std::string Message;  // the information message of a range error, else empty
    bool Cleared = false; // an empty text: the value becomes 0
};
// Completes the typed text (two-digit years in the 2000s); for dates checks the limits when they differ;
// after a range error the text from the focus entry comes back.
TqdDateTimeCommit HLDateTimeCommit(const std::string& text, const std::string& textAtFocusEntry, TDataType type,
                                   bool allow24hourEntry, TDateTime minValue, TDateTime maxValue,
                                   const TFormatSettings& fs = FormatSettings());

// A typed character while typing assistance is on. True when the key is handled by changing the state; false when
// the edit inserts it as usual into the state left (minutes the help proposed are dropped first): a key the help
// does not expect, also past the form's length, goes into the text as typed, to be answered, never dropped.
// Backspace is 8, Enter 13.
bool HLDateTimeKeyPress(TqdEditState& state, char32_t key, TDataType type, int maxLength, bool allow24hourEntry,
                        const TFormatSettings& fs = FormatSettings());
// After the user changed the text: the date or time separator (and in date and time texts the blank) that
// the next field needs is appended and the caret goes to the end.
void HLDateTimeAfterChange(TqdEditState& state, TDataType type, int maxLength,
                           const TFormatSettings& fs = FormatSettings());

enum TqdNavKey { nkUp, nkDown, nkLeft, nkRight, nkHome, nkEnd };
// The navigation keys while typing assistance is on. Up and Down step the field under the caret (an empty
// text first shows the value, an empty time 00:00 for Up or 23:59 for Down); Home, Left, End and Right move
// between the hours and the minutes of a time whose field is selected. True when the key is handled; the
// new value is then in `value`.
bool HLDateTimeNavigate(TqdEditState& state, TqdNavKey key, bool shift, TDataType type, bool is24h, int maxLength,
                        TDateTime& value, const TFormatSettings& fs = FormatSettings());

} // namespace hl
