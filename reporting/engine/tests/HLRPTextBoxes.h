#pragma once
// Texts against their boxes on prepared pages, measured as the layout measures them (96 units to the inch): the
// layout tests check that no text is wider or taller than the box the layout gave it (less its gaps), since the
// painter cuts what does not fit, and that no two texts overlap.
#include "reporting/engine/HLRPRender.h"
#include "reporting/engine/HLRPReport.h"

#include <QFontMetricsF>
#include <QImage>

#include <cstdio>
#include <string>
#include <vector>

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

} // namespace hl::test
