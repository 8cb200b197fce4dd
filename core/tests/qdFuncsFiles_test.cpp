/*
 * Exercises the file functions on real files: error texts, path arithmetic, attributes, copying
 * with progress, temporary files, program types, file masks and the trash. Tests that need files
 * work inside a TempDir, and those about well-known folders put a THLFakeFolders in place of the
 * user's own. Cleanup at the end of the program cannot be seen from within it, so two tests fork a
 * child, let it exit and look at the files afterwards. Failures show in several ways, such as a
 * false result, -1, a filled TFileError or an exception, and the tests fix which function uses
 * which.
 */
#include "core/qdFuncsFiles.h"

#include "core/HLException.h"
#include "platform/HLFolders.h"
#include "tests/support/HLTestSupport.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace hl;
using hl::test::ReadFile;
using hl::test::TempDir;
using hl::test::WriteFile;
namespace fs = std::filesystem;

TEST(qdFuncsFiles, FileErrorTexts) {
    struct Row {
        // The code decides which path is named: 2, 3, 100 and 102 name the source, while 5, 6, 17,
        // 20 and 101 name the target. 16 names the target's folder and 18 passes the caller's own
        // message through. Codes without a text give an empty string.
        int code;
        std::string expected;
    } rows[] = {
        {1, "Backup von Benutzer abgebrochen."},
        {2, "Datei\r\r/q/quelle.txt\r\rnicht gefunden."},
        {3, "Pfad \"/q/quelle.txt\" nicht gefunden."},
        {5, "Datei\r\r/z/Ziel.txt\r\rZugriff verweigert."},
        {6, "Prüffehler \"/z/Ziel.txt\"."},
        {15, "Ungültiges Laufwerk \"/\""},
        {16, "Verzeichnis \"/z\" kann nicht gelöscht werden."},
        {17, "Datei \"/z/Ziel.txt\" kann nicht umbenannt werden."},
        {18, "eigener Text"},
        {20, "Nicht genug freier Speicher auf Laufwerk \"/\" um Datei \"/z/Ziel.txt\" zu kopieren."},
        {100, "Datei\r\r/q/quelle.txt\r\rLesefehler."},
        {101, "Datei\r\r/z/Ziel.txt\r\rSchreibfehler."},
        {102, "Datei\r\r/q/quelle.txt\r\rkann nicht geöffnet werden."},
        {103, "Schreibfehler beim aufteilen auf mehrere Datenträger."},
        {105, ""},
        {0, ""},
        {42, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.code);
        // Both paths and the message are filled for every code, so a text that picks the wrong one
        // is noticed.
        TFileError e;
        e.Source = "/q/quelle.txt";
        e.Dest = "/z/Ziel.txt";
        e.Error = r.code;
        e.ErrorMessage = "eigener Text";
        // The drive is the mount point of the target's file system; the root is written as "/".
        EXPECT_EQ(GetFileErrorText(e), r.expected);
    }
}

TEST(qdFuncsFiles, ReplacePathPrefix) {
    struct Row {
        // The prefix must match exactly, otherwise the path comes back unchanged, as it does for
        // an empty old folder. A missing slash is added to the new folder, but an empty new folder
        // stays empty and the result is relative. In the last row the rest of 300 letters is cut
        // to 255.
        std::string path, oldFolder, newFolder, expected;
    } rows[] = {
        {"/Data/Sub/a.txt", "/Data/", "/Backup", "/Backup/Sub/a.txt"},
        {"/Data/Sub/a.txt", "/Data/", "/Backup/", "/Backup/Sub/a.txt"},
        // The old folder without its trailing slash leaves the slash in the rest: two after the new folder.
        {"/Data/Sub/a.txt", "/Data", "/Backup", "/Backup//Sub/a.txt"},
        {"/Data/Sub/a.txt", "/Data/", "", "Sub/a.txt"},
        // File names are case-sensitive: another case is another folder.
        {"/Data/Sub/a.txt", "/data/", "/Backup", "/Data/Sub/a.txt"},
        {"/Other/a.txt", "/Data/", "/Backup", "/Other/a.txt"},
        {"/Data/a.txt", "", "/Backup", "/Data/a.txt"},
        {"/D/" + std::string(300, 'x'), "/D/", "/B", "/B/" + std::string(255, 'x')},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path + " | " + r.oldFolder + " | " + r.newFolder);
        EXPECT_EQ(ReplacePathPrefix(r.path, r.oldFolder, r.newFolder), r.expected);
    }
}

