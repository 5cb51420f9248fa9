#pragma once
// The splash's animation: the program's name cut out by a knife, letter by letter, then
// weeded to show the vinyl, over and over until it is stopped.

#include <QElapsedTimer>
#include <QPainterPath>
#include <QTimer>
#include <QWidget>

class SplashAnimation : public QWidget {
public:
    explicit SplashAnimation(QWidget* parent = nullptr);

    void Play();
    void Stop();
    bool IsPlaying() const { return timer_.isActive(); }
    // How far the animation is in its cycle, from 0 to 1.
    double Phase() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildLettering();

    QTimer timer_;
    QElapsedTimer clock_;
    QList<QPolygonF> outlines_;
    QPainterPath lettering_;
    double length_ = 0.0;
};
