// The sound box: the format it shows of a WAV file, the duration query, playing, and recording
// into a file (replaced in one step, never through a stray temporary file), with a sound device
// that stands in for the sound card.

#include "dialogs/CMusicBox.h"
#include "platform/sound/SoundDevice.h"
#include "platform/sound/WaveFile.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/FileChoice.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using plat::sound::WaveFormat;

// The constructor installs the object as the current sound device and the destructor puts the
// earlier one back, so two fakes may only be nested, the later one destroyed first. Tests steer it
// through canRecord and samples, and read what the dialog did from played, recording, stops and
// discards.
class FakeSound : public plat::sound::SoundDevice {
public:
    FakeSound() { previous_ = plat::sound::SetSoundDevice(this); }
    ~FakeSound() override { plat::sound::SetSoundDevice(previous_); }

    // Accepts every path without looking at the disk, so when a test finds played empty, it was
    // the dialog that held the call back.
    bool Play(const std::string& path) override
    {
        played.push_back(path);
        return true;
    }
    void StopPlaying() override { ++stops; }
    // A refused start leaves recording false and returns false; the dialog learns of a missing
    // device from this result alone.
    bool StartRecording() override
    {
        recording = canRecord;
        return canRecord;
    }
    void StopRecording() override { recording = false; }
    // The file is built anew at each call from the default format and the current samples. A test
    // can therefore change samples between two recordings and compute the expected file with the
    // same expression.
    std::string RecordingFile() override { return plat::sound::WaveFileBytes(WaveFormat{}, samples); }
    void DiscardRecording() override { ++discards; }

    bool canRecord = true;
    bool recording = false;
    // One second of sound in the default format, which takes 44100 bytes a second.
    std::string samples = std::string(44100, 'a');
    std::vector<std::string> played;
    int stops = 0;
    int discards = 0;

private:
    plat::sound::SoundDevice* previous_;
};

// The fake device and the message responder are members, so they are in place before a test body
// creates its CMusicBox and outlive it.
class SoundBox : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& bytes) { return scratch_.Write(name, bytes); }
    // Binary mode keeps the bytes as stored, without line-end translation. A file that cannot be
    // opened gives an empty string, not an error.
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Lists folders as well as files, without going into them. The names are sorted because a
    // directory iterator gives no fixed order, and the tests compare whole lists.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The order channels, bits, rate, duration is the one the expected lists in the tests use.
    static std::vector<std::string> Texts(const CMusicBox& box)
    {
        return {box.channelsText, box.bitsText, box.rateText, box.durationText};
    }

    TestFolder scratch_{"soundbox"};
    // A reference into scratch_, which must stay declared before it: members are initialised in
    // order of declaration.
    const fs::path& folder_ = scratch_.Path();
    FakeSound sound;
    plat::ui::ScriptedResponder messages;
};

