#pragma once
// The entries of the gallery: a name, a fixed size and a function that builds the window or control with its
// fixed data.
#include <QSize>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace hl {

struct THLGalleryEntry {
    std::string Name;
    QSize Size; // empty: the widget's own size hint
    std::function<QWidget*()> Make;
};

// Fixed clock, palette and colour resolver for reproducible pictures.
void HLGalleryPrepare();
std::vector<THLGalleryEntry> HLGalleryEntries();
// The entries of the input, period, list and tree controls.
std::vector<THLGalleryEntry> HLGalleryControlEntries();
// Entries of a file of its own, added by a static object of that file:
//   static const THLGalleryPages pages(&MyEntries);
class THLGalleryPages {
public:
    explicit THLGalleryPages(std::vector<THLGalleryEntry> (*entries)());
};

// Builds the entry, lays it out at its size and writes the picture.
bool HLGalleryRender(const THLGalleryEntry& entry, const QString& fileName);

} // namespace hl
