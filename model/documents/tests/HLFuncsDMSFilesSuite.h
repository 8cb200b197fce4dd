#pragma once
// Opening, editing and moving the files of documents on a database at the program's level, with the shell, the
// editing program and the trash replaced by recorders.
#include "model/documents/HLFuncsDMS.h"
#include "model/documents/HLFuncsDMSFiles.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsFiles.h"
#include "data/HLConfigSys.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "funcs/HLFuncsUserContext.h"
#include "platform/HLFolders.h"
#include "tests/support/HLTestDialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace hl::test::dmsfiles {

using patchlevel::Id;
namespace fs = std::filesystem;

const std::string kMe = Id(2), kOther = Id(3), kClient = Id(10), kProject = Id(21);

class DocumentFiles : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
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
        HLSetFolders(&fFolders);
        fSys.DMSServerPath = *fDir / "central";
        fSys.DMSServerPathHierarchie = *fDir / "structure";
        fs::create_directories(fSys.DMSServerPath);
        fOldSys = SysConfiguration;
        SysConfiguration = &fSys;
        for (const auto& [nr, name] : {std::pair{kMe, "Selbst"}, std::pair{kOther, "Kollegin"}}) {
            THLDBParams p;
            p.Add("u", Variant(nr));
            p.Add("n", Variant(std::string(name)));
            Exec("insert into users (user_nr, firstname, lastname) values (:u, :n, 'Test')", p);
        }
        THLDBParams p;
        p.Add("c", Variant(kClient));
        p.Add("p", Variant(kProject));
        Exec("insert into clients (client_nr, clientname) values (:c, 'Kunde')", p);
        Exec("insert into projects (project_nr, parent_project_nr, client_nr, projectname) values (:p, :p, :c, "
             "'Umbau')",
             p);
        Commit();
    }
    void TearDown() override {
        SysConfiguration = fOldSys;
        HLSetFolders(nullptr);
        HLSetDialogInteraction(nullptr);
        PatchlevelDatabase::TearDown();
    }
    THLDocumentFileContext Ctx() {
        THLDocumentFileContext ctx{*C(), fMe, fSys, nullptr, &fShell, {}, "xdg-open", {}};
        ctx.Shell = &fShell;
        ctx.Editor = [this](const std::vector<std::string>& argv, int timeout) {
            Edited.push_back(argv.back());
            EXPECT_EQ(timeout, HLDocumentEditWaitMs);
            if (!NewContent.empty()) {
                WriteFile(argv.back(), NewContent);
                SetFileDateTime(argv.back(), EncodeDate(2026, 3, 5) + 0.5);
            }
            THLProcessResult r;
            r.Started = true;
            r.Finished = true;
            return r;
        };
        ctx.RecycleBin = [this](const std::string& file) {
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
    std::string Add(const std::string& file, THLDocumentType kind) {
        return AddDocumentFromFile(file, "", kClient, kProject, "", "", "", kind, "", "", C());
    }
    std::string Doc(const std::string& nr, const std::string& column) {
        THLDBParams p;
        p.Add("d", Variant(nr));
        return HLDBOpenSQLFieldValue(C(), "select " + column + " from documents where document_nr = :d", p,
                                     std::string(), std::string("<null>"), true);
    }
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
    TSysConfiguration fSys;
    TSysConfiguration* fOldSys = nullptr;
    std::string NewContent;
    std::vector<std::string> Edited, Trashed;
};

TEST_P(DocumentFiles, ViewingAStoredDocumentLeavesAReadOnlyCopy) {
    const std::string nr = Add(MakeFile("in/brief.txt", "Inhalt"), dtDatabase);
    ASSERT_FALSE(nr.empty());
    ASSERT_TRUE(OpenDocument(Ctx(), nr, false, false));
    ASSERT_EQ(fShell.FOpened.size(), 1u);
    const std::string copy = fShell.FOpened[0];
    EXPECT_EQ(Read(copy), "Inhalt");
    EXPECT_EQ(fs::status(copy).permissions() & fs::perms::owner_write, fs::perms::none);
    fShell.FOpenResult = false;
    EXPECT_FALSE(OpenDocument(Ctx(), nr, false, false));
    EXPECT_FALSE(OpenDocument(Ctx(), Id(999), false, false));
}

TEST_P(DocumentFiles, EditingChecksOutAndStoresTheChangedFile) {
    const std::string nr = Add(MakeFile("in/plan.txt", "alt"), dtDatabase);
    NewContent = "neu und länger";
    ASSERT_TRUE(OpenDocument(Ctx(), nr, true, false));
    ASSERT_EQ(Edited.size(), 1u);
    EXPECT_FALSE(fs::exists(Edited[0])) << "the copy is deleted after editing";
    EXPECT_EQ(Doc(nr, "checkedoutby_nr"), kMe);
    EXPECT_EQ(Doc(nr, "filesize"), std::to_string(NewContent.size()));
    const std::string copy = SaveDocumentToFile(nr, std::string(*fDir / "out.txt"), false, nullptr, C());
    EXPECT_EQ(Read(copy), NewContent);
    // Without a change nothing is stored, and still true.
    NewContent.clear();
    const std::string stamp = Doc(nr, "lastchange");
    ASSERT_TRUE(OpenDocument(Ctx(), nr, true, false));
    EXPECT_EQ(Doc(nr, "lastchange"), stamp);
}

TEST_P(DocumentFiles, ADocumentCheckedOutByAnotherUserIsNotEdited) {
    const std::string nr = Add(MakeFile("in/plan.txt", "alt"), dtDatabase);
    THLDBParams p;
    p.Add("d", Variant(nr));
    p.Add("u", Variant(kOther));
    Exec("update documents set state = 2, checkedoutby_nr = :u where document_nr = :d", p);
    EXPECT_FALSE(OpenDocument(Ctx(), nr, true, false));
    EXPECT_TRUE(Edited.empty());
    ASSERT_FALSE(fDialogs->Texts.empty());
    EXPECT_NE(fDialogs->Texts.back().find("Kollegin"), std::string::npos) << fDialogs->Texts.back();
}

TEST_P(DocumentFiles, AMovedCentralFileIsFoundAndItsPathOffered) {
    const std::string original = MakeFile("elsewhere/vertrag.pdf", "pdf");
    const std::string nr = Add(original, dtLink);
    THLDBParams p;
    p.Add("d", Variant(nr));
    Exec("update documents set type = 3 where document_nr = :d", p);
    fs::remove(original);
    const std::string moved = MakeFile("central/vertrag.pdf", "pdf");
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        fShell.FOpened.clear();
        fDialogs = std::make_shared<TScriptedDialogs>(accept ? HLDialogIdYes : HLDialogIdNo);
        HLSetDialogInteraction(fDialogs);
        ASSERT_TRUE(OpenDocument(Ctx(), nr, false, false));
        ASSERT_EQ(fShell.FOpened.size(), 1u);
        EXPECT_EQ(fs::path(fShell.FOpened[0]), fs::path(moved));
        EXPECT_EQ(fs::path(Doc(nr, "filename")), fs::path(accept ? moved : original));
    }
}

