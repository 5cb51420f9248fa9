#include "platform/metafile/MetafileDC.h"

#include "platform/archive/AtomicFile.h"
#include "platform/gdi/DCQt.h"
#include "platform/metafile/EnhancedMetafileWriter.h"
#include "platform/metafile/Metafile.h"
#include "platform/metafile/WindowsMetafileWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plat::metafile {

namespace {

// The reference device is a square of this many inches at the chosen resolution.
constexpr int kDeviceInches = 10;

int32_t ToDevice(double v)
{
    constexpr double low = std::numeric_limits<int32_t>::min();
    constexpr double high = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(std::round(v), low, high));
}

Point ToDevice(const QPointF& p)
{
    return Point{ToDevice(p.x()), ToDevice(p.y())};
}

std::unique_ptr<gdi::DC::Impl> MakeImpl(int dotsPerInch)
{
    auto impl = std::make_unique<gdi::DC::Impl>();
    impl->dpiX = impl->dpiY = dotsPerInch > 0 ? dotsPerInch : 1000;
    impl->width = impl->height = impl->dpiX * kDeviceInches;
    return impl;
}

} // namespace

class MetafileDC::Sink : public gdi::FigureSink {
public:
    Sink(int dotsPerInch, const std::string& description)
        : writer(Size{dotsPerInch * kDeviceInches, dotsPerInch * kDeviceInches},
                 Size{kDeviceInches * 25400, kDeviceInches * 25400}, description)
    {
    }

    void Figures(const gdi::PathData& figures, const gdi::PenRecord* pen, double penDeviceWidth,
                 const gdi::BrushRecord* brush, int fillMode) override
    {
        if (figures.Empty() || (!pen && !brush))
            return;
        if (pen) {
            // Styles past the inside frame are the program's own (cutting lines); a metafile
            // player draws them solid, as the screen does.
            uint32_t style = pen->style;
            if ((style & gdi::pen::StyleMask) >= gdi::pen::InsideFrame)
                style &= ~gdi::pen::StyleMask;
            const double width = std::max(1.0, std::round(penDeviceWidth));
            writer.SelectPen(style, static_cast<uint32_t>(std::min(width, 1e9)), pen->color);
        }
        if (brush) {
            writer.SelectBrush(*brush);
            writer.SetPolyFillMode(fillMode);
        }
        writer.BeginPath();
        std::vector<Point> run;
        uint8_t runKind = 0;
        auto flush = [&] {
            if (runKind == gdi::pt::LineTo)
                writer.LinesTo(run);
            else if (runKind == gdi::pt::BezierTo)
                writer.BeziersTo(run);
            run.clear();
            runKind = 0;
        };
        const std::size_t count = figures.points.size();
        Point last;
        for (std::size_t i = 0; i < count; ++i) {
            const uint8_t kind = figures.types[i] & ~gdi::pt::CloseFigure;
            const Point p = ToDevice(figures.points[i]);
            const bool figureGoesOn =
                i + 1 < count && (figures.types[i + 1] & ~gdi::pt::CloseFigure) != gdi::pt::MoveTo;
            if (kind == gdi::pt::MoveTo) {
                flush();
                writer.MoveTo(p);
            } else if (kind == gdi::pt::LineTo && p == last && figureGoesOn) {
                // A line to where the pen stands adds nothing, unless it is all there is of
                // its figure (a dot).
            } else {
                if (kind != runKind)
                    flush();
                runKind = kind;
                run.push_back(p);
            }
            last = p;
            if (figures.types[i] & gdi::pt::CloseFigure) {
                flush();
                writer.CloseFigure();
            }
        }
        flush();
        writer.EndPath(brush != nullptr, pen != nullptr);
    }

    EnhancedMetafileWriter writer;
};

MetafileDC::MetafileDC(const std::string& description, int dotsPerInch)
    : DC(MakeImpl(dotsPerInch)), sink_(std::make_unique<Sink>(impl().dpiX, description))
{
    impl().sink = sink_.get();
}

MetafileDC::~MetafileDC()
{
    impl().sink = nullptr;
}

void MetafileDC::StretchPicture(const Rect& logical, int32_t width, int32_t height,
                                std::span<const uint8_t> rows, std::size_t stride)
{
    const Point a = ToDevice(impl().ToDevice(logical.left, logical.top));
    const Point b = ToDevice(impl().ToDevice(logical.right, logical.bottom));
    sink_->writer.StretchPicture(Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)},
                                 width, height, rows, stride);
}

Rect MetafileDC::DrawnBounds() const
{
    return sink_->writer.DrawnBounds();
}

std::vector<uint8_t> MetafileDC::Finish(const Rect& frame)
{
    return sink_->writer.Finish(frame);
}

void MetafileDC::Save(const std::filesystem::path& path, const Rect& frame)
{
    const std::vector<uint8_t> bytes = Finish(frame);
    AtomicFile::WriteWhole(path, bytes.data(), bytes.size());
}

void MetafileDC::SaveWindows(const std::filesystem::path& path, const Rect& frame)
{
    const std::vector<uint8_t> bytes = ToWindowsMetafile(Metafile::FromBytes(Finish(frame)));
    AtomicFile::WriteWhole(path, bytes.data(), bytes.size());
}

} // namespace plat::metafile
