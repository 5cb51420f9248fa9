/*
 * Plays, records and measures WAV files through the sound device that plat::sound::Sound()
 * returns. soundPath ties the parts together: browsing or typing sets it, playing and storing use
 * it, and ReadWaveHeader turns the file behind it into the texts shown. A recording runs from
 * OnRecord, which starts the device and then the timer, to OnStop, which ends both and stores or
 * discards the sound. Closing the dialog by either button, or destroying it, goes through
 * CloseAll.
 */
#include "dialogs/CMusicBox.h"

#include "geometry/FileUtil.h"
#include "geometry/Units.h"
#include "platform/Errors.h"
#include "platform/archive/AtomicFile.h"
#include "platform/sound/SoundDevice.h"
#include "platform/sound/WaveFile.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Timer.h"
#include "settings/ProgramFolders.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace {

constexpr int IDS_INVALID_SOUND = 2537;
constexpr int IDS_MONO = 2539;
constexpr int IDS_STEREO = 2540;
constexpr int IDS_IMPORT_TITLE = 2489;
constexpr int IDS_START_RECORDING = 2729;
constexpr int RecordTimerId = 1;
constexpr const char* WaveFilter = "Wave (*.wav)";

// Compares without regard to case, so "A.WAV" passes; only the last extension counts, so
// "a.wav.txt" does not. The lambda takes unsigned char because std::tolower is undefined for
// negative values other than EOF.
bool HasWaveExtension(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".wav";
}

// Accepts both kinds of separator and leaves the last one out: "Sons/a.wav" gives "Sons". A bare
// file name gives an empty string, which OnBrowse takes as having no folder to offer.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

CMusicBox::CMusicBox(QWidget* parent)
    : ShadedDialog(IDD, "Boite à musique", 287, 126, 8, 3, parent),
      browseFolder(CurrentProgramFolders().ProgramFolder + "/Media")
{
}

CMusicBox::~CMusicBox()
{
    CloseAll();
}

void CMusicBox::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    QGroupBox* sound = MakeGroup("Musique associée", 3667);
    auto* soundRow = new QHBoxLayout(sound);
    soundRow->addWidget(MakeEdit(IDC_PATH), 1);
    soundRow->addWidget(MakeButton(IDC_BROWSE, "&Recherche"));
    soundRow->addWidget(MakeButton(IDC_PLAY, "Écouter"));
    soundRow->addWidget(MakeButton(IDC_RECORD, "Save"));
    soundRow->addWidget(MakeButton(IDC_STOP, "Stop"));
    soundRow->addWidget(MakeLabel("●", IDC_LIGHT));
    layout->addWidget(sound);

    QGroupBox* information = MakeGroup("Informations", 3577);
    auto* grid = new QGridLayout(information);
    grid->addWidget(MakeLabel("Durée :", 3669), 0, 0);
    grid->addWidget(MakeLabel("", IDC_DURATION), 0, 1);
    grid->addWidget(MakeLabel("sec", 3668), 0, 2);
    grid->addWidget(MakeLabel("Enregistrement :", 3670), 1, 0);
    grid->addWidget(MakeLabel("", IDC_CHANNELS), 1, 1);
    grid->addWidget(MakeLabel("", IDC_BITS), 1, 2);
    grid->addWidget(MakeLabel("bits", 3673), 1, 3);
    grid->addWidget(MakeLabel("Fréquence d'échantillionnage :", 3672), 2, 0);
    grid->addWidget(MakeLabel("", IDC_RATE), 2, 1);
    grid->addWidget(MakeLabel("Hz", 3671), 2, 2);
    layout->addWidget(information);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(MakeButton(IDOK, "OK", true));
    layout->addLayout(buttons);

    OnCommand(IDC_BROWSE, [this] { OnBrowse(); });
    OnCommand(IDC_PLAY, [this] { OnPlay(); });
    OnCommand(IDC_RECORD, [this] { OnRecord(); });
    OnCommand(IDC_STOP, [this] { OnStop(); });
    // The sound path always follows what is typed.
    OnChange(IDC_PATH, [this] { UpdateData(true); });
}

void CMusicBox::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_PATH, soundPath);
    // The four format texts only go out to their labels; the path alone is also read back.
    if (!dx.Saving()) {
        SetDlgItemText(IDC_CHANNELS, channelsText);
        SetDlgItemText(IDC_BITS, bitsText);
        SetDlgItemText(IDC_RATE, rateText);
        SetDlgItemText(IDC_DURATION, durationText);
    }
}

