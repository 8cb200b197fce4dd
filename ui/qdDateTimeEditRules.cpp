/*
 * Turns typed characters into date and time text and that text into a TDateTime, working on a
 * TqdEditState that is changed in place. A typed character goes through HLDateTimeKeyPress first;
 * when that returns false the edit inserts the character itself, and HLDateTimeAfterChange then
 * appends the separator the next field needs. HLDateTimeLiveParse reads the text while it is still
 * being typed, and HLDateTimeCommit completes it when the edit is left. HLDateTimeNavigate goes
 * the other way: it steps the value and writes the text anew from it. Nothing is kept between
 * calls except what the caller passes back in.
 */
#include "ui/qdDateTimeEditRules.h"

#include "ui/qdEditRules.h"

#include "core/datefuncCalendar.h"
#include "core/datefuncText.h"
#include "core/qdStringHelpers.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace hl {
namespace {

// A single digit gets its leading zero; anything else stays as typed.
std::string Pad2(const std::string& field) {
    // An empty field counts as zero, so a separator typed into an empty date gives "00." and into
    // an empty time "00:".
    if (field.empty()) return "00";
    return field.size() == 1 && field[0] >= '0' && field[0] <= '9' ? "0" + field : field;
}

// The result has at least one field, so callers may read fields[0] without a check. A trailing
// separator adds an empty last field: "12." splits into "12" and "", which is how callers tell a
// finished field from one still being typed.
std::vector<std::string> Fields(const std::string& text, char separator) {
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == separator)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

bool IsDigit(char32_t key) {
    return key >= '0' && key <= '9';
}

// DayPart and TimePart add up to the value again, which lets a caller replace one half and keep
// the other.
double DayPart(TDateTime value) {
    return std::floor(value);
}
double TimePart(TDateTime value) {
    return value - std::floor(value);
}

// "hh:" plus the completed minutes when a minutes field was typed.
std::string RebuildTime(const std::string& time, bool allow24, const TFormatSettings& fs) {
    const std::vector<std::string> fields = Fields(time, fs.TimeSeparator);
    std::string text = Pad2(TrimBlanks(fields[0])) + fs.TimeSeparator;
    TDateTime value = 0;
    // A time that names no time of day ("25:70") stays as typed, to be answered, never the nearest one.
    if (fields.size() >= 2 && !fields[1].empty())
        text = HLReadTimeText(text + fields[1], value, allow24, fs) ? CompleteTimeText(text + fields[1], allow24, fs)
                                                                    : text + fields[1];
    return text;
}

// Pads the day and the month and ends each with its separator, but leaves the year as typed: "1"
// becomes "01.", "01.2" becomes "01.02." and "1.2.26" becomes "01.02.26". The blank after the year
// is for date and time texts, where the time follows.
std::string RebuildDate(const std::string& date, bool blankAfterYear, const TFormatSettings& fs) {
    const std::vector<std::string> fields = Fields(date, fs.DateSeparator);
    std::string text = Pad2(fields[0]) + fs.DateSeparator;
    if (fields.size() >= 2 && !fields[1].empty()) text += Pad2(fields[1]) + fs.DateSeparator;
    if (fields.size() >= 3 && !fields[1].empty()) {
        text += fields[2];
        if (blankAfterYear) text += ' ';
    }
    return text;
}

// A step past one end continues at the other without carrying into the next field. The size of the
// overshoot is lost, so this fits steps of one only.
int Wrap(int value, int low, int high) {
    if (value > high) return low;
    if (value < low) return high;
    return value;
}

} // namespace

// The lengths are those of "dd.mm.yyyy", "hh:nn", "hh:nn AM" and "dd.mm.yyyy hh:nn". The typing
// help and the cut of the stepped time text are given this limit as maxLength.
int HLDateTimeMaxLength(TDataType type, bool is24h) {
    switch (type) {
    case dtDate:
        return 10;
    case dtTime:
        return is24h ? 5 : 8;
    case dtDatetime:
        return 16;
    }
    return 10;
}

std::string HLDateTimeStepFormat(bool is24h) {
    return is24h ? "HH:NN" : "h:NN AM/PM";
}

