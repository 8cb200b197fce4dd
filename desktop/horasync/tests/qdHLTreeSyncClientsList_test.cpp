// labels: unit
// The sync-client list's definition on the list core with fixture records: the context menu per focused node and
// rights, the colours, fonts and second texts of the cells, and the columns the available set leaves visible.
#include "desktop/horasync/qdHLTreeSyncClientsList.h"

#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace hl {
namespace {

// Client and run keys share one key space in the tree: either kind can be focused or looked up by
// its key alone.
constexpr char kAnnaClient[] = "{C0000000-0000-0000-0000-000000000001}";
constexpr char kBenClient[] = "{C0000000-0000-0000-0000-000000000002}";
constexpr char kRunBad[] = "{D0000000-0000-0000-0000-000000000002}";
constexpr char kRunOpen[] = "{D0000000-0000-0000-0000-000000000003}";

// Puts the definition on a bare list core and hands it finished records, so the tests need neither
// a widget nor an opened database. Anna's client is active, has an e-mail address and two runs;
// Ben's is inactive and has neither address nor runs. The expected menus, colours and texts follow
// from these differences.
class SyncClientsDefinition : public ::testing::Test {
protected:
    void SetUp() override {
        // The set is read at the moment of each query, so a test changes the rights by assigning
        // fRights, without building the definition again.
        fDefinition.Services.HasRight = [this](const char* right) { return fRights.count(right) > 0; };
        // what the placing window installs
        fDefinition.Services.CreateActivation = [](const std::string&) { return false; };
        fDefinition.Services.EditUser = [](const std::string&) { return false; };
        TSyncClientRec anna;
        anna.SyncClient_Nr = kAnnaClient;
        anna.Lastname = "Arndt";
        anna.Email = "anna@example.org";
        TSyncClientRec run;
        // Kind 2 makes the record a run; the client records keep the default. A run also carries
        // the key of its client.
        run.Kind = 2;
        run.SyncClient_Nr = kAnnaClient;
        run.SyncRun_Nr = kRunBad;
        run.TimeStart = 46000.5;
        run.TimeEnd = 46000.6;
        run.Errors = 2;
        run.AppName = "HL";
        run.AppVersion = "2.1";
        anna.Runs.push_back(run);
        // The list already holds a copy of the first run, so the record can be reused. App name
        // and version stay; an end of 0 stands for a run that has not finished.
        run.SyncRun_Nr = kRunOpen;
        run.TimeEnd = 0;
        run.Errors = 0;
        anna.Runs.push_back(run);
        TSyncClientRec ben;
        ben.SyncClient_Nr = kBenClient;
        ben.IsActive = false;
        fDefinition.Show({anna, ben});
    }
    // Returns the captions in menu order without the separators. With enabledOnly the disabled
    // items are dropped as well, so a test can compare what is shown with what can be used. A node
    // without a menu gives an empty list.
    std::vector<std::string> Menu(bool enabledOnly) const {
        std::vector<std::string> captions;
        const THLMenuItems items = fDefinition.ContextMenu(fCore, -1).value_or(THLMenuItems());
        for (const THLMenuItem& item : items)
            if (!item.IsSeparator() && (!enabledOnly || item.Enabled)) captions.push_back(item.Caption);
        return captions;
    }
    // The result of the search is dereferenced unchecked: the key must belong to a record that
    // SetUp has shown.
    const THLTreeNode& Node(const std::string& key) const { return *fCore.Nodes().Find(key); }