TEST_P(DocumentFiles, MovingIntoTheCentralFolderMakesALink) {
    const std::string stored = Add(MakeFile("in/angebot.txt", "Angebot"), dtDatabase);
    ASSERT_TRUE(MoveDocumentToCentralFolder(Ctx(), stored));
    const std::string target = fSys.DMSServerPath + "/angebot.txt";
    EXPECT_EQ(Read(target), "Angebot");
    EXPECT_EQ(fs::path(Doc(stored, "filename")), fs::path(target));
    EXPECT_EQ(Doc(stored, "type"), "3");
    EXPECT_EQ(Doc(stored, "filecontent"), "<null>");

    const std::string linkedFile = MakeFile("elsewhere/notiz.txt", "Notiz");
    const std::string linked = Add(linkedFile, dtLink);
    ASSERT_TRUE(MoveDocumentToProjectFolder(Ctx(), linked));
    EXPECT_EQ(Doc(linked, "type"), "4");
    EXPECT_EQ(Trashed, std::vector<std::string>{linkedFile}) << "the old linked file goes to the trash";

    // A file already at the target: asked, then only the kind changes and nothing is deleted.
    Trashed.clear();
    const std::string there = Add(target, dtLink);
    ASSERT_TRUE(MoveDocumentToCentralFolder(Ctx(), there));
    EXPECT_TRUE(Trashed.empty());
    EXPECT_EQ(Doc(there, "type"), "3");
    EXPECT_EQ(Read(target), "Angebot");
    fDialogs = std::make_shared<TScriptedDialogs>(HLDialogIdNo);
    HLSetDialogInteraction(fDialogs);
    EXPECT_FALSE(MoveDocumentToCentralFolder(Ctx(), there)) << "the overwrite refused";
}

TEST(DocumentTrash, AFileGoesToTheUsersTrashWithItsInfo) {
    TempDir dir("hltrash");
    const std::string data = dir / "data";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    const std::string file = dir / "weg.txt";
    WriteFile(file, "x");
    ASSERT_TRUE(HLMoveFileToTrash(file));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::exists(data + "/Trash/files/weg.txt"));
    EXPECT_TRUE(fs::exists(data + "/Trash/info/weg.txt.trashinfo"));
    WriteFile(file, "y");
    ASSERT_TRUE(HLMoveFileToTrash(file));
    EXPECT_TRUE(fs::exists(data + "/Trash/files/weg.2.txt"));
    EXPECT_FALSE(HLMoveFileToTrash(file));
    unsetenv("XDG_DATA_HOME");
}

} // namespace hl::test::dmsfiles
