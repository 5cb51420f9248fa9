// A second corpus of foreign files, of drawings the import was not built on: logos with holes,
// lettering in several of Debian's fonts, upright and turned, curves, hairlines, files of
// several pages, boxes away from the origin and crop boxes, charts, and DXF files holding every
// entity kind ezdxf writes in every version it writes. Each is written at test time by the
// program that writes such files (Ghostscript, cairo through rsvg-convert, gnuplot, pstoedit,
// ezdxf, GraphicsMagick, netpbm), or, for LibreOffice Draw and Inkscape, kept under
// tests/fixtures/corpus/ with the script that made them. Measured as the first corpus is: the
// program's PNG export of what came in laid over Ghostscript's rendering of the producer's
// drawing (for DXF, of the PostScript made from ezdxf's own reading of the file; for a metafile,
// of the drawing its producer converted).

#include "view/ForeignCorpusFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using foreign_corpus::CorpusFile;
using foreign_corpus::ForeignCorpus;
using foreign_corpus::Kind;

// ---- The drawings ------------------------------------------------------------------------------

// A logo on a box away from the origin: a badge with two holes filled by the even-odd rule, a
// five-pointed star filled by the non-zero rule (its middle filled) and another by the even-odd
// rule (its middle empty), a blob of curves, a spiral of hairlines and a ring of curves with its
// hole turning back.
const char* LogoPostScript = R"(%!PS-Adobe-3.0 EPSF-3.0
%%BoundingBox: -90 -60 410 340
%%EndComments
/star { /r exch def /y exch def /x exch def newpath
  x y r add moveto
  1 1 4 { 144 mul 90 add dup cos r mul x add exch sin r mul y add lineto } for closepath } def
0.1 0.2 0.6 setrgbcolor
newpath -70 -40 moveto 130 -40 lineto 130 120 lineto 100 150 -40 150 -70 120 curveto closepath
-20 30 moveto 10 30 lineto 10 100 lineto -20 100 lineto closepath
90 70 moveto 60 70 30 0 360 arc closepath eofill
0.7 0.1 0.1 setrgbcolor 250 250 70 star fill
0 0.5 0.2 setrgbcolor 250 60 70 star eofill
0.5 0.3 0 setrgbcolor newpath -60 200 moveto -60 320 100 320 60 250 curveto 40 200 0 300 -60 200 curveto closepath fill
0 0 0 setrgbcolor 0.3 setlinewidth newpath 170 160 moveto
0 1 40 { dup 40 mul exch 1.5 mul 5 add exch 2 copy cos mul 170 add 3 1 roll sin mul 160 add lineto } for stroke
0.3 0 0.3 setrgbcolor newpath 360 170 30 0 360 arc closepath 375 170 moveto 360 170 15 360 0 arcn closepath fill
showpage
%%EOF
)";

// Lettering on a landscape A4 page, in five of Debian's font families, upright, turned a
// quarter and a twelfth of a turn, and outlined.
const char* LetteringPostScript = R"(%!PS-Adobe-3.0
%%BoundingBox: 0 0 842 595
%%Pages: 1
%%EndComments
<< /PageSize [842 595] >> setpagedevice
/F { findfont exch scalefont setfont } def
0 0 0 setrgbcolor
60 /NimbusSans-Bold F 40 480 moveto (Boulangerie) show
44 /NimbusRoman-Italic F 40 400 moveto (Fleuriste & Co) show
48 /URWGothic-Demi F 40 320 moveto (GARAGE 24) show
40 /DejaVuSerif F 40 240 moveto (Pharmacie) show
0.6 0 0 setrgbcolor 36 /LiberationSans-Bold F 40 160 moveto (SOLDES -50%) show
0 0 0.5 setrgbcolor gsave 790 60 translate 90 rotate 40 /TeXGyreHeros-Regular F 0 0 moveto (Ouvert) show grestore
gsave 480 120 translate 30 rotate 44 /NimbusSans-Regular F 0 0 moveto (Traiteur) show grestore
0 0 0 setrgbcolor 2 setlinewidth 64 /NimbusSans-Bold F newpath 420 400 moveto (BOX) true charpath stroke
showpage
%%EOF
)";

