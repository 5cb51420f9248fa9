// The tools that change the pixels of a picture: the picture under the mouse, one undo level
// per change, the row order kept, the reduced preview, colour replacement, rotations and
// mirrors, depth, noise and effects, colour adjustments, and the commands that choose them.

#include "TracingFixtures.h"
#include "document/KindProbe.h"

#include "dialogs/CDlgColorResolution.h"
#include "dialogs/CDlgPictureEffect.h"
#include "dialogs/CEffectsSpeciaux.h"
#include "dialogs/CFiltreBitmap.h"
#include "dialogs/CNoise.h"
#include "elements/EPicture.h"
#include "platform/imaging/ImageOps.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/EventLog.h"
#include "settings/ModelSettings.h"
#include "support/PlainColours.h"
#include "tools/CurrentTool.h"
#include "tools/SDlgGetReal.h"
#include "tools/SToolColBmp.h"
#include "tools/SToolFlipBmp.h"
#include "tools/SToolModifColorBmp.h"
#include "tools/SToolTransBmp.h"
#include "tools/ToolWindowHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using plat::gdi::Color;
using plat::gdi::MakeColor;
using tracing_test::Square;
using tracing_test::TracingTest;
namespace imaging = plat::imaging;
using plat::ui::Dialog;

// Every pixel of the picture, row by row from the top.
std::vector<Color> PixelsOf(const imaging::Bitmap& image)
{
    // The mask drops the top byte, so only red, green and blue are compared. The list carries no
    // width or height: a 3 x 2 and a 2 x 3 picture both give six entries, so tests about size
    // check it separately.
    std::vector<Color> pixels;
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
            pixels.push_back(image.GetPixelColor(x, y) & 0xFFFFFF);
    return pixels;
}

// A colour for each pixel of a small picture, none equal to another.
Color Distinct(int32_t x, int32_t y)
{
    // The values fit a byte for the sizes used here, at most 5 x 3 pixels; at x = 5 red would be
    // 290 and wrap to 34. Pixel (2, 1) gets red 140, green 90 and blue 130.
    return MakeColor(static_cast<uint8_t>(40 + 50 * x), static_cast<uint8_t>(30 + 60 * y),
                     static_cast<uint8_t>(200 - 20 * x - 30 * y));
}

// Answers every dialog with the function while it lives.
class DialogAnswers {
public:
    // Installing a runner returns the previous one, which the destructor puts back, so nested
    // objects must end in reverse order. An empty runner is accepted too and is used for tools
    // that ask nothing.
    explicit DialogAnswers(Dialog::ModalRunner runner) : saved_(Dialog::SetModalRunner(std::move(runner))) {}
    ~DialogAnswers() { Dialog::SetModalRunner(saved_); }

private:
    Dialog::ModalRunner saved_;
};

// Types the values into the effect dialog's edits and presses OK.
Dialog::ModalRunner TypeValues(std::vector<std::string> values)
{
    // The values are captured by copy because the runner is called long after this function has
    // returned. RunnerFor hands the callback the dialog as its own type.
    return Dialog::RunnerFor<CDlgPictureEffect>([values](CDlgPictureEffect& dialog) {
        // The value at index k goes into the edit FirstEditId + k, so the order of the list is the
        // order of the edits; edits beyond the list keep their text.
        for (std::size_t k = 0; k < values.size(); ++k)
            dialog.SetDlgItemText(CDlgPictureEffect::FirstEditId + static_cast<int>(k), values[k]);
        dialog.OnOK();
        return Dialog::IDOK;
    });
}

// Chooses the depth and the palette of "Changer la résolution" and presses OK.
Dialog::ModalRunner ChooseResolution(int depthId, int paletteId, bool dither = false)
{
    return Dialog::RunnerFor<CDlgColorResolution>([=](CDlgColorResolution& dialog) {
        // The runner takes the place of the modal loop, so initialisation is called by hand. It
        // must come first, because it checks the button of the picture's own depth and would
        // overwrite the choice made below.
        dialog.OnInitDialog();
        dialog.CheckRadioButton(CDlgColorResolution::IDC_DEPTH_2, CDlgColorResolution::IDC_DEPTH_TRUE, depthId);
        dialog.CheckRadioButton(CDlgColorResolution::IDC_PALETTE_FIXED, CDlgColorResolution::IDC_PALETTE_OPTIMISED,
                                paletteId);
        dialog.CheckDlgButton(CDlgColorResolution::IDC_DITHER, dither);
        dialog.OnOK();
        // Returns what OnOK left as the result instead of assuming IDOK, so a dialog that did not
        // accept the choice would be noticed.
        return dialog.GetResult();
    });
}

Dialog::ModalRunner EnterAngle(const std::string& text)
{
    // The text is copied into the runner, since the caller's string may be a temporary.
    return Dialog::RunnerFor<SDlgGetReal>([text](SDlgGetReal& dialog) {
        dialog.SetDlgItemText(SDlgGetReal::IDC_VALUE, text);
        dialog.OnOK();
        return Dialog::IDOK;
    });
}

Dialog::ModalRunner CancelEverything()
{
    // Takes any dialog type and touches none of its fields, so whatever the tool does next depends
    // on the result alone.
    return [](Dialog&) { return Dialog::IDCANCEL; };
}

// Clicks the picture tools on small pictures of known pixels and checks the pixels, the undo level
// and the modified flag. DialogAnswers stands in for the user while a click runs, because a tool
// asks its question inside the mouse handler. Loops reuse one document: each pass marks the
// earlier elements deleted and adds its own picture. A test sets the tool's mode before it clicks,
// as tools come from ToolList and are not made anew by the fixture.
class BitmapTools : public TracingTest {
protected:
    void SetUp() override
    {
        TracingTest::SetUp();
        // Green occurs in neither Distinct nor Patches, so a pixel that took the brush colour
        // cannot be mistaken for an untouched one.
        EditSettings().currentBrushColour = Green;
    }
    void TearDown() override { TracingTest::TearDown(); }

    template <class Tool> static Tool& ToolOf() { return *ToolList::FindAs<Tool>(Tool::Id); }