std::string HLDateTimeShowText(TDateTime value, TDataType type, bool is24h, const TFormatSettings& fs) {
    switch (type) {
    case dtDate:
        return FormatDateTime(fs.ShortDateFormat, value, fs);
    case dtTime:
        return FormatDateTime(is24h ? "hh:nn" : "hh:nn AM/PM", value, fs);
    case dtDatetime:
        return FormatDateTime(fs.ShortDateFormat + " " + fs.ShortTimeFormat, value, fs);
    }
    return "";
}

bool HLDateTimeLiveParse(const std::string& text, TDataType type, bool is24h, TDateTime& value,
                         const TFormatSettings& fs) {
    std::string t = text;
    while (!t.empty() && (t.back() == ' ' || t.back() == fs.TimeSeparator)) t.pop_back();
    // Measured after the trailing blanks and separators are gone, so "12:" counts as two
    // characters and is not read yet. "9:30" is long enough on a 12-hour clock only.
    if (!(t.size() >= 5 || (t.size() == 4 && !is24h))) return false;
    for (const std::string& designator : {fs.TimeAMString, fs.TimePMString}) {
        if (designator.empty()) continue;
        // "9:30PM" is read as "9:30 PM". A designator at the very start has no digits before it
        // and gets no blank.
        const auto at = t.find(designator);
        if (at != std::string::npos && at > 0 && t[at - 1] != ' ') t.insert(at, " ");
    }
    TDateTime parsed = 0;
    switch (type) {
    case dtDate:
        if (!TryStrToDate(t, parsed, fs)) return false;
        // Only the day is taken from the text; the time of day already in the value survives
        // editing the date. The time case below mirrors this.
        value = DayPart(parsed) + TimePart(value);
        return true;
    case dtTime:
        if (!TryStrToTime(t, parsed, fs)) return false;
        value = DayPart(value) + TimePart(parsed);
        return true;
    case dtDatetime:
        if (!HLDateTimeTextRead(t, parsed, fs)) return false;
        value = parsed;
        return true;
    }
    return false;
}

bool HLDateTimeTextRead(std::string_view text, TDateTime& value, const TFormatSettings& fs) {
    if (TryStrToDateTime(text, value, fs)) return true;
    // The last blank separates the time, so a trailing blank leaves an empty time and the text is
    // refused. HLDateTimeLiveParse strips such blanks before calling.
    const std::size_t blank = text.rfind(' ');
    if (blank == std::string_view::npos) return false;
    const std::string endOfDay = std::string("24") + fs.TimeSeparator + "00";
    std::string_view time = text.substr(blank + 1);
    if (time != endOfDay && time != endOfDay + fs.TimeSeparator + "00") return false;
    TDateTime date = 0;
    if (!TryStrToDate(TrimBlanks(std::string(text.substr(0, blank))), date, fs)) return false;
    // One day is 1 in a TDateTime, so "31.12.2026 24:00" gives 01.01.2027 at midnight.
    value = date + 1;
    return true;
}

std::string HLCompleteTypedDate(const std::string& text, const TFormatSettings& fs) {
    const std::string t = TrimBlanks(text);
    const std::vector<std::string> fields = Fields(t, fs.DateSeparator);
    if (t.empty() || fields.size() > 3) return t;
    int typed[3] = {0, 0, 0};
    std::size_t count = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string field = TrimBlanks(fields[i]);
        if (field.empty() && i > 0 && i + 1 == fields.size()) break; // "1.2." waits for its year
        // At most four digits per field keeps std::stoi within the range of int. An empty field in
        // the middle, as in "1..26", also ends here and leaves the text as typed.
        if (field.empty() || field.size() > 4 || !std::all_of(field.begin(), field.end(), IsDigit)) return t;
        typed[i] = std::stoi(field);
        ++count;
    }
    std::string completed;
    try {
        completed = CompleteDateText(t, false, fs);
    } catch (const std::exception&) {
        return t; // a day 0 cannot be completed
    }
    TDateTime value = 0;
    if (!TryStrToDate(completed, value, fs)) return t;
    int year = 0, month = 0, day = 0;
    DecodeDate(value, year, month, day);
    // Compares the completed date with what was typed, so a completion that moved the day or month
    // is discarded. The month counts only if one was typed, and the year is not compared because
    // two digits are expanded. Digits without separators such as "0102" give 102 as the day, which
    // no date matches, so they stay as typed.
    if (day != typed[0] || (count >= 2 && month != typed[1])) return t;
    return completed;
}

