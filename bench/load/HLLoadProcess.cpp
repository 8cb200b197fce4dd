/*
 * Starts, watches and stops child programs, and reads from /proc what processes have used. Start
 * forks and records the child both in the object and in a global slot table; Running and Wait reap
 * it and clear the slot, and Stop is built on these two. The signal handler shares that table and
 * an interrupt flag with Start, so it can end the children without touching any object. The usage
 * functions are independent of this: they take totals at one moment, and a run's share is the
 * difference of two readings.
 */
#include "bench/load/HLLoadProcess.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace hl::loadbench {

namespace {

// The running children, for the signal handler (fixed slots: no allocation there).
constexpr int kMaxChildren = 16;
// 0 marks a free slot. The slots are atomic because the handler may read them in the middle of a
// change.
std::atomic<int> gChildren[kMaxChildren];

// The exchange claims a slot only if it still holds 0, so a slot in use is not overwritten.
void Remember(int pid) {
    for (auto& slot : gChildren) {
        int empty = 0;
        if (slot.compare_exchange_strong(empty, pid)) return;
    }
}

void Forget(int pid) {
    for (auto& slot : gChildren) {
        int expected = pid;
        if (slot.compare_exchange_strong(expected, 0)) return;
    }
}

// The type that a signal handler may set and normal code may read.
volatile std::sig_atomic_t gInterrupted = 0;

// The first signal stops the children, so that the driver's waits end and it cleans up; a second one ends it.
void StopChildren(int) {
    // _exit, unlike exit, may be called in a signal handler.
    if (gInterrupted) _exit(130);
    gInterrupted = 1;
    for (auto& slot : gChildren) {
        const int pid = slot.load();
        // The test also matters for free slots: kill with pid 0 would signal the driver's own
        // process group.
        if (pid > 0) kill(pid, SIGTERM);
    }
}

// Follows the shell's convention: exit code 3 gives 3, an end by SIGTERM (15) gives 143 and by
// SIGKILL (9) gives 137.
int ExitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

} // namespace

THLLoadProcess::~THLLoadProcess() {
    // A child still running must not outlive its object; this may block for about 5 seconds before
    // it is killed.
    if (fPid > 0 && !fEnded) Stop(SIGTERM, 5);
}

void THLLoadProcess::Start(const std::vector<std::string>& arguments, const std::string& logFile,
                           const std::string& workingFolder, const std::vector<std::string>& environment) {
    if (arguments.empty()) throw std::runtime_error("no program to start");
    if (gInterrupted) throw std::runtime_error("interrupted");
    fLogFile = logFile;
    std::vector<char*> argv;
    // The pointers borrow the texts of the arguments, which stay alive until exec. The arrays are
    // built before the fork, so the child need not allocate.
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The child's environment, made before the fork: this one's with the further "name=value" texts.
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    // The error pipe tells the parent whether exec succeeded: it closes on exec, or carries errno.
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        close(pipeFds[0]);
        // The child has its own process group, so that a Ctrl+C of the terminal reaches only the driver, which
        // then stops its children in order.
        setpgid(0, 0);
        // The signal mask survives exec, so a signal blocked in the driver would stay blocked in
        // the program and SIGTERM might not end it.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // Opened before the chdir below, so a relative log file name refers to the driver's
        // folder, not to workingFolder.
        const int out = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        const int in = open("/dev/null", O_RDONLY);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        if (in >= 0) dup2(in, STDIN_FILENO);
        if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0) {
            const int e = errno;
            (void)!write(pipeFds[1], &e, sizeof e);
            // _exit leaves out the exit handlers and stream buffers copied from the parent, which
            // would otherwise run or be written twice.
            _exit(127);
        }
        execvpe(argv[0], argv.data(), envp.data());
        const int e = errno;
        (void)!write(pipeFds[1], &e, sizeof e);
        _exit(127);
    }
    // The parent's copy of the write end must go first, or the read below would never see the end
    // of the pipe.
    close(pipeFds[1]);
    int childErrno = 0;
    // Blocks until the child has either called exec (the pipe closes, 0 bytes) or sent its errno
    // (a whole int).
    const ssize_t n = read(pipeFds[0], &childErrno, sizeof childErrno);
    close(pipeFds[0]);
    fPid = pid;
    fEnded = false;
    Remember(pid);
    if (n == static_cast<ssize_t>(sizeof childErrno)) {
        // Reaps the failed child and clears its slot before raising.
        Wait();
        throw std::runtime_error("could not start " + arguments[0] + ": " + std::strerror(childErrno));
    }
}

bool THLLoadProcess::Running() {
    if (fPid <= 0 || fEnded) return false;
    int status = 0;
    // WNOHANG returns 0 while the child runs. Once it returns the pid the child is reaped and its
    // status cannot be fetched again, so it is kept in fStatus.
    const pid_t r = waitpid(fPid, &status, WNOHANG);
    if (r == fPid) {
        fEnded = true;
        fStatus = status;
        Forget(fPid);
        return false;
    }
    return r == 0;
}

int THLLoadProcess::Wait() {
    if (fPid <= 0) return -1;
    if (!fEnded) {
        int status = 0;
        // The handler is installed without SA_RESTART, so a signal to the driver interrupts this
        // wait; it then goes on until the child has ended.
        while (waitpid(fPid, &status, 0) < 0 && errno == EINTR) {
        }
        fEnded = true;
        fStatus = status;
        Forget(fPid);
    }
    return ExitCodeOf(fStatus);
}

