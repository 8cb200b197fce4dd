#pragma once
// The desktop's watch of the document copies an editing program may still have open: whenever a kept copy changes
// on disk (and when the program becomes active again) the changed copies are stored back into their documents.
#ifndef Q_MOC_RUN
#include "model/documents/HLFuncsDMSFiles.h"
#endif

#include <QFileSystemWatcher>
#include <QObject>

#include <functional>
#include <optional>

namespace hl {

class TqdHLEditedDocumentsWatcher : public QObject {
public:
    // The context the copies are stored with; none while the program has no connection.
    using TContext = std::function<std::optional<THLDocumentFileContext>()>;

    explicit TqdHLEditedDocumentsWatcher(TContext context, QObject* owner = nullptr);
    ~TqdHLEditedDocumentsWatcher() override;

    // Stores the changed copies and watches the files of the copies kept now; the number stored.
    int StoreChanged();
    QStringList Watched() const { return fWatcher.files(); }

private:
    void Watch();

    TContext fContext;
    QFileSystemWatcher fWatcher;
};

} // namespace hl
