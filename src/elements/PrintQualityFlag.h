#pragma once
// Raised while the page is printed or rendered into an image (the selection for export, a text
// line's thumbnail, the bitmap merge tool): curves are then sampled more finely.

#include <cstdint>

extern int32_t PrintQualityFlag;

// Raises the flag for its lifetime and then puts back what it was, so that a fine rendering
// nested in another leaves the outer one's setting alone.
class PrintQualityScope {
public:
    PrintQualityScope() : previous_(PrintQualityFlag) { PrintQualityFlag = 1; }
    ~PrintQualityScope() { PrintQualityFlag = previous_; }
    PrintQualityScope(const PrintQualityScope&) = delete;
    PrintQualityScope& operator=(const PrintQualityScope&) = delete;

private:
    int32_t previous_;
};
