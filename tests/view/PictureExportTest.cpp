// The drawing exported as pictures: the export command's picture formats and their size from
// resolution and borders, PNG with transparent colours, the refusal of a picture too large,
// the two web pictures and the web image, and the screen capture where the desktop cannot be
// read. None of them changes the drawing.

#include "view/PictureExport.h"
#include "app/CDlgWebExport.h"
#include "dialogs/CDlgChoixTransparent.h"
#include "dialogs/CExportImage.h"
#include "platform/imaging/ImageFile.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ProgramFolders.h"
#include "support/FakePortal.h"
#include "support/PathBuilders.h"
#include "support/TestFolder.h"
#include "view/TwoRectangles.h"

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace imaging = plat::imaging;
using plat::ui::Dialog;

// Stands in for the user in file dialogs for the length of a scope. The constructor installs the
// object and keeps the responder it displaced, and the destructor puts that one back, so nested
// objects must end in the reverse order of their creation. A local in the test or in a loop pass
// does this.
class AnswerFile : public plat::ui::FileDialogResponder {
public:
    explicit AnswerFile(std::string path) : path_(std::move(path))
    {
        previous_ = plat::ui::SetFileDialogResponder(this);
    }
    ~AnswerFile() override { plat::ui::SetFileDialogResponder(previous_); }
    std::optional<std::string> Respond(const plat::ui::FileDialogRequest&) override { return path_; }
    // The form for several files gets the same single path, so the command under test may ask
    // through either form.
    std::optional<plat::ui::FileDialogAnswer> RespondFiles(const plat::ui::FileDialogRequest&) override
    {
        return plat::ui::FileDialogAnswer{{path_}, 0};
    }

private:
    std::string path_;
    plat::ui::FileDialogResponder* previous_ = nullptr;
};

// A 2 x 1 inch rectangle, selected, alone on the page.
class PictureExport : public ViewDocumentTest {
protected:
    // The rectangle must be selected and the selection kinds recomputed before the bounds are
    // measured, because TearDown measures the same selection again and compares. At 10000 units an
    // inch the rectangle is 20000 / 10000 = 2 inches wide and 1 inch high, the figures behind the
    // expected picture sizes.
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        // The process number keeps test processes that run at the same time out of each other's
        // folder, which TearDown deletes whole.
        folder = fs::temp_directory_path() / ("calquerix-picture-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        auto rectangle = MakeRect(10000, 10000, 30000, 20000);
        rectangle->SetPenWidth(0, 0);
        Add(std::move(rectangle))->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
        // Tests that set nothing in the dialog count on its initial values, so nothing stored in
        // this section by an earlier test may remain.
        plat::Profile::Application().DeleteSection("Settings");
        before = doc.GetSelectionBounds(true, 1, true);
    }
    void TearDown() override
    {
        // The runner belongs to the Dialog class, not to one dialog, and may hold references to a
        // test's locals, so it must not stay for the next test.
        Dialog::SetModalRunner(nullptr);
        EXPECT_EQ(doc.GetSelectionBounds(true, 1, true), before); // the drawing never changes
        fs::remove_all(folder);
        ViewDocumentTest::TearDown();
    }

    // A file that is absent or unreadable gives a default QSize, -1 x -1, so the comparison with
    // an expected size fails and the test goes on.
    static QSize SizeOf(const fs::path& path)
    {
        imaging::FileInfo info;
        if (imaging::GetFileInfo(path.string(), info) != imaging::status::Success)
            return {};
        return {info.width, info.height};
    }

    // Installs the answers for one export. It has to be called before the command is handled,
    // since the dialogs run inside view.Handle. The settings are captured by value because the
    // runner is called after this method has returned.
    void AnswerExport(std::function<void(CExportImage&)> settings)
    {
        Dialog::SetModalRunner([settings](Dialog& dialog) {
            // OnInitDialog comes first so that the test's settings replace the initial values; the
            // other way round, initialisation could overwrite them.
            if (auto* exportDialog = dynamic_cast<CExportImage*>(&dialog)) {
                exportDialog->OnInitDialog();
                settings(*exportDialog);
                return Dialog::IDOK;
            }
            // Looked up when the dialog runs, not captured, so a test may replace
            // transparentAnswer before or after it calls AnswerExport.
            return transparentAnswer(dialog);
        });
    }

