// labels: ui sqlite
// The sweep (HLDesktopLibrarySweep.h) through the smaller windows with the library installed, each opened as the
// program opens it: the SQL console in both modes with the text the user left in it, the project progress check
// at the stop of a measurement, the picture's crop dialog, the network users of the user list's import, the user
// dialog's page "Zusatzmodule" with the data synchronisation, the project item of a billing period and the invoice's
// billing-period dialog. Every enabled button, list entry and menu entry shows an effect.
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "core/qdFuncsRegistry.h"
#include "model/HLFuncsTimeMeasure.h"
#include "platform/HLRegistryStore.h"
#include "platform/HLUserAccounts.h"
#include "screens/invoices/widgets/FormDateRangeEdit.h"
#include "screens/timestamps/widgets/qdHLTimestampsExtDesktop.h"
#include "screens/users/widgets/FormUserEdit.h"
#include "screens/users/widgets/qdHLTreeUsers.h"
#include "ui/components/qdPreviewHost.h"
#include "ui/dialogs/FormSQLConsole.h"
#include "ui/lists/widgets/FormUserSelectionNetwork.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <list>

namespace hl::test::library {
namespace {

// The query the user left on the console's first page last time.
const char* const kStoredQuery = "select user_nr, shortcut, lastname from users order by shortcut";

// The console with the texts kept from the user's last session, nothing run yet.
void Console(Sweep& s, bool readOnly) {
    WriteRegistryValue("SQLConsole", "sql1", Variant(std::string(kStoredQuery)));
    ShowSQLConsole(nullptr, std::string(), readOnly, s.Connection());
}

// The progress check of the main project (asked at the stop of its measurement), as the stop shows it.
void ProjectProgress(Sweep&) {
    HLTimeMeasureDialogs()->CheckProjectProgress(nullptr, Id(21));
}

// The picture of a user's photo in its crop dialog.
QImage Picture() {
    QImage picture(260, 160, QImage::Format_RGB32);
    picture.fill(QColor(0x30, 0x60, 0xA0));
    QPainter p(&picture);
    p.fillRect(QRect(60, 40, 140, 80), QColor(0xE0, 0xA0, 0x40));
    return picture;
}
void Crop(Sweep&) {
    QImage picture = Picture();
    ShowImageCropDialog(nullptr, picture);
}

// The accounts of the machine, as the user list's import offers them, from a faked user database in which one
// more account turns up at each listing (so that a search lists something new on any machine).
class TGrowingAccounts : public THLFakeUserAccounts {
public:
    std::vector<THLUserAccount> List() override {
        FAccounts.push_back({"konto" + std::to_string(FAccounts.size() + 1), "Konto " + std::to_string(FCalls + 1)});
        return THLFakeUserAccounts::List();
    }
};
void NetworkUsers(Sweep&) {
    TGrowingAccounts accounts;
    accounts.FAccounts = {{"anna", "Anna Berger"}, {"bert", "Bert Krause"}};
    std::vector<std::string> lines;
    SelectNetworkUsers(nullptr, lines, &accounts);
}

// Anna's dialog as every window opens it, the data synchronisation of the system on.
std::unique_ptr<QWidget> UserDialog(Sweep& s) {
    return HLMakeUserEdit(nullptr, Id(1), "", "", *s.Connection(), HLUsersListDialogsFor(s.Context()));
}

// The project item of Anna's hours of March on the main project, as "Abrechnen" of a time-entry list opens it.
void BillingPeriodItem(Sweep& s) {
    THLTimestampsProjectitemPresets period;
    period.Project_Nr = Id(21);
    period.User_Nr = Id(1);
    period.Client_Nr = Id(5);
    period.From = EncodeDate(2026, 3, 1);
    period.Till = EncodeDate(2026, 3, 31);
    (*s.Context()->Services->NewBillingProjectItem)(nullptr, period);
}

// The periods the billing-period dialogs of the sweep edit; they outlive the dialogs.
std::list<TInvoiceItemRec>& Periods() {
    static std::list<TInvoiceItemRec> periods;
    return periods;
}

// A new billing period of the client's invoice on the main project as the invoice dialog's "Abrechnungszeitraum"
// opens it (every period saved with "Speichern && Neu" becomes the invoice's next line), with March typed as its
// range and not calculated yet.
std::unique_ptr<QWidget> BillingPeriod(Sweep& s) {
    TInvoiceItemRec& row = Periods().emplace_back();
    row.invoice_nr = Id(86);
    row.client_nr = Id(5);
    row.project_nr = Id(21);
    row.itemdate = Date();
    auto form = std::make_unique<TFrmDateRangeEdit>(*s.Connection(), s.Me(), s.Sys(), THLItemTotalsSettings{}, row,
                                                    nullptr, s.Context());
    form->AddPeriod = [](const TInvoiceItemRec&) {};
    form->edDaterange_start->setText("01.03.2026");
    form->edDaterange_end->setText("31.03.2026");
    form->UpdateDateRangeState();
    return form;
}

const std::vector<TSweepRow>& MoreRows() {
    static const std::vector<TSweepRow> rows = {
        {"SQL-Konsole", "", {}, 4, [](Sweep& s) { Console(s, true); }},
        {"SQL-Konsole (bearbeitbar)", "", {}, 4, [](Sweep& s) { Console(s, false); }},
        {"Projektfortschritt", "", {}, 2, ProjectProgress},
        // its one command is the drag over the picture (TheCropDialogCutsThePictureToTheDraggedRectangle)
        {"Bild zuschneiden", "", {}, 0, Crop},
        // the machine's accounts are listed just after the window showed
        {"Netzwerkbenutzer", "", {}, 1, NetworkUsers, 400},
        {"Mitarbeiter mit Datensynchronisation", "Zusatzmodule", UserDialog},
        {"Leistung aus Abrechnungszeitraum", "", {}, 2, BillingPeriodItem},
        {"Abrechnungszeitraum", "", BillingPeriod, 3},
    };
    return rows;
}
const TSwept kMoreRowsSwept(&MoreRows);

class SweepMore : public Sweep {
protected:
    // Every module on, the data synchronisation too, and Anna records her work times: the user dialog shows its
    // page "Zusatzmodule" with the synchronisation.
    void BeforeInstall() override {
        ModulesOn();
        WriteSystem([](TSysConfiguration& s) { s.ModuleActiveSync = true; });
        RecordWorktime();
    }
    void SetUp() override {
        Sweep::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AddRecords();
        Exec("update projects set progressmode = 1, minutesestimated = 600, progress = 20 where project_nr = :nr",
             THLDBParams::Texts({{"nr", Id(21)}}));
        Commit();
    }
    THLFakeRegistryStore fStore; // the console keeps its texts here
    THLScopedRegistryStore fScopedStore{fStore};
};

TEST_P(SweepMore, EveryEnabledEntryShowsAnEffect) {
    for (const TSweepRow& row : MoreRows()) SweepRow(row);
}

// Switching on Anna's data synchronisation for her PC asks the folder of the activation file with the folder
// dialog, proposed from her last folder, and writes the file into the folder chosen there.
TEST_P(SweepMore, TheSyncActivationAsksItsFolderWithTheFolderDialog) {
    const std::filesystem::path chosen = fFolder / "Aktivierung";
    std::filesystem::create_directories(chosen);
    Exec("update users set loginmode = 0 where user_nr = :u", THLDBParams::Texts({{"u", Id(1)}}));
    Commit();
    std::string title;
    fModals->Steps.push_back([&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        if (!dialog) return TModalScript::Reject(modal);
        title = dialog->windowTitle().toStdString();
        dialog->setDirectory(QString::fromStdString(chosen.string()));
        dialog->selectFile(QString::fromStdString(chosen.string()));
        QMetaObject::invokeMethod(dialog, "accept"); // as its "Choose" button does
    });
    fDialogs->Answer = 0; // the first button and Yes
    const std::unique_ptr<QWidget> form = UserDialog(*this);
    form->show();
    auto* sync = form->findChild<QCheckBox*>("chkbxSyncAktiv");
    ASSERT_NE(sync, nullptr);
    ASSERT_TRUE(sync->isEnabled());
    ASSERT_FALSE(sync->isChecked());
    sync->click();
    EXPECT_EQ(title, "Zielverzeichnis für Aktivierungsdatei");
    EXPECT_TRUE(std::filesystem::exists(chosen / "HLSyncActivate_ANNA.hla"))
        << ::testing::PrintToString(fModals->Opened) << " " << ::testing::PrintToString(fDialogs->Captions());
    EXPECT_EQ(fDialogs->Inputs, 0) << "no folder typed as a text";
}

// The writable console on a result: the navigator's buttons, the grid's menu and the drop-down menus of "Abfragen"
// and "Import/Export", each entry on the result of the user's query as a user works through them.
TEST_P(SweepMore, TheConsolesNavigatorAndMenusShowAnEffectOnAResult) {
    std::vector<std::string> silent;
    const TSweepRow row{"SQL-Konsole (bearbeitbar)", "", {}, 0, [](Sweep& s) { Console(s, false); }};
    ASSERT_TRUE(InModal(row, [&](QWidget& window) {
        auto& console = static_cast<TfrmSQLConsole&>(window);
        const auto onResult = [&console] {
            console.pcSQL->setCurrentIndex(0);
            console.ExecuteText(kStoredQuery);
            console.dbgrResult->setCurrentIndex(console.dbgrResult->model()->index(0, 2));
            // something else on the clipboard, as the field copied may be the one set to NULL before
            QGuiApplication::clipboard()->setText("Zwischenablage");
        };
        const auto click = [&](QPushButton* b) {
            ASSERT_TRUE(b->isEnabled()) << b->text().toStdString();
            Click(row.Window, window, *b, silent);
        };
        onResult();
        ASSERT_GT(console.ResultRows(), 0);
        click(console.btnAdd);    // a new row ...
        click(console.btnCancel); // ... dropped
        onResult();
        click(console.btnDelete); // the question
        onResult();
        console.actSetNull->trigger();
        click(console.btnPost); // the field written as NULL
        for (QMenu* menu : {console.pmGrid, console.pmQuery, console.pmImportExport})
            WalkMenu(row.Window, window, *menu, onResult, silent);
    }));
    EXPECT_GE(fTriggered, 20);
    EXPECT_EQ(silent, std::vector<std::string>());
}

// A drag over the picture cuts it to the rectangle dragged; a click without a drag closes the dialog.
TEST_P(SweepMore, TheCropDialogCutsThePictureToTheDraggedRectangle) {
    QImage picture = Picture();
    fModals->Steps.push_back([](QWidget& modal) {
        QLabel* image = nullptr;
        for (QLabel* label : modal.findChildren<QLabel*>())
            if (!label->pixmap().isNull()) image = label;
        ASSERT_NE(image, nullptr);
        QTest::mousePress(image, Qt::LeftButton, {}, QPoint(60, 40));
        QMouseEvent move(QEvent::MouseMove, QPointF(200, 120), image->mapToGlobal(QPointF(200, 120)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(image, &move);
        QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(200, 120));
        EXPECT_TRUE(modal.isVisible()) << "a drag keeps the dialog open";
        QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_FALSE(modal.isVisible()) << "a click closes it";
        if (modal.isVisible()) TModalScript::Reject(modal);
    });
    ShowImageCropDialog(nullptr, picture);
    EXPECT_EQ(picture.size(), QSize(140, 80));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(0xE0, 0xA0, 0x40));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SweepMore, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
