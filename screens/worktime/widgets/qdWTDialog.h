#pragma once
// The record dialog base of the work-time areas: the record dialog base of the list framework over a
// THLWTDialogCore (screens/worktime/HLWTDialog.h). Every input under the watched panels refreshes the state after
// a change: the caption with " (*)", the inputs disabled without the edit right, the save buttons enabled while
// the required fields are filled and the record has changed, "Abbruch"/"Schließen". A save refused at the name
// check focuses the name field; Save-without-closing reads the record again and shows it.
//
// A dialog derives from TfrmWTRecordDialog, sets its core, builds its controls into paMain, calls WatchInputs(paMain)
// and implements DisplayData (the record into the controls), GetData (the controls into the record), and where it has
// any RequiredPresent and ShowValidation (the colours of tsdialogs::SetValidation). Its entry pair calls OpenEdit /
// OpenNew and WTExecRecordDialog.
#ifndef Q_MOC_RUN
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/worktime/HLWTDialog.h"
#endif
#include "ui/lists/widgets/qdHLBaseForms.h"

#ifndef Q_MOC_RUN
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsUserContext.h"
#include "ui/components/qdFuncsFormsQt.h"
#endif

#include <functional>
#include <string>
#include <utility>

class QWidget;

namespace hl {

class TqdHLSQLComboBoxCustom;

// A pick list of the dialogs filled from its statement on the connection: the display and key fields, and a first
// entry with the empty text that stands for the empty key ("< kein >").
TqdHLSQLComboBoxCustom* WTLookupCombo(QWidget* parent, THLADConnection& connection, const std::string& sql,
                                      const char* display, const char* key, const char* empty);

class TfrmWTRecordDialog : public TfrmHLBaseDBObject {
    Q_OBJECT
public:
    // The core must be constructed already; a dialog that holds its core as a member uses the other constructor
    // and SetCore in its constructor's body.
    TfrmWTRecordDialog(QWidget* owner, THLWTDialogCore& core);
    explicit TfrmWTRecordDialog(QWidget* owner);
    void SetCore(THLWTDialogCore& core);

    THLWTDialogCore& Core() const { return *fCore; }
    // Reads the record of the key; false (nothing shown) when it cannot be read.
    bool OpenEdit(const std::string& key);
    // A new record; its key (new when empty) is given back before the dialog shows.
    void OpenNew(std::string& key);

    // Every line edit, spin box, check box, combo box and text editor under the panel runs Displaystatus after a
    // change (not while the record is being shown).
    void WatchInputs(QWidget* panel);

    bool LoadData(const std::string& guid) override;
    bool SaveData() override;
    void NewData() override;
    void Displaystatus() override;

    // The required fields are filled.
    virtual bool RequiredPresent() const { return true; }
    // The validation colours of the inputs.
    virtual void ShowValidation() {}
    // Shows the record with the change events held back.
    void ShowRecord();

    QWidget* NameField = nullptr;  // focused for a new record and after a refused name
    QWidget* InputPanel = nullptr; // the record's inputs, disabled without the edit right (paMain by default)
    bool NoEvents = false;

protected:
    void showEvent(QShowEvent* event) override;

private:
    THLWTDialogCore* fCore = nullptr;
};

// Shows the dialog modally: true unless it was cancelled, and true after Cancel when a save succeeded meanwhile.
bool WTExecRecordDialog(TfrmWTRecordDialog& dialog);

// The entry pair of a dialog TForm(owner form, connection, user, more...) (null connection: none, the dialog does
// not open; null user: nobody). Edit: false without the view or edit right, for an empty key or a record that cannot
// be read. New: false without the create right; the new key is given back before the dialog shows. Edit's prepare
// (when set) gives the dialog what its opener holds before the record is read; the arguments after it (the opener's
// context) go to the dialog's constructor.
template <class TForm, class... TMore>
bool WTShowRecordEdit(QWidget* owner, const TWTDialogRights& rights, const std::string& key,
                      THLADConnection* connection, const THLUserContext* user,
                      const std::function<void(TForm&)>& prepare = nullptr, TMore&&... more) {
    THLADConnection* c = connection;
    const THLUserContext& u = HLGivenUser(user);
    if (!c || !WTMayOpenEdit(u, rights, key)) return false;
    TForm dialog(HLGetOwnerForm(owner), *c, u, std::forward<TMore>(more)...);
    if (prepare) prepare(dialog);
    if (!dialog.OpenEdit(key)) return false;
    return WTExecRecordDialog(dialog);
}
template <class TForm>
bool WTShowRecordNew(QWidget* owner, const TWTDialogRights& rights, std::string& key, THLADConnection* connection,
                     const THLUserContext* user) {
    THLADConnection* c = connection;
    const THLUserContext& u = HLGivenUser(user);
    if (!c || !WTMayOpenNew(u, rights)) return false;
    TForm dialog(HLGetOwnerForm(owner), *c, u);
    key.clear();
    dialog.OpenNew(key);
    return WTExecRecordDialog(dialog);
}

} // namespace hl
