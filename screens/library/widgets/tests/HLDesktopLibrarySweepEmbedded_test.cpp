// labels: ui sqlite
// The sweep (HLDesktopLibrarySweep.h) through the embedded lists of the users', workgroups' and calls' windows with
// the library installed: the call log of the client dialog's page "Telefonie" on a call of the client; the workgroup
// list of the project dialog's page "Arbeitsgruppen" is swept where a workgroup mode exists
// (HLDesktopLibrarySweepWorkgroups_test.cpp). Every enabled entry of their toolbars and context menus must show an
// effect.
#include "screens/library/widgets/tests/HLDesktopLibraryLists.h"
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "screens/clients/widgets/FormClientEdit.h"
#include "screens/telephony/widgets/qdHLCTILogTree.h"

#include <QTabWidget>

namespace hl::test::library {
namespace {

// the windows this file sweeps, and the workgroup list of the project dialog, swept where a workgroup mode exists
const TSwept kSwept({"Kunde|Telefonie", "Projekt|Arbeitsgruppen"});

class SweepEmbeddedLists : public Sweep {};

TEST_P(SweepEmbeddedLists, ClientDialogCallLogEveryEnabledEntryShowsAnEffect) {
    THLDBParams p;
    AddCall(p);
    Commit();
    WriteSystem([](TSysConfiguration& s) { s.ModuleActiveCTI = true; });
    THLClientEditEnvironment env;
    env.Dialog.Context = fContext;
    env.Dialog.Connection = C();
    TfrmClientEdit form(env);
    ASSERT_TRUE(form.OpenClient(Id(5)));
    form.show();
    form.pcMain->setCurrentWidget(form.tsCti);
    QCoreApplication::processEvents();
    auto* calls = form.tsCti->findChild<TqdHLCTILogTree*>();
    ASSERT_NE(calls, nullptr);
    const auto onCall = [&] {
        if (!calls->Core().Nodes().Find(Id(95))) calls->Tree().Read();
        FocusRow(calls->Tree(), Id(95));
    };
    onCall();
    ASSERT_NE(calls->Core().Nodes().Find(Id(95)), nullptr);
    const std::vector<std::string> silent = SweepList("Kunde|Telefonie", form, calls->Tree(), onCall);
    EXPECT_GT(fTriggered, 5);
    EXPECT_EQ(silent, std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SweepEmbeddedLists, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
