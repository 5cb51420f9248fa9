// The gradient editor driven through its strip, its controls and its preview, as the user
// would: clicks and drags on the strip, typed numbers, the model list and the picture import.

#include "dialogs/CColor.h"
#include "document/SDoc.h"
#include "elements/SGradient.h"
#include "platform/ui/Choosers.h"
#include "platform/ui/Controls.h"
#include "settings/ModelSettings.h"
#include "support/ScriptedFileDialog.h"
#include "support/TestFolder.h"
#include "tools/STool.h"
#include "view/SView.h"

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QSlider>

#include <gtest/gtest.h>

#include <optional>

namespace {

using Stop = SGradient::ColorDisplay;

// The current fill colour is red while it lives.
struct RedFill {
    RedFill() { settings->currentBrushColour = 0x0000FF; }
    ScopedSettings settings;
};

class GradientEditor : public ::testing::Test {
protected:
    // Opens the editor, with the stops given when there are any.
    void Open(std::vector<Stop> stops = {})
    {
        if (!stops.empty())
            editor.stops = std::move(stops);
        ASSERT_TRUE(editor.OnInitDialog());
    }
    plat::Point OnStrip(double percent) const
    {
        const plat::Rect strip = editor.StripRect();
        return {editor.StopX(percent), (strip.top + strip.bottom) / 2};
    }
    // The stop's triangle, near its base.
    plat::Point OnStop(std::size_t index) const
    {
        return {editor.StopX(editor.stops[index].position), editor.StripRect().bottom - 1};
    }
    void Drag(plat::Point from, plat::Point to, uint32_t keys = 0)
    {
        editor.OnLButtonDown(MouseFlag::LButton | keys, from);
        editor.OnMouseMove(MouseFlag::LButton | keys, {(from.x + to.x) / 2, from.y});
        editor.OnMouseMove(MouseFlag::LButton | keys, to);
        editor.OnLButtonUp(keys, to);
    }
    std::vector<double> Positions() const
    {
        std::vector<double> positions;
        for (const Stop& stop : editor.stops)
            positions.push_back(stop.position);
        return positions;
    }
    QImage Paint()
    {
        QImage image(320, 120, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        editor.PaintArea(painter);
        return image;
    }
    static uint32_t At(const QImage& image, int x, int y)
    {
        const QRgb p = image.pixel(x, y);
        return static_cast<uint32_t>(qRed(p)) | static_cast<uint32_t>(qGreen(p)) << 8 |
               static_cast<uint32_t>(qBlue(p)) << 16;
    }

    RedFill fill; // before the editor, which takes the fill colour when it is made
    CColor editor;
};

const std::vector<Stop> ResetStops = {
    {0, 0x000000, 0}, {0, 0x00FF00, 0}, {100, 0x0000FF, 0}, {100, 0xFFFFFF, 0}};

TEST_F(GradientEditor, StartsWithBlackTheFillColourAndWhite)
{
    Open();
    ASSERT_EQ(editor.stops.size(), 3u);
    EXPECT_EQ(Positions(), (std::vector<double>{0, 50, 100}));
    EXPECT_EQ(editor.stops[1].color, 0x0000FFu);
    EXPECT_EQ(editor.GetDlgItemText(CColor::IDC_COUNT), "3");
    EXPECT_EQ(editor.GetDlgItemText(CColor::IDC_ANGLE), "0");
    EXPECT_TRUE(editor.IsItemEnabled(CColor::IDC_ANGLE));
    EXPECT_FALSE(editor.IsItemEnabled(CColor::IDC_IMPORT));
    EXPECT_FALSE(editor.IsItemEnabled(CColor::IDC_MOSAIC));
}

TEST_F(GradientEditor, ClickOnTheStripInsertsAStopWithTheAverageOfItsNeighbours)
{
    const struct {
        std::vector<Stop> stops;
        double at;
        std::size_t index;
        uint32_t colour;
    } cases[] = {
        // between black and the red fill colour
        {{}, 25, 1, 0x00007F},
        // the two first stops share a position: the new stop goes after them
        {ResetStops, 40, 2, 0x007F7F},
        {ResetStops, 90, 2, 0x007F7F},
    };
    for (const auto& c : cases) {
        CColor fresh;
        if (!c.stops.empty())
            fresh.stops = c.stops;
        ASSERT_TRUE(fresh.OnInitDialog());
        const std::size_t before = fresh.stops.size();
        const plat::Rect strip = fresh.StripRect();
        fresh.OnLButtonDown(MouseFlag::LButton, {fresh.StopX(c.at), (strip.top + strip.bottom) / 2});
        fresh.OnLButtonUp(0, {fresh.StopX(c.at), (strip.top + strip.bottom) / 2});
        ASSERT_EQ(fresh.stops.size(), before + 1) << c.at;
        EXPECT_NEAR(fresh.stops[c.index].position, c.at, 0.5) << c.at;
        EXPECT_EQ(fresh.stops[c.index].color, c.colour) << c.at;
        EXPECT_EQ(fresh.GetDlgItemText(CColor::IDC_COUNT), std::to_string(before + 1)) << c.at;
    }
}

TEST_F(GradientEditor, ShiftDragLeavesACopyWhereTheStopWas)
{
    Open();
    Drag(OnStop(1), OnStrip(80), MouseFlag::Shift);
    EXPECT_EQ(editor.stops.size(), 4u);
    EXPECT_NEAR(editor.stops[1].position, 50, 0.5);
    EXPECT_NEAR(editor.stops[2].position, 80, 0.5);
    EXPECT_EQ(editor.stops[2].color, editor.stops[1].color);
    EXPECT_EQ(editor.selectedStop, -1);
}

TEST_F(GradientEditor, DraggingOffTheStripRemovesOrPinsTheStop)
{
    const plat::Rect strip = CColor().StripRect();
    const struct {
        plat::Point to;
        std::vector<double> positions;
    } cases[] = {
        // above or below the strip: removed
        {{(strip.left + strip.right) / 2, strip.top - 20}, {0, 100}},
        {{(strip.left + strip.right) / 2, strip.bottom + 20}, {0, 100}},
        // past either end: kept at that end, still inside the end stops
        {{strip.left - 30, strip.top - 20}, {0, 0, 100}},
        {{strip.right + 30, strip.bottom + 20}, {0, 100, 100}},
    };
    for (const auto& c : cases) {
        CColor fresh;
        ASSERT_TRUE(fresh.OnInitDialog());
        const plat::Point from{fresh.StopX(50), fresh.StripRect().bottom - 1};
        fresh.OnLButtonDown(MouseFlag::LButton, from);
        fresh.OnMouseMove(MouseFlag::LButton, c.to);
        fresh.OnLButtonUp(0, c.to);
        std::vector<double> positions;
        for (const Stop& stop : fresh.stops)
            positions.push_back(stop.position);
        EXPECT_EQ(positions, c.positions) << c.to.x << "," << c.to.y;
        EXPECT_EQ(fresh.stops.front().color, 0x000000u);
        EXPECT_EQ(fresh.stops.back().color, 0xFFFFFFu);
    }
}

TEST_F(GradientEditor, InnerStopsAreSortedAfterADragAndTheEndStopsStay)
{
    Open({{0, 0x000000, 0}, {30, 0x0000FF, 0}, {60, 0x00FF00, 0}, {100, 0xFFFFFF, 0}});
    Drag(OnStop(2), OnStrip(10));
    ASSERT_EQ(editor.stops.size(), 4u);
    EXPECT_EQ(editor.stops[1].color, 0x00FF00u);
    EXPECT_NEAR(editor.stops[1].position, 10, 0.5);
    EXPECT_EQ(editor.stops[2].color, 0x0000FFu);
    EXPECT_EQ(editor.stops.front().position, 0);
    EXPECT_EQ(editor.stops.back().position, 100);
}

TEST_F(GradientEditor, DoubleClickRecolours)
{
    struct Chooser : plat::ui::ChooserResponder {
        std::optional<plat::gdi::Color> RespondColor(const plat::ui::ColorRequest& request) override
        {
            asked = request.initial;
            return answer;
        }
        std::optional<plat::gdi::Color> answer;
        plat::gdi::Color asked = 1;
    } chooser;
    plat::ui::ChooserResponder* previous = plat::ui::SetChooserResponder(&chooser);
    Open();
    chooser.answer = 0x00FF00;
    editor.OnLButtonDblClk(MouseFlag::LButton, OnStop(1));
    EXPECT_EQ(chooser.asked, 0x0000FFu);
    EXPECT_EQ(editor.stops[1].color, 0x00FF00u);
    chooser.answer.reset();
    editor.OnLButtonDblClk(MouseFlag::LButton, OnStop(1));
    EXPECT_EQ(editor.stops[1].color, 0x00FF00u) << "the chooser's Cancel keeps the colour";
    plat::ui::SetChooserResponder(previous);
}

TEST_F(GradientEditor, TheNumberOfColoursAddsAndRemovesTheSecondStop)
{
    Open();
    editor.SetDlgItemText(CColor::IDC_COUNT, "4");
    EXPECT_EQ(Positions(), (std::vector<double>{0, 25, 50, 100}));
    EXPECT_EQ(editor.stops[1].color, 0x00007Fu);
    editor.SetDlgItemText(CColor::IDC_COUNT, "3");
    EXPECT_EQ(Positions(), (std::vector<double>{0, 50, 100}));
    // Typed below the end stops: they stay.
    editor.SetDlgItemText(CColor::IDC_COUNT, "1");
    editor.SetDlgItemText(CColor::IDC_COUNT, "0");
    EXPECT_EQ(Positions(), (std::vector<double>{0, 100}));

    CColor shared;
    shared.stops = {{0, 0, 0}, {0, 0x00FF00, 0}, {100, 0xFFFFFF, 0}};
    ASSERT_TRUE(shared.OnInitDialog());
    shared.GetSpin(CColor::IDC_COUNT_SPIN)->Step(true);
    ASSERT_EQ(shared.stops.size(), 4u);
    EXPECT_EQ(shared.stops[1].position, 10) << "a new stop on top of its neighbour moves right";
}

TEST_F(GradientEditor, TypedAnglesComeBackIntoTheCircle)
{
    Open();
    const struct {
        const char* typed;
        int32_t angle;
        const char* shown;
    } cases[] = {{"400", 40, "40"}, {"-30", 330, "330"}, {"360", 360, "360"}, {"45", 45, "45"}};
    for (const auto& c : cases) {
        editor.SetDlgItemText(CColor::IDC_ANGLE, c.typed);
        EXPECT_EQ(editor.angle, c.angle) << c.typed;
        EXPECT_EQ(editor.GetDlgItemText(CColor::IDC_ANGLE), c.shown) << c.typed;
        EXPECT_TRUE(editor.PreviewTimerRunning());
    }
}

TEST_F(GradientEditor, HighestLevelPaintsEachBandInItsFirstColour)
{
    Open();
    const plat::Rect p = editor.PreviewRect();
    const int y = (p.top + p.bottom) / 2;
    const int quarter = p.left + (p.right - p.left) / 4;
    const int threeQuarters = p.left + 3 * (p.right - p.left) / 4;
    const QImage fine = Paint();
    EXPECT_NE(At(fine, quarter, y), 0x000000u) << "level 0 shades the band";
    EXPECT_NE(At(fine, quarter, y), At(fine, quarter + 20, y));

    editor.Item<QSlider>(CColor::IDC_LEVEL)->setValue(50);
    EXPECT_EQ(editor.level, 50);
    const QImage coarse = Paint();
    EXPECT_EQ(At(coarse, quarter, y), 0x000000u);
    EXPECT_EQ(At(coarse, quarter + 20, y), 0x000000u);
    EXPECT_EQ(At(coarse, threeQuarters, y), 0x0000FFu);
}

TEST_F(GradientEditor, ModelListSetsTypeAndControls)
{
    Open();
    auto* models = editor.Item<QComboBox>(CColor::IDC_MODEL);
    ASSERT_EQ(models->count(), 4);
    EXPECT_EQ(models->itemText(0).toStdString(), "Linéaire");
    EXPECT_EQ(models->itemText(1).toStdString(), "Rectangulaire");
    const struct {
        int entry;
        int32_t type;
        bool angle;
    } cases[] = {{CColor::Rectangular, 4, true}, {CColor::Circular, 1, false}, {CColor::Linear, 0, true}};
    for (const auto& c : cases) {
        models->setCurrentIndex(c.entry);
        EXPECT_EQ(editor.type, c.type);
        EXPECT_EQ(editor.IsItemEnabled(CColor::IDC_ANGLE), c.angle);
        EXPECT_TRUE(editor.IsItemEnabled(CColor::IDC_LEVEL));
        // Every model starts from the first stop at the preview's left edge.
        const plat::Rect p = editor.PreviewRect();
        const uint32_t edge = At(Paint(), p.left + 1, (p.top + p.bottom) / 2);
        EXPECT_LT(edge & 0xFF, 0x40u) << c.entry;
    }
}

TEST_F(GradientEditor, PictureModelImportsAPictureOrFallsBackToLinear)
{
    TestFolder folder("gradient-editor");
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 255));
    picture.setDotsPerMeterX(3937); // 100 dots per inch
    picture.setDotsPerMeterY(3937);
    const std::string path = (folder / "tile.png").string();
    ASSERT_TRUE(picture.save(QString::fromStdString(path)));

