#pragma once
// A work-time list on screen: the list widget (toolbars, context menu, keys) over a list core with the list's
// definition and its kit commands (screens/worktime/HLWTList.h). The widget owns the core and a memory store for
// the layout when the program has no user parameters; the definition and the commands are the list's.
#ifndef Q_MOC_RUN
#include "core/qdFuncsMemIni.h"
#include "screens/worktime/HLWTList.h"
#endif

#include <QWidget>

#include <string>

namespace hl {

class THLADConnection;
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
    // The definition and the kit commands (not owned; they outlive the widget's reads): the commands table is
    // built, the kit asks its questions over the list and answers the broadcast through it.
    void Attach(IHLListDefinition& definition, THLWTListKit& kit);
    // Reads the list on the connection (initialised first); the record to select.
    bool Read(THLADConnection& connection, const std::string& key = std::string());

private:
    TqdMemIniFile fStore;
    TqdHLListCore fCore;
    TqdHLCustomTree* fTree = nullptr;
};

} // namespace hl
