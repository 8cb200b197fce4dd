#pragma once
// The list windows of the library's tests, made as the program makes them over the fixture's context and
// connection, shown, read, with the row of the key focused.
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "screens/projects/widgets/qdHLProjectsList.h"
#include "screens/users/widgets/qdHLTreeUsers.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <functional>
#include <memory>
#include <string>

namespace hl::test::library {

// The project list; prepare sets it up before its first read.
inline std::unique_ptr<TqdHLProjectsList> ProjectList(const std::shared_ptr<const THLDesktopContext>& context,
                                                      THLADConnection* connection, const std::string& focus,
                                                      const std::function<void(TqdHLProjectsList&)>& prepare = {}) {
    THLProjectsEnvironment env;
    env.Context = context;
    auto list = std::make_unique<TqdHLProjectsList>(env);
    list->Core().Connection = connection;
    if (prepare) prepare(*list);
    list->resize(1200, 500);
    list->show();
    list->Read(focus);
    return list;
}

// The user list, its dialogs connected by the library as it is made.
inline std::unique_ptr<TqdHLTreeUsers> UserList(const std::shared_ptr<const THLDesktopContext>& context,
                                                THLADConnection* connection, const std::string& focus) {
    THLUsersEnvironment env;
    env.Context = context;
    auto list = std::make_unique<TqdHLTreeUsers>(env);
    list->Core().Connection = connection;
    list->resize(1000, 400);
    list->show();
    list->Tree().Initialize(0);
    list->Tree().Read(focus);
    FocusRow(list->Tree(), focus);
    return list;
}

} // namespace hl::test::library
