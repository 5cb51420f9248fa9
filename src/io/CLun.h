#pragma once
// Comma HP-GL: the paths of a document as pen-up and pen-down moves in millimetres, numbers
// separated by commas, ending with a move back to the origin. No pen selection is written.

#include "io/CFichierImp.h"

#include <cstdint>

class SDoc;
class ViewMapping;

class CLun : public CFichierImp {
public:
    CLun(const std::string& path, int forReading);
    ~CLun() override;

    // Writes the document's paths (only the selected ones with `selectedOnly`).
    void Export(ViewMapping* view, SDoc* doc, bool selectedOnly);

    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};
