// WAV headers: what is read from a file's first bytes, what our writer puts there, and what the
// system's sound device refuses before it touches the sound card.

#include "platform/sound/WaveFile.h"
#include "platform/sound/SoundDevice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using plat::sound::WaveFormat;

TEST(WaveFile, ReadsOnlyAWholeHeaderWithTheRiffTag)
{
    // The numbers agree with each other: 44100 samples of 2 channels at 2 bytes each make 176400
    // bytes per second. With four bytes of sound the file has 48 bytes, of which the first 44 are
    // the header.
    const std::string stereo = plat::sound::WaveFileBytes({2, 44100, 176400, 16}, "abcd");
    const struct {
        const char* name;
        std::string bytes;
        bool read;
    } cases[] = {
        {"written file", stereo, true},
        {"header alone", stereo.substr(0, 44), true},
        {"one byte short", stereo.substr(0, 43), false},
        {"the first 36 bytes", stereo.substr(0, 36), false},
        {"other tag", "RIFX" + stereo.substr(4), false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<WaveFormat> format = plat::sound::ReadWaveFormat(c.bytes);
        ASSERT_EQ(format.has_value(), c.read);
        // A refused header has no fields to compare; the assertion above has already confirmed
        // that the refusal was expected.
        if (!format)
            continue;
        EXPECT_EQ(format->channels, 2);
        EXPECT_EQ(format->samplesPerSecond, 44100u);
        EXPECT_EQ(format->bytesPerSecond, 176400u);
        EXPECT_EQ(format->bitsPerSample, 16);
    }
}

TEST(WaveFile, WritesTheCanonicalHeader)
{
    const std::string bytes = plat::sound::WaveFileBytes({1, 22050, 44100, 16}, std::string(10, 'x'));
    // A 44-byte header and 10 bytes of sound.
    ASSERT_EQ(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The explicit length is needed because the literal holds zero bytes, at which a string built
    // from a plain pointer would end. Numbers are stored low byte first.
    EXPECT_EQ(bytes.substr(4, 4), std::string("\x2E\0\0\0", 4)); // 36 + 10
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(bytes.substr(20, 4), std::string("\x01\0\x01\0", 4));   // PCM, one channel
    EXPECT_EQ(bytes.substr(32, 4), std::string("\x02\0\x10\0", 4));   // block 2, 16 bits
    EXPECT_EQ(bytes.substr(36, 8), std::string("data\x0A\0\0\0", 8)); // 10 bytes of sound
}

TEST(WaveFile, TheSystemDeviceRefusesWhatIsNoWaveFile)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "wavefile-test-not-a-wave.wav";
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // before Play opens it. Its 20 bytes are also fewer than a whole header.
    std::ofstream(path) << "plain text, no sound";
    EXPECT_FALSE(plat::sound::Sound().Play(path.string()));
    // A file that does not exist is refused with the same false, not with an exception.
    EXPECT_FALSE(plat::sound::Sound().Play((path.string() + ".missing")));
    std::filesystem::remove(path);
}

} // namespace
