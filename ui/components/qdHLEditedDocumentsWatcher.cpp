#include "ui/components/qdHLEditedDocumentsWatcher.h"
#include "ui/qdHLConnect.h"

#include <QGuiApplication>

#include <exception>

namespace hl {

TqdHLEditedDocumentsWatcher::TqdHLEditedDocumentsWatcher(TContext context, QObject* owner)
    : QObject(owner), fContext(std::move(context)) {
    HLConnect(&fWatcher, &QFileSystemWatcher::fileChanged, this, [this] { StoreChanged(); });
    // A copy kept while the program was in the background is watched from the moment it is active again.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        HLConnect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) StoreChanged();
        });
    HLSetEditedDocumentCopyKept([this] { Watch(); });
    Watch();
}

TqdHLEditedDocumentsWatcher::~TqdHLEditedDocumentsWatcher() {
    HLSetEditedDocumentCopyKept({});
}

int TqdHLEditedDocumentsWatcher::StoreChanged() {
    int stored = 0;
    try {
        if (const std::optional<THLDocumentFileContext> ctx = fContext ? fContext() : std::nullopt)
            stored = HLStoreEditedDocumentCopies(*ctx);
    } catch (const std::exception&) {
        // no connection now: the copy stays kept and is stored on its next change
    }
    Watch();
    return stored;
}

// Programs that save through a new file and a rename end the watch of the old one: the copies' paths are watched
// again as they are now, the copies gone no longer.
void TqdHLEditedDocumentsWatcher::Watch() {
    QStringList kept;
    for (const THLEditedDocumentCopy& copy : HLEditedDocumentCopies()) kept << QString::fromStdString(copy.Path);
    const QStringList watched = fWatcher.files();
    for (const QString& file : watched)
        if (!kept.contains(file)) fWatcher.removePath(file);
    for (const QString& file : kept)
        if (!watched.contains(file)) fWatcher.addPath(file);
}

} // namespace hl
