#pragma once
// The entries of the gallery: a name, a fixed size and a function that builds the window or control with its
// fixed data.
#include "core/HLDateTime.h"
#include "core/qdFuncsMemIni.h"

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
    TDateTime Clock = 0; // the local instant the entry is drawn at; 0: the gallery's day (kHLGalleryDay)
};

// The gallery's clock is the program's (hl::Clock), the one every window reads: fixed for each entry at the entry's
// instant, so that its picture is the same on every day. Most fixtures lie on 20.03.2024.
inline const TDateTime kHLGalleryDay = 45371.5; // 20.03.2024 12:00
// The day of the later fixtures (work time, users' pages, history, documents, the sync program).
inline const TDateTime kHLGalleryDay2026 = 46100 + 10.0 / 24; // 19.03.2026 10:00
// Fixes the clock at the local instant for the rest of the entry being drawn (a fixture on another day).
void HLGallerySetClock(TDateTime local);

// Fixed clock, palette and colour resolver for reproducible pictures.
void HLGalleryPrepare();
// The gallery's own database, at the engine's level, opened as the program opens its database
// (HLGalleryUseMainConnection): every entry starts on it (HLGalleryMake), and a page with a fixture database of its own
// then takes that one.
void HLGalleryUseProgramDatabase();
// The connection of the gallery's own database, for the pages that draw their rows from memory: what their windows
// read beside the rows comes from it.
THLADConnection& HLGalleryProgramConnection();
// The parameters of the user for the rest of the entry being drawn (a window that reads its lists' last entries as
// it opens or shows): an empty store of the gallery's, installed; the page may write into it. Each entry starts
// without one (HLGalleryMake), as the windows drawn from memory expect.
TqdMemIniFile& HLGalleryUseUserParams();
// Rows a page adds to the gallery's database, by a static object of its file:
//   static const THLGalleryProgramRows rows(&MyRows);
// They are written when the database is made, before the first entry, so that every entry sees the same rows.
class THLGalleryProgramRows {
public:
    explicit THLGalleryProgramRows(void (*fill)(THLADConnection&));
};
// The page's fixture database becomes the program's main connection, as a program's start-up opens it: the program
// reads what it reads when its connection opens (the system settings, the settings shared by all users, the caches),
// the built-in administrator (HLDBAdminUserNr) logs in on it as the programs log a user in: his row and the rights of
// his groups read by the login (the administrators' group gives him every right but one), his own settings read. What
// the windows read beside their desktop context (the pickers' texts, the display names) comes from the same database.
// Each page's fixture calls it when the page takes it; the next entry starts on the gallery's own database again.
void HLGalleryUseMainConnection(THLADConnection& connection);
// The context of the administrator logged in on the database the entry being drawn started on
// (HLGalleryUseMainConnection); the pages hand it to what they make. Nobody is logged in when the gallery's database
// could not be made.
std::shared_ptr<const THLDesktopContext> HLGalleryDesktopContext();
// The fixture database of the pages that draw their rows from memory, for what they read beside them (their user's
// login among them): a new database at the program's level with the two users their rows name, Anna Arndt
// (kHLGalleryAnna) and Ben Brandt (kHLGalleryBen); it lives as long as the gallery. Null when it could not be made.
inline constexpr const char* kHLGalleryAnna = "{A0000000-0000-0000-0000-000000000001}";
inline constexpr const char* kHLGalleryBen = "{A0000000-0000-0000-0000-000000000002}";
THLADConnection* HLGalleryMemoryPagesDatabase();
// A user of a page's fixture database logged in on it as the programs log him in (the connection becomes the main
// connection, HLGalleryUseMainConnection): a rights group of his own holding exactly the rights given (the group,
// his membership and its rights rows, as the group rights dialog writes them), the system settings and his own
// settings read from the database (into objects of the login's own, the context's), his row and the rights of his
// groups read by the login. The context is the one a program builds for him (the rights tests by the rules, the
// module switches of the settings read), with the services the gallery installed.
//   const auto context = HLGalleryLogIn(d.Connection, kAnna, {hlrights::ViewNotes, hlrights::NewNote});
std::shared_ptr<const THLDesktopContext> HLGalleryLogIn(THLADConnection& connection, const std::string& userNr,
                                                        const std::vector<std::string>& rights);
std::vector<THLGalleryEntry> HLGalleryEntries();
// The entries of the input, period, list and tree controls.
std::vector<THLGalleryEntry> HLGalleryControlEntries();
// Entries of a file of its own, added by a static object of that file:
//   static const THLGalleryPages pages(&MyEntries);
// With a clock, the file's entries are drawn at that local instant unless an entry names its own.
class THLGalleryPages {
public:
    explicit THLGalleryPages(std::vector<THLGalleryEntry> (*entries)(), TDateTime clock = 0);
};

// Fixes the clock at the entry's instant and builds the entry.
QWidget* HLGalleryMake(const THLGalleryEntry& entry);
// Builds the entry (HLGalleryMake), lays it out at its size and shows it offscreen.
std::unique_ptr<QWidget> HLGalleryShow(const THLGalleryEntry& entry);
// Shows the entry (HLGalleryShow) and writes the picture.
bool HLGalleryRender(const THLGalleryEntry& entry, const QString& fileName);

} // namespace hl
