#pragma once
// A master-data list over a test database: its core with a memory store for the layout, the list's definition and
// its commands, initialised as the list widget would.
#include "core/qdFuncsMemIni.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace hl::test::wtmaster {

template <class TDefinition, class TCommands> struct TWTTestList {
    template <class... TArgs> explicit TWTTestList(TArgs&&... args) : Definition(std::forward<TArgs>(args)...) {}
    TqdMemIniFile Store;
    TqdHLListCore Core;
    TDefinition Definition;
    std::unique_ptr<TCommands> Commands;

    // The core on the connection with the list's GUID and key field; make builds the commands.
    void Attach(THLADConnection& connection, const std::string& treeGuid, const std::string& keyField,
                const std::function<std::unique_ptr<TCommands>(TqdHLListCore&, TDefinition&)>& make) {
        Store.SetText("[Start]\nx=1\n");
        Core.Store = &Store;
        Core.SetTreeGUID(treeGuid);
        Core.KeyField = keyField;
        Core.Connection = &connection;
        Core.SetDefinition(&Definition);
        Commands = make(Core, Definition);
        Commands->Register();
        Core.Initialize();
    }
};

} // namespace hl::test::wtmaster
