// The gallery's pictures of the service control window: a running service with its statistics (also with an
// update on offer), a paused one, and no service.
#include "desktop/horasyncctl/FormMainHorasyncctl.h"
#include "gallery/HLGallery.h"
#include "servicectl/HLServiceControl.h"

namespace hl {

namespace {

// The figures fit together: start, last error and last command follow one another in time, the
// last command 6 days, 2:17:28 after the start. The bytes received come to 5,550,080, a value that
// is no whole number of megabytes.
THLWebserverInfo RunningService() {
    THLWebserverInfo info;
    info.IP = "0.0.0.0";
    info.ExternalIP = "203.0.113.7";
    info.Port = 8090;
    info.CommandCount = 18342;
    info.ErrorCount = 3;
    info.BytesReceived = 5 * 1024 * 1024 + 300 * 1024;
    info.BytesSent = 48 * 1024 * 1024;
    info.DateTimeStarted = EncodeDateTime(2026, 12, 21, 7, 58, 12);
    info.DateTimeLastCommand = EncodeDateTime(2026, 12, 27, 10, 15, 40);
    info.DateTimeLastError = EncodeDateTime(2026, 12, 24, 16, 2, 5);
    info.Options = kHLWebserverOptionLogin | kHLWebserverOptionLogging;
    info.WebserverEncoding = 2;
    info.Version = "1.0.0.1";
    info.Exename = "/opt/horasync/horasyncsvc";
    info.DatabaseInifile = "/opt/horasync/horasync.ini";
    info.Database = "DriverID=PG\r\nServer=db.example.org\r\nDatabase=horalog\r\nUser_Name=sync\r\nPassword=geheim";
    info.PatchlevelApplication = 93;
    info.PatchlevelDatabase = 93;
    info.REST_API_LEVEL = 12;
    return info;
}

// The same statistics are passed for every state, even for a service not found, so the pictures
// differ by the state alone. Both switches are turned off before the status is shown. The window
// has no parent and belongs to the caller.
QWidget* ServiceControl(int state) {
    auto* window = new TfrmHorasyncctl("/opt/horasync/");
    window->LiveStatus = false;
    window->AskOnClose = false;
    window->ShowStatus(state, RunningService(),
                       {EncodeDate(2026, 12, 27), EncodeDateTime(2026, 12, 20, 18, 4, 0), "Europe/Berlin CET"});
    return window;
}

// A running service while a newer version is on offer.
QWidget* ServiceControlWithUpdate() {
    // The cast is unchecked and holds because ServiceControl creates exactly this class.
    auto* window = static_cast<TfrmHorasyncctl*>(ServiceControl(kHLServiceRunning));
    THLUpdateResult update;
    update.UpdateAvailable = true;
    update.Version = "1.1.0";
    update.Patchlevel = 94;
    update.Date = EncodeDate(2026, 4, 1);
    window->ShowUpdateResult(update);
    return window;
}

// The lambdas bind the state to a function without arguments, and no window is made until one is
// called.
std::vector<THLGalleryEntry> ServiceControlEntries() {
    return {{"horasyncctl_running", QSize(), [] { return ServiceControl(kHLServiceRunning); }},
            {"horasyncctl_update", QSize(), [] { return ServiceControlWithUpdate(); }},
            {"horasyncctl_paused", QSize(), [] { return ServiceControl(kHLServicePaused); }},
            {"horasyncctl_notinstalled", QSize(), [] { return ServiceControl(kHLServiceNotFound); }}};
}

const THLGalleryPages pages(&ServiceControlEntries);

} // namespace

} // namespace hl
