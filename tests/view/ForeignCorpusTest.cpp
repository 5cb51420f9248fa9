// The import's acceptance measure: a corpus of sign files written at test time by the programs
// that write them (Ghostscript's eps2write, ps2write and pdfwrite of hand-written PostScript,
// cairo through rsvg-convert, ezdxf), at sign sizes (a banner 1.2 m wide, a sign of 48 by 24
// inches, an A4 sheet), with holes filled by both rules, strokes, dashes, clip paths and text.
// Each file goes through the import command on a program folder filled from data/, and the
// program's own PNG export of what came in is laid over Ghostscript's rendering of the file (for
// DXF, of the PostScript ezdxf's own flattening of the entities makes): the inked pixels must
// agree (overlap at least 0.95) and the drawing be of the same size within half a percent.

#include "view/ForeignCorpusFixture.h"

#include "elements/EBitmap.h"
#include "platform/imaging/Bitmap.h"
#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace er = export_readers;
namespace fs = std::filesystem;
using foreign_corpus::CorpusFile;
using foreign_corpus::ForeignCorpus;
using foreign_corpus::Kind;
using foreign_corpus::PictureImportCommand;

// The three sizes, in points, and the resolution each is measured at (about a thousand pixels
// across, cheap enough for every run).
struct SignSize {
    const char* name;
    double width, height;
    int dpi;
};
constexpr SignSize Banner{"banderole", 1200 / 25.4 * 72, 300 / 25.4 * 72, 25};
constexpr SignSize Sign48{"panneau", 48 * 72, 24 * 72, 25};
constexpr SignSize A4{"a4", 595, 842, 100};

// Where the lettering stands, and the disc of the clipped sign: inside the page whatever its
// shape.
struct Clip {
    double textLeft, textBase, textSize, cx, cy, r;
};
Clip ClipOf(const SignSize& s)
{
    const double w = s.width, h = s.height, u = std::min(w, h) / 10.0;
    Clip k{};
    k.textLeft = u;
    k.textBase = h / 2;
    k.textSize = std::min(u * 1.5, (w - u * 2.5) / 7);
    if (w > h) {
        k.cx = w * 0.7;
        k.cy = h / 2;
        k.r = h / 4;
    } else {
        k.cx = w / 2;
        k.cy = h * 0.68;
        k.r = w / 5;
    }
    return k;
}

// The sign in PostScript on a page of its size: a frame, a ring filled by the even-odd rule, a
// ring filled by the non-zero rule with its hole turning back, a dashed line, a thick stroke
// and lettering. `clip` adds a star seen through a rectangle.
std::string PostScriptSign(const SignSize& s, bool clip, bool eps)
{
    std::ostringstream ps;
    ps.setf(std::ios::fixed);
    ps.precision(2);
    const double w = s.width, h = s.height, u = std::min(w, h) / 10.0;
    if (eps)
        ps << "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 " << std::ceil(w) << ' ' << std::ceil(h) << "\n%%EndComments\n";
    else
        ps << "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 " << std::ceil(w) << ' ' << std::ceil(h)
           << "\n%%Pages: 1\n%%EndComments\n<< /PageSize [" << w << ' ' << h << "] >> setpagedevice\n";
    ps << "0 0 0.5 setrgbcolor " << u * 0.1 << " setlinewidth newpath " << u * 0.3 << ' ' << u * 0.3 << ' '
       << w - u * 0.6 << ' ' << h - u * 0.6 << " rectstroke\n";
    // The even-odd ring, both circles turning the same way.
    ps << "0.6 0 0 setrgbcolor newpath " << u * 2 << ' ' << u * 2 << ' ' << u * 1.2 << " 0 360 arc closepath "
       << u * 2 + u * 0.6 << ' ' << u * 2 << " moveto " << u * 2 << ' ' << u * 2 << ' ' << u * 0.6
       << " 0 360 arc closepath eofill\n";
    // The non-zero ring, its hole turning back.
    ps << "0 0.3 0 setrgbcolor newpath " << w - u * 2 << ' ' << u * 2 << ' ' << u * 1.2 << " 0 360 arc closepath "
       << w - u * 2 + u * 0.6 << ' ' << u * 2 << " moveto " << w - u * 2 << ' ' << u * 2 << ' ' << u * 0.6
       << " 360 0 arcn closepath fill\n";
    // A dashed line and a thick stroke.
    ps << "0 0 0 setrgbcolor " << u * 0.15 << " setlinewidth [" << u * 0.5 << ' ' << u * 0.3
       << "] 0 setdash newpath " << u * 4 << ' ' << u * 1 << " moveto " << w - u * 4 << ' ' << u * 1
       << " lineto stroke [] 0 setdash\n";
    ps << "0.2 0.2 0.2 setrgbcolor " << u * 0.3 << " setlinewidth 1 setlinecap newpath " << u * 4 << ' ' << h - u * 1.5
       << " moveto " << w - u * 4 << ' ' << h - u * 1.5 << " lineto stroke 0 setlinecap\n";
    // Lettering (with `clip`, its lower part alone, seen through a rectangle) and a disc seen
    // through a band across it.
    const Clip k = ClipOf(s);
    if (clip)
        ps << "gsave newpath " << k.textLeft << ' ' << k.textBase - k.textSize << ' ' << w - k.textLeft * 2 << ' '
           << k.textSize * 1.35 << " rectclip\n";
    ps << "0 0 0.4 setrgbcolor /Helvetica-Bold findfont " << k.textSize << " scalefont setfont " << k.textLeft << ' '
       << k.textBase << " moveto (OUVERT 24H) show\n";
    if (clip)
        ps << "grestore gsave newpath " << k.cx - k.r << ' ' << k.cy - k.r / 4 << ' ' << k.r * 2 << ' ' << k.r / 2
           << " rectclip 0.5 0 0.5 setrgbcolor newpath " << k.cx << ' ' << k.cy << ' ' << k.r
           << " 0 360 arc closepath fill grestore\n";
    ps << "showpage\n%%EOF\n";
    return ps.str();
}

