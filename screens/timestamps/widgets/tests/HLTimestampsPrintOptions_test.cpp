// Printing the time-entry list on the desktop outputs: the print command shows the report options dialog, which a
// script answers; "Neue Seite pro Gruppe anfangen" starts a page for every group; Cancel prints nothing.
#include "reporting/widgets/FormReportOptions.h"
#include "reporting/widgets/HLFRQtOutputs.h"
#include "screens/timestamps/HLTimestampsPrint.h"
#include "screens/timestamps/HLTreeTimestamps.h"
#include "screens/timestamps/tests/HLTimestampsTestRows.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserParams.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace hl {
namespace {

constexpr const char* kUser = "{00000000-0000-4000-8000-0000000000A1}";

// The desktop outputs with the print dialog replaced by a recorder of the pages.
class TPagesOutputs : public THLQtDocumentPrintOutputs {
public:
    int Printed = 0;
    std::size_t Pages = 0;
    bool PrintDialog(const THLRPPrepared& pages, const THLDocumentPrintInfo&) override {
        ++Printed;
        Pages = pages.Pages.size();
        return true;
    }
};

TEST(TimestampsPrintOptions, TheOptionsDialogDecidesThePrint) {
    test::HLTestApplication();
    test::TInstalledUserParams params;
    auto outputs = std::make_shared<TPagesOutputs>();
    TqdHLListCore core;
    TqdHLTreeTimestampsBase list;
    list.Env.Context = test::DesktopContextPtr({.User = THLUserContext(), .Outputs = outputs.get()});
    list.GroupByUser = false;
    list.GroupBy = hlgbtsComment; // a group per entry
    list.SetFilterDate(hlfdDateAll);
    THLTimestampsListBinding binding(core, list);
    core.Initialize();
    THLMemTable rows;
    test::timestamps::HourRows(rows, kUser, {4, 5, 6}, hlamInternalAndExternal);
    binding.Fill(rows);

    // The script: the switch of the new pages set as told, then OK or Cancel.
    struct Row {
        const char* name;
        bool newPage, ok;
        int printed;
        std::size_t pages;
    } cases[] = {
        {"one page", false, true, 1, 1},
        {"a page per group", true, true, 2, 3},
        {"cancelled", true, false, 2, 3},
    };
    for (const Row& row : cases) {
        SCOPED_TRACE(row.name);
        QString switchCaption;
        QTimer script;
        script.setInterval(5);
        QObject::connect(&script, &QTimer::timeout, [&] {
            auto* form = qobject_cast<TfrmReportOptions*>(QApplication::activeModalWidget());
            if (!form) return;
            script.stop();
            QCheckBox* box = form->chkbxOptionalParameter[tspoNewPagePerGroup];
            switchCaption = box->text();
            box->setChecked(row.newPage);
            (row.ok ? form->btnOk : form->btnCancel)->click();
        });
        script.start();
        EXPECT_EQ(HLTimestampsPrint(list, core, nullptr), row.ok);
        EXPECT_EQ(switchCaption, "Neue Seite pro Gruppe anfangen");
        EXPECT_EQ(outputs->Printed, row.printed);
        EXPECT_EQ(outputs->Pages, row.pages);
    }
}

} // namespace
} // namespace hl
