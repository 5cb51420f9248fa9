// The picture in the EPS export: one block that clips to the element's corners or region,
// maps the unit square onto the element's rectangle and paints the pixels inline as hex.

#include "elements/EBitmap.h"

#include "elements/PostScriptOutput.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageOps.h"
#include "platform/text/Text.h"

namespace imaging = plat::imaging;

void EBitmap::WritePostScriptPaint(PostScriptOutput* prn, int32_t)
{
    if (!prn)
        return;
    // The block keeps its clip and its placement to itself: it saves the graphics state and
    // gives it back at its end.
    prn->WriteString("gs\n");
    if (m_cornersFlag != 0 || m_regionFlag != 0)
        prn->WriteString("n\n");
    if (m_cornersFlag != 0)
        prn->WriteClipPolygon({m_corners[0], m_corners[1], m_corners[3], m_corners[2], m_corners[0]}, true);
    if (m_regionFlag != 0 && m_regionGroup) {
        // The corners' clip leaves their outline as the current path; the region starts afresh
        // so that its polygons are not merged with it.
        if (m_cornersFlag != 0)
            prn->WriteString("n\n");
        PointList points;
        std::vector<int32_t> counts;
        CollectRegionPolygons([](IPoint p) { return p; }, points, counts, false);
        std::size_t next = 0;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            const auto count = static_cast<std::size_t>(counts[i]);
            const PointList polygon(points.begin() + static_cast<std::ptrdiff_t>(next),
                                    points.begin() + static_cast<std::ptrdiff_t>(next + count));
            next += count;
            prn->WriteClipPolygon(polygon, i + 1 == counts.size());
        }
    }

    const IRect box = GetBoundRect(false);
    prn->WriteString(plat::text::Format("%f %f translate\n", box.left * PostScriptOutput::PointsPerUnit,
                                        box.top * PostScriptOutput::PointsPerUnit));
    prn->WriteString(plat::text::Format("%f %f scale\n",
                                        (box.right - box.left) * PostScriptOutput::PointsPerUnit,
                                        (box.bottom - box.top) * PostScriptOutput::PointsPerUnit));

    imaging::Bitmap& image = m_imageData->bitmap;
    if (image.bitsPerPixel == 1)
        imaging::ConvertToGrey(image, 8);
    const int32_t width = image.width, height = image.height;
    // The data source reads exactly the bytes of a row as written, so that the image never
    // reads past its own rows into what follows in the file.
    if (image.bitsPerPixel == 1) {
        prn->WriteImageSource((width + 7) / 8, width, height, 1);
        prn->WriteString("image\n");
        prn->WriteHexRows1(image);
    } else if (image.bitsPerPixel == 8 && imaging::IsGrey(image)) {
        prn->WriteImageSource(width, width, height, 8);
        prn->WriteString("image\n");
        prn->WriteHexRows8(image);
    } else {
        prn->WriteImageSource(3 * width, width, height, 8);
        prn->WriteString("false 3 colorimage\n");
        if (imaging::HasAlpha(image)) {
            // PostScript images are opaque: the picture goes laid on white, and the element
            // keeps its opacities.
            imaging::Bitmap opaque = image;
            prn->WriteHexRows24(opaque);
        } else {
            prn->WriteHexRows24(image);
        }
    }
    prn->WriteString("gr\n");
}

void EBitmap::WritePostScriptPath(PostScriptOutput*, int32_t) {}
