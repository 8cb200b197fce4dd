#pragma once
// The project-type list as a window's control: the list core with the project-type list's definition on the list
// widget; its rows are dragged onto a workgroup list.
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/projects/HLTreeProjecttypes.h"

#include <QWidget>

#include <memory>

namespace hl {

class TqdHLCustomTree;

class TqdHLTreeProjecttypes : public QWidget {
public:
    explicit TqdHLTreeProjecttypes(std::shared_ptr<const THLDesktopContext> context, QWidget* parent = nullptr);
    ~TqdHLTreeProjecttypes() override;

    TqdHLListCore& Core() { return fCore; }
    TqdHLCustomTree& Tree() { return *fTree; }
    // GetSelectedProjecttype_Nr: the selection a drop reads (HLSelectedProjecttype_Nr).
    std::string SelectedProjecttype_Nr() const { return HLSelectedProjecttype_Nr(fCore); }

private:
    TqdHLListCore fCore;
    THLProjecttypesList fList{fCore};
    TqdHLCustomTree* fTree = nullptr;
};

} // namespace hl
