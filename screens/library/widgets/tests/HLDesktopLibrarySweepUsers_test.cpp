// labels: ui sqlite
// The sweep (HLDesktopLibrarySweep.h) through the user dialog and the workgroup dialog with the library installed,
// each made as the program's opener makes it: every enabled button of the dialog and every enabled entry and
// button of each of its pages must show an effect.
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "core/HLFormatSettings.h"

#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/users/widgets/FormUserEdit.h"
#include "screens/users/widgets/FormUserEditReports.h"
#include "screens/users/widgets/FormWorkgroupEdit.h"
#include "screens/users/widgets/qdHLTreeUsers.h"
#include "screens/users/widgets/qdHLTreeWorkgroups.h"

#include <QPushButton>

namespace hl::test::library {
namespace {

// Anna's dialog with the environment the library gives the user dialogs of every window.
std::unique_ptr<QWidget> UserDialog(Sweep& s) {
    return HLMakeUserEdit(nullptr, Id(1), "", "", *s.Connection(), HLUsersListDialogsFor(s.Context()));
}

std::unique_ptr<QWidget> WorkgroupDialog(Sweep& s) {
    return HLMakeWorkgroupEdit(nullptr, Id(88), *s.Connection(), s.Context());
}

const std::vector<TSweepRow>& UserRows() {
    static const std::vector<TSweepRow> rows = {
        {"Mitarbeiter", "", UserDialog},
        {"Mitarbeiter", "Arbeitsgruppen", UserDialog},
        {"Mitarbeiter", "Rechtegruppen", UserDialog},
        {"Mitarbeiter", "Erfasste Zeiten", UserDialog},
        {"Mitarbeiter", "Reports", UserDialog},
        {"Mitarbeiter", "Zusatzmodule", UserDialog},
        {"Mitarbeiter", "Projekte", UserDialog},
        // not yet: "Arbeitszeiterfassung" (the daily totals' "Gruppierung", "Hinweise", "Optionen" and "Heute" show
        // nothing on a month without work times)
        {"Arbeitsgruppe", "", WorkgroupDialog},
        {"Arbeitsgruppe", "Mitarbeiter", WorkgroupDialog},
        {"Arbeitsgruppe", "Projekte", WorkgroupDialog},
    };
    return rows;
}
const TSwept kUserRowsSwept(&UserRows);

class SweepUsers : public Sweep {
protected:
    // Every module on as the program starts with it, and Anna records her work times too: the dialog shows the
    // workgroups' and the work-time pages.
    void BeforeInstall() override {
        ModulesOn();
        RecordWorktime();
    }
    void SetUp() override {
        Sweep::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AddRecords();
        // the time entries on their days, as the program writes them
        THLDBParams p;
        p.SetDateTime("day", EncodeDate(2026, 3, 2));
        p.SetDateTime("today", Date());
        p.Add("earlier", Variant(Id(91)));
        p.Add("later", Variant(Id(93)));
        Exec("update times set itemdate = :day where times_nr = :earlier", p);
        Exec("update times set itemdate = :today where times_nr = :later", p);
        // Anna records both project and work times
        Exec("update users set accessmode = 0 where user_nr = :anna", THLDBParams::Texts({{"anna", Id(1)}}));
        Commit();
    }
};

TEST_P(SweepUsers, UserAndWorkgroupDialogsEveryEnabledEntryShowsAnEffect) {
    for (const TSweepRow& row : UserRows()) SweepRow(row);
}

// A time entry without its day (written so by an older program or an import) still counts in the user dialog's
// reports: the hours per month by its start, which the year took it by; the attendance overview, whose rows are the
// entries' days, without it. Both build, and "Drucken" opens the print dialog.
TEST_P(SweepUsers, TheReportsBuildWithATimeEntryWithoutItsDay) {
    Exec("update times set itemdate = null where times_nr = :today", THLDBParams::Texts({{"today", Id(93)}}));
    Commit();
    std::unique_ptr<QWidget> dialog = UserDialog(*this);
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    ASSERT_NE(ShowPage(*dialog, "Reports"), nullptr);
    auto* reports = dialog->findChild<TFrmUserEditReports*>("tsReports");
    ASSERT_NE(reports, nullptr);
    int year = 0, month = 0, day = 0;
    DecodeDate(Date(), year, month, day);
    const std::string monthName = FormatSettings().LongMonthNames[static_cast<std::size_t>(month - 1)];
    for (const int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        reports->cbReports->setCurrentIndex(kind);
        reports->RecalcReports();
        ASSERT_NE(reports->Report(), nullptr) << "the report did not build";
        EXPECT_TRUE(reports->btnPrint->isEnabled());
        if (kind == 0) {
            // today's hour in this month, in the user's sum of the year
            std::string text;
            for (const std::vector<std::string>& row : HLUserReportsDataRows(*reports->Report()))
                for (const std::string& cell : row) text += cell + " ";
            EXPECT_NE(text.find(monthName + " 1,00  h"), std::string::npos) << text;
        }
        // the print dialog of the report opens
        const std::size_t windows = fModals->Opened.size();
        QTest::mouseClick(reports->btnPrint, Qt::LeftButton);
        EXPECT_EQ(fModals->Opened.size(), windows + 1);
    }
    EXPECT_EQ(fDialogs->Captions(), std::vector<std::string>()) << "no error shown";
}

INSTANTIATE_TEST_SUITE_P(Kinds, SweepUsers, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