TEST(qdFuncsFiles, CombinePath) {
    struct Row {
        // Dot parts are resolved in the text, and ".." stops at the root: "../../.." in /a gives
        // "/". An absolute name ignores the folder, a trailing slash survives, an empty name gives
        // the folder with a slash, and an empty folder leaves the name as it is.
        std::string relative, folder, expected;
    } rows[] = {
        {"b.txt", "/a", "/a/b.txt"},
        {"b.txt", "/a/", "/a/b.txt"},
        {"../b.txt", "/a/x", "/a/b.txt"},
        {"./c/./d", "/a", "/a/c/d"},
        {"../../..", "/a", "/"},
        {"/abs/f", "/a", "/abs/f"},
        {"Sub/", "/a", "/a/Sub/"},
        {"", "/a", "/a/"},
        {"x", "", "x"},
        {"", "", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.relative + " in " + r.folder);
        EXPECT_EQ(CombinePath(r.relative, r.folder), r.expected);
    }
}

TEST(qdFuncsFiles, IsDirectoryAndWriteProbe) {
    TempDir tmp("qdfiles");
    WriteFile(tmp / "file.txt", "x");
    struct Row {
        std::string path;
        // Slashes, backslashes and blanks at the end of a path do not count, so the path followed
        // by "/ / " is still the folder. An empty path is no folder.
        bool isDirectory;
    } rows[] = {
        {tmp.Path(), true},
        {tmp.Path() + "/", true},
        {tmp.Path() + "\\ ", true},
        {tmp.Path() + "/ / ", true},
        {tmp / "file.txt", false},
        {tmp / "missing", false},
        {"/", true},
        {"", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path);
        EXPECT_EQ(IsDirectory(r.path), r.isDirectory);
    }

    // Read-only here means that no file can be created inside, so a missing folder, a plain file
    // and an empty path count as read-only too.
    EXPECT_TRUE(IsFolderReadOnly(tmp / "missing"));
    EXPECT_TRUE(IsFolderReadOnly(tmp / "file.txt"));
    EXPECT_TRUE(IsFolderReadOnly(""));
    EXPECT_FALSE(IsFolderReadOnly(tmp.Path()));
    EXPECT_FALSE(fs::exists(tmp / "checkwriteaccess.txt"));
    // One entry, file.txt, is left: the write probe removes what it made, under whatever name.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.Path()), fs::directory_iterator()), 1);

    // A file of the probe's name that was already there is left alone.
    WriteFile(tmp / "checkwriteaccess.txt", "keep");
    EXPECT_FALSE(IsFolderReadOnly(tmp.Path()));
    EXPECT_EQ(ReadFile(tmp / "checkwriteaccess.txt"), "keep");
    // Two entries, file.txt and the kept file: even with its usual name taken, the probe leaves
    // nothing behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.Path()), fs::directory_iterator()), 2);
}