    SDoc doc;
    SView view(&doc);
    editor.SetView(&view);
    Open();
    auto* models = editor.Item<QComboBox>(CColor::IDC_MODEL);
    {
        ScriptedFileDialog files(std::nullopt);
        models->setCurrentIndex(CColor::Picture);
        ASSERT_EQ(files.requests.size(), 1u);
        EXPECT_EQ(files.requests[0].caption, "Importer un fichier");
        EXPECT_EQ(models->currentIndex(), CColor::Linear);
        EXPECT_EQ(editor.type, 0);
        EXPECT_FALSE(editor.IsItemEnabled(CColor::IDC_IMPORT));
    }
    {
        ScriptedFileDialog files(path);
        models->setCurrentIndex(CColor::Picture);
        EXPECT_EQ(editor.type, 5);
        EXPECT_EQ(editor.pictureLoaded, 1);
        EXPECT_EQ(editor.pictureWidth, 4000);
        EXPECT_EQ(editor.pictureHeight, 2000);
        EXPECT_EQ(editor.pictureFolder, folder.Path().string());
        EXPECT_TRUE(editor.IsItemEnabled(CColor::IDC_MOSAIC));
        EXPECT_FALSE(editor.IsItemEnabled(CColor::IDC_LEVEL));
    }
    const plat::Rect p = editor.PreviewRect();
    EXPECT_EQ(At(Paint(), p.left + 2, p.top + 2), 0xFF0000u);
    editor.ClickButton(CColor::IDC_MOSAIC);
    EXPECT_EQ(editor.mosaic, 0);
    // The strip takes no stops while a picture is shown.
    editor.OnLButtonDown(MouseFlag::LButton, OnStrip(30));
    EXPECT_EQ(editor.stops.size(), 3u);