// Three pages of three sizes, each with its own drawing.
const char* PagesPostScript = R"(%!PS-Adobe-3.0
%%Pages: 3
%%EndComments
%%Page: 1 1
<< /PageSize [400 300] >> setpagedevice
0 0 0.6 setrgbcolor newpath 20 20 360 260 rectstroke newpath 200 150 100 0 360 arc closepath 250 150 moveto 200 150 50 0 360 arc closepath eofill
showpage
%%Page: 2 2
<< /PageSize [300 300] >> setpagedevice
0.6 0 0 setrgbcolor newpath 30 30 moveto 270 30 lineto 150 270 lineto closepath fill
/NimbusSans-Bold findfont 30 scalefont setfont 1 1 1 setrgbcolor 110 80 moveto (OK) show
showpage
%%Page: 3 3
<< /PageSize [500 200] >> setpagedevice
0 0 0 setrgbcolor newpath 10 10 480 180 rectstroke
0 0.4 0 setrgbcolor 8 setlinewidth 1 setlinejoin newpath 30 30 moveto 130 170 lineto 230 30 lineto 330 170 lineto 430 30 lineto stroke
showpage
%%EOF
)";

// A page whose crop box keeps a part of what is drawn on it: the frame and the disc are inside,
// the bars outside are cut off.
const char* CroppedPostScript = R"(%!PS-Adobe-3.0
%%Pages: 1
%%EndComments
<< /PageSize [595 842] >> setpagedevice
[ /CropBox [100 200 500 600] /PAGES pdfmark
0 0 0 setrgbcolor 4 setlinewidth newpath 120 220 360 360 rectstroke
0.2 0.2 0.7 setrgbcolor newpath 300 400 120 0 360 arc fill
0.7 0 0 setrgbcolor newpath 10 10 575 100 rectfill 10 700 575 100 rectfill
showpage
%%EOF
)";

// The logo, the lettering and some curves in SVG, for cairo, on a banner of 800 by 250 mm:
// compound paths with holes filled by the even-odd rule, a hairline, texts in four families,
// one turned.
const char* BannerSvg = R"(<svg xmlns='http://www.w3.org/2000/svg' width='800mm' height='250mm' viewBox='0 0 800 250'>
<path fill='#1a3380' fill-rule='evenodd' d='M20,20 H180 V230 H20 Z M50,50 H150 V110 H50 Z M50,140 H150 V200 H50 Z'/>
<path fill='#b31a1a' d='M260,30 C330,30 330,120 260,120 C190,120 190,210 260,210 C300,210 320,190 330,170 L310,160 C300,180 285,190 260,190 C215,190 215,140 260,140 C350,140 350,10 260,10 Z'/>
<path fill='none' stroke='black' stroke-width='0.4' d='M360,20 Q420,120 360,230 Q480,120 360,20'/>
<text x='420' y='80' font-family='DejaVu Serif' font-size='48' fill='#000000'>Café</text>
<text x='420' y='150' font-family='Liberation Serif' font-style='italic' font-size='48' fill='#004000'>Épicerie</text>
<text x='420' y='220' font-family='TeX Gyre Adventor' font-weight='bold' font-size='44' fill='#400040'>BAR 12</text>
<text transform='translate(770,230) rotate(-90)' font-family='Liberation Sans' font-size='30'>Ouvert</text>
</svg>
)";

// A sign of A4 in SVG: a ring, a gear-like outline of arcs with a hole, dashes, and lettering
// with counters.
const char* SheetSvg = R"(<svg xmlns='http://www.w3.org/2000/svg' width='210mm' height='297mm' viewBox='0 0 210 297'>
<circle cx='105' cy='70' r='50' fill='none' stroke='#800000' stroke-width='12'/>
<path fill='#003366' fill-rule='evenodd' d='M40,150 A65,30 0 1 0 170,150 A65,30 0 1 0 40,150 Z M80,150 A25,12 0 1 1 130,150 A25,12 0 1 1 80,150 Z'/>
<line x1='20' y1='200' x2='190' y2='200' stroke='black' stroke-width='2' stroke-dasharray='8 4'/>
<text x='15' y='250' font-family='Liberation Sans' font-weight='bold' font-size='24'>BOAT APÉRO</text>
<text x='15' y='285' font-family='DejaVu Sans' font-size='12' fill='#333333'>quai 8 - 06 12 34 56 78</text>
</svg>
)";

