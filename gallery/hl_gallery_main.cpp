// The gallery of the desktop library: renders every window and control with fixed data into
// <folder>/<name>.png (only the named entries when names follow the folder), or, with --show <name>, opens one of them
// live for review. --list names the entries, one a line; --check <name> draws one entry and fails when Qt reports a
// warning, a critical or a fatal message or a message box opens meanwhile (the gallery's test runs it for every
// entry); --tabs <name> drives a dialog entry with the Tab key and fails when a field cannot be reached, a memo keeps
// the key or the order is not the reading order; --mnemonics <name> fails when an Alt key of a dialog leads to two
// fields; --layout <name> fails when a text of the entry's picture is cut or a field or row is lower than its font;
// --focus <name> writes where a dialog's focus is when it opens and fails when it is on no field; --typed <name> types
// the inputs of each value kind into every such field of a dialog and fails when one is stored other than typed;
// --rows <name> writes the rows of the lists the entry shows.
#include "core/HLDateTime.h"
#include "core/qdHLDialogsExtHeadless.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsProgramStartup.h"
#include "gallery/HLGallery.h"
#include "gallery/HLGalleryProbes.h"
#include "screens/library/widgets/HLDesktopLibrary.h"
#include "ui/dialogs/qdHLDialogsQt.h"
#include "ui/lists/widgets/qdHLItemChangedForms.h"
#include "ui/qdHLConnect.h"
#include "ui/qdQtApplication.h"
#include "ui/qdQtPlugins.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string>& QtProblems() {
    static std::vector<std::string> problems;
    return problems;
}

QtMessageHandler previousHandler = nullptr;

// The offscreen platform has no window system: it says so when a window passes on its size hints, is raised or
// grabs the keyboard or mouse ("This plugin does not support raise()"); that says nothing about the entry.
bool OffscreenPlatformNote(const QString& message) {
    return message.startsWith(QLatin1String("This plugin does not support "));
}

void RecordQtProblems(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if ((type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) && !OffscreenPlatformNote(message))
        QtProblems().push_back(message.toStdString());
    if (previousHandler) previousHandler(type, context, message);
}

// The message boxes of the windows are the programs' own: each one opens as a user would see it, is noted with its
// caption and text and is answered at once with its default button, as nobody's input would answer it.
class TGalleryDialogs : public hl::THLQtDialogInteraction {
public:
    using THLQtDialogInteraction::THLQtDialogInteraction;
    // "caption: text" of every box since the last call.
    std::vector<std::string> Take() { return std::exchange(fShown, {}); }

    int ExecuteTaskDialog(hl::TqdTaskDialog& dialog) override {
        fShown.push_back(dialog.Instruction + ": " + dialog.Content);
        hl::HLSingleShot(0, [this] {
            if (OpenForms().empty()) return;
            hl::TqdTaskDialogForm* form = OpenForms().back();
            form->PressButton(hl::THLHeadlessDialogInteraction::DefaultAnswer(form->Dialog()));
        });
        return THLQtDialogInteraction::ExecuteTaskDialog(dialog);
    }
    bool ExecuteInputDialog(hl::THLInputDialogRequest& request) override {
        fShown.push_back(request.Caption + ": " + request.Prompt);
        return true;
    }

private:
    std::vector<std::string> fShown;
};

const std::shared_ptr<TGalleryDialogs>& GalleryDialogs() {
    static const std::shared_ptr<TGalleryDialogs> dialogs = std::make_shared<TGalleryDialogs>("Horalog");
    return dialogs;
}

// Writes the boxes an entry raised to the error output; true when there were none.
bool ReportMessageBoxes(const hl::THLGalleryEntry& entry) {
    const std::vector<std::string> shown = GalleryDialogs()->Take();
    for (const std::string& box : shown)
        std::fprintf(stderr, "hl_gallery: %s: message box %s\n", entry.Name.c_str(), box.c_str());
    return shown.empty();
}

// Draws the entry into a temporary folder; 0 when Qt said nothing worse than information and no message box opened
// meanwhile.
int CheckEntry(const hl::THLGalleryEntry& entry) {
    QTemporaryDir folder;
    previousHandler = qInstallMessageHandler(RecordQtProblems);
    GalleryDialogs()->Take();
    const bool written = hl::HLGalleryRender(entry, folder.filePath("entry.png"));
    qInstallMessageHandler(previousHandler);
    for (const std::string& problem : QtProblems())
        std::fprintf(stderr, "hl_gallery: %s: Qt: %s\n", entry.Name.c_str(), problem.c_str());
    if (!written) std::fprintf(stderr, "hl_gallery: %s: no picture\n", entry.Name.c_str());
    const bool quiet = ReportMessageBoxes(entry);
    return written && QtProblems().empty() && quiet ? 0 : 1;
}

