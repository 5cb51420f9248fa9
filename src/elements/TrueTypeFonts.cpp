/*
 * Answers font questions by handing a font record to the platform's font service and copying the
 * reply into the text line's types. No state is kept between calls, so they can come in any order.
 * Functions that take a character code refuse values outside 0 to 255 before asking the service.
 */
#include "elements/TrueTypeFonts.h"

#include "platform/fontservice/FontService.h"

namespace truetype {

namespace fs = plat::fontservice;

bool OutlineMetrics(const plat::gdi::FontRecord& font, Metrics& metrics)
{
    fs::OutlineTextMetrics outline;
    if (!fs::GetOutlineTextMetrics(font, outline))
        return false;
    // Written only after success, so a failed call leaves the caller's `metrics` as it was.
    metrics.outlineAscent = outline.ascent;
    metrics.outlineDescent = outline.descent;
    metrics.textAscent = outline.text.ascent;
    metrics.textDescent = outline.text.descent;
    return true;
}

bool TextMetrics(const plat::gdi::FontRecord& font, Metrics& metrics)
{
    plat::gdi::TextMetrics text;
    if (!fs::GetTextMetrics(font, text))
        return false;
    // One pair of values fills both sets: ascent 12 lands in `outlineAscent` and `textAscent`
    // alike.
    metrics.outlineAscent = metrics.textAscent = text.ascent;
    metrics.outlineDescent = metrics.textDescent = text.descent;
    return true;
}

bool AbcWidths(const plat::gdi::FontRecord& font, int32_t code, CharacterAbc& abc)
{
    // Tested before the cast, which would turn -1 into 4294967295.
    if (code < 0 || code > 255)
        return false;
    const auto c = static_cast<uint32_t>(code);
    return fs::GetCharABCWidths(font, c, c, &abc);
}

bool CharWidth(const plat::gdi::FontRecord& font, int32_t code, int32_t& width)
{
    if (code < 0 || code > 255)
        return false;
    const auto c = static_cast<uint32_t>(code);
    // First and last code are the same, so one integer is room enough for the answer.
    return fs::GetCharWidth(font, c, c, &width);
}

std::vector<Pair> KerningPairs(const plat::gdi::FontRecord& font)
{
    std::vector<Pair> pairs;
    for (const fs::KerningPair& pair : fs::GetKerningPairs(font))
        pairs.push_back({pair.first, pair.second, pair.amount});
    return pairs;
}

uint32_t GlyphOutline(const plat::gdi::FontRecord& font, int32_t code, int32_t scale,
                      CharacterGlyphMetrics& metrics, std::vector<uint8_t>* bytes)
{
    if (code < 0 || code > 255)
        return OutlineError;
    fs::Mat2 transform;
    // Whole part `scale`, fraction 0: a scale of 4 enlarges by exactly 4.0.
    transform.m11 = {0, static_cast<int16_t>(scale)};
    transform.m22 = {0, static_cast<int16_t>(scale)};
    // Without a buffer this call only measures.
    uint32_t size = fs::GetGlyphOutline(font, static_cast<uint32_t>(code), metrics, 0, nullptr, transform);
    if (bytes && size != fs::GdiError && size != 0) {
        // Twice the size, zero-filled: a walk that runs past the last polygon meets a zero
        // header and stops.
        bytes->assign(static_cast<std::size_t>(size) * 2, 0);
        size = fs::GetGlyphOutline(font, static_cast<uint32_t>(code), metrics, size * 2, bytes->data(),
                                   transform);
    }
    // Size 0 is returned as it is, with `bytes` untouched.
    return size == fs::GdiError ? OutlineError : size;
}

} // namespace truetype