// Charts by gnuplot: lines, a filled curve, boxes and a key, on the terminal named.
std::string GnuplotChart(const std::string& terminal, const std::string& output, bool twoPages)
{
    std::string script = "set terminal " + terminal + "\nset output '" + output + "'\n" +
                         "set title 'Ventes 2026'\nset key top left\nset xrange [0:10]\nset yrange [-1.5:3]\n"
                         "set style fill solid 0.8\nset boxwidth 0.6\n"
                         "plot '-' with boxes title 'mois', sin(x) with lines lw 3 title 'sin', "
                         "cos(x)/2 with filledcurves y1=-1.5 title 'cos'\n"
                         "1 1.2\n2 2.1\n3 0.7\n4 2.6\n5 1.9\n6 0.4\n7 1.1\n8 2.2\n9 1.6\ne\n";
    if (twoPages)
        script += "set title 'Stock'\nset yrange [0:100]\nplot x**2 with linespoints pt 7 title 'stock'\n";
    return script;
}

// An ezdxf drawing in the version given holding every entity kind that version has: lines,
// circles, arcs, polylines with bulges, texts in two styles and two heights, turned, blocks
// inserted scaled, turned, mirrored and nested, one with a visible and an invisible attribute,
// layers of their own colours, a text whose font
// (Arial) is not installed here; from 2000 on also
// light polylines with bulges, ellipses and elliptic arcs, splines through fit points and of
// control points, multi-line texts, solid and pattern hatches with holes.
std::string EzdxfEverything(const char* version)
{
    std::string py = std::string("import ezdxf, sys\nV = '") + version + "'\n";
    py += R"(doc = ezdxf.new(V)
doc.header['$INSUNITS'] = 4
doc.header['$MEASUREMENT'] = 1
doc.layers.new('ROUGE', dxfattribs={'color': 1})
doc.layers.new('BLEU', dxfattribs={'color': 5})
doc.layers.new('VERT', dxfattribs={'color': 3})
doc.styles.new('LIB', dxfattribs={'font': 'LiberationSans-Regular.ttf'})
doc.styles.new('SERIF', dxfattribs={'font': 'DejaVuSerif.ttf'})
doc.styles.new('ARIAL', dxfattribs={'font': 'arial.ttf'})
msp = doc.modelspace()
new = V != 'R12'
msp.add_line((0, 0), (400, 0))
msp.add_line((400, 0), (400, 250), dxfattribs={'layer': 'BLEU'})
msp.add_line((400, 250), (0, 250), dxfattribs={'layer': 'BLEU'})
msp.add_line((0, 250), (0, 0))
msp.add_circle((40, 40), 25, dxfattribs={'layer': 'ROUGE'})
msp.add_arc((110, 40), 25, 30, 300, dxfattribs={'color': 6})
msp.add_polyline2d([(160, 20), (200, 20), (200, 60), (160, 60)], close=True, format='xy')
p = msp.add_polyline2d([(220, 20, 0, 0, 0.6), (270, 20, 0, 0, -0.4), (300, 60)], format='xyseb')
msp.add_text('Plan A-12', dxfattribs={'style': 'LIB', 'height': 12, 'insert': (20, 220), 'layer': 'VERT'})
msp.add_text('Atelier', dxfattribs={'style': 'SERIF', 'height': 8, 'insert': (250, 200), 'rotation': 15})
msp.add_text('Sortie', dxfattribs={'style': 'ARIAL', 'height': 9, 'insert': (250, 170)})
b = doc.blocks.new('VIS')
b.add_circle((0, 0), 6)
b.add_line((-6, 0), (6, 0))
b.add_line((0, -6), (0, 6))
c = doc.blocks.new('PLAQUE')
c.add_polyline2d([(0, 0), (30, 0), (30, 12), (0, 12)], close=True, format='xy')
c.add_blockref('VIS', (4, 6))
c.add_blockref('VIS', (26, 6), dxfattribs={'xscale': 0.5, 'yscale': 0.5})
msp.add_blockref('PLAQUE', (20, 90))
msp.add_blockref('PLAQUE', (80, 90), dxfattribs={'rotation': 30, 'xscale': 1.5, 'yscale': 1.5})
msp.add_blockref('PLAQUE', (190, 90), dxfattribs={'xscale': -1})
numbered = msp.add_blockref('PLAQUE', (120, 60))
numbered.add_attrib('NUM', 'B-7', (122, 50), dxfattribs={'height': 5, 'style': 'LIB'})
numbered.add_attrib('CACHE', 'invisible', (122, 40), dxfattribs={'height': 5, 'flags': 1})
if new:
    msp.add_lwpolyline([(220, 100, 0.5), (260, 100, -1), (300, 100, 0), (300, 140), (220, 140)], format='xyb', close=True)
    msp.add_ellipse((340, 40), major_axis=(40, 10), ratio=0.5)
    msp.add_ellipse((340, 110), major_axis=(0, 30), ratio=0.4, start_param=0.5, end_param=4.5)
    msp.add_spline(fit_points=[(20, 150), (50, 190), (90, 160), (130, 195), (160, 150)])
    s = msp.add_open_spline([(170, 150), (190, 195), (220, 150), (240, 195), (260, 150), (280, 180)], degree=3)
    msp.add_rational_spline([(290, 150), (310, 195), (340, 195), (360, 150)], [1, 3, 3, 1], degree=3)
    msp.add_mtext('Entree\\PSortie de secours\\P{\\fArial|b1;Niveau 2}', dxfattribs={'style': 'LIB', 'char_height': 7, 'insert': (120, 240), 'attachment_point': 1})
    msp.add_mtext('Zone B', dxfattribs={'style': 'LIB', 'char_height': 10, 'insert': (330, 230), 'attachment_point': 5, 'rotation': -10})
    h = msp.add_hatch(color=2)
    h.paths.add_polyline_path([(320, 160), (390, 160), (390, 200), (320, 200)], is_closed=True, flags=1)
    e = h.paths.add_edge_path(flags=16)
    e.add_arc((340, 180), 10, 0, 360)
    e2 = h.paths.add_edge_path(flags=16)
    e2.add_ellipse((370, 180), major_axis=(12, 0), ratio=0.5, start_angle=0, end_angle=360)
    h2 = msp.add_hatch(color=4)
    h2.set_pattern_fill('ANSI31', scale=0.5)
    h2.paths.add_polyline_path([(20, 60), (60, 60), (60, 80, 0.5), (20, 80)], is_closed=True)
else:
    msp.add_solid([(320, 160), (390, 160), (320, 200), (390, 200)], dxfattribs={'color': 2})
doc.saveas(sys.argv[1])
)";
    return py;
}