    // Being static, it outlives the test object: a test that replaces it has to put this accepting
    // answer back.
    static inline std::function<int(Dialog&)> transparentAnswer = [](Dialog&) { return Dialog::IDOK; };

    fs::path folder;
    IRect before;
};

TEST_F(PictureExport, TwoByOneInchAt150WithBordersOf75Is450By300InEveryFormat)
{
    for (const char* name : {"dessin.bmp", "dessin.jpg", "dessin.png", "dessin.tif"}) {
        SCOPED_TRACE(name);
        const fs::path path = folder / name;
        AnswerFile file(path.string());
        // An empty function leaves the dialog as OnInitDialog filled it, so this test also fixes
        // the initial resolution and borders.
        AnswerExport([](CExportImage&) {});
        view.Handle(33027);
        // Width 2 x 150 + 2 x 75 = 450, height 1 x 150 + 2 x 75 = 300: the border counts on both
        // sides.
        EXPECT_EQ(SizeOf(path), QSize(450, 300));
    }
    // The picture shows the drawing: page colour in the border, the rectangle's edge inside.
    QImage picture(QString::fromStdString((folder / "dessin.png").string()));
    ASSERT_FALSE(picture.isNull());
    // Pixel 10, 10 lies well inside the 75-pixel border.
    EXPECT_EQ(picture.pixel(10, 10), qRgb(255, 255, 255));
    int dark = 0;
    // Column 225 is the middle of the 450 pixels and runs through the top and bottom edges of the
    // rectangle, so at least one dark pixel is due for each of the two.
    for (int y = 0; y < 300; ++y)
        dark += qGray(picture.pixel(225, y)) < 128;
    EXPECT_GE(dark, 2);
}

TEST_F(PictureExport, EightBitsReduceTheColoursAndOtherSettingsChangeTheSize)
{
    const fs::path path = folder / "petit.bmp";
    AnswerFile file(path.string());
    // Different values for x and y show up a mix-up of the axes: the width is 2 x 100 + 2 x 0 =
    // 200 and the height 1 x 50 + 2 x 3 = 56.
    AnswerExport([](CExportImage& dialog) {
        dialog.ClickButton(CExportImage::IDC_BITS_8);
        dialog.resolutionX = 100;
        dialog.resolutionY = 50;
        dialog.borderX = 0;
        dialog.borderY = 3;
    });
    view.Handle(33027);
    imaging::FileInfo info;
    ASSERT_EQ(imaging::GetFileInfo(path.string(), info), imaging::status::Success);
    EXPECT_EQ(info.width, 200);
    EXPECT_EQ(info.height, 56);
    EXPECT_EQ(info.bitsPerPixel, 8);
}

