/*
 * Turns a sound resource name into a wave file on disk and hands its path to the sound player.
 * Play asks WaveFile for the path on every call; the wave is generated when its file is missing
 * and reused afterwards. An empty path makes Play stop the player instead of leaving an earlier
 * sound running.
 */
#include "screens/telephony/HLCTIRingSound.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace hl {

THLCTIToneRingSound::THLCTIToneRingSound(std::string folder) : fFolder(std::move(folder)) {
    if (fFolder.empty()) {
        std::error_code e;
        // The user id in the name gives each user a folder of their own below the temporary
        // directory.
        fFolder = (std::filesystem::temp_directory_path(e) / ("hl-ringtones-" + std::to_string(::getuid()))).string();
    }
}

std::string THLCTIToneRingSound::WaveFile(const std::string& resource) {
    std::vector<THLToneSegment> tone;
    if (resource == "sound_RingIn")
        tone = HLRingInTone();
    else if (resource == "sound_RingOut")
        tone = HLRingOutTone();
    else
        return std::string();
    const std::filesystem::path file = std::filesystem::path(fFolder) / (resource + ".wav");
    std::error_code e;
    if (std::filesystem::is_regular_file(file, e)) return file.string();
    std::filesystem::create_directories(fFolder, e);
    // The wave grows under a ".part" name that the test above does not look for, so a process that
    // ends midway leaves no half-written ".wav" behind. The inner block closes the stream, and so
    // flushes it, before the rename.
    const std::filesystem::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << HLToneWave(tone);
        if (!out) return std::string();
    }
    std::filesystem::rename(part, file, e);
    return e ? std::string() : file.string();
}

void THLCTIToneRingSound::Play(const std::string& resource, int intervalMs) {
    const std::string file = WaveFile(resource);
    if (file.empty()) {
        fPlayer.Stop();
        return;
    }
    fPlayer.Play(file, intervalMs);
}

} // namespace hl