// Any DXF file as ezdxf reads it, written as PostScript on a page that holds it: the entities
// (those of blocks through ezdxf's own placement of their copies) flattened by ezdxf and drawn
// a pixel wide, solid hatches and solids filled, texts set by Ghostscript in the font their
// style names (Liberation Sans for Arial and where the font is not installed) with their
// height that of an H, multi-line texts a line at each paragraph, placed by their attachment
// point.
const char* DxfToPostScript = R"(import ezdxf, sys, math
from ezdxf import path as ezpath
doc = ezdxf.readfile(sys.argv[1])
inch = {1: 1.0, 2: 12.0, 4: 1 / 25.4, 5: 1 / 2.54, 6: 1000 / 25.4}.get(doc.header.get('$INSUNITS', 0), 1.0)
k = 72.0 * inch
ops, xs, ys = [], [], []
installed = {'arial': 'LiberationSans', 'liberationsans-regular': 'LiberationSans', 'liberationsans-bold': 'LiberationSans-Bold',
             'liberationserif-regular': 'LiberationSerif', 'dejavusans': 'DejaVuSans', 'dejavuserif': 'DejaVuSerif'}
styles = {s.dxf.name.lower(): s.dxf.font for s in doc.styles}
def font(style):
    f = styles.get((style or 'standard').lower(), '').lower()
    return installed.get(f.rsplit('.', 1)[0], 'LiberationSans')
