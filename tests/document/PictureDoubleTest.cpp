// The double-precision picture of the perspective and 3-D rotation effects.

#include "elements/GroupTestSupport.h"

#include "document/SDoc.h"
#include "elements/PathEngineConversion.h"
#include "elements/PictureDouble.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/text/Text.h"

namespace {

using plat::gdi::MakeColor;

// Builds pictures from engine paths of squares and checks their attributes, copying, drawing and
// projection. SquareEngine loads an ordinary path into the double-precision form, and Picture
// appends such paths in the order given. Drawing goes to a recording device context, whose call
// names and argument strings are compared. The effects are applied with zero angles, which leave
// the shape as it is, so the expected bounds are those of the source squares.
class PictureDoubleTest : public GroupSettings {
protected:
    // An engine path of the closed square with its lower-left corner at (x, y).
    static DoubleChemin SquareEngine(int32_t x, int32_t y, int32_t side)
    {
        auto path = MakeSquare(x, y, side);
        DoubleChemin engine;
        LoadFromPath(engine, *path, 1.0, 1, false, 0);
        engine.ComputeBounds();
        return engine;
    }

    static PictureDouble Picture(std::initializer_list<DoubleChemin> paths)
    {
        PictureDouble picture;
        for (const DoubleChemin& path : paths)
            picture.AppendPath(path);
        return picture;
    }
};

TEST_F(PictureDoubleTest, StartsWithoutOutlineAndWithTheDefaultAttributes)
{
    PictureDouble picture;
    EXPECT_TRUE(picture.m_paths.empty());
    EXPECT_EQ(picture.m_penColor, 0u);
    // The null pen is what leaves out the outline; the width of 1 has no effect until another
    // style is set.
    EXPECT_EQ(picture.m_penStyle, plat::gdi::pen::Null);
    EXPECT_EQ(picture.m_brushStyle, plat::gdi::brush::Solid);
    EXPECT_EQ(picture.m_penWidth, 1);
    EXPECT_EQ(picture.m_brushColor, 0u);
    EXPECT_EQ(picture.m_brushHatch, 0);
}

TEST_F(PictureDoubleTest, CopiesAreIndependentOfTheirSource)
{
    PictureDouble source =
        Picture({SquareEngine(0, 0, 100), SquareEngine(200, 0, 100), SquareEngine(400, 0, 100)});
    source.m_penColor = 0x0000FF;
    source.m_brushHatch = 3;

    PictureDouble copy;
    copy.CopyFrom(source);
    ASSERT_EQ(copy.m_paths.size(), 3u);
    EXPECT_EQ(copy.m_penColor, 0x0000FFu);
    EXPECT_EQ(copy.m_brushHatch, 3);
    // Changing a node and dropping a path in the copy must not reach the source. Its second square
    // still starts at x = 200, so the nodes themselves were copied.
    copy.m_paths[1].nodes[0].x = 9999.0;
    copy.m_paths.pop_back();
    EXPECT_EQ(source.m_paths.size(), 3u);
    EXPECT_EQ(source.m_paths[1].nodes[0].x, 200.0);

    PictureDouble attributesOnly;
    // The attributes arrive without the paths, so a picture can take over the look of another and
    // keep its own outline.
    attributesOnly.CopyAttributes(source);
    EXPECT_TRUE(attributesOnly.m_paths.empty());
    EXPECT_EQ(attributesOnly.m_penColor, 0x0000FFu);

    // Starting from a null brush shows that SetSolidBrush sets the style as well as the colour.
    attributesOnly.m_brushStyle = plat::gdi::brush::Null;
    attributesOnly.SetSolidBrush(0x00FF00);
    EXPECT_EQ(attributesOnly.m_brushStyle, plat::gdi::brush::Solid);
    EXPECT_EQ(attributesOnly.m_brushColor, 0x00FF00u);
}

TEST_F(PictureDoubleTest, DrawsOnePolygonPerPathWithTheWindingRule)
{
    ScaledView view(10.0);
    struct Case {
        int paths;
        // A null name means that no polygon is drawn at all.
        const char* call;
    } cases[] = {{0, nullptr}, {1, "Polygon"}, {2, "PolyPolygon"}};
    for (const Case& c : cases) {
        PictureDouble picture;
        for (int i = 0; i < c.paths; ++i)
            picture.AppendPath(SquareEngine(1000 * i, 0, 100));
        plat::gdi::RecordingDC dc;
        picture.Draw(&view, &dc);
        ASSERT_EQ(dc.CallsNamed("SetPolyFillMode").size(), 1u);
        // The fill mode is set once even for an empty picture, and 2 is WINDING in GDI.
        EXPECT_EQ(dc.CallsNamed("SetPolyFillMode")[0].arguments, "2");
        // Two paths have to go out in a single PolyPolygon call; two Polygon calls would each be
        // filled on their own, and the winding rule could not join them.
        const std::size_t drawn = dc.CallsNamed("Polygon").size() + dc.CallsNamed("PolyPolygon").size();
        EXPECT_EQ(drawn, c.call ? 1u : 0u) << c.paths;
        if (c.call) {
            EXPECT_EQ(dc.CallsNamed(c.call).size(), 1u);
        }
    }

    PictureDouble one = Picture({SquareEngine(0, 0, 100)});
    plat::gdi::RecordingDC dc;
    one.Draw(&view, &dc);
    // At 10 units a pixel, the side of 100 becomes 10 pixels. Document y grows upwards and client
    // y downwards, so y = 0 lands on 1001 and y = 100 on 991. The first corner is repeated to
    // close the square.
    EXPECT_EQ(dc.CallsNamed("Polygon")[0].arguments, "[0 1001;10 1001;10 991;0 991;0 1001]");
}

TEST_F(PictureDoubleTest, PenAndBrushFollowTheAttributesAndTheDraftDisplay)
{
    struct Case {
        uint32_t penStyle;
        int32_t penWidth;
        double scale;
        bool draft;
        // The strings hold style, width and colour for the pen, and style, colour and hatch for
        // the brush. A width of 50 at scale 10 gives 5 pixels, and 5 units, half a pixel, still
        // give 1. A null pen drops its width and colour, and the draft display replaces both tools
        // by a black pen of width 0 and a null brush, whatever the attributes say.
        std::string pen, brush;
    } cases[] = {
        {plat::gdi::pen::Null, 50, 10.0, false, "pen 0x5 0 0x000000", "brush 0 0x00FF00 2"},
        {plat::gdi::pen::Solid, 50, 10.0, false, "pen 0x0 5 0x0000FF", "brush 0 0x00FF00 2"},
        {plat::gdi::pen::Solid, 5, 10.0, false, "pen 0x0 1 0x0000FF", "brush 0 0x00FF00 2"},
        {plat::gdi::pen::Solid, 50, 10.0, true, "pen 0x0 0 0x000000", "brush 1 0x000000 0"},
    };
    for (const Case& c : cases) {
        // The setting is shared, so every case sets it anew and does not inherit the draft display
        // of the one before.
        EditSettings().WireFrameMode = c.draft;
        PictureDouble picture = Picture({SquareEngine(0, 0, 100)});
        picture.m_penStyle = c.penStyle;
        picture.m_penWidth = c.penWidth;
        picture.m_penColor = 0x0000FF;
        picture.m_brushColor = 0x00FF00;
        picture.m_brushHatch = 2;
        ScaledView view(c.scale);
        plat::gdi::RecordingDC dc;
        picture.Draw(&view, &dc);
        ASSERT_GE(dc.CallsNamed("SelectPen").size(), 1u);
        // Only the first selection of each tool is compared, the one made for drawing the picture.
        EXPECT_EQ(dc.CallsNamed("SelectPen")[0].arguments, c.pen);
        EXPECT_EQ(dc.CallsNamed("SelectBrush")[0].arguments, c.brush);
    }
}

TEST_F(PictureDoubleTest, PreviewsDrawAProjectedCopyAndLeaveThePictureAsItWas)
{
    ScaledView view(10.0);
    PictureDouble picture = Picture({SquareEngine(0, 0, 1000)});
    picture.m_paths[0].loopMark = 1;
    // The previews project a copy, so the node count has to be the same after both of them.
    const auto before = picture.m_paths[0].nodes.size();
    plat::gdi::RecordingDC dc;
    picture.DrawRotated3d(&view, &dc, 500, 500, 0.0, 0.0, 0.0, 10000.0);
    EXPECT_EQ(dc.CallsNamed("Polygon").size(), 1u);
    picture.DrawPerspective(&view, &dc, 5000, 5000, 0.0);
    // Both previews draw into the same recording, so the count goes from 1 to 2.
    EXPECT_EQ(dc.CallsNamed("Polygon").size(), 2u);
    EXPECT_EQ(picture.m_paths.size(), 1u);
    EXPECT_EQ(picture.m_paths[0].nodes.size(), before);
}

TEST_F(PictureDoubleTest, AppliesTheRotationAsAnEvenOddGroupOfTheDocument)
{
    ScaledView view;
    SDoc doc;
    PictureDouble empty;
    // An empty picture still adds its group, one without children, which is why the document ends
    // up with two elements.
    empty.ApplyRotation3d(&view, &doc, 0, 0, 0.0, 0.0, 0.0, 10000.0);
    // The second square, from 250 to 750, lies inside the first, so the even-odd group shows it as
    // a hole.
    PictureDouble picture = Picture({SquareEngine(0, 0, 1000), SquareEngine(250, 250, 500)});
    picture.m_brushColor = 0x123456;
    picture.ApplyRotation3d(&view, &doc, 500, 500, 0.0, 0.0, 0.0, 10000.0);

    ASSERT_EQ(doc.elements.size(), 2u);
    auto* none = dynamic_cast<EPicture*>(doc.elements.front().get());
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetChildCount(), 0);
    auto* group = dynamic_cast<EPicture*>(doc.elements.back().get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetGroupKind(), EPicture::EvenOdd);
    ASSERT_EQ(group->GetChildCount(), 2);
    EXPECT_TRUE(group->GetChild(0)->IsPath());
    EXPECT_EQ(group->GetChild(0)->m_closed, 1);
    // The brush colour of the picture is not passed on to the child paths.
    EXPECT_NE(group->GetChild(0)->GetBrushColor(), 0x123456u);
    EXPECT_EQ(group->GetBoundRect(false), (IRect{0, 0, 1000, 1000}));
}

TEST_F(PictureDoubleTest, AppliesThePerspectiveAsClosedPaths)
{
    PictureDouble picture = Picture({SquareEngine(0, 0, 1000)});
    picture.m_paths[0].loopMark = 1;
    EnginePathList paths;
    int32_t overlapped = 0;
    // The resulting paths go into the caller's list, with no document involved, and the overlap
    // result comes back through the last argument.
    picture.ApplyPerspective(paths, 5000, 5000, 0.0, overlapped);
    EXPECT_EQ(overlapped, 0);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0]->m_closed, 1);
    EXPECT_EQ(paths[0]->GetBoundRect(false), (IRect{0, 0, 1000, 1000}));
    EXPECT_EQ(paths[0]->m_clockwise, 0);
}

} // namespace
