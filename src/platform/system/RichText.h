#pragma once
// Rich text as other programs put it on this desktop's clipboard (HTML), read into runs of
// characters that share one style.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat::system {

struct RichTextRun {
    std::string text;       // UTF-8; a line break is "\r"
    std::string face;       // empty when the HTML names none
    double pointSize = 0.0; // 0 when the HTML gives none
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::optional<uint32_t> colour; // 0x00BBGGRR, when the HTML gives one
};

// Larger HTML is refused: no clipboard text of a sign needs it, and the layout engine's time
// grows with it.
inline constexpr std::size_t MaxRichTextBytes = 4u << 20;

// The runs of the HTML's text in reading order, paragraphs separated by "\r". Empty for
// anything that holds no text, or for HTML above MaxRichTextBytes. Needs the application
// object (fonts).
std::vector<RichTextRun> ReadHtmlRuns(const std::string& html);

} // namespace plat::system