    void ClickWith(STool& tool, IPoint client)
    {
        // The press alone is sent, with no device context: these tools do their whole work on
        // button down, including any dialog.
        tool.OnLButtonDown(&view, nullptr, MouseFlag::LButton, client.x, client.y);
    }

    // The live pictures of the page, bottom first (undo puts saved copies in their place).
    std::vector<EBitmap*> Pictures()
    {
        // The cast leaves out elements that are not pictures, and the m_deleted test leaves out
        // those retired by earlier passes.
        std::vector<EBitmap*> pictures;
        for (auto& element : doc.elements)
            if (auto* picture = dynamic_cast<EBitmap*>(element.get()); picture && !picture->m_deleted)
                pictures.push_back(picture);
        return pictures;
    }
    EBitmap& OnlyPicture()
    {
        // Fetching the picture anew matters after an undo, when a pointer taken earlier may no
        // longer be the one on the page.
        const std::vector<EBitmap*> pictures = Pictures();
        EXPECT_EQ(pictures.size(), 1u);
        return *pictures.front();
    }
    // A picture of 3 x 2 pixels, each of its own colour.
    EBitmap* AddSmallPicture() { return AddPicture(3, 2, 24, Distinct); }
    // The page emptied but for a new small picture, the picture tool set to the mode and the
    // document unmodified; the tool in use.
    SToolBitmap& FreshPictureFor(int32_t toolId, int32_t mode, EBitmap*& picture)
    {
        // Marking elements deleted leaves them in the container, and the tools pass over them when
        // they look for a picture under the mouse.
        for (auto& element : doc.elements)
            element->m_deleted = 1;
        picture = AddSmallPicture();
        auto* tool = dynamic_cast<SToolBitmap*>(ToolList::FindTool(toolId));
        tool->mode = mode;
        // Cleared last, after the picture was added, so that IsModified later speaks for the click
        // alone.
        doc.SetModifiedFlag(false);
        return *tool;
    }

private:
    ScopedSettings settings_;
};

// ---- What every tool shares ---------------------------------------------------------------------

struct ToolRun {
    const char* name;
    int32_t tool;
    int32_t mode;
    // Makes a fresh runner at each call. An empty runner means that the tool asks nothing, and the
    // loops below use that to pick out the tools with a dialog.
    std::function<Dialog::ModalRunner()> answers;
};

// One entry for each change a tool can make, shared by the tests of undo, of cancelling and of the
// missing window host. A new mode added here is covered by these tests at once, provided that its
// answers really change the small picture.
std::vector<ToolRun> EveryChange()
{
    // A default-built runner is empty and tests false, which is how the entry says that no dialog
    // is expected.
    const auto none = [] { return Dialog::ModalRunner(); };
    return {
        {"replace the colour everywhere", SToolColBmp::Id, SToolColBmp::WholeImage, none},
        {"replace the colour of the area", SToolColBmp::Id, SToolColBmp::Region, none},
        {"rotate 90", SToolFlipBmp::Id, SToolFlipBmp::Rotate90, none},
        {"rotate 180", SToolFlipBmp::Id, SToolFlipBmp::Rotate180, none},
        {"rotate 270", SToolFlipBmp::Id, SToolFlipBmp::Rotate270, none},
        {"rotate by 90 entered", SToolFlipBmp::Id, SToolFlipBmp::RotateAngle, [] { return EnterAngle("90"); }},
        {"mirror top to bottom", SToolFlipBmp::Id, SToolFlipBmp::MirrorVertical, none},
        {"mirror left to right", SToolFlipBmp::Id, SToolFlipBmp::MirrorHorizontal, none},
        {"slant", SToolFlipBmp::Id, SToolFlipBmp::Italic, [] { return EnterAngle("20"); }},
        {"colour resolution", SToolTransBmp::Id, SToolTransBmp::ColourResolution,
         [] { return ChooseResolution(CDlgColorResolution::IDC_DEPTH_2, CDlgColorResolution::IDC_PALETTE_FIXED); }},
        {"noise", SToolTransBmp::Id, SToolTransBmp::Noise,
         [] {
             return Dialog::RunnerFor<CNoise>([](CNoise& dialog) {
                 // 600 lies within the dialog's bounds of 0 to 999, so it is taken as typed.
                 dialog.SetDlgItemText(CNoise::IDC_VALUE, "600");
                 dialog.OnOK();
                 return Dialog::IDOK;
             });
         }},
        {"special effects", SToolTransBmp::Id, SToolTransBmp::SpecialEffects,
         [] {
             return Dialog::RunnerFor<CEffectsSpeciaux>([](CEffectsSpeciaux& dialog) {
                 // The field is set directly, without going through a control, and the result
                 // alone tells the tool to go on.
                 dialog.grey = 1;
                 return Dialog::IDOK;
             });
         }},
        {"colour configuration", SToolModifColorBmp::Id, SToolModifColorBmp::ColourConfiguration,
         [] {
             return Dialog::RunnerFor<CFiltreBitmap>([](CFiltreBitmap& dialog) {
                 dialog.SetDlgItemText(CFiltreBitmap::EditIds[CFiltreBitmap::Brightness], "60");
                 dialog.OnEditDone(CFiltreBitmap::Brightness);
                 return Dialog::IDOK;
             });
         }},
        {"shaded tint", SToolModifColorBmp::Id, SToolModifColorBmp::ShadedTint, [] { return TypeValues({"120"}); }},
        {"intensity detection", SToolModifColorBmp::Id, SToolModifColorBmp::IntensityDetection,
         [] { return TypeValues({"100", "255", "0"}); }},
        {"negative", SToolModifColorBmp::Id, SToolModifColorBmp::Negative, none},
    };
}

