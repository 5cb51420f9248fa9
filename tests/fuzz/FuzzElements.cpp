#include "FuzzElements.h"

#include "elements/CoordinateLimit.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ProgramFolders.h"
#include "view/SView.h"

#include <QApplication>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <unistd.h>

namespace fuzz {

namespace {

// Says which promise broke, so that a finding names its fault before the stack does.
[[noreturn]] void Broken(const SElem& element, const char* what)
{
    const IRect& b = element.m_bounds;
    std::fprintf(stderr, "checker: %s (%s, bounds %d %d %d %d)\n", what, typeid(element).name(), b.left,
                 b.top, b.right, b.bottom);
    std::abort();
}

bool Inside(int64_t v)
{
    return v >= -int64_t{CoordinateLimit} && v <= CoordinateLimit;
}

void CheckRange(SElem& element, int depth)
{
    // Deeper nesting than any reader accepts is a finding by itself.
    if (depth > 1000)
        Broken(element, "nesting deeper than any reader accepts");
    // Bounds may be widened by a unit or two beyond the points they hold.
    const IRect& b = element.m_bounds;
    auto nearInside = [](int64_t v) { return Inside(v < 0 ? v + 2 : v - 2); };
    if (!nearInside(b.left) || !nearInside(b.top) || !nearInside(b.right) || !nearInside(b.bottom))
        Broken(element, "bounds beyond the drawable range");
    if (auto* path = dynamic_cast<EPath*>(&element)) {
        // Every walk starts at a move and knows every kind it meets.
        if (!path->m_kinds.empty() && path->m_kinds.front() != PathMoveTo)
            Broken(element, "path does not start with a move");
        for (int32_t kind : path->m_kinds)
            if (kind < PathMoveTo || kind > PathQuadratic)
                Broken(element, "unknown segment kind");
        std::size_t p = 0;
        for (int32_t kind : path->m_kinds) {
            for (int32_t n = 0; n < PointsOfKind(kind) && p < path->m_points.size(); ++n, ++p) {
                const IPoint q = path->m_points[p];
                if (kind == PathArc && n == 1) {
                    // The direction item: clockwise or counter-clockwise, nothing else.
                    if (q.x != 0 && q.x != 1)
                        Broken(element, "arc direction neither clockwise nor counter-clockwise");
                    continue;
                }
                if (!Inside(q.x) || !Inside(q.y))
                    Broken(element, "point beyond the drawable range");
            }
        }
    }
    if (auto* group = dynamic_cast<EPicture*>(&element))
        for (auto& child : group->m_children)
            if (child)
                CheckRange(*child, depth + 1);
}

} // namespace

std::string& FuzzFolder()
{
    static std::string folder;
    return folder;
}

void QuietProgram()
{
    static plat::ui::ScriptedResponder* responder = [] {
        // As the test executables start: no display, private profile and data folders, the
        // C number format, and the program's folders inside them.
        if (!std::getenv("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::string folder = (std::filesystem::temp_directory_path() / "calquerix-fuzz-XXXXXX").string();
        if (!mkdtemp(folder.data()))
            std::abort();
        FuzzFolder() = folder;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(FuzzFolder(), ignored);
        });
        std::filesystem::create_directories(folder + "/config");
        std::filesystem::create_directories(folder + "/data");
        std::filesystem::create_directories(folder + "/program/VEX");
        setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
        static int argc = 1;
        static char name[] = "calquerix-fuzz";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
        EditProgramFolders().ProgramFolder = folder + "/program";
        EditProgramFolders().StrokeFontFolder = folder + "/program/VEX";
        EditProgramFolders().DocumentFolder = folder;
        return new plat::ui::ScriptedResponder;
    }();
    responder->Clear();
}

void CheckElement(SElem& element)
{
    CheckRange(element, 0);
}

void UseElement(SElem& element)
{
    // A view of 10 units a pixel at the origin.
    SView view;
    view.scaleX = view.scaleY = 10.0;
    view.SetClientSize(320, 240);
    plat::gdi::RecordingDC dc(320, 240);
    element.Draw(&view, &dc, IRect{}, plat::gdi::rop::CopyPen);
    const IRect b = element.m_bounds;
    const IPoint centre = view.DocToClient({static_cast<int32_t>((int64_t{b.left} + b.right) / 2),
                                            static_cast<int32_t>((int64_t{b.top} + b.bottom) / 2)});
    element.HitTest(&view, centre.x, centre.y, 0);
    const IPoint corner = view.DocToClient({b.left, b.top});
    element.HitTest(&view, corner.x, corner.y, 0);
    std::unique_ptr<SElem> copy = element.Clone();
}

} // namespace fuzz
