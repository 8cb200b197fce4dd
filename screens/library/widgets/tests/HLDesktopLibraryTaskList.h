#pragma once
// The task list as the program places it in a window, over a context and connection: every task listed (no master),
// shown and read.
#include "screens/tasks/widgets/HLTodoListPart.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QTest>
#include <QWidget>

#include <memory>
#include <string>

namespace hl::test::library {

// The part in the window, read until the row of the key is there (the list reads on a thread of its own).
inline std::unique_ptr<THLTodoListPart> TaskListPart(QWidget& window,
                                                     const std::shared_ptr<const THLDesktopContext>& context,
                                                     THLADConnection* connection, const std::string& key) {
    THLTodoDialogEnv env;
    env.Context = context;
    env.Connection = connection;
    auto part = std::make_unique<THLTodoListPart>(&window, &window, env, "{5D2E8C41-7B3A-4F96-A0D1-3E6B9C2F7A58}");
    part->Binding->ReadContext.DisplayDataWithoutMaster = true;
    window.resize(1100, 600);
    window.show();
    part->Tree->Initialize(0);
    part->Tree->Read();
    for (int i = 0; i < 500 && !part->Core.Nodes().Find(key); ++i) QTest::qWait(10);
    return part;
}

} // namespace hl::test::library
