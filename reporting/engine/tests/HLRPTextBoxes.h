#pragma once
// Texts against their boxes on prepared pages, measured as the layout measures them (96 units to the inch): the
// layout tests check that no text is wider or taller than the box the layout gave it (less its gaps), since the
// painter cuts what does not fit, and that no two texts overlap.
#include "reporting/engine/HLRPRender.h"
#include "reporting/engine/HLRPReport.h"
#include "reporting/engine/tests/HLRPTestTools.h"

#include <QFontMetricsF>
#include <QImage>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace hl::test {

inline const QImage& TextMeasureDevice() {
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        i.setDotsPerMeterX(3780);
        i.setDotsPerMeterY(3780);
        return i;
    }();
    return image;
}

// The size the text of an item takes within the width of its box (a word longer than the width makes it wider).
inline QSizeF TextSize(const THLRPDrawItem& item) {
    const double width = std::max(1.0, item.W - 2 * item.GapX);
    const QFontMetricsF fm(HLRPQFont(item.Font), const_cast<QImage*>(&TextMeasureDevice()));
    return fm
        .boundingRect(QRectF(0, 0, width, 1e6), HLRPTextFlags(item.HAlign, 0, item.WordWrap),
                      QString::fromStdString(item.Text))
        .size();
}

inline std::string DescribeItem(const THLRPPreparedPage& page, const THLRPDrawItem& item) {
    char where[160];
    std::snprintf(where, sizeof where, "%s %s at %.1f,%.1f size %.1f x %.1f: ", page.PageName.c_str(),
                  item.Name.c_str(), item.X, item.Y, item.W, item.H);
    return where + item.Text;
}

// The texts of the pages that do not fit their boxes, each with its page, object, box and text.
inline std::vector<std::string> TextsOutsideTheirBoxes(const THLRPPrepared& pages, double tolerance = 0.5) {
    std::vector<std::string> out;
    for (const THLRPPreparedPage& page : pages.Pages)
        for (const THLRPDrawItem& item : page.Items) {
            if (item.Kind != THLRPDrawKind::Text || item.Text.empty()) continue;
            const QSizeF size = TextSize(item);
            if (size.width() > item.W - 2 * item.GapX + tolerance || size.height() > item.H - 2 * item.GapY + tolerance)
                out.push_back(DescribeItem(page, item));
        }
    return out;
}

// The pairs of texts whose boxes (less their gaps) overlap on a page.
inline std::vector<std::string> OverlappingTexts(const THLRPPrepared& pages, double tolerance = 0.5) {
    std::vector<std::string> out;
    for (const THLRPPreparedPage& page : pages.Pages) {
        std::vector<const THLRPDrawItem*> texts;
        for (const THLRPDrawItem& item : page.Items)
            if (item.Kind == THLRPDrawKind::Text && !item.Text.empty()) texts.push_back(&item);
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const THLRPDrawItem& a = *texts[i];
                const THLRPDrawItem& b = *texts[j];
                const bool apart =
                    a.X + a.W - a.GapX <= b.X + b.GapX + tolerance || b.X + b.W - b.GapX <= a.X + a.GapX + tolerance ||
                    a.Y + a.H - a.GapY <= b.Y + b.GapY + tolerance || b.Y + b.H - b.GapY <= a.Y + a.GapY + tolerance;
                if (!apart) out.push_back(DescribeItem(page, a) + " | " + DescribeItem(page, b));
            }
    }
    return out;
}

