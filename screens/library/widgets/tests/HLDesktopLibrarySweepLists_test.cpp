// labels: ui sqlite
// The sweep through the list windows with the library installed on the fixture database (HLDesktopLibrarySweep.h):
// each list made as a window makes it, read, and every enabled entry of its toolbars and context menu triggered on
// its first record row. One row per list; a helper completing a list's commands adds its row here.
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "screens/clients/widgets/qdHLTreeClients.h"
#include "screens/clients/widgets/qdHLTreeContactList.h"
#include "screens/users/widgets/qdHLTreeWorkgroups.h"

namespace hl::test::library {
namespace {

// The list widget read on the fixture's connection.
template <class TList> std::unique_ptr<QWidget> Read(std::unique_ptr<TList> list, THLADConnection* connection) {
    list->Core().Connection = connection;
    list->Tree().Initialize(0);
    if (!list->Tree().Read()) return nullptr;
    return list;
}

std::unique_ptr<QWidget> Clients(Sweep& s) {
    THLClientsEnvironment env;
    env.Context = s.Context();
    return Read(std::make_unique<TqdHLTreeClients>(env), s.Connection());
}

std::unique_ptr<QWidget> Contacts(Sweep& s) {
    THLClientsEnvironment env;
    env.Context = s.Context();
    return Read(std::make_unique<TqdHLTreeContactList>(env), s.Connection());
}

std::unique_ptr<QWidget> Workgroups(Sweep& s) {
    // the list connects its dialogs itself, as the library installs them
    return Read(std::make_unique<TqdHLTreeWorkgroups>(s.Context()), s.Connection());
}

const std::vector<TSweepRow>& Lists() {
    static const std::vector<TSweepRow> rows = {
        {"Kunden", "", Clients},
        {"Kontakte", "", Contacts},
        {"Arbeitsgruppen", "", Workgroups},
    };
    return rows;
}
const TSwept kListsSwept(&Lists);

class SweepLists : public Sweep {
protected:
    void SetUp() override {
        Sweep::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        WriteSystem([](TSysConfiguration& s) { s.ModuleActiveClients = true; });
        WriteWorkgroups(hlwmOff);
        AddRecords();
    }
};

TEST_P(SweepLists, EveryEnabledEntryShowsAnEffect) {
    for (const TSweepRow& row : Lists()) SweepRow(row);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SweepLists, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
