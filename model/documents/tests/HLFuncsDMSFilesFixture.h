/*
 * Prepares a database, temporary folders and system settings for each test and hands the file
 * operations a context whose outside effects are recorded instead of carried out. A test typically
 * makes a file, adds it as a document, runs an operation with the context and then compares the
 * record and the files on disk. The replaced editor and trash write into lists of the fixture,
 * which the test reads afterwards. Folders and dialogs are installed process-wide, so tear-down
 * has to take them out again.
 */
#pragma once
// A database at the program's level for the document store's file operations: the acting user, the central and the
// project-structure folder, own folders of the program, and the shell, the editing program and the trash replaced
// by recorders.
#include "model/documents/HLFuncsDMS.h"
#include "model/documents/HLFuncsDMSFiles.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsFiles.h"
#include "data/HLConfigSys.h"
#include "funcs/HLFuncsUserContext.h"
#include "platform/HLFolders.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace hl::test::dmsfiles {

using patchlevel::Id;
namespace fs = std::filesystem;

const std::string kMe = Id(2), kOther = Id(3), kClient = Id(10), kProject = Id(21);

class DocumentFiles : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal failure in the called function only leaves that function, so it has to
        // be asked for here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        C()->HLUserNr = kMe;
        fMe.UserNr = kMe;
        fDialogs = std::make_shared<TScriptedDialogs>(HLDialogIdYes);
        HLSetDialogInteraction(fDialogs);
        fFolders.FProgramFile = *fDir / "program/dmstest";
        fFolders.FLocalAppData = *fDir / "local";
        fFolders.FTemp = *fDir / "tmp";
        fs::create_directories(fFolders.FTemp);
        fs::create_directories(*fDir / "program");
        // The address of a member is installed, which is why TearDown resets it before the fixture
        // goes.
        HLSetFolders(&fFolders);
        fStart = std::make_unique<TProgramStart>(*C());
        fStart->WriteSystemSettings([this](TSysConfiguration& s) {
            s.DMSServerPath = *fDir / "central";
            s.DMSServerPathHierarchie = *fDir / "structure";
        });
        // Sys() can be used only after the program start and the settings above. Only the central
        // folder is made; the structure folder is left for the code under test.
        fs::create_directories(Sys().DMSServerPath);
        TDataBuilder data(C());
        for (const auto& [nr, name] : {std::pair{kMe, "Selbst"}, std::pair{kOther, "Kollegin"}})
            data.User().Key(nr).FirstName(name).LastName("Test").Insert();
        data.Client().Key(kClient).Name("Kunde").Insert();
        data.Project(kClient).Key(kProject).Main().Name("Umbau").Insert();
        Commit();
    }
    // Runs after a skipped set-up too, when fStart is still null and the reset does nothing. The
    // program start was built on the connection, so it goes before the base class is torn down.
    void TearDown() override {
        fStart.reset();
        HLSetFolders(nullptr);
        HLSetDialogInteraction(nullptr);
        PatchlevelDatabase::TearDown();
    }
    // The context refers to members of the fixture and its lambdas capture this, so it must not
    // outlive the test.
    THLDocumentFileContext Ctx() {
        THLDocumentFileContext ctx{*C(), fMe, Sys(), nullptr, &fShell};
        ctx.EditorProgram = "xdg-open";
        ctx.Editor = [this](const std::vector<std::string>& argv, int timeout) {
            // The file is taken to be the last argument, whatever options come before it.
            Edited.push_back(argv.back());
            EXPECT_EQ(timeout, HLDocumentEditWaitMs);
            // An empty NewContent plays an editor that was closed without changes.
            if (!NewContent.empty()) {
                WriteFile(argv.back(), NewContent);
                // An explicit time, noon of the given day, makes the change visible even if the
                // write falls within the clock resolution of the file system. Repeated edits get
                // the same time.
                SetFileDateTime(argv.back(), EncodeDate(2026, 3, 5) + 0.5);
            }
            THLProcessResult r;
            r.Started = true;
            // Plays an editor that ended within the wait; a test of one still running has to
            // replace Editor.
            r.Finished = true;
            return r;
        };
        ctx.RecycleBin = [this](const std::string& file) {
            // The file stays on disk, so tests look at this list, not at whether the file is gone.
            Trashed.push_back(file);
            return true;
        };
        return ctx;
    }
    std::string MakeFile(const std::string& relative, const std::string& bytes) {
        const std::string path = *fDir / relative;
        fs::create_directories(fs::path(path).parent_path());
        WriteFile(path, bytes);
        return path;
    }
    // Title, task, folder and user number are passed empty.
    std::string Add(const std::string& file, THLDocumentType kind) {
        return AddDocumentFromFile(file, "", kClient, kProject, "", "", "", kind, &Sys(), "", "", C());
    }
    // The column name goes into the SQL text as it is, so pass only literals. The fallback
    // "<null>" keeps a missing value apart from an empty string.
    std::string Doc(const std::string& nr, const std::string& column) {
        THLDBParams p;
        p.Add("d", Variant(nr));
        return HLDBOpenSQLFieldValue(C(), "select " + column + " from documents where document_nr = :d", p,
                                     std::string(), std::string("<null>"), true);
    }
    // A missing file reads as an empty string, just like an empty one.
    static std::string Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    THLUserContext fMe;
    std::shared_ptr<TScriptedDialogs> fDialogs;
    THLFakeFolders fFolders;
    THLFakeShellOpen fShell;
    // The system settings the program read.
    static const TSysConfiguration& Sys() { return *SysConfiguration; }
    std::unique_ptr<TProgramStart> fStart;
    std::string NewContent;
    // Both lists grow over all contexts made within one test.
    std::vector<std::string> Edited, Trashed;
};

} // namespace hl::test::dmsfiles
