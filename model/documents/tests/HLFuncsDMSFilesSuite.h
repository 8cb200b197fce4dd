#pragma once
// Opening, editing and moving the files of documents on a database at the program's level, with the shell, the
// editing program and the trash replaced by recorders.
#include "model/documents/tests/HLFuncsDMSFilesFixture.h"

#include "core/qdHLDialogsExt.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace hl::test::dmsfiles {

// The copy to view is private: in a folder only the user may enter, readable by the user alone, under the stored
// name; a file of that name that someone put into the shared temporary folder is neither used nor changed.
TEST_P(DocumentFiles, ViewingAStoredDocumentLeavesAReadOnlyCopy) {
    const std::string nr = Add(MakeFile("in/brief.txt", "Inhalt"), dtDatabase);
    ASSERT_FALSE(nr.empty());
    WriteFile(fFolders.FTemp + "/brief.txt", "fremd");
    ASSERT_TRUE(OpenDocument(Ctx(), nr, false, false));
    ASSERT_EQ(fShell.FOpened.size(), 1u);
    const std::string copy = fShell.FOpened[0];
    EXPECT_EQ(Read(copy), "Inhalt");
    EXPECT_EQ(fs::status(copy).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(fs::path(copy).filename(), "brief.txt");
    EXPECT_EQ(fs::status(copy).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    EXPECT_EQ(fs::status(fs::path(copy).parent_path()).permissions(), fs::perms::owner_all);
    EXPECT_EQ(Read(fFolders.FTemp + "/brief.txt"), "fremd");
    ASSERT_TRUE(OpenDocument(Ctx(), nr, false, false));
    ASSERT_EQ(fShell.FOpened.size(), 2u);
    EXPECT_NE(fShell.FOpened[1], copy) << "each view gets a copy of its own";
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
    EXPECT_TRUE(fs::exists(Edited.back())) << "kept: the program may have handed it on";
}

// The editing program (here a script) gets the copy as its only argument and is waited for. One that saves and ends
// has the change stored and its copy removed; one that hands the file on and returns at once leaves its copy in
// place and watched, and a later save is stored from there.
TEST_P(DocumentFiles, EditingWaitsForTheProgramOrWatchesItsCopy) {
    const std::string nr = Add(MakeFile("in/plan.txt", "alt"), dtDatabase);
    const std::string args = *fDir / "args";
    auto script = [&](const std::string& name, const std::string& body) {
        const std::string path = MakeFile(name, "#!/bin/sh\nprintf '%s|' \"$@\" > '" + args + "'\n" + body);
        fs::permissions(path, fs::perms::owner_all);
        return path;
    };
    THLDocumentFileContext ctx = Ctx();
    ctx.Editor = HLRunDocumentEditor;
    const std::size_t watched = HLEditedDocumentCopies().size(); // copies of earlier tests whose folders are gone
    ctx.EditorProgram = script("bin/editor", "sleep 0.3\nprintf 'neu' > \"$1\"\ntouch -d '2026-03-05 12:00' \"$1\"\n");
    ASSERT_TRUE(OpenDocument(ctx, nr, true, false));
    const std::string first = Read(args);
    ASSERT_EQ(std::count(first.begin(), first.end(), '|'), 1) << first;
    EXPECT_FALSE(fs::exists(first.substr(0, first.size() - 1))) << "the program ended after saving";
    EXPECT_EQ(Doc(nr, "filesize"), "3");
    EXPECT_EQ(HLEditedDocumentCopies().size(), watched);

    ctx.EditorProgram = script("bin/launcher", "exit 0\n");
    ASSERT_TRUE(OpenDocument(ctx, nr, true, false));
    ASSERT_EQ(HLEditedDocumentCopies().size(), watched + 1);
    const std::string copy = HLEditedDocumentCopies().back().Path;
    EXPECT_EQ(Read(args), copy + "|");
    EXPECT_EQ(Read(copy), "neu");
    EXPECT_EQ(HLStoreEditedDocumentCopies(ctx), 0) << "nothing changed yet";
    WriteFile(copy, "später geändert");
    SetFileDateTime(copy, EncodeDate(2026, 3, 6) + 0.5);
    EXPECT_EQ(HLStoreEditedDocumentCopies(ctx), 1);
    EXPECT_EQ(Doc(nr, "filesize"), std::to_string(std::string("später geändert").size()));
    EXPECT_EQ(HLStoreEditedDocumentCopies(ctx), 0) << "stored once";
    fs::remove(copy);
    EXPECT_EQ(HLStoreEditedDocumentCopies(ctx), 0);
    EXPECT_TRUE(HLEditedDocumentCopies().empty());

    // A copy whose document was stored meanwhile from elsewhere, or checked in: the user decides.
    const struct {
        const char* Change;
        int Answer;
        int Stored;
    } conflicts[] = {{"update documents set filedate = :now where document_nr = :d", mrNo, 0},
                     {"update documents set checkedoutby_nr = null where document_nr = :d", mrYes, 1}};
    for (const auto& c : conflicts) {
        ASSERT_TRUE(OpenDocument(ctx, nr, true, false));
        const std::string kept = HLEditedDocumentCopies().back().Path;
        THLDBParams key;
        key.Add("d", Variant(nr));
        Exec(c.Change, key);
        WriteFile(kept, c.Change);
        SetFileDateTime(kept, EncodeDate(2026, 3, 7) + 0.5);
        auto answers = std::make_shared<TScriptedDialogs>(c.Answer);
        HLSetDialogInteraction(answers);
        EXPECT_EQ(HLStoreEditedDocumentCopies(ctx), c.Stored) << c.Change;
        ASSERT_EQ(answers->Captions.size(), 1u) << c.Change;
        EXPECT_EQ(HLEditedDocumentCopies().size(), static_cast<std::size_t>(c.Stored)) << "declined: forgotten";
        HLSetDialogInteraction(nullptr);
        if (c.Stored) {
            EXPECT_EQ(Doc(nr, "filesize"), std::to_string(std::string(c.Change).size()));
        }
        fs::remove(kept);
        HLStoreEditedDocumentCopies(ctx);
        Exec("update documents set checkedoutby_nr = :me where document_nr = :d", [&] {
            THLDBParams p;
            p.Add("d", Variant(nr));
            p.Add("me", Variant(fMe.UserNr));
            return p;
        }());
    }

    ctx.EditorProgram = *fDir / "bin/none";
    EXPECT_FALSE(OpenDocument(ctx, nr, true, false)) << "a program that cannot start";
}

// "Öffnen mit" offers the programs registered for the file's type by name and starts the chosen one with the file.
TEST_P(DocumentFiles, OpenWithOffersTheRegisteredProgramsAndStartsTheChosenOne) {
    const std::string nr = Add(MakeFile("in/notiz.txt", "Inhalt"), dtDatabase);
    const std::string args = *fDir / "args";
    const std::string viewer = MakeFile("bin/viewer", "#!/bin/sh\nprintf '%s|' \"$@\" > '" + args + ".tmp'\nmv '" +
                                                          args + ".tmp' '" + args + "'\n");
    fs::permissions(viewer, fs::perms::owner_all);
    const std::string data = *fDir / "xdg";
    MakeFile("xdg/mime/globs2", "50:text/plain:*.txt\n");
    MakeFile("xdg/applications/mimeinfo.cache", "[MIME Cache]\ntext/plain=notes.desktop;viewer.desktop;\n");
    MakeFile("xdg/applications/notes.desktop", "[Desktop Entry]\nName=Notizen\nExec=notes %f\n");
    MakeFile("xdg/applications/viewer.desktop", "[Desktop Entry]\nName=Betrachter\nExec=" + viewer + " --view %f\n");
    const ScopedEnv dataHome("XDG_DATA_HOME", data);
    const ScopedEnv dataDirs("XDG_DATA_DIRS", *fDir / "none");
    const ScopedEnv configHome("XDG_CONFIG_HOME", *fDir / "none");
    const ScopedEnv configDirs("XDG_CONFIG_DIRS", *fDir / "none");
    THLDocumentFileContext ctx = Ctx();
    ctx.Editor = HLRunDocumentEditor;
    HLSetDialogInteraction(std::make_shared<TScriptedDialogs>(HLDialogIdFirstCustom + 1)); // "Betrachter"
    ASSERT_TRUE(OpenDocument(ctx, nr, false, true));
    for (int i = 0; i < 400 && !fs::exists(args); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::string got = Read(args);
    EXPECT_EQ(got.substr(0, 7), "--view|");
    EXPECT_NE(got.find("notiz.txt|"), std::string::npos) << got;
    EXPECT_TRUE(fShell.FOpened.empty());
    HLSetDialogInteraction(std::make_shared<TScriptedDialogs>(HLDialogIdFirstCustom + 2)); // "Abbrechen"
    EXPECT_FALSE(OpenDocument(ctx, nr, false, true));
    HLSetDialogInteraction(fDialogs);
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
    const std::string target = Sys().DMSServerPath + "/angebot.txt";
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

// Names "..", ".. " and "." name no folder above the store: each stands as "_". A stored file name that names no
// file of its own is refused with a message before anything is made.
TEST_P(DocumentFiles, MovingIntoTheProjectFolderStaysInsideTheStore) {
    TDataBuilder data(C());
    data.Client().Key(Id(12)).Name("..").Insert();
    data.Project(Id(12)).Key(Id(23)).Main().Name("..").Insert();
    data.Project(Id(12)).Key(Id(24)).Parent(Id(23)).Name(".. ").Insert();
    data.Task(Id(24)).Key(Id(31)).Text(".").Insert();
    Commit();
    const std::string nr = AddDocumentFromFile(MakeFile("in/notiz.txt", "Notiz"), "", Id(12), Id(24), Id(31), "", "",
                                               dtDatabase, nullptr, "", "", C());
    ASSERT_FALSE(nr.empty());
    ASSERT_TRUE(MoveDocumentToProjectFolder(Ctx(), nr));
    const std::string target = Sys().DMSServerPathHierarchie + "/_/_/_/_/notiz.txt";
    EXPECT_EQ(Read(target), "Notiz");
    EXPECT_EQ(fs::path(Doc(nr, "filename")), fs::path(target));
    for (const fs::path& outside :
         {fs::path(fDir->Path()) / "notiz.txt", fs::path(fDir->Path()).parent_path() / "notiz.txt"})
        EXPECT_FALSE(fs::exists(outside)) << outside;

    for (const std::string stored : {"/irgendwo/..", "/irgendwo/."}) {
        const std::string other = Add(MakeFile("in/brief.txt", "Brief"), dtDatabase);
        Exec("update documents set filename = :f where document_nr = :d",
             THLDBParams::Texts({{"f", stored}, {"d", other}}));
        Commit();
        fDialogs->Captions.clear();
        fDialogs->Texts.clear();
        EXPECT_FALSE(MoveDocumentToCentralFolder(Ctx(), other)) << stored;
        ASSERT_EQ(fDialogs->Texts.size(), 1u) << stored;
        EXPECT_NE((fDialogs->Captions[0] + fDialogs->Texts[0]).find("liegt außerhalb der Ablage"), std::string::npos)
            << fDialogs->Captions[0] << fDialogs->Texts[0];
        EXPECT_EQ(Doc(other, "filename"), stored) << "the record stays";
        EXPECT_EQ(Doc(other, "type"), std::to_string(dtDatabase));
    }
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

// A stored file that a synchronisation left with a message head in front loses the head up to the first empty line
// and keeps the rest, with its size and change stamps; a file without such a head, a head without an empty line and
// a linked file stay as they are.
TEST_P(DocumentFiles, RepairingASyncedFileCutsTheMessageHead) {
    const struct {
        const char *Name, *Stored, *After;
        bool Repaired;
    } cases[] = {
        {"head", "--b1\r\nContent-Type: application/pdf\r\n\r\n%PDF-1.4\r\n\r\nRest", "%PDF-1.4\r\n\r\nRest", true},
        {"clean", "%PDF-1.4 --\r\n\r\n", "%PDF-1.4 --\r\n\r\n", false},
        {"no blank line", "--b1\r\nContent-Type: image/jpeg\r\n", "--b1\r\nContent-Type: image/jpeg\r\n", false},
        // a script or a text that begins with a dash line keeps its first part
        {"sql script", "-- the set-up\r\nselect 1;\r\n\r\nselect 2;", "-- the set-up\r\nselect 1;\r\n\r\nselect 2;",
         false},
        {"dash line", "----------\r\nNote: x\r\n\r\nRest", "----------\r\nNote: x\r\n\r\nRest", false},
        {"no content header", "--b1\r\nX-Note: y\r\n\r\nRest", "--b1\r\nX-Note: y\r\n\r\nRest", false},
        {"head of two headers", "--b1\r\nContent-Type: text/plain\r\nContent-Transfer-Encoding: 8bit\r\n\r\nText",
         "Text", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string nr = Add(MakeFile(std::string("in/") + c.Name + ".pdf", c.Stored), dtDatabase);
        ASSERT_FALSE(nr.empty());
        Exec("update documents set lastchange = null, lastchangeby_nr = null where document_nr = :d",
             THLDBParams::Texts({{"d", nr}}));
        EXPECT_EQ(HLRepairSyncedDocumentFile(Ctx(), nr), c.Repaired);
        const std::string copy = SaveDocumentToFile(nr, std::string(*fDir / "out.pdf"), false, nullptr, C());
        EXPECT_EQ(Read(copy), c.After);
        EXPECT_EQ(Doc(nr, "filesize"), std::to_string(std::string(c.After).size()));
        EXPECT_EQ(Doc(nr, "lastchangeby_nr"), c.Repaired ? kMe : "<null>");
        EXPECT_EQ(Doc(nr, "lastchange") != "<null>", c.Repaired);
    }
    const std::string linked = Add(MakeFile("elsewhere/sync.pdf", "--b1\r\n\r\nx"), dtLink);
    EXPECT_FALSE(HLRepairSyncedDocumentFile(Ctx(), linked));
    EXPECT_EQ(Read(*fDir / "elsewhere/sync.pdf"), "--b1\r\n\r\nx");
}

} // namespace hl::test::dmsfiles
