#include "desktop/horasync/HLUpdateCheckExchange.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>

#include <exception>
#include <utility>

namespace hl {

THLUpdateResult HLUpdateResultOf(const THLUpdater& updater) {
    THLUpdateResult result;
    const THLUpdateInfo& info = updater.updateinfo;
    result.Failed = updater.LastError != ueNone;
    if (result.Failed) result.ErrorText = updater.GetErrorText(updater.LastError);
    result.UpdateAvailable = !result.Failed && info.UpdateAvailable != uvNone;
    result.Version = info.newversion;
    result.Patchlevel = info.newpl;
    result.Date = info.newdate;
    result.InfoLink = info.infolink;
    result.ReleaseNotesLink = info.releasenoteslink;
    return result;
}

void THLExchangeUpdateCheck::Check(THLCheckUpdateApplication application,
                                   std::function<void(const THLUpdateResult&)> done) {
    // The global pool is waited for when the application ends, so the check never outlives it.
    QThreadPool::globalInstance()->start([application, done = std::move(done)] {
        THLUpdateResult result;
        try {
            THLUpdater updater;
            updater.SetCheckUpdateApplication(application);
            updater.DoNotUseDatabase = true;
            updater.ShowWaitCursor = false;
            updater.Initialize();
            updater.CheckUpdate();
            result = HLUpdateResultOf(updater);
        } catch (const std::exception& e) {
            result.Failed = true;
            result.ErrorText = e.what();
        }
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [done, result] { done(result); }, Qt::QueuedConnection);
    });
}

} // namespace hl
