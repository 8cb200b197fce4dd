#pragma once
// What the tests of the invoice and the quote dialog share: the fixture with the user and the client with the
// contact a new document goes to, the line page's buttons, a report folder with templates, and the checks of the
// head's template combo and the user-field page that both dialogs build alike.
#include "screens/invoices/widgets/FormDocEdit.h"

#include "data/HLConfigSys.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/invoices/widgets/tests/HLInvoiceTestContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestQt.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::docedit {

// A database at the program's level with user 1 ("Anna") and client 5 ("Kunde", number 7) with its contact 6
// ("Kontakt", of contact type 1); the kind's suite adds its rows, then FinishSetUp commits them, starts the program
// on the database with 19 % VAT written as its settings dialog writes it and logs user 1 in, the dialogs' user, with
// the kind's rights in her own rights group.
class DocEditFixture : public patchlevel::PatchlevelDatabase {
protected:
    // False when the suite is skipped or the database failed.
    bool StartSetUp() {
        HLTestApplication();
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return false;
        TDataBuilder(C()).User().Key(patchlevel::Id(1)).FirstName("Anna").Insert();
        TDataBuilder(C()).Client().Key(patchlevel::Id(5)).Name("Kunde").Number(7).Insert();
        TDataBuilder(C())
            .Contact(patchlevel::Id(5))
            .Key(patchlevel::Id(6))
            .Name("Kontakt")
            .Set("contacttype", 1)
            .Insert();
        return true;
    }
    void FinishSetUp(std::vector<std::string> rights) {
        Commit();
        C()->HLUserNr = patchlevel::Id(1);
        fStart = std::make_unique<TProgramStart>(*C());
        WriteSystem([](TSysConfiguration& s) { s.invoice_default_vat = 19; });
        fRights = std::move(rights);
        LogIn(fRights);
    }
    void TearDown() override {
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    // Anna logs in with exactly the rights given to her own group, or with rights added or taken (with every right
    // that grants them).
    void LogIn(const std::vector<std::string>& rights) { fUser = ProgramUserWithRights(*fStart, kAnna, rights); }
    void Grant(const std::vector<std::string>& rights) {
        GrantRights(C(), kAnna, rights);
        fUser = ProgramUser(*fStart, kAnna);
    }
    void Withdraw(const std::vector<std::string>& rights) {
        WithdrawRightsByRules(C(), kAnna, rights);
        fUser = ProgramUser(*fStart, kAnna);
    }
    // The system settings as the settings dialog writes them; the program reads them again.
    void WriteSystem(const std::function<void(TSysConfiguration&)>& change) { fStart->WriteSystemSettings(change); }
    // The system settings the program read.
    static const TSysConfiguration& Sys() { return *SysConfiguration; }
    // The line page's button of the caption; null when there is none.
    static QToolButton* Button(TfrmDocEdit& form, const char* caption) {
        for (QToolButton* b : form.ItemsPage().Buttons)
            if (b->text() == caption) return b;
        return nullptr;
    }
    // The captions of the line page's tool-bar buttons the user sees, row by row and left to right as they stand.
    static std::vector<std::string> ToolbarCaptions(TfrmDocEdit& form) {
        std::vector<const QToolButton*> shown;
        for (const QToolButton* b : form.ItemsPage().findChildren<QToolButton*>())
            if (b->isVisibleTo(&form) && b->parentWidget() == &form.ItemsPage() &&
                form.ItemsPage().Bar->indexOf(b) >= 0)
                shown.push_back(b);
        // A button lower than the whole row before it starts the next row.
        std::sort(shown.begin(), shown.end(), [](const QToolButton* a, const QToolButton* b) {
            return a->geometry().center().y() < b->geometry().center().y();
        });
        std::vector<std::pair<std::pair<int, int>, const QToolButton*>> placed;
        int row = 0, rowBottom = -1;
        for (const QToolButton* b : shown) {
            if (rowBottom >= 0 && b->geometry().top() > rowBottom) ++row;
            rowBottom = std::max(rowBottom, b->geometry().bottom());
            placed.push_back({{row, b->geometry().left()}, b});
        }
        std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> captions;
        for (const auto& [at, b] : placed) captions.push_back(b->text().toStdString());
        return captions;
    }
    // The line page's move buttons in their order, each as caption and hint.
    static std::vector<std::pair<std::string, std::string>> MoveButtons(TfrmDocEdit& form) {
        std::vector<std::pair<std::string, std::string>> moves;
        for (const QToolButton* b : form.ItemsPage().Buttons)
            if (b->text().startsWith("Nach ")) moves.emplace_back(b->text().toStdString(), b->toolTip().toStdString());
        return moves;
    }
    const std::string kAnna = patchlevel::Id(1);
    std::unique_ptr<TProgramStart> fStart;
    std::vector<std::string> fRights; // of the kind's dialog
    THLUserContext fUser;
};

// The report folder holding an (empty) template of each name.
inline void WriteTemplates(const QTemporaryDir& folder, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        QFile f(QDir(folder.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name;
        f.write("{}");
    }
}

// The shown dialog offers the two templates of its kind (kindOnly: the message), the chosen one first; its page
// "Benutzerdefinierte Felder" holds the ten fields, the first captioned by the definitions' first name.
inline void ExpectTemplatesAndUserFieldPage(const TfrmDocEdit& form, const char* kindOnly, const char* chosen,
                                            const char* firstCaption) {
    ASSERT_EQ(form.cbTemplates->count(), 2) << kindOnly;
    EXPECT_EQ(form.cbTemplates->currentText(), chosen);
    EXPECT_EQ(form.pcItems->tabText(form.pcItems->indexOf(form.tsUserDefs)), "Benutzerdefinierte Felder");
    ASSERT_EQ(form.edUserdefined.size(), 10u);
    const QLabel* caption = nullptr;
    for (const QLabel* l : form.tsUserDefs->findChildren<QLabel*>())
        if (l->buddy() == form.edUserdefined[0]) caption = l;
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), firstCaption);
}

} // namespace hl::test::docedit