TEST(qdFuncsFiles, SizesDatesAndAttributes) {
    TempDir tmp("qdfiles");
    WriteFile(tmp / "f.bin", std::string(1234, 'a'));
    WriteFile(tmp / ".versteckt", "");
    fs::create_symlink(tmp / "f.bin", tmp / "link");

    EXPECT_EQ(GetFileSize64(tmp / "f.bin"), 1234);
    EXPECT_EQ(GetFileSize64(tmp / ".versteckt"), 0);
    // -1 tells a missing file from an empty one, whose size is 0.
    EXPECT_EQ(GetFileSize64(tmp / "missing"), -1);

    EXPECT_EQ(FileDateTime(tmp / "missing"), 0);
    const TDateTime plain = EncodeDateTime(2020, 1, 15, 13, 45, 30);
    ASSERT_TRUE(SetFileDateTime(tmp / "f.bin", plain));
    // Dates count in days, and a day has 86400000 milliseconds, so the tolerance is one
    // millisecond.
    EXPECT_NEAR(FileDateTime(tmp / "f.bin"), plain, 1.0 / 86400000.0);
    EXPECT_FALSE(SetFileDateTime(tmp / "missing", plain));

    struct Row {
        std::string path;
        // With 0 the question is just whether the file exists. Hidden follows from the leading dot
        // of the name, and a link is recognised as a link instead of being followed to its target.
        unsigned attributes;
        bool expected;
    } rows[] = {
        {tmp / "f.bin", 0, true},
        {tmp / "f.bin", HLFileAttrDirectory, false},
        {tmp.Path(), HLFileAttrDirectory, true},
        {tmp / ".versteckt", HLFileAttrHidden, true},
        {tmp / "f.bin", HLFileAttrHidden, false},
        {tmp / "link", HLFileAttrSymLink, true},
        {tmp / "f.bin", HLFileAttrSymLink, false},
        {tmp / "f.bin", HLFileAttrReadOnly, false},
        {tmp / "missing", 0, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path);
        EXPECT_EQ(FileHasAttributes(r.path, r.attributes), r.expected);
    }
    EXPECT_TRUE(SetFileReadOnly(tmp / "f.bin", true));
    EXPECT_TRUE(FileHasAttributes(tmp / "f.bin", HLFileAttrReadOnly));
    EXPECT_TRUE(FileHasAttributes(tmp / "link", HLFileAttrReadOnly | HLFileAttrSymLink));
    EXPECT_TRUE(SetFileReadOnly(tmp / "f.bin", false));
    EXPECT_FALSE(FileHasAttributes(tmp / "f.bin", HLFileAttrReadOnly));
    // A missing file reports success here, unlike SetFileDateTime above, so true does not prove
    // that the file exists.
    EXPECT_TRUE(SetFileReadOnly(tmp / "missing", true));

    EXPECT_TRUE(HasFileAccess(HLAccessRead | HLAccessWrite, tmp / "f.bin"));
    // A mask of 0 asks for existence alone.
    EXPECT_TRUE(HasFileAccess(0, tmp / "f.bin"));
    EXPECT_FALSE(HasFileAccess(HLAccessRead, tmp / "missing"));
    EXPECT_FALSE(HasFileAccess(HLAccessExecute, tmp / "f.bin")); // no execute bit, not even for root
    // A bit outside the known access rights makes the answer false even for an existing file.
    EXPECT_FALSE(HasFileAccess(0x100, tmp / "f.bin"));

    EXPECT_TRUE(ForceFolders(tmp / "a/b/c"));
    EXPECT_TRUE(IsDirectory(tmp / "a/b/c"));
    // f.bin is a file, so no folder can be made below it.
    EXPECT_FALSE(ForceFolders(tmp / "f.bin/x"));
    EXPECT_FALSE(ForceFolders(""));
}

