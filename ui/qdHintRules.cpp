/*
 * Turns a hint's raw text into a header and a body and decides whether, where, how large and how
 * long the hint appears. HLHintAlreadyShown runs a new text through HLHintApplyMarkup first, so
 * shown hints must carry parsed markup to compare equal. The functions keep no state; the caller
 * passes in the list of shown hints.
 */
#include "ui/qdHintRules.h"

namespace hl {

namespace {

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. An empty search text would loop without end.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

} // namespace

std::string HLHintStyleResource(THintStyle style) {
    static const char* const names[] = {"",
                                        "HINT_ICON_INFO",
                                        "HINT_ICON_ABOUT",
                                        "HINT_ICON_WARNING",
                                        "HINT_ICON_QUESTION",
                                        "HINT_ICON_LIGHTBULB",
                                        "HINT_ICON_HOURGLASS",
                                        "HINT_ICON_CLOCK"};
    return style >= hsNone && style <= hsClock ? names[style] : "";
}

THintMarkup HLHintApplyMarkup(const std::string& text) {
    std::string s = text;
    ReplaceAll(s, "\\n", "\r\n");
    ReplaceAll(s, "\\t", "\t");
    THintMarkup markup;
    const std::size_t start = s.find("\\hs");
    if (start == std::string::npos) {
        markup.Body = s;
        return markup;
    }
    const std::size_t headerStart = start + 3;
    const std::size_t end = s.find("\\he", headerStart);
    if (end == std::string::npos) {
        markup.Header = s.substr(headerStart);
    } else {
        markup.Header = s.substr(headerStart, end - headerStart);
        markup.Body = s.substr(end + 3);
    }
    return markup;
}

std::string HLHintPrepareText(const std::string& text) {
    return text.find('\r') != std::string::npos ? text + "\r" : text;
}

bool HLHintAlreadyShown(const std::vector<THintPlacement>& shown, const std::string& text) {
    const THintMarkup markup = HLHintApplyMarkup(text);
    for (const THintPlacement& hint : shown)
        if (hint.Markup == markup) return true;
    return false;
}

int HLHintStackedTop(const std::vector<THintPlacement>& shown, int y) {
    // One pass in list order: with y = 10, a hint at 10 of height 20 gives 32, and a later entry
    // at 32 moves it again; earlier entries are not revisited.
    for (const THintPlacement& hint : shown)
        if (hint.Top == y) y += hint.Height + 2;
    return y;
}

int HLHintScale(int x, int dpi) {
    return dpi > 120 ? x * dpi / 96 : x;
}

int HLHintTimeOut(int timeOut) {
    return timeOut == -1 ? HLHintHidePause : timeOut;
}

} // namespace hl
