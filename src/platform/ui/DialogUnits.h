#pragma once
// Dialog units to pixels. Layouts of the dialogs are given in dialog units of their 8-point
// sans serif face; a fixed base (that face's average character cell at 96 pixels per inch)
// makes them come out the same on every machine, whatever font Qt picks.

namespace plat::ui {

struct DialogUnits {
    // Pixels per 4 horizontal and per 8 vertical dialog units.
    static constexpr int BaseX = 6;
    static constexpr int BaseY = 13;

    // Rounded to the nearest pixel, as the dialog manager does.
    static constexpr int ToPixelsX(int units) { return Scale(units, BaseX, 4); }
    static constexpr int ToPixelsY(int units) { return Scale(units, BaseY, 8); }

private:
    static constexpr int Scale(int units, int base, int divisor)
    {
        const long long scaled = static_cast<long long>(units) * base;
        return static_cast<int>(scaled >= 0 ? (scaled + divisor / 2) / divisor
                                            : -((-scaled + divisor / 2) / divisor));
    }
};

} // namespace plat::ui
