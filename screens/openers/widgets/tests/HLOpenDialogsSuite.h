#pragma once
// The dialogs opened by table name on a database, offscreen: each table's record opens its dialog through the
// broadcast and the receiver (the dialog is closed as soon as it shows); a record that cannot be read opens
// nothing. One test file per kind instantiates the suite.
#include "core/HLDateTime.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChangedTables.h"
#include "screens/openers/widgets/HLOpenDialogs.h"

#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <string>

namespace hl::test::openers {

using patchlevel::Id;

class OpenDialogsDB : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        THLDBParams p;
        p.Add("site", Variant(Id(1)));
        p.Add("dep", Variant(Id(2)));
        p.Add("wp", Variant(Id(3)));
        Exec("insert into companysites (companysite_nr, sitename, active) values (:site, 'Nord', 1)", p);
        Exec("insert into departments (department_nr, departmentname, companysite_nr, active) values (:dep, "
             "'Lager', :site, 1)",
             p);
        Exec("insert into workplaces (workplace_nr, workplacename, companysite_nr, department_nr, active) values "
             "(:wp, 'Rampe', :site, :dep, 1)",
             p);
        p.Add("item", Variant(Id(4)));
        p.Add("user", Variant(Id(9)));
        p.SetDateTime("day", EncodeDate(2026, 3, 2));
        Exec("insert into projectitems (projectitem_nr, user_nr, itemdate, projectitemname, quantity) values (:item, "
             ":user, "
             ":day, 'Beratung', 1)",
             p);
        Commit();
        fProgram = adcMain;
        adcMain = C();
        HLInstallOpenDialogReceiver(nullptr);
    }
    void TearDown() override {
        HLSetItemChangedHandler(nullptr);
        if (!IsSkipped()) adcMain = fProgram;
        PatchlevelDatabase::TearDown();
    }
    // Opens by table name and closes the dialog that shows; its title (empty: none showed).
    std::string OpenAndClose(const std::string& table, const std::string& nr) {
        std::string shown;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&shown] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                shown = dialog->windowTitle().toStdString();
                dialog->reject();
            }
        });
        closer.start(0);
        HLOpenDialogByTablename(table, nr);
        return shown;
    }
    QApplication& fApp = HLTestApplication();
    THLADConnection* fProgram = nullptr;
};

TEST_P(OpenDialogsDB, EachTableOpensItsDialog) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    THLUserContext user;
    user.UserNr = Id(9);
    namespace r = hlrights;
    user.SetRights({r::ViewCompanysite, r::ViewDepartment, r::ViewWorkplace, r::ViewQuotes, r::PricesVisible,
                    r::ViewProjectItems, r::EditDocument, r::ViewVacationRequests});
    THLUserContextScope current(user);
    const struct {
        const char* Table;
        std::string Nr;
        const char* Title;
    } cases[] = {
        {"companysites", Id(1), "Standort"},
        {"departments", Id(2), "Abteilung"},
        {"workplaces", Id(3), "Arbeitsplatz"},
        {"projectitems", Id(4), "Leistung"},
        // no such record: nothing opens
        {"departments", Id(77), ""},
        {"quotes", Id(77), ""},
        {"invoicereminders", Id(77), ""},
        {"projectitems", Id(77), ""},
        {"documents", Id(77), ""},
        {"vacationrequests", Id(77), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Table);
        EXPECT_EQ(OpenAndClose(c.Table, c.Nr), c.Title);
    }
}

} // namespace hl::test::openers
