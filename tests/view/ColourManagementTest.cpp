// Colour management of the view through "Gestion des couleurs": the setup chosen in the dialog
// is stored, and a picture painted by the view comes out as LittleCMS itself turns its sRGB
// pixels into the screen profile (and, proofing, through the simulated device); switched off,
// the pixels are the picture's own.

#include "colours/window/CColorMatchingDlg.h"
#include "dialogs/CDlgPictureEffect.h"
#include "dialogs/PreviewArea.h"
#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DCQt.h"
#include "platform/gdi/PrinterDC.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/PdfInfo.h"
#include "support/TestFolder.h"
#include "view/PictureFixtures.h"
#include "view/SView.h"

#include <lcms2.h>

#include <QComboBox>
#include <QImage>

#include <gtest/gtest.h>

#include <fstream>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using plat::ui::Dialog;

// Four sRGB colours that every profile pair below moves.
constexpr std::array<uint32_t, 4> Columns = {0x3050E0, 0x20C040, 0xD02080, 0x808080}; // 0x00BBGGRR

// An RGB profile of the given primaries and gamma (D65 white), written where the user's
// profiles are looked for.
void WriteRgbProfile(const std::filesystem::path& file, cmsCIExyYTRIPLE primaries, double gamma)
{
    cmsCIExyY white;
    cmsWhitePointFromTemp(&white, 6504);
    cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(cmsSaveProfileToFile(profile, file.c_str()));
    cmsCloseProfile(profile);
    cmsFreeToneCurve(curve);
}

