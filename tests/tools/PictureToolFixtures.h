#pragma once
// Pictures painted pixel by pixel on a test page for the tools that change pictures, the
// scripted mouse through the view, and the pixels of a picture for comparisons.

#include "TracingFixtures.h"

#include "platform/imaging/Bitmap.h"
#include "platform/ui/Dialog.h"
#include "settings/ModelSettings.h"
#include "tools/CurrentTool.h"

#include <vector>

namespace picture_test {

using namespace tracing_test;

class PictureToolTest : public TracingTest {
protected:
    void SetUp() override
    {
        TracingTest::SetUp();
        EditSettings().bitmapUndoImages = 1;
    }
    void TearDown() override
    {
        plat::ui::Dialog::SetModalRunner(nullptr);
        SetCurrentTool(nullptr, nullptr, SelectionToolId, false);
        TracingTest::TearDown();
    }

    // Every pixel of the picture, row by row from the top.
    static std::vector<Color> Pixels(const EBitmap& picture)
    {
        const plat::imaging::Bitmap& image = picture.m_imageData->bitmap;
        std::vector<Color> pixels;
        for (int32_t y = 0; y < image.height; ++y)
            for (int32_t x = 0; x < image.width; ++x)
                pixels.push_back(image.GetPixelColor(x, y));
        return pixels;
    }
    static Color PixelAt(const EBitmap& picture, int32_t x, int32_t y)
    {
        return picture.m_imageData->bitmap.GetPixelColor(x, y);
    }

    void Press(IPoint client, uint32_t modifiers = 0)
    {
        view.OnLButtonDown(MouseFlag::LButton | modifiers, client);
    }
    void MoveTo(IPoint client, uint32_t modifiers = 0)
    {
        view.OnMouseMove(MouseFlag::LButton | modifiers, client);
    }
    void Release(IPoint client, uint32_t modifiers = 0) { view.OnLButtonUp(modifiers, client); }
    void ClickAt(IPoint client, uint32_t modifiers = 0)
    {
        Press(client, modifiers);
        Release(client, modifiers);
    }

private:
    ScopedSettings settings_;
};

} // namespace picture_test
