// The palette model of the colour panel: the built-in palette, palette files, colour names
// and print colours, and the palette commands of the tool column.

#include "colours/window/CDlgColorSetting.h"

#include "colours/window/CToolLibrairy.h"
#include "colours/elements/ColourConversions.h"
#include "colours/elements/PaletteFile.h"
#include "document/FrameBlock.h"
#include "document/SDoc.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/DiskFile.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/text/Text.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Timer.h"
#include "settings/ProgramFolders.h"
#include "view/SView.h"

#include <QDialog>
#include <QObject>

#include <algorithm>
#include <system_error>

CDlgColorSetting* ColorPanel = nullptr;

namespace {

constexpr int IDS_DEFAULT_GROUP = 2367;
constexpr int IDS_NO_COLOUR = 2384;
constexpr int IDS_LOAD_PALETTES = 2382;
constexpr const char* BuiltInPaletteName = "ARDOVAL";
constexpr const char* PaletteFilter = "Palette (*.pal)";
constexpr const char* DefaultPaletteFile = "DEFAULT.pal";

struct BuiltInColour {
    plat::gdi::Color colour;
    int nameId;
};

// Red is in the low byte, so 0x0000FF is pure red and 0xFFFF00 is cyan. The names are string table
// numbers, resolved when the palette is built. The thirteen entries need two pages, the second
// holding one swatch.
constexpr BuiltInColour BuiltInPalette[] = {
    {0xFFFFFF, 2379}, {0x0000FF, 2381}, {0xFFFF00, 2374}, {0xFF00FF, 2375}, {0xC0C0C0, 2372},
    {0x808080, 2373}, {0x808000, 2370}, {0x800080, 2371}, {0x008000, 2376}, {0x800000, 2377},
    {0x00FFFF, 2368}, {0x000000, 2378}, {0x00FF00, 2380},
};

plat::Profile& Settings()
{
    return plat::Profile::Application();
}

} // namespace

// The palette has to be read before it is copied to the active frame. Constructing a panel, even
// one that never gets a window, therefore replaces the palette of the active document if there is
// one.
CDlgColorSetting::CDlgColorSetting() : ToolWindow(IDD, "Couleur", 107, 227, "Settings", "SEE_X_P", "SEE_Y_P")
{
    m_readoutMode = Settings().GetInt("Settings", "SEE_WORLD_P", 0);
    RememberPenStyle();
    RememberBrushStyle();
    ReadPaletteSetting();
    CopyPaletteToActiveFrame();
}

CDlgColorSetting::~CDlgColorSetting()
{
    // The owner may destroy the window without closing it first: the settings are kept then too.
    if (HasWindow()) {
        StopTimer();
        SaveSettings();
    }
    // Panels can be constructed without being the shared one, so the global is cleared only by the
    // object it points to.
    if (ColorPanel == this)
        ColorPanel = nullptr;
}

FrameBlock* CDlgColorSetting::ActiveFrame()
{
    SView* view = GetActiveView();
    SDoc* doc = view ? view->GetDocument() : nullptr;
    return doc ? &doc->GetFileFrame() : nullptr;
}

// The setting holds either the built-in palette's name, compared without regard to case, or the
// path of a palette file. An empty setting also means the built-in palette.
void CDlgColorSetting::ReadPaletteSetting()
{
    const std::string setting = Settings().GetString("Settings", "Palette", "");
    if (setting.empty() || plat::text::EqualNoCase(setting, BuiltInPaletteName))
        LoadDefaultPalette();
    else
        LoadPalette(std::filesystem::path(setting));
}

void CDlgColorSetting::GetDefaultPalette(std::vector<PalInfo>& destination)
{
    destination.clear();
    const std::string group = plat::ui::LoadString(IDS_DEFAULT_GROUP);
    for (const BuiltInColour& colour : BuiltInPalette) {
        PalInfo entry;
        entry.colour = colour.colour;
        entry.name = plat::ui::LoadString(colour.nameId);
        entry.group = group;
        destination.push_back(std::move(entry));
    }
}

void CDlgColorSetting::LoadDefaultPalette()
{
    GetDefaultPalette(m_palette);
}