bool CMusicBox::OnInitDialog()
{
    // The window must exist first, since the button states and the light below are set on its
    // controls.
    if (!EnsureWindow())
        return false;
    if (!soundPath.empty())
        ReadWaveHeader(soundPath, true);
    SetIdleButtons(true);
    UpdateRecordLight();
    return ShadedDialog::OnInitDialog();
}

bool CMusicBox::SoundFileExists() const
{
    return !soundPath.empty() && std::filesystem::is_regular_file(soundPath);
}

int CMusicBox::ReadWaveHeader(const std::string& path, bool show)
{
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened leaves the texts and bytesPerSecond_ of the last one in place.
    // GetSoundDuration still gives 0 then, as the byte count returned is 0.
    if (!file)
        return 0;
    std::string header(plat::sound::WaveHeaderSize, '\0');
    file.read(header.data(), static_cast<std::streamsize>(header.size()));
    // Cut to the bytes really read, so that a file shorter than the header is not judged by the
    // zero padding.
    header.resize(static_cast<std::size_t>(file.gcount()));
    const std::optional<plat::sound::WaveFormat> format = plat::sound::ReadWaveFormat(header);
    if (!format) {
        bytesPerSecond_ = 0.0;
        channelsText.clear();
        bitsText = rateText = durationText = "0";
        return 0;
    }
    // Reading a short file sets the fail bit, and tellg would then return -1; the state is cleared
    // before the length is taken.
    file.clear();
    file.seekg(0, std::ios::end);
    const auto length = static_cast<long long>(file.tellg());
    // A file shorter than the header counts as 0 bytes, and the upper bound lets the result fit
    // the int returned. With the 44-byte header, a file of 88244 bytes holds 88200 bytes of sound;
    // at 176400 bytes per second that is 0.5 seconds.
    const long long sound = std::clamp<long long>(
        length - static_cast<long long>(plat::sound::WaveHeaderSize), 0, std::numeric_limits<int>::max());
    bytesPerSecond_ = format->bytesPerSecond;
    if (show) {
        channelsText = plat::ui::LoadString(format->channels == 1 ? IDS_MONO : IDS_STEREO);
        bitsText = FormatNumber(format->bitsPerSample, 0);
        rateText = FormatNumber(format->samplesPerSecond, 0);
        durationText =
            FormatNumber(bytesPerSecond_ > 0.0 ? static_cast<double>(sound) / bytesPerSecond_ : 0.0, 3);
    }
    return static_cast<int>(sound);
}

double CMusicBox::GetSoundDuration(const std::string& path)
{
    const std::string& file = path.empty() ? soundPath : path;
    if (file.empty())
        return 0.0;
    // This call must come before the division, because it also sets bytesPerSecond_ for the file.
    // The texts of a readable WAV file are not touched, as show is false.
    const int sound = ReadWaveHeader(file, false);
    return bytesPerSecond_ > 0.0 ? sound / bytesPerSecond_ : 0.0;
}

void CMusicBox::OnBrowse()
{
    plat::ui::FileDialogRequest request;
    request.caption = plat::ui::LoadString(IDS_IMPORT_TITLE);
    request.folder = browseFolder;
    // The folder of the current sound wins over the one last browsed.
    if (const std::string folder = FolderOf(soundPath); !folder.empty())
        request.folder = folder;
    EnsureDirectoryExists(request.folder);
    request.filter = WaveFilter;
    if (const std::optional<std::string> chosen = plat::ui::AskFileName(request)) {
        // Choosing a file of another type empties the path, while cancelling the file dialog
        // leaves it as it was.
        if (!HasWaveExtension(*chosen)) {
            soundPath.clear();
        } else {
            soundPath = *chosen;
            ReadWaveHeader(soundPath, true);
            browseFolder = FolderOf(soundPath);
        }
    }
    UpdateData(false);
}

void CMusicBox::OnPlay()
{
    if (soundPath.empty())
        return;
    plat::sound::SoundDevice& sound = plat::sound::Sound();
    // The earlier sound is stopped before the new file is checked, so it ends even when that file
    // is missing. A missing file and one the device refuses lead to the same message.
    sound.StopPlaying();
    if (!SoundFileExists() || !sound.Play(soundPath))
        plat::ui::ShowMessage(IDS_INVALID_SOUND, plat::ui::Buttons::Ok, plat::ui::Icon::Information);
}

