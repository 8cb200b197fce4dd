// labels: ui sqlite
// The history list as the project and client dialogs show it, with the library installed: the print takes the
// entries the list shows under each visibility mode and nothing it hides, and "Uhrzeit anzeigen" / "Ort anzeigen"
// start from the user's settings and are kept there for the next list.
#include "screens/library/widgets/tests/HLDesktopLibraryFixture.h"

#include "core/qdFuncsMemIni.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/engine/HLRPRender.h"
#include "screens/history/widgets/qdHLHistoryList.h"
#include "ui/components/HLFuncsToolbar.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

#include <gtest/gtest.h>

#include <set>

namespace hl::test::library {

namespace {

// The entries of the fixture: Anna's and Bert's on Anna's projects, Bert's on the project he leads.
const char* const kTexts[] = {"Anna mauert", "Bert deckt ab", "Bert plant die Garage"};

struct TOutputs : THLDocumentPrintOutputs {
    bool ReportOptions(THLReportOptions&, const THLDesktopContext*) override { return true; }
    bool PrintDialog(const THLRPPrepared& pages, const THLDocumentPrintInfo&) override {
        Text = pages.PlainText();
        ++Shown;
        return true;
    }
    std::string Text;
    int Shown = 0;
};

class DesktopLibraryHistory : public DesktopLibrary {
protected:
    void SetUp() override {
        DesktopLibrary::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        THLDBParams p;
        p.Add("bert", Variant(Id(2)));
        p.Add("client", Variant(Id(5)));
        p.Add("garage", Variant(Id(23)));
        p.Add("none", Variant(std::string(HLEmptyGuid)));
        Exec("insert into projects (project_nr, parent_project_nr, projectname, state, accountmode, timeaccount, "
             "teamproject, user_nr, client_nr, projecttype_nr, lastchange) values (:garage, :garage, 'Garage', 0, 2, "
             "1, 1, :bert, :client, :none, :now)",
             p);
        const struct {
            int Nr, User, Project;
            const char* Text;
        } entries[] = {{41, 1, 21, kTexts[0]}, {42, 2, 22, kTexts[1]}, {43, 2, 23, kTexts[2]}};
        for (const auto& e : entries) {
            THLDBParams q;
            q.Add("nr", Variant(Id(e.Nr)));
            q.Add("user", Variant(Id(e.User)));
            q.Add("project", Variant(Id(e.Project)));
            q.Add("text", Variant(std::string(e.Text)));
            q.SetDateTime("at", EncodeDateTime(2026, 3, 2, 10, 15, 0));
            Exec("insert into history (history_nr, user_nr, project_nr, text, itemdate, location, lastchange) values "
                 "(:nr, :user, :project, :text, :at, 'Baustelle', :now)",
                 q);
        }
        Commit();
    }
    // The history list of the client, as its dialog opens it, for the user logged in as the programs log him in.
    std::unique_ptr<TqdHLHistoryList> OpenList(const std::string& userNr, TOutputs* outputs = nullptr) {
        fListContext = fStart->ContextPtr(userNr, {.Outputs = outputs});
        auto list = std::make_unique<TqdHLHistoryList>(fListContext->User.Context(), *C());
        list->Context = fListContext;
        list->Core().Store = &fStore;
        list->Tree().Initialize(0);
        list->Definition().Filter.MasterClient_Nr = Id(5);
        list->Definition().Filter.FilterState = hlfshAll;
        list->resize(700, 300);
        list->show();
        return list;
    }
    // The fixture's entries that the text names.
    static std::set<std::string> Shown(const std::string& in) {
        std::set<std::string> shown;
        for (const char* text : kTexts)
            if (in.find(text) != std::string::npos) shown.insert(text);
        return shown;
    }
    static std::string ListText(TqdHLHistoryList& list) {
        std::string all;
        for (const THLTreeNode* node : list.Core().Nodes().All()) all += node->Value(0) + "\n";
        return all;
    }