def P(x, y):
    xs.append(x * k); ys.append(y * k)
    return '%.3f %.3f' % (x * k, y * k)
def lines(p, tol):
    for sub in p.sub_paths() if hasattr(p, 'sub_paths') else [p]:
        pts = list(sub.flattening(tol))
        if pts:
            ops.append(P(pts[0].x, pts[0].y) + ' moveto')
            ops.extend(P(q.x, q.y) + ' lineto' for q in pts[1:])
def ps_string(s):
    b = s.encode('latin-1', 'replace')
    return '(' + ''.join(chr(c) if 32 <= c < 127 and chr(c) not in '()\\' else '\\%03o' % c for c in b) + ')'
def text(s, style, x, y, h, rotation, align, width=1.0):
    P(x, y); P(x + h * len(s), y + h * 2); P(x - h * len(s), y - h * 2)
    ops.append('%s /%s %.4f %.4f %.4f %.4f %.3f %.3f DT' % (ps_string(s), font(style), h * k, rotation, x * k, y * k, align, width))
def entity(e, tol):
    t = e.dxftype()
    if t == 'INSERT':
        for v in e.virtual_entities():
            entity(v, tol)
        for a in e.attribs:
            if not a.is_invisible:
                entity(a, tol)
    elif t == 'HATCH':
        ops.append('newpath')
        for p in ezpath.from_hatch(e):
            lines(p, tol); ops.append('closepath')
        ops.append('eofill' if e.dxf.solid_fill else 'stroke')
    elif t in ('SOLID', 'TRACE'):
        v = [e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx3, e.dxf.vtx2]
        ops.append('newpath ' + P(v[0].x, v[0].y) + ' moveto ' + ' '.join(P(q.x, q.y) + ' lineto' for q in v[1:]) + ' closepath fill')
    elif t in ('TEXT', 'ATTRIB'):
        halign = e.dxf.get('halign', 0)
        at = e.dxf.align_point if halign in (1, 2) and e.dxf.hasattr('align_point') else e.dxf.insert
        text(e.dxf.text, e.dxf.get('style'), at.x, at.y, e.dxf.height, e.dxf.get('rotation', 0), {1: 1, 2: 2}.get(halign, 0), e.dxf.get('width', 1))
    elif t == 'MTEXT':
        h = e.dxf.char_height
        rows = e.plain_text(split=True)
        pitch = h * 5 / 3 * e.dxf.get('line_spacing_factor', 1)
        a = e.dxf.get('attachment_point', 1)
        row, col = (a - 1) // 3, (a - 1) % 3
        block = h + pitch * (len(rows) - 1)
        first = -h if row == 0 else (block / 2 - h if row == 1 else block - h)
        r = e.get_rotation()
        c, s = math.cos(math.radians(r)), math.sin(math.radians(r))
        for i, words in enumerate(rows):
            dy = first - pitch * i
            x, y = e.dxf.insert.x - s * dy, e.dxf.insert.y + c * dy
            text(words, e.dxf.get('style'), x, y, h, r, col)
    else:
        try:
            p = e.construction_tool() if t == 'SPLINE' else ezpath.make_path(e)
        except (TypeError, AttributeError, ezdxf.DXFError):
            return
        ops.append('newpath'); lines(p, tol); ops.append('stroke')
msp = doc.modelspace()
tol = 0.0005 / inch
for e in msp:
    entity(e, tol)
