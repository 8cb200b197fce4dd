#pragma once
// The text phrases list window ("Textbausteine"): the list widget over the list core with the phrases list's
// definition and its commands on the toolbar and in the menus; a click into the text column, or F2 there, opens the
// multi-line input dialog, a click into the group or a flag column the menu of its values.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/history/HLTextphrasesCommands.h"
#include "screens/history/HLTreeTextphrases.h"
#endif

#include <QWidget>

#include <memory>

namespace hl {

class TqdHLCustomTree;
struct THLDesktopContext;

class TqdHLTextphrasesList : public QWidget {
    Q_OBJECT
public:
    // The user and the connection outlive the window.
    TqdHLTextphrasesList(const THLUserContext& user, THLADConnection& connection, QWidget* parent = nullptr);
    ~TqdHLTextphrasesList() override; // the list widget goes first: it works on the core

    TqdHLListCore& Core() { return fCore; }
    THLTextphrasesListDefinition& Definition() { return fDefinition; }
    THLTextphrasesCommands& Commands() { return *fCommands; }
    TqdHLCustomTree& Tree() { return *fTree; }
    bool Read(const std::string& textphrase_nr = std::string());

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TqdHLListCore fCore;
    THLTextphrasesListDefinition fDefinition;
    std::unique_ptr<THLTextphrasesCommands> fCommands;
    TqdHLCustomTree* fTree = nullptr;

public:
    // The program's context, the core's (declared after it): the list acts as its user with its rights and
    // connection; its print outputs (none: the headless outputs).
    std::shared_ptr<const THLDesktopContext>& Context = fCore.Context;
};

} // namespace hl