// Reading stops at the first block shorter than 16385 bytes. A file of exactly that size therefore
// needs another read, which returns 0 bytes and is reported as well. For 40000 bytes the blocks
// are 16385, 16385 and 7230.
TEST(qdFuncsFiles, CopyWithProgressReadsBlocksOf16385) {
    struct Row {
        std::size_t size;
        std::vector<std::int64_t> blocks;
    } rows[] = {
        {0, {0}},
        {1, {1}},
        {16384, {16384}},
        {16385, {16385, 0}}, // a second, empty block ends it
        {16386, {16385, 1}},
        {40000, {16385, 16385, 7230}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.size);
        // A new folder for each row, so the target's subfolders are missing every time and the
        // copy has to create them.
        TempDir tmp("qdfiles");
        std::string content(r.size, '\0');
        // The pattern repeats after 256 bytes, and 16385 is 64 times 256 plus 1, so each block
        // starts one step further: the first with 3, the second with 10. Swapped or doubled blocks
        // would change the content.
        for (std::size_t i = 0; i < r.size; ++i) content[i] = static_cast<char>(i * 7 + 3);
        WriteFile(tmp / "src.bin", content);
        ::chmod((tmp / "src.bin").c_str(), 0640);
        // The old date, like the mode 0640 set before it, can reach the target just by being
        // copied; a newly written file would carry the present time.
        ASSERT_TRUE(SetFileDateTime(tmp / "src.bin", EncodeDateTime(2019, 6, 1, 12, 0, 0)));
        std::vector<std::int64_t> blocks;
        int user = 0;
        TFileError e;
        const std::string target = tmp / "neu/tiefer/dst.bin";
        const bool ok = CopyFileWithProgress(
            tmp / "src.bin", target, false, e,
            [&](void* data, const std::string& source, const std::string& dest, std::int64_t size, std::int64_t block) {
                // The pointer given as the last argument comes back untouched, here to a local
                // variable. Size is the length of the whole file, block the number of bytes in
                // this step.
                EXPECT_EQ(data, &user);
                EXPECT_EQ(source, tmp / "src.bin");
                EXPECT_EQ(dest, target);
                EXPECT_EQ(size, static_cast<std::int64_t>(r.size));
                blocks.push_back(block);
                // True lets the copy go on; false cancels it, as the next test shows.
                return true;
            },
            &user);
        EXPECT_TRUE(ok);
        EXPECT_EQ(e.Error, 0);
        EXPECT_EQ(e.ErrorMessage, "");
        EXPECT_EQ(e.Source, tmp / "src.bin");
        EXPECT_EQ(e.Dest, target);
        EXPECT_EQ(blocks, r.blocks);
        EXPECT_EQ(ReadFile(target), content);
        // Compared exactly: the copy takes over the source's time without loss.
        EXPECT_DOUBLE_EQ(FileDateTime(target), FileDateTime(tmp / "src.bin"));
        struct stat info {};
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0640u);
    }
}

