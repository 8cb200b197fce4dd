/*
 * Cuts path texts at their last slash or dot, found by searching from the end; each function
 * returns a new string.
 */
#include "core/HLRunTime.h"

namespace hl {

std::string ExtractFileName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ExtractFileDir(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {};
    // Cutting before a slash at 0 would give "", the answer for no folder at all.
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

std::string ExtractFilePath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string ChangeFileExt(std::string_view path, std::string_view extension) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // In "/a.b/c" the dot at 2 lies before the slash at 4, so the extension is appended.
    const bool hasExtension = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
    std::string result(hasExtension ? path.substr(0, dot) : path);
    result += extension;
    return result;
}

} // namespace hl
