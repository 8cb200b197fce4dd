// The gallery pages of the SQL console: a query of a small fixture database run in the read-only mode, and the
// writable console with a result row being edited (a field set to NULL through the grid's menu).
#include "gallery/HLGallery.h"

#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "platform/HLRegistryStore.h"
#include "ui/dialogs/FormSQLConsole.h"

#include <QAction>
#include <QDir>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

namespace hl {

namespace {

struct TConsoleDemo {
    QTemporaryDir Dir;
    THLADConnection Connection;
    THLFakeRegistryStore Store; // the console keeps its texts here, not in the user's settings
};

TConsoleDemo& Demo() {
    static std::unique_ptr<TConsoleDemo> demo; // lives as long as the gallery
    if (demo) return *demo;
    demo = std::make_unique<TConsoleDemo>();
    std::string file = QDir(demo->Dir.path()).filePath("console.sqlite").toStdString();
    THLADConnection& c = demo->Connection;
    c.SetCheckCreateRightsAfterConnect(false);
    c.SetParamsText(HLDBParamsSQLite(file, "", "", "", true));
    c.Open();
    c.ExecuteDirect("create table users (user_nr varchar(38), persnr integer, firstname varchar(40), lastname "
                    "varchar(40), email varchar(80))");
    c.ExecuteDirect("insert into users values ('{3F1C2B4A-0D5E-4C6F-8A7B-9C0D1E2F3A4B}', 12, 'Anna', 'Berger', "
                    "'anna@firma.example'), ('{7A8B9C0D-1E2F-4A3B-8C4D-5E6F7A8B9C0D}', 40, 'Bernd', 'Kaiser', null), "
                    "('{0B1C2D3E-4F5A-4B6C-9D7E-8F9A0B1C2D3E}', 41, 'Carla', 'Engel', 'c.engel@firma.example')");
    return *demo;
}

QWidget* Console() {
    TConsoleDemo& demo = Demo();
    HLSetRegistryStore(&demo.Store);
    auto* console = new TfrmSQLConsole(nullptr, true, &demo.Connection, HLGalleryDesktopContext());
    console->memSQL[1]->setPlainText("select count(*) from users");
    console->ExecuteText("select persnr, firstname, lastname, email from users order by persnr");
    return console;
}

QWidget* ConsoleEditing() {
    TConsoleDemo& demo = Demo();
    HLSetRegistryStore(&demo.Store);
    auto* console = new TfrmSQLConsole(nullptr, false, &demo.Connection, HLGalleryDesktopContext());
    console->ExecuteText("select persnr, firstname, lastname, email from users order by persnr");
    console->dbgrResult->setCurrentIndex(console->dbgrResult->model()->index(2, 3));
    console->actSetNull->trigger();
    return console;
}

std::vector<THLGalleryEntry> ConsoleEntries() {
    return {{"sql_console", QSize(760, 560), Console}, {"sql_console_edit", QSize(760, 560), ConsoleEditing}};
}

} // namespace

static const THLGalleryPages pages(&ConsoleEntries);

} // namespace hl
