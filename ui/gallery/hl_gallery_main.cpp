// The gallery of the desktop library: renders every window and control with fixed data into
// <folder>/<name>.png, or, with --show <name>, opens one of them live for review.
#include "funcs/HLFuncsDesktopContext.h"
#include "ui/gallery/HLGallery.h"
#include "ui/lists/widgets/qdHLItemChangedForms.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setFont(QFont("DejaVu Sans", 9));
    QApplication::setApplicationDisplayName("Horalog");
    hl::HLGalleryPrepare(std::make_shared<const hl::THLDesktopContext>(hl::HLGalleryFixtureContext()));
    hl::HLInstallItemChangedForms(); // the lists of windows opened live refresh after changes made elsewhere
    const std::vector<hl::THLGalleryEntry> entries = hl::HLGalleryEntries();
    if (argc == 3 && std::strcmp(argv[1], "--show") == 0) {
        for (const hl::THLGalleryEntry& entry : entries) {
            if (entry.Name != argv[2]) continue;
            QWidget* widget = entry.Make();
            widget->show();
            return QApplication::exec();
        }
        std::fprintf(stderr, "hl_gallery: no entry %s\n", argv[2]);
        return 2;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: hl_gallery <folder> | hl_gallery --show <name>\n");
        for (const hl::THLGalleryEntry& entry : entries) std::fprintf(stderr, "  %s\n", entry.Name.c_str());
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    int failures = 0;
    for (const hl::THLGalleryEntry& entry : entries) {
        const QString file = folder + "/" + QString::fromStdString(entry.Name) + ".png";
        if (!hl::HLGalleryRender(entry, file)) {
            std::fprintf(stderr, "hl_gallery: could not write %s\n", qPrintable(file));
            ++failures;
        }
    }
    std::printf("hl_gallery: %zu pictures in %s\n", entries.size() - static_cast<std::size_t>(failures),
                qPrintable(folder));
    return failures == 0 ? 0 : 1;
}