TEST_F(BitmapTools, EveryChangeIsOneUndoLevelThatMarksTheDocumentAndUndoRestoresThePixels)
{
    for (const ToolRun& run : EveryChange()) {
        SCOPED_TRACE(run.name);
        // Only this pass's picture may be alive, because OnlyPicture expects exactly one.
        for (auto& element : doc.elements)
            element->m_deleted = 1;
        EBitmap* picture = AddPicture(3, 2, 24, Distinct);
        // Pixels and bounds are both saved before the click: quarter turns and the slant change
        // the size of the picture as well as its content.
        const std::vector<Color> before = PixelsOf(picture->m_imageData->bitmap);
        const IRect boundsBefore = picture->GetBoundRect(false);
        const IPoint click = ClientOfPixel(*picture, 0, 0);
        auto* tool = dynamic_cast<SToolBitmap*>(ToolList::FindTool(run.tool));
        // A tool id that is missing or belongs to another kind of tool gives null here, and the
        // test stops before using it.
        ASSERT_NE(tool, nullptr);
        tool->mode = run.mode;
        doc.SetModifiedFlag(false);
        const int32_t levels = doc.docUndoLevel;
        {
            // The answers last for the click only, so the undo below runs with the earlier runner
            // back in place.
            DialogAnswers answers(run.answers());
            ClickWith(*tool, click);
        }
        // Exactly one more level: a tool that opened one level for the dialog and another for the
        // change would fail here.
        EXPECT_EQ(doc.docUndoLevel, levels + 1);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_NE(PixelsOf(OnlyPicture().m_imageData->bitmap), before);

        doc.Undo(&view, nullptr);
        EXPECT_EQ(doc.docUndoLevel, levels);
        // Read through OnlyPicture because undo may have put back a saved copy in place of the
        // object that was changed.
        EXPECT_EQ(PixelsOf(OnlyPicture().m_imageData->bitmap), before);
        EXPECT_EQ(OnlyPicture().GetBoundRect(false), boundsBefore);
    }
}

