#pragma once
// The reminder dialog ("Erinnerung") on the base dialog with its header and buttons: user, comment (with text
// phrases), quick date choices, date and time, the record it is about, priority, signalling and lead time, over the
// dialog's rules.
#include "screens/documents/HLReminderEdit.h"
#include "ui/lists/widgets/qdHLBaseForms.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hl {

class THLPickDate;
class TqdHLDateTimeEdit;
class TqdHLEditDuration;
class TqdHLRichViewEdit;
struct THLDesktopContext;

class TFrmReminderEdit : public TfrmHLBaseDialog {
    Q_OBJECT
public:
    // The user picker acts in the opener's context narrowed to the rules' user and connection.
    TFrmReminderEdit(QWidget* owner, THLReminderEdit& rules, std::shared_ptr<const THLDesktopContext> opener);
    ~TFrmReminderEdit() override;

    QLabel* lbUser = nullptr;
    QPushButton* btnUser = nullptr;
    TqdHLRichViewEdit* edRichViewText = nullptr;
    QCheckBox* chkbxAddTextphrase = nullptr;
    QComboBox *cbDateMode = nullptr, *cbPriority = nullptr, *cbAction = nullptr;
    THLPickDate* edDate = nullptr;
    TqdHLDateTimeEdit* edTime = nullptr;
    QLineEdit* edObjectname = nullptr;
    QPushButton *btnEditObject = nullptr, *btnGotoObject = nullptr;
    TqdHLEditDuration* cbLeadTime = nullptr;
    // The buttons are the base dialog's: "&Speichern" (btnOk), "Abbruch" (btnCancel), "Hilfe" (btnHelp, F1: the
    // manual's page "reminder_edit.htm").
    // "Objekt öffnen" and "Springe zu Objekt im Objektmanager" (enabled while an open list shows the record) are the
    // opener context's services OpenRecord and GotoRecord, disabled while these are not installed.

    void UpdateControls();
    // The controls into the rules and the save; closes with OK on success.
    void Save();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Ctrl+Enter saves also from the comment.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    THLReminderEdit& fRules;
    std::shared_ptr<const THLDesktopContext> fOpener;
};

// Creates or edits a reminder of a record (an empty key: a new one, its key returned); true when saved. The dialog
// acts in the opener's context narrowed to the user and the connection.
bool ShowReminderEdit(QWidget* owner, THLADConnection* connection, const THLUserContext& user,
                      const std::shared_ptr<const THLDesktopContext>& opener, std::string& reminderNr,
                      const std::string& objecttext, const std::string& tablename, const std::string& objectNr,
                      const std::string& userNr = "", TDateTime dateDue = 0, const std::string& comment = "");

} // namespace hl
