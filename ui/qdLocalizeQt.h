#pragma once
// The language runtime of the desktop over Qt translations: the resource of a language is a Qt translation file
// named like the program with the language code as extension ("horasync.en"); it carries its version as the
// translation of "version" in the context "HLVersion". Installing or removing it makes Qt send every open window
// a language change, on which the windows set their texts again. And the language menus.
#include "ui/qdLocalize.h"

#include <QString>

#include <functional>
#include <memory>

class QMenu;
class QTranslator;

namespace hl {

class THLQtLanguageRuntime : public THLLanguageRuntime {
public:
    // programBase: the program's file name with its folder (the resources are programBase + "." + code).
    THLQtLanguageRuntime(std::string programBase, std::string versionText);
    ~THLQtLanguageRuntime() override;
    bool LoadResource(const std::string& code, const std::string& fallbackCode, bool skipFormats) override;
    void RestoreBuiltIn() override;
    int LoadedLanguage(int fallback) const override;
    bool ResourceLoaded() const override { return fTranslator != nullptr; }
    bool ResourceVersionMatches() const override;
    std::vector<std::string> AvailableCodes() const override;

private:
    bool TryLoad(const std::string& code);
    std::string fBase, fVersion;
    std::unique_ptr<QTranslator> fTranslator;
    int fLoaded = 0;
};

// Fills the menu with German and one entry per language resource (caption the display name, data the id,
// checked: the current language); a click switches to that language (German again when that fails) and tests
// the resource's version, then calls switched (if given) with the language now in use, after the menu's own
// handling (the menu may be filled again there). mainMenu: the menu is hidden while there is no language resource.
void FillLanguageMenu(QMenu* menu, THLLanguageController& controller, bool mainMenu = true,
                      std::function<void(int id)> switched = {});

} // namespace hl