TEST(qdFuncsFiles, CopyWithProgressFailures) {
    TempDir tmp("qdfiles");
    // Longer than one block, so a cancel on the first block hits a copy that is still unfinished.
    WriteFile(tmp / "src.txt", std::string(50000, 'q'));
    // A plain file where the target path needs a folder makes creation fail even for root, whom
    // permission bits would not stop.
    WriteFile(tmp / "plainfile", "x");
    WriteFile(tmp / "old.txt", "alter Inhalt");
    ::chmod((tmp / "old.txt").c_str(), 0444);

    struct Row {
        const char* name;
        std::string source, target;
        bool cancel;
        int error;
        std::string message;
        // After a cancel or an error no partial target may remain. The read-only file was there
        // before and has to exist afterwards with new content.
        bool targetExists;
    } rows[] = {
        {"missing source", tmp / "none.txt", tmp / "t1.txt", false, 2,
         "Datei\r\r" + (tmp / "none.txt") + "\r\rnicht gefunden.", false},
        {"cancelled on the first block", tmp / "src.txt", tmp / "t2.txt", true, 1, "Backup von Benutzer abgebrochen.",
         false},
        {"target cannot be created", tmp / "src.txt", tmp / "plainfile/t3.txt", false, 5,
         "Datei\r\r" + (tmp / "plainfile/t3.txt") + "\r\rZugriff verweigert.", false},
        {"read-only target is replaced", tmp / "src.txt", tmp / "old.txt", false, 0, "", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        TFileError e;
        // Leftovers from an earlier call: the copy has to reset both fields, since the successful
        // row expects 0 and an empty message.
        e.Error = 77;
        e.ErrorMessage = "stale";
        int calls = 0;
        CopyFileWithProgress(r.source, r.target, true, e,
                             [&](void*, const std::string&, const std::string&, std::int64_t, std::int64_t) {
                                 ++calls;
                                 return !r.cancel;
                             });
        EXPECT_EQ(e.Error, r.error);
        EXPECT_EQ(e.ErrorMessage, r.message);
        EXPECT_EQ(fs::exists(r.target), r.targetExists);
        if (r.cancel) {
            // A single call shows that the copy stops right after the callback returns false.
            EXPECT_EQ(calls, 1);
        }
    }
    EXPECT_EQ(ReadFile(tmp / "old.txt"), std::string(50000, 'q'));

    // A relative target is made absolute.
    TFileError rel;
    {
        // The working folder belongs to the whole process, so the change is kept to this block.
        const test::ScopedWorkingFolder inside(tmp.Path());
        CopyFileWithProgress(tmp / "src.txt", "relativ.txt", false, rel);
    }
    EXPECT_EQ(rel.Dest, tmp / "relativ.txt");
    EXPECT_EQ(rel.Error, 0);

    TFileError e;
    // The slash and 4096 letters make 4097 characters, one more than allowed.
    const std::string longPath = "/" + std::string(HLMaxCopyPathLength, 'x');
    // A path that is too long raises an exception instead of setting the error code, for the
    // source as well as for the target below.
    try {
        CopyFileWithProgress(longPath, tmp / "t.txt", false, e);
        FAIL() << "no exception";
    } catch (const Exception& ex) {
        EXPECT_EQ(ex.Message(), "   FEHLER: Dateipfad ist länger als 4096 Zeichen (\"" + longPath + "\")");
    }
    EXPECT_THROW(CopyFileWithProgress(tmp / "src.txt", longPath, false, e), Exception);
}

TEST(qdFuncsFiles, TemporaryFileNames) {
    struct Row {
        std::string extension, prefix;
    } rows[] = {{".pdf", ""}, {".xml", "Rechnung_"}, {"", ""}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.extension + r.prefix);
        const std::string name = MakeTempFileName(r.extension, r.prefix, false);
        ASSERT_FALSE(name.empty());
        // parent_path drops the final slash while GetTempDir keeps it, so it is added for the
        // comparison.
        EXPECT_EQ(fs::path(name).parent_path().string() + "/", GetTempDir());
        EXPECT_EQ(fs::path(name).extension().string(), r.extension);
        const std::string file = fs::path(name).filename().string();
        // A search from the back limited to position 0 finds the prefix just at the start of the
        // name.
        EXPECT_EQ(file.rfind(r.prefix, 0), 0u);
        // The name is reserved by the file itself, of the user alone; no placeholder beside it.
        struct stat info {};
        // lstat does not follow links, so the name itself has to be the regular file and not a
        // link to one.
        ASSERT_EQ(::lstat(name.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_EQ(info.st_size, 0);
        // The same name without its prefix and with the ending .tmp, where a reserved placeholder
        // would lie: Rechnung_abc.xml would have abc.tmp.
        const fs::path placeholder =
            fs::path(GetTempDir()) / (fs::path(file.substr(r.prefix.size())).stem().string() + ".tmp");
        EXPECT_TRUE(r.extension.empty() || !fs::exists(placeholder)) << placeholder;
        fs::remove(name);
    }
    // A prefix or an extension with a slash stays in the temporary folder.
    const std::string sneaky = MakeTempFileName("/../x", "../", false);
    ASSERT_FALSE(sneaky.empty());
    EXPECT_EQ(fs::path(sneaky).parent_path().string() + "/", GetTempDir());
    fs::remove(sneaky);
    // A private folder of its own, for names made of user data.
    const std::string folder = CreatePrivateTempFolder();
    // Has to stop the test on an empty result, because back() on an empty string is undefined.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Each call makes a folder of its own, so two callers do not share one.
    EXPECT_NE(CreatePrivateTempFolder(), folder);
    EXPECT_NE(CreateTempFileName(".a", false), CreateTempFileName(".a", false));
    EXPECT_EQ(GetTempDir().back(), '/');
}

TEST(qdFuncsFiles, RegisteredTempFilesAreDeletedAtTheEnd) {
    TempDir tmp("qdfiles");
    const std::string file = tmp / "weg.txt";
    WriteFile(file, "x");
    // A child process registers the file and ends; the file must be gone afterwards.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        RegisterTempFile(file);
        // std::exit runs the registered exit handlers; _exit would skip them and the file would
        // stay.
        std::exit(0);
    }
    // The parent waits for the child to end before it looks, or it could find the file before the
    // deletion.
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_FALSE(fs::exists(file));
}

// A private copy: a folder of its own (0700) inside a private folder (0700) of the temporary folder, the file made
// exclusively (0600) under its own name; a file of that name put into the temporary folder by anyone is not touched.
// At the end of the program the copies go, a kept one stays.
TEST(qdFuncsFiles, PrivateTempFilesAreTheUsersAloneAndGoAtTheEnd) {
    TempDir tmp("qdfiles");
    THLFakeFolders fake;
    fake.FTemp = tmp.Path();
    // Declared after the folders it refers to, so it is gone before they are. The private copies
    // thus land inside the test's own temporary folder.
    THLScopedFolders scope(fake);
    // A file of someone else under the wanted name; its content is checked again after the copies
    // are made.
    WriteFile(tmp / "Gehaltsliste.csv", "fremd");
    const auto mode = [](const std::string& path) {
        struct stat st {};
        ::lstat(path.c_str(), &st);
        return st.st_mode & 07777;
    };
    const std::string first = CreatePrivateTempFile("Gehaltsliste.csv");
    // Just the file name of a given path is used; the folder part is dropped.
    const std::string second = CreatePrivateTempFile("/irgendwo/Gehaltsliste.csv");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    for (const std::string& file : {first, second}) {
        EXPECT_EQ(fs::path(file).filename(), "Gehaltsliste.csv");
        // Going up three levels from the file passes its own folder and the shared private folder
        // and arrives at the temporary folder.
        EXPECT_EQ(fs::path(file).parent_path().parent_path().parent_path(), fs::path(tmp.Path()));
        EXPECT_EQ(mode(file), 0600u) << file;
        EXPECT_EQ(mode(fs::path(file).parent_path()), 0700u) << file;
        EXPECT_EQ(mode(fs::path(file).parent_path().parent_path()), 0700u) << file;
        EXPECT_EQ(fs::file_size(file), 0u);
    }
    EXPECT_EQ(ReadFile(tmp / "Gehaltsliste.csv"), "fremd");
    // Names that leave no usable file name get a fixed one: an empty text, "..", and a path ending
    // in "/.".
    for (const char* name : {"", "..", "/x/."})
        EXPECT_EQ(fs::path(CreatePrivateTempFile(name)).filename(), "Dokument") << name;

    std::string made[2];
    // The child chooses the names in its own memory, so they have to come back to the parent
    // through a pipe.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const std::string gone = CreatePrivateTempFile("weg.txt"), kept = CreatePrivateTempFile("bleibt.txt");
        KeepPrivateTempFile(kept);
        // One line for each name, sent before the exit, since the cleanup starts there.
        const std::string both = gone + "\n" + kept;
        // Ends at once without exit handlers if the names cannot be sent; the parent then reads
        // nothing and fails the test.
        if (::write(pipeFds[1], both.data(), both.size()) < 0) std::_Exit(1);
        std::exit(0);
    }
    ::close(pipeFds[1]);
    // The parent's writing end is closed by now. If it were open, the read would wait for ever for
    // a child that ended without writing, instead of returning 0.
    char buffer[4096];
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof(buffer));
    ::close(pipeFds[0]);
    // Nothing is checked until the child has ended, because its copies are deleted during exit.
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_GT(n, 0);
    const std::string both(buffer, static_cast<std::size_t>(n));
    // The part before the line break is the copy to be deleted, the part after it the kept one.
    made[0] = both.substr(0, both.find('\n'));
    made[1] = both.substr(both.find('\n') + 1);
    EXPECT_FALSE(fs::exists(made[0])) << made[0];
    EXPECT_FALSE(fs::exists(fs::path(made[0]).parent_path())) << "its folder goes too";
    EXPECT_TRUE(fs::exists(made[1])) << "the kept copy stays";
}