// The same sign in SVG, for cairo (rsvg-convert), in millimetres.
std::string SvgSign(const SignSize& s, bool clip)
{
    std::ostringstream svg;
    svg.setf(std::ios::fixed);
    svg.precision(2);
    // The drawing in points, y down.
    const double w = s.width, h = s.height, u = std::min(w, h) / 10.0;
    const auto y = [h](double up) { return h - up; };
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << w / 72 * 25.4 << "mm' height='" << h / 72 * 25.4
        << "mm' viewBox='0 0 " << w << ' ' << h << "'>\n";
    svg << "<rect x='" << u * 0.3 << "' y='" << u * 0.3 << "' width='" << w - u * 0.6 << "' height='" << h - u * 0.6
        << "' fill='none' stroke='#000080' stroke-width='" << u * 0.1 << "'/>\n";
    const auto circle = [&](double cx, double cy, double r, bool back) {
        std::ostringstream d;
        d.setf(std::ios::fixed);
        d.precision(2);
        d << 'M' << cx + r << ',' << cy << " A" << r << ',' << r << " 0 1 " << (back ? 0 : 1) << ' ' << cx - r << ','
          << cy << " A" << r << ',' << r << " 0 1 " << (back ? 0 : 1) << ' ' << cx + r << ',' << cy << 'Z';
        return d.str();
    };
    svg << "<path fill-rule='evenodd' fill='#990000' d='" << circle(u * 2, y(u * 2), u * 1.2, false) << ' '
        << circle(u * 2, y(u * 2), u * 0.6, false) << "'/>\n";
    svg << "<path fill-rule='nonzero' fill='#004d00' d='" << circle(w - u * 2, y(u * 2), u * 1.2, false) << ' '
        << circle(w - u * 2, y(u * 2), u * 0.6, true) << "'/>\n";
    svg << "<line x1='" << u * 4 << "' y1='" << y(u) << "' x2='" << w - u * 4 << "' y2='" << y(u)
        << "' stroke='black' stroke-width='" << u * 0.15 << "' stroke-dasharray='" << u * 0.5 << ' ' << u * 0.3
        << "'/>\n";
    svg << "<line x1='" << u * 4 << "' y1='" << y(h - u * 1.5) << "' x2='" << w - u * 4 << "' y2='" << y(h - u * 1.5)
        << "' stroke='#333333' stroke-width='" << u * 0.3 << "' stroke-linecap='round'/>\n";
    const Clip k = ClipOf(s);
    if (clip)
        svg << "<clipPath id='t'><rect x='" << k.textLeft << "' y='" << y(k.textBase + k.textSize * 0.35) << "' width='"
            << w - k.textLeft * 2 << "' height='" << k.textSize * 1.35 << "'/></clipPath>\n"
            << "<clipPath id='d'><rect x='" << k.cx - k.r << "' y='" << y(k.cy + k.r / 4) << "' width='" << k.r * 2
            << "' height='" << k.r / 2 << "'/></clipPath>\n<circle clip-path='url(#d)' fill='#800080' cx='" << k.cx
            << "' cy='" << y(k.cy) << "' r='" << k.r << "'/>\n";
    svg << "<text " << (clip ? "clip-path='url(#t)' " : "") << "x='" << k.textLeft << "' y='" << y(k.textBase)
        << "' font-family='Liberation Sans' font-weight='bold' font-size='" << k.textSize
        << "' fill='#000066'>OUVERT 24H</text>\n";
    svg << "</svg>\n";
    return svg.str();
}

