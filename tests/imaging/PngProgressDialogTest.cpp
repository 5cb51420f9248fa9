#include "imaging/window/PngProgressDialog.h"

#include "dialogs/CProgressDlg.h"
#include "platform/Errors.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool ProgressWindowShown()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QString::number(CProgressDlg::IDD) && widget->isVisible())
            return true;
    return false;
}

std::vector<uint8_t> Noise(std::size_t size)
{
    std::mt19937 random(77);
    std::vector<uint8_t> bytes(size);
    for (auto& byte : bytes)
        byte = uint8_t(random());
    return bytes;
}

} // namespace

TEST(PngProgressDialog, StaysUpAt100UntilTheEncoderIsDestroyed)
{
    const fs::path path = fs::temp_directory_path() / ("png-progress-" + std::to_string(getpid()) + ".png");
    const auto pixels = Noise(300 * 200 * 3);
    {
        PngEncoder encoder;
        auto progress = std::make_unique<PngProgressDialog>();
        CProgressDlg& dialog = progress->Dialog();
        encoder.SetProgress(std::move(progress));
        encoder.SetImage(pixels.data(), 300, 200, 24);
        EXPECT_FALSE(ProgressWindowShown());
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(encoder.WriteFile(path));
        // The write polls the dialog as it goes, which handles the waiting events.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        EXPECT_TRUE(ProgressWindowShown());
        EXPECT_EQ(dialog.GetDlgItemText(CProgressDlg::IDC_PERCENT), "100%");
    }
    EXPECT_FALSE(ProgressWindowShown());
    fs::remove(path);
}

TEST(PngProgressDialog, AnnulerStopsTheWriteWithoutAFile)
{
    const fs::path path = fs::temp_directory_path() / ("png-cancel-" + std::to_string(getpid()) + ".png");
    const auto pixels = Noise(200 * 100 * 3);
    PngEncoder encoder;
    auto progress = std::make_unique<PngProgressDialog>();
    CProgressDlg& dialog = progress->Dialog();
    encoder.SetProgress(std::move(progress));
    encoder.SetImage(pixels.data(), 200, 100, 24);
    // The press arrives while the write handles the waiting events.
    QTimer::singleShot(0, [&dialog] { dialog.OnCancel(); });
    try {
        encoder.WriteFile(path);
        ADD_FAILURE() << "the write went on after Annuler";
    } catch (const plat::Exception& failure) {
        EXPECT_STREQ(failure.what(), "Exportation PNG annulé par l'usager");
    }
    EXPECT_FALSE(fs::exists(path));
}