m = 20.0
out = open(sys.argv[2], 'w')
out.write('%%!PS-Adobe-3.0\n<< /PageSize [%.2f %.2f] >> setpagedevice\n' % (max(xs) - min(xs) + 2 * m, max(ys) - min(ys) + 2 * m))
out.write('%.3f %.3f translate 0 setlinewidth 1 setlinejoin\n' % (m - min(xs), m - min(ys)))
out.write('''/DT { /wf exch def /al exch def /ty exch def /tx exch def /rot exch def /th exch def /fn exch def /str exch def
 gsave tx ty translate fn findfont 1000 scalefont setfont
 newpath 0 0 moveto (H) true charpath flattenpath pathbbox /u exch def pop /l exch def pop
 /S th 1000 mul u l sub div def rot rotate
 fn findfont dup length dict begin { 1 index /FID ne { def } { pop pop } ifelse } forall
 /Encoding ISOLatin1Encoding def currentdict end /Latin exch definefont [S wf mul 0 0 S 0 0] makefont setfont
 str stringwidth pop al mul 2 div neg 0 moveto str show grestore } def
''')
out.write('\n'.join(ops) + '\nshowpage\n')
)";

// ---- The corpus ----------------------------------------------------------------------------------

class ForeignCorpusHeldOut : public ForeignCorpus {
protected:
    std::string At(const std::string& name) const { return "'" + (folder.Path() / name).string() + "'"; }
    std::string Write(const std::string& name, const std::string& bytes) const { return folder.Write(name, bytes); }

    // The DXF file the command writes, and its reference beside it.
    CorpusFile Dxf(const std::string& producer, const std::string& name, int dpi, const std::string& make)
    {
        return {producer, name, Kind::Dxf, dpi,
                "(" + make + ") && /usr/bin/python3 " + At("dxf-to-ps.py") + ' ' + At(name) + ' ' + At(name + ".ps"),
                name + ".ps"};
    }

