// horasync: the synchronisation server with its status window, for a desktop session. The same server as
// horasyncsvc (its settings horasync.ini in the program's folder; on the first start, without that file, an SQLite
// database and the settings file are created there); the window connects and starts it 50 ms after it appeared.
#include "core/HLFuncsLog.h"
#include "core/HLFuncsStartup.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsText.h"
#include "core/qdFuncsVersion.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "desktop/horasync/FormMainHorasync.h"
#include "desktop/horasync/HLHorasyncControl.h"
#include "desktop/horasync/HLLogindPowerEvents.h"
#include "desktop/horasync/HLUpdateCheckExchange.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsProgramStartup.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/widgets/HLFRQtOutputs.h"
#include "screens/library/widgets/HLDesktopLibrary.h"
#include "server/HLServerStartup.h"
#include "service/HLServiceFirstStart.h"
#include "ui/HLConfigDesktop.h"
#include "ui/components/HLFuncsGUIMode.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdHLEditedDocumentsWatcher.h"
#include "ui/dialogs/qdHLDatabaseDialogsQt.h"
#include "ui/dialogs/qdHLDialogsQt.h"
#include "ui/exchange/FormExportOptions.h"
#include "ui/qdLocalize.h"
#include "ui/qdLocalizeQt.h"
#include "ui/qdQtApplication.h"
#include "ui/qdQtPlugins.h"

#include <QApplication>
#include <QDBusConnection>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    hl::HLUseSystemQtPluginsOnly();
    hl::TqdHLApplication app(argc, argv);
    const std::string title = hl::HLHorasyncTitle(hl::IsExe32Bit());
    QApplication::setApplicationDisplayName(QString::fromStdString(title));
    QApplication::setApplicationName("horasync");
    hl::HLInitProgramStartupState(hl::HLDesktopStartupInputs());
    hl::HLInstallFormStyling();
    hl::HLServerStartup();

    // the interface language: "dev" as the first parameter keeps the built-in German texts
    hl::THLQtLanguageRuntime languages(hl::ChangeFileExt(hl::GetProgramFileName(), ""),
                                       hl::GetFileVersionString(std::string(), false, false));
    const std::unique_ptr<hl::THLLanguageEnvironment> environment = hl::HLProgramLanguageEnvironment();
    hl::THLLanguageController language(languages, *environment);
    hl::HLFRSetEnglishInterfaceTest([&language] { return language.IsEnglishLanguage(); });
    language.SelectStartupLanguage();
    hl::HLRegisterInterfaceLanguage(language);
    hl::HLInstallConfigDesktopHooks(language);

    hl::HLSetDialogInteraction(std::make_shared<hl::THLQtDialogInteraction>(title));
    hl::HLSetUpdateCheck(std::make_shared<hl::THLExchangeUpdateCheck>());
    hl::HLInstallDatabaseDialogs();

    const std::string folder = hl::AddTrailingBackslash(hl::ExtractFilePath(hl::GetProgramFileName()));
    try {
        std::string report;
        const bool prepared = hl::HLServiceFirstStart(folder, report);
        if (!report.empty()) std::fprintf(prepared ? stdout : stderr, "horasync: %s\n", report.c_str());
        // as horasyncsvc: the schema of a new database, an older one raised, a newer one not served
        const bool raised = hl::HLServiceRaiseDatabase(folder + "horasync.ini", report);
        if (!report.empty()) std::fprintf(raised ? stdout : stderr, "horasync: %s\n", report.c_str());
        if (!raised) {
            hl::HLShowErrorMessage(report);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "horasync: the first start failed: %s\n", e.what());
    }

    std::unique_ptr<hl::THLHorasyncControl> control;
    try {
        control = std::make_unique<hl::THLHorasyncControl>();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "horasync: the settings could not be read: %s\n", e.what());
        return 1;
    }
    int result = 0;
    {
        hl::THLQtDocumentPrintOutputs outputs;
        hl::HLInstallExportOptionsDialog();
        hl::TFrmMainHorasync window(control.get());
        language.EnsureLanguageSelected({hl::HLLangGerman, hl::HLLangEnglish});
        window.Language = &language;
        window.StoreLanguage = [&environment](int id) { environment->WriteRegistryLocalId(id); };
        window.UpdateLanguageMenus();
        // the server window has no logged-in user: nobody, with the settings and connection of the server's start
        window.Context = std::make_shared<const hl::THLDesktopContext>(
            hl::HLDesktopContextOfProgram(hl::THLUserContext(), &outputs));
        // every window of the desktop library the program opens finds the other areas' services
        const std::unique_ptr<hl::THLDesktopLibrary> library = window.InstallDesktopLibrary();
        // document copies that an editing program keeps open are stored back whenever they change
        hl::TqdHLEditedDocumentsWatcher documents([&window]() -> std::optional<hl::THLDocumentFileContext> {
            if (!window.Context || !window.Context->Connections.Main || !hl::SysConfiguration) return std::nullopt;
            return hl::THLDocumentFileContext{*window.Context->Connections.Main, window.Context->User.Context(),
                                              *hl::SysConfiguration, &window};
        });
        hl::THLLogindPowerEvents power(QDBusConnection::systemBus());
        if (power.Connected()) window.WatchPowerEvents(&power);
        window.show();
        result = QApplication::exec();
    }
    control.reset();
    hl::HLConfigSetDesktopHooks({});
    return result;
}