// ezdxf writes the sign's entities in the unit given and, beside the DXF file, the PostScript of
// its own flattening of them on a page of the drawing's size: hatches filled by the even-odd
// rule, everything else stroked a pixel wide.
std::string EzdxfSign(double width, double height, const char* unit, int unitCode)
{
    std::ostringstream py;
    py << "import ezdxf, sys\nfrom ezdxf import path as ezpath\n"
       << "W, H = " << width << ", " << height << "\n"
       << "doc = ezdxf.new('R2010', units=" << unitCode << ")\n"
       << "doc.header['$INSUNITS'] = " << unitCode << "\n"
       << "msp = doc.modelspace()\nu = min(W, H) / 10.0\n"
       << "msp.add_lwpolyline([(u*0.3, u*0.3), (W-u*0.3, u*0.3), (W-u*0.3, H-u*0.3), (u*0.3, H-u*0.3)], close=True)\n"
       << "msp.add_circle((u*2, u*2), u*1.2, dxfattribs={'color': 1})\n"
       << "msp.add_arc((W-u*2, u*2), u*1.2, 0, 270, dxfattribs={'color': 5})\n"
       << "msp.add_ellipse((W/2, H/2), major_axis=(u*2, u*0.5), ratio=0.4)\n"
       << "msp.add_ellipse((W/2, H/2 + u*1.5), major_axis=(0, u), ratio=0.5, start_param=0.3, end_param=4.0)\n"
       << "msp.add_lwpolyline([(u*4, u), (u*5, u*2, 0.5), (u*6, u), (u*7, u*2)], format='xyb')\n"
       << "msp.add_open_spline([(u*4, H-u*3), (u*5, H-u), (u*6, H-u*3), (u*7, H-u), (u*8, H-u*3)], degree=3)\n"
       << "msp.add_spline(fit_points=[(W-u*8, H-u*3), (W-u*7, H-u), (W-u*6, H-u*2.5), (W-u*5, H-u*1.2)])\n"
       << "msp.add_line((u*0.6, H/2), (W-u*0.6, H/2 - u*0.2))\n"
       << "h = msp.add_hatch(color=3)\n"
       << "h.paths.add_polyline_path([(W-u*4, u*0.6), (W-u*2.8, u*0.6), (W-u*2.8, u*1.8), (W-u*4, u*1.8)], is_closed=True, flags=1)\n"
       << "e = h.paths.add_edge_path(flags=16)\ne.add_arc((W-u*3.4, u*1.2), u*0.3, 0, 360)\n"
       << "doc.saveas(sys.argv[1])\n"
       << "k = 72.0 / " << (std::string(unit) == "mm" ? 25.4 : 1.0) << "\n"
       << "out = open(sys.argv[2], 'w')\n"
       << "out.write('%%!PS-Adobe-3.0\\n<< /PageSize [%.2f %.2f] >> setpagedevice 0 setlinewidth\\n' % (W*k, H*k))\n"
       << "def emit(p):\n"
       << "    for sub in p.sub_paths() if hasattr(p, 'sub_paths') else [p]:\n"
       << "        pts = list(sub.flattening(u / 2000.0))\n"
       << "        if not pts: continue\n"
       << "        out.write('%.3f %.3f moveto\\n' % (pts[0].x*k, pts[0].y*k))\n"
       << "        for q in pts[1:]: out.write('%.3f %.3f lineto\\n' % (q.x*k, q.y*k))\n"
       << "for e in msp:\n"
       << "    out.write('newpath\\n')\n"
       << "    if e.dxftype() == 'HATCH':\n"
       << "        for p in ezpath.from_hatch(e): emit(p); out.write('closepath\\n')\n"
       << "        out.write('eofill\\n')\n"
       << "    else:\n"
       << "        emit(e.construction_tool() if e.dxftype() == 'SPLINE' else ezpath.make_path(e))\n"
       << "        out.write('stroke\\n')\n"
       << "out.write('showpage\\n')\n";
    return py.str();
}