    std::vector<CorpusFile> Corpus()
    {
        Write("dxf-to-ps.py", DxfToPostScript);
        std::vector<CorpusFile> corpus;
        const std::string gs = "gs -q -dSAFER -dBATCH -dNOPAUSE ";
        struct Source {
            const char* name;
            std::string file;
            int dpi;
        };
        const std::vector<Source> sources = {{"logo", Write("logo.eps", LogoPostScript), 100},
                                             {"lettrage", Write("lettrage.ps", LetteringPostScript), 75},
                                             {"pages", Write("pages.ps", PagesPostScript), 75}};
        for (const Source& s : sources) {
            const bool eps = fs::path(s.file).extension() == ".eps";
            const std::string n = s.name;
            corpus.push_back({"à la main", fs::path(s.file).filename().string(), eps ? Kind::Eps : Kind::Ps, s.dpi, "true",
                              fs::path(s.file).filename().string()});
            if (eps)
                corpus.push_back({"gs eps2write", n + "-gs.eps", Kind::Eps, s.dpi,
                                  gs + "-dEPSCrop -sDEVICE=eps2write -sOutputFile=" + At(n + "-gs.eps") + " '" + s.file + "'",
                                  n + "-gs.eps"});
            corpus.push_back({"gs ps2write", n + "-gs.ps", Kind::Ps, s.dpi,
                              gs + (eps ? "-dEPSCrop " : "") + "-sDEVICE=ps2write -sOutputFile=" + At(n + "-gs.ps") + " '" +
                                  s.file + "'",
                              n + "-gs.ps"});
            corpus.push_back({"gs pdfwrite", n + "-gs.pdf", Kind::Pdf, s.dpi,
                              gs + (eps ? "-dEPSCrop " : "") + "-sDEVICE=pdfwrite -sOutputFile=" + At(n + "-gs.pdf") + " '" +
                                  s.file + "'",
                              n + "-gs.pdf"});
            // pstoedit: its DXF flavours (the third with splines); its simplified PostScript,
            // its PDF and its EMF measured against the drawing it converted (pstoedit keeps
            // the drawing's coordinates but not its box, so that Ghostscript would cut what lies
            // off its default page). Lettering as outlines (-dt): pstoedit's texts name
            // PostScript fonts a CAD file or a metafile cannot hold.
            const std::string source = fs::path(s.file).filename().string();
            if (s.name != std::string("pages")) {
                for (const char* format : {"dxf", "dxf_14", "dxf_s"})
                    corpus.push_back(Dxf("pstoedit " + std::string(format), n + "-pstoedit-" + format + ".dxf", s.dpi,
                                         "pstoedit -q -dt -f " + std::string(format) + " '" + s.file + "' " +
                                             At(n + "-pstoedit-" + format + ".dxf")));
                corpus.push_back({"pstoedit ps", n + "-pstoedit.ps", Kind::Ps, s.dpi,
                                  "pstoedit -q -f ps '" + s.file + "' " + At(n + "-pstoedit.ps"), source});
                corpus.push_back({"pstoedit pdf", n + "-pstoedit.pdf", Kind::Pdf, s.dpi,
                                  "pstoedit -q -f pdf '" + s.file + "' " + At(n + "-pstoedit.pdf"), source});
                // pstoedit's metafiles (through libEMF) draw twips onto 96 pixels an inch but
                // name a reference device of 81.28: read by their header they are 96 / 81.28
                // times their size.
                corpus.push_back({"pstoedit emf", n + "-pstoedit.emf", Kind::Metafile, s.dpi,
                                  "pstoedit -q -dt -f emf '" + s.file + "' " + At(n + "-pstoedit.emf"), source,
                                  96 / 81.28});
            }
        }
        const std::string cropped = Write("rogne.ps", CroppedPostScript);
        corpus.push_back({"gs pdfwrite", "rogne-gs.pdf", Kind::Pdf, 75,
                          gs + "-sDEVICE=pdfwrite -sOutputFile=" + At("rogne-gs.pdf") + " '" + cropped + "'", "rogne-gs.pdf"});

        // cairo.
        for (const auto& [name, svg, dpi] : {std::tuple{"banderole", BannerSvg, 25}, std::tuple{"feuille", SheetSvg, 100}}) {
            const std::string source = Write(std::string(name) + ".svg", svg);
            for (const char* format : {"eps", "ps", "pdf"}) {
                const std::string file = std::string(name) + "-cairo." + format;
                corpus.push_back({std::string("cairo ") + format, file,
                                  format == std::string("eps")  ? Kind::Eps
                                  : format == std::string("ps") ? Kind::Ps
                                                                : Kind::Pdf,
                                  dpi, std::string("rsvg-convert -f ") + format + " -o " + At(file) + " '" + source + "'", file});
            }
        }

        // gnuplot's terminals, of one chart and of two (two pages).
        struct Terminal {
            const char* producer;
            const char* terminal;
            const char* file;
            Kind kind;
            bool twoPages;
        };
        for (const Terminal& t : {Terminal{"gnuplot eps", "postscript eps color solid", "graphe.eps", Kind::Eps, false},
                                  Terminal{"gnuplot ps", "postscript landscape color solid", "graphes.ps", Kind::Ps, true},
                                  Terminal{"gnuplot epscairo", "epscairo size 6in,4in", "graphe-cairo.eps", Kind::Eps, false},
                                  Terminal{"gnuplot pdfcairo", "pdfcairo size 6in,4in", "graphe-cairo.pdf", Kind::Pdf, false},
                                  Terminal{"gnuplot pdfcairo", "pdfcairo size 5in,3in", "graphes-cairo.pdf", Kind::Pdf, true}}) {
            const std::string script =
                Write(std::string(t.file) + ".gp", GnuplotChart(t.terminal, (folder.Path() / t.file).string(), t.twoPages));
            corpus.push_back({t.producer, t.file, t.kind, 75, "gnuplot '" + script + "'", t.file});
        }

        // ezdxf, every version.
        for (const char* version : {"R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"}) {
            const std::string script = Write(std::string("ezdxf-") + version + ".py", EzdxfEverything(version));
            const std::string file = std::string("ezdxf-") + version + ".dxf";
            // The 1.0 format has no unit: its millimetres come in as inches.
            const int dpi = version == std::string("R12") ? 2 : 60;
            corpus.push_back(Dxf("ezdxf " + std::string(version), file, dpi, "/usr/bin/python3 '" + script + "' " + At(file)));
        }

        // Pictures placed in PostScript and PDF by GraphicsMagick and netpbm: a logo of two
        // colours with a hole.
        std::string ppm = "P6\n120 80\n255\n";
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x) {
                const int dx = x - 60, dy = y - 40, d = dx * dx + dy * dy;
                const bool ring = d < 35 * 35 && d > 15 * 15, bar = y > 70;
                ppm += ring ? std::string("\x20\x40\xa0", 3) : bar ? std::string("\xa0\x10\x10", 3) : std::string("\xff\xff\xff", 3);
            }
        const std::string picture = Write("image.ppm", ppm);
        for (const char* format : {"eps", "ps", "pdf"}) {
            const std::string file = std::string("image-gm.") + format;
            corpus.push_back({std::string("gm ") + format, file,
                              format == std::string("eps")  ? Kind::Eps
                              : format == std::string("ps") ? Kind::Ps
                                                            : Kind::Pdf,
                              300, "gm convert -density 72 '" + picture + "' " + At(file), file});
        }
        corpus.push_back({"netpbm pnmtops", "image-netpbm.ps", Kind::Ps, 300,
                          "(pnmtops -noturn -dpi 72 '" + picture + "' > " + At("image-netpbm.ps") + ")", "image-netpbm.ps"});
        corpus.push_back({"netpbm pnmtops", "image-netpbm.eps", Kind::Eps, 300,
                          "(pnmtops -noturn -dpi 72 -nocenter -equalpixels '" + picture + "' > " + At("image-netpbm.eps") + ")",
                          "image-netpbm.eps"});

