#pragma once
// What the detail-page lists the client dialog gets by default share, made by the two files of the topic (the
// invoice and the document lists cannot share one translation unit).
#include "data/HLConfigSys.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/clients/widgets/HLClientsHooks.h"

#include <QLayout>
#include <QWidget>

namespace hl::clientpages {

inline const THLUserContext& UserOf(const THLClientPageContext& context) {
    return HLContextUser(context.Context);
}

inline const TSysConfiguration* SysOf(const THLClientPageContext& context) {
    return HLContextSystemSettings(context.Context);
}

// The page's list added under its search panel, reading on the dialog's connection in the dialog's context.
template <class List> List* AddList(QWidget* page, List* list, const char* name, const THLClientPageContext& context) {
    list->setObjectName(name);
    list->Core().Connection = context.Connection;
    list->Core().Context = context.Context;
    list->Core().ReadOnly = context.ReadOnly;
    if (page->layout()) page->layout()->addWidget(list);
    return list;
}

} // namespace hl::clientpages
