// labels: sqlite
// The client categories of a client, deleting a category with its assignments, and adding text phrases.
#include "funcs/HLFuncsCategories.h"

#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDialogs.h"

namespace hl::test::categories {

using patchlevel::Id;

class Categories : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        test::TDataBuilder data(C());
        const struct {
            std::string Nr;
            const char* Name;
            bool Deleted;
        } categories[] = {{Id(1), "Beta", false}, {Id(2), "Alpha", false}, {Id(3), "Gelöscht", true}};
        for (const auto& k : categories)
            data.Row("clientcategory", "clientcategory_nr")
                .Key(k.Nr)
                .Set({{"categoryname", k.Name},
                      {"storniert", k.Deleted ? Variant::FromDateTime(Now()) : Variant::Null()}})
                .Insert();
        data.Row("clientclientcategory", "clientclientcategory_nr")
            .Key(Id(10))
            .Set({{"client_nr", Id(50)}, {"clientcategory_nr", Id(1)}})
            .Insert();
        HLSetDialogInteraction(fDialogs);
    }
    void TearDown() override {
        HLSetDialogInteraction(nullptr);
        patchlevel::PatchlevelDatabase::TearDown();
    }
    int Assignments(bool deleted) {
        return Count(std::string("select count(*) from clientclientcategory where client_nr = :c and storniert is ") +
                         (deleted ? "not null" : "null"),
                     THLDBParams::Texts({{"c", Id(50)}}));
    }
    std::shared_ptr<TRecordingHeadlessDialogs> fDialogs = std::make_shared<TRecordingHeadlessDialogs>();
};

TEST_P(Categories, TheClientsAssignmentsAreReadAndSaved) {
    const struct {
        const char* name;
        std::string client;
        bool onlyChecked;
        std::vector<std::string> captions;
        std::vector<bool> checked;
    } rows[] = {
        {"no client", "", false, {"Alpha", "Beta"}, {false, false}},
        {"the client's", Id(50), false, {"Alpha", "Beta"}, {false, true}},
        {"only checked", Id(50), true, {"Beta"}, {true}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto list = HLClientCategoriesRead(*C(), row.client, row.onlyChecked);
        std::vector<std::string> captions;
        std::vector<bool> checked;
        for (const auto& r : list) {
            captions.push_back(r.Caption);
            checked.push_back(r.Checked);
            EXPECT_EQ(r.Id, UpperCase(r.Id));
        }
        EXPECT_EQ(captions, row.captions);
        EXPECT_EQ(checked, row.checked);
    }

    auto list = HLClientCategoriesRead(*C(), Id(50), false);
    list[0].Checked = true;  // Alpha: a new assignment
    list[1].Checked = false; // Beta: deleted
    HLSaveClientCategories(*C(), list, Id(50));
    EXPECT_EQ(Assignments(false), 1);
    EXPECT_EQ(Assignments(true), 1);
    list[1].Checked = true; // Beta restored, no second row
    HLSaveClientCategories(*C(), list, Id(50));
    HLSaveClientCategories(*C(), list, Id(50));
    EXPECT_EQ(Assignments(false), 2);
    EXPECT_EQ(Assignments(true), 0);
    HLSaveClientCategories(*C(), {}, ""); // nothing without a client
}

TEST_P(Categories, DeletingACategoryDeletesItsAssignmentsAfterTheQuestion) {
    fDialogs->Answer = HLDialogIdNo;
    EXPECT_FALSE(HLDeleteClientCategory(nullptr, *C(), Id(1), true));
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0].Text, "Wollen Sie die Kundenkategorie \"Beta\" wirklich löschen?");
    EXPECT_EQ(Assignments(true), 0);
    fDialogs->Answer = HLDialogIdYes;
    EXPECT_TRUE(HLDeleteClientCategory(nullptr, *C(), Id(1), true));
    EXPECT_EQ(Assignments(true), 1);
    EXPECT_TRUE(HLDeleteClientCategory(nullptr, *C(), Id(2), false));
    EXPECT_EQ(fDialogs->Shown.size(), 2u) << "no question when not asked";
    EXPECT_TRUE(HLClientCategoriesRead(*C(), "", false).empty());
}

TEST_P(Categories, APhraseIsAddedOncePerGroup) {
    THLUserContext user;
    user.UserNr = Id(7);
    const struct {
        const char* name;
        const char* text;
        int group;
        bool added;
    } rows[] = {
        {"new", "  Guten Tag\r\n \r\n", 1, true},
        {"same text", "Guten Tag", 1, false},
        {"other group", "Guten Tag", 2, true},
        {"empty", " \r\n", 1, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string nr = HLAddTextphrase(*C(), user, row.text, row.group, true);
        EXPECT_EQ(!nr.empty(), row.added);
        if (!nr.empty()) {
            auto q = HLDBOpenSql(C(),
                                 "select textphrase, isglobal, active, groupid, creator_nr from textphrases where "
                                 "textphrase_nr = :nr",
                                 THLDBParams::Texts({{"nr", nr}}));
            EXPECT_EQ(q->Fields(0).AsString(), "Guten Tag");
            EXPECT_EQ(q->Fields(1).AsInteger(), 1);
            EXPECT_EQ(q->Fields(2).AsInteger(), 1);
            EXPECT_EQ(q->Fields(3).AsInteger(), row.group);
            EXPECT_EQ(q->Fields(4).AsString(), Id(7));
        }
    }
    EXPECT_EQ(Count("select count(*) from textphrases"), 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Categories, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::categories