TEST(qdFuncsFiles, Exe32BitTest) {
    TempDir tmp("qdfiles");
    // Builds the smallest file that looks like a Windows program: MZ at the start, the offset of
    // the PE header at 0x3C, and there the signature and the machine word. The rest is zero bytes.
    auto pe = [](std::uint32_t offset, std::uint16_t machine, std::size_t total) {
        std::string d(total, '\0');
        d[0] = 'M';
        d[1] = 'Z';
        // Least significant byte first: offset 0x80 is stored as 80 00 00 00.
        for (int i = 0; i < 4; ++i) d[0x3C + i] = static_cast<char>((offset >> (8 * i)) & 0xFF);
        // Signature and machine need 4 + 2 bytes; if they do not fit, the file is left without a
        // header.
        if (offset + 6 <= total) {
            d.replace(offset, 4, std::string("PE\0\0", 4));
            d[offset + 4] = static_cast<char>(machine & 0xFF);
            d[offset + 5] = static_cast<char>(machine >> 8);
        }
        return d;
    };
    // Split after \x7F because the E of ELF is a hex digit and would be taken into the escape. The
    // fifth byte is the class, 1 for 32 bits and 2 for 64.
    std::string elf32 = "\x7F"
                        "ELF"
                        "\x01\x01\x01";
    std::string elf64 = "\x7F"
                        "ELF"
                        "\x02\x01\x01";
    struct Row {
        const char* name;
        std::string content;
        // The limit rows turn on the 6 header bytes: 32762 + 6 is exactly 32768, the last position
        // read, while 32764 + 6 goes two bytes beyond and the machine word is lost.
        bool is32;
    } rows[] = {
        {"x86", pe(0x80, 0x014C, 1024), true},
        {"x64", pe(0x80, 0x8664, 1024), false},
        {"header beyond the first 32768 bytes", pe(40000, 0x014C, 50000), false},
        {"header at the very end of what is read", pe(32762, 0x014C, 40000), true},
        {"header cut off", pe(32764, 0x014C, 40000), false},
        {"PE without zero bytes",
         [&] {
             std::string d = pe(0x80, 0x014C, 1024);
             // Offset 0x82 is the first of the two zero bytes after PE, so the signature no longer
             // matches although the machine word does.
             d[0x82] = 'X';
             return d;
         }(),
         false},
        {"text", "Hallo Welt, das ist kein Programm.", false},
        {"empty", "", false},
        {"ELF 32", elf32 + std::string(64, '\0'), true},
        {"ELF 64", elf64 + std::string(64, '\0'), false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string file = tmp / "prog";
        WriteFile(file, r.content);
        EXPECT_EQ(IsExe32Bit(file), r.is32);
        // The 64-bit answer is simply the opposite of the 32-bit one, so text, an empty file and
        // the missing file below count as 64-bit too.
        EXPECT_EQ(IsExe64Bit(file), !r.is32);
    }
    EXPECT_FALSE(IsExe32Bit(tmp / "missing"));
    EXPECT_TRUE(IsExe64Bit(tmp / "missing"));
    EXPECT_EQ(IsExe32Bit(), sizeof(void*) == 4); // the test program itself
    EXPECT_FALSE(IsLibraryModule());
}

TEST(qdFuncsFiles, CollectFilesByMasks) {
    TempDir tmp("qdfiles");
    // Each file is as long as its name, so the expected total can be worked out from the names
    // alone.
    for (const char* name : {"a.txt", "b.TXT", "c.log", ".hidden.txt", "daten.csv", "abc.txt"})
        WriteFile(tmp / name, std::string(std::strlen(name), 'x'));
    // Fits *.txt by name, but folders must not show up in the list.
    fs::create_directory(tmp / "ordner.txt");
    const std::string p = tmp.Path() + "/";
    struct Row {
        // Masks are separated by semicolons; blanks around them and empty ones are ignored, and an
        // empty list finds nothing. Upper and lower case match alike, a question mark stands for
        // one character, and exclusion wins over inclusion.
        std::string include, exclude;
        std::vector<std::string> files;
    } rows[] = {
        {"*.txt", "", {p + ".hidden.txt", p + "a.txt", p + "abc.txt", p + "b.TXT"}},
        {" *.log ; ;*.csv", "", {p + "c.log", p + "daten.csv"}},
        {"*.txt;a*", "", {p + ".hidden.txt", p + "a.txt", p + "abc.txt", p + "b.TXT"}}, // each file once
        {"*.*", "*.txt;*.log", {p + "daten.csv"}},
        {"a?c.*", "", {p + "abc.txt"}},
        {"", "", {}},
        {"*.none", "", {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.include + " / " + r.exclude);
        // An old entry that has to vanish: the list is replaced, not extended.
        std::vector<std::string> list{"stale"};
        const std::int64_t total = CollectFiles(tmp.Path(), r.include, r.exclude, list);
        EXPECT_EQ(list, r.files);
        std::int64_t expected = 0;
        for (const auto& f : r.files) expected += static_cast<std::int64_t>(fs::path(f).filename().string().size());
        EXPECT_EQ(total, expected);
    }
    std::vector<std::string> list{"stale"};
    // A missing folder gives 0 and an emptied list rather than an error.
    EXPECT_EQ(CollectFiles(tmp / "missing", "*.*", "", list), 0);
    EXPECT_TRUE(list.empty());
}

TEST(qdFuncsFiles, FoldersComeFromThePlatform) {
    TempDir tmp("qdfiles");
    THLFakeFolders fake;
    fake.FDocuments = tmp / "Dokumente";
    fake.FDesktop = "/home/u/Schreibtisch";
    fake.FRoamingAppData = "/home/u/.config";
    // The trash lies below this folder, so the deletions further down stay inside the test's
    // folder and do not reach the user's own trash.
    fake.FLocalAppData = tmp / "share";
    fake.FTemp = "/var/tmp";
    fake.FProgramFile = "/opt/hl/bin/horasync";
    THLScopedFolders scope(fake);
    EXPECT_EQ(GetMyDocumentsDir(), tmp / "Dokumente");
    EXPECT_EQ(GetDesktopDir(), "/home/u/Schreibtisch");
    EXPECT_EQ(GetAppDataDir(), "/home/u/.config");
    EXPECT_EQ(GetLocalAppDataDir(), tmp / "share");
    // The slash is added, although the platform gave the folder without one.
    EXPECT_EQ(GetTempDir(), "/var/tmp/");
    EXPECT_EQ(GetProgramFileName(), "/opt/hl/bin/horasync");
    EXPECT_EQ(GetLongPathText("/Opt/Mixed Case"), "/Opt/Mixed Case");
    // The documents folder plus the bare file name of the program; the call also creates the
    // folder, as the next check shows.
    EXPECT_EQ(GetAppDocumentsDir(), tmp / "Dokumente/horasync");
    EXPECT_TRUE(IsDirectory(tmp / "Dokumente/horasync"));

    // Deleting to the trash moves the file into the trash of the data home and records where it was.
    WriteFile(tmp / "Brief 1.txt", "x");
    ASSERT_TRUE(DeleteToRecycleBin(tmp / "Brief 1.txt"));
    EXPECT_FALSE(fs::exists(tmp / "Brief 1.txt"));
    EXPECT_TRUE(fs::exists(tmp / "share/Trash/files/Brief 1.txt"));
    const std::string info = ReadFile(tmp / "share/Trash/info/Brief 1.txt.trashinfo");
    // Only the beginning is compared because the deletion date changes from run to run. The path
    // is percent-encoded, so the blank appears as %20.
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=" + tmp.Path() + "/Brief%201.txt\nDeletionDate=", 0), 0u);
    // A second file of the same name gets a name of its own.
    WriteFile(tmp / "Brief 1.txt", "y");
    ASSERT_TRUE(DeleteToRecycleBin(tmp / "Brief 1.txt"));
    // The second file gets .2 after its whole name, and the first one in the trash is not
    // overwritten.
    EXPECT_EQ(ReadFile(tmp / "share/Trash/files/Brief 1.txt.2"), "y");
    fs::create_directory(tmp / "Ordner");
    // A folder can be deleted as well, and its trailing slash does not end up in the name.
    EXPECT_TRUE(DeleteToRecycleBin(tmp / "Ordner/"));
    EXPECT_TRUE(fs::is_directory(tmp / "share/Trash/files/Ordner"));
    EXPECT_FALSE(DeleteToRecycleBin(tmp / "missing"));
    EXPECT_NE(GetVolumeSerial(tmp.Path()), 0u);
    // A path that does not exist yet still gets the number of the file system it would lie on.
    EXPECT_EQ(GetVolumeSerial(tmp / "missing/below"), GetVolumeSerial(tmp.Path()));
}
