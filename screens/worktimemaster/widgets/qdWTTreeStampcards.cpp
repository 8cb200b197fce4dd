/*
 * Sets up the stamp-card list, whose cells are edited in place, and supplies the two things its
 * kit asks of the screen: a file to import and a printout. Both callbacks report a cancelled
 * dialog through their result, an empty file name or false.
 */
#include "screens/worktimemaster/widgets/qdWTTreeStampcards.h"

#include "data/HLConfigSys.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "reporting/HLFRReportOptions.h"
#include "reporting/widgets/FormPrint.h"
#include "reporting/widgets/FormReportOptions.h"
#include "screens/worktimemaster/widgets/qdWTListCellEditing.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLTreeModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>

namespace hl {

TqdWTTreeStampcards::TqdWTTreeStampcards(const THLUserContext& user, QWidget* parent)
    : TqdWTList("TqdWTTreeStampcards", "{597FCCDC-4B3B-468C-8399-3E1F68DE1B52}", "Stempelkarten", parent),
      fList(Core()), fKit(Core(), fList, user) {
    Attach(fList, fKit);
    lbInputMessage = HLWTWireCellEditing(*this, fKit);
    fKit.ChooseImportFile = [this]() -> std::string {
        const QString preset = QDir(QCoreApplication::applicationDirPath()).filePath("stampcards.csv");
        // The save dialog lets a name be typed freely and preset, here stampcards.csv in the
        // program's folder; the overwrite question is turned off because the file is only to be
        // read.
        const QString file = QFileDialog::getSaveFileName(this, "Importdateiname wählen", preset,
                                                          "Importdateien (*.csv);;Alle Dateien (*.*)", nullptr,
                                                          QFileDialog::DontConfirmOverwrite);
        // A save dialog also accepts names of files that do not exist, so these are turned down
        // here and give the same empty result as a cancel.
        if (file.isEmpty() || !QFileInfo::exists(file)) return std::string();
        return file.toStdString();
    };
    fKit.PrintList = [this](bool) { return PrintList(); };
}

TqdWTTreeStampcards::~TqdWTTreeStampcards() = default;

bool TqdWTTreeStampcards::PrintList() {
    THLReportOptions options;
    // Fills in the defaults first; the settings below would be overwritten if it ran after them.
    InitReportOptions(options);
    options.reportname = "Stampcards";
    options.reporttitle = "Stempelkarten";
    // The system settings can be null, and then the template name stays as InitReportOptions left
    // it.
    if (const TSysConfiguration* sys = HLContextSystemSettings(Core().UsedContext()))
        options.templatename = sys->Printtemplate;

    options.hideshowheader = true;
    options.showheader = false;
    if (!ShowReportOptions(this, options, Core().UsedContext())) return false;
    // Title and template name are read from the options only after the dialog has been accepted.
    std::unique_ptr<THLReport> report =
        HLWTStampcardsBuildReport(Core(), options.reporttitle, options.templatename,
                                  HLFRSettingsOf(HLContextSystemSettings(Core().UsedContext())));
    // If no report could be built, the result is false and nothing is printed.
    return report && PrintReport(this, Core().UsedContext(), *report, options.reporttitle, std::string(), std::string(),
                                 true, std::string(), std::string(), std::string());
}

} // namespace hl