// Stop is enabled exactly when the other four are not. Locking the path edit as well keeps the
// target from being retyped during a recording.
void CMusicBox::SetIdleButtons(bool idle)
{
    EnableItem(IDC_STOP, !idle);
    for (int id : {IDC_RECORD, IDC_BROWSE, IDC_PLAY, IDC_PATH})
        EnableItem(id, idle);
}

void CMusicBox::OnRecord()
{
    if (recording_)
        return;
    UpdateData(true);
    // Locked before the message appears: recording_ is still false at this point, so the test at
    // the top would not hold back a second press.
    SetIdleButtons(false);
    plat::ui::ShowMessage(IDS_START_RECORDING, plat::ui::Buttons::Ok);
    if (!plat::sound::Sound().StartRecording()) {
        plat::ui::ShowMessage("Aucun périphérique ne peut enregistrer le son.", plat::ui::Buttons::Ok,
                              plat::ui::Icon::Error);
        SetIdleButtons(true);
        return;
    }
    recording_ = true;
    // The timer is created only once the device has started, so a failed start leaves no timer to
    // undo. The count of 1 begins with the light shown; the first tick makes it 2 and hides it.
    tickCount_ = 1;
    timer_ = std::make_unique<plat::ui::Timer>(RecordTimerId, 100, [this](int) { OnTimer(); });
    timer_->Start();
}

void CMusicBox::OnTimer()
{
    ++tickCount_;
    UpdateRecordLight();
}

bool CMusicBox::IsLightShown() const
{
    return tickCount_ % 2 == 1;
}

void CMusicBox::UpdateRecordLight()
{
    if (QWidget* light = GetDlgItem(IDC_LIGHT))
        light->setVisible(IsLightShown());
}

void CMusicBox::OnStop()
{
    if (!recording_)
        return;
    // The timer goes before the count is set back, so no later tick can change it; the light ends
    // up shown, as it is when the dialog opens.
    timer_.reset();
    tickCount_ = 1;
    UpdateRecordLight();
    plat::sound::SoundDevice& sound = plat::sound::Sound();
    sound.StopRecording();
    recording_ = false;
    // A name is asked for only when there is no path; otherwise the recording replaces the file at
    // the path without a question. Cancelling, or choosing another extension, leaves the path
    // empty and the recording is discarded below.
    if (soundPath.empty()) {
        plat::ui::FileDialogRequest request;
        request.saving = true;
        request.folder = browseFolder;
        EnsureDirectoryExists(request.folder);
        request.filter = WaveFilter;
        request.defaultExtension = "wav";
        request.fileName = "default";
        const std::optional<std::string> chosen = plat::ui::AskFileName(request);
        if (chosen && HasWaveExtension(*chosen)) {
            soundPath = *chosen;
            browseFolder = FolderOf(soundPath);
        }
    }
    if (soundPath.empty())
        sound.DiscardRecording();
    else
        StoreRecording();
    // Comes after StoreRecording, which has refreshed the texts from the new file.
    UpdateData(false);
    SetIdleButtons(true);
}

// Expects a stopped recording and a path that is not empty, as OnStop provides. The bytes are
// taken out before the device discards its recording, so the device is cleared whether or not the
// writing succeeds.
void CMusicBox::StoreRecording()
{
    plat::sound::SoundDevice& sound = plat::sound::Sound();
    const std::string bytes = sound.RecordingFile();
    sound.DiscardRecording();
    try {
        // Written beside the target and renamed over it: a failure leaves the old file whole.
        plat::AtomicFile::WriteWhole(soundPath, bytes.data(), bytes.size());
    } catch (const plat::FileException& error) {
        plat::ui::ShowMessage("L'enregistrement ne peut pas être écrit dans « " + soundPath +
                                  " » : " + error.what(),
                              plat::ui::Buttons::Ok, plat::ui::Icon::Error);
        // The path stays set, and the texts are not read again because no new file was written.
        return;
    }
    ReadWaveHeader(soundPath, true);
}

// May run more than once, as on OK and again in the destructor: the timer is then already gone and
// recording_ is false. A recording still running is discarded, not stored. The timer's callback
// holds this object, so it must end before the object does.
void CMusicBox::CloseAll()
{
    timer_.reset();
    plat::sound::SoundDevice& sound = plat::sound::Sound();
    if (recording_) {
        sound.DiscardRecording();
        recording_ = false;
    }
    sound.StopPlaying();
}

bool CMusicBox::OnOK()
{
    CloseAll();
    return ShadedDialog::OnOK();
}

void CMusicBox::OnCancel()
{
    CloseAll();
    ShadedDialog::OnCancel();
}
