/*
 * Checks how addresses, files, PDF documents, programs and links are handed to the desktop,
 * without opening anything on screen. A fake shell takes the place of the real one, records what
 * it is asked to open and answers as told, while scripted dialogs catch the error messages. The
 * tests then compare the return value, the recorded targets and the message texts. Running
 * programs and resolving links work on real processes and on files in a temporary folder.
 */
#include "core/qdFuncsShell.h"

#include "core/qdHLDialogsExtInteraction.h"
#include "platform/HLShellOpen.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace hl;
using hl::test::TempDir;
namespace fs = std::filesystem;

namespace {

// Records the error dialogs instead of showing them, answering each with OK.
struct CapturedErrors : test::TInstalledDialogs<test::TScriptedDialogs> {
    CapturedErrors() : TInstalledDialogs(HLDialogIdOK) {}
};

} // namespace

TEST(qdFuncsShell, ShellOpenTakesAddressesFilesAndFolders) {
    TempDir tmp("qdshell");
    // The temporary stream is closed at the end of the statement, so the file is complete on disk
    // before it is looked up.
    std::ofstream(tmp / "Bericht.pdf") << "%PDF";
    // The relative name "Bericht.pdf" is found only while the temporary folder is the working
    // folder.
    const test::ScopedWorkingFolder inside(tmp.Path());
    // The sixth row shows that a refusal by the shell returns false without a message; the message
    // belongs to targets that are neither address nor existing path. "-rf" is looked up as a file
    // name and does not reach the shell, where it could pass for an option.
    struct Row {
        std::string target;
        bool shellResult;
        bool result;
        std::string opened; // what reached the shell; empty: nothing
        std::string message;
    } rows[] = {
        {"https://example.org/x", true, true, "https://example.org/x", ""},
        {"HTTP://example.org", true, true, "HTTP://example.org", ""},
        {"MailTo:info@example.org", true, true, "MailTo:info@example.org", ""},
        {"Bericht.pdf", true, true, tmp / "Bericht.pdf", ""}, // made absolute
        {tmp.Path(), true, true, tmp.Path(), ""},
        {"https://example.org/x", false, false, "https://example.org/x", ""},
        {"fehlt.pdf", true, false, "", "Datei nicht gefunden \"fehlt.pdf\""},
        {"-rf", true, false, "", "Datei nicht gefunden \"-rf\""},
        {"", true, false, "", "Datei nicht gefunden \"\""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.target);
        // Fresh objects per row keep the recorded targets and messages apart. They end in reverse
        // order, so the scope is gone before the shell it was given.
        THLFakeShellOpen shell;
        shell.FOpenResult = r.shellResult;
        THLScopedShell scope(shell);
        CapturedErrors errors;
        EXPECT_EQ(ShellOpen(r.target), r.result);
        // A shell that refuses still records the target, so this list tells what was attempted and
        // not what succeeded.
        EXPECT_EQ(shell.FOpened, r.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.opened});
        if (r.message.empty()) {
            EXPECT_TRUE(errors->Texts.empty());
        } else {
            // Must stop the test here, since the next lines index the first message.
            ASSERT_EQ(errors->Texts.size(), 1u);
            EXPECT_EQ(errors->Texts[0], r.message);
            EXPECT_EQ(errors->Captions[0], "Fehler");
        }
    }
}

TEST(qdFuncsShell, OpenURLOpensOnlyAddresses) {
    // The field opened means that the shell was asked. In the last row it was asked and refused,
    // which gives false and, unlike ShellOpen, a message. An address without a scheme is turned
    // down before the shell is reached.
    struct Row {
        std::string address;
        bool shellResult, result, opened;
        std::string message;
    } rows[] = {
        {"https://example.org", true, true, true, ""},
        {"www.example.org", true, false, false, "Kein gültiges URL-Format \"www.example.org\""},
        {"/etc/passwd", true, false, false, "Kein gültiges URL-Format \"/etc/passwd\""},
        {"http://example.org", false, false, true, "Fehler beim Öffnen von \"http://example.org\""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.address);
        THLFakeShellOpen shell;
        shell.FOpenResult = r.shellResult;
        THLScopedShell scope(shell);
        CapturedErrors errors;
        EXPECT_EQ(OpenURL(r.address), r.result);
        EXPECT_EQ(shell.FOpened.size(), r.opened ? 1u : 0u);
        if (r.message.empty()) {
            EXPECT_TRUE(errors->Texts.empty());
        } else {
            ASSERT_EQ(errors->Texts.size(), 1u);
            EXPECT_EQ(errors->Texts[0], r.message);
        }
    }
}

