#pragma once
// The project list window: the list widget over the list core with the project list's definition, its commands on
// the widget and its answer to the change broadcast. What opens a dialog of the program (the project dialog, the
// client and user windows, the printouts) goes through the action hook the window is given.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/projects/HLProjectsCommands.h"
#include "screens/projects/HLProjectsItemChanged.h"
#include "screens/projects/HLTreeProjects.h"
#endif

#include <QWidget>

#include <memory>

namespace hl {

class TqdHLCustomTree;

// Fills the seams of the commands that the widget answers (the input dialogs of texts, dates and date ranges, the
// drop-down buttons, the status, opening addresses: only http, https and mailto addresses, or files) and the commands
// table. The commands and the widget must outlive each other's use.
void HLProjectsConnectWidget(TqdHLTreeProjectsCommands& commands, TqdHLCustomTree& tree);

// Whether an address may be opened from the list: a web or mail address, or a file without a scheme.
bool HLProjectsMayOpen(const std::string& target);

class TqdHLProjectsList : public QWidget {
    Q_OBJECT
public:
    explicit TqdHLProjectsList(THLProjectsEnvironment env = {}, THLProjectsRowServices services = {},
                               QWidget* parent = nullptr);
    ~TqdHLProjectsList() override;

    TqdHLListCore& Core() { return *fCore; }
    TqdHLTreeProjectsBase& List() { return fList; }
    THLProjectsListBinding& Binding() { return *fBinding; }
    TqdHLTreeProjectsCommands& Commands() { return *fCommands; }
    TqdHLCustomTree* Tree() { return fTree; }
    // Reads the list with the key to select, shown.
    bool Read(const std::string& project_nr = std::string());

protected:
    // Files dragged from the file manager onto the rows go to the document store (when the commands have one).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's answer to the list's dialog commands: "new" and "edit" open the project dialog with the presets
    // of the focused row; assigning users and a client open their pickers; the time-entry command the dialog for
    // adding times afterwards.
    bool RunAction(int command, std::string& guid_nr);
    bool OpenProjectDialog(int command, std::string& guid_nr);

    std::unique_ptr<TqdHLListCore> fCore;
    TqdHLTreeProjectsBase fList;
    std::unique_ptr<THLProjectsListBinding> fBinding;
    std::unique_ptr<TqdHLTreeProjectsCommands> fCommands;
    std::unique_ptr<THLProjectsItemChangedReceiver> fReceiver;
    TqdHLCustomTree* fTree = nullptr;
};

} // namespace hl
