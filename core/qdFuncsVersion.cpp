#include "core/qdFuncsVersion.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsText.h"

#include "HLBuildVersion.h"

#include <fstream>
#include <optional>
#include <vector>

namespace hl {

#define HL_VERSION_STRINGIFY2(x) #x
#define HL_VERSION_STRINGIFY(x) HL_VERSION_STRINGIFY2(x)
#if HL_VERSION_DEBUG && HL_VERSION_PRERELEASE
#define HL_VERSION_FLAGS_TEXT "3"
#elif HL_VERSION_PRERELEASE
#define HL_VERSION_FLAGS_TEXT "2"
#elif HL_VERSION_DEBUG
#define HL_VERSION_FLAGS_TEXT "1"
#else
#define HL_VERSION_FLAGS_TEXT "0"
#endif

// The version marker of this program (see the header); kept in the program file even though only the version
// helpers below read it.
extern const char HLVersionMarker[];
[[gnu::used]] const char HLVersionMarker[] =
    "HLVERSION:" HL_VERSION_STRINGIFY(HL_VERSION_MAJOR) "." HL_VERSION_STRINGIFY(HL_VERSION_MINOR) "." HL_VERSION_STRINGIFY(
        HL_VERSION_RELEASE) "." HL_VERSION_STRINGIFY(HL_VERSION_BUILD) ":" HL_VERSION_FLAGS_TEXT;

namespace {

struct TFileVersion {
    int major = 0, minor = 0, release = 0, build = 0, flags = 0;
};

constexpr std::string_view kMarkerHead = "HLVERSION:";
// Longest marker: the head, four numbers of five digits with three dots, ":", ten flag digits and the character
// after them.
constexpr std::size_t kMarkerMaxLength = kMarkerHead.size() + 4 * 5 + 3 + 1 + 10 + 1;

// Reads a decimal number of 1 to maxDigits digits not above maxValue at pos; the character after it must not be a
// digit.
bool ReadNumber(std::string_view text, std::size_t& pos, int maxDigits, long long maxValue, int& value) {
    long long number = 0;
    int digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        if (++digits > maxDigits) return false;
        number = number * 10 + (text[pos] - '0');
        ++pos;
    }
    if (digits == 0 || number > maxValue) return false;
    value = static_cast<int>(number);
    return true;
}

// The marker at the start of text, when it is a valid one.
std::optional<TFileVersion> ParseMarker(std::string_view text) {
    if (text.substr(0, kMarkerHead.size()) != kMarkerHead) return std::nullopt;
    std::size_t pos = kMarkerHead.size();
    TFileVersion v;
    int* parts[] = {&v.major, &v.minor, &v.release, &v.build};
    for (int i = 0; i < 4; ++i) {
        if (!ReadNumber(text, pos, 5, 65535, *parts[i])) return std::nullopt;
        const char expected = i < 3 ? '.' : ':';
        if (pos >= text.size() || text[pos] != expected) return std::nullopt;
        ++pos;
    }
    if (!ReadNumber(text, pos, 10, 0x7FFFFFFF, v.flags)) return std::nullopt;
    return v;
}

const TFileVersion& ProgramVersion() {
    static const TFileVersion version = ParseMarker(HLVersionMarker).value_or(TFileVersion{});
    return version;
}

// The first valid marker of the file; none when the file cannot be read or holds none.
std::optional<TFileVersion> ReadFileVersion(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string buffer;
    std::vector<char> chunk(1 << 20);
    bool atEnd = false;
    while (!atEnd) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const std::streamsize got = in.gcount();
        if (got <= 0 && !in.eof()) return std::nullopt; // read error (e.g. a folder)
        atEnd = !in;
        buffer.append(chunk.data(), static_cast<std::size_t>(got));
        // Markers starting at or past `limit` may be cut by the chunk end: they are looked at in the next round.
        const std::size_t limit =
            atEnd ? buffer.size() : (buffer.size() > kMarkerMaxLength ? buffer.size() - kMarkerMaxLength : 0);
        const std::string_view view(buffer);
        for (std::size_t p = view.find(kMarkerHead); p != std::string_view::npos && p < limit;
             p = view.find(kMarkerHead, p + 1)) {
            if (auto version = ParseMarker(view.substr(p, kMarkerMaxLength))) return version;
        }
        buffer.erase(0, limit);
    }
    return std::nullopt;
}

