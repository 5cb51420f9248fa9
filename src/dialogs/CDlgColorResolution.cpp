#include "dialogs/CDlgColorResolution.h"

#include "platform/imaging/ImageOps.h"
#include "platform/ui/DataExchange.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QGroupBox>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

namespace imaging = plat::imaging;

constexpr int32_t Depths[] = {1, 4, 8, 24};

struct Colour {
    std::array<uint8_t, 3> rgb;
};

} // namespace

CDlgColorResolution::CDlgColorResolution(int32_t bitsPerPixel, QWidget* parent)
    : Dialog(IDD, "Changer la résolution", 170, 150, parent)
{
    depth_ = 3;
    for (int k = 0; k < 4; ++k)
        if (Depths[k] >= bitsPerPixel) {
            depth_ = k;
            break;
        }
}

void CDlgColorResolution::BuildControls()
{
    auto* layout = new QVBoxLayout(Content());
    QGroupBox* depth = MakeGroup("Couleurs");
    auto* depthRows = new QVBoxLayout(depth);
    depthRows->addWidget(MakeRadio(IDC_DEPTH_2, "&2 couleurs (1 bit)", true));
    depthRows->addWidget(MakeRadio(IDC_DEPTH_16, "1&6 couleurs (4 bits)"));
    depthRows->addWidget(MakeRadio(IDC_DEPTH_256, "25&6 couleurs (8 bits)"));
    depthRows->addWidget(MakeRadio(IDC_DEPTH_TRUE, "16 &millions de couleurs (24 bits)"));
    layout->addWidget(depth);
    QGroupBox* palette = MakeGroup("Palette");
    auto* paletteRows = new QVBoxLayout(palette);
    paletteRows->addWidget(MakeRadio(IDC_PALETTE_FIXED, "Palette &fixe", true));
    paletteRows->addWidget(MakeRadio(IDC_PALETTE_OPTIMISED, "Palette &optimisée (couleurs de l'image)"));
    layout->addWidget(palette);
    layout->addWidget(MakeCheck(IDC_DITHER, "&Tramage"));
    layout->addLayout(MakeOkCancel());
    for (int id : {IDC_DEPTH_2, IDC_DEPTH_16, IDC_DEPTH_256, IDC_DEPTH_TRUE})
        OnCommand(id, [this] { UpdateEnabling(); });
}

void CDlgColorResolution::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Radio({IDC_DEPTH_2, IDC_DEPTH_16, IDC_DEPTH_256, IDC_DEPTH_TRUE}, depth_);
    dx.Radio({IDC_PALETTE_FIXED, IDC_PALETTE_OPTIMISED}, palette_);
    dx.Check(IDC_DITHER, dither_);
    if (!dx.Saving())
        UpdateEnabling();
}

void CDlgColorResolution::UpdateEnabling()
{
    // Only a reduced picture has a palette or is dithered.
    const bool reduced = !IsDlgButtonChecked(IDC_DEPTH_TRUE);
    for (int id : {IDC_PALETTE_FIXED, IDC_PALETTE_OPTIMISED, IDC_DITHER})
        EnableItem(id, reduced);
}

bool CDlgColorResolution::OnOK()
{
    if (!UpdateData(true))
        return false;
    if (depth_ < 0 || depth_ > 3)
        depth_ = 3;
    if (palette_ < 0)
        palette_ = FixedPalette;
    EndDialog(IDOK);
    return true;
}

int32_t CDlgColorResolution::BitsPerPixel() const
{
    return Depths[std::clamp(depth_, 0, 3)];
}

int CDlgColorResolution::Convert(imaging::Bitmap& picture) const
{
    const int32_t bits = BitsPerPixel();
    if (bits > 8)
        return imaging::ChangeDepth(picture, bits, 0, 0);
    if (palette_ == OptimisedPalette) {
        const std::vector<imaging::PaletteEntry> palette = OptimisedPaletteOf(picture, 1 << bits);
        return imaging::ConvertDepth(picture, bits, picture.colorOrder, &palette, dither_ != 0);
    }
    return imaging::ChangeDepth(picture, bits, dither_ != 0 ? 2 : 0, 1 << bits);
}

std::vector<imaging::PaletteEntry> CDlgColorResolution::OptimisedPaletteOf(const imaging::Bitmap& picture,
                                                                            int32_t colours)
{
    std::vector<Colour> pixels;
    if (picture.allocated) {
        pixels.reserve(static_cast<std::size_t>(picture.width) * std::max(0, picture.height));
        for (int32_t y = 0; y < picture.height; ++y)
            for (int32_t x = 0; x < picture.width; ++x) {
                const plat::gdi::Color c = picture.GetPixelColor(x, y);
                pixels.push_back({{plat::gdi::RedOf(c), plat::gdi::GreenOf(c), plat::gdi::BlueOf(c)}});
            }
    }
    // Median cut: the group with the widest spread of one channel is split at its median.
    struct Group {
        std::size_t begin, end;
        int channel = 0;
        int spread = 0;
    };
    const auto measure = [&pixels](Group& g) {
        g.spread = -1;
        for (int channel = 0; channel < 3; ++channel) {
            uint8_t low = 255, high = 0;
            for (std::size_t i = g.begin; i < g.end; ++i) {
                low = std::min(low, pixels[i].rgb[channel]);
                high = std::max(high, pixels[i].rgb[channel]);
            }
            if (high - low > g.spread) {
                g.spread = high - low;
                g.channel = channel;
            }
        }
    };
    std::vector<Group> groups;
    if (!pixels.empty()) {
        groups.push_back({0, pixels.size()});
        measure(groups.back());
    }
    while (static_cast<int32_t>(groups.size()) < colours) {
        auto widest = std::max_element(groups.begin(), groups.end(),
                                       [](const Group& a, const Group& b) { return a.spread < b.spread; });
        if (widest == groups.end() || widest->spread <= 0 || widest->end - widest->begin < 2)
            break;
        Group whole = *widest;
        const std::size_t middle = whole.begin + (whole.end - whole.begin) / 2;
        std::nth_element(pixels.begin() + static_cast<std::ptrdiff_t>(whole.begin),
                         pixels.begin() + static_cast<std::ptrdiff_t>(middle),
                         pixels.begin() + static_cast<std::ptrdiff_t>(whole.end),
                         [c = whole.channel](const Colour& a, const Colour& b) { return a.rgb[c] < b.rgb[c]; });
        Group low{whole.begin, middle}, high{middle, whole.end};
        measure(low);
        measure(high);
        *widest = low;
        groups.push_back(high);
    }
    std::vector<imaging::PaletteEntry> palette;
    for (const Group& g : groups) {
        uint64_t sum[3] = {0, 0, 0};
        for (std::size_t i = g.begin; i < g.end; ++i)
            for (int c = 0; c < 3; ++c)
                sum[c] += pixels[i].rgb[c];
        const uint64_t n = std::max<uint64_t>(1, g.end - g.begin);
        palette.push_back({static_cast<uint8_t>((sum[2] + n / 2) / n), static_cast<uint8_t>((sum[1] + n / 2) / n),
                           static_cast<uint8_t>((sum[0] + n / 2) / n), 0});
    }
    // A picture of fewer colours leaves the rest of the palette black.
    while (static_cast<int32_t>(palette.size()) < colours)
        palette.push_back({0, 0, 0, 0});
    return palette;
}