TEST_F(BitmapTools, ColourDepthOffersItsDepthsAndAPaletteOfThePicturesOwnColours)
{
    // Six colours of their own reduced to 16 colours: the fixed palette of 16 moves them to the
    // system colours, one made from the picture keeps every one of them.
    struct Case {
        int depthId;
        int paletteId;
        int32_t bits;
        // False demands that the colours do change; it does not merely allow it.
        bool keepsColours;
    };
    const Case cases[] = {
        {CDlgColorResolution::IDC_DEPTH_16, CDlgColorResolution::IDC_PALETTE_FIXED, 4, false},
        {CDlgColorResolution::IDC_DEPTH_16, CDlgColorResolution::IDC_PALETTE_OPTIMISED, 4, true},
        {CDlgColorResolution::IDC_DEPTH_256, CDlgColorResolution::IDC_PALETTE_OPTIMISED, 8, true},
        {CDlgColorResolution::IDC_DEPTH_2, CDlgColorResolution::IDC_PALETTE_FIXED, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        for (auto& element : doc.elements)
            element->m_deleted = 1;
        EBitmap* picture = AddSmallPicture();
        // The six pixels have six different colours, few enough for a palette of 16 or 256 made
        // from the picture to hold them unchanged.
        const std::vector<Color> before = PixelsOf(picture->m_imageData->bitmap);
        auto& tool = ToolOf<SToolTransBmp>();
        tool.mode = SToolTransBmp::ColourResolution;
        {
            DialogAnswers answers(ChooseResolution(c.depthId, c.paletteId));
            ClickWith(tool, ClientOfPixel(*picture, 0, 0));
        }
        const plat::imaging::Bitmap& converted = OnlyPicture().m_imageData->bitmap;
        EXPECT_EQ(converted.bitsPerPixel, c.bits);
        // Compares the outcome of the comparison itself, so both directions are tested: an
        // optimised palette must keep the pixels, a fixed one must not.
        EXPECT_EQ(PixelsOf(converted) == before, c.keepsColours);
    }
    // The dialog starts at the picture's own depth, with the palette choices only for a
    // reduced picture.
    CDlgColorResolution dialog(8);
    // Built for 8 bits a pixel, the dialog must come up with the 256-colour button checked.
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_TRUE(dialog.IsDlgButtonChecked(CDlgColorResolution::IDC_DEPTH_256));
    EXPECT_TRUE(dialog.IsItemEnabled(CDlgColorResolution::IDC_PALETTE_OPTIMISED));
    dialog.CheckRadioButton(CDlgColorResolution::IDC_DEPTH_2, CDlgColorResolution::IDC_DEPTH_TRUE,
                            CDlgColorResolution::IDC_DEPTH_TRUE);
    // Checking the button sets the mark; the click then lets the dialog react and disable the
    // palette choices, which have no meaning for true colour.
    dialog.ClickButton(CDlgColorResolution::IDC_DEPTH_TRUE);
    EXPECT_FALSE(dialog.IsItemEnabled(CDlgColorResolution::IDC_PALETTE_OPTIMISED));
    dialog.OnCancel();
}

TEST_F(BitmapTools, ACancelledDialogLeavesPictureUndoAndModifiedFlagAlone)
{
    for (const ToolRun& run : EveryChange()) {
        // Tools with an empty runner ask nothing and therefore cannot be cancelled.
        if (!run.answers())
            continue;
        SCOPED_TRACE(run.name);
        EBitmap* picture = nullptr;
        SToolBitmap& tool = FreshPictureFor(run.tool, run.mode, picture);
        const std::vector<Color> before = PixelsOf(picture->m_imageData->bitmap);
        const int32_t levels = doc.docUndoLevel;
        {
            DialogAnswers answers(CancelEverything());
            ClickWith(tool, ClientOfPixel(*picture, 1, 1));
        }
        EXPECT_EQ(doc.docUndoLevel, levels);
        EXPECT_FALSE(doc.IsModified());
        // The old pointer is still good here: nothing was undone, so no copy has taken the
        // picture's place.
        EXPECT_EQ(PixelsOf(picture->m_imageData->bitmap), before);
    }
}

// No window host and the event log kept in memory, while it lives.
class NoWindowHost {
public:
    // The registered host must be remembered before it is removed, as the destructor needs it to
    // register it again.
    NoWindowHost() : program_(ToolWindowHost::Get())
    {
        ToolWindowHost::Register(nullptr);
        Logged().clear();
        // The writer receives a view of the text, so each entry is copied into a string of its
        // own.
        InstallEventLogWriter([](std::string_view text) { Logged().emplace_back(text); });
    }
    ~NoWindowHost()
    {
        // The writer is removed as well as the host put back, so later tests no longer add to this
        // list.
        InstallEventLogWriter(nullptr);
        ToolWindowHost::Register(&program_);
    }
    // A copy would restore the host a second time, possibly while another object still relies on
    // there being none.
    NoWindowHost(const NoWindowHost&) = delete;
    NoWindowHost& operator=(const NoWindowHost&) = delete;

    static std::vector<std::string>& Logged()
    {
        // Static, so the writer and the tests reach the same list without an object. It therefore
        // outlives a test, which is why the constructor empties it.
        static std::vector<std::string> entries;
        return entries;
    }

private:
    ToolWindowHost& program_;
};

// Without a window host no dialog comes up: each tool goes on as after "Annuler", and the event
// log says which dialog could not be shown.
TEST_F(BitmapTools, WithoutAWindowHostADialogToolChangesNothingAndTheLogSaysWhy)
{
    NoWindowHost noHost;
    int shown = 0;
    // The runner would accept any dialog, so a dialog that came up after all would be counted, and
    // the tool would go on to change the picture.
    DialogAnswers answers([&shown](Dialog&) { return ++shown, Dialog::IDOK; });
    for (const ToolRun& run : EveryChange()) {
        // The rotation and slant angles are asked by the tools' own number prompt.
        if (!run.answers() || run.tool == SToolFlipBmp::Id)
            continue;
        SCOPED_TRACE(run.name);
        EBitmap* picture = nullptr;
        SToolBitmap& tool = FreshPictureFor(run.tool, run.mode, picture);
        const std::vector<Color> before = PixelsOf(picture->m_imageData->bitmap);
        const int32_t levels = doc.docUndoLevel;
        // Emptied before each click, so the single entry expected below belongs to this tool.
        NoWindowHost::Logged().clear();
        ClickWith(tool, ClientOfPixel(*picture, 1, 1));
        EXPECT_EQ(doc.docUndoLevel, levels);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(PixelsOf(picture->m_imageData->bitmap), before);
        ASSERT_EQ(NoWindowHost::Logged().size(), 1u);
        // Only the start of the entry is fixed; the end, which names the dialog, differs from tool
        // to tool and is printed on failure.
        EXPECT_EQ(NoWindowHost::Logged()[0].rfind("Pas de fenêtre pour afficher la boîte de dialogue ", 0), 0u)
            << NoWindowHost::Logged()[0];
    }
    EXPECT_EQ(shown, 0);
}

TEST_F(BitmapTools, WithPictureUndoOffAChangeOpensNoLevelButStillMarksTheDocument)
{
    // With this setting off the change itself still happens; only the saving for undo is left out.
    EditSettings().bitmapUndoEnabled = 0;
    EBitmap* picture = AddSmallPicture();
    ToolOf<SToolModifColorBmp>().mode = SToolModifColorBmp::Negative;
    doc.SetModifiedFlag(false);
    const int32_t levels = doc.docUndoLevel;
    ClickWith(ToolOf<SToolModifColorBmp>(), ClientOfPixel(*picture, 1, 0));
    EXPECT_EQ(doc.docUndoLevel, levels);
    EXPECT_TRUE(doc.IsModified());
    // Subtracting from 0xFFFFFF takes each channel from 255 with no borrow between them.
    // Distinct(1, 0) is 90, 30, 180 and becomes 165, 225, 75.
    EXPECT_EQ(picture->m_imageData->bitmap.GetPixelColor(1, 0) & 0xFFFFFF, 0xFFFFFFu - Distinct(1, 0));
}

TEST_F(BitmapTools, TheTopmostLivePictureUnderTheMouseIsTheOneChangedAndAGroupCancels)
{
    struct Case {
        const char* name;
        bool groupBelow;   // a group under the point, beneath both pictures
        bool groupAbove;   // a group under the point, over both pictures
        bool deleteUpper;  // the upper picture is deleted
        bool clickBeside;  // the click misses every picture
        int changed;       // which picture changes: -1 none, 0 lower, 1 upper
        bool message;
    };
    // Without a group, the upper live picture wins and a deleted one does not count. A group under
    // the point cancels the click even when it lies beneath both pictures, so the search cannot
    // stop at the first picture it meets.
    const Case cases[] = {
        {"two pictures: the upper one", false, false, false, false, 1, false},
        {"the upper one deleted: the lower one", false, false, true, false, 0, false},
        {"beside every picture", false, false, false, true, -1, false},
        {"a group above", false, true, false, false, -1, true},
        {"a group beneath", true, false, false, false, -1, true},
    };
    ToolOf<SToolModifColorBmp>().mode = SToolModifColorBmp::Negative;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& element : doc.elements)
            element->m_deleted = 1;
        if (c.groupBelow)
            Add(std::make_unique<KindProbe>(KindProbe::Picture, IRect{500, 500, 5000, 5000}));
        // Elements added later lie above earlier ones, so the order of these additions makes the
        // stacking: group below, lower, upper, group above.
        EBitmap* lower = AddPicture(10, 10, 24, Square(0, 0, 9, 9, Red, Red));
        EBitmap* upper = AddPicture(10, 10, 24, Square(0, 0, 9, 9, Blue, Blue), 100, 1500, 1500);
        upper->m_deleted = c.deleteUpper ? 1 : 0;
        if (c.groupAbove)
            Add(std::make_unique<KindProbe>(KindProbe::Picture, IRect{500, 500, 5000, 5000}));
        // The lower picture covers 1000 to 2000 and the upper 1500 to 2500 both ways, so 1800 is
        // inside both and inside the group of 500 to 5000. 8000 is outside them all.
        const IPoint click = c.clickBeside ? view.DocToClient({8000, 8000}) : view.DocToClient({1800, 1800});
        plat::ui::ScriptedResponder messages;
        ClickWith(ToolOf<SToolModifColorBmp>(), click);
        // Each picture has one colour throughout, so a single pixel tells whether it was turned
        // negative.
        const bool lowerChanged = lower->m_imageData->bitmap.GetPixelColor(5, 5) != Red;
        const bool upperChanged = upper->m_imageData->bitmap.GetPixelColor(5, 5) != Blue;
        EXPECT_EQ(lowerChanged, c.changed == 0);
        EXPECT_EQ(upperChanged, c.changed == 1);
        // Fatal on a wrong count, so that the first message can be read below without an index out
        // of range.
        ASSERT_EQ(messages.Texts().size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_NE(messages.Texts()[0].find("dégrouper"), std::string::npos);
        }
    }
}

