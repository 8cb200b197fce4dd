#include "core/HLFuncsProgramValues.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsVersion.h"

namespace hl {

bool HLIsInList(std::string_view list, std::string_view text) {
    if (list.empty()) return false;
    const std::string wanted = AnsiUpperCase(text);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = list.find(';', start);
        const std::string_view field = list.substr(start, end == std::string_view::npos ? end : end - start);
        if (AnsiUpperCase(field) == wanted) return true;
        if (end == std::string_view::npos) return false;
        start = end + 1;
    }
}

void HLGetVersionText(bool withFlags, std::string& text) {
    text = GetFileVersionWithBuild(std::string(), true, withFlags);
}

} // namespace hl
