#pragma once
// The department, company-site and workplace lists as a window's controls: the list widget over each list's core,
// definition and commands, with their new and edit commands opening the dialogs (FormWTOrgEdit.h).
#ifndef Q_MOC_RUN
#include "screens/worktimemaster/HLWTCompanysiteList.h"
#include "screens/worktimemaster/HLWTDepartmentCommands.h"
#include "screens/worktimemaster/HLWTWorkplaceList.h"
#endif
#include "screens/worktime/widgets/qdWTList.h"

#include <QWidget>

#include <memory>

namespace hl {

class TqdHLCustomTree;

class TqdWTTreeDepartments : public QWidget {
    Q_OBJECT
public:
    explicit TqdWTTreeDepartments(std::shared_ptr<const THLDesktopContext> context = {}, QWidget* parent = nullptr);
    ~TqdWTTreeDepartments() override;

    TqdHLListCore& Core() { return fCore; }
    THLWTDepartmentsList& List() { return *fList; }
    THLWTDepartmentsCommands& Commands() { return *fCommands; }
    TqdHLCustomTree& Tree() { return *fTree; }
    // Reads the list on the connection (initialised first); the department to select.
    bool Read(THLADConnection& connection, const std::string& key = std::string());

private:
    TqdMemIniFile fStore;
    TqdHLListCore fCore;
    std::unique_ptr<THLWTDepartmentsList> fList;
    std::unique_ptr<THLWTDepartmentsCommands> fCommands;
    THLConnection fHandler;
    TqdHLCustomTree* fTree = nullptr;
};

class TqdWTTreeCompanysites : public TqdWTList {
    Q_OBJECT
public:
    explicit TqdWTTreeCompanysites(const THLUserContext& user, QWidget* parent = nullptr);
    THLWTCompanysitesListKit& Kit() { return fKit; }

private:
    THLWTCompanysitesListKit fKit;
};

class TqdWTTreeWorkplaces : public TqdWTList {
    Q_OBJECT
public:
    explicit TqdWTTreeWorkplaces(const THLUserContext& user, QWidget* parent = nullptr);
    THLWTWorkplacesListKit& Kit() { return fKit; }

private:
    THLWTWorkplacesListKit fKit;
};

// The lists' new and edit commands open the dialogs on the list's connection; the department list's site rows open
// the site dialog and its employee rows the user dialog (WTShowUserDialog).
void ConnectWTDepartmentsListDialogs(TqdWTTreeDepartments& list, std::shared_ptr<const THLDesktopContext> context = {});
void ConnectWTCompanysitesListDialogs(TqdWTTreeCompanysites& list,
                                      std::shared_ptr<const THLDesktopContext> context = {});
void ConnectWTWorkplacesListDialogs(TqdWTTreeWorkplaces& list, std::shared_ptr<const THLDesktopContext> context = {});

} // namespace hl
