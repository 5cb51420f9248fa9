#pragma once
// Plain text files: one text line element per non-empty line, in the current text font,
// stacked downward 1.2 inches apart.

#include "io/CFichierImp.h"

class ViewMapping;

class CTxt : public CFichierImp {
public:
    CTxt(const std::string& path, int forReading);
    ~CTxt() override;

    // Adds the text lines to the view's document; the last one added is left selected.
    void Import(ViewMapping* view);

    // Document units between consecutive lines.
    static constexpr int32_t LineSpacing = 12000;
};
