#pragma once
// The project progress check ("Automatische Projektfortschrittsabfrage"): after working on a project the user
// estimates its completion in percent; the dialog shows today's, the total and the estimated minutes with the
// target percentage and stores the new percentage and query mode in the project. The rules without widgets are
// in ui/qdProjectProgressRules.h.
#include "ui/qdProjectProgressRules.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace hl {

struct THLDesktopContext;
class THLADConnection;
class THLUserContext;
class TqdWizardheader;

// Where the dialog reads and writes its project.
class THLProjectProgressStore {
public:
    virtual ~THLProjectProgressStore() = default;
    // False when the project cannot be read.
    virtual bool Read(const std::string& projectNr, TqdProjectProgressData& data) = 0;
    // Stores the percentage and the query mode with a change stamp; false when the write failed.
    virtual bool Write(const TqdProjectProgressData& data) = 0;
};

// The project record on the connection; today's minutes of the user from the time entries. Both outlive the store.
class THLProjectProgressStoreDB : public THLProjectProgressStore {
public:
    THLProjectProgressStoreDB(THLADConnection& connection, const THLUserContext& user)
        : fConnection(connection), fUser(user) {}
    bool Read(const std::string& projectNr, TqdProjectProgressData& data) override;
    bool Write(const TqdProjectProgressData& data) override;

private:
    THLADConnection& fConnection;
    const THLUserContext& fUser;
};

class TfrmCheckProjectProgress : public QDialog {
    Q_OBJECT
public:
    // context: whose right changes the query mode (null: nobody, with no right).
    TfrmCheckProjectProgress(const TqdProjectProgressData& project, THLProjectProgressStore& store,
                             QWidget* parent = nullptr, std::shared_ptr<const THLDesktopContext> context = {});
    int ProzentSoll() const { return fProzentSoll; }

    TqdWizardheader* dialogheader;
    QLabel* lbProjectname;
    QLabel* lbMinutesNeededToday;
    QLabel* lbMinutesNeededTotal;
    QLabel* lbMinutesEstimated;
    QLabel* lbProzentSoll;
    QSpinBox* edProgress;
    QComboBox* cbFortschritt;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QPushButton* btnHelp;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void ProgressChanged();
    void Ok();
    TqdProjectProgressData fData;
    THLProjectProgressStore& fStore;
    int fProzentSoll = 0;
};

// Shows the check for the project as the context's user; true when the user confirmed with OK. False at once for
// an empty GUID or a project that cannot be read.
bool CheckProjectProgress(QWidget* owner, const std::string& projectNr, THLProjectProgressStore& store,
                          const std::shared_ptr<const THLDesktopContext>& context = {});
// With the project on the connection given, else the context's, and the context user's minutes of today; false
// without a connection.
bool CheckProjectProgress(QWidget* owner, const std::string& projectNr,
                          const std::shared_ptr<const THLDesktopContext>& context, THLADConnection* connection);

} // namespace hl