    // The order of these members matters: the list refers to the connection, and the definition
    // refers to the core and the list. Members are built in the order of declaration and destroyed
    // in reverse, so the definition has to come after what it refers to.
    THLADConnection fConnection;
    THLSyncClientList fData{fConnection};
    TqdHLListCore fCore;
    THLSyncClientsDefinition fDefinition{fCore, fData};
    std::set<std::string> fRights;
};

TEST_F(SyncClientsDefinition, TheContextMenuFollowsTheFocusedNodeAndTheRights) {
    // The full menu of a client. It is the same for each client case below, because a missing
    // right or an unsuitable state disables an item and does not hide it.
    const std::vector<std::string> client = {"Neue Synchronisation erstellen",
                                             "Synchronisation löschen",
                                             "Mitarbeiter öffnen",
                                             "Aktivieren",
                                             "Deaktivieren",
                                             "Neuen Aktivierungscode generieren",
                                             "Aktivierungscode löschen",
                                             "Aktivierungsdatei erzeugen",
                                             "E-Mail an Mitarbeiter senden",
                                             "Alle Synchronisationsläufe löschen",
                                             "Alles zuklappen",
                                             "Alles aufklappen"};
    struct Case {
        std::string focus;
        std::set<std::string> rights;
        std::vector<std::string> shown, enabled;
    };
    const std::set<std::string> all = {hlrights::NewSyncClient, hlrights::DeleteSyncClient, hlrights::EditUsers,
                                       hlrights::EditSyncClient};
    // Anna with all four rights still cannot use "Aktivieren", being active, nor "Aktivierungscode
    // löschen", having no code. Ben's case holds one right, so creating, deleting and opening the
    // user are disabled; mail and the removal of runs stay disabled too, as he has neither an
    // address nor runs. "Alles zuklappen" is disabled throughout, since no node is expanded. A run
    // has a shorter menu of its own.
    const Case cases[] = {
        {kAnnaClient, {}, client, {"Alles aufklappen"}},
        {kAnnaClient,
         all,
         client,
         {"Neue Synchronisation erstellen", "Synchronisation löschen", "Mitarbeiter öffnen", "Deaktivieren",
          "Neuen Aktivierungscode generieren", "Aktivierungsdatei erzeugen", "E-Mail an Mitarbeiter senden",
          "Alle Synchronisationsläufe löschen", "Alles aufklappen"}},
        {kBenClient,
         {hlrights::EditSyncClient},
         client,
         {"Aktivieren", "Neuen Aktivierungscode generieren", "Aktivierungsdatei erzeugen", "Alles aufklappen"}},
        {kRunBad,
         all,
         {"Neue Synchronisation erstellen", "Synchronisationslauf löschen", "Alle Synchronisationsläufe löschen",
          "Alles zuklappen", "Alles aufklappen"},
         {"Neue Synchronisation erstellen", "Synchronisationslauf löschen", "Alle Synchronisationsläufe löschen",
          "Alles aufklappen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        fRights = c.rights;
        fCore.SetFocusedKey(c.focus);
        EXPECT_EQ(Menu(false), c.shown);
        EXPECT_EQ(Menu(true), c.enabled);
    }
    // All rights are given back first, so that the shrunken menu can come from ReadOnly and from
    // nothing else.
    fRights = all;
    fCore.SetFocusedKey(kAnnaClient);
    fCore.ReadOnly = true;
    EXPECT_EQ(Menu(true), std::vector<std::string>{"Alles aufklappen"}) << "a read-only list changes nothing";
}

TEST_F(SyncClientsDefinition, CellsShowTheStateOfClientsAndRuns) {
    // Calling value() on a cell without a style throws, so this also demands that each node asked
    // for has one.
    const auto color = [&](const std::string& key, int column) {
        return fDefinition.CellStyle(fCore, Node(key), column).value().FontColor;
    };
    // Ben's inactive client is grey with or without runs, while Anna's active one gets a colour of
    // its own only when runs are shown. The run with errors and the unfinished run differ from
    // each other, so the two states can be told apart.
    struct Case {
        std::string key;
        bool showRuns;
        TColor color;
    } cases[] = {{kBenClient, false, 0x808080}, {kBenClient, true, 0x808080}, {kAnnaClient, false, kHLCellNoColor},
                 {kAnnaClient, true, 0x800000}, {kRunBad, false, 0x0000FF},   {kRunOpen, false, 0x0000CC}};
    // The switch is changed after the records were shown and nothing is shown again: the style
    // must read it when the cell is asked for.
    for (const Case& c : cases) {
        fData.ShowSyncRuns = c.showRuns;
        EXPECT_EQ(color(c.key, 0), c.color) << c.key << c.showRuns;
    }
    EXPECT_TRUE(fDefinition.CellStyle(fCore, Node(kAnnaClient), 3)->FontStyle->Contains(fsBold)) << "Nachname";
    // Here the font style must be unset, which is different from a style that is set but empty.
    EXPECT_FALSE(fDefinition.CellStyle(fCore, Node(kAnnaClient), 2)->FontStyle.has_value());
    // The second text of a client is the number of its runs; a client without runs gets an empty
    // text and not "/ 0".
    EXPECT_EQ(Node(kAnnaClient).StaticText(0), "/ 2");
    EXPECT_EQ(Node(kBenClient).StaticText(0), "");
    // Sent and received records appear even at 0, whereas warnings are left out when there are
    // none.
    EXPECT_EQ(Node(kRunBad).StaticText(0), "HL (v2.1) | Gesendet: 0 | Empfangen: 0 | Fehler: 2");
    // A run is one text across the whole row, while a client needs its separate cells.
    EXPECT_TRUE(fDefinition.SpansRow(Node(kRunOpen)));
    EXPECT_FALSE(fDefinition.SpansRow(Node(kAnnaClient)));
}

TEST_F(SyncClientsDefinition, OnlyTheAvailableColumnsAreVisible) {
    // The set is a bit mask with one bit per column; clearing one bit leaves the others as they
    // are in the default.
    fData.ColumnsAvailable = kHLSyncClientsColumnsDefault & ~HLSyncColumnBit(hlcolscEmail);
    THLTreeColumns columns;
    fDefinition.DeclareColumns(fCore, columns);
    // An unavailable column is still declared, just hidden: ten are declared and eight are
    // visible. Column numbers therefore stay the same whatever set is available.
    ASSERT_EQ(columns.size(), 10u);
    std::vector<std::string> visible;
    for (const THLTreeColumn& c : columns)
        if (c.Visible) visible.push_back(c.Caption);
    EXPECT_EQ(visible, (std::vector<std::string>{"Letzte Synchronisation", "Aktiv", "Pers.Nr.", "Nachname", "Vorname",
                                                 "Benutzername", "Aktivierungscode", "Sync-ID"}));
}

} // namespace
} // namespace hl