std::vector<CorpusFile> CorpusFiles(const fs::path& folder, const std::function<std::string(const std::string&, const std::string&)>& write)
{
    std::vector<CorpusFile> corpus;
    const std::string gs = "gs -q -dSAFER -dBATCH -dNOPAUSE ";
    const auto at = [&](const std::string& name) { return "'" + (folder / name).string() + "'"; };
    for (const SignSize* s : {&Banner, &Sign48, &A4})
        for (bool clip : {false, true}) {
            if (clip && s == &Sign48)
                continue;
            const std::string base = std::string(s->name) + (clip ? "-clip" : "");
            const std::string psSource = write(base + "-source.ps", PostScriptSign(*s, clip, false));
            const std::string epsSource = write(base + "-source.eps", PostScriptSign(*s, clip, true));
            corpus.push_back({"à la main", base + "-source.eps", Kind::Eps, s->dpi, "true", base + "-source.eps"});
            corpus.push_back({"à la main", base + "-source.ps", Kind::Ps, s->dpi, "true", base + "-source.ps"});
            corpus.push_back({"gs eps2write", base + "-gs.eps", Kind::Eps, s->dpi,
                              gs + "-dEPSCrop -sDEVICE=eps2write -sOutputFile=" + at(base + "-gs.eps") + " '" + epsSource + "'",
                              base + "-gs.eps"});
            corpus.push_back({"gs ps2write", base + "-gs.ps", Kind::Ps, s->dpi,
                              gs + "-sDEVICE=ps2write -sOutputFile=" + at(base + "-gs.ps") + " '" + psSource + "'",
                              base + "-gs.ps"});
            corpus.push_back({"gs pdfwrite", base + "-gs.pdf", Kind::Pdf, s->dpi,
                              gs + "-sDEVICE=pdfwrite -sOutputFile=" + at(base + "-gs.pdf") + " '" + psSource + "'",
                              base + "-gs.pdf"});
            const std::string svg = write(base + ".svg", SvgSign(*s, clip));
            for (const char* format : {"eps", "ps", "pdf"}) {
                const std::string name = base + "-cairo." + format;
                corpus.push_back({std::string("cairo ") + format, name,
                                  format == std::string("eps")  ? Kind::Eps
                                  : format == std::string("ps") ? Kind::Ps
                                                                : Kind::Pdf,
                                  s->dpi, std::string("rsvg-convert -f ") + format + " -o " + at(name) + " '" + svg + "'",
                                  name});
            }
        }
    struct DxfSize {
        const char* name;
        double width, height;
        const char* unit;
        int code, dpi;
    };
    for (const DxfSize& d : {DxfSize{"banderole", 1200, 300, "mm", 4, 25}, DxfSize{"panneau", 48, 24, "in", 1, 25},
                             DxfSize{"a4", 210, 297, "mm", 4, 100}}) {
        const std::string name = std::string(d.name) + "-ezdxf.dxf";
        const std::string script = write(std::string(d.name) + "-ezdxf.py", EzdxfSign(d.width, d.height, d.unit, d.code));
        corpus.push_back({"ezdxf", name, Kind::Dxf, d.dpi,
                          "/usr/bin/python3 '" + script + "' " + at(name) + ' ' + at(name + ".ps"), name + ".ps"});
    }
    return corpus;
}

// Every file of the corpus comes in as its producer draws it, or the table below says which did
// not and why; the measure of each is printed.
TEST_F(ForeignCorpus, EveryFileComesInAsItsProducerDrawsIt)
{
    const std::vector<CorpusFile> corpus =
        CorpusFiles(folder.Path(), [this](const std::string& name, const std::string& bytes) { return folder.Write(name, bytes); });
    MeasureCorpus(corpus);
}