TEST_F(BitmapTools, RowsTurnedOverByAnOperationAreTurnedBackWithTheirOrder)
{
    EBitmap* picture = AddSmallPicture();
    imaging::Bitmap& image = picture->m_imageData->bitmap;
    const std::vector<Color> look = PixelsOf(image);
    // The stored bytes are kept beside the visible pixels because turning the rows over changes
    // the storage; restoring the look alone would not prove that the bytes are back.
    const std::vector<uint8_t> stored = image.data;
    const int32_t order = image.viewPerspective;
    {
        // The keeper notes the row order now and restores it in its destructor, so the flip has to
        // happen inside this block.
        SToolBitmap::RowOrderKeeper keeper(*picture);
        ASSERT_EQ(imaging::FlipRowOrder(image), imaging::status::Success);
        // Makes sure that the flip really changed the order; otherwise the checks after the block
        // would pass without any restoring.
        ASSERT_NE(image.viewPerspective, order);
    }
    EXPECT_EQ(image.viewPerspective, order);
    EXPECT_EQ(image.data, stored);
    EXPECT_EQ(PixelsOf(image), look);
}

TEST_F(BitmapTools, TheDialogPreviewFitsFiveHundredPixelsAndScalesTheRegionWithIt)
{
    // The longer side is brought down to 500 and the other follows: 1000 x 250 becomes 500 x 125.
    // A picture already within 500 is not enlarged, so 400 x 300 stays as it is.
    const struct {
        int32_t width, height;
        bool reduced;
        int32_t previewWidth, previewHeight;
    } cases[] = {
        {400, 300, false, 400, 300}, {1000, 250, true, 500, 125},
        {600, 600, true, 500, 500},  {2000, 1000, true, 500, 250},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        auto picture = std::make_unique<EBitmap>();
        imaging::Bitmap& image = picture->m_imageData->bitmap;
        ASSERT_EQ(imaging::CreateBitmap(image, c.width, c.height, 24), imaging::status::Success);
        // This picture is built by hand, outside the document, so its pixel size and placement are
        // set here. Ten units a pixel make the outline point (2000, 1000) the pixel point (200,
        // 100).
        picture->m_imageData->imagePixelSize = {c.width, c.height};
        picture->SetPlacementRect({0, 0, c.width * 10, c.height * 10});
        picture->Recalc(1);
        // A crop outline through the pixel points (200, 100) and (300, 200), y up from the bottom.
        auto outline = std::make_unique<EPath>(2000, 1000, 3000, 2000, 0);
        // Made with new because the picture's region group is a raw pointer, which the picture
        // holds from here on.
        auto* region = new EPicture();
        region->InsertChild(0, std::move(outline));
        picture->m_regionGroup = region;
        picture->m_regionFlag = 1;

        SToolBitmap::ReducedPreview preview(*picture);
        EXPECT_EQ(preview.IsReduced(), c.reduced);
        EXPECT_EQ(preview.Picture().width, c.previewWidth);
        EXPECT_EQ(preview.Picture().height, c.previewHeight);
        const std::vector<EPath*> paths = preview.RegionPaths();
        ASSERT_EQ(paths.size(), 1u);
        EXPECT_EQ(paths[0]->m_closed, 1);
        // The same factor applies to both axes. For 600 x 600 it is 500 / 600, so 200 becomes
        // 166.67 and is cut to 166 by the casts below.
        const double factor = c.reduced ? 500.0 / std::max(c.width, c.height) : 1.0;
        // The limits start at the opposite extremes, so the first point sets all four.
        int32_t lowX = INT32_MAX, lowY = INT32_MAX, highX = INT32_MIN, highY = INT32_MIN;
        for (const IPoint& p : paths[0]->m_points) {
            lowX = std::min(lowX, p.x), highX = std::max(highX, p.x);
            lowY = std::min(lowY, p.y), highY = std::max(highY, p.y);
        }
        EXPECT_EQ(lowX, static_cast<int32_t>(200 * factor));
        EXPECT_EQ(highX, static_cast<int32_t>(300 * factor));
        EXPECT_EQ(lowY, static_cast<int32_t>(100 * factor));
        EXPECT_EQ(highY, static_cast<int32_t>(200 * factor));
        // The picture's own crop outline is untouched.
        EXPECT_EQ(region->GetChild(0)->GetBoundRect(false), (IRect{2000, 1000, 3000, 2000}));
    }
}

// ---- Colour replacement -------------------------------------------------------------------------

TEST_F(BitmapTools, ModeNamesChooseTheWholePictureOnlyForTout)
{
    // Case is ignored but the whole name must match: a trailing space is enough to make it Region,
    // as is an empty name.
    const struct {
        const char* name;
        int32_t mode;
    } cases[] = {{"Tout", SToolColBmp::WholeImage},
                 {"tOUT", SToolColBmp::WholeImage},
                 {"Region", SToolColBmp::Region},
                 {"", SToolColBmp::Region},
                 {"Tout ", SToolColBmp::Region}};
    SToolColBmp& tool = ToolOf<SToolColBmp>();
    for (const auto& c : cases) {
        // 7 is neither mode, so a call that left the mode alone would be caught.
        tool.mode = 7;
        tool.SetMode(c.name, 42.5);
        EXPECT_EQ(tool.mode, c.mode) << c.name;
        // The tolerance is taken whatever the name, even when the mode falls back to Region.
        EXPECT_EQ(tool.tolerance, 42.5);
    }
}

