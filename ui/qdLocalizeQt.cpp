/*
 * Loads language resources as Qt translators and fills the language menu from them. The runtime
 * owns at most one installed translator; without one the built-in German texts show. A menu click
 * goes through the controller, which calls back into this runtime, and the owner is then told the
 * language that really resulted.
 */
#include "ui/qdLocalizeQt.h"
#include "ui/qdHLConnect.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTranslator>

#include <algorithm>
#include <cctype>

namespace hl {

namespace {
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
} // namespace

THLQtLanguageRuntime::THLQtLanguageRuntime(std::string programBase, std::string versionText)
    : fBase(std::move(programBase)), fVersion(std::move(versionText)) {}

THLQtLanguageRuntime::~THLQtLanguageRuntime() {
    RestoreBuiltIn();
}

bool THLQtLanguageRuntime::TryLoad(const std::string& code) {
    if (code.empty()) return false;
    auto translator = std::make_unique<QTranslator>();
    // Loading into a new translator first means a failed load leaves the installed one untouched.
    // Only after success is the old one removed, which also zeroes fLoaded, so fLoaded is set
    // last.
    if (!translator->load(QString::fromStdString(fBase + "." + Lower(code)))) return false;
    RestoreBuiltIn();
    QCoreApplication::installTranslator(translator.get());
    fTranslator = std::move(translator);
    fLoaded = HLLanguageIdOfCode(code);
    return true;
}

bool THLQtLanguageRuntime::LoadResource(const std::string& code, const std::string& fallbackCode, bool) {
    // German is built in: it has no resource.
    if (HLPrimaryLanguage(HLLanguageIdOfCode(code)) == HLLangGerman) {
        RestoreBuiltIn();
        return false;
    }
    // "ENU" with fallback "FR" tries "ENU", "EN", "FR"; empty codes fail at once. fLoaded gets the
    // id of the code that loaded, so "ENU" served by the "en" file reports 9, not 1033.
    for (const std::string& c : {code, code.size() == 3 ? code.substr(0, 2) : std::string(), fallbackCode})
        if (TryLoad(c)) return true;
    return false;
}

void THLQtLanguageRuntime::RestoreBuiltIn() {
    // Removed from the application before reset() deletes it, as installing does not transfer
    // ownership. Repeated calls do no harm.
    if (fTranslator) QCoreApplication::removeTranslator(fTranslator.get());
    fTranslator.reset();
    fLoaded = 0;
}

int THLQtLanguageRuntime::LoadedLanguage(int fallback) const {
    return fTranslator ? fLoaded : fallback;
}

bool THLQtLanguageRuntime::ResourceVersionMatches() const {
    // The resource carries its version as the translation of "version" in the context "HLVersion";
    // without that entry the text is empty.
    return fTranslator && fTranslator->translate("HLVersion", "version").toStdString() == fVersion;
}

std::vector<std::string> THLQtLanguageRuntime::AvailableCodes() const {
    const QFileInfo program(QString::fromStdString(fBase));
    std::vector<std::string> codes;
    const QStringList files = program.dir().entryList({program.fileName() + ".*"}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const QString extension = file.mid(program.fileName().size() + 1);
        // Drops other files named like the program, such as "horasync.ini", whose extension is no
        // known code.
        if (HLLanguageIdOfCode(extension.toStdString()) != 0) codes.push_back(extension.toUpper().toStdString());
    }
    return codes;
}

void FillLanguageMenu(QMenu* menu, THLLanguageController& controller, bool mainMenu,
                      std::function<void(int id)> switched) {
    const std::vector<int> languages = controller.MenuLanguages();
    if (mainMenu) menu->menuAction()->setVisible(languages.size() > 1);
    if (mainMenu && languages.size() <= 1) return;
    menu->clear();
    const int current = controller.CurrentLanguage();
    for (const int id : languages) {
        QAction* action = menu->addAction(QString::fromStdString(HLLanguageDisplayName(id)));
        action->setData(id);
        action->setCheckable(true);
        // Compared by primary language, so the entry 9 is checked while 1033 is current.
        action->setChecked(HLPrimaryLanguage(id) == HLPrimaryLanguage(current));
        HLConnect(action, &QAction::triggered, menu, [&controller, id, menu, switched] {
            // German takes this path as well: it has no resource, so the switch returns false.
            if (!controller.SwitchLanguage(id)) controller.RestoreBuiltIn();
            controller.CheckLanguageResourceVersion();
            // queued: the window may fill the menu again, which deletes the action that is running
            if (switched)
                QMetaObject::invokeMethod(
                    menu, HLGuarded([&controller, switched] { switched(controller.CurrentLanguage()); }),
                    Qt::QueuedConnection);
        });
    }
}

} // namespace hl