TEST(qdFuncsShell, OpenPDFNeedsAReader) {
    TempDir tmp("qdshell");
    const std::string file = tmp / "a.pdf";
    std::ofstream(file) << "%PDF";
    THLFakeShellOpen shell;
    THLScopedShell scope(shell);
    {
        // The block ends the first set of captured dialogs before a second one is installed below.
        CapturedErrors errors;
        EXPECT_TRUE(OpenPDF(file));
        EXPECT_EQ(shell.FOpened, std::vector<std::string>{file});
        EXPECT_TRUE(errors->Texts.empty());
    }
    shell.FHasDefaultApplication = false;
    // The same shell serves both halves, so the target from the first call has to be cleared for
    // the check that nothing was opened.
    shell.FOpened.clear();
    CapturedErrors errors;
    EXPECT_FALSE(OpenPDF(file));
    EXPECT_TRUE(shell.FOpened.empty());
    ASSERT_EQ(errors->Texts.size(), 1u);
    EXPECT_EQ(errors->Captions[0], "Kein PDF-Reader installiert");
    EXPECT_EQ(errors->Texts[0], "Sie müssen erst den Acrobat Reader oder ein anderes PDF-Anzeigeprogramm "
                                "installieren um eine PDF-Datei öffnen zu können.");
}

TEST(qdFuncsShell, RunAndWait) {
    // With -1 the exit code is still delivered. When the time runs out first, as with 2 seconds
    // against 20 milliseconds, HLStillActive comes back instead. A program that cannot be started
    // and an empty command both give -1.
    struct Row {
        std::vector<std::string> argv;
        int milliseconds;
        int expected;
    } rows[] = {
        {{"true"}, -1, 0},
        {{"false"}, 10000, 1},
        {{"sh", "-c", "exit 7"}, 10000, 7},
        {{"sleep", "2"}, 20, HLStillActive},
        {{"no-such-program-here"}, 1000, -1},
        {{}, 1000, -1},
    };
    for (const auto& r : rows) {
        // The command of the last row is empty, so its first element may not be read.
        SCOPED_TRACE(r.argv.empty() ? "" : r.argv[0]);
        EXPECT_EQ(RunAndWait(r.argv, r.milliseconds), r.expected);
    }
}

TEST(qdFuncsShell, ResolveShellLink) {
    TempDir tmp("qdshell");
    // The target does not exist: the link is read as text and not followed, so the relative path
    // must come back exactly as stored.
    fs::create_symlink("../ziel/datei.txt", tmp / "verweis");
    // The entry mixes both kinds of line ends and has a second group with its own Exec line, which
    // must not replace the one of the main group. Quotes around the program and its parameter are
    // taken off.
    std::ofstream(tmp / "Start.desktop") << "[Desktop Entry]\r\n"
                                            "Type=Application\n"
                                            "Name=Start\n"
                                            "Comment=Startet die Zeiterfassung\n"
                                            "Exec=\"/opt/hl/bin/horasync\" -dev \"/LocalID=1031\"\n"
                                            "Path=/opt/hl/bin\n"
                                            "Icon=horasync\n"
                                            "[Desktop Action Neu]\n"
                                            "Exec=/bin/false\n";
    std::ofstream(tmp / "Seite.desktop") << "[Desktop Entry]\nType=Link\nURL=https://example.org/\n";
    std::ofstream(tmp / "andere.txt") << "Exec=x";
    // An entry of type Link yields its address as the path. A plain file that merely contains an
    // Exec line and a missing file both yield an empty result, not an error.
    struct Row {
        std::string link;
        TShellLinkInfo expected;
    } rows[] = {
        {"verweis", {"../ziel/datei.txt", "", "", "", "", 0}},
        {"Start.desktop",
         {"/opt/hl/bin/horasync", "-dev /LocalID=1031", "Startet die Zeiterfassung", "/opt/hl/bin", "horasync", 0}},
        {"Seite.desktop", {"https://example.org/", "", "", "", "", 0}},
        {"andere.txt", {}},
        {"fehlt", {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.link);
        const TShellLinkInfo info = ResolveShellLink(tmp / r.link);
        EXPECT_EQ(info.PathName, r.expected.PathName);
        EXPECT_EQ(info.Arguments, r.expected.Arguments);
        EXPECT_EQ(info.Description, r.expected.Description);
        EXPECT_EQ(info.WorkingDirectory, r.expected.WorkingDirectory);
        EXPECT_EQ(info.IconLocation, r.expected.IconLocation);
        EXPECT_EQ(info.IconIndex, 0);
    }
    // The path is cut to 260 characters. The system stores a link target without resolving it, so
    // 300 characters in one name are accepted here.
    const std::string longTarget(300, 'z');
    fs::create_symlink(longTarget, tmp / "lang");
    EXPECT_EQ(ResolveShellLink(tmp / "lang").PathName, std::string(260, 'z'));
}