int THLLoadProcess::Stop(int signal, double graceSeconds) {
    if (fPid <= 0) return -1;
    // Running has already reaped an ended child, so fStatus is valid and no signal goes to a pid
    // that may belong to another process by now.
    if (!Running()) return ExitCodeOf(fStatus);
    kill(fPid, signal);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(graceSeconds);
    while (Running() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // SIGKILL cannot be caught, so the Wait that follows is not held up by a child that ignores
    // the first signal.
    if (Running()) kill(fPid, SIGKILL);
    return Wait();
}

void HLLoadStopChildrenOnSignal() {
    struct sigaction action {};
    action.sa_handler = StopChildren;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool HLLoadInterrupted() {
    return gInterrupted != 0;
}

// Sums over the threads listed under /proc/<pid>/task. Threads that have already ended are not
// listed, so their time is not in the sum.
THLLoadProcessUse HLLoadProcessUse(int pid) {
    THLLoadProcessUse use;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = ::opendir(tasks.c_str());
    if (!folder) return use;
    while (const dirent* entry = ::readdir(folder)) {
        if (entry->d_name[0] == '.') continue;
        const std::string task = tasks + "/" + entry->d_name;
        // The first number of schedstat: nanoseconds on a processor.
        std::istringstream sched(HLLoadReadFile(task + "/schedstat"));
        unsigned long long ran = 0;
        // A thread can end between the listing and the read; its file then reads as empty and the
        // thread is left out.
        if (!(sched >> ran)) continue;
        use.CpuSeconds += static_cast<double>(ran) / 1e9;
        std::istringstream status(HLLoadReadFile(task + "/status"));
        for (std::string line; std::getline(status, line);) {
            const auto number = [&line] { return std::atoll(line.c_str() + line.find(':') + 1); };
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) use.VoluntarySwitches += number();
            if (line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) use.InvoluntarySwitches += number();
        }
        ++use.Threads;
    }
    ::closedir(folder);
    use.Valid = use.Threads > 0;
    return use;
}

THLLoadProcessUse HLLoadPostgresUse(int port) {
    THLLoadProcessUse use;
    DIR* folder = ::opendir("/proc");
    if (!folder) return use;
    // The main process is started with "-p <port>"; its children name themselves after their work instead.
    std::vector<std::pair<int, int>> parents; // a process and its parent
    int main = 0;
    // The arguments in cmdline are separated by zero bytes. The closing one makes the match exact:
    // port 543 does not match "-p" followed by 5432.
    const std::string portArgument = std::string("-p") + '\0' + std::to_string(port) + '\0';
    while (const dirent* entry = ::readdir(folder)) {
        const int pid = std::atoi(entry->d_name);
        if (pid <= 0) continue;
        const std::string process = "/proc/" + std::string(entry->d_name);
        const std::string command = HLLoadReadFile(process + "/cmdline");
        const std::string program = command.substr(0, command.find('\0'));
        if (program.size() >= 8 && program.compare(program.size() - 8, 8, "postgres") == 0 &&
            command.find(portArgument) != std::string::npos)
            main = pid;
        // stat: "pid (name) state ppid ...", the name in parentheses may hold blanks
        const std::string stat = HLLoadReadFile(process + "/stat");
        // The last parenthesis is searched because the name itself may contain some.
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(stat.substr(close + 1));
        std::string state;
        int parent = 0;
        if (rest >> state >> parent) parents.emplace_back(pid, parent);
    }
    ::closedir(folder);
    if (main == 0) return use;
    use.Valid = true;
    // A second pass, since the main process may be listed after its children and is known only
    // when the folder has been read.
    for (const auto& [pid, parent] : parents) {
        if (parent != main) continue;
        const THLLoadProcessUse child = HLLoadProcessUse(pid);
        if (!child.Valid) continue;
        use.CpuSeconds += child.CpuSeconds;
        use.VoluntarySwitches += child.VoluntarySwitches;
        use.InvoluntarySwitches += child.InvoluntarySwitches;
        ++use.Threads;
    }
    return use;
}

THLLoadProcessUse HLLoadDatabaseUse(THLDBKind kind) {
    const char* port = std::getenv("HL_TEST_PG_PORT");
    if (kind != hldbPostgreSQL || !port) return THLLoadProcessUse();
    return HLLoadPostgresUse(std::atoi(port));
}

// Both readings are running totals, so the difference is the use in between: 7.5 s after 5.0 s
// gives 2.5 s. It is valid only if both readings are.
THLLoadProcessUse HLLoadProcessUseSince(const THLLoadProcessUse& now, const THLLoadProcessUse& before) {
    THLLoadProcessUse use;
    use.Valid = now.Valid && before.Valid;
    use.CpuSeconds = now.CpuSeconds - before.CpuSeconds;
    use.VoluntarySwitches = now.VoluntarySwitches - before.VoluntarySwitches;
    use.InvoluntarySwitches = now.InvoluntarySwitches - before.InvoluntarySwitches;
    use.Threads = now.Threads;
    return use;
}

std::string HLLoadReadFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    std::ostringstream text;
    // Reads to the end of the stream rather than by file size, because files under /proc report a
    // size of 0.
    text << in.rdbuf();
    return text.str();
}

} // namespace hl::loadbench
