#pragma once
// The measure of one element for the measurement command: length (or perimeter), area and a
// third value (an angle for the elements that have one), in the display unit.

class CMesureInfo {
public:
    virtual ~CMesureInfo();

    double m_length = 0.0;
    double m_area = 0.0;
    double m_angle = 0.0;
};
