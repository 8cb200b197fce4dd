// The associated program of a file from a MIME and application database of our own: the type by name pattern,
// the default application of the type, its command line with the file put in, plain text as the fallback.
#include "platform/HLAssociatedProgram.h"
#include "tests/support/HLTestSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace hl;
namespace fs = std::filesystem;

// Whole argument vectors are compared, so a stray empty argument or a path split at its space
// fails the row.
TEST(HLAssociatedProgram, ExecLineTable) {
    struct Row {
        std::string exec;
        // The path "/t/a b.odt" holds a space on purpose and has to arrive as one argument. In the
        // third row %i and %c vanish without leaving empty arguments, and %% shrinks to a single
        // %. An empty line yields no command at all, not the file alone.
        std::vector<std::string> argv;
    } rows[] = {
        {"editor %f", {"editor", "/t/a b.odt"}},
        {"editor --new-window %U", {"editor", "--new-window", "/t/a b.odt"}},
        {"\"/opt/My Editor/ed\" -w %F %i %c", {"/opt/My Editor/ed", "-w", "/t/a b.odt"}},
        {"viewer", {"viewer", "/t/a b.odt"}}, // no field code: the file at the end
        {"calc --rate=100%% %f", {"calc", "--rate=100%", "/t/a b.odt"}},
        {"\"say \\\"hi\\\"\" %f", {"say \"hi\"", "/t/a b.odt"}},
        {"", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.exec);
        EXPECT_EQ(HLDesktopEntryCommand(row.exec, "/t/a b.odt"), row.argv);
    }
}

TEST(HLAssociatedProgram, FromTheDesktopDatabase) {
    const test::TempDir tmp("hlassoc");
    const fs::path data = fs::path(tmp.Path()) / "data", config = fs::path(tmp.Path()) / "config";
    fs::create_directories(data / "mime");
    fs::create_directories(data / "applications");
    fs::create_directories(config);
    // Each line is weight, type and pattern, with an optional flag. Without a flag case is
    // ignored, so WOCHEN.PLAN matches *.plan; with cs the pattern *.RAW does not match bild.raw.
    std::ofstream(data / "mime" / "globs2") << "# globs\n"
                                               "50:text/plain:*.txt\n"
                                               "50:application/x-plan:*.plan\n"
                                               "60:application/x-plan-special:*.special.plan\n"
                                               "50:image/x-raw:*.RAW:cs\n";
    // Neither other.desktop nor missing.desktop is ever written to the applications folder.
    // Getting planner.desktop therefore needs the default list to be walked in order, passing over
    // entries that have no file.
    std::ofstream(config / "mimeapps.list") << "[Added Associations]\n"
                                               "application/x-plan=other.desktop;\n"
                                               "[Default Applications]\n"
                                               "application/x-plan=missing.desktop;planner.desktop;\n";
    std::ofstream(data / "applications" / "planner.desktop") << "[Desktop Entry]\n"
                                                                "Name=Planner\n"
                                                                "Exec=planner --edit %f\n";
    std::ofstream(data / "applications" / "notes.desktop") << "[Desktop Entry]\n"
                                                              "Exec=notes %U\n";
    // The list above has no line for text/plain, so notes.desktop can be reached only through this
    // cache.
    std::ofstream(data / "applications" / "mimeinfo.cache") << "[MIME Cache]\n"
                                                               "text/plain=notes.desktop;\n";
    // These are set before the first lookup. Both search-path variables name a folder that is
    // never created, which keeps the machine's own databases from changing the results.
    const test::ScopedEnv dataHome("XDG_DATA_HOME", data.string());
    const test::ScopedEnv dataDirs("XDG_DATA_DIRS", (fs::path(tmp.Path()) / "none").string());
    const test::ScopedEnv configHome("XDG_CONFIG_HOME", config.string());
    const test::ScopedEnv configDirs("XDG_CONFIG_DIRS", (fs::path(tmp.Path()) / "none").string());

    struct Row {
        std::string file, type;
        std::vector<std::string> command;
    } rows[] = {
        {"/d/Wochen.plan", "application/x-plan", {"planner", "--edit", "/d/Wochen.plan"}},
        {"/d/WOCHEN.PLAN", "application/x-plan", {"planner", "--edit", "/d/WOCHEN.PLAN"}},
        // a longer pattern of higher weight wins; its type has no program: the plain-text one
        {"/d/a.special.plan", "application/x-plan-special", {"notes", "/d/a.special.plan"}},
        {"/d/notiz.txt", "text/plain", {"notes", "/d/notiz.txt"}},
        {"/d/bild.raw", "", {"notes", "/d/bild.raw"}}, // case-sensitive pattern
        {"/d/ohne", "", {"notes", "/d/ohne"}},
    };
    // Type and command are checked apart because a file with an empty type still gets the
    // plain-text program.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        EXPECT_EQ(HLFileMediaType(row.file), row.type);
        EXPECT_EQ(HLAssociatedProgramCommand(row.file), row.command);
    }
    EXPECT_EQ(HLDefaultApplicationFor("application/x-plan"), "planner.desktop");
    EXPECT_EQ(HLDefaultApplicationFor("text/plain"), "notes.desktop");
    // The type is known but no application is listed for it; the plain-text fallback belongs to
    // the command lookup, not to this one.
    EXPECT_EQ(HLDefaultApplicationFor("image/x-raw"), "");
    // The cache still names notes.desktop after its file is gone. The same path gave a command in
    // the table, so an answer remembered from then would fail here.
    fs::remove(data / "applications" / "notes.desktop");
    EXPECT_TRUE(HLAssociatedProgramCommand("/d/ohne").empty());
}
