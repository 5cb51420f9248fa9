#pragma once
// The picture of the start dialog: the program's name cut out of vinyl, and three places to
// point at (a new page, an existing document, the online training). The dialog gives the
// places' rectangles; the picture tells it what the pointer is over and what was clicked.

#include <QRect>
#include <QWidget>

#include <functional>
#include <vector>

class StartPicture : public QWidget {
public:
    enum class Drawing { NewPage, OpenDocument, Training };
    struct Place {
        int id = 0;
        Drawing drawing = Drawing::NewPage;
        QRect rect; // in the picture's own coordinates
        QString caption;
    };

    explicit StartPicture(QWidget* parent = nullptr);

    void SetPlaces(std::vector<Place> places);
    // The pointer moved: the place under it, 0 for none.
    std::function<void(int id)> onHover;
    // The left button went down on a place.
    std::function<void(int id)> onClick;

    int PlaceAt(QPoint point) const;
    int Highlighted() const { return highlighted_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Highlight(int id);

    std::vector<Place> places_;
    int highlighted_ = 0;
};
