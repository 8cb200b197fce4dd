/*
 * Checks that the business term "Projekt" becomes "Akte" in the texts of a window and its
 * controls. The options come from a source function that the fixture installs, while a global
 * switch decides whether they are used at all and a language test can rule them out. Every test
 * builds the same form, runs TranslateFormBusinessTerms on it and reads the texts back. All three
 * settings belong to the process, so TearDown resets them.
 */
#include "ui/components/HLFuncsTranslateForm.h"

#include "core/HLFuncsTranslate.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/qdLabel.h"
#include "ui/components/qdPanels.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace hl {
namespace {

class TranslateFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::HLTestApplication();
        THLBusinessTranslationOptions options;
        options.BusinessTranslationsProject = btpAkte;
        // The options are captured by value, because the source is asked long after SetUp has
        // returned. The switch stays off here and is turned on by the tests that need it.
        SetBusinessTranslationOptionsSource([options] { return std::optional(options); });
    }
    void TearDown() override {
        BusinessTranslationsAvailable = false;
        SetBusinessTranslationOptionsSource(nullptr);
        SetBusinessTranslationGermanLanguageTest(nullptr);
    }
    // A window with a label, a button, a combo box, a wizard header and an excluded label.
    QWidget* Form(QWidget& form) {
        form.setWindowTitle("Neues Projekt");
        auto* layout = new QVBoxLayout(&form);
        auto* header = new TqdWizardheader;
        header->SetTitel("Projekt löschen");
        header->SetText({"Das Projekt wird gelöscht."});
        layout->addWidget(header);
        auto* label = new QLabel("Projektnummer");
        // The name is needed because the header has a title label of its own, so a search by type
        // alone could find the wrong one.
        label->setObjectName("lbNumber");
        layout->addWidget(label);
        auto* button = new QPushButton("&Neues Projekt");
        layout->addWidget(button);
        auto* combo = new QComboBox;
        combo->addItems({"Kunde", "Projekt"});
        // The selected entry is the one to be translated, which lets the test see that replacing
        // its text keeps the selection.
        combo->setCurrentIndex(1);
        layout->addWidget(combo);
        auto* excluded = new QLabel("Projekt");
        // The text is exactly the term to be replaced, so only the object name keeps this label
        // unchanged.
        excluded->setObjectName("lbBusinesstranslationsProject");
        layout->addWidget(excluded);
        return &form;
    }
};

TEST_F(TranslateFormTest, NothingChangesWhileTheSwitchIsOff) {
    QWidget form;
    Form(form);
    // The options are in place here; the switch alone prevents the translation.
    TranslateFormBusinessTerms(&form);
    EXPECT_EQ(form.windowTitle().toStdString(), "Neues Projekt");
    EXPECT_EQ(form.findChild<QPushButton*>()->text().toStdString(), "&Neues Projekt");
}

TEST_F(TranslateFormTest, TranslatesTheControlsOnce) {
    BusinessTranslationsAvailable = true;
    QWidget form;
    Form(form);
    TranslateFormBusinessTerms(&form);
    // The adjective follows the gender of the new noun: "Neues Projekt" becomes "Neue Akte", not
    // "Neues Akte". On the button the ampersand goes as well.
    EXPECT_EQ(form.windowTitle().toStdString(), "Neue Akte");
    EXPECT_EQ(form.findChild<QPushButton*>()->text().toStdString(), "Neue Akte");
    auto* combo = form.findChild<QComboBox*>();
    EXPECT_EQ(combo->itemText(1).toStdString(), "Akte");
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(form.findChild<QLabel*>("lbBusinesstranslationsProject")->text().toStdString(), "Projekt");
    EXPECT_EQ(form.findChild<TqdWizardheader*>()->TitleLabel()->text().toStdString(), "Akte löschen");
    // Translated once: a second run changes nothing more.
    form.findChild<QLabel*>("lbNumber")->setText("Projekt");
    // The label holds the original term again, so a second translation would show.
    TranslateFormBusinessTerms(&form);
    EXPECT_EQ(form.findChild<QLabel*>("lbNumber")->text().toStdString(), "Projekt");
}

TEST_F(TranslateFormTest, EnglishInterfaceIsNotTranslated) {
    BusinessTranslationsAvailable = true;
    // Switch and options are as in the test before, which sets no language test and does
    // translate. Only this answer makes the difference.
    SetBusinessTranslationGermanLanguageTest([] { return false; });
    QWidget form;
    Form(form);
    TranslateFormBusinessTerms(&form);
    EXPECT_EQ(form.windowTitle().toStdString(), "Neues Projekt");
}

} // namespace
} // namespace hl
