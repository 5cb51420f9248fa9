// Metafiles written by real drawing programs, imported as a user would: each drawing of
// tests/fixtures/metafiles/source was converted by each program to EMF and WMF, and
// expected.txt beside them says what the drawing holds. Every file is imported and compared
// with that table: bounds and place in the frame, fills and holes, strokes, text.
//
// With METAFILE_CORPUS_TABLE set to a file name, the test also writes there the table of
// drawing x producer with what each file got wrong.

#include "MetafileImportTest.h"
#include "support/FixedViewMapping.h"

#include "document/SDoc.h"
#include "elements/EEllipse.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using metafile_test::MetafileImportTest;

// Reads the table of expected drawings once, then imports each metafile into a fresh document and
// compares the two. A file is named drawing.producer.ext: the drawing selects what should be
// found, the producer how its frame, scale and pen widths are to be judged. The imported group is
// first flattened into a list and the frame placed in the document; only then can the shape and
// text checks turn document units, with y upward, into page inches with y downward. Faults are
// collected rather than asserted, losses listed in the table are struck out, and what remains
// becomes test failures and the optional report.
constexpr double kUnitsPerInch = 10000.0;
constexpr double kTolerance = 0.015;      // inches, for bounds, places and text heights
constexpr double kWidthTolerance = 0.005; // inches, for pen widths
constexpr double kAngleTolerance = 1.0;   // degrees

// The document's y runs upward, so `OnPage` has to turn rectangles over before they can be
// compared with these.
struct Bounds {
    double left = 0, top = 0, right = 0, bottom = 0; // inches, y downward
};

// `inner` bounds the outline alone and `outer` the outline with its pen; the difference on each
// side is how far the pen reaches out, which `Matches` uses for frames drawn around the picture.
struct ShapeEntry {
    Bounds inner;
    Bounds outer;
    std::string fill; // RRGGBB or "-"
};

struct StrokeEntry {
    std::string colour;
    double width = 0;
};

// `x` and `y` are the baseline origin on the page in inches, `angle` is in degrees, and `outline`
// bounds the drawn glyphs. The text is read with `>>`, so it can only be one word without spaces.
struct TextEntry {
    double x = 0, y = 0, height = 0, angle = 0;
    std::string colour;
    Bounds outline;
    std::string text;
};

// Belongs to a producer, not to a drawing: each program has one habit of placing the frame.
struct FrameEntry {
    std::string how;     // page, around, misses (unknown when the table says nothing)
    double x = 0, y = 0; // page: where the frame starts; around: the largest margin
};

// Three kinds of key are in use: shapes, strokes, holes and texts go by drawing, frames, scales
// and unkept widths by producer, and losses by the full file name with its extension.
struct Table {
    std::map<std::string, ShapeEntry> shapes;
    std::map<std::string, std::vector<StrokeEntry>> strokes;
    std::map<std::string, std::pair<double, double>> holes;
    std::map<std::string, TextEntry> texts;
    std::map<std::string, FrameEntry> frames;
    std::map<std::string, double> scales;
    std::set<std::string> unkeptWidths;
    std::map<std::string, std::set<std::string>> lost; // file -> checks
};

fs::path CorpusFolder()
{
    return fs::path(CALQUERIX_FIXTURES_DIR) / "metafiles";
}

// Each line is a kind, a name and the values of that kind. Only strokes and losses add up over
// several lines with one name; for the others a later line replaces the earlier values. Unknown
// kinds are skipped, and a file that cannot be opened gives an empty table, which the test
// refuses.
Table ReadTable()
{
    Table table;
    std::ifstream in(CorpusFolder() / "expected.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string kind, name;
        words >> kind >> name;
        // Each call takes the next four numbers of the line, so a shape's two calls must stay in
        // the order inner, outer.
        auto bounds = [&words] {
            Bounds b;
            words >> b.left >> b.top >> b.right >> b.bottom;
            return b;
        };
        if (kind == "shape") {
            ShapeEntry& shape = table.shapes[name];
            shape.inner = bounds();
            shape.outer = bounds();
            words >> shape.fill;
        } else if (kind == "stroke") {
            StrokeEntry stroke;
            words >> stroke.colour >> stroke.width;
            table.strokes[name].push_back(stroke);
        } else if (kind == "hole") {
            auto& hole = table.holes[name];
            words >> hole.first >> hole.second;
        } else if (kind == "text") {
            TextEntry& text = table.texts[name];
            words >> text.x >> text.y >> text.height >> text.angle >> text.colour;
            text.outline = bounds();
            words >> text.text;
        } else if (kind == "frame") {
            FrameEntry& frame = table.frames[name];
            words >> frame.how >> frame.x;
            // Only a page frame has a second number. Where the first is absent too, `x` keeps its
            // 0.
            if (frame.how == "page")
                words >> frame.y;
        } else if (kind == "scale") {
            words >> table.scales[name];
        } else if (kind == "widths") {
            table.unkeptWidths.insert(name);
        } else if (kind == "lost") {
            std::string check;
            words >> check;
            table.lost[name].insert(check);
        }
    }
    return table;
}

