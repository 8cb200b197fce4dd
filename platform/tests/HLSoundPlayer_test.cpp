// Tones as wave data, the choice of the sound tool, and the player's repetition and stop with a stand-in tool (no
// sound hardware needed).
#include "platform/HLSoundPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include <unistd.h>

namespace hl {

namespace {

std::uint32_t Le32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
    return v;
}

int Lines(const std::string& file) {
    std::ifstream in(file);
    int n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    return n;
}

} // namespace

TEST(SoundPlayer, ToneWaveIsMono16BitPCM) {
    const std::string wave = HLToneWave({{{440}, 100}, {{}, 50}}, 8000);
    ASSERT_EQ(wave.size(), 44u + 2u * 1200u);
    EXPECT_EQ(wave.substr(0, 4), "RIFF");
    EXPECT_EQ(wave.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Le32(wave, 4), wave.size() - 8);
    EXPECT_EQ(Le32(wave, 24), 8000u);
    EXPECT_EQ(wave.substr(36, 4), "data");
    EXPECT_EQ(Le32(wave, 40), 2400u);
    EXPECT_EQ(wave.substr(44 + 1600), std::string(800, '\0')) << "the pause is silent";
    EXPECT_NE(wave.substr(44, 1600), std::string(1600, '\0'));
}

TEST(SoundPlayer, CommandOfTheFirstToolFound) {
    const struct {
        std::vector<std::string> Installed;
        std::vector<std::string> Command;
    } cases[] = {
        {{}, {}},
        {{"aplay"}, {"/x/aplay", "-q", "r.wav"}},
        {{"paplay", "aplay"}, {"/x/paplay", "r.wav"}},
        {{"aplay", "pw-play"}, {"/x/pw-play", "r.wav"}},
    };
    for (const auto& c : cases) {
        const auto which = [&](const std::string& tool) {
            for (const std::string& t : c.Installed)
                if (t == tool) return "/x/" + tool;
            return std::string();
        };
        EXPECT_EQ(HLSoundPlayerCommand("r.wav", which), c.Command) << c.Installed.size();
    }
}

TEST(SoundPlayer, RepeatsUntilStoppedAndStopsARunningTool) {
    char dir[] = "/tmp/hlsoundXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string log = std::string(dir) + "/played";
    THLSoundPlayer player;
    player.Command = [&](const std::string& file) {
        return std::vector<std::string>{"/bin/sh", "-c", "echo \"$0\" >> '" + log + "'", file};
    };
    ASSERT_TRUE(player.Play("ring.wav", 40));
    EXPECT_TRUE(player.Playing());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    player.Stop();
    EXPECT_FALSE(player.Playing());
    const int played = Lines(log);
    EXPECT_GE(played, 3);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_EQ(Lines(log), played) << "nothing after the stop";
    // Once, without repetition.
    std::remove(log.c_str());
    ASSERT_TRUE(player.Play("ring.wav", 0));
    for (int i = 0; i < 100 && player.Playing(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(player.Playing());
    EXPECT_EQ(Lines(log), 1);
    // A tool that plays long is ended by the stop.
    player.Command = [](const std::string&) { return std::vector<std::string>{"/bin/sleep", "20"}; };
    ASSERT_TRUE(player.Play("ring.wav", 1000));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto before = std::chrono::steady_clock::now();
    player.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
    // No tool: no sound, no failure.
    player.Command = [](const std::string&) { return std::vector<std::string>(); };
    EXPECT_FALSE(player.Play("ring.wav", 100));
    EXPECT_FALSE(player.Playing());
    std::remove(log.c_str());
    rmdir(dir);
}

} // namespace hl
