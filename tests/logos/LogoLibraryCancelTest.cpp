// Closing the logo library with Cancel while a sound of the presentation plays.

#include "logos/window/CDlgNewLogo.h"
#include "platform/sound/SoundDevice.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what the library asks of the sound device.
class RecordingSound : public plat::sound::SoundDevice {
public:
    RecordingSound() { previous_ = plat::sound::SetSoundDevice(this); }
    ~RecordingSound() override { plat::sound::SetSoundDevice(previous_); }

    bool Play(const std::string& path) override
    {
        playing = true;
        played.push_back(path);
        return true;
    }
    void StopPlaying() override { playing = false; }
    bool StartRecording() override { return false; }
    void StopRecording() override {}
    std::string RecordingFile() override { return {}; }
    void DiscardRecording() override {}

    bool playing = false;
    std::vector<std::string> played;

private:
    plat::sound::SoundDevice* previous_ = nullptr;
};

TEST(LogoLibraryCancel, CancelStopsThePlayingSoundAndEndsTheDialog)
{
    TestFolder folder{"logo-cancel"};
    plat::ui::ScriptedResponder messages;
    RecordingSound sound;
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    ASSERT_TRUE(dialog.OnInitDialog());
    // A logo's sound started by the slide show goes on playing on its own.
    plat::sound::Sound().Play(folder.Write("logo.wav", "RIFF"));
    ASSERT_TRUE(sound.playing);
    dialog.ClickButton(CDlgNewLogo::IDC_QUIT);
    EXPECT_FALSE(sound.playing);
    EXPECT_EQ(dialog.GetResult(), plat::ui::Dialog::IDCANCEL);
}

} // namespace
