#pragma once
// Point lists: "(x1,y1 x2,y2 ...)" in inches, read into one path element. Commas, blanks and
// parentheses all separate numbers.

#include "io/CFichierImp.h"

#include <cstdint>

class SDoc;

class CPointxy : public CFichierImp {
public:
    CPointxy(const std::string& path, int forReading);
    ~CPointxy() override;

    bool IsNumberChar(char c) const override;

    // Adds the path to the document when the list holds at least two pairs. True also when
    // the file is not open.
    bool Import(SDoc* doc);

    int32_t lastX = 0;
    int32_t lastY = 0;
    int32_t spareX = 0;
    int32_t spareY = 0;
    double scale = 1000.0;
};