// 16 bits: a BMP file of 16-bit pixels (5 bits a channel, no masks), read here after the
// format's definition; a TIF file, which other programs read only at 8 bits a channel, at 24.
TEST_F(PictureExport, SixteenBitsWriteASixteenBitBmpAndTheOtherFormatsAtTwentyFour)
{
    for (const char* name : {"seize.bmp", "seize.tif"}) {
        SCOPED_TRACE(name);
        const fs::path path = folder / name;
        AnswerFile file(path.string());
        AnswerExport([](CExportImage& dialog) { dialog.ClickButton(CExportImage::IDC_BITS_16); });
        view.Handle(33027);
        imaging::FileInfo info;
        ASSERT_EQ(imaging::GetFileInfo(path.string(), info), imaging::status::Success);
        EXPECT_EQ(QSize(info.width, info.height), QSize(450, 300));
        if (path.extension() == ".tif") {
            EXPECT_EQ(info.bitsPerPixel, 24);
            // What follows reads BMP header fields, which a TIF file does not have.
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        // Unsigned bytes matter for the reader below: a signed byte above 0x7F would be
        // sign-extended and set the high bits of the result.
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // 54 bytes of headers, then two bytes a pixel. A row takes 900 bytes, already a multiple
        // of 4, so no padding is added.
        ASSERT_GE(bytes.size(), 54u + 2 * 450 * 300);
        // Reads a little-endian number by starting at its last byte: the bytes 10 00 give 0 first,
        // then 0 x 256 + 0x10 = 16.
        const auto le = [&](std::size_t at, int size) {
            uint32_t v = 0;
            for (int i = size; i-- > 0;)
                v = v << 8 | bytes[at + i];
            return v;
        };
        EXPECT_EQ(le(28, 2), 16u);
        // Compression 0 means plain pixels, with no channel masks after the header.
        EXPECT_EQ(le(30, 4), 0u);
        // The first word of the bottom row: the white page in the border.
        EXPECT_EQ(le(le(10, 4), 2) & 0x7FFF, 0x7FFFu);
    }
}

TEST_F(PictureExport, PngWithAlphaMakesTheChosenColoursTransparent)
{
    const fs::path path = folder / "transparent.png";
    // The refusal must come first: after an accepted pass the file would exist, and the check that
    // cancelling writes nothing could not hold.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        AnswerFile file(path.string());
        transparentAnswer = [accept](Dialog& dialog) {
            auto* choice = dynamic_cast<CDlgChoixTransparent*>(&dialog);
            // EXPECT with a test of the pointer, because ASSERT returns without a value and cannot
            // be used in a lambda that returns an int.
            EXPECT_NE(choice, nullptr);
            if (choice) {
                EXPECT_EQ(choice->GetColorCount(), 1); // the page colour
            }
            return accept ? Dialog::IDOK : Dialog::IDCANCEL;
        };
        AnswerExport([](CExportImage& dialog) {
            dialog.ClickButton(CExportImage::IDC_BITS_ALPHA);
            dialog.title = "Enseigne";
        });
        view.Handle(33027);
        // Puts the accepting answer back for the later tests, and before the check below so that
        // its outcome does not matter.
        transparentAnswer = [](Dialog&) { return Dialog::IDOK; };
        EXPECT_EQ(fs::exists(path), accept);
    }
    QImage picture(QString::fromStdString(path.string()));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(450, 300));
    EXPECT_EQ(picture.text("Title"), "Enseigne");
    EXPECT_EQ(qAlpha(picture.pixel(10, 10)), 0);
    // The same middle column as in the size test: the rectangle's two edges must stay opaque while
    // the page colour around them is cleared.
    int opaque = 0;
    for (int y = 0; y < 300; ++y)
        opaque += qAlpha(picture.pixel(225, y)) == 255;
    EXPECT_GE(opaque, 2);
}