        // LibreOffice Draw and Inkscape, kept with the script that made them: each measured
        // against the PDF its own program wrote of the same drawing, Inkscape's DXF against
        // ezdxf's reading of it.
        const fs::path kept = fs::path(CALQUERIX_FIXTURES_DIR) / "corpus";
        struct Kept {
            const char* producer;
            const char* file;
            Kind kind;
            const char* reference;
        };
        for (const Kept& k : {Kept{"libreoffice eps", "enseigne.libreoffice.eps", Kind::Eps, "enseigne.libreoffice.pdf"},
                              Kept{"libreoffice pdf", "enseigne.libreoffice.pdf", Kind::Pdf, "enseigne.libreoffice.pdf"},
                              Kept{"libreoffice emf", "enseigne.libreoffice.emf", Kind::Metafile, "enseigne.libreoffice.pdf"},
                              Kept{"libreoffice wmf", "enseigne.libreoffice.wmf", Kind::Metafile, "enseigne.libreoffice.pdf"},
                              Kept{"inkscape eps", "enseigne.inkscape.eps", Kind::Eps, "enseigne.inkscape.pdf"},
                              Kept{"inkscape pdf", "enseigne.inkscape.pdf", Kind::Pdf, "enseigne.inkscape.pdf"},
                              Kept{"inkscape emf", "enseigne.inkscape.emf", Kind::Metafile, "enseigne.inkscape.pdf"},
                              Kept{"inkscape wmf", "enseigne.inkscape.wmf", Kind::Metafile, "enseigne.inkscape.pdf"}}) {
            if (!fs::exists(kept / k.file))
                continue;
            std::string copy = "cp '" + (kept / k.file).string() + "' " + At(k.file);
            if (std::string(k.reference) != k.file)
                copy += " && cp '" + (kept / k.reference).string() + "' " + At(k.reference);
            corpus.push_back({k.producer, k.file, k.kind, 75, copy, k.reference});
        }
        corpus.push_back(Dxf("inkscape dxf", "enseigne.inkscape.dxf", 75,
                             "cp '" + (kept / "enseigne.inkscape.dxf").string() + "' " + At("enseigne.inkscape.dxf")));
        return corpus;
    }
};

// The files of the corpus that do not come in right yet, and why.
const std::map<std::string, std::string> Unmended = {};

// Of the EPS, PostScript and PDF files, and of the DXF files, at least 95 in a hundred come in
// as their producers draw them; each file that does not is listed above with its reason.
TEST_F(ForeignCorpusHeldOut, EveryFileComesInAsItsProducerDrawsIt)
{
    const Shares shares = MeasureCorpus(Corpus(), Unmended);
    EXPECT_GE(shares.others, 0.95);
    EXPECT_GE(shares.dxf, 0.95);
}

} // namespace
