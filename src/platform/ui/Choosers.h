#pragma once
// The standard colour and font choosers, with one entry point each, like the file dialog:
// shown with Qt's dialogs on a screen; a test installs a responder that answers instead;
// without a responder and without a screen the chooser counts as cancelled.

#include "platform/gdi/GdiTypes.h"

#include <optional>
#include <string>
#include <vector>

class QFont;

namespace plat::ui {

struct ColorRequest {
    gdi::Color initial = 0; // 0x00BBGGRR
    std::string caption;    // empty: the chooser's own
    // The user's own colours shown beside the standard ones (up to 16).
    std::vector<gdi::Color> customColors;
};

struct FontRequest {
    gdi::FontRecord initial;
    gdi::Color color = 0;
    std::string caption;
};

struct FontChoice {
    gdi::FontRecord font;
    gdi::Color color = 0;
};

class ChooserResponder {
public:
    virtual ~ChooserResponder() = default;
    virtual std::optional<gdi::Color> RespondColor(const ColorRequest&) { return std::nullopt; }
    virtual std::optional<FontChoice> RespondFont(const FontRequest&) { return std::nullopt; }
};

std::optional<gdi::Color> ChooseColor(const ColorRequest& request);
std::optional<FontChoice> ChooseFont(const FontRequest& request);

// Installs a responder (null: back to the screen). Returns the one it replaces.
ChooserResponder* SetChooserResponder(ChooserResponder* responder);

// The Qt font of a font record. Heights of the record are in pixels of a 96-pixel inch; a
// negative one is the character height, which Qt calls the pixel size.
QFont ToQFont(const gdi::FontRecord& record);

} // namespace plat::ui