    TqdMemIniFile fStore;
    std::shared_ptr<const THLDesktopContext> fListContext;
};

} // namespace

// A project leader without the company-wide right prints, under each visibility mode, exactly the entries the list
// shows him: in charge of the projects he leads, the entries of the projects of others stay out of the print too.
TEST_P(DesktopLibraryHistory, ThePrintShowsTheEntriesTheListShowsUnderEachVisibilityMode) {
    HLRPEnsureGuiApplication();
    // Bert, the only member of the rights group "Bauleitung": he sees the history, of his projects' staff too
    AddRightsGroup(122, Id(2), "Bauleitung", {hlrights::ViewHistory, hlrights::ProjectLeaderSeesHistoryOfStaff});
    TOutputs outputs;
    const std::unique_ptr<TqdHLHistoryList> list = OpenList(Id(2), &outputs);
    const struct {
        TqdHLVisibilityMode Mode;
        std::set<std::string> Expected; // empty: whatever the list shows
    } cases[] = {
        {hlvmOwn, {}},
        {hlvmAll, {}},
        {hlvmInChargeOfProject, {kTexts[2]}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        list->Core().SetVisibilitymode(c.Mode);
        ASSERT_TRUE(list->Read());
        const std::set<std::string> listed = Shown(ListText(*list));
        if (!c.Expected.empty()) {
            EXPECT_EQ(listed, c.Expected) << ListText(*list);
        }
        ASSERT_FALSE(listed.empty());
        QAction* print = HLFindToolbutton(list->Tree().Toolbar(), pmchPrint);
        ASSERT_TRUE(print && print->isEnabled());
        const int before = outputs.Shown;
        print->trigger();
        ASSERT_EQ(outputs.Shown, before + 1) << "the print dialog";
        EXPECT_EQ(Shown(outputs.Text), listed) << outputs.Text;
    }
}

// The first list shows the time and the place, as the user's settings have it by default; switching both off in
// the context menu keeps the choice in the settings, and the next list opened starts without them.
TEST_P(DesktopLibraryHistory, TimeAndPlaceComeFromTheUsersSettingsAndAreKeptThere) {
    WriteSettings([&](TConfiguration& s) {
        s.HistoryShowTime = s.HistoryShowLocation = true;
    }); // as the settings read them by default
    std::unique_ptr<TqdHLHistoryList> list = OpenList(Id(1));
    list->Definition().Filter.FilterState = hlfshOwn; // Anna's own entries, without her name behind
    ASSERT_TRUE(list->Read());
    EXPECT_NE(ListText(*list).find("10:15 - Anna mauert (Baustelle)"), std::string::npos) << ListText(*list);
    for (const char* caption : {"&Uhrzeit anzeigen", "Ort anzeigen"}) {
        std::unique_ptr<QMenu> menu(list->Tree().BuildMenu(list->Core().BuildContextMenu(-1), nullptr));
        QAction* item = nullptr;
        for (QAction* a : menu->actions())
            if (a->text().split('\t').front() == caption) item = a;
        ASSERT_TRUE(item) << caption;
        EXPECT_TRUE(item->isChecked()) << caption;
        item->trigger();
    }
    EXPECT_FALSE(fStore.ReadUserParam("Config", "HistoryShowTime", Variant(true)).AsBoolean());
    EXPECT_FALSE(fStore.ReadUserParam("Config", "HistoryShowLocation", Variant(true)).AsBoolean());
    EXPECT_NE(ListText(*list).find("\nAnna mauert\n"), std::string::npos) << ListText(*list);

    list.reset();
    list = OpenList(Id(1));
    list->Definition().Filter.FilterState = hlfshOwn;
    ASSERT_TRUE(list->Read());
    EXPECT_NE(ListText(*list).find("\nAnna mauert\n"), std::string::npos) << "the next list\n" << ListText(*list);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DesktopLibraryHistory, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace hl::test::library