// Turns red-first text into a colour with red in the low byte: "FF8000" gives 0x0080FF. It must
// not be given the "-" of an unfilled shape, on which `stoul` throws.
plat::gdi::Color ColourOf(const std::string& rrggbb)
{
    const uint32_t v = static_cast<uint32_t>(std::stoul(rrggbb, nullptr, 16));
    return ((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16);
}

// Every element of the imported group, groups included, depth first; the closed paths of a
// shape with holes are that one shape.
void Flatten(SElem* element, std::vector<SElem*>& out)
{
    out.push_back(element);
    // A group of another kind stays one entry. Opened up, its outer path alone would count as a
    // fill lying over the hole.
    if (auto* group = dynamic_cast<EPicture*>(element); group && group->GetGroupKind() == EPicture::Plain) {
        for (int32_t i = 0; i < group->GetChildCount(); ++i)
            Flatten(group->GetChild(i), out);
    }
}

// The element that carries a shape's pen and brush: a group with holes keeps them on its paths.
SElem* StyleOf(SElem* e)
{
    // The first path speaks for all paths of the shape. A group without children answers for
    // itself.
    auto* group = dynamic_cast<EPicture*>(e);
    return group && group->GetGroupKind() != EPicture::Plain && group->GetChildCount() > 0
               ? group->GetChild(0)
               : e;
}

// Gives a colour even when the brush is null, so callers ask `IsFilled` first.
plat::gdi::Color FillColour(SElem* e)
{
    return StyleOf(e)->GetBrushColor();
}

// A plain group only holds other elements that are in the flattened list themselves, so the pen
// searches leave it out.
bool IsPlainGroup(SElem* e)
{
    auto* group = dynamic_cast<EPicture*>(e);
    return group && group->GetGroupKind() == EPicture::Plain;
}

bool HasPen(SElem* e)
{
    // Masked because a GDI pen style can also carry cap and join bits beside the line style.
    return (StyleOf(e)->GetPenStyle() & plat::gdi::pen::StyleMask) != plat::gdi::pen::Null;
}

// A closed outline with a brush: a closed path, an ellipse, or a group of closed paths.
bool IsFilled(SElem* e)
{
    // Text has a brush too, but it is not an outline and has its own colour check.
    if (StyleOf(e)->GetBrushStyle() == plat::gdi::brush::Null || e->IsTextLine())
        return false;
    if (auto* path = dynamic_cast<EPath*>(e))
        return path->m_closed != 0;
    if (auto* group = dynamic_cast<EPicture*>(e)) {
        if (group->GetGroupKind() == EPicture::Plain || group->GetChildCount() == 0)
            return false;
        // One open or non-path member is enough for the whole group not to count as filled.
        for (int32_t i = 0; i < group->GetChildCount(); ++i) {
            auto* part = dynamic_cast<EPath*>(group->GetChild(i));
            if (!part || part->m_closed == 0)
                return false;
        }
        return true;
    }
    return dynamic_cast<EEllipse*>(e) != nullptr;
}

// Whether a filled element covers the document point, holes counted by the even-odd rule.
bool Covers(SElem* e, int32_t x, int32_t y)
{
    if (auto* group = dynamic_cast<EPicture*>(e)) {
        // A point in the ring lies in one path and is covered; a point in the hole lies in two and
        // is not; an island inside the hole makes three and is covered again.
        int32_t inside = 0;
        for (int32_t i = 0; i < group->GetChildCount(); ++i)
            inside += group->GetChild(i)->IsPointInside(x, y) ? 1 : 0;
        return inside % 2 == 1;
    }
    return e->IsPointInside(x, y);
}

// `faults` holds each check name once, for the report's cells; `details` holds every message, for
// the test's failures.
struct Result {
    std::set<std::string> faults;
    std::vector<std::string> details;

    void Fail(const std::string& check, const std::string& detail)
    {
        faults.insert(check);
        // `Run` finds the messages of a listed loss by this "check:" beginning, so the form must
        // stay the same in both places.
        details.push_back(check + ": " + detail);
    }
};

// Good for one file and one `Run`, since elements and faults pile up in its members. It keeps a
// reference to the table, which must outlive it.
class CorpusImport {
public:
    CorpusImport(const Table& table, const std::string& file) : table_(table), file_(file)
    {
        // For "star.tool.emf" the stem is "star.tool", the drawing "star" and the producer "tool".
        // A stem without a dot becomes both drawing and producer, as `npos + 1` is 0.
        const std::string stem = fs::path(file).stem().string(); // drawing.producer
        drawing_ = stem.substr(0, stem.find('.'));
        producer_ = stem.substr(stem.find('.') + 1);
    }

    Result Run()
    {
        // Done before every import, so that a file's result does not hang on settings left by an
        // earlier one.
        EditMetafileConversion().MetafileImport.Reset();
        SDoc doc;
        FixedViewMapping view;
        view.document = &doc;
        const fs::path path = CorpusFolder() / file_;
        // Read a second time beside the import, because the frame comes from the file's header and
        // not from the imported elements.
        const plat::metafile::Metafile metafile = plat::metafile::Metafile::ReadFile(path);
        // The checks need exactly one top element. Returning here passes over the list of losses,
        // so a failed import cannot be excused by the table.
        if (ImportMetafileFile(&view, path.string()) != 1 || doc.elements.size() != 1) {
            result_.Fail("import", "nothing imported");
            return result_;
        }
        SElem* top = doc.elements.front().get();
        // Elements and frame come before the checks, which read both from the members.
        Flatten(top, elements_);
        FindFrame(metafile.GetHeader());

        if (auto shape = table_.shapes.find(drawing_); shape != table_.shapes.end())
            CheckShape(top, shape->second);
        if (auto text = table_.texts.find(drawing_); text != table_.texts.end())
            CheckText(top, text->second);
        // Taken out of both collections: a message left in `details` would still fail the test, a
        // name left in `faults` would still show in the report.
        if (auto lost = table_.lost.find(file_); lost != table_.lost.end()) {
            for (const std::string& check : lost->second) {
                result_.faults.erase(check);
                std::erase_if(result_.details,
                              [&](const std::string& d) { return d.rfind(check + ":", 0) == 0; });
            }
        }
        return result_;
    }

private:
    static std::string Inches(double v)
    {
        std::ostringstream s;
        // Four significant digits, not decimals: 12.34567 is written as 12.35.
        s.precision(4);
        s << v;
        return s.str();
    }
    static std::string Describe(const Bounds& b)
    {
        return "(" + Inches(b.left) + ", " + Inches(b.top) + ")-(" + Inches(b.right) + ", " +
               Inches(b.bottom) + ")";
    }

    // Where the frame lies in the document, and where the page lies under it.
    void FindFrame(const plat::metafile::Header& header)
    {
        // Frame values are hundredths of a millimetre, 2540 to the inch: 2540 becomes 10000
        // document units.
        auto units = [](int32_t hundredths) { return hundredths / 2540.0 * kUnitsPerInch; };
        const plat::Rect& f = header.frame;
        // The smaller and larger of each pair are taken, so a frame with swapped edges gives the
        // same place and a positive size.
        frameLeft_ = units(std::min(f.left, f.right));
        frameTop_ = units(std::max(f.top, f.bottom)); // the frame's top edge in document y
        frameWidth_ = std::fabs(f.right - f.left) / 2540.0;
        frameHeight_ = std::fabs(f.bottom - f.top) / 2540.0;
        const auto frame = table_.frames.find(producer_);
        // A producer missing from the table is not an error: its drawings are then judged by size
        // and not by place.
        how_ = frame == table_.frames.end() ? "unknown" : frame->second.how;
        if (how_ == "page") {
            // For other frames both stay 0, and positions from `OnPage` are measured from the
            // frame's own corner.
            pageX_ = frame->second.x;
            pageY_ = frame->second.y;
        } else if (how_ == "around") {
            margin_ = frame->second.x;
        }
        scale_ = table_.scales.count(producer_) ? table_.scales.at(producer_) : 1.0;
    }

    // A document rectangle as page inches under the frame.
    Bounds OnPage(const IRect& r) const
    {
        // `r.bottom` holds the greater y, the upper edge, so it gives the page's top. With the
        // frame's top at 20000, a rectangle from 5000 up to 15000 becomes 0.5 to 1.5 inches down,
        // when the page offset is 0.
        return {
            (r.left - frameLeft_) / kUnitsPerInch + pageX_, (frameTop_ - r.bottom) / kUnitsPerInch + pageY_,
            (r.right - frameLeft_) / kUnitsPerInch + pageX_, (frameTop_ - r.top) / kUnitsPerInch + pageY_};
    }
    // The inverse of `OnPage` for one point, rounded to the nearest unit: with the frame's left at
    // 0 and the page offset at 1 inch, x = 1.5 gives 5000.
    IPoint InDocument(double x, double y) const
    {
        return {static_cast<int32_t>(std::lround(frameLeft_ + (x - pageX_) * kUnitsPerInch)),
                static_cast<int32_t>(std::lround(frameTop_ - (y - pageY_) * kUnitsPerInch))};
    }

    // Sizes always; the place where the frame locates the drawing.
    bool Matches(const Bounds& got, const Bounds& want, const Bounds& withPen) const
    {
        auto near = [](double a, double b) { return std::fabs(a - b) <= kTolerance; };
        // The producer's scale applies to sizes only; the places below are compared as they stand
        // in the table.
        if (!near(got.right - got.left, (want.right - want.left) * scale_) ||
            !near(got.bottom - got.top, (want.bottom - want.top) * scale_))
            return false;
        if (how_ == "page")
            return near(got.left, want.left) && near(got.top, want.top);
        // Such a frame begins at the outline itself, so the drawing must start at the frame's
        // corner.
        if (how_ == "misses")
            return near(got.left, 0.0) && near(got.top, 0.0);
        if (how_ == "around") {
            // The drawing with its pen inside the frame, a margin at most so wide around it.
            const double margins[] = {got.left - (want.left - withPen.left),
                                      got.top - (want.top - withPen.top),
                                      frameWidth_ - got.right - (withPen.right - want.right),
                                      frameHeight_ - got.bottom - (withPen.bottom - want.bottom)};
            // With the outline 0.25 inches from the frame and a pen reaching 0.05 beyond it, the
            // margin is 0.20. A slightly negative margin passes, up to the tolerance; each side is
            // judged on its own, so the drawing need not be centred.
            return std::all_of(std::begin(margins), std::end(margins),
                               [this](double m) { return m >= -kTolerance && m <= margin_; });
        }
        // Nothing is known of the frame, so the matching size has to do.
        return true;
    }

    void CheckShape(SElem* top, const ShapeEntry& shape)
    {
        const auto strokes =
            table_.strokes.count(drawing_) ? table_.strokes.at(drawing_) : std::vector<StrokeEntry>{};
        // The drawing's bounds with its pen: the outer bounds when some stroke is wider than
        // the tolerance, else the outline's own.
        bool outlineStrokes = false;
        // A stroke without a pen of its own but with a filled outline in its colour was written as
        // a shape, and the imported bounds then include the stroke's width.
        for (const StrokeEntry& stroke : strokes)
            if (!FindPen(stroke) && FindFilled(stroke.colour))
                outlineStrokes = true;
        const Bounds got = OnPage(top->GetBoundRect(false));
        const Bounds& want = outlineStrokes ? shape.outer : shape.inner;
        if (!Matches(got, want, shape.outer))
            result_.Fail("bounds", Describe(got) + " instead of " + Describe(want) + " (" + how_ +
                                       ", frame " + Inches(frameWidth_) + " x " + Inches(frameHeight_) + ")");

        if (shape.fill == "-") {
            for (SElem* e : elements_) {
                if (!IsFilled(e))
                    continue;
                // Even an unfilled drawing may hold filled outlines, when they are strokes written
                // as shapes; they are told by the stroke's colour.
                const bool strokeColour =
                    std::any_of(strokes.begin(), strokes.end(),
                                [e](const StrokeEntry& s) { return FillColour(e) == ColourOf(s.colour); });
                if (!strokeColour) {
                    result_.Fail("fill", "filled though the drawing is not");
                    break;
                }
            }
        } else if (!FindFilled(shape.fill)) {
            result_.Fail("fill", "no closed outline filled with " + shape.fill);
        }

        for (const StrokeEntry& stroke : strokes) {
            // Either form will do: a real pen of the right colour and width, or the stroke drawn
            // as a filled outline.
            if (FindPen(stroke) || FindFilled(stroke.colour))
                continue;
            // Lists the pens that were found, as decimal colour and width in inches: 255/0.02 is a
            // red pen of 0.02 inches.
            std::string seen;
            for (SElem* e : elements_)
                if (!IsPlainGroup(e) && HasPen(e))
                    seen += " " + std::to_string(StyleOf(e)->GetPenColor()) + "/" +
                            Inches(StyleOf(e)->GetPenWidth() / kUnitsPerInch);
            result_.Fail("stroke", "no pen " + stroke.colour + " " + Inches(stroke.width) + "; pens:" + seen);
        }

        // Only elements in the shape's own fill colour count at the hole's point. A drawing with a
        // hole line needs a real fill in the table, since "-" is no colour.
        if (auto hole = table_.holes.find(drawing_); hole != table_.holes.end()) {
            const IPoint at = InDocument(hole->second.first, hole->second.second);
            for (SElem* e : elements_) {
                if (IsFilled(e) && FillColour(e) == ColourOf(shape.fill) && Covers(e, at.x, at.y)) {
                    result_.Fail("hole", "the hole is filled");
                    break;
                }
            }
        }
    }

    bool FindPen(const StrokeEntry& stroke) const
    {
        // Some producers do not keep pen widths; for those listed under "widths" the colour alone
        // decides.
        const bool anyWidth = table_.unkeptWidths.count(producer_) != 0;
        return std::any_of(elements_.begin(), elements_.end(), [&](SElem* e) {
            return !IsPlainGroup(e) && HasPen(e) && StyleOf(e)->GetPenColor() == ColourOf(stroke.colour) &&
                   (anyWidth ||
                    std::fabs(StyleOf(e)->GetPenWidth() / kUnitsPerInch - stroke.width) <= kWidthTolerance);
        });
    }
    bool FindFilled(const std::string& colour) const
    {
        return std::any_of(elements_.begin(), elements_.end(),
                           [&](SElem* e) { return IsFilled(e) && FillColour(e) == ColourOf(colour); });
    }

    // The import may bring text as a text line or as outlines. Outlines can only be compared by
    // bounds and colour; a text line is also checked for its characters, angle and baseline.
    void CheckText(SElem* top, const TextEntry& text)
    {
        ETextLine* line = nullptr;
        // The first text line in depth-first order is taken. Text split over several lines
        // therefore shows up as a wrong string.
        for (SElem* e : elements_)
            if (auto* l = dynamic_cast<ETextLine*>(e); l && !line)
                line = l;
        if (!line) {
            // Text written as outlines: their bounds and colour.
            const Bounds got = OnPage(top->GetBoundRect(false));
            // The outline is passed for the bounds with pen as well: glyphs have no pen reaching
            // beyond them.
            if (!Matches(got, text.outline, text.outline))
                result_.Fail("text", "outlines " + Describe(got) + " instead of " + Describe(text.outline));
            if (!FindFilled(text.colour))
                result_.Fail("fill", "no outline filled with " + text.colour);
            return;
        }
        if (line->GetText() != text.text)
            result_.Fail("text", "\"" + line->GetText() + "\" instead of \"" + text.text + "\"");
        // The matrix is read from the first character below, so an empty line has to end the check
        // here.
        if (line->m_chars.empty()) {
            result_.Fail("text", "no characters");
            return;
        }
        const Matrice& m = line->m_chars.front().m_matrix;
        // The matrix's first column is the direction of the baseline, whatever its scale: (0, 1)
        // gives 90 degrees, counted counterclockwise because y runs upward.
        const double angle = std::atan2(m.m10, m.m00) * 180.0 / 3.141592653589793;
        // The glyphs drawn where and as large as the producer drew them.
        if (std::fabs(text.angle) < kAngleTolerance) {
            // Only for level text, whose bounds can be set against the width and height of the
            // table's outline.
            const Bounds got = OnPage(line->GetBoundRect(false));
            if (how_ == "page" && !Matches(got, text.outline, text.outline))
                result_.Fail("text", "glyphs " + Describe(got) + " instead of " + Describe(text.outline));
            const double width = got.right - got.left, height = got.bottom - got.top;
            const double wantWidth = (text.outline.right - text.outline.left) * scale_,
                         wantHeight = (text.outline.bottom - text.outline.top) * scale_;
            // The glyphs' height depends on the face the producer names (its descenders), their
            // width on the size alone.
            if (std::fabs(width - wantWidth) > kTolerance ||
                (how_ == "page" && std::fabs(height - wantHeight) > kTolerance))
                result_.Fail("text", "glyphs " + Inches(width) + " by " + Inches(height) + " instead of " +
                                         Inches(wantWidth) + " by " + Inches(wantHeight));
        }
        // Compared without wrapping round, so the table's angles must lie in the range of `atan2`,
        // from -180 to 180.
        if (std::fabs(angle - text.angle) > kAngleTolerance)
            result_.Fail("text", "angle " + Inches(angle) + " instead of " + Inches(text.angle));
        if (how_ != "unknown") {
            // The matrix's last column is the baseline origin in document units, so the wanted
            // point is brought there too. Only a page frame ties the page to the document closely
            // enough to judge it.
            const IPoint want = InDocument(text.x, text.y);
            const double dx = (m.m02 - want.x) / kUnitsPerInch;
            const double dy = (m.m12 - want.y) / kUnitsPerInch;
            if (how_ == "page" && std::hypot(dx, dy) > kTolerance)
                result_.Fail("text", "baseline origin off by (" + Inches(dx) + ", " + Inches(dy) + ")");
        }
        if (line->GetBrushColor() != ColourOf(text.colour))
            result_.Fail("fill", "text colour " + std::to_string(line->GetBrushColor()));
    }

    const Table& table_;
    std::string file_, drawing_, producer_, how_;
    // Mixed units: the frame's left and top are in document units, its size and the page offset in
    // inches.
    double frameLeft_ = 0, frameTop_ = 0, frameWidth_ = 0, frameHeight_ = 0, pageX_ = 0, pageY_ = 0;
    double scale_ = 1.0;
    double margin_ = 0.0;
    // Points into the document that is local to `Run`, so it is of use only while the checks run.
    std::vector<SElem*> elements_;
    Result result_;
};

class MetafileCorpusTest : public MetafileImportTest {};

TEST_F(MetafileCorpusTest, EveryDrawingComesInAsDrawnFromEveryProducer)
{
    const Table table = ReadTable();
    // Without this an unreadable table would let every file that imports pass, as there would be
    // nothing to compare.
    ASSERT_FALSE(table.shapes.empty());
    std::vector<std::string> files;
    // Looks at the folder itself and not below it, so the source drawings are not taken for test
    // files.
    for (const auto& entry : fs::directory_iterator(CorpusFolder())) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".emf" || ext == ".wmf")
            files.push_back(entry.path().filename().string());
    }
    // A directory is listed in no fixed order; sorting keeps the failures in the same order from
    // run to run.
    std::sort(files.begin(), files.end());
    // Keeps a folder with most of its files gone from passing.
    ASSERT_GE(files.size(), 40u);

    // drawing -> "producer.ext" -> outcome
    std::map<std::string, std::map<std::string, std::string>> outcome;
    std::set<std::string> columns;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const Result result = CorpusImport(table, file).Run();
        // `ADD_FAILURE` does not end the test, so one bad file hides neither the files after it
        // nor the report.
        for (const std::string& detail : result.details)
            ADD_FAILURE() << file << " " << detail;
        std::string cell;
        // The set gives each name once and in alphabetical order, as in "bounds,fill".
        for (const std::string& fault : result.faults)
            cell += (cell.empty() ? "" : ",") + fault;
        const std::string stem = fs::path(file).stem().string();
        // The extension stays in the column name, so the EMF and the WMF of one producer do not
        // overwrite each other.
        const std::string column = stem.substr(stem.find('.') + 1) + fs::path(file).extension().string();
        outcome[stem.substr(0, stem.find('.'))][column] = cell.empty() ? "ok" : cell;
        columns.insert(column);
    }

    if (const char* out = std::getenv("METAFILE_CORPUS_TABLE")) {
        std::ofstream table_out(out);
        table_out << "| drawing |";
        for (const std::string& c : columns)
            table_out << " " << c << " |";
        table_out << "\n|---|";
        for (std::size_t i = 0; i < columns.size(); ++i)
            table_out << "---|";
        table_out << "\n";
        for (const auto& [drawing, row] : outcome) {
            table_out << "| " << drawing << " |";
            // A drawing that a producer has no file for gets an empty cell; `at` alone would throw
            // there.
            for (const std::string& c : columns)
                table_out << " " << (row.count(c) ? row.at(c) : "") << " |";
            table_out << "\n";
        }
    }
}

} // namespace
