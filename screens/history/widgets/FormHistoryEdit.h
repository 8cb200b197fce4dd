#pragma once
// The history entry dialog: one entry of the activity history on the record dialog base, its rules in
// THLHistoryEditPresenter. The controls hand their values to the presenter and show its state after every change.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "core/HLDateTime.h"
#include "screens/history/HLHistoryEdit.h"
#endif
#include "ui/lists/widgets/qdHLBaseForms.h"

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QPlainTextEdit;

namespace hl {

class THLPickProject;
class THLPickUser;
class TqdHLDateTimeEdit;
class TqdHLMRUComboBox;
struct THLDesktopContext;

// What the dialog works with; the clock is the system's by default, the user parameters the logged-in user's when
// null. The pickers and the text act in the opener's context narrowed to the user and the connection.
struct THLHistoryDialogEnv {
    THLADConnection* Connection = nullptr; // null: the dialog does not open
    const THLUserContext* User = nullptr;  // null: nobody (the dialog does not open)
    std::shared_ptr<const THLDesktopContext> Opener;
    bool HistoryModuleActive = true;
    std::function<TDateTime()> Now = [] { return ::hl::Now(); };
    TqdMemIniFile* Store = nullptr;
};

class TFrmHistoryEdit : public TfrmHLBaseDBObject {
    Q_OBJECT
public:
    TFrmHistoryEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                    const std::shared_ptr<const THLDesktopContext>& opener, std::function<TDateTime()> now,
                    TqdMemIniFile* store);
    // Keeps the "NoTime" choice.
    ~TFrmHistoryEdit() override;

    THLHistoryEditPresenter& Presenter() { return fPresenter; }
    // Loads the entry or fills a new one (false: the entry cannot be read) and sets the project picker's client
    // and whether it can be changed.
    bool Open(THLHistoryEditArgs& args);

    void DisplayData() override;
    void GetData() override;
    void Displaystatus() override;
    bool SaveData() override;
    void NewData() override;

    TqdHLDateTimeEdit *edDate, *edTime;
    QCheckBox *chkbxNoTime, *chkbxAddTextphrase;
    THLPickProject* cbProject;
    QWidget* paUser;
    THLPickUser* cbUser;
    QPlainTextEdit* edRichViewText;
    TqdHLMRUComboBox* cbLocation;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Changed();
    THLADConnection& fConnection;
    const THLUserContext& fUser;
    TqdMemIniFile* fStore;
    THLHistoryEditPresenter fPresenter;
    THLHistoryEditArgs fArgs;
    bool fNoEvents = false;
};

// Opens the entry (an empty number: a new one, which receives its number) in the history entry dialog: false at
// once without a right to create, edit or view history entries or with the history module off, and for an entry
// that cannot be read; else whether the user saved with OK (the saved text then in args.Text).
bool ShowHistoryEdit(QWidget* owner, THLHistoryEditArgs& args, const THLHistoryDialogEnv& env);

} // namespace hl
