#include "platform/sound/SoundDevice.h"

#include "platform/sound/WaveFile.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

namespace plat::sound {

namespace {

// Recordings are made in CD-quality mono: 16-bit samples, 22050 per second.
constexpr WaveFormat RecordFormat{1, 22050, 44100, 16};

snd_pcm_t* OpenDevice(snd_pcm_stream_t direction, const WaveFormat& format)
{
    snd_pcm_format_t sampleFormat;
    switch (format.bitsPerSample) {
    case 8:
        sampleFormat = SND_PCM_FORMAT_U8;
        break;
    case 16:
        sampleFormat = SND_PCM_FORMAT_S16_LE;
        break;
    case 24:
        sampleFormat = SND_PCM_FORMAT_S24_3LE;
        break;
    case 32:
        sampleFormat = SND_PCM_FORMAT_S32_LE;
        break;
    default:
        return nullptr;
    }
    if (format.channels == 0 || format.samplesPerSecond == 0)
        return nullptr;
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", direction, 0) < 0)
        return nullptr;
    if (snd_pcm_set_params(pcm, sampleFormat, SND_PCM_ACCESS_RW_INTERLEAVED, format.channels,
                           format.samplesPerSecond, 1, 500000) < 0) {
        snd_pcm_close(pcm);
        return nullptr;
    }
    return pcm;
}

class AlsaSound : public SoundDevice {
public:
    ~AlsaSound() override
    {
        StopPlaying();
        StopRecording();
    }

    bool Play(const std::string& path) override
    {
        StopPlaying();
        std::ifstream file(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::optional<WaveFormat> format = ReadWaveFormat(bytes);
        if (!format)
            return false;
        snd_pcm_t* pcm = OpenDevice(SND_PCM_STREAM_PLAYBACK, *format);
        if (!pcm)
            return false;
        const std::size_t frameSize = format->channels * ((format->bitsPerSample + 7u) / 8u);
        stopPlaying_ = false;
        player_ = std::thread([this, pcm, frameSize, samples = bytes.substr(WaveHeaderSize)] {
            std::size_t at = 0;
            while (!stopPlaying_ && samples.size() - at >= frameSize) {
                const auto frames = static_cast<snd_pcm_uframes_t>(
                    std::min<std::size_t>((samples.size() - at) / frameSize, 4096));
                snd_pcm_sframes_t written = snd_pcm_writei(pcm, samples.data() + at, frames);
                if (written < 0)
                    written = snd_pcm_recover(pcm, static_cast<int>(written), 1) < 0 ? -1 : 0;
                if (written < 0)
                    break;
                at += static_cast<std::size_t>(written) * frameSize;
            }
            if (stopPlaying_)
                snd_pcm_drop(pcm);
            else
                snd_pcm_drain(pcm);
            snd_pcm_close(pcm);
        });
        return true;
    }

    void StopPlaying() override
    {
        stopPlaying_ = true;
        if (player_.joinable())
            player_.join();
    }

    bool StartRecording() override
    {
        StopRecording();
        snd_pcm_t* pcm = OpenDevice(SND_PCM_STREAM_CAPTURE, RecordFormat);
        if (!pcm)
            return false;
        {
            std::lock_guard lock(mutex_);
            recorded_.clear();
        }
        stopRecording_ = false;
        recorder_ = std::thread([this, pcm] {
            char buffer[4096 * 2];
            while (!stopRecording_) {
                snd_pcm_sframes_t read = snd_pcm_readi(pcm, buffer, 4096);
                if (read < 0) {
                    if (snd_pcm_recover(pcm, static_cast<int>(read), 1) < 0)
                        break;
                    continue;
                }
                std::lock_guard lock(mutex_);
                recorded_.append(buffer, static_cast<std::size_t>(read) * 2);
            }
            snd_pcm_drop(pcm);
            snd_pcm_close(pcm);
        });
        return true;
    }

    void StopRecording() override
    {
        stopRecording_ = true;
        if (recorder_.joinable())
            recorder_.join();
    }

    std::string RecordingFile() override
    {
        std::lock_guard lock(mutex_);
        return WaveFileBytes(RecordFormat, recorded_);
    }

    void DiscardRecording() override
    {
        StopRecording();
        std::lock_guard lock(mutex_);
        recorded_.clear();
    }

private:
    std::thread player_;
    std::thread recorder_;
    std::atomic<bool> stopPlaying_{false};
    std::atomic<bool> stopRecording_{false};
    std::mutex mutex_;
    std::string recorded_;
};

SoundDevice* installed = nullptr;

} // namespace

SoundDevice& Sound()
{
    static AlsaSound system;
    return installed ? *installed : system;
}

SoundDevice* SetSoundDevice(SoundDevice* device)
{
    SoundDevice* previous = installed;
    installed = device;
    return previous;
}

} // namespace plat::sound