// The fixtures of the pages make their databases and files in temporary folders and live as long as the program,
// so they never remove them: every temporary folder of a run lies in one folder of its own, removed at the end.
class TRunFolder {
public:
    TRunFolder() : fFolder(QDir::temp().filePath("hl_gallery-run-XXXXXX")) {
        if (fFolder.isValid()) qputenv("TMPDIR", QFile::encodeName(fFolder.path()));
    }

private:
    QTemporaryDir fFolder;
};

// The pictures show the times of mails, cards and sync runs in local time with the zone's name: the gallery runs in
// one zone, central European time with its summer time, on every machine (a rule of its own, so that no zone
// database is needed).
void UseGalleryTimeZone() {
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    hl::HLTimeZoneChanged();
}

} // namespace

int main(int argc, char** argv) {
    const TRunFolder runFolder; // before anything that makes a temporary file
    UseGalleryTimeZone();       // before anything that reads the local time
    hl::HLUseSystemQtPluginsOnly();
    hl::TqdHLApplication app(argc, argv);
    hl::HLInitProgramStartupState(); // the settings objects and caches of the programs' start-up
    QApplication::setFont(QFont("DejaVu Sans", 9));
    QApplication::setApplicationDisplayName("Horalog");
    hl::HLSetDialogInteraction(GalleryDialogs());
    hl::HLGalleryPrepare();
    const std::vector<hl::THLGalleryEntry> entries = hl::HLGalleryEntries();
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const hl::THLGalleryEntry& entry : entries) std::printf("%s\n", entry.Name.c_str());
        return 0;
    }
    // as horasync starts: its database opened and read, the built-in administrator logged in on it, the desktop
    // library installed with his context; the windows opened live reach the other areas' services as in the programs
    hl::HLGalleryUseProgramDatabase();
    const std::unique_ptr<hl::THLDesktopLibrary> library = hl::HLInstallDesktopLibrary(hl::HLGalleryDesktopContext());
    if (argc == 3 && std::strcmp(argv[1], "--check") == 0) {
        for (const hl::THLGalleryEntry& entry : entries)
            if (entry.Name == argv[2]) return CheckEntry(entry);
        std::fprintf(stderr, "hl_gallery: no entry %s\n", argv[2]);
        return 2;
    }
    const std::pair<const char*, int (*)(const hl::THLGalleryEntry&)> probes[] = {
        {"--tabs", &hl::HLGalleryProbeTabs},     {"--mnemonics", &hl::HLGalleryProbeMnemonics},
        {"--layout", &hl::HLGalleryProbeLayout}, {"--focus", &hl::HLGalleryProbeFocus},
        {"--screen", &hl::HLGalleryProbeScreen}, {"--typed", &hl::HLGalleryProbeTyped},
        {"--rows", &hl::HLGalleryProbeRows}};
    for (const auto& [flag, probe] : probes) {
        if (argc != 3 || std::strcmp(argv[1], flag) != 0) continue;
        for (const hl::THLGalleryEntry& entry : entries)
            if (entry.Name == argv[2]) return probe(entry) == 0 ? 0 : 1;
        std::fprintf(stderr, "hl_gallery: no entry %s\n", argv[2]);
        return 2;
    }
    if (argc == 3 && std::strcmp(argv[1], "--show") == 0) {
        for (const hl::THLGalleryEntry& entry : entries) {
            if (entry.Name != argv[2]) continue;
            QWidget* widget = hl::HLGalleryMake(entry);
            widget->show();
            return QApplication::exec();
        }
        std::fprintf(stderr, "hl_gallery: no entry %s\n", argv[2]);
        return 2;
    }
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr,
                     "usage: hl_gallery <folder> [<name> ...] | --show <name> | --check <name> | --tabs <name> | "
                     "--mnemonics <name> | --layout <name> | --focus <name> | --screen <name> | --typed <name> | "
                     "--rows <name> | "
                     "--list\n");
        for (const hl::THLGalleryEntry& entry : entries) std::fprintf(stderr, "  %s\n", entry.Name.c_str());
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const std::vector<std::string> only(argv + 2, argv + argc);
    int failures = 0, skipped = 0;
    for (const hl::THLGalleryEntry& entry : entries) {
        if (!only.empty() && std::find(only.begin(), only.end(), entry.Name) == only.end()) {
            ++skipped;
            continue;
        }
        const QString file = folder + "/" + QString::fromStdString(entry.Name) + ".png";
        if (!hl::HLGalleryRender(entry, file)) {
            std::fprintf(stderr, "hl_gallery: could not write %s\n", qPrintable(file));
            ++failures;
        }
        ReportMessageBoxes(entry);
    }
    std::printf("hl_gallery: %zu pictures in %s\n", entries.size() - static_cast<std::size_t>(failures + skipped),
                qPrintable(folder));
    return failures == 0 ? 0 : 1;
}
