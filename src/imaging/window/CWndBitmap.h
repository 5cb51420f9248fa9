#pragma once
// A child window that shows one picture on black at one picture pixel per screen pixel:
// centred when it fits, else from the window's upper left corner with scroll bars. An
// optional group of closed paths (the picture's region, in document units) clips what is
// painted.

#include "geometry/GeoTypes.h"

#include <cstdint>
#include <memory>

class EPicture;
class QWidget;

namespace plat::gdi {
class DC;
}
namespace plat::imaging {
struct Bitmap;
}

class CWndBitmap {
public:
    // Scroll requests, as the bars send them.
    enum ScrollCode {
        LineUp = 0,
        LineDown = 1,
        PageUp = 2,
        PageDown = 3,
        ThumbPosition = 4,
        ThumbTrack = 5,
        Top = 6,
        Bottom = 7,
    };

    // The picture, its rectangle and the region belong to the caller and must outlive the
    // window or the next SetBitmap. A picture without pixels gives an empty black window.
    CWndBitmap(const plat::imaging::Bitmap* picture, const IRect& pictureRect, const IRect& windowRect,
               EPicture* region, QWidget* parent);
    ~CWndBitmap();
    CWndBitmap(const CWndBitmap&) = delete;
    CWndBitmap& operator=(const CWndBitmap&) = delete;

    // Shows another picture from its start; ignored for a picture without pixels.
    void SetBitmap(const plat::imaging::Bitmap* picture, const IRect& pictureRect, EPicture* region);

    void OnVScroll(int code, int position);
    void OnHScroll(int code, int position);
    // Black background over the whole window.
    void OnEraseBkgnd(plat::gdi::DC& dc) const;
    void OnPaint(plat::gdi::DC& dc) const;

    // Scroll ranges run from 0 to these; 0 when the picture fits that way.
    int32_t HorizontalRange() const;
    int32_t VerticalRange() const;
    // One page of scrolling: a tenth of the range, rounded up.
    int32_t HorizontalPage() const;
    int32_t VerticalPage() const;
    double HorizontalPosition() const { return m_horizontal; }
    double VerticalPosition() const { return m_vertical; }
    bool Scrolls() const;
    // Where the picture is painted (window pixels).
    IRect PictureDestination() const;
    const plat::imaging::Bitmap* Picture() const { return m_picture; }

    // The window, null when there is no screen to make it on (tests drive the logic).
    QWidget* Window() const;

private:
    class Pane;

    void SetRanges();
    void Repaint();

    const plat::imaging::Bitmap* m_picture = nullptr;
    EPicture* m_region = nullptr;
    IRect m_windowRect;
    IRect m_pictureRect;
    double m_vertical = 0.0;
    double m_horizontal = 0.0;
    std::unique_ptr<Pane> m_pane;
};
