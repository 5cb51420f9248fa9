#pragma once
// "Boite à musique": picks, plays or records one WAV file and shows its format (mono or stereo,
// bits per sample, sample rate, duration). Also answers the duration of a WAV file without
// being shown.

#include "dialoghelpers/ShadedDialog.h"

#include <memory>
#include <string>

namespace plat::ui {
class Timer;
}

class CMusicBox : public ShadedDialog {
public:
    static constexpr int IDD = 2129;
    static constexpr int IDC_PATH = 3262;
    static constexpr int IDC_BROWSE = 3263;
    static constexpr int IDC_PLAY = 3268;
    static constexpr int IDC_RECORD = 3821;
    static constexpr int IDC_STOP = 3822;
    static constexpr int IDC_DURATION = 3264;
    static constexpr int IDC_BITS = 3265;
    static constexpr int IDC_CHANNELS = 3266;
    static constexpr int IDC_RATE = 3267;
    static constexpr int IDC_LIGHT = 3985;

    explicit CMusicBox(QWidget* parent = nullptr);
    ~CMusicBox() override;

    bool OnInitDialog() override;
    bool OnOK() override;
    void OnCancel() override;

    bool SoundFileExists() const;
    // The number of sound bytes of the file (its length less the 44-byte header), 0 when it
    // cannot be read or is no RIFF file. With `show`, a RIFF file's format goes into the texts;
    // a file that is no RIFF file empties the channels and sets the numbers to "0" in any case.
    int ReadWaveHeader(const std::string& path, bool show);
    // Seconds of sound in the file at `path`, or in the sound path when `path` is empty; 0 when
    // there is nothing to read.
    double GetSoundDuration(const std::string& path = {});

    void OnBrowse();
    void OnPlay();
    void OnRecord();
    void OnStop();
    // One tick of the recording light.
    void OnTimer();
    bool IsRecording() const { return recording_; }
    // Shown when the tick count is odd.
    bool IsLightShown() const;

    std::string browseFolder;
    std::string soundPath;
    std::string channelsText;
    std::string bitsText;
    std::string rateText;
    std::string durationText;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void UpdateRecordLight();
    // Stores the recording under the sound path, replacing any file there in one step.
    void StoreRecording();
    void SetIdleButtons(bool idle);
    void CloseAll();

    bool recording_ = false;
    int tickCount_ = 1;
    // Bytes per second of the last WAV file read, for the duration query.
    double bytesPerSecond_ = 0.0;
    std::unique_ptr<plat::ui::Timer> timer_;
};
