#pragma once
// The ring sounds of the telephony core through the sound player of the platform layer: the ring tones are written
// once as wave files into a folder of their own and played by the desktop's sound tool.
#include "platform/HLSoundPlayer.h"
#include "screens/telephony/HLFuncsCTI.h"

#include <string>

namespace hl {

class THLCTIToneRingSound : public IHLCTIRingSound {
public:
    // The folder of the wave files; empty: one below the temporary folder for the user.
    explicit THLCTIToneRingSound(std::string folder = std::string());
    // "sound_RingIn" and "sound_RingOut" every intervalMs; another resource plays nothing.
    void Play(const std::string& resource, int intervalMs) override;
    void Stop() override { fPlayer.Stop(); }
    THLSoundPlayer& Player() { return fPlayer; }
    // The wave file of a resource, written when missing; empty for an unknown resource or when it cannot be written.
    std::string WaveFile(const std::string& resource);

private:
    std::string fFolder;
    THLSoundPlayer fPlayer;
};

} // namespace hl
