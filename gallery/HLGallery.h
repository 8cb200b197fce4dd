#pragma once
// The entries of the gallery: a name, a fixed size and a function that builds the window or control with its
// fixed data.
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace hl {

class THLADConnection;
struct THLDesktopContext;

struct THLGalleryEntry {
    std::string Name;
    QSize Size; // empty: the widget's own size hint
    std::function<QWidget*()> Make;
};

// Fixed clock, palette and colour resolver for reproducible pictures; keeps the desktop context that the gallery's
// main built for the pages (HLGalleryDesktopContext).
void HLGalleryPrepare(std::shared_ptr<const THLDesktopContext> context);
// The gallery's desktop context: a fixture user who holds every right, every module on, no settings, no
// connection, no print outputs.
THLDesktopContext HLGalleryFixtureContext();
// The page's fixture database becomes the program's main connection as well, as a program's start-up sets it: what
// the windows read beside their desktop context (the pickers' texts, the display names) comes from the same
// database. Each page's fixture calls it when the page takes it.
void HLGalleryUseMainConnection(THLADConnection& connection);
// The program's own main connection again (the pages' connections end with their fixtures, before the program's).
void HLGalleryRestoreMainConnection();
// The context given to HLGalleryPrepare (the fixture context before); the pages hand it to what they make.
std::shared_ptr<const THLDesktopContext> HLGalleryDesktopContext();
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
