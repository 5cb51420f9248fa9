// The program's own cursors: every resource number has a picture of its own, black on a white
// rim, with its hot spot inside the picture, and widgets show it.

#include "platform/ui/ResourceCursors.h"
#include "platform/ui/RectTracker.h"

#include <QBitmap>
#include <QCursor>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>

using namespace plat::ui;

namespace {

std::vector<int> ExpectedIds()
{
    std::vector<int> ids;
    for (int id = 3120; id <= 3137; ++id)
        ids.push_back(id);
    for (int id = 4814; id <= 4825; ++id)
        ids.push_back(id);
    return ids;
}

QImage Bits(const QBitmap& bitmap)
{
    return bitmap.toImage().convertToFormat(QImage::Format_Mono);
}

// Whether the pixel is set (colour 1, shown black) in a bitmap image.
bool Set(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

TEST(ResourceCursors, EveryLoadedNumberHasAPictureWithItsHotSpotInside)
{
    EXPECT_EQ(ResourceCursorIds(), ExpectedIds());
    for (int id : ExpectedIds()) {
        const QCursor* cursor = ResourceCursor(id);
        ASSERT_NE(cursor, nullptr) << id;
        EXPECT_EQ(cursor->shape(), Qt::BitmapCursor) << id;
        const QImage picture = Bits(cursor->bitmap());
        const QImage mask = Bits(cursor->mask());
        ASSERT_EQ(picture.size(), QSize(32, 32)) << id;
        ASSERT_EQ(mask.size(), QSize(32, 32)) << id;
        const QPoint hot = cursor->hotSpot();
        EXPECT_TRUE(QRect(0, 0, 32, 32).contains(hot)) << id;

        int black = 0, white = 0;
        QRect shown;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const bool ink = Set(picture, x, y), opaque = Set(mask, x, y);
                // Black where the picture has ink; the rim around it is white.
                EXPECT_TRUE(!ink || opaque) << id << " at " << x << "," << y;
                black += ink && opaque;
                white += opaque && !ink;
                if (opaque)
                    shown |= QRect(x, y, 1, 1);
            }
        EXPECT_GT(black, 10) << id;
        EXPECT_GT(white, black / 2) << id;
        // The hot spot lies within what the user sees, not in an empty corner.
        EXPECT_TRUE(shown.contains(hot)) << id << " hot " << hot.x() << "," << hot.y();
    }
}

TEST(ResourceCursors, GuideArrowsAndToolPicturesDifferFromEachOther)
{
    // The eight guide cursors tell the sides apart; the tools' own signs are not the cross hair
    // that stands in where no sign is known.
    const int distinct[] = {3120, 3125, 3126, 3127, 3128, 3129, 3130, 3131, 3121, 3122,
                            4814, 4815, 4816, 4817, 4818, 4820, 4822, 4824, 4825, 3123};
    std::set<std::pair<QByteArray, std::pair<int, int>>> seen;
    for (int id : distinct) {
        const QCursor* cursor = ResourceCursor(id);
        ASSERT_NE(cursor, nullptr) << id;
        const QImage picture = Bits(cursor->bitmap());
        const QByteArray bytes(reinterpret_cast<const char*>(picture.constBits()),
                               int(picture.sizeInBytes()));
        EXPECT_TRUE(seen.insert({bytes, {cursor->hotSpot().x(), cursor->hotSpot().y()}}).second) << id;
    }
}

TEST(ResourceCursors, WidgetsShowTheResourceCursorAndKeepTheirsForUnknownNumbers)
{
    QWidget widget;
    const struct {
        int number;
        bool known;
    } cases[] = {{3125, true}, {4824, true}, {3119, false}, {4826, false}, {0, false}};
    for (const auto& c : cases) {
        widget.setCursor(Qt::IBeamCursor);
        EXPECT_EQ(ApplyResourceCursor(&widget, c.number), c.known) << c.number;
        if (c.known) {
            EXPECT_EQ(widget.cursor().shape(), Qt::BitmapCursor) << c.number;
            EXPECT_EQ(widget.cursor().hotSpot(), ResourceCursor(c.number)->hotSpot()) << c.number;
        } else {
            EXPECT_EQ(widget.cursor().shape(), Qt::IBeamCursor) << c.number;
            EXPECT_EQ(ResourceCursor(c.number), nullptr) << c.number;
        }
    }
    // The tracker's own shapes stay the system's; a resource number given to it shows that cursor.
    ApplyTrackerCursor(&widget, CursorSizeAll);
    EXPECT_EQ(widget.cursor().shape(), Qt::SizeAllCursor);
    ApplyTrackerCursor(&widget, 3120);
    EXPECT_EQ(widget.cursor().shape(), Qt::BitmapCursor);
    ApplyTrackerCursor(&widget, 77);
    EXPECT_EQ(widget.cursor().shape(), Qt::ArrowCursor);
}

} // namespace