std::string HLCompleteTypedDateTime(const std::string& text, bool allow24hourEntry, const TFormatSettings& fs) {
    const std::string t = TrimBlanks(text);
    const std::size_t blank = t.find(' ');
    const std::string date = HLCompleteTypedDate(t.substr(0, blank), fs);
    TDateTime value = 0;
    // Either both halves are completed or the whole text goes back as typed; a completed date is
    // never joined to a time that does not read.
    if (!TryStrToDate(date, value, fs)) return t;
    const std::string time = blank == std::string::npos ? std::string() : TrimBlanks(t.substr(blank + 1));
    if (!HLReadTimeText(time, value, allow24hourEntry, fs)) return t;
    return date + " " + CompleteTimeText(time, allow24hourEntry, fs);
}

TqdDateTimeCommit HLDateTimeCommit(const std::string& text, const std::string& textAtFocusEntry, TDataType type,
                                   bool allow24hourEntry, TDateTime minValue, TDateTime maxValue,
                                   const TFormatSettings& fs) {
    TqdDateTimeCommit result;
    const std::string t = TrimBlanks(text);
    TDateTime date = 0;
    if (t.empty()) {
        result.Cleared = true;
        return result;
    }
    switch (type) {
    case dtDate:
        result.Text = HLCompleteTypedDate(t, fs);
        break;
    case dtTime:
        result.Text = HLReadTimeText(t, date, allow24hourEntry, fs) ? CompleteTimeText(t, allow24hourEntry, fs) : t;
        break;
    case dtDatetime:
        result.Text = HLCompleteTypedDateTime(t, allow24hourEntry, fs);
        break;
    }
    // Equal limits, such as 0 and 0, switch the check off, and a single 0 leaves that side open.
    // With a minimum of 01.01.2026 and a maximum of 0, 31.12.2025 is refused and any later year is
    // accepted. Text that is no date passes without a message and is returned as it stands.
    if (type == dtDate && minValue != maxValue && TryStrToDate(result.Text, date, fs)) {
        if (minValue != 0 && minValue > date)
            result.Message = "Der Wert darf nicht kleiner sein als " + DateToStr(minValue, fs);
        else if (maxValue != 0 && maxValue < date)
            result.Message = "Der Wert darf nicht größer sein als " + DateToStr(maxValue, fs);
        if (!result.Message.empty()) result.Text = textAtFocusEntry;
    }
    return result;
}

