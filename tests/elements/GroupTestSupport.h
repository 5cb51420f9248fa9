#pragma once
// Small groups built by hand for the group tests: squares, text lines (real ones in a TrueType
// face, and a stand-in that only answers that it is one), a leaf that notes how it was drawn, a
// view at a simple scale, and the program-wide settings the groups read, restored after each
// test.

#include "PathFixtures.h"

#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "elements/GroupLeafServices.h"
#include "elements/PrintWithValues.h"
#include "platform/gdi/Graphics.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

inline std::unique_ptr<EPath> MakeFilledSquare(int32_t x, int32_t y, int32_t side, plat::gdi::Color pen,
                                               plat::gdi::Color fill)
{
    auto path = MakeSquare(x, y, side);
    path->m_pen = {plat::gdi::pen::Solid, 10, 0, pen};
    path->m_brush = {plat::gdi::brush::Solid, fill, 0};
    return path;
}

// Adds a copy of the element to the group (the group owns only the copy).
inline void Add(EPicture& group, SElem& element)
{
    group.AddChildCopy(element, nullptr);
}

inline void Add(EPicture& group, std::unique_ptr<EPath> path)
{
    group.AddChildCopy(*path, nullptr);
}

// A text line as far as a group can tell: it answers IsTextLine, and the test installs how many
// characters it has.
class FakeTextLine : public EShape {
public:
    bool IsTextLine() override { return true; }
    std::unique_ptr<SElem> Clone() override
    {
        auto copy = std::make_unique<FakeTextLine>();
        copy->m_pen = m_pen;
        copy->m_brush = m_brush;
        copy->m_bounds = m_bounds;
        copy->m_tag = m_tag;
        copy->m_deleted = m_deleted;
        return copy;
    }
};

// A leaf that notes how it was asked to draw.
class SpyLeaf : public EShape {
public:
    struct Note {
        bool clipped = false;
        bool visibleAtProbe = true;
        int32_t rasterOp = 0;
    };
    std::vector<Note>* notes = nullptr;
    DPoint probe; // document point tested against the clip region at each draw
    int* prints = nullptr;

    std::unique_ptr<SElem> Clone() override
    {
        auto copy = std::make_unique<SpyLeaf>();
        copy->notes = notes;
        copy->probe = probe;
        copy->prints = prints;
        copy->m_bounds = m_bounds;
        return copy;
    }
    void Print(plat::gdi::DC*, double, const IRect&) override
    {
        if (prints)
            ++*prints;
    }
    void Draw(ViewMapping*, plat::gdi::DC*, const IRect&, int32_t rasterOp) override
    {
        if (!notes)
            return;
        Note note;
        note.clipped = m_clipRegion != nullptr;
        note.visibleAtProbe = !m_clipRegion || m_clipRegion->IsVisible(static_cast<float>(probe.x),
                                                                       static_cast<float>(probe.y));
        note.rasterOp = rasterOp;
        notes->push_back(note);
    }
};

// A view at `scale` document units per pixel, origin (0, 0), `size` pixels square: client y of
// a document y is size + 1 - y / scale.
struct ScaledView : FixedViewMapping {
    explicit ScaledView(double scale = 1.0, int32_t size = 1000) : FixedViewMapping(scale, size, size) {}
};

// Each test starts from the default leaf services (a test replaces some of them); the services
// installed before it (the bitmap's own answers, which the document reader asks) are put back
// at its end, not the defaults.
class GroupSettings : public PathSettings {
protected:
    void SetUp() override
    {
        PathSettings::SetUp();
        installedServices_ = LeafServices();
        ResetLeafServices();
    }
    void TearDown() override
    {
        LeafServices() = installedServices_;
        PathSettings::TearDown();
    }

    // A text line in Arial (the font service finds Liberation Sans), `height` inches high with
    // its first baseline starting at (x, y). "I" gives one rectangular contour, "L" one contour
    // of six corners.
    static std::unique_ptr<ETextLine> MakeTextLine(const std::string& text, int32_t x = 0, int32_t y = 0,
                                                   double height = 0.1)
    {
        auto line = std::make_unique<ETextLine>();
        line->SetText(text, height, x, y, nullptr, nullptr, "Arial", 1, {}, 0);
        return line;
    }

private:
    GroupLeafServices installedServices_;
};
