/*
 * Runs an update check on a pool thread and delivers its outcome to the thread of the Qt
 * application object. Check copies the request and the callback into the task, which may open a
 * database connection of its own, runs the updater and condenses its state through
 * HLUpdateResultOf. A return of false means the callback will not come; true means only that the
 * task was queued, as the task can still end without a result.
 */
#include "desktop/horasync/HLUpdateCheckExchange.h"

#include "core/HLFuncsLog.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "exchange/HLCheckUpdate.h"
#include "ui/qdHLConnect.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>

#include <exception>
#include <memory>
#include <utility>

namespace hl {

THLUpdateResult HLUpdateResultOf(const THLUpdater& updater) {
    THLUpdateResult result;
    const THLUpdateInfo& info = updater.updateinfo;
    result.Failed = updater.LastError != ueNone;
    if (result.Failed) result.ErrorText = updater.GetErrorText(updater.LastError);
    // A failed check never offers an update, whatever the updater's record holds.
    result.UpdateAvailable = !result.Failed && info.UpdateAvailable != uvNone;
    result.Version = info.newversion;
    result.Patchlevel = info.newpl;
    result.Date = info.newdate;
    result.InfoLink = info.infolink;
    result.ReleaseNotesLink = info.releasenoteslink;
    result.InstalledPatchlevel = info.oldpl;
    return result;
}

bool THLExchangeUpdateCheck::Check(const THLUpdateCheckRequest& request,
                                   std::function<void(const THLUpdateResult&)> done) {
    if (!HLUpdateCheckActive()) return false; // switched off: no request leaves the computer
    // The global pool is waited for when the application ends, so the check never outlives it.
    QThreadPool::globalInstance()->start([request, done = std::move(done)] {
        THLUpdateResult result;
        // Tells a finished check from one that ended without reporting; an empty result alone
        // could not show the difference.
        bool shown = false;
        try {
            // the server's database on a connection of the check's own: the server's is used by its threads
            std::unique_ptr<THLADConnection> connection;
            if (!request.DatabaseParams.empty()) {
                connection = std::make_unique<THLADConnection>();
                connection->SetCheckCreateRightsAfterConnect(false);
                connection->SetParamsText(request.DatabaseParams);
                try {
                    connection->Open();
                } catch (const std::exception& e) {
                    HLWriteLogLine(std::string("Update check without the database: ") + e.what());
                    // Dropping the connection makes adc null and DoNotUseDatabase true below, so
                    // an unreachable database does not stop the check.
                    connection.reset();
                }
            }
            TCheckUpdateThread check;
            check.CheckUpdateApplication = request.Application;
            check.adc = connection.get();
            check.DoNotUseDatabase = !connection;
            check.OnShowStatus = [&result, &shown](THLUpdater& updater) {
                result = HLUpdateResultOf(updater);
                shown = true;
            };
            // Called directly, so the check runs on this pool thread, and the locals captured by
            // reference outlive it.
            check.Execute();
        } catch (const std::exception& e) {
            result.Failed = true;
            result.ErrorText = e.what();
            shown = true;
        }
        if (!shown) return; // the switch went off meanwhile
        // The queued call copies the callback and the result, because this task may be over before
        // the main thread gets to them.
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, HLGuarded([done, result] { done(result); }), Qt::QueuedConnection);
    });
    return true;
}

} // namespace hl
