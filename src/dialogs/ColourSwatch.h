#pragma once
// A plain swatch of a dialog: it shows one colour (or nothing while it is greyed) and tells
// the dialog when the left button goes down on it.

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <cstdint>
#include <functional>

class ColourSwatch : public QWidget {
public:
    explicit ColourSwatch(QWidget* parent = nullptr) : QWidget(parent) { setMinimumSize(40, 18); }

    // 0x00BBGGRR; shown only while `filled`.
    void Show(uint32_t colour, bool filled)
    {
        colour_ = colour;
        filled_ = filled;
        update();
    }
    uint32_t Colour() const { return colour_; }
    bool Filled() const { return filled_; }

    std::function<void()> clicked;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(Qt::black);
        painter.setBrush(filled_ ? QColor(colour_ & 0xFF, (colour_ >> 8) & 0xFF, (colour_ >> 16) & 0xFF)
                                 : palette().color(QPalette::Window));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && clicked)
            clicked();
    }

private:
    uint32_t colour_ = 0;
    bool filled_ = true;
};