TEST_F(SoundBox, ShowsTheFormatOfTheFileItOpensWith)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> texts;
    };
    // Durations are data bytes divided by bytes per second: 352800 / 176400 gives 2.000, and 5513
    // / 11025 gives 0.50005, shown as 0.500. Values read from a header end in a space, while a
    // file without the RIFF tag leaves the plain "0" and no channel text. A header with no data
    // still shows its format.
    const Case cases[] = {
        {"stereo",
         plat::sound::WaveFileBytes({2, 44100, 176400, 16}, std::string(352800, '\0')),
         {"Stéréo", "16 ", "44100 ", "2.000 "}},
        {"mono",
         plat::sound::WaveFileBytes({1, 11025, 11025, 8}, std::string(5513, '\x80')),
         {"Mono", "8 ", "11025 ", "0.500 "}},
        {"no RIFF file", "RIFX" + std::string(100, '\x01'), {"", "0", "0", "0"}},
        {"header only",
         plat::sound::WaveFileBytes({2, 44100, 176400, 16}, ""),
         {"Stéréo", "16 ", "44100 ", "0.000 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMusicBox box;
        // The path has to be set before OnInitDialog, which reads the header and fills the texts
        // and controls.
        box.soundPath = Write("sound.wav", c.bytes);
        ASSERT_TRUE(box.OnInitDialog());
        EXPECT_EQ(Texts(box), c.texts);
        EXPECT_EQ(box.GetDlgItemText(CMusicBox::IDC_CHANNELS), c.texts[0]);
        EXPECT_EQ(box.GetDlgItemText(CMusicBox::IDC_DURATION), c.texts[3]);
        EXPECT_FALSE(box.IsItemEnabled(CMusicBox::IDC_STOP));
        EXPECT_TRUE(box.IsLightShown());
    }
}

TEST_F(SoundBox, AShortFileAfterAGoodOneKeepsNothingOfIt)
{
    const std::string good = plat::sound::WaveFileBytes({2, 44100, 176400, 16}, std::string(176400, '\0'));
    CMusicBox box;
    EXPECT_EQ(box.ReadWaveHeader(Write("good.wav", good), true), 176400);
    // The first 40 bytes of a WAV file: the tag is there but not the whole header.
    EXPECT_EQ(box.ReadWaveHeader(Write("short.wav", good.substr(0, 40)), true), 0);
    // The same box read a stereo file just before, so the failed read must itself reset all four
    // texts; otherwise "Stéréo" and the old rate would stay beside a result of 0.
    EXPECT_EQ(Texts(box), (std::vector<std::string>{"", "0", "0", "0"}));
    EXPECT_EQ(box.GetSoundDuration((folder_ / "short.wav").string()), 0.0);
}

TEST_F(SoundBox, DurationQueries)
{
    const std::string good =
        Write("good.wav", plat::sound::WaveFileBytes({2, 44100, 176400, 16}, std::string(176400 * 2, '\0')));
    // The third format value, bytes per second, is 0 here. The duration is a division by it, so
    // the query has to answer 0.0 for this file and not infinity.
    const std::string zeroRate =
        Write("zero.wav", plat::sound::WaveFileBytes({1, 0, 0, 16}, std::string(100, 'x')));
    const std::string text = Write("text.wav", std::string(200, 't'));
    // An empty path makes the query fall back on soundPath. A path that is given but missing does
    // not: with the good file in soundPath it still yields 0.0.
    const struct {
        std::string path, soundPath;
        double seconds;
    } cases[] = {
        {good, "", 2.0}, {"", good, 2.0},     {"", "", 0.0}, {(folder_ / "missing.wav").string(), good, 0.0},
        {text, "", 0.0}, {zeroRate, "", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + "|" + c.soundPath);
        CMusicBox box;
        box.soundPath = c.soundPath;
        EXPECT_DOUBLE_EQ(box.GetSoundDuration(c.path), c.seconds);
        EXPECT_TRUE(box.channelsText.empty() || c.path.empty()); // the query fills no texts
    }
}

// Three situations in one box: no path is ignored silently, a path to a missing file gives a
// message, and an existing file reaches the device.
TEST_F(SoundBox, PlaysOnlyAnExistingFile)
{
    CMusicBox box;
    box.OnInitDialog();
    box.OnPlay();
    EXPECT_TRUE(sound.played.empty());
    EXPECT_TRUE(messages.Texts().empty());

    box.soundPath = (folder_ / "missing.wav").string();
    box.OnPlay();
    EXPECT_TRUE(sound.played.empty());
    // The list holds everything shown so far, so a single entry also confirms that the first
    // OnPlay said nothing.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Le fichier de son n'est pas valide."});

    box.soundPath = Write("here.wav", plat::sound::WaveFileBytes({}, "abcd"));
    // Taken as a baseline, so that only the stop caused by the click below is counted: the dialog
    // silences the device once before it plays.
    const int stops = sound.stops;
    box.ClickButton(CMusicBox::IDC_PLAY);
    EXPECT_EQ(sound.played, std::vector<std::string>{box.soundPath});
    EXPECT_EQ(sound.stops, stops + 1);
}

TEST_F(SoundBox, RecordingReplacesTheFileInOneStepAndLeavesNothingElse)
{
    const std::string target = Write("voice.wav", plat::sound::WaveFileBytes({2, 8000, 32000, 16}, "old"));
    const fs::path startFolder = fs::current_path();
    CMusicBox box;
    box.soundPath = target;
    box.OnInitDialog();
    // Two rounds on one box show that recording can be repeated. The second file is longer than
    // the first, 88200 bytes of samples after 22050, and each must replace the one before
    // entirely.
    for (const std::string& samples : {std::string(22050, 'b'), std::string(88200, 'c')}) {
        sound.samples = samples;
        box.ClickButton(CMusicBox::IDC_RECORD);
        ASSERT_TRUE(box.IsRecording());
        EXPECT_TRUE(box.IsItemEnabled(CMusicBox::IDC_STOP));
        EXPECT_FALSE(box.IsItemEnabled(CMusicBox::IDC_RECORD));
        // The path is locked while recording, so the target cannot change before the stop stores
        // the file.
        EXPECT_FALSE(box.IsItemEnabled(CMusicBox::IDC_PATH));
        // The light blinks while recording.
        box.OnTimer();
        EXPECT_FALSE(box.IsLightShown());
        box.OnTimer();
        EXPECT_TRUE(box.IsLightShown());
        box.OnTimer();
        // The third tick has just hidden the light, so finding it shown afterwards proves that the
        // stop itself brings it back.
        box.ClickButton(CMusicBox::IDC_STOP);
        EXPECT_FALSE(box.IsRecording());
        EXPECT_TRUE(box.IsLightShown());
        // The whole file is compared, header included: the stereo 8000 Hz format of the old file
        // must not survive in the new one.
        EXPECT_EQ(Read(target), plat::sound::WaveFileBytes(WaveFormat{}, samples));
        EXPECT_EQ(Files(), std::vector<std::string>{"voice.wav"});
        EXPECT_FALSE(fs::exists(startFolder / "T"));
        EXPECT_FALSE(box.IsItemEnabled(CMusicBox::IDC_STOP));
        EXPECT_TRUE(box.IsItemEnabled(CMusicBox::IDC_RECORD));
    }
    // The texts are read again from the stored file: 88200 bytes at 44100 a second make 2.000,
    // where the first round would have given 0.500.
    EXPECT_EQ(box.durationText, "2.000 ");
    EXPECT_EQ(box.channelsText, "Mono");
    // One prompt for each recording and nothing else, so storing over an existing file asks no
    // question.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>(2, "OK pour démarrer l'enregistrement..."));
}

TEST_F(SoundBox, ARecordingWithoutAPathGoesWhereTheUserSays)
{
    // An empty chosen stands for a cancelled file dialog. The extension is compared without regard
    // to case: voice.WAV is stored, voice.mp3 is refused.
    const struct {
        const char* name;
        std::optional<std::string> chosen;
        std::vector<std::string> files;
        bool stored;
    } cases[] = {
        {"cancelled", std::nullopt, {}, false},
        {"not a wav file", (folder_ / "voice.mp3").string(), {}, false},
        {"wav file", (folder_ / "voice.WAV").string(), {"voice.WAV"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Must exist before the recording is stopped, because it answers the file dialog and keeps
        // the requests checked below.
        FileChoice chooser(c.chosen);
        CMusicBox box;
        box.browseFolder = (folder_ / "start").string();
        box.OnInitDialog();
        const int discards = sound.discards;
        box.OnRecord();
        box.OnStop();
        ASSERT_EQ(chooser.requests.size(), 1u);
        EXPECT_TRUE(chooser.requests[0].saving);
        EXPECT_EQ(chooser.requests[0].fileName, "default");
        EXPECT_EQ(chooser.requests[0].defaultExtension, "wav");
        EXPECT_EQ(chooser.requests[0].folder, (folder_ / "start").string());
        std::vector<std::string> files = Files();
        // The start folder is the dialog's browse folder, not a recording, so it is taken out of
        // the list whether or not it exists on disk.
        files.erase(std::remove(files.begin(), files.end(), "start"), files.end());
        EXPECT_EQ(files, c.files);
        EXPECT_EQ(box.soundPath, c.stored ? *c.chosen : "");
        // The browse folder moves to the folder of the chosen file only when the recording was
        // stored; a cancelled or refused choice leaves it where it was.
        EXPECT_EQ(box.browseFolder, c.stored ? folder_.string() : (folder_ / "start").string());
        EXPECT_EQ(sound.discards, discards + 1); // the recording is dropped once taken or lost
        EXPECT_TRUE(box.IsItemEnabled(CMusicBox::IDC_RECORD));
        // The next case expects to find only its own files.
        for (const auto& name : c.files)
            fs::remove(folder_ / name);
    }
}

TEST_F(SoundBox, FailuresAreReportedAndEndRecording)
{
    {
        // No device to record with.
        sound.canRecord = false;
        CMusicBox box;
        box.OnInitDialog();
        box.OnRecord();
        EXPECT_FALSE(box.IsRecording());
        EXPECT_TRUE(box.IsItemEnabled(CMusicBox::IDC_RECORD));
        EXPECT_FALSE(box.IsItemEnabled(CMusicBox::IDC_STOP));
        // The prompt comes first and the error second. The assertion also guards the index used
        // next.
        ASSERT_EQ(messages.Texts().size(), 2u);
        EXPECT_EQ(messages.Texts()[1], "Aucun périphérique ne peut enregistrer le son.");
        sound.canRecord = true;
    }
    messages.Clear();
    {
        // A folder stands where the file should go: it is not replaced, and no temporary file stays.
        fs::create_directories(folder_ / "taken.wav" / "inside");
        CMusicBox box;
        box.soundPath = (folder_ / "taken.wav").string();
        box.OnInitDialog();
        box.OnRecord();
        box.OnStop();
        EXPECT_EQ(Files(), std::vector<std::string>{"taken.wav"});
        // The inner folder makes taken.wav a folder with contents, so its survival shows that
        // nothing was cleared away to make room for the recording.
        EXPECT_TRUE(fs::exists(folder_ / "taken.wav" / "inside"));
        ASSERT_EQ(messages.Texts().size(), 2u);
        EXPECT_NE(messages.Texts()[1].find("taken.wav"), std::string::npos);
        EXPECT_TRUE(box.IsItemEnabled(CMusicBox::IDC_RECORD));
    }
}

TEST_F(SoundBox, ClosingDuringARecordingDropsIt)
{
    const std::string target = Write("keep.wav", "old bytes");
    // OK and Cancel treat a running recording alike, dropping it and keeping the old file; only
    // the dialog's result differs.
    for (const bool ok : {true, false}) {
        CMusicBox box;
        box.soundPath = target;
        box.OnInitDialog();
        box.OnRecord();
        const int discards = sound.discards;
        if (ok)
            EXPECT_TRUE(box.OnOK());
        else
            box.OnCancel();
        EXPECT_EQ(sound.discards, discards + 1);
        EXPECT_FALSE(box.IsRecording());
        EXPECT_EQ(Read(target), "old bytes");
        EXPECT_EQ(box.GetResult(), ok ? CMusicBox::IDOK : CMusicBox::IDCANCEL);
    }
}

} // namespace
