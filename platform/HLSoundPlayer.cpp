/*
 * Builds tones as wave data in memory and plays wave files by running an external tool from a
 * worker thread. Play looks up the command on the caller's thread and starts the worker, which
 * spawns the tool, waits for it to end and sleeps until the next repetition is due. Stop sets a
 * flag, signals the running tool, wakes the sleeper and joins the thread. The mutex ties the flag
 * to the child's process number, so a stop request cannot slip in between the worker's last check
 * and the spawn.
 */
#include "platform/HLSoundPlayer.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <numbers>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace hl {

namespace {

// Low byte first, as wave files require: 0x1234 becomes 34 12.
void Put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Returns the first executable regular file of that name in PATH order, or an empty string. Empty
// entries, as in "/usr/bin::/bin", are skipped and do not stand for the current directory.
std::string WhichOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        // Without a further colon, find gives npos and min turns it into the length; start then
        // becomes length + 1 and ends the loop.
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = dirs.substr(start, end - start);
        if (!dir.empty()) {
            const std::string file = dir + "/" + name;
            struct stat st {};
            if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(file.c_str(), X_OK) == 0) return file;
        }
        start = end + 1;
    }
    return std::string();
}

} // namespace

std::string HLToneWave(const std::vector<THLToneSegment>& segments, int sampleRate) {
    std::string samples;
    for (const THLToneSegment& s : segments) {
        // Multiplied before dividing to keep the precision: 400 ms at 16000 gives 6400 samples.
        const long count = static_cast<long>(s.Milliseconds) * sampleRate / 1000;
        for (long i = 0; i < count; ++i) {
            double v = 0;
            for (double hz : s.Hertz) v += std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / sampleRate);
            // The average keeps the sum within -1 to 1 however many frequencies are mixed.
            if (!s.Hertz.empty()) v /= static_cast<double>(s.Hertz.size());
            // Soft edges of 5 ms against clicks.
            const double edge = sampleRate * 0.005;
            // At 16000 the edge is 80 samples: sample 40 has half the volume, and the end falls
            // off likewise. A segment shorter than two edges stays below full volume; 100 samples
            // peak at 50/80.
            const double fade = std::min({1.0, static_cast<double>(i) / edge, static_cast<double>(count - i) / edge});
            // The peak of 12000 fits into 16 bits with room to spare. The second cast keeps the
            // bit pattern of negative values.
            Put16(samples, static_cast<std::uint16_t>(static_cast<std::int16_t>(v * fade * 12000)));
        }
    }
    std::string out = "RIFF";
    // Counts all that follows this field: 4 bytes for "WAVE", 24 for the format chunk and 8 for
    // the data chunk's head. One second at 16000 has 32000 sample bytes and gives 32036.
    Put32(out, static_cast<std::uint32_t>(36 + samples.size()));
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: one channel of two bytes per sample.
    Put32(out, static_cast<std::uint32_t>(sampleRate * 2));
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, static_cast<std::uint32_t>(samples.size()));
    return out + samples;
}

std::vector<THLToneSegment> HLRingInTone() {
    const std::vector<double> ring = {440, 480};
    return {{ring, 400}, {{}, 200}, {ring, 400}};
}

std::vector<THLToneSegment> HLRingOutTone() {
    return {{{425}, 1000}};
}

std::vector<std::string> HLSoundPlayerCommand(const std::string& waveFile,
                                              const std::function<std::string(const std::string&)>& which) {
    const auto find = which ? which : std::function<std::string(const std::string&)>(WhichOnPath);
    for (const char* tool : {"pw-play", "paplay", "aplay"}) {
        const std::string path = find(tool);
        if (path.empty()) continue;
        // aplay prints messages about the file unless -q silences it.
        if (std::string(tool) == "aplay") return {path, "-q", waveFile};
        return {path, waveFile};
    }
    return {};
}

THLSoundPlayer::~THLSoundPlayer() {
    // Destroying a thread that is still joinable would terminate the program.
    Stop();
}

bool THLSoundPlayer::Play(const std::string& waveFile, int intervalMs) {
    // Also needed when the last sound ended by itself: its thread is still joinable, and assigning
    // over it would terminate the program.
    Stop();
    std::vector<std::string> argv = Command(waveFile);
    if (argv.empty()) return false;
    // Both flags are set before the thread exists. Set later, they could overwrite what the worker
    // or a Stop has written.
    fStop = false;
    fRunning = true;
    fWorker = std::thread([this, argv = std::move(argv), intervalMs] { Run(argv, intervalMs); });
    return true;
}

void THLSoundPlayer::Stop() {
    {
        std::lock_guard<std::mutex> lock(fMutex);
        fStop = true;
        if (fChild > 0) ::kill(fChild, SIGTERM);
    }
    fWake.notify_all();
    // Joined outside the lock, because the worker needs the mutex to clear fChild before it can
    // finish.
    if (fWorker.joinable()) fWorker.join();
}

void THLSoundPlayer::Run(std::vector<std::string> argv, int intervalMs) {
    // The pointers lead into this call's own argv, which must stay unchanged while the loop runs.
    // The null ends the list for posix_spawn.
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    while (!fStop) {
        const auto started = std::chrono::steady_clock::now();
        pid_t pid = 0;
        {
            std::lock_guard<std::mutex> lock(fMutex);
            // Checked again under the lock: either Stop came first and nothing is spawned, or it
            // waits until fChild is set and can signal the tool.
            if (fStop) break;
            if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) break;
            fChild = pid;
        }
        int status = 0;
        // A signal may interrupt the wait, which is then resumed. The exit status is not looked
        // at, so a failing tool is simply tried again at the next interval.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        {
            std::lock_guard<std::mutex> lock(fMutex);
            fChild = 0;
        }
        if (intervalMs <= 0) break;
        std::unique_lock<std::mutex> lock(fMutex);
        // Measured from the start of the sound: at 5000 ms, a sound of 1000 ms is followed by 4000
        // ms of silence. One longer than the interval repeats at once. The mutex is released
        // during the wait, so Stop can get in.
        fWake.wait_until(lock, started + std::chrono::milliseconds(intervalMs), [this] { return fStop.load(); });
    }
    posix_spawn_file_actions_destroy(&actions);
    fRunning = false;
}

} // namespace hl