// Pictures written by GraphicsMagick and netpbm from one picture of six colours through the
// picture import command: each arrives with its size and every pixel.
TEST_F(ForeignCorpus, EveryPictureComesInWithItsPixels)
{
    constexpr int Width = 60, Height = 40;
    const auto colour = [](int x, int y) {
        static const uint8_t colours[6][3] = {{255, 0, 0}, {0, 0, 255}, {0, 128, 0},
                                              {255, 255, 0}, {0, 0, 0}, {255, 255, 255}};
        return colours[(x / 20) + 3 * (y / 20)];
    };
    std::string ppm = "P6\n" + std::to_string(Width) + " " + std::to_string(Height) + "\n255\n";
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            ppm.append(reinterpret_cast<const char*>(colour(x, y)), 3);
    const std::string source = folder.Write("source.ppm", ppm);
    const auto at = [&](const std::string& name) { return "'" + (folder.Path() / name).string() + "'"; };
    struct Picture {
        const char* producer;
        std::string file, make;
    };
    const std::vector<Picture> pictures = {
        {"gm", "gm.png", "gm convert '" + source + "' " + at("gm.png")},
        {"gm", "gm.bmp", "gm convert '" + source + "' " + at("gm.bmp")},
        {"gm", "gm.tif", "gm convert '" + source + "' " + at("gm.tif")},
        {"gm", "gm.gif", "gm convert '" + source + "' " + at("gm.gif")},
        {"gm", "gm.pcx", "gm convert '" + source + "' " + at("gm.pcx")},
        {"gm", "gm.tga", "gm convert '" + source + "' " + at("gm.tga")},
        {"gm", "gm.ras", "gm convert '" + source + "' " + at("gm.ras")},
        {"netpbm", "netpbm.png", "(pnmtopng '" + source + "' > " + at("netpbm.png") + ")"},
        {"netpbm", "netpbm.bmp", "(ppmtobmp '" + source + "' > " + at("netpbm.bmp") + ")"},
        {"netpbm", "netpbm.pcx", "(ppmtopcx '" + source + "' > " + at("netpbm.pcx") + ")"},
        {"netpbm", "netpbm.tif", "(pnmtotiff '" + source + "' > " + at("netpbm.tif") + ")"},
        // Targa as run lengths: of a colour map, and of true colour; and without them.
        {"netpbm", "netpbm-rle-palette.tga", "(pamtotga '" + source + "' > " + at("netpbm-rle-palette.tga") + ")"},
        {"netpbm", "netpbm-rle.tga", "(pamtotga -rgb '" + source + "' > " + at("netpbm-rle.tga") + ")"},
        {"netpbm", "netpbm.tga", "(pamtotga -rgb -norle '" + source + "' > " + at("netpbm.tga") + ")"},
    };
    int passed = 0;
    std::ostringstream table;
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.file);
        ASSERT_TRUE(er::RunQuietly(p.make, folder.Path() / "make.log")) << p.make;
        doc.elements.clear();
        plat::ui::ScriptedResponder responder;
        FileChoice chooser((folder.Path() / p.file).string());
        view.Handle(PictureImportCommand);
        std::string said;
        for (const std::string& text : responder.Texts())
            said += text;
        long wrong = -1;
        if (!doc.elements.empty() && doc.elements.back()->IsBitmap()) {
            const plat::imaging::Bitmap& bitmap = static_cast<EBitmap*>(doc.elements.back().get())->m_imageData->bitmap;
            if (bitmap.width == Width && bitmap.height == Height) {
                wrong = 0;
                for (int y = 0; y < Height; ++y)
                    for (int x = 0; x < Width; ++x) {
                        const uint8_t* c = colour(x, y);
                        wrong += bitmap.GetPixelColor(x, y) != plat::gdi::MakeColor(c[0], c[1], c[2]);
                    }
            }
        }
        const bool ok = wrong == 0;
        passed += ok;
        char line[300];
        std::snprintf(line, sizeof line, "%-8s %-24s %s  %s\n", p.producer, p.file.c_str(),
                      wrong < 0 ? "not read" : ok ? "ok" : "pixels differ", said.c_str());
        table << line;
        EXPECT_TRUE(ok) << line;
        doc.elements.clear();
    }
    std::printf("%s%d of %zu pictures come in with their pixels\n", table.str().c_str(), passed, pictures.size());
}

