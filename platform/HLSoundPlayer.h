#pragma once
// Sounds of our own: tones written as PCM wave data, and a player that hands a wave file to the desktop's sound
// tool found at run time (pw-play, paplay or aplay), again and again at an interval until stopped. Without such a
// tool (or without sound hardware, where the tool fails) nothing is heard and nothing fails.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hl {

// A part of a tone: the sum of its frequencies (none: silence) for a duration.
struct THLToneSegment {
    std::vector<double> Hertz;
    int Milliseconds = 0;
};
// The bytes of a mono 16-bit PCM wave file of the segments at the sample rate.
std::string HLToneWave(const std::vector<THLToneSegment>& segments, int sampleRate = 16000);

// The ring tones of a call: an incoming call rings twice (two tones mixed), an outgoing one hears the calling tone.
std::vector<THLToneSegment> HLRingInTone();
std::vector<THLToneSegment> HLRingOutTone();

// The command line that plays a wave file with the first tool found by the look-up (a name to its path, empty when
// missing; by default the directories of PATH); empty when none is found.
std::vector<std::string> HLSoundPlayerCommand(const std::string& waveFile,
                                              const std::function<std::string(const std::string&)>& which = {});

class THLSoundPlayer {
public:
    THLSoundPlayer() = default;
    ~THLSoundPlayer();
    THLSoundPlayer(const THLSoundPlayer&) = delete;
    THLSoundPlayer& operator=(const THLSoundPlayer&) = delete;

    // The tool's command for a file; by default HLSoundPlayerCommand. Set before the first Play.
    std::function<std::vector<std::string>(const std::string& waveFile)> Command = [](const std::string& waveFile) {
        return HLSoundPlayerCommand(waveFile);
    };
    // Plays the file now and then every intervalMs (0: once) until Stop; a sound playing is stopped first. False
    // when no tool is found.
    bool Play(const std::string& waveFile, int intervalMs);
    // Ends the repetition and the tool that is playing.
    void Stop();
    // A sound plays or waits for its next repetition.
    bool Playing() const { return fRunning; }

private:
    void Run(std::vector<std::string> argv, int intervalMs);
    std::thread fWorker;
    std::mutex fMutex;
    std::condition_variable fWake;
    std::atomic<bool> fStop{false}, fRunning{false};
    int fChild = 0; // the running tool's process, 0 for none (under fMutex)
};

} // namespace hl
