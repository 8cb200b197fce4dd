#pragma once
// The service program under load: copied into a program folder of its own with a settings file that names the
// benchmark's database, started as a child process on a free loopback port, stopped with SIGTERM.
#include "bench/load/HLLoadProcess.h"

#include <string>
#include <vector>

namespace hl::loadbench {

struct THLLoadServerSettings {
    std::string Program;       // the service program to copy
    std::string Folder;        // the program folder to make (removed by the caller)
    std::string DBParams;      // the connection parameter text of the database
    bool Pooled = true;        // [Connection] Pooled
    bool UseLoginToken = true; // [Connection] UseLoginToken
    // Further "name=value" texts of the program's environment.
    std::vector<std::string> Environment;
};

class THLLoadServer {
public:
    // Writes the folder and starts the program; returns when it answers on its port. Raises
    // std::runtime_error (with the end of its log) when it does not.
    explicit THLLoadServer(const THLLoadServerSettings& settings, double waitSeconds = 60);
    ~THLLoadServer();
    THLLoadServer(const THLLoadServer&) = delete;
    THLLoadServer& operator=(const THLLoadServer&) = delete;

    int Port() const { return fPort; }
    int Pid() const { return fProcess.Pid(); }
    // The settings the server runs with (but the port), as "key=value" texts of the settings file.
    const std::string& SettingsText() const { return fSettingsText; }
    // Stops the program: its exit code (128 + signal when it had to be killed).
    int Stop();
    std::string LogTail(std::size_t bytes = 2000) const;

private:
    THLLoadProcess fProcess;
    int fPort = 0;
    std::string fSettingsText;
};

} // namespace hl::loadbench