std::optional<TFileVersion> VersionOf(const std::string& file) {
    if (file.empty()) return ProgramVersion();
    return ReadFileVersion(file);
}

std::string PaddedBuild(int build) {
    return PadLeft(IntToStr(build), 3, "0");
}

std::string FlagsSuffix(int flags) {
    std::string words;
    if (flags & HLVersionFlagDebug) words = "Debug";
    if (flags & HLVersionFlagPrerelease) words += words.empty() ? "Prerelease" : ", Prerelease";
    return words.empty() ? std::string() : " [" + words + "]";
}

std::string WithBuildText(const TFileVersion& v, bool withBuildWord, bool withFlags) {
    std::string text = IntToStr(v.major) + "." + IntToStr(v.minor);
    if (v.build != 0)
        text += "." + IntToStr(v.release) + (withBuildWord ? " Build " : ".") + PaddedBuild(v.build);
    else if (v.release != 0)
        text += "." + IntToStr(v.release);
    return withFlags ? text + FlagsSuffix(v.flags) : text;
}

bool CompareVersions(std::string_view a, std::string_view b, bool compareRelease, bool compareBuild, bool orEqual) {
    auto field = [](std::string_view text, int n) { return GetDelimitedFieldInt(text, n, '.'); };
    auto last = [orEqual](int x, int y) { return orEqual ? x >= y : x > y; };
    const int aMajor = field(a, 1), bMajor = field(b, 1);
    if (aMajor != bMajor) return aMajor > bMajor;
    const int aMinor = field(a, 2), bMinor = field(b, 2);
    if (!compareRelease) return last(aMinor, bMinor);
    if (aMinor != bMinor) return aMinor > bMinor;
    const int aRelease = field(a, 3), bRelease = field(b, 3);
    if (!compareBuild) return last(aRelease, bRelease);
    if (aRelease != bRelease) return aRelease > bRelease;
    return last(field(a, 4), field(b, 4));
}

} // namespace

bool GetFileVersionNumbersAndFlags(const std::string& file, int& major, int& minor, int& flags, int& build,
                                   int& release) {
    const std::optional<TFileVersion> v = file.empty() ? std::nullopt : ReadFileVersion(file);
    const TFileVersion value = v.value_or(TFileVersion{});
    major = value.major;
    minor = value.minor;
    flags = value.flags;
    build = value.build;
    release = value.release;
    return v.has_value();
}

bool GetFileVersionNumbers(const std::string& file, int& major, int& minor, int& build, int& release) {
    int flags = 0;
    return GetFileVersionNumbersAndFlags(file, major, minor, flags, build, release);
}

std::string GetFileVersionWithBuild(const std::string& file, bool withBuildWord, bool withFlags) {
    const std::optional<TFileVersion> v = VersionOf(file);
    return v ? WithBuildText(*v, withBuildWord, withFlags) : std::string();
}

std::string GetProgramVersionText(bool withBuildWord, bool withoutPrefix, bool withFlags) {
    const std::string text = WithBuildText(ProgramVersion(), withBuildWord, withFlags);
    return withoutPrefix ? text : "Version " + text;
}

std::string GetProgramBuildText() {
    return PaddedBuild(ProgramVersion().build);
}

std::string GetFileVersionString(const std::string& file, bool shortForm, bool withFlags) {
    const std::optional<TFileVersion> v = VersionOf(file);
    if (!v) return std::string();
    std::string text = IntToStr(v->major) + "." + IntToStr(v->minor);
    if (!shortForm) text += "." + IntToStr(v->release) + "." + IntToStr(v->build);
    return withFlags ? text + FlagsSuffix(v->flags) : text;
}

bool VersionIsNewer(std::string_view a, std::string_view b, bool compareRelease, bool compareBuild) {
    return CompareVersions(a, b, compareRelease, compareBuild, false);
}

bool VersionIsNewerOrEqual(std::string_view a, std::string_view b, bool compareRelease, bool compareBuild) {
    return CompareVersions(a, b, compareRelease, compareBuild, true);
}

} // namespace hl
