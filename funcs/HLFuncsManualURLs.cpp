/*
 * Builds the documentation addresses from the settings and opens manual pages in the browser.
 * HLGetManualURL stores its result in HLManualURL, which HLManualHelpAvailable tests, so building
 * a page address also makes HLHelpOffered accept the manual's own handler from then on.
 */
#include "funcs/HLFuncsManualURLs.h"

#include "core/HLFuncsIni.h"
#include "core/HLFuncsStartup.h"
#include "core/qdFuncsShell.h"
#include "core/qdFuncsText.h"
#include "core/qdFuncsVersion.h"
#include "funcs/HLFuncsCurrencyTexts.h"

namespace hl {

std::string HLGetReleaseNotesURL(const std::string& baseURL) {
    const std::string base =
        baseURL.empty()
            ? HLReadIniValue("General", "ReleaseNotesURL", Variant(std::string(HLDefaultReleaseNotesURL))).AsString()
            : baseURL;
    // The interface language's German test as the language unit registers it (German while none is registered).
    return base + (HLCurrencyIsGermanLanguage() ? "?language=de" : "?language=en");
}

std::string HLGetManualURL() {
    const std::string version = GetFileVersionString(std::string(), false, false);
    const std::string site =
        HLReadIniValue("General", "ManualURL", Variant(std::string(HLDefaultManualURL))).AsString();
    HLManualURL = ReplaceTextAll(site, "%s", version.substr(0, 1)) + "/index.html?";
    return HLManualURL;
}

std::string HLGetManualPageURL(const std::string& topic) {
    std::string base = HLGetManualURL();
    // Cuts from the last "/index.html", query mark included: ".../v7/index.html?" becomes
    // ".../v7", and topic "a.html" gives ".../v7/a.html".
    const std::size_t index = base.rfind("/index.html");
    if (index != std::string::npos) base.resize(index);
    return base + "/" + topic;
}

void HLOpenManualPage(const std::string& topic) {
    OpenURL(HLGetManualPageURL(topic));
}

bool HLManualHelpAvailable() {
    return !HLManualURL.empty();
}

bool HLHelpOffered(const std::function<void(const std::string& topic)>& help) {
    if (!help) return false;
    // target() is null unless the handler holds a plain function pointer of this type, so a lambda
    // calling HLOpenManualPage counts as a handler of its own.
    const auto* function = help.target<void (*)(const std::string&)>();
    return !function || *function != &HLOpenManualPage || HLManualHelpAvailable();
}

} // namespace hl