// A five-pointed star drawn as one outline crossing itself and filled by the non-zero rule, as
// each producer writes it: its middle, a third of its ink, is filled as Ghostscript draws it
// (the even-odd fill of a path would leave it empty).
TEST_F(ForeignCorpus, AStarFilledByTheNonZeroRuleComesInWithItsMiddle)
{
    const char* const star = "/star { newpath 150 290 moveto 1 1 4 { 144 mul 90 add dup cos 140 mul 150 add exch sin "
                             "140 mul 150 add lineto } for closepath } def\n0.7 0.1 0.1 setrgbcolor star fill\nshowpage\n%%EOF\n";
    const std::string eps = folder.Write("etoile.eps", std::string("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 300 300\n"
                                                                   "%%EndComments\n") + star);
    const std::string ps = folder.Write("etoile.ps", std::string("%!PS-Adobe-3.0\n%%BoundingBox: 0 0 300 300\n%%Pages: 1\n"
                                                                 "%%EndComments\n<< /PageSize [300 300] >> setpagedevice\n") +
                                                         star);
    const std::string svg = folder.Write(
        "etoile.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='300pt' height='300pt' viewBox='0 0 300 300'>"
                      "<path fill-rule='nonzero' fill='#b31a1a' d='M150 10 L232.3 263.3 L16.9 106.7 L283.1 106.7 "
                      "L67.7 263.3 Z'/></svg>\n");
    const std::string gs = "gs -q -dSAFER -dBATCH -dNOPAUSE ";
    const auto at = [&](const std::string& name) { return "'" + (folder.Path() / name).string() + "'"; };
    std::vector<CorpusFile> corpus = {
        {"à la main", "etoile.eps", Kind::Eps, 300, "true", "etoile.eps"},
        {"à la main", "etoile.ps", Kind::Ps, 300, "true", "etoile.ps"},
        {"gs eps2write", "etoile-gs.eps", Kind::Eps, 300,
         gs + "-dEPSCrop -sDEVICE=eps2write -sOutputFile=" + at("etoile-gs.eps") + " '" + eps + "'", "etoile-gs.eps"},
        {"gs ps2write", "etoile-gs.ps", Kind::Ps, 300, gs + "-sDEVICE=ps2write -sOutputFile=" + at("etoile-gs.ps") + " '" + ps + "'",
         "etoile-gs.ps"},
        {"gs pdfwrite", "etoile-gs.pdf", Kind::Pdf, 300,
         gs + "-sDEVICE=pdfwrite -sOutputFile=" + at("etoile-gs.pdf") + " '" + ps + "'", "etoile-gs.pdf"},
        // pstoedit's metafile: the star as one polygon after SetPolyFillMode(WINDING), read
        // 96 / 81.28 times its size by its header (see the held-out corpus).
        {"pstoedit emf", "etoile-pstoedit.emf", Kind::Metafile, 300,
         "pstoedit -q -f emf '" + eps + "' " + at("etoile-pstoedit.emf"), "etoile.eps", 96 / 81.28},
    };
    // Inkscape's metafiles, kept under tests/ (see their script): the star as one path (EMF) and
    // as one polygon (WMF) after setting the winding fill, measured against Inkscape's PDF.
    const fs::path kept = fs::path(CALQUERIX_FIXTURES_DIR) / "corpus";
    for (const char* name : {"etoile.inkscape.emf", "etoile.inkscape.wmf"})
        corpus.push_back({"inkscape", name, Kind::Metafile, 300,
                          "cp '" + (kept / name).string() + "' '" + (kept / "etoile.inkscape.pdf").string() + "' '" +
                              folder.Path().string() + "'",
                          "etoile.inkscape.pdf"});
    for (const char* format : {"eps", "ps", "pdf"}) {
        const std::string name = std::string("etoile-cairo.") + format;
        corpus.push_back({std::string("cairo ") + format, name,
                          format == std::string("eps") ? Kind::Eps : format == std::string("ps") ? Kind::Ps : Kind::Pdf, 300,
                          std::string("rsvg-convert -f ") + format + " -o " + at(name) + " '" + svg + "'", name});
    }
    MeasureCorpus(corpus);
}

} // namespace
