#pragma once
// The selected pictures on the whole screen, one at a time, at one picture pixel per screen
// pixel. Tab shows the next picture, Esc ends the preview.

#include "geometry/GeoTypes.h"
#include "platform/ui/Dialog.h"

#include <cstdint>
#include <memory>
#include <vector>

class CWndBitmap;
class EPicture;
class QObject;

namespace plat::imaging {
struct Bitmap;
}

class CPreviewImage : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2200;
    static constexpr int TabKey = 9;

    // Starts with one picture; a rectangle of four zeros stands for the picture's own size.
    CPreviewImage(const plat::imaging::Bitmap* bitmap, int32_t left, int32_t top, int32_t right, int32_t bottom,
                  EPicture* shape, QWidget* parent = nullptr);
    ~CPreviewImage() override;

    void AddImage(const plat::imaging::Bitmap* bitmap, int32_t left, int32_t top, int32_t right, int32_t bottom,
                  EPicture* shape);

    bool OnInitDialog() override;
    void OnCancel() override;
    // A key about to reach the dialog; true when the preview took it (Tab).
    bool PreTranslateKey(int virtualKey);
    void ClosePreviewWindow();

    int32_t Current() const { return m_current; }
    size_t Count() const { return m_bitmaps.size(); }
    const IRect& ImageRect(size_t index) const { return m_imageRects[index]; }
    const IRect& ScreenRect() const { return m_screenRect; }
    CWndBitmap* BitmapWindow() const { return m_bitmapWindow.get(); }

protected:
    void BuildControls() override;

private:
    class KeyFilter;

    IRect m_screenRect;
    std::unique_ptr<CWndBitmap> m_bitmapWindow;
    int32_t m_current = 0;
    std::vector<const plat::imaging::Bitmap*> m_bitmaps;
    std::vector<IRect> m_imageRects;
    std::vector<EPicture*> m_shapes;
    std::unique_ptr<KeyFilter> m_keyFilter;
};
