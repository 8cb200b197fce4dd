// labels: ui sqlite
// The columns of the lists on the pages of the project, client and user dialogs for a user who lacks the rights that
// gate columns (prices, time sums, estimates, team totals, activities, price tables, calls, the booking archive),
// with the library installed on the fixture database (HLDesktopLibrarySweep.h): no column his rights hide is shown,
// offered or filled, every column's menu opens and the hand shows where a click acts.
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "screens/clients/widgets/FormClientEdit.h"
#include "screens/projects/widgets/HLProjectDialogForm.h"

namespace hl::test::library {
namespace {

const char* const kWithheld[] = {hlrights::PricesVisible,  hlrights::TimeSumsVisible,   hlrights::ViewEstimates,
                                 hlrights::ViewTeamTotals, hlrights::ViewActivities,    hlrights::ViewPricetables,
                                 hlrights::ViewCalls,      hlrights::ViewBookingArchive};

// Anna without the administrator's flag and without the rights that gate columns.
class SweepWithheldRights : public SweepOnRecords {
protected:
    void BeforeInstall() override {
        fMe.Admin = false;
        for (const char* right : kWithheld) fMe.Rights.erase(right);
    }
    // The columns of every list on each page of the window.
    void CheckPages(QWidget& window, std::initializer_list<const char*> pages, const std::string& name) {
        window.resize(1100, 600);
        window.show();
        for (const char* caption : pages) {
            SCOPED_TRACE(caption);
            QWidget* page = ShowPage(window, caption);
            ASSERT_NE(page, nullptr) << caption;
            QCoreApplication::processEvents();
            int lists = 0;
            for (TqdHLCustomTree* tree : page->findChildren<TqdHLCustomTree*>()) {
                if (!tree->isVisible()) continue;
                ++lists;
                const std::string key = FirstRowKey(*tree);
                if (!key.empty()) FocusRow(*tree, key);
                CheckColumns(name + "|" + caption, *tree);
            }
            EXPECT_GT(lists, 0) << caption << " shows no list";
        }
    }
    // Whether the list of the page holds a column of the caption the user may see.
    static bool Allowed(QWidget& page, const std::string& caption) {
        for (TqdHLCustomTree* tree : page.findChildren<TqdHLCustomTree*>()) {
            const TqdHLListCore& core = tree->List();
            for (std::size_t i = 0; i < core.Columns().size(); ++i)
                if (core.Columns()[i].Caption == caption && core.ColumnAllowed(static_cast<int>(i))) return true;
        }
        return false;
    }
};

TEST_P(SweepWithheldRights, NoListShowsOffersOrFillsAColumnTheRightsHide) {
    ASSERT_FALSE(Context()->User.HasRight(hlrights::PricesVisible)) << "the context answers from the user's rights";
    ASSERT_TRUE(Context()->User.HasRight(hlrights::ViewUsers));
    {
        std::unique_ptr<TfrmProjectEdit> project = OpenProjectDialog(true);
        ASSERT_TRUE(project);
        CheckPages(*project,
                   {"Zeiten", "Unterprojekte", "Mitarbeiter", "Aufgaben", "Leistungen", "Rechnungen", "Angebote"},
                   "Projekt");
        // the amounts of the invoices and the quotes, the booked and the estimated time of the sub-projects
        for (const auto& [page, caption] :
             std::vector<std::pair<const char*, const char*>>{{"Rechnungen", "Gesamt"},
                                                              {"Rechnungen", "Restbetrag"},
                                                              {"Angebote", "Betrag (netto)"},
                                                              {"Unterprojekte", "Geschätzt"},
                                                              {"Unterprojekte", "Zeitverbr. %"},
                                                              {"Zeiten", "Preis"}}) {
            QWidget* shown = ShowPage(*project, page);
            ASSERT_NE(shown, nullptr) << page;
            EXPECT_FALSE(Allowed(*shown, caption)) << page << ": " << caption;
        }
    }
    {
        std::unique_ptr<TfrmClientEdit> client = OpenClientDialog();
        ASSERT_TRUE(client);
        CheckPages(*client, {"Projekte", "Zeiten", "Rechnungen", "Angebote"}, "Kunde");
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SweepWithheldRights, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
