// labels: ui
// The CSV client import dialog's wiring: the lines of a Windows-1252 file with column names counted and shown as
// columns, a target field mapped to a column through the column choice with its preview, the word processing, the
// line filter through the filter column and text; without a database the import stays disabled.
#include "screens/clients/widgets/FormClientsImportCSV.h"

#include "tests/support/HLTestQt.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

namespace hl {
namespace {

TEST(FormClientsImportCSV, LinesMappingPreviewAndFilter) {
    test::HLTestApplication();
    THLClientsImportCSVEnvironment env;
    env.UseStoredSettings = false;
    TfrmImportCSV form(env);
    // "Müller" in Windows-1252, a quoted name with a doubled quote.
    form.Engine().SetBytes("Name;Ort;Telefon\r\nM\xFCller GmbH;Berlin;030 1\r\n\"Beta \"\"B\"\" AG\";Hamburg;\r\n"
                           "Gamma;berlin;\r\n");
    form.ShowLines();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.lbRecordcount->text().toStdString(), "Datensätze: 3");
    EXPECT_EQ(form.cbFields->count(), 4); // "< Leer >" and the three columns
    EXPECT_EQ(form.cbFields->itemText(1).toStdString(), "Name");
    EXPECT_FALSE(form.btnOk->isEnabled()); // no database
    QTreeWidgetItem* name = form.lvFields->topLevelItem(hlciClientname);
    EXPECT_EQ(name->text(1).toStdString(), "< Bitte auswählen >");
    form.lvFields->setCurrentItem(name);
    EXPECT_EQ(form.edField->text().toStdString(), "Kundenname");
    form.cbFields->setCurrentIndex(1);
    EXPECT_EQ(form.Engine().Fields[hlciClientname].Column, 0);
    EXPECT_EQ(name->text(1).toStdString(), "Name");
    EXPECT_EQ(name->text(2).toStdString(), "Müller GmbH");
    // The first word of the name.
    form.cbFunction->setCurrentIndex(2);
    EXPECT_TRUE(form.paCopyWord->isVisible());
    EXPECT_FALSE(form.paCopyChars->isVisible());
    EXPECT_EQ(form.Engine().Fields[hlciClientname].Command, "2;1;32");
    EXPECT_EQ(name->text(2).toStdString(), "Müller");
    form.cbFunction->setCurrentIndex(0);
    EXPECT_EQ(form.Engine().Fields[hlciClientname].Command, "");
    // The filter: the city column equal to "Berlin" ignoring case.
    form.cbFilterField->setCurrentIndex(1);
    form.edFilterText->setText("BERLIN");
    form.edFilterText->editingFinished();
    EXPECT_EQ(form.lbRecordcount->text().toStdString(), "Datensätze: 2 / 3");
    EXPECT_EQ(form.Engine().Value(form.Engine().Lines[2], hlciClientname), "Beta \"B\" AG");
}

// The field list's keys and mouse: a right click on a field selects it and drops down the column choice; Delete
// unmaps the selected field, its row showing "< Bitte auswählen >" again.
TEST(FormClientsImportCSV, RightClickChoosesAColumnAndDeleteUnmaps) {
    test::HLTestApplication();
    THLClientsImportCSVEnvironment env;
    env.UseStoredSettings = false;
    TfrmImportCSV form(env);
    form.Engine().SetBytes("Name;Ort\r\nAlpha;Berlin\r\n");
    form.ShowLines();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTreeWidgetItem* city = form.lvFields->topLevelItem(hlciCity);
    ASSERT_NE(city, nullptr);
    form.lvFields->scrollToItem(city);
    QTest::mouseClick(form.lvFields->viewport(), Qt::RightButton, Qt::NoModifier,
                      form.lvFields->visualItemRect(city).center());
    EXPECT_EQ(form.lvFields->currentItem(), city);
    EXPECT_TRUE(form.cbFields->view()->isVisible()) << "the column choice dropped down";
    form.cbFields->hidePopup();
    form.cbFields->setCurrentIndex(2);
    EXPECT_EQ(form.Engine().Fields[hlciCity].Column, 1);
    EXPECT_EQ(city->text(2).toStdString(), "Berlin");

    form.lvFields->setFocus();
    QTest::keyClick(form.lvFields, Qt::Key_Delete);
    EXPECT_EQ(form.Engine().Fields[hlciCity].Column, -1);
    EXPECT_EQ(city->text(1).toStdString(), "< Bitte auswählen >");
    EXPECT_EQ(form.cbFields->currentIndex(), 0);
}

} // namespace
} // namespace hl