// Two red patches apart, each with a pixel near red (distance 11), on a darker red ground
// (distance 55 from red) with a blue column.
Color Patches(int32_t x, int32_t y)
{
    // The tests run in order of precedence: the blue column first, then the two near-red pixels,
    // which lie inside the patches and would otherwise come out as plain red.
    if (x == 7)
        return Blue;
    const bool first = x >= 1 && x <= 3 && y >= 1 && y <= 3;
    const bool second = x >= 5 && x <= 6 && y >= 4 && y <= 5;
    if ((x == 3 && y == 3) || (x == 6 && y == 5))
        return MakeColor(250, 10, 0);
    if (first || second)
        return Red;
    return MakeColor(200, 0, 0);
}

TEST_F(BitmapTools, ColourReplacementChangesOnlyTheMatchingPixels)
{
    // The near-red pixels are at distance 11 and the ground at 55. Tolerance 30 thus takes the
    // first but not the second, 60 takes both, and 0 takes exact red alone. The area mode ignores
    // the tolerance: even 300 leaves the near-red corner and the ground as they were.
    const struct {
        const char* name;
        const char* mode;
        double tolerance;
        // Which pixels take the brush colour.
        std::function<bool(int32_t x, int32_t y)> replaced;
    } cases[] = {
        {"whole picture, tolerance 30: both patches and their near-red pixels", "Tout", 30.0,
         [](int32_t x, int32_t y) {
             const Color c = Patches(x, y);
             return c == Red || c == MakeColor(250, 10, 0);
         }},
        {"whole picture, tolerance 0: exactly red, in both patches", "Tout", 0.0,
         [](int32_t x, int32_t y) { return Patches(x, y) == Red; }},
        {"whole picture, tolerance 60: the ground too, never blue", "Tout", 60.0,
         [](int32_t x, int32_t) { return x != 7; }},
        {"area: the clicked patch of exactly red, whatever the tolerance", "Region", 300.0,
         [](int32_t x, int32_t y) { return Patches(x, y) == Red && x <= 3; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& element : doc.elements)
            element->m_deleted = 1;
        EBitmap* picture = AddPicture(8, 7, 24, Patches);
        ToolOf<SToolColBmp>().SetMode(c.mode, c.tolerance);
        const int32_t levels = doc.docUndoLevel;
        // Pixel (2, 2) lies within the first patch and is exactly red, so red is the colour
        // searched for in each case.
        ClickWith(ToolOf<SToolColBmp>(), ClientOfPixel(*picture, 2, 2));
        EXPECT_EQ(doc.docUndoLevel, levels + 1);
        const imaging::Bitmap& image = picture->m_imageData->bitmap;
        // All 56 pixels are compared, so a pixel changed wrongly fails just like one that was
        // missed.
        for (int32_t y = 0; y < 7; ++y)
            for (int32_t x = 0; x < 8; ++x)
                EXPECT_EQ(image.GetPixelColor(x, y) & 0xFFFFFF, c.replaced(x, y) ? Green : Patches(x, y))
                    << "pixel " << x << ", " << y;
    }
}

TEST_F(BitmapTools, AFewColourPictureBecomesTrueColourEvenWhenTheClickChangesNothing)
{
    // White is also the colour of the clicked pixel (3, 3), so the replacement puts white on white
    // and alters nothing.
    EditSettings().currentBrushColour = White;
    EBitmap* picture = AddPicture(4, 4, 4, Square(0, 0, 1, 1, Black, White));
    ToolOf<SToolColBmp>().SetMode("Tout", 10.0);
    const int32_t levels = doc.docUndoLevel;
    doc.SetModifiedFlag(false);
    ClickWith(ToolOf<SToolColBmp>(), ClientOfPixel(*picture, 3, 3));
    // The conversion to 24 bits stays although no undo level is opened and the document is not
    // marked as modified.
    EXPECT_EQ(picture->m_imageData->bitmap.bitsPerPixel, 24);
    EXPECT_EQ(doc.docUndoLevel, levels);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(picture->m_imageData->bitmap.GetPixelColor(0, 0) & 0xFFFFFF, Black);
}

// ---- Rotations and mirrors ------------------------------------------------------------------------

TEST_F(BitmapTools, RotationsAndMirrorsPutEveryPixelWhereItBelongs)
{
    // Where the pixel (x, y) of the 3 x 2 picture lands, and the new size.
    const struct {
        const char* name;
        int32_t mode;
        const char* angle;
        int32_t width, height;
        // Gives the target of a source pixel. For the quarter turn to the left, (0, 0) goes to (0,
        // 2) and (2, 0) to (0, 0); for 270 degrees, (0, 0) goes to (1, 0).
        std::function<IPoint(int32_t x, int32_t y)> to;
    } cases[] = {
        // A quarter turn to the left: the top row becomes the left column, read upward.
        {"90", SToolFlipBmp::Rotate90, nullptr, 2, 3, [](int32_t x, int32_t y) { return IPoint{y, 2 - x}; }},
        {"90 entered", SToolFlipBmp::RotateAngle, "90", 2, 3,
         [](int32_t x, int32_t y) { return IPoint{y, 2 - x}; }},
        {"180", SToolFlipBmp::Rotate180, nullptr, 3, 2, [](int32_t x, int32_t y) { return IPoint{2 - x, 1 - y}; }},
        {"270", SToolFlipBmp::Rotate270, nullptr, 2, 3, [](int32_t x, int32_t y) { return IPoint{1 - y, x}; }},
        {"top to bottom", SToolFlipBmp::MirrorVertical, nullptr, 3, 2,
         [](int32_t x, int32_t y) { return IPoint{x, 1 - y}; }},
        {"left to right", SToolFlipBmp::MirrorHorizontal, nullptr, 3, 2,
         [](int32_t x, int32_t y) { return IPoint{2 - x, y}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& element : doc.elements)
            element->m_deleted = 1;
        EBitmap* picture = AddSmallPicture();
        ToolOf<SToolFlipBmp>().mode = c.mode;
        {
            // Modes without an angle get an empty runner, as they ask no question.
            DialogAnswers answers(c.angle ? EnterAngle(c.angle) : Dialog::ModalRunner());
            ClickWith(ToolOf<SToolFlipBmp>(), ClientOfPixel(*picture, 1, 1));
        }
        const imaging::Bitmap& image = picture->m_imageData->bitmap;
        // The size is settled first, because a wrong one would put the target coordinates below
        // outside the picture.
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        // The loops run over the source's 3 x 2 pixels, not the result's, which may be 2 x 3.
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 3; ++x) {
                const IPoint to = c.to(x, y);
                EXPECT_EQ(image.GetPixelColor(to.x, to.y) & 0xFFFFFF, Distinct(x, y)) << x << ", " << y;
            }
    }
}

TEST_F(BitmapTools, HalfTurnTwiceGivesBackThePictureAndItsPlace)
{
    EBitmap* picture = AddPicture(5, 3, 24, Distinct);
    const std::vector<Color> before = PixelsOf(picture->m_imageData->bitmap);
    const IRect bounds = picture->GetBoundRect(false);
    ToolOf<SToolFlipBmp>().mode = SToolFlipBmp::Rotate180;
    // (2, 1) is the centre of 5 x 3 pixels, which a half turn leaves in place. The client point is
    // still worked out again for the second click, from the picture as it then stands.
    ClickWith(ToolOf<SToolFlipBmp>(), ClientOfPixel(*picture, 2, 1));
    ClickWith(ToolOf<SToolFlipBmp>(), ClientOfPixel(*picture, 2, 1));
    EXPECT_EQ(PixelsOf(picture->m_imageData->bitmap), before);
    EXPECT_EQ(picture->GetBoundRect(false), bounds);
}

TEST_F(BitmapTools, SlantWidensFromTheLeftEdgeAndCountsWholeDegrees)
{
    // The fraction of the entered angle is dropped, not rounded: 12.7 counts as 12.
    const struct {
        const char* entered;
        int32_t addedDegrees;
    } cases[] = {{"20", 20}, {"12.7", 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entered);
        for (auto& element : doc.elements)
            element->m_deleted = 1;
        EBitmap* picture = AddPicture(20, 20, 24, Square(0, 0, 19, 19, Red, Red));
        const IRect before = picture->m_placementRect;
        ToolOf<SToolFlipBmp>().mode = SToolFlipBmp::Italic;
        {
            DialogAnswers answers(EnterAngle(c.entered));
            ClickWith(ToolOf<SToolFlipBmp>(), ClientOfPixel(*picture, 10, 10));
        }
        EXPECT_EQ(picture->m_imageData->skewAngle, c.addedDegrees);
        const int32_t width = picture->m_imageData->bitmap.width;
        EXPECT_GT(width, 20);
        // The recorded pixel size must follow the widened bitmap, or the two would disagree about
        // the picture's width.
        EXPECT_EQ(picture->m_imageData->imagePixelSize.cx, width);
        EXPECT_EQ(picture->m_placementRect.left, before.left);
        // The placement grows in proportion to the pixels, so the scale stays the same. The
        // picture starts 2000 units wide for 20 pixels; at 27 pixels it would be 2700. Two units
        // are allowed for rounding.
        EXPECT_NEAR(picture->m_placementRect.right - picture->m_placementRect.left,
                    (before.right - before.left) * width / 20, 2);
    }
}

TEST_F(BitmapTools, SlantLeavesAPictureWithACropRegionAlone)
{
    EBitmap* picture = AddSmallPicture();
    auto* region = new EPicture();
    region->InsertChild(0, std::make_unique<EPath>(1000, 1000, 1300, 1200, 1));
    // The group and its flag are set together, since both are needed for the picture to count as
    // having a region.
    picture->m_regionGroup = region;
    picture->m_regionFlag = 1;
    const std::vector<Color> before = PixelsOf(picture->m_imageData->bitmap);
    const int32_t levels = doc.docUndoLevel;
    ToolOf<SToolFlipBmp>().mode = SToolFlipBmp::Italic;
    int asked = 0;
    // Counts any question and would accept it, so the zero below shows that the tool turns away
    // before asking for an angle.
    DialogAnswers answers([&asked](Dialog&) {
        ++asked;
        return Dialog::IDOK;
    });
    ClickWith(ToolOf<SToolFlipBmp>(), ClientOfPixel(*picture, 1, 1));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(doc.docUndoLevel, levels);
    EXPECT_EQ(PixelsOf(picture->m_imageData->bitmap), before);
}

// ---- Colour adjustments -------------------------------------------------------------------------

TEST_F(BitmapTools, NegativeTwiceGivesBackThePictureInTwoLevels)
{
    // Each channel v becomes 255 - v and then v again, so the result is exact. The two clicks
    // remain two undo levels even though they cancel out.
    EBitmap* picture = AddSmallPicture();
    const std::vector<Color> before = PixelsOf(picture->m_imageData->bitmap);
    ToolOf<SToolModifColorBmp>().mode = SToolModifColorBmp::Negative;
    const int32_t levels = doc.docUndoLevel;
    ClickWith(ToolOf<SToolModifColorBmp>(), ClientOfPixel(*picture, 0, 0));
    ClickWith(ToolOf<SToolModifColorBmp>(), ClientOfPixel(*picture, 0, 0));
    EXPECT_EQ(PixelsOf(picture->m_imageData->bitmap), before);
    EXPECT_EQ(doc.docUndoLevel, levels + 2);
}

TEST_F(BitmapTools, IntensityDetectionSplitsThePictureIntoBlackAndWhite)
{
    EBitmap* picture =
        AddPicture(2, 2, 8, [](int32_t x, int32_t) { return x == 0 ? MakeColor(50, 50, 50) : MakeColor(180, 180, 180); });
    ToolOf<SToolModifColorBmp>().mode = SToolModifColorBmp::IntensityDetection;
    // The first value is the threshold, the second the level for pixels below it, the third for
    // those above. 50 is below 128 and becomes 255, white; 180 is above and becomes 0, black.
    DialogAnswers answers(TypeValues({"128", "255", "0"}));
    ClickWith(ToolOf<SToolModifColorBmp>(), ClientOfPixel(*picture, 0, 0));
    const imaging::Bitmap& image = picture->m_imageData->bitmap;
    // The 8-bit picture comes out in true colour, although only two colours are left in it.
    EXPECT_EQ(image.bitsPerPixel, 24);
    EXPECT_EQ(image.GetPixelColor(0, 0) & 0xFFFFFF, White);
    EXPECT_EQ(image.GetPixelColor(1, 0) & 0xFFFFFF, Black);
}

// ---- Noise amount dialog ------------------------------------------------------------------------

TEST(NoiseDialog, TypedAmountsAreKeptWithinTheBoundsAtOnce)
{
    // Values beyond either bound are brought to that bound, in the field as well as in the amount.
    // The last entry is too large for 32 bits and must still end at 999 instead of wrapping round.
    const struct {
        const char* typed;
        const char* shown;
        int32_t amount;
    } cases[] = {{"1500", "999", 999}, {"-5", "0", 0}, {"250", "250", 250}, {"99999999999", "999", 999}};
    for (const auto& c : cases) {
        CNoise dialog;
        ASSERT_TRUE(dialog.OnInitDialog());
        dialog.SetDlgItemText(CNoise::IDC_VALUE, c.typed);
        // Called by hand as the reaction to typing; the field must already show the corrected text
        // before OK is pressed.
        dialog.OnChangeValue();
        EXPECT_EQ(dialog.GetDlgItemText(CNoise::IDC_VALUE), c.shown) << c.typed;
        EXPECT_EQ(dialog.GetValue(), c.amount) << c.typed;
    }
}

TEST(NoiseDialog, OpensOnAllPlanesAndReturnsTheChosenPlaneAndAmount)
{
    CNoise dialog;
    dialog.SetInitialValue(40);
    // A plane left over from before must not survive: initialisation goes back to all planes,
    // while the amount of 40 is kept.
    dialog.plane = 2;
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_EQ(dialog.GetChannel(), 0);
    EXPECT_TRUE(dialog.IsDlgButtonChecked(CNoise::IDC_ALL));
    EXPECT_EQ(dialog.GetDlgItemText(CNoise::IDC_VALUE), "40");
    // A click on a radio button checks it and tells the dialog.
    dialog.CheckRadioButton(CNoise::IDC_ALL, CNoise::IDC_GREEN, CNoise::IDC_BLUE);
    // The check mark alone would not reach the dialog's own state; the click does, and GetChannel
    // reads it after OK.
    dialog.ClickButton(CNoise::IDC_BLUE);
    dialog.ClickButton(Dialog::IDOK);
    EXPECT_EQ(dialog.GetResult(), Dialog::IDOK);
    EXPECT_EQ(dialog.GetChannel(), CNoise::BluePlane);
    EXPECT_EQ(dialog.GetValue(), 40);
}

TEST(NoiseDialog, AHeldArrowStepsByTwentyFiveAfterTwoSeconds)
{
    CNoise dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    plat::ui::SpinButton* spin = dialog.GetSpin(CNoise::IDC_SPIN);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->Lower(), 0);
    EXPECT_EQ(spin->Upper(), 999);
    // The second argument is how long the arrow has been held, in seconds. After 1 second a step
    // is 1, giving 1; after 3 seconds it is 25, giving 26.
    spin->Step(true, 1);
    EXPECT_EQ(dialog.GetValue(), 1);
    spin->Step(true, 3);
    EXPECT_EQ(dialog.GetValue(), 26);
    EXPECT_EQ(dialog.GetDlgItemText(CNoise::IDC_VALUE), "26");
}