class ColourManagement : public PictureCommandTest {
protected:
    void SetUp() override
    {
        PictureCommandTest::SetUp();
        savedUse_ = UseColorProfile;
        UseColorProfile = 0;
        if (const char* data = std::getenv("XDG_DATA_HOME"))
            savedDataHome_ = data;
        setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
        std::filesystem::create_directories(folder / "icc");
        // A wide-gamut screen and a narrow printing device.
        WriteRgbProfile(folder / "icc" / "EcranLarge.icc",
                        {{0.708, 0.292, 1.0}, {0.170, 0.797, 1.0}, {0.131, 0.046, 1.0}}, 1.8);
        WriteRgbProfile(folder / "icc" / "Presse.icc",
                        {{0.55, 0.33, 1.0}, {0.33, 0.50, 1.0}, {0.20, 0.18, 1.0}}, 2.4);
        picture = AddSelectedPicture(doc, 16, 4, [](int32_t x, int32_t) { return Columns[x / 4]; });
        picture->Select(false);
    }
    void TearDown() override
    {
        UseColorProfile = savedUse_;
        if (savedDataHome_)
            setenv("XDG_DATA_HOME", savedDataHome_->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        PictureCommandTest::TearDown();
    }

    // Answers "Gestion des couleurs" as a user does.
    void Choose(bool enable, const std::string& monitor, int intent, const std::string& target = {},
                const std::string& printer = {})
    {
        Dialog::SetModalRunner(Dialog::RunnerFor<CColorMatchingDlg>([=](CColorMatchingDlg& d) {
            d.OnInitDialog();
            d.CheckDlgButton(CColorMatchingDlg::IDC_ENABLE, enable);
            d.SetDlgItemText(CColorMatchingDlg::IDC_MONITOR, monitor);
            d.SetDlgItemText(CColorMatchingDlg::IDC_PRINTER, printer);
            d.Item<QComboBox>(CColorMatchingDlg::IDC_RENDER)->setCurrentIndex(intent);
            d.CheckDlgButton(CColorMatchingDlg::IDC_PROOF, !target.empty());
            d.SetDlgItemText(CColorMatchingDlg::IDC_TARGET, target);
            d.Item<QComboBox>(CColorMatchingDlg::IDC_PROOF_INTENT)->setCurrentIndex(INTENT_RELATIVE_COLORIMETRIC);
            d.OnOK();
            return d.GetResult();
        }));
    }

    // The colour painted at the middle of each column of the picture (0x00BBGGRR).
    std::array<uint32_t, 4> PaintedColumns()
    {
        auto dc = plat::gdi::DC::CreateRaster(1000, 1000, plat::gdi::MakeColor(128, 128, 128));
        view.OnPrepareDC(*dc);
        view.OnDraw(*dc);
        const IRect client = view.DocRectToClient(picture->GetBoundRect(false));
        const int left = std::min(client.left, client.right);
        const int width = std::abs(client.right - client.left);
        const int middleY = (client.top + client.bottom) / 2;
        std::array<uint32_t, 4> painted{};
        for (int column = 0; column < 4; ++column) {
            const QRgb pixel = dc->impl().image->pixel(left + (column * 4 + 2) * width / 16, middleY);
            painted[column] = plat::gdi::MakeColor(qRed(pixel), qGreen(pixel), qBlue(pixel));
        }
        return painted;
    }

    // LittleCMS's own transform of the columns' colours.
    static std::array<uint32_t, 4> Expected(cmsHTRANSFORM transform)
    {
        std::array<uint32_t, 4> expected{};
        for (int column = 0; column < 4; ++column) {
            const uint32_t c = Columns[column];
            uint8_t in[3] = {uint8_t(c & 0xFF), uint8_t((c >> 8) & 0xFF), uint8_t((c >> 16) & 0xFF)};
            uint8_t out[3] = {};
            cmsDoTransform(transform, in, out, 1);
            expected[column] = plat::gdi::MakeColor(out[0], out[1], out[2]);
        }
        cmsDeleteTransform(transform);
        return expected;
    }

    static uint32_t Transformed(cmsHTRANSFORM transform, uint32_t c)
    {
        uint8_t in[3] = {uint8_t(c & 0xFF), uint8_t((c >> 8) & 0xFF), uint8_t((c >> 16) & 0xFF)};
        uint8_t out[3] = {};
        cmsDoTransform(transform, in, out, 1);
        return plat::gdi::MakeColor(out[0], out[1], out[2]);
    }

    static void ExpectClose(const std::array<uint32_t, 4>& painted, const std::array<uint32_t, 4>& expected,
                            int margin = 1)
    {
        for (int column = 0; column < 4; ++column)
            for (int shift : {0, 8, 16}) {
                const int a = int((painted[column] >> shift) & 0xFF);
                const int b = int((expected[column] >> shift) & 0xFF);
                EXPECT_LE(std::abs(a - b), 1) << "column " << column << " channel " << shift / 8 << ": painted "
                                              << a << ", LittleCMS " << b;
            }
    }

    TestFolder folder{"colour-management"};
    EBitmap* picture = nullptr;

private:
    int32_t savedUse_ = 0;
    std::optional<std::string> savedDataHome_;
};

TEST_F(ColourManagement, ScreenProfileChosenInTheDialogIsStoredAndTurnsThePaintedPicture)
{
    Choose(true, "EcranLarge.icc", INTENT_RELATIVE_COLORIMETRIC);
    view.Handle(33369);

    EXPECT_EQ(UseColorProfile, 1);
    plat::Profile& profile = plat::Profile::Application();
    EXPECT_EQ(profile.GetInt("Preference", "UseColorProfile", -1), 1);
    EXPECT_EQ(profile.GetString("Preference", "UseColorProfilestMonitorProfile"), "EcranLarge.icc");
    EXPECT_EQ(profile.GetInt("Preference", "UseColorProfileRender", -1), INTENT_RELATIVE_COLORIMETRIC);
    EXPECT_EQ(profile.GetInt("Preference", "UseColorProfiledwFlags", -1) & 1, 0);

    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE screen = cmsOpenProfileFromFile((folder / "icc" / "EcranLarge.icc").c_str(), "r");
    const auto expected = Expected(
        cmsCreateTransform(srgb, TYPE_RGB_8, screen, TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, 0));
    cmsCloseProfile(srgb);
    cmsCloseProfile(screen);
    const auto painted = PaintedColumns();
    ExpectClose(painted, expected);
    EXPECT_NE(painted[0], Columns[0]) << "the screen profile must move the colours";

    // Switched off again: the picture's own pixels, and the switch stored.
    Choose(false, "EcranLarge.icc", INTENT_RELATIVE_COLORIMETRIC);
    view.Handle(33369);
    EXPECT_EQ(UseColorProfile, 0);
    EXPECT_EQ(profile.GetInt("Preference", "UseColorProfile", -1), 0);
    EXPECT_EQ(PaintedColumns(), Columns);
}

TEST_F(ColourManagement, ProofingShowsTheSimulatedDeviceOnTheScreen)
{
    Choose(true, "EcranLarge.icc", INTENT_PERCEPTUAL, "Presse.icc");
    view.Handle(33369);
    EXPECT_EQ(plat::Profile::Application().GetString("Preference", "UseColorProfileststTargetProfile"),
              "Presse.icc");

    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE screen = cmsOpenProfileFromFile((folder / "icc" / "EcranLarge.icc").c_str(), "r");
    cmsHPROFILE press = cmsOpenProfileFromFile((folder / "icc" / "Presse.icc").c_str(), "r");
    const auto expected =
        Expected(cmsCreateProofingTransform(srgb, TYPE_RGB_8, screen, TYPE_RGB_8, press, INTENT_PERCEPTUAL,
                                            INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_SOFTPROOFING));
    cmsCloseProfile(srgb);
    cmsCloseProfile(screen);
    cmsCloseProfile(press);
    ExpectClose(PaintedColumns(), expected);
}

TEST_F(ColourManagement, StoredSetupHoldsFromTheFirstPaintOfANewRun)
{
    // Switched on in an earlier run: a new document paints matched without the command.
    plat::Profile& profile = plat::Profile::Application();
    profile.WriteUInt("Preference", "UseColorProfiledwFlags", 0x14);
    profile.WriteUInt("Preference", "UseColorProfileRender", INTENT_PERCEPTUAL);
    profile.WriteString("Preference", "UseColorProfilestMonitorProfile", "EcranLarge.icc");
    profile.WriteString("Preference", "UseColorProfileststTargetProfile", "");
    UseColorProfile = 1;

    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE screen = cmsOpenProfileFromFile((folder / "icc" / "EcranLarge.icc").c_str(), "r");
    const auto expected =
        Expected(cmsCreateTransform(srgb, TYPE_RGB_8, screen, TYPE_RGB_8, INTENT_PERCEPTUAL, 0));
    cmsCloseProfile(srgb);
    cmsCloseProfile(screen);
    ExpectClose(PaintedColumns(), expected);
}

TEST_F(ColourManagement, MissingScreenProfileIsToldOnceAndSrgbIsShown)
{
    plat::ui::ScriptedResponder responder;
    Choose(true, "Disparu.icc", INTENT_PERCEPTUAL);
    view.Handle(33369);
    const auto first = PaintedColumns();
    PaintedColumns();
    ExpectClose(first, Columns);
    ASSERT_EQ(responder.Texts().size(), 1u);
    EXPECT_NE(responder.Texts()[0].find("Disparu.icc"), std::string::npos);
}

// Told once, not at every paint; but a user who chooses the same missing profile again in the
// dialog is told again at the next paint, not left with sRGB and no word.
TEST_F(ColourManagement, AMissingProfileChosenAgainIsToldAgain)
{
    plat::ui::ScriptedResponder responder;
    for (const std::size_t told : {1u, 2u}) {
        Choose(true, "Disparu.icc", INTENT_PERCEPTUAL);
        view.Handle(33369);
        PaintedColumns();
        PaintedColumns();
        ASSERT_EQ(responder.Texts().size(), told);
        EXPECT_NE(responder.Texts().back().find("Disparu.icc"), std::string::npos);
    }
}

// A screen profile LittleCMS cannot link to sRGB (an RGB profile of the abstract class) is told
// once in French, and sRGB is shown.
TEST_F(ColourManagement, AProfileThatCannotBeLinkedIsToldInFrench)
{
    WriteRgbProfile(folder / "icc" / "Abstrait.icc", {{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}}, 2.2);
    {
        std::fstream file(folder / "icc" / "Abstrait.icc", std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(12);
        file.write("abst", 4); // the profile's class, bytes 12 to 15 of its header
    }
    plat::ui::ScriptedResponder responder;
    Choose(true, "Abstrait.icc", INTENT_PERCEPTUAL);
    view.Handle(33369);
    const auto first = PaintedColumns();
    PaintedColumns();
    ExpectClose(first, Columns);
    ASSERT_EQ(responder.Texts().size(), 1u);
    EXPECT_NE(responder.Texts()[0].find("les profils ne peuvent être reliés"), std::string::npos)
        << responder.Texts()[0];
    EXPECT_EQ(responder.Texts()[0].find("Couldn't"), std::string::npos) << responder.Texts()[0];
}

TEST_F(ColourManagement, CancelKeepsTheSetupAndTheSwitchAsTheyWere)
{
    Dialog::SetModalRunner([](Dialog&) { return Dialog::IDCANCEL; });
    view.Handle(33369);
    // Off before, the dialog held the off flag: still off, nothing stored but the switch.
    EXPECT_EQ(UseColorProfile, 0);
    EXPECT_EQ(plat::Profile::Application().GetInt("Preference", "UseColorProfile", -1), 0);
    EXPECT_EQ(PaintedColumns(), Columns);
}

// The preview of an effect dialog of the Bitmap menu shows the picture as the view does: in the
// screen's colours when colour matching is on, as LittleCMS turns the preview's own pixels.
TEST_F(ColourManagement, EffectPreviewIsShownInTheScreensColours)
{
    SetActiveView(&view);
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE screen = cmsOpenProfileFromFile((folder / "icc" / "EcranLarge.icc").c_str(), "r");
    cmsHTRANSFORM toScreen = cmsCreateTransform(srgb, TYPE_RGB_8, screen, TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, 0);
    for (const bool matching : {false, true}) {
        SCOPED_TRACE(matching ? "matching" : "not matching");
        Choose(matching, "EcranLarge.icc", INTENT_RELATIVE_COLORIMETRIC);
        view.Handle(33369);
        picture->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
        std::array<uint32_t, 4> shown{}, own{};
        Dialog::SetModalRunner(Dialog::RunnerFor<CDlgPictureEffect>([&](CDlgPictureEffect& d) {
            d.OnInitDialog();
            QWidget* area = d.GetDlgItem(CDlgPictureEffect::IDC_PREVIEW);
            const QImage shot = area->grab().toImage();
            const plat::imaging::Bitmap& preview = d.Preview();
            const plat::Rect r = FitPictureInArea({0, 0, area->width(), area->height()}, preview.width, preview.height);
            for (int column = 0; column < 4; ++column) {
                const int x = column * 4 + 2, y = 2;
                own[column] = preview.GetPixelColor(x, y);
                const QRgb pixel = shot.pixel(r.left + (2 * x + 1) * r.Width() / (2 * preview.width),
                                              r.top + (2 * y + 1) * r.Height() / (2 * preview.height));
                shown[column] = plat::gdi::MakeColor(qRed(pixel), qGreen(pixel), qBlue(pixel));
            }
            d.OnCancel();
            return Dialog::IDCANCEL;
        }));
        view.Handle(33430);
        std::array<uint32_t, 4> expected = own;
        if (matching)
            for (uint32_t& c : expected)
                c = Transformed(toScreen, c);
        ExpectClose(shown, expected);
        if (matching) {
            EXPECT_NE(shown[0], own[0]) << "the screen profile must move the colours";
        }
    }
    cmsDeleteTransform(toScreen);
    cmsCloseProfile(srgb);
    cmsCloseProfile(screen);
    SetActiveView(nullptr);
}

// With a printer profile chosen in "Gestion des couleurs", the printed picture comes out as
// LittleCMS turns its sRGB colours into the printer's; without colour matching, in its own.
TEST_F(ColourManagement, PrintGoesOutInThePrinterProfilesColours)
{
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm is not installed";
    // Each picture pixel a tenth of an inch: columns of 40 by 40 dots at 100 dots per inch,
    // from one inch in and one inch up.
    picture->SetPlacementRect({10000, 10000, 26000, 14000});
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE press = cmsOpenProfileFromFile((folder / "icc" / "Presse.icc").c_str(), "r");
    cmsHTRANSFORM toPrinter = cmsCreateTransform(srgb, TYPE_RGB_8, press, TYPE_RGB_8, INTENT_SATURATION, 0);
    for (const bool matching : {true, false}) {
        SCOPED_TRACE(matching ? "matching" : "not matching");
        Choose(matching, "EcranLarge.icc", INTENT_SATURATION, {}, "Presse.icc");
        view.Handle(33369);
        if (matching) {
            EXPECT_EQ(plat::Profile::Application().GetString("Preference", "UseColorProfilestPrinterProfile"),
                      "Presse.icc");
        }
        const std::string name = matching ? "matched" : "plain";
        const std::filesystem::path pdf = folder / (name + ".pdf");
        {
            auto printer = plat::gdi::PrinterDC::ForPdfFile(pdf.string(), 100, 8.5, 11.0);
            ASSERT_EQ(view.PrintDocument(*printer, false), 1);
        }
        const std::string prefix = (folder / name).string();
        const QImage page = RenderedPdfPage(pdf.string(), prefix, 100);
        ASSERT_EQ(page.height(), 1100);
        std::array<uint32_t, 4> printed{}, expected{};
        for (int column = 0; column < 4; ++column) {
            const QRgb pixel = page.pixel(100 + column * 40 + 20, 1100 - 120);
            printed[column] = plat::gdi::MakeColor(qRed(pixel), qGreen(pixel), qBlue(pixel));
            expected[column] = matching ? Transformed(toPrinter, Columns[column]) : Columns[column];
        }
        // The PDF may hold the page picture compressed: a few levels either way.
        ExpectClose(printed, expected, 4);
        if (matching) {
            EXPECT_GT(std::abs(int(printed[0] & 0xFF) - int(Columns[0] & 0xFF)), 8)
                << "the printer profile must move the colours";
        }
    }
    cmsDeleteTransform(toPrinter);
    cmsCloseProfile(srgb);
    cmsCloseProfile(press);
}

} // namespace