bool HLDateTimeKeyPress(TqdEditState& state, char32_t key, TDataType type, int maxLength, bool allow24hourEntry,
                        const TFormatSettings& fs) {
    // The cast through unsigned char keeps a separator above 127 from turning into a huge char32_t
    // where char is signed.
    const char32_t dateSep = static_cast<unsigned char>(fs.DateSeparator);
    const char32_t timeSep = static_cast<unsigned char>(fs.TimeSeparator);
    std::string& text = state.Text;
    const int length = static_cast<int>(text.size());
    // Every key ends the proposal, even one that changes nothing else. The old flag is needed once
    // more below, where an unexpected key takes the proposed minutes away.
    const bool proposed = state.Proposed; // only until the next key
    state.Proposed = false;
    if (key == '\n') return true;
    if (key == '\r') return false;
    const bool backspace = key == 8;
    if (length >= maxLength && state.SelLength == 0 && !backspace) return false;
    const bool common = backspace || key == ' ' || key == '.' || IsDigit(key);
    bool allowed = false;
    switch (type) {
    case dtDate:
        allowed = common || key == dateSep;
        break;
    case dtTime:
        allowed = common || key == ':' || key == timeSep;
        break;
    case dtDatetime:
        allowed = common || key == dateSep || key == timeSep;
        break;
    }
    if (!allowed) {
        // The selection must still cover everything after the separator, so minutes the user has
        // moved into are left alone. With "15:00" proposed, the text shrinks to "15" and the edit
        // then inserts the key behind it.
        if (type == dtTime && proposed && state.Caret == 3 && state.Caret + state.SelLength == length) {
            // Only the two hour digits were typed: the key follows them as typed.
            text.erase(2);
            state.Caret = 2;
            state.SelLength = 0;
        }
        return false;
    }

    const bool atEnd = state.Caret == length && state.SelLength == 0;
    if (backspace) {
        // Help with Backspace applies only behind the last character. Elsewhere, or with a
        // selection, the edit deletes as usual.
        if (!atEnd || text.empty()) return false;
        const char32_t last = static_cast<unsigned char>(text.back());
        int cut = 0;
        // Removing the separator alone would leave two digits, and HLDateTimeAfterChange would
        // append it again at once, so Backspace would seem stuck. "12." therefore becomes "1",
        // while a time "12:" loses the whole hour.
        if (type == dtDate && last == dateSep) cut = 2;
        if (type == dtTime && last == timeSep) cut = 3;
        if (type == dtDatetime && (last == dateSep || last == timeSep || last == ' ')) cut = 2;
        if (cut == 0) return false;
        text.erase(static_cast<std::size_t>(std::max(0, length - cut)));
        state.Caret = static_cast<int>(text.size());
        return true;
    }
    // Reads the length through the state, so it must run after the text has been rebuilt. It
    // returns true so that a case can end with it.
    const auto finish = [&state] {
        state.Caret = static_cast<int>(state.Text.size());
        state.SelLength = 0;
        return true;
    };
    switch (type) {
    case dtDate:
        if (key == dateSep || key == ' ') {
            text = RebuildDate(text, false, fs);
            return finish();
        }
        return false;
    case dtDatetime:
        // The date and its blank fill the first 11 characters. Below that a separator completes
        // the date, from there on the time: "01.02.2026 9" and the time separator give "01.02.2026
        // 09:".
        if (length < 11 && (key == dateSep || key == ' ')) {
            text = RebuildDate(text, true, fs);
            return finish();
        }
        if (length >= 11 && (key == dateSep || key == timeSep || key == ' ')) {
            text = text.substr(0, 11) + RebuildTime(text.substr(11), allow24hourEntry, fs);
            return finish();
        }
        return false;
    case dtTime:
        // The separator after the hour goes into the minutes the typing selected ("15:30" typed stays 15:30).
        if (key == timeSep && state.Caret == 3 && state.SelLength > 0 && length >= 3 && text[2] == fs.TimeSeparator)
            return true;
        // The date separator counts as well, so with '.' as date separator "9." typed in a time
        // becomes "09:".
        if (key == dateSep || key == timeSep || key == ' ') {
            text = RebuildTime(text, allow24hourEntry, fs);
            return finish();
        }
        // The second hour digit completes the time at once: "1" followed by '5' becomes "15:00"
        // with the minutes selected, so the next digits overwrite them. Minutes already there are
        // kept, so "1:30" becomes "15:30".
        if (IsDigit(key) && state.Caret == 1 && state.SelLength == 0 && length >= 1 && IsDigit(text[0])) {
            const std::vector<std::string> fields = Fields(text, fs.TimeSeparator);
            const std::string minutes = fields.size() >= 2 ? Pad2(fields[1].substr(0, 2)) : "00";
            const std::string hour = std::string(1, text[0]) + static_cast<char>(key);
            TDateTime value = 0;
            if (!HLReadTimeText(hour + fs.TimeSeparator + "00", value, allow24hourEntry, fs)) {
                text = hour + fs.TimeSeparator + minutes; // no such hour: kept as typed, answered on leaving
                state.Caret = 3;
                state.SelLength = 2;
                state.Proposed = true;
                return true;
            }
            text = CompleteTimeText(hour + fs.TimeSeparator + minutes, allow24hourEntry, fs);
            state.Caret = 3;
            state.SelLength = 2;
            state.Proposed = true;
            return true;
        }
        return false;
    }
    return false;
}

void HLDateTimeAfterChange(TqdEditState& state, TDataType type, int maxLength, const TFormatSettings& fs) {
    std::string& text = state.Text;
    const int length = static_cast<int>(text.size());
    bool appended = false;
    if (type == dtDate || (type == dtDatetime && length <= 5)) {
        // At most two fields means that the day or the month has just been finished; a text that
        // already has both separators gets no third.
        const auto dateFields = std::count(text.begin(), text.end(), fs.DateSeparator) + 1;
        // Only two typed digits get the separator: any other character stays as typed, to be answered.
        if (((length == 2 && state.Caret == 2) || (length == 5 && state.Caret == 5)) && IsDigit(text[length - 2]) &&
            IsDigit(text[length - 1]) && dateFields <= 2) {
            text += fs.DateSeparator;
            appended = true;
        }
    } else if (type == dtTime) {
        std::string plain = text;
        for (const std::string& designator : {fs.TimeAMString, fs.TimePMString}) {
            if (designator.empty()) continue;
            const auto at = plain.find(designator);
            if (at != std::string::npos) plain.erase(at, designator.size());
        }
        plain = TrimBlanks(plain);
        // As in a date, only two typed digits get the separator.
        if (plain.size() == 2 && IsDigit(plain[0]) && IsDigit(plain[1])) {
            text += fs.TimeSeparator;
            appended = true;
        }
    } else if (type == dtDatetime && maxLength > 10) {
        // Ten characters are a full date and need the blank; thirteen are the date, the blank and
        // two hour characters and need the time separator.
        if (length == 10) {
            text += ' ';
            appended = true;
        } else if (length == 13) {
            text += fs.TimeSeparator;
            appended = true;
        }
    }
    if (appended) {
        state.Caret = static_cast<int>(text.size());
        state.SelLength = 0;
    }
}

