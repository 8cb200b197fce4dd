#pragma once
// A work-time list on screen: the list widget (toolbars, context menu, keys) over a list core with the list's
// definition and its kit commands (screens/worktime/HLWTList.h). The widget owns the core and a memory store for
// the layout when the program has no user parameters; the definition and the commands are the list's.
#ifndef Q_MOC_RUN
#include "core/qdFuncsMemIni.h"
#include "screens/worktime/HLWTList.h"
#endif

#include <QWidget>

#include <memory>
#include <string>

namespace hl {

class THLADConnection;
struct THLDesktopContext;
class THLUserContext;
class TSysConfiguration;
class TqdHLCustomTree;

class TqdWTList : public QWidget {
    Q_OBJECT
public:
    // The class name (column titles' section), the list's GUID (its user parameters) and the object name (plural,
    // for the empty-list texts).
    TqdWTList(const std::string& className, const std::string& treeGuid, const std::string& objectname,
              QWidget* parent = nullptr);
    ~TqdWTList() override;

    TqdHLListCore& Core() { return fCore; }
    TqdHLCustomTree& Tree() { return *fTree; }
    // The system settings of the list's context, read when asked; null: none (the defaults).
    const TSysConfiguration* SystemSettings() const;

    // The definition and the kit commands (not owned; they outlive the widget's reads): the commands table is
    // built, the kit asks its questions over the list and answers the broadcast through it.
    void Attach(IHLListDefinition& definition, THLWTListKit& kit);
    // Reads the list on the connection (initialised first); the record to select. The core acts as the kit's user on
    // that connection (ActAs).
    bool Read(THLADConnection& connection, const std::string& key = std::string());

protected:
    // The core acts as the user on the connection (both outlive the widget): in the context its owner gave it, else
    // in its definition's, narrowed to them.
    void ActAs(const THLUserContext& user, THLADConnection& connection);

private:
    TqdMemIniFile fStore;
    TqdHLListCore fCore;
    THLWTListKit* fKit = nullptr;
    THLADConnection* fContextConnection = nullptr; // the connection and user of the context ActAs made
    const THLUserContext* fContextUser = nullptr;
    std::shared_ptr<const THLDesktopContext> fContextBase; // the context ActAs narrowed
    TqdHLCustomTree* fTree = nullptr;
};

} // namespace hl
