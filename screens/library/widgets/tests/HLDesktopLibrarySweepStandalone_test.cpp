// labels: ui sqlite
// The sweep (HLDesktopLibrarySweep.h) through the lists that stand in a window of their own, with the library
// installed: the call log of every call, connected as the desktop connects it; the time entries of the client's
// project in the time-entry window that the project items, the invoices and the tasks open; the task list as every
// window places it. Every enabled entry of their toolbars and context menus shows an effect.
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "screens/tasks/widgets/HLTodoListPart.h"
#include "screens/telephony/widgets/qdHLCTILogTree.h"
#include "screens/timestamps/widgets/FormTimestamps.h"

#include <QVBoxLayout>

namespace hl::test::library {
namespace {

// The call log of every call of the company, as the desktop shows it.
std::unique_ptr<QWidget> CallLog(Sweep& s) {
    auto tree = std::make_unique<TqdHLCTILogTree>();
    tree->Connect(s.Context(), s.Me(), *s.Connection());
    THLCTILogFilter filter;
    filter.Admin = true;
    if (!tree->Read(*s.Connection(), filter)) return nullptr;
    return tree;
}

// The time entries of the client's main project, as the project items list shows them.
void TimeEntries(Sweep& s) {
    THLTimestampDialogEnv env;
    env.Context = s.Context();
    env.Connection = s.Connection();
    HLShowTimestamps(nullptr, env, std::string(), Id(5), Id(21), std::string());
}

// The task list in a window of its own, made by the one place every window takes it from.
class TTaskWindow : public QWidget {
public:
    explicit TTaskWindow(Sweep& s) {
        THLTodoDialogEnv env;
        env.Context = s.Context();
        env.Connection = s.Connection();
        auto* column = new QVBoxLayout(this);
        fPart = std::make_unique<THLTodoListPart>(this, this, env, "{5D2E8C41-7B3A-4F96-A0D1-3E6B9C2F7A58}");
        fPart->Binding->ReadContext.DisplayDataWithoutMaster = true; // every task, not those of one record
        column->addWidget(fPart->Tree, 1);
        column->addWidget(fPart->Preview);
        fPart->Tree->Initialize(0);
        fPart->Tree->Read();
        // the list reads on a thread of its own
        for (int i = 0; i < 500 && fPart->Core.Nodes().All().size() < 2; ++i) QTest::qWait(10);
    }
    ~TTaskWindow() override { fPart.reset(); }

private:
    std::unique_ptr<THLTodoListPart> fPart;
};

std::unique_ptr<QWidget> Tasks(Sweep& s) {
    return std::make_unique<TTaskWindow>(s);
}

const std::vector<TSweepRow>& StandaloneRows() {
    static const std::vector<TSweepRow> rows = {
        {"Telefonliste", "", CallLog, 5},
        {"Zeitstempel", "", {}, 5, TimeEntries},
        {"Aufgaben", "", Tasks, 10},
    };
    return rows;
}
const TSwept kStandaloneRowsSwept(&StandaloneRows);

class SweepStandalone : public Sweep {
protected:
    void SetUp() override {
        Sweep::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        WriteSystem(
            [](TSysConfiguration& s) { s.ModuleActiveCTI = s.ModuleActiveTodo = s.ModuleActiveClients = true; });
        AddRecords();
    }
};

TEST_P(SweepStandalone, EveryEnabledEntryShowsAnEffect) {
    for (const TSweepRow& row : StandaloneRows()) SweepRow(row);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SweepStandalone, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