TEST_F(PictureExport, TifAndJpgFilesCarryTheTextsOfTheDialog)
{
    // TIF: program, author, copyright and description; JPG: the description; BMP: none.
    struct Case {
        const char* name;
        bool program, author, copyright, description;
    };
    const Case cases[] = {
        {"textes.tif", true, true, true, true},
        {"textes.jpg", false, false, false, true},
        {"textes.bmp", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder / c.name;
        AnswerFile file(path.string());
        AnswerExport([](CExportImage& dialog) {
            dialog.author = "Zoé Martin";
            dialog.copyright = "Atelier 2026";
            dialog.description = "Vitrine d'été";
        });
        view.Handle(33027);
        std::ifstream in(path, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        // Without this, the BMP row, which expects no text at all, would pass on a missing file.
        ASSERT_FALSE(bytes.empty());
        // 8-bit texts in files are Windows-1252.
        EXPECT_EQ(bytes.find("Calquerix version 2007") != std::string::npos, c.program);
        // The dialog was given UTF-8, where é takes two bytes; in the file it must be the single
        // byte E9. The search covers the whole file, so it does not depend on where a format keeps
        // its texts.
        EXPECT_EQ(bytes.find("Zo\xE9 Martin") != std::string::npos, c.author);
        EXPECT_EQ(bytes.find("Atelier 2026") != std::string::npos, c.copyright);
        EXPECT_EQ(bytes.find("Vitrine d'\xE9t\xE9") != std::string::npos, c.description);
        EXPECT_EQ(SizeOf(path), QSize(450, 300));
    }
}

TEST_F(PictureExport, APictureBeyondTheCapIsRefusedWithItsSize)
{
    const fs::path path = folder / "immense.bmp";
    AnswerFile file(path.string());
    AnswerExport([](CExportImage& dialog) {
        dialog.resolutionX = 4000000000u; // wraps round in 32 bits
        dialog.resolutionY = 4000000000u;
    });
    // Collects the messages while it lives, so it has to exist before the command runs.
    plat::ui::ScriptedResponder responder;
    view.Handle(33027);
    // Sizes as computed in 64 bits: 2 x 75 + 400000 pixels a document unit.
    const std::string expected = "L'image demandée (" +
                                 std::to_string(150 + 400000LL * (before.right - before.left)) + " x " +
                                 std::to_string(150 + 400000LL * (before.bottom - before.top)) + " pixels)";
    // 4000000000 pixels an inch over 10000 units an inch is 400000 pixels a unit; a side of 20000
    // units would be told as 150 + 400000 x 20000 = 8000000150 pixels.
    ASSERT_EQ(responder.Texts().size(), 1u);
    // rfind from position 0 finds the text only at the very start, so the rest of the message is
    // left open.
    EXPECT_EQ(responder.Texts()[0].rfind(expected, 0), 0u) << responder.Texts()[0];
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(PictureExport, AFileThatCannotBeWrittenIsToldAsAFailedOperation)
{
    // A file stands where the folder should be.
    std::ofstream(folder / "fichier") << "x";
    // Both the ordinary export and the PNG with alpha must report the failure, with exactly one
    // message.
    for (const bool alpha : {false, true}) {
        SCOPED_TRACE(alpha);
        const fs::path path = folder / "fichier" / (alpha ? "a.png" : "a.bmp");
        AnswerFile file(path.string());
        AnswerExport([alpha](CExportImage& dialog) {
            if (alpha)
                dialog.ClickButton(CExportImage::IDC_BITS_ALPHA);
        });
        plat::ui::ScriptedResponder responder;
        view.Handle(33027);
        EXPECT_EQ(responder.Texts(), std::vector<std::string>{"Opération non-réussie."});
        // A path that leads through a plain file counts as not found, so exists returns false here
        // and does not throw.
        EXPECT_FALSE(fs::exists(path));
    }
}

TEST_F(PictureExport, WebPicturesAreJpegNamedAfterTheLastExport)
{
    struct Case {
        std::string lastName;
        std::string big, small;
    };
    // The second name has no extension, and the third shows that everything from the first dot of
    // the file name goes, not just the last extension.
    const Case cases[] = {
        {(folder / "logo.jpg").string(), "logo_Big.jpg", "logo_Small.jpg"},
        {(folder / "logo").string(), "logo_Big.jpg", "logo_Small.jpg"},
        {(folder / "enseigne.v2.bmp").string(), "enseigne_Big.jpg", "enseigne_Small.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastName);
        plat::Profile::Application().WriteString("Preference", "LastExportName", c.lastName);
        view.Handle(33365);
        // The larger side rendered at 8 inches and 100 pixels per inch with 10-pixel borders
        // (820 pixels), then reduced by 2 and by 8.
        EXPECT_EQ(SizeOf(folder / c.big), QSize(410, 210));
        // 820 / 8 = 102.5 and 420 / 8 = 52.5, with the fractions dropped.
        EXPECT_EQ(SizeOf(folder / c.small), QSize(102, 52));
        imaging::FileInfo info;
        ASSERT_EQ(imaging::GetFileInfo((folder / c.big).string(), info), imaging::status::Success);
        // The first two cases give the same names, so a file left behind would let the second pass
        // without writing anything.
        fs::remove(folder / c.big);
        fs::remove(folder / c.small);
    }
    // With no last export, the name becomes A in the program folder.
    EXPECT_EQ(WebPictureName("", "_Big"),
              (fs::path(CurrentProgramFolders().ProgramFolder) / "A_Big.jpg").string());
    EXPECT_EQ(doc.elements.size(), 1u);
}

TEST_F(PictureExport, WebImageIsDrawnTwiceAsLargeThenHalvedToFileOrClipboard)
{
    for (const int toFile : {1, 0}) {
        SCOPED_TRACE(toFile);
        // Whatever image is found at the end must come from this pass.
        QGuiApplication::clipboard()->clear();
        // The lambda refers to toFile and folder by reference, which holds because the command
        // runs within the same pass.
        Dialog::SetModalRunner(Dialog::RunnerFor<CDlgWebExport>([&](CDlgWebExport& dialog) {
            dialog.borderX = 10;
            dialog.borderY = 4;
            dialog.toFile = toFile;
            dialog.createHtml = 1;
            dialog.outputFolder = folder.string() + "/";
            dialog.htmlPath = (folder / "page.html").string();
            return Dialog::IDOK;
        }));
        view.Handle(33261);
        // 2 inches at 96 pixels per inch and a border of 10, as 2 x 96 + 10.
        const QSize expected(202, 100);
        // The height follows in the same way: 1 x 96 + 4 = 100.
        if (toFile) {
            EXPECT_EQ(SizeOf(folder / "Images" / "Web.jpg"), expected);
            EXPECT_TRUE(fs::exists(folder / "page.html"));
        } else {
            EXPECT_EQ(QGuiApplication::clipboard()->image().size(), expected);
        }
        // Clears the first pass's output; in the clipboard pass there may be nothing to remove,
        // which is no error.
        fs::remove_all(folder / "Images");
        fs::remove(folder / "page.html");
    }
}

TEST_F(PictureExport, ScreenCaptureWithoutDesktopAccessSaysSo)
{
    plat::ui::ScriptedResponder responder;
    view.Handle(33251);
    ASSERT_EQ(responder.Texts().size(), 1u);
    EXPECT_EQ(responder.Texts()[0].rfind("Le serveur d'affichage ne permet pas de capturer l'écran", 0), 0u);
    // The commands stay enabled even here: the lack of access is told when the capture is tried,
    // not by greying the item.
    for (const int id : {33261, 33251, 33365}) {
        plat::ui::CommandUI ui;
        ui.id = id;
        view.Update(ui);
        EXPECT_TRUE(ui.enabled) << id;
    }
}

TEST_F(PictureExport, ScreenCaptureAsksTheDesktopPortalWhereTheScreenCannotBeRead)
{
    // Off X11 the whole screen comes from the desktop portal on the session bus, here one of
    // the test's own.
    PrivateSessionBus bus;
    if (bus.Address().empty())
        GTEST_FAIL() << "dbus-daemon (Debian package dbus-daemon) is needed";
    // This local hides the fixture's folder of the same name.
    TestFolder folder("capture-portal");
    const std::string png = (folder / "ecran.png").string();
    // Makes a one-colour PNG of 80 x 60 pixels, so that both size and colour identify the portal's
    // picture on the clipboard. The status tested is that of the last program in the pipe.
    ASSERT_EQ(std::system(("ppmmake rgb:00/40/c0 80 60 | pnmtopng > '" + png + "' 2>/dev/null").c_str()), 0);
    FakeScreenshotPortal portal(bus.Address(), 0, QString::fromStdString(png));
    const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied before setenv, which may invalidate the text getenv points to; afterwards the pointer
    // serves only to tell whether the variable was set.
    const std::string savedAddress = saved ? saved : "";
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);
    plat::ui::ScriptedResponder responder;
    QGuiApplication::clipboard()->clear();
    view.Handle(33251);
    if (saved)
        setenv("DBUS_SESSION_BUS_ADDRESS", savedAddress.c_str(), 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_EQ(portal.calls, 1);
    EXPECT_TRUE(responder.Texts().empty());
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(80, 60));
    EXPECT_EQ(copied.pixelColor(40, 30), QColor(0, 0x40, 0xC0));
}

// Under Xvfb (the ViewXSession test): the desktop itself reaches the clipboard, after the
// pause, which a missing setting makes 500 milliseconds.
TEST(XSession, ScreenCaptureCopiesTheWholeDesktop)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X display";
    plat::Profile& profile = plat::Profile::Application();
    // A stored 0 stands for the missing setting.
    profile.WriteInt("Preference", "TimerCap", 0);
    SDoc doc;
    RecordingDrawingView view{&doc};
    plat::ui::ScriptedResponder responder;
    QGuiApplication::clipboard()->clear();
    view.Handle(33251);
    EXPECT_TRUE(responder.Texts().empty());
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QGuiApplication::primaryScreen()->size());
    // The default asked for is 0, so 500 can only come from a value the command stored.
    EXPECT_EQ(profile.GetInt("Preference", "TimerCap", 0), 500);
}

} // namespace
