// labels: ui sqlite
// The sweep through the dialogs with the library installed on the fixture database (HLDesktopLibrarySweep.h):
// every enabled button of the note and task dialogs, each clicked in a dialog made afresh, shows an effect.
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "screens/history/widgets/FormNoteEdit.h"
#include "screens/tasks/widgets/FormTodoEdit.h"

#include <QDialog>

namespace hl::test::library {
namespace {

class SweepDialogs : public Sweep {};

// Every enabled button of a dialog made afresh for each, clicked as a user clicks it.
TEST_P(SweepDialogs, NoteAndTaskDialogsEveryEnabledButtonShowsAnEffect) {
    struct TDialog {
        std::string Name;
        std::function<std::unique_ptr<QDialog>()> Make;
    };
    const std::vector<TDialog> dialogs = {
        {"Notiz",
         [this]() -> std::unique_ptr<QDialog> {
             auto form = std::make_unique<TfrmNoteEdit>(nullptr, *C(), fMe, nullptr);
             THLNoteEditArgs args;
             args.Note_Nr = Id(80);
             if (!form->Open(args)) return nullptr;
             return form;
         }},
        {"Aufgabe",
         [this]() -> std::unique_ptr<QDialog> {
             THLTodoDialogEnv env;
             env.Context = fContext;
             env.Connection = C();
             auto form = std::make_unique<TfrmTodoEdit>(nullptr, env);
             if (!form->OpenTask(Id(70), false)) return nullptr;
             return form;
         }},
    };
    std::vector<std::string> silent;
    for (const TDialog& d : dialogs) {
        std::unique_ptr<QDialog> probe = d.Make();
        ASSERT_TRUE(probe) << d.Name;
        probe->show();
        // the buttons by their place among the dialog's buttons, the same in every dialog made afresh
        const QList<QAbstractButton*> buttons = probe->findChildren<QAbstractButton*>();
        std::vector<int> places;
        for (int i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isVisible() && buttons[i]->isEnabled()) places.push_back(i);
        probe.reset();
        for (const int place : places) {
            std::unique_ptr<QDialog> form = d.Make();
            form->show();
            const QList<QAbstractButton*> now = form->findChildren<QAbstractButton*>();
            if (place >= now.size()) continue;
            QAbstractButton* b = now[place];
            if (!b->isEnabled() || !b->isVisible()) continue;
            ++fTriggered;
            const std::string name =
                d.Name + "|" + (b->text().isEmpty() ? b->toolTip() : b->text()).remove('&').toStdString();
            const TSeen before = Seen(*form);
            b->click();
            if (Seen(*form) == before && !Exceptions().count(name)) silent.push_back(name);
        }
    }
    EXPECT_GT(fTriggered, 5);
    EXPECT_EQ(silent, std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SweepDialogs, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