    // Without a view nothing is read.
    CColor alone;
    EXPECT_FALSE(alone.OpenPicture(path));
    EXPECT_EQ(alone.pictureLoaded, 0);
}

TEST_F(GradientEditor, ResetGivesTheFourStopGradient)
{
    Open();
    editor.SetDlgItemText(CColor::IDC_ANGLE, "30");
    editor.Item<QComboBox>(CColor::IDC_MODEL)->setCurrentIndex(CColor::Circular);
    editor.ClickButton(CColor::IDC_RESET);
    EXPECT_EQ(editor.stops.size(), 4u);
    EXPECT_EQ(editor.stops[1].color, 0x00FF00u);
    EXPECT_EQ(editor.stops[2].color, 0x0000FFu);
    EXPECT_EQ(editor.angle, 0);
    EXPECT_EQ(editor.type, 0);
    EXPECT_EQ(editor.GetDlgItemText(CColor::IDC_COUNT), "4");
    EXPECT_EQ(editor.stops.size(), 4u) << "showing the count adds no stop";
    EXPECT_EQ(editor.Item<QComboBox>(CColor::IDC_MODEL)->currentIndex(), CColor::Linear);
}

TEST_F(GradientEditor, LoadsAGradientAndCancelEmptiesTheStops)
{
    SGradient gradient;
    gradient.stops = {{0, 0x112233, 9}, {40, 0x445566, 7}, {100, 0x778899, 5}};
    gradient.angle = 120;
    gradient.model = 4;
    gradient.level = 20;
    editor.LoadGradient(gradient);
    Open();
    ASSERT_EQ(editor.stops.size(), 3u);
    EXPECT_EQ(editor.stops[1].color, 0x445566u);
    EXPECT_EQ(editor.stops[1].tag, 0);
    EXPECT_EQ(editor.GetDlgItemText(CColor::IDC_ANGLE), "120");
    EXPECT_EQ(editor.Item<QComboBox>(CColor::IDC_MODEL)->currentIndex(), CColor::Rectangular);
    EXPECT_EQ(editor.Item<QSlider>(CColor::IDC_LEVEL)->value(), 20);
    editor.OnCancel();
    EXPECT_TRUE(editor.stops.empty());
}

} // namespace
