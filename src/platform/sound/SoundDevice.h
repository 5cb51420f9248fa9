#pragma once
// Playing and recording sound. The program talks to one SoundDevice: the system's (ALSA) unless
// a test installs its own. Playing runs in the background; a recording is kept in memory from
// StartRecording to StopRecording, then taken as a WAV file or dropped.

#include <string>

namespace plat::sound {

class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // Starts playing a WAV file, ending any sound still playing; false when the file is no WAV
    // file or the device cannot be opened.
    virtual bool Play(const std::string& path) = 0;
    virtual void StopPlaying() = 0;
    // False when no device can record.
    virtual bool StartRecording() = 0;
    virtual void StopRecording() = 0;
    // The recording as the bytes of a WAV file.
    virtual std::string RecordingFile() = 0;
    virtual void DiscardRecording() = 0;
};

SoundDevice& Sound();
// Installs a device (null: back to the system's); returns the one it replaces.
SoundDevice* SetSoundDevice(SoundDevice* device);

} // namespace plat::sound
