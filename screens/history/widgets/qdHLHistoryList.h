#pragma once
// The history list window: the list widget over the list core with the history list's definition, its commands
// table on the toolbar and in the menus, its answer to the change broadcast, the progress window of a move and the
// export to a workbook. What opens a dialog of the program (the entry dialog, the print) goes through the commands'
// services, which the window's host fills.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/history/HLHistoryCommands.h"
#include "screens/history/HLHistoryRefresh.h"
#include "screens/history/HLTreeHistory.h"
#endif

#include <QWidget>

#include <memory>

namespace hl {

class TqdHLCustomTree;
struct THLDesktopContext;

// The list widget a drag comes from (the dragging view or one of its parts); null for a drag from elsewhere.
TqdHLCustomTree* HLListOfDragSource(QObject* source);

// Fills the seams of the commands that the window answers: the owner of the questions, the progress window of a
// move, the export (after its options, the file then opened). The commands and the widget must outlive each other's
// use.
void HLHistoryConnectWidget(THLHistoryCommands& commands, TqdHLCustomTree& tree);

class TqdHLHistoryList : public QWidget {
    Q_OBJECT
public:
    // The user and the connection outlive the window.
    TqdHLHistoryList(const THLUserContext& user, THLADConnection& connection, QWidget* parent = nullptr);
    // The list widget goes first: it works on the core.
    ~TqdHLHistoryList() override;

    TqdHLListCore& Core() { return fCore; }
    THLHistoryListDefinition& Definition() { return fDefinition; }
    THLHistoryCommands& Commands() { return *fCommands; }
    THLHistoryItemChangedReceiver& Receiver() { return *fReceiver; }
    TqdHLCustomTree& Tree() { return *fTree; }
    // Reads the list; the first read takes the time and place switches from the user's settings.
    bool Read(const std::string& history_nr = std::string());

private:
    TqdHLListCore fCore;
    THLHistoryListDefinition fDefinition;
    std::unique_ptr<THLHistoryCommands> fCommands;
    std::unique_ptr<THLHistoryItemChangedReceiver> fReceiver;
    TqdHLCustomTree* fTree = nullptr;
    bool fTextOptionsRead = false; // the time and place switches of the user's settings, at the first read

public:
    // The program's context, the core's (declared after it): the list acts as its user with its rights and
    // connection; its print outputs and modules (none: the headless outputs, every module on).
    std::shared_ptr<const THLDesktopContext>& Context = fCore.Context;
};

} // namespace hl
