#pragma once
// The clock-stamp pair dialog "Ändern Kommt/Geht" (rules in screens/worktime/HLWTPairEdit.h): employee, day with
// its previous/next buttons, come and go with the hours between, the workplace, the day's information line, its
// first problem and the warning of a closed month, and the comment. It holds the pair's two stamps; Save writes
// them and the day's total.
#ifndef Q_MOC_RUN
#include "core/HLHook.h"
#include "screens/worktime/HLWTPairEdit.h"
#endif
#include "ui/lists/widgets/qdHLBaseForms.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace hl {

class THLADConnection;
struct THLDesktopContext;
class THLPickUser;
class THLUserContext;
class TSysConfiguration;
class TqdHLDateTimeEdit;
class TqdHLEditDuration;

class TfrmWorktimestampEditPair : public TfrmHLBaseDBObject {
    Q_OBJECT
public:
    // The employee picker acts in the opener's context narrowed to the user and the connection.
    TfrmWorktimestampEditPair(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                              const TSysConfiguration& sys, std::shared_ptr<const THLDesktopContext> opener = nullptr);
    ~TfrmWorktimestampEditPair() override;

    // Reads the pair (go key may be empty) and shows it.
    bool LoadPair(const std::string& user_nr, const std::string& come_nr, const std::string& go_nr, TDateTime date);
    THLWTPairInput Input() const;
    THLWTPairEdit& Presenter() { return fPair; }

    void Displaystatus() override;
    bool SaveData() override;

    // Opens the employee (the employee dialog lives in the users area; by default wtdaydialogs::EmployeeOpener):
    // none while the context's services have no employee dialog.
    std::optional<THLHook<void(const std::string& user_nr)>> UserOpener;

    QWidget *paUser, *paDetail, *paEdit, *paWorkplace, *paComment;
    THLPickUser* cbUser;
    QToolButton *btnEditUser, *btnDateBack, *btnDateNext;
    TqdHLDateTimeEdit *edDate, *edStamptimeFrom, *edStamptimeTill;
    TqdHLEditDuration* edWorkhours;
    QComboBox* cbWorkplace;
    QLabel *lbmsginfo, *lbmsgError, *lbMessageIsAccounted;
    QPlainTextEdit* edRichViewText;
    QCheckBox* chkbxAddTextphrase;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void StepDate(int days);
    THLWTPairEdit fPair;
    const THLUserContext& fUser;
    bool fNoEvents = false;
};

// Opens the pair of the come stamp (the go key may be empty): false without the right to add work time, for an
// empty come key, or when cancelled.
bool ShowWorktimestampEditPair(QWidget* owner, const std::string& user_nr, const std::string& come_nr,
                               const std::string& go_nr, TDateTime date, THLADConnection* connection,
                               const THLUserContext* user, const TSysConfiguration* sys = nullptr,
                               std::shared_ptr<const THLDesktopContext> opener = nullptr);

} // namespace hl