void CDlgColorSetting::LoadPalette(const std::filesystem::path& path)
{
    m_palette.clear();
    plat::DiskFile file;
    if (!file.TryOpen(path, plat::DiskFile::Mode::Read)) {
        LoadDefaultPalette();
        return;
    }
    // A damaged file changes nothing: neither half a palette nor half its colour pairs.
    std::vector<PalInfo> entries;
    // Starts from the current pairs, so the file's pairs are merged into them. The reader appends
    // as it goes and may throw halfway, which is why both results are collected in locals and
    // moved into the members only after a complete read.
    std::map<uint32_t, uint32_t> pairs = m_printColours;
    try {
        plat::Archive archive(file, plat::Archive::Mode::Load);
        ReadPaletteFile(archive, entries, pairs);
    } catch (const plat::Exception&) {
        LoadDefaultPalette();
        plat::ui::ShowMessage("Le fichier de palette " + path.filename().string() +
                                  " est endommagé ; la palette de base est utilisée.",
                              plat::ui::Buttons::Ok, plat::ui::Icon::Warning);
        return;
    }
    m_palette = std::move(entries);
    m_printColours = std::move(pairs);
}

// This also changes the panel: m_palette is reloaded from the settings, so colours added since and
// not saved are dropped. Whatever `destination` held is discarded first.
void CDlgColorSetting::GetSavedPalette(std::vector<PalInfo>& destination)
{
    destination.clear();
    ReadPaletteSetting();
    destination.insert(destination.end(), m_palette.begin(), m_palette.end());
}

void CDlgColorSetting::SetPalette(const std::vector<PalInfo>& source)
{
    m_palette = source;
    const int count = static_cast<int>(m_palette.size());
    // Goes back to the first page when the current one would start past the end. With 20 entries,
    // page 1 starts at 12 and is kept, while page 2 would start at 24 and becomes 0.
    if (m_page * PageSize >= count)
        m_page = 0;
    UpdatePageButtons();
    RepaintSwatchArea();
}

void CDlgColorSetting::CopyPaletteToActiveFrame()
{
    if (FrameBlock* frame = ActiveFrame())
        frame->SetPalette(m_palette);
}

bool CDlgColorSetting::IsNewColor(plat::gdi::Color colour) const
{
    return std::none_of(m_palette.begin(), m_palette.end(),
                        [colour](const PalInfo& entry) { return entry.colour == colour; });
}

// A full palette or a colour already present is ignored without notice. The swatch rectangle is
// not copied, so the new entry starts with an empty one.
void CDlgColorSetting::AddColor(const PalInfo& entry)
{
    if (m_palette.size() >= MaxEntries || !IsNewColor(entry.colour))
        return;
    PalInfo copy;
    copy.colour = entry.colour;
    copy.name = entry.name;
    copy.group = entry.group;
    m_palette.push_back(std::move(copy));
}

// The first entry with this colour decides. If it has no name, or the colour is not in the
// palette, the result is the colour's values in the current read-out mode.
std::string CDlgColorSetting::GetColorName(plat::gdi::Color colour) const
{
    if (m_palette.empty())
        return {};
    for (const PalInfo& entry : m_palette)
        if (entry.colour == colour)
            return entry.name.empty() ? FormatColor(m_readoutMode, colour) : entry.name;
    return FormatColor(m_readoutMode, colour);
}

// The grey 0x808080 reads "R: 128, V: 128, B: 128" in mode 0 and "C: 127, M: 127, J: 127" in mode
// 1. In mode 2 the common part moves into the last value, giving "C: 0, M: 0, J: 0, N: 127".
std::string CDlgColorSetting::FormatColor(int mode, plat::gdi::Color colour)
{
    uint8_t c, m, y, k;
    switch (mode) {
    case 0:
        return plat::text::Format("R: %d, V: %d, B: %d", plat::gdi::RedOf(colour), plat::gdi::GreenOf(colour),
                                  plat::gdi::BlueOf(colour));
    case 1:
        RgbToCmy(colour, c, m, y);
        return plat::text::Format("C: %d, M: %d, J: %d", c, m, y);
    case 2:
        RgbToCmyk(colour, c, m, y, k);
        return plat::text::Format("C: %d, M: %d, J: %d, N: %d", c, m, y, k);
    default:
        return {};
    }
}

// `index` counts through the whole palette, not within the page shown.
std::string CDlgColorSetting::GetSwatchTip(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_palette.size()))
        return {};
    const PalInfo& entry = m_palette[static_cast<std::size_t>(index)];
    return entry.name.empty() ? FormatColor(m_readoutMode, entry.colour) : entry.name;
}

// With an active document its frame alone answers; the panel's own map is consulted only when
// there is none.
plat::gdi::Color CDlgColorSetting::GetPrintColor(plat::gdi::Color colour) const
{
    if (const FrameBlock* frame = ActiveFrame())
        return frame->MapPrintColor(colour);
    const auto found = m_printColours.find(colour);
    return found == m_printColours.end() ? colour : found->second;
}