bool HLDateTimeNavigate(TqdEditState& state, TqdNavKey key, bool shift, TDataType type, bool is24h, int maxLength,
                        TDateTime& value, const TFormatSettings& fs) {
    if (shift && (key == nkHome || key == nkEnd)) {
        state.Caret = 0;
        state.SelLength = static_cast<int>(state.Text.size());
        return true;
    }
    if (type == dtDate) {
        if (key != nkUp && key != nkDown) return false;
        const int step = key == nkUp ? 1 : -1;
        // A date that reads from the text goes before the value, so stepping continues from what
        // is typed. Without either, it starts from today.
        TDateTime date = value != 0 ? value : Date();
        if (!state.Text.empty()) TryStrToDate(state.Text, date, fs);
        int year = 0, month = 0, day = 0;
        DecodeDate(date, year, month, day);
        const int caret = state.Caret;
        if (caret <= 2)
            day = Wrap(day + step, 1, GetMonthDayCount(year, month));
        else if (caret <= 5)
            month = Wrap(month + step, 1, 12);
        else
            year = Wrap(year + step, 1900, 2099);
        // The new month or year may be shorter: 31.01.2026 stepped up in the month becomes
        // 28.02.2026. This must come before EncodeDate, which needs a day the month has.
        day = std::min(day, GetMonthDayCount(year, month));
        value = EncodeDate(year, month, day) + TimePart(value);
        state.Text = HLDateTimeShowText(value, dtDate, is24h, fs);
        // Selects the stepped field again so that repeated keys stay on it. The positions 0, 3 and
        // 6 fit a date written as "dd.mm.yyyy".
        state.Caret = caret <= 2 ? 0 : caret <= 5 ? 3 : 6;
        state.SelLength = caret <= 5 ? 2 : 4;
        return true;
    }
    if (type != dtTime) return false;
    const auto select = [&state](int caret) {
        state.Caret = caret <= 2 ? 0 : caret <= 5 ? 3 : 6;
        state.SelLength = 2;
    };
    if (key == nkHome || key == nkLeft) {
        // Only a selected field makes these keys jump. With a plain caret they return false and
        // move it as in any edit.
        if (shift || state.Caret < 3 || state.SelLength < 2) return false;
        select(0);
        return true;
    }
    if (key == nkEnd || key == nkRight) {
        if (shift || state.Caret > 3 || state.SelLength < 2) return false;
        select(3);
        return true;
    }
    // Only Up and Down get this far; the four other keys have returned above.
    const int step = key == nkUp ? 1 : -1;
    if (state.Text.empty()) {
        state.Text = key == nkUp ? "00" + std::string(1, fs.TimeSeparator) + "00"
                                 : "23" + std::string(1, fs.TimeSeparator) + "59";
        state.Caret = 4;
        state.SelLength = 0;
    }
    TDateTime time = TimePart(value);
    if (!TryStrToTime(state.Text, time, fs)) time = TimePart(value);
    int hour = HourOfTime(time), minute = MinuteOfTime(time), second = SecondOfTime(time);
    const int caret = state.Caret;
    if (caret <= 2)
        hour = Wrap(hour + step, 0, 23);
    else if (caret <= 5)
        minute = Wrap(minute + step, 0, 59);
    else
        second = Wrap(second + step, 0, 59);
    const TDateTime newTime = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    // Only the time of day changes. 23:30 with the hour stepped up becomes 00:30 on the same day.
    value = DayPart(value) + newTime;
    state.Text =
        FormatDateTime(HLDateTimeStepFormat(is24h), newTime, fs).substr(0, static_cast<std::size_t>(maxLength));
    select(caret);
    return true;
}

} // namespace hl
