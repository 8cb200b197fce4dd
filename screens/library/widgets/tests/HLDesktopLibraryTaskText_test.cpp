// labels: ui sqlite
// The task dialog's text as a user edits it, the dialog opened from the task list of the project dialog with the
// library installed: a plain-text task keeps its text byte for byte until typed into and is saved without loss;
// switched to formatted text it takes bold text from the editor's toolbar, stored as RTF and read back; the ruler
// is switched from the pages' menu and remembered. On a developer workstation the print button prints the task as
// rich text through the print outputs.
#include "screens/library/widgets/tests/HLDesktopLibraryLists.h"

#include "core/qdFuncsErrors.h"
#include "screens/documents/widgets/HLRichTextRTF.h"
#include "screens/documents/widgets/qdHLRichViewEdit.h"
#include "screens/documents/widgets/qdHLRichViewEditBars.h"
#include "tests/support/HLTestUserParams.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include <gtest/gtest.h>

namespace hl::test::library {
namespace {

// The task dialog's controls by their names (the dialog's header cannot stand beside the project list's).
struct TTaskDialog {
    QDialog* Form = nullptr;
    template <typename T> T* Get(const char* name) const { return Form->findChild<T*>(QString::fromUtf8(name)); }
    TqdHLRichViewEdit& Editor() const { return *Get<TqdHLRichViewEdit>("edRichViewText"); }
    TqdHLRichViewEditToolbar& Toolbar() const { return *Get<TqdHLRichViewEditToolbar>("tbRichViewEdit"); }
    TqdHLRichViewEditRuler& Ruler() const { return *Get<TqdHLRichViewEditRuler>("rulerRichViewEdit"); }
    QComboBox& Combo(const char* name) const { return *Get<QComboBox>(name); }
    QPushButton& Button(const char* name) const { return *Get<QPushButton>(name); }
    QPushButton& Ok() const {
        for (QPushButton* b : Form->findChildren<QPushButton*>())
            if (b->text() == "&Speichern") return *b;
        return *Get<QPushButton>("none");
    }
    void ClickBar(QAction* action) const { QTest::mouseClick(Toolbar().widgetForAction(action), Qt::LeftButton); }
    // The menu of the page tabs, opened as the right mouse button opens it; its entry triggered.
    bool FromPagesMenu(const QString& entry) const {
        QTabBar* tabs = Get<QTabWidget>("pc")->tabBar();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), tabs->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(tabs, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return false;
        QAction* action = MenuAction(*menu, entry);
        menu->close();
        if (!action) return false;
        action->trigger();
        return true;
    }
};

class TaskText : public ProjectDialogLists {
protected:
    void SetText(const std::string& text, int format) {
        THLDBParams p = THLDBParams::Texts({{"todo", Id(70)}, {"text", text}});
        p.Add("format", Variant(static_cast<std::int64_t>(format)));
        Exec("update todo set comment = :text, textformat = :format where todo_nr = :todo", p);
        Commit();
    }
    std::string Stored(const char* column) {
        THLDBParams p = THLDBParams::Texts({{"todo", Id(70)}});
        return HLDBOpenSQLFieldValue(C(), std::string("select ") + column + " from todo where todo_nr = :todo", p,
                                     std::string(), std::string(), true);
    }
    // The task dialog as the task list of the project dialog opens it ("Bearbeiten" on the task's row).
    TTaskDialog OpenFromList(TfrmProjectEdit& project) {
        TqdHLCustomTree* tree = TabList(project, project.tsTodos, Id(70));
        if (!tree || !Click(*tree, "Bearbeiten")) return {};
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && std::string(w->metaObject()->className()) == "hl::TfrmTodoEdit")
                return {qobject_cast<QDialog*>(w)};
        return {};
    }
};

TEST_P(TaskText, APlainTextTaskIsKeptThenFormattedAndReadBack) {
    const TInstalledUserParams params(Id(1));
    SetText("Zeile eins\r\nZeile zwei", 2);
    std::unique_ptr<TfrmProjectEdit> project = ProjectDialog();
    ASSERT_TRUE(project);
    TTaskDialog form = OpenFromList(*project);
    ASSERT_NE(form.Form, nullptr);
    TqdHLRichViewEdit& edit = form.Editor();
    TqdHLRichViewEditToolbar& bar = form.Toolbar();
    EXPECT_EQ(edit.toPlainText().toStdString(), "Zeile eins\nZeile zwei");
    EXPECT_FALSE(bar.isVisible()) << "plain text has no toolbar";
    EXPECT_FALSE(form.Ruler().isVisible());

    // saved with another field changed: the text stays as it was stored
    form.Combo("cbPriority").setCurrentIndex(1);
    form.Button("btnSave").click();
    EXPECT_EQ(Stored("comment"), "Zeile eins\r\nZeile zwei");

    // typed into: the plain text with the addition
    edit.setFocus();
    edit.moveCursor(QTextCursor::End);
    QTest::keyClicks(&edit, " und drei");
    form.Button("btnSave").click();
    EXPECT_EQ(Stored("comment"), "Zeile eins\nZeile zwei und drei");
    EXPECT_EQ(Stored("textformat"), "2");

    // formatted: the toolbar shows, a word made bold, stored as RTF
    form.Combo("cbTextformat").setCurrentIndex(1);
    ASSERT_TRUE(bar.isVisible());
    EXPECT_FALSE(bar.actInsertPicture->isVisible()) << "no pictures in \"Formatierung\"";
    edit.setFocus();
    edit.moveCursor(QTextCursor::End);
    QTest::keyClicks(&edit, " fett");
    QTest::keyClick(&edit, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    form.ClickBar(bar.actBold);
    EXPECT_TRUE(bar.actBold->isChecked());

    // the ruler from the pages' menu, remembered
    ASSERT_TRUE(form.FromPagesMenu("Lineal anzeigen"));
    EXPECT_TRUE(form.Ruler().isVisible());
    EXPECT_TRUE(HLReadUserParam("frmTodoEdit", "ShowRuler", Variant(false)).AsBoolean());
    form.Ok().click();
    QCoreApplication::processEvents();
    const std::string stored = Stored("comment");
    EXPECT_TRUE(HLIsRTF(stored)) << stored;
    EXPECT_EQ(Stored("textformat"), "1");

    // read back: the same text with its bold word, the ruler shown again
    form = OpenFromList(*project);
    ASSERT_NE(form.Form, nullptr);
    TqdHLRichViewEdit& again = form.Editor();
    EXPECT_EQ(again.toPlainText().toStdString(), "Zeile eins\nZeile zwei und drei fett");
    QTextCursor bold = again.document()->find("fett");
    ASSERT_FALSE(bold.isNull());
    EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold);
    const QTextCursor plain = again.document()->find("drei");
    EXPECT_EQ(plain.charFormat().fontWeight(), QFont::Normal);
    EXPECT_TRUE(form.Toolbar().isVisible());
    EXPECT_TRUE(form.Ruler().isVisible());
    ASSERT_TRUE(form.FromPagesMenu("Lineal anzeigen"));
    EXPECT_FALSE(form.Ruler().isVisible());
    EXPECT_FALSE(HLReadUserParam("frmTodoEdit", "ShowRuler", Variant(true)).AsBoolean());
    form.Form->close();
}

// The ruler shows the caret paragraph's indent and, dragged, sets it.
TEST_P(TaskText, TheRulerFollowsAndSetsTheParagraphsIndent) {
    SetText("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Eins\\par Zwei}", 1);
    std::unique_ptr<TfrmProjectEdit> project = ProjectDialog();
    ASSERT_TRUE(project);
    TTaskDialog form = OpenFromList(*project);
    ASSERT_NE(form.Form, nullptr);
    if (!form.Ruler().isVisible()) {
        ASSERT_TRUE(form.FromPagesMenu("Lineal anzeigen"));
    }
    TqdHLRichViewEdit& edit = form.Editor();
    edit.moveCursor(QTextCursor::Start);
    TqdHLRichViewEditRuler& ruler = form.Ruler();
    EXPECT_EQ(ruler.LeftIndent(), 0);
    form.ClickBar(form.Toolbar().actIndent);
    EXPECT_GT(ruler.LeftIndent(), 0);
    // the right marker dragged two centimetres in
    const double edge = ruler.mapFromGlobal(edit.viewport()->mapToGlobal(QPoint(0, 0))).x() +
                        edit.document()->documentMargin() + ruler.TextWidth();
    const QPoint right(static_cast<int>(std::lround(edge)), ruler.height() - 4);
    const QPointF to(right.x() - 2 * ruler.PixelsPerCm(), right.y());
    QTest::mousePress(&ruler, Qt::LeftButton, Qt::NoModifier, right);
    QMouseEvent move(QEvent::MouseMove, to, ruler.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&ruler, &move);
    QTest::mouseRelease(&ruler, Qt::LeftButton, Qt::NoModifier, to.toPoint());
    EXPECT_NEAR(ruler.RightIndent(), 2 * ruler.PixelsPerCm(), 2);
    EXPECT_NEAR(edit.textCursor().blockFormat().rightMargin(), 2 * ruler.PixelsPerCm(), 2);
    // the other paragraph keeps its own
    edit.moveCursor(QTextCursor::End);
    EXPECT_EQ(ruler.LeftIndent(), 0);
    EXPECT_EQ(ruler.RightIndent(), 0);
    form.Form->close();
}

// On a developer workstation "Drucken" asks, then prints the task as rich text: its header and data, its formatted
// description, through the preview of the print outputs.
TEST_P(TaskText, TheDeveloperSwitchPrintsTheTaskAsRichText) {
    SetText("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Erst {\\b wichtig} dann normal}", 1);
    THLDBParams p = THLDBParams::Texts({{"todo", Id(70)}});
    Exec("update todo set progress = 40, minutesestimated = 90, todonumber = 7 where todo_nr = :todo", p);
    Commit();
    HLDeveloperSwitch = true;
    struct TOff {
        ~TOff() { HLDeveloperSwitch = false; }
    } off;
    std::unique_ptr<TfrmProjectEdit> project = ProjectDialog();
    ASSERT_TRUE(project);
    TTaskDialog form = OpenFromList(*project);
    ASSERT_NE(form.Form, nullptr);
    fDialogs->Answer = HLDialogIdYes;
    fOutputs.Outputs.clear();
    form.Button("btnPrint").click();
    EXPECT_TRUE(fDialogs->WasShown("BETAFUNKTION",
                                   "Aufgabe in RTF drucken?\r\n\r\n(Dadurch können auch Bilder gedruckt werden)"))
        << ::testing::PrintToString(fDialogs->Captions());
    ASSERT_EQ(fOutputs.Outputs.size(), 1u) << ::testing::PrintToString(fOutputs.Outputs);
    EXPECT_EQ(fOutputs.Outputs[0].substr(0, 8), "preview|");
    EXPECT_NE(fOutputs.Outputs[0].find("Ziegel bestellen"), std::string::npos) << fOutputs.Outputs[0];
    ASSERT_EQ(fOutputs.Previewed.Pages.size(), 1u);
    const std::string text = fOutputs.Previewed.PlainText();
    for (const char* shown : {"Aufgabe", "Kunde:", "Lindner", "Projekt:", "Neubau", "Mitarbeiter:", "Anna", "[7]",
                              "Ziegel bestellen", "Erstellt:", "Geschätzte Dauer:", "Kategorie:", "Priorität:",
                              "Fortschritt:", "40%", "Aufgabenstatus:", "Erst", "wichtig", "dann normal"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    EXPECT_EQ(text.find("Erledigt:"), std::string::npos) << "no done date";
    EXPECT_EQ(text.find("Zeit benötigt:"), std::string::npos) << "no time needed";
    // the description's bold word prints bold, below the task's lines; the header's table has its frames
    double subjectY = -1, boldY = -1;
    int frames = 0;
    for (const THLRPDrawItem& item : fOutputs.Previewed.Pages[0].Items) {
        if (item.Text == "Ziegel bestellen") subjectY = item.Y;
        if (item.Text == "wichtig") {
            EXPECT_TRUE(item.Font.Style & 1);
            boldY = item.Y;
        }
        if (item.Text == "Erst ") {
            EXPECT_FALSE(item.Font.Style & 1);
        }
        if (item.Kind == THLRPDrawKind::Rect && item.Frame.Lines == 15) ++frames;
    }
    EXPECT_GT(boldY, subjectY);
    EXPECT_EQ(frames, 6) << "three header rows of two cells";
    form.Form->close();
}

INSTANTIATE_TEST_SUITE_P(Kinds, TaskText, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
