// horasyncctl: the service control program. Without arguments it opens the service control window; with a
// command (status, install, remove, start, stop, pause, continue, set-login-password) it works without a window,
// for servers without a desktop.
#include "core/HLFuncsStartup.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsVersion.h"
#include "desktop/horasync/HLUpdateCheckExchange.h"
#include "desktop/horasyncctl/FormMainHorasyncctl.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsProgramStartup.h"
#include "platform/firewalld/HLFirewalldFirewall.h"
#include "screens/library/widgets/HLDesktopLibrary.h"
#include "servicectl/HLServiceControlCommand.h"
#include "ui/components/HLFuncsGUIMode.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/dialogs/qdHLDatabaseDialogsQt.h"
#include "ui/dialogs/qdHLDialogsQt.h"
#include "ui/qdLocalize.h"
#include "ui/qdLocalizeQt.h"
#include "ui/qdQtApplication.h"
#include "ui/qdQtPlugins.h"

#include <QApplication>

#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    hl::HLInitProgramStartupState();
    const std::string folder = hl::HLServiceProgramFolder();
    if (argc > 1) {
        const std::vector<std::string> args(argv + 1, argv + argc);
        hl::THLServiceCommandContext context;
        context.ProgramFolder = folder;
        context.In = &std::cin;
        context.InIsTerminal = ::isatty(STDIN_FILENO) != 0;
        context.Out = &std::cout;
        context.Err = &std::cerr;
        if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help"))
            return hl::HLRunServiceControlCommand({"help"}, context);
        return hl::HLRunServiceControlCommand(args, context);
    }
    hl::HLUseSystemQtPluginsOnly(); // root runs the window: no plugin from the program folder
    hl::TqdHLApplication app(argc, argv);
    QApplication::setApplicationName("HLZodaZuravi-Dienste-Steuerung");
    hl::HLInitProgramStartupState(hl::HLDesktopStartupInputs()); // now with the screen
    hl::HLInstallFormStyling();
    hl::HLSetDialogInteraction(std::make_shared<hl::THLQtDialogInteraction>("HLZodaZuravi-Dienste-Steuerung"));
    hl::HLSetUpdateCheck(std::make_shared<hl::THLExchangeUpdateCheck>());
    hl::HLInstallDatabaseDialogs(); // the connection dialog of the server settings may raise the schema
    hl::HLUseFirewalld();           // the installation opens the service's port where firewalld runs
    // hidden in the tray the window is not closed: the program ends when the window is closed ("Beenden")
    hl::THLQtLanguageRuntime languages(hl::ChangeFileExt(hl::GetProgramFileName(), ""),
                                       hl::GetFileVersionString(std::string(), false, false));
    const std::unique_ptr<hl::THLLanguageEnvironment> environment = hl::HLProgramLanguageEnvironment();
    hl::THLLanguageController language(languages, *environment);
    language.SelectStartupLanguage();
    hl::HLRegisterInterfaceLanguage(language);
    hl::TfrmHorasyncctl window(folder);
    window.Language = &language;
    window.StoreLanguage = [&environment](int id) { environment->WriteRegistryLocalId(id); };
    window.FillLanguageMenus();
    // no database and no logged-in user: the control program prints nothing
    window.Context =
        std::make_shared<const hl::THLDesktopContext>(hl::HLDesktopContextOfProgram(hl::THLUserContext(), nullptr));
    // every window of the desktop library the program opens finds the other areas' services
    const std::unique_ptr<hl::THLDesktopLibrary> library = hl::HLInstallDesktopLibrary(window.Context);
    window.show();
    return QApplication::exec();
}