std::filesystem::path CDlgColorSetting::PaletteFolder() const
{
    const std::filesystem::path folder =
        std::filesystem::path(CurrentProgramFolders().ProgramFolder) / "Palette";
    // The folder is created on demand. A failure here is ignored, and shows up only when a file in
    // it is opened or written.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

// A failure while writing is reported to the user here and not passed on, so callers cannot tell
// whether the file was written.
void CDlgColorSetting::WritePaletteFile(const std::filesystem::path& path)
{
    try {
        CToolLibrairy writer(path);
        for (const PalInfo& entry : m_palette)
            writer.AddEntry(entry, entry.colour);
        writer.SetFlag(m_paletteFileFlag);
        writer.SaveAndClose();
    } catch (const plat::Exception& error) {
        plat::ui::ShowMessage("Le fichier de palette " + path.string() + " ne peut pas être écrit.\n" +
                                  error.what(),
                              plat::ui::Buttons::Ok, plat::ui::Icon::Error);
    }
}

// Writes a copy under a chosen name. The "Palette" setting is not touched, so this does not by
// itself make the file the one loaded at the next start.
void CDlgColorSetting::OnSavePalette()
{
    if (m_palette.empty()) {
        plat::ui::ShowMessage(IDS_NO_COLOUR);
        return;
    }
    plat::ui::FileDialogRequest request;
    request.saving = true;
    request.folder = PaletteFolder().string();
    request.fileName = "custom";
    request.filter = PaletteFilter;
    request.defaultExtension = "pal";
    const std::optional<std::string> chosen = plat::ui::AskFileName(request);
    if (chosen)
        WritePaletteFile(*chosen);
}

void CDlgColorSetting::OnLoadPalette()
{
    plat::ui::FileDialogRequest request;
    request.caption = plat::ui::LoadString(IDS_LOAD_PALETTES);
    request.folder = PaletteFolder().string();
    request.filter = PaletteFilter;
    const std::optional<std::string> chosen = plat::ui::AskFileName(request);
    if (!chosen)
        return;
    CToolLibrairy library(Window());
    if (!library.OpenForReading(*chosen)) {
        plat::ui::ShowMessage("Le fichier de palette " + *chosen + " ne peut pas être ouvert.",
                              plat::ui::Buttons::Ok, plat::ui::Icon::Error);
        return;
    }
    if (library.DoModal() != plat::ui::Dialog::IDOK)
        return;
    const int count = library.GetWorkCount();
    if (library.GetReplace()) {
        // Replacing with an empty working list keeps the present palette and page.
        if (count > 0) {
            m_page = 0;
            m_palette.clear();
            for (int index = 0; index < count; ++index) {
                PalInfo entry = library.GetWorkEntry(index);
                // The test runs against the palette as it grows, so a colour repeated in the
                // library is taken once, with the name of its first entry.
                if (IsNewColor(entry.colour)) {
                    entry.swatch = IRect{};
                    m_palette.push_back(std::move(entry));
                }
            }
            UpdatePageButtons();
            RepaintSwatchArea();
        }
    } else {
        // Appending keeps the current page, and a colour already in the palette keeps its present
        // name and group.
        for (int index = 0; index < count; ++index) {
            PalInfo entry = library.GetWorkEntry(index);
            if (IsNewColor(entry.colour))
                m_palette.push_back(std::move(entry));
        }
        UpdatePageButtons();
        RepaintSwatchArea();
    }
    CopyPaletteToActiveFrame();
}

// The setting is changed too, so the built-in palette also comes back at the next start.
void CDlgColorSetting::OnResetPalette()
{
    Settings().WriteString("Settings", "Palette", BuiltInPaletteName);
    LoadDefaultPalette();
    CopyPaletteToActiveFrame();
    m_page = 0;
    UpdatePageButtons();
    RepaintSwatchArea();
}

// Records the path as the start-up palette, then writes the file. If the file cannot be opened
// later, LoadPalette falls back to the built-in palette.
void CDlgColorSetting::OnDefaultPalette()
{
    const std::filesystem::path path = PaletteFolder() / DefaultPaletteFile;
    Settings().WriteString("Settings", "Palette", path.string());
    WritePaletteFile(path);
}

// Does the same as OnDefaultPalette and also hands the palette to the active document's frame.
void CDlgColorSetting::SaveAsDefaultPalette()
{
    const std::filesystem::path path = PaletteFolder() / DefaultPaletteFile;
    Settings().WriteString("Settings", "Palette", path.string());
    if (FrameBlock* frame = ActiveFrame())
        frame->SetPalette(m_palette);
    WritePaletteFile(path);
}