// ---- Commands ---------------------------------------------------------------------------------

TEST_F(BitmapTools, EachCommandMakesItsToolCurrentInItsModeAndTicksItself)
{
    // The numbers are written out instead of taken from the constants, so a command, tool or mode
    // that gets renumbered makes this test fail.
    const struct {
        int id;
        int32_t tool;
        int32_t mode;
    } commands[] = {
        {33120, 24, 0}, {33138, 24, 1}, {33139, 24, 2}, {33133, 25, 0}, {33130, 25, 1},
        {33132, 25, 2}, {33131, 25, 3}, {33134, 26, 0}, {33135, 26, 1}, {33136, 26, 2},
        {33137, 26, 3}, {33121, 26, 4}, {33122, 26, 5}, {33123, 26, 6},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.id);
        ASSERT_TRUE(view.Handle(command.id));
        EXPECT_EQ(CurrentToolId, command.tool);
        EXPECT_EQ(dynamic_cast<SToolBitmap*>(ToolList::FindTool(command.tool))->mode, command.mode);
        // After each command the state of every command in the table is asked for: all stay
        // enabled, and only the one just given is ticked. This catches a tick that depends on the
        // tool but not on its mode.
        for (const auto& other : commands) {
            plat::ui::CommandUI ui;
            ui.id = other.id;
            ASSERT_TRUE(view.Update(ui));
            EXPECT_TRUE(ui.enabled);
            EXPECT_EQ(ui.checked, other.id == command.id ? 1 : 0) << other.id;
        }
    }
}

TEST_F(BitmapTools, EveryToolAnswersItsClassName)
{
    const std::pair<int32_t, const char*> names[] = {
        {21, "SToolColBmp"}, {24, "SToolTransBmp"}, {25, "SToolModifColorBmp"}, {26, "SToolFlipBmp"}};
    for (const auto& [id, name] : names) {
        // Also proves that each id belongs to a picture tool, and stops the test before the name
        // is read through a null pointer.
        ASSERT_NE(dynamic_cast<SToolBitmap*>(ToolList::FindTool(id)), nullptr) << name;
        EXPECT_EQ(ToolList::FindTool(id)->GetClassName(), name);
    }
}

} // namespace
