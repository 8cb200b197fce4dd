#include "ui/qdListViewRules.h"

#include "core/qdFuncsText.h"
#include "platform/HLFileContent.h"
#include "platform/HLShellOpen.h"
#include "ui/qdFuncsQt.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace hl {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::vector<std::string> Runs(const std::string& text) {
    std::vector<std::string> runs;
    for (char c : text) {
        if (runs.empty() || IsDigit(runs.back().back()) != IsDigit(c)) runs.emplace_back();
        runs.back() += c;
    }
    return runs;
}

// Digit runs of any length by value: without leading zeros, the longer is larger, else digit by digit.
int CompareDigitRuns(const std::string& a, const std::string& b) {
    const auto strip = [](const std::string& s) {
        const auto first = s.find_first_not_of('0');
        return first == std::string::npos ? std::string() : s.substr(first);
    };
    const std::string x = strip(a), y = strip(b);
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    const int c = x.compare(y);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

} // namespace

int HLLocaleCompare(const std::string& a, const std::string& b) {
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::German, QLocale::Germany)};
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    const int r = collator.compare(HLQ(a), HLQ(b));
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

namespace {

int Sign(double value) {
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

std::string Html(const std::string& text) {
    return HLQ(text).toHtmlEscaped().toStdString();
}

} // namespace

bool HLListTextIsDate(const std::string& text, TDateTime& value) {
    return text.find(FormatSettings().DateSeparator) != std::string::npos && TryStrToDateTime(text, value);
}

void TListviewDataItem::ClearSlots() {
    const std::string guid = guid_nr, hint = Hint;
    static_cast<TqdDataSlots&>(*this) = TqdDataSlots();
    guid_nr = guid;
    Hint = hint;
}

void TListviewDataItem::assign(const TListviewDataItem& source) {
    const std::string hint = Hint;
    const int fontStyle = FFontStyle;
    static_cast<TqdDataSlots&>(*this) = source;
    Hint = hint;
    FCaption = source.FCaption;
    FActive = source.FActive;
    ItemType = source.ItemType;
    FColor = source.FColor;
    FBackgroundColor = source.FBackgroundColor;
    FFontStyle = fontStyle;
}

int HLFindDataitemIndex(const std::vector<const TqdDataSlots*>& items, const std::string& guid_nr,
                        const std::string& guid1, const std::string& guid2) {
    if (guid_nr.empty()) return -1;
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
        const TqdDataSlots* item = items[static_cast<std::size_t>(i)];
        if (item == nullptr || item->guid_nr != guid_nr) continue;
        if (!guid1.empty() && item->guid1 != guid1) continue;
        if (!guid2.empty() && item->guid2 != guid2) continue;
        return i;
    }
    return -1;
}

int HLFindCaptionIndexFromEnd(const std::vector<std::string>& captions, const std::string& mask) {
    if (mask.empty()) return -1;
    for (int i = static_cast<int>(captions.size()) - 1; i >= 0; --i)
        if (MatchesWildcard(captions[static_cast<std::size_t>(i)], mask)) return i;
    return -1;
}

int HLFindCaptionIndex(const std::vector<std::string>& captions, const std::string& mask, int start) {
    for (int i = std::max(start, 0); i < static_cast<int>(captions.size()); ++i)
        if (MatchesWildcard(captions[static_cast<std::size_t>(i)], mask)) return i;
    return -1;
}

int HLNaturalCompare(const std::string& a, const std::string& b) {
    if (a == b) return 0;
    TDateTime da = 0, db = 0;
    if (HLListTextIsDate(a, da) && HLListTextIsDate(b, db)) {
        const long days = std::lround(da - db);
        return days < 0 ? -1 : days > 0 ? 1 : 0;
    }
    const std::vector<std::string> ra = Runs(a), rb = Runs(b);
    const std::size_t n = std::min(ra.size(), rb.size());
    for (std::size_t i = 0; i < n; ++i) {
        const bool digits = IsDigit(ra[i][0]) && IsDigit(rb[i][0]);
        const int c = digits ? CompareDigitRuns(ra[i], rb[i]) : HLLocaleCompare(ra[i], rb[i]);
        if (c != 0) return c;
    }
    if (ra.size() != rb.size()) return ra.size() < rb.size() ? -1 : 1;
    return 0;
}

