#pragma once
// Version texts of qdFuncs: the version of a program file and of the running program in a few fixed forms, and the
// comparison of dotted version texts.
//
// The running program's version comes from its build constants (HLBuildVersion.h). Every program that links these
// helpers carries its version as the marker text "HLVERSION:<major>.<minor>.<release>.<build>:<flags>" (decimal
// numbers, each major to build at most 65535, flags as a decimal number of the HLVersionFlag... bits); that marker
// is the version resource of a file: the first valid one in the file counts, a file without one has no version
// resource.
//
// Every operation may be called from any thread.
#include <string>
#include <string_view>

namespace hl {

// Bits of the file flags.
inline constexpr int HLVersionFlagDebug = 0x1;
inline constexpr int HLVersionFlagPrerelease = 0x2;

// The four numbers of the file's version; false (and all numbers 0) when the file is missing or has no version
// resource. Note the order of the last two: build before release.
bool GetFileVersionNumbers(const std::string& file, int& major, int& minor, int& build, int& release);
// The same and the file flags.
bool GetFileVersionNumbersAndFlags(const std::string& file, int& major, int& minor, int& flags, int& build,
                                   int& release);

// An empty file name means the running program. With a build other than 0: "2.3.4 Build 056" with the build word,
// else "2.3.4.056" (the build with leading zeros to at least three digits); with build 0 and a release: "2.3.4";
// else "2.3". With withFlags the words "Debug" and "Prerelease" of the set flag bits follow, joined by ", ", in
// " [" and "]" ("2.3.4 Build 056 [Debug, Prerelease]"). Empty when the file is missing or has no version resource.
std::string GetFileVersionWithBuild(const std::string& file, bool withBuildWord, bool withFlags);
// GetFileVersionWithBuild of the running program, with "Version " in front unless withoutPrefix is set.
std::string GetProgramVersionText(bool withBuildWord, bool withoutPrefix, bool withFlags);
// The running program's build number with leading zeros to at least three digits ("007").
std::string GetProgramBuildText();
// An empty file name means the running program. "2.3" with shortForm, else "2.3.4.56"; the flags as in
// GetFileVersionWithBuild. Empty when the file is missing or has no version resource.
std::string GetFileVersionString(const std::string& file, bool shortForm, bool withFlags);

// Comparison of dotted version texts (fields 1 to 4, a missing or non-numeric field counts as 0, an empty text as
// "0.0.0.0"). Different majors decide; otherwise the minors, and only with compareRelease, when the minors are
// equal, the releases; only with compareBuild as well, when the releases are equal, the builds. The last number
// compared must be greater in a (VersionIsNewer) or at least as great (VersionIsNewerOrEqual).
bool VersionIsNewer(std::string_view a, std::string_view b, bool compareRelease, bool compareBuild);
bool VersionIsNewerOrEqual(std::string_view a, std::string_view b, bool compareRelease, bool compareBuild);

} // namespace hl
