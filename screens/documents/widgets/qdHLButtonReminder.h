#pragma once
// The bell button beside a date field: its drop-down list switches the reminder of that date off or on with a lead
// time; its picture, caption and hint follow the state. The dialog sets the record's identity, text and date, and
// calls Core().WriteToDB() after saving its own record.
#include "screens/documents/HLReminderButton.h"

#include <QToolButton>

class QMenu;

namespace hl {

class TqdHLButtonReminder : public QToolButton {
    Q_OBJECT
public:
    explicit TqdHLButtonReminder(QWidget* parent, THLADConnection* connection, const THLUserContext* user);

    THLReminderButton& Core() { return fCore; }
    // Loads the record's reminder and shows its state.
    void SetObjectNr(const std::string& nr);
    void SetReminderNr(const std::string& nr);
    // Picture, caption and hint from the state.
    void UpdateAppearance();
    // The list as it opens now.
    QMenu& List() { return *fMenu; }

signals:
    // An entry of the list was chosen (the dialog marks itself modified).
    void Chosen();

private:
    void FillList();

    THLReminderButton fCore;
    QMenu* fMenu;
};

} // namespace hl