int HLListCompareRows(const TqdListRow& a, const TqdListRow& b, int column, bool dateMode, bool objectMode) {
    if (column < 0 || column > static_cast<int>(a.SubItems.size())) return 0;
    const auto text = [column](const TqdListRow& r) -> std::string {
        if (column == 0) return r.Caption;
        const auto i = static_cast<std::size_t>(column - 1);
        return i < r.SubItems.size() ? r.SubItems[i] : std::string();
    };
    if (objectMode) {
        const auto object = [column](const TqdListRow& r) -> std::int64_t {
            if (column == 0) return r.Data;
            const auto i = static_cast<std::size_t>(column - 1);
            return i < r.SubObjects.size() ? r.SubObjects[i] : 0;
        };
        const std::int64_t d = object(a) - object(b);
        return d < 0 ? -1 : d > 0 ? 1 : 0;
    }
    if (dateMode) {
        TDateTime da = 0, db = 0;
        if (!HLListTextIsDate(text(a), da)) da = 0;
        if (!HLListTextIsDate(text(b), db)) db = 0;
        return Sign(std::trunc(da - db));
    }
    const int c = HLNaturalCompare(text(a), text(b));
    if (c != 0) return c;
    const auto image = [column](const TqdListRow& r) {
        if (column == 0) return r.ImageIndex;
        const auto i = static_cast<std::size_t>(column - 1);
        return i < r.SubImages.size() ? r.SubImages[i] : -1;
    };
    return Sign(image(a) - image(b));
}

void HLListSortRows(std::vector<TqdListRow>& rows, int column, int direction, bool dateMode, bool objectMode) {
    std::stable_sort(rows.begin(), rows.end(), [&](const TqdListRow& a, const TqdListRow& b) {
        const int c = HLListCompareRows(a, b, column, dateMode, objectMode);
        return direction == 1 ? c > 0 : c < 0;
    });
}

int HLListColumnClickDirection(int currentColumn, int clickedColumn, int directionOfClicked) {
    return currentColumn == clickedColumn && directionOfClicked == 1 ? 0 : 1;
}

std::string HLListToHTML(const std::string& name, const std::vector<std::string>& columns,
                         const std::vector<TqdListRow>& rows, bool center) {
    std::string html = "<html>\n<head>\n<meta charset=\"utf-8\">\n<title>HTML-Ansicht: " + Html(name) +
                       "</title>\n</head>\n<table border=\"1\" bordercolor=\"#000000\">\n<tr>\n";
    for (const std::string& caption : columns)
        html += center ? "<td><b><center>" + Html(caption) + "</center></b></td>\n"
                       : "<td><b>" + Html(caption) + "</b></td>\n";
    html += "</tr>\n";
    for (const TqdListRow& row : rows) {
        html += "<tr>\n<td>" + Html(row.Caption) + "</td>\n";
        for (const std::string& sub : row.SubItems) html += "<td>" + (sub.empty() ? "-" : Html(sub)) + "</td>\n";
        html += "</tr>\n";
    }
    html += "</table>\n</html>\n";
    return html;
}

std::string HLListHTMLFileName(const std::string& fileName) {
    return std::filesystem::path(fileName).replace_extension(".html").string();
}

bool HLListSaveToHTML(const std::string& fileName, const std::string& name, const std::vector<std::string>& columns,
                      const std::vector<TqdListRow>& rows, bool center, bool open) {
    try {
        const std::filesystem::path path(HLListHTMLFileName(fileName));
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
        if (!HLWriteFileAtomically(path.string(), HLListToHTML(name, columns, rows, center), HLUserFileMode()))
            return false;
        if (open) HLShell().Open(path.string());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace hl