// The words of a written PDF (poppler's text boxes, in points) that lie outside every box of the prepared pages
// whose text holds them: a digit, a sign or a letter that the paper cuts or that runs into the next column.
inline std::vector<std::string> WordsOutsideTheirCells(const std::string& pdf, const THLRPPrepared& pages,
                                                       double tolerance = 1.0) {
    std::vector<std::string> out;
    const std::string html = Shell("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
    static const std::regex wordTag(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    const auto unescape = [](std::string w) {
        for (const auto& [from, to] : {std::pair<const char*, const char*>{"&amp;", "&"},
                                       {"&lt;", "<"},
                                       {"&gt;", ">"},
                                       {"&quot;", "\""},
                                       {"&apos;", "'"}})
            for (std::size_t at = w.find(from); at != std::string::npos; at = w.find(from, at))
                w.replace(at, std::string(from).size(), to);
        return w;
    };
    std::size_t pageIndex = 0;
    std::size_t at = html.find("<page ");
    while (at != std::string::npos && pageIndex < pages.Pages.size()) {
        const std::size_t next = html.find("<page ", at + 1);
        const std::string part = html.substr(at, next == std::string::npos ? std::string::npos : next - at);
        const THLRPPreparedPage& page = pages.Pages[pageIndex];
        for (std::sregex_iterator m(part.begin(), part.end(), wordTag), end; m != end; ++m) {
            const double scale = 96.0 / 72.0; // points to report units
            const double x0 = std::stod((*m)[1]) * scale, y0 = std::stod((*m)[2]) * scale;
            const double x1 = std::stod((*m)[3]) * scale, y1 = std::stod((*m)[4]) * scale;
            const std::string word = unescape((*m)[5]);
            bool named = false, inside = false;
            for (const THLRPDrawItem& item : page.Items) {
                if ((item.Kind != THLRPDrawKind::Text && item.Kind != THLRPDrawKind::Html) ||
                    item.Text.find(word) == std::string::npos)
                    continue;
                named = true;
                if (x0 >= item.X - tolerance && x1 <= item.X + item.W + tolerance && y0 >= item.Y - tolerance &&
                    y1 <= item.Y + item.H + tolerance) {
                    inside = true;
                    break;
                }
            }
            if (named && !inside) {
                std::ostringstream where;
                where << page.PageName << " page " << pageIndex + 1 << ": \"" << word << "\" at " << x0 << "," << y0
                      << "-" << x1 << "," << y1;
                out.push_back(where.str());
            }
        }
        ++pageIndex;
        at = next;
    }
    return out;
}

// The texts that leave the paper (a column off its right edge) while the print warns of nothing.
inline std::vector<std::string> TextsOffThePaper(const THLRPPrepared& pages, double tolerance = 0.5) {
    std::vector<std::string> out;
    if (!pages.Warnings.empty()) return out;
    for (const THLRPPreparedPage& page : pages.Pages)
        for (const THLRPDrawItem& item : page.Items)
            if (item.Kind == THLRPDrawKind::Text && !item.Text.empty() && item.X + item.W > page.Width + tolerance)
                out.push_back("off the paper: " + DescribeItem(page, item));
    return out;
}

// A printed amount or duration as a number: "1.234,56 €" and "-12,5%" as written under German settings, "102:31" in
// minutes; nothing for a text that holds no number.
inline std::optional<double> PrintedNumber(const std::string& text) {
    std::string digits;
    bool negative = false, any = false;
    std::size_t colon = std::string::npos;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
            any = true;
        } else if (c == ',') {
            digits += '.';
        } else if (c == ':') {
            colon = digits.size();
        } else if (c == '-' && !any) {
            negative = true;
        }
    }
    if (!any) return std::nullopt;
    const auto number = [](const std::string& d) { return d.empty() ? 0.0 : std::strtod(d.c_str(), nullptr); };
    const double value = colon != std::string::npos
                             ? number(digits.substr(0, colon)) * 60 + number(digits.substr(colon))
                             : number(digits);
    return negative ? -value : value;
}

// The sums printed by the objects named `sum` that are not the sums of the cells named `column` printed above them
// (since the previous sum of that name), each with the printed and the counted value; empty when every sum is its
// column's sum.
inline std::vector<std::string> SumsThatAreNotTheirColumns(const THLRPPrepared& pages, const std::string& column,
                                                           const std::string& sum) {
    std::vector<std::string> out;
    double counted = 0;
    int sums = 0;
    for (const THLRPPreparedPage& page : pages.Pages)
        for (const THLRPDrawItem& item : page.Items) {
            if (item.Kind != THLRPDrawKind::Text || (item.Name != column && item.Name != sum)) continue;
            const std::optional<double> value = PrintedNumber(item.Text);
            if (item.Name == column && value) {
                counted += *value;
            } else if (item.Name == sum) {
                ++sums;
                if (value && std::abs(*value - counted) > 0.005) {
                    std::ostringstream what;
                    what << DescribeItem(page, item) << " but its column " << column << " adds up to " << counted;
                    out.push_back(what.str());
                }
                counted = 0;
            }
        }
    if (sums == 0) out.push_back("no sum " + sum + " printed");
    return out;
}

// The render check of prepared pages: written as a PDF, every word lies inside its own cell, no two texts are
// printed on each other and none leaves the paper without the print's warning; the faults found, empty when there
// are none.
inline std::vector<std::string> RenderFaults(const THLRPPrepared& pages) {
    char folder[] = "/tmp/hlrenderXXXXXX";
    if (!::mkdtemp(folder)) return {"no temporary folder"};
    const std::string pdf = std::string(folder) + "/pages.pdf";
    std::vector<std::string> faults;
    if (!HLRPExportPDF(pages, pdf)) faults.push_back("the PDF was not written");
    for (const std::string& f : WordsOutsideTheirCells(pdf, pages)) faults.push_back(f);
    for (const std::string& f : OverlappingTexts(pages)) faults.push_back(f);
    for (const std::string& f : TextsOffThePaper(pages)) faults.push_back(f);
    std::remove(pdf.c_str());
    ::rmdir(folder);
    return faults;
}

} // namespace hl::test
