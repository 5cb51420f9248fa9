// The fill rule of a metafile's polygons: a five-pointed star filled by the non-zero rule
// (its middle filled) and one filled by the even-odd rule (its middle empty), in an enhanced
// metafile pstoedit writes at test time, through the import command: each comes in filled by
// its own rule, and the program's picture of them agrees with Ghostscript's of the drawing
// pstoedit converted, in the middle of each star.

#include "view/ForeignCorpusFixture.h"

#include "elements/EPicture.h"
#include "support/GroupTree.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace er = export_readers;
using foreign_corpus::CorpusFile;
using foreign_corpus::ForeignCorpus;
using foreign_corpus::Kind;

const char* StarsPostScript = R"(%!PS-Adobe-3.0 EPSF-3.0
%%BoundingBox: 0 0 500 250
%%EndComments
/star { /r exch def /y exch def /x exch def newpath x y r add moveto
  1 1 4 { 144 mul 90 add dup cos r mul x add exch sin r mul y add lineto } for closepath } def
0.7 0.1 0.1 setrgbcolor 125 125 110 star fill
0 0.5 0.2 setrgbcolor 375 125 110 star eofill
showpage
%%EOF
)";

class MetafileFillRule : public ForeignCorpus {};

TEST_F(MetafileFillRule, EachPolygonFillsByTheRuleItsMetafileSets)
{
    folder.Write("etoiles.eps", StarsPostScript);
    // pstoedit's header makes its drawings 96 / 81.28 times their size (see the corpus).
    const CorpusFile c{"pstoedit emf", "etoiles.emf", Kind::Metafile, 50,
                       "pstoedit -q -f emf '" + (folder.Path() / "etoiles.eps").string() + "' '" +
                           (folder.Path() / "etoiles.emf").string() + "'",
                       "etoiles.eps", 96 / 81.28};
    ASSERT_TRUE(er::RunQuietly(c.make, folder.Path() / "make.log"));
    std::string said;
    ASSERT_TRUE(Import(c, said)) << said;
    // Each star is a group of its rule.
    int nonZero = 0, evenOdd = 0;
    for (EPicture* group : GroupsOf(doc.elements.back().get())) {
        nonZero += group->GetGroupKind() == EPicture::NonZero;
        evenOdd += group->GetGroupKind() == EPicture::EvenOdd;
    }
    EXPECT_EQ(nonZero, 1);
    EXPECT_EQ(evenOdd, 1);
    const er::Ink reference = er::InkOf(Reference(c), true);
    const er::Ink own = er::InkOf(OwnPicture("etoiles-own.png", c.dpi), true);
    ASSERT_FALSE(reference.Empty());
    ASSERT_FALSE(own.Empty());
    // The middle of each star, laid corner on corner as the measure lays the pictures.
    for (const double across : {0.25, 0.75}) {
        SCOPED_TRACE(across);
        const int x = reference.left + int((reference.right - reference.left) * across);
        const int y = (reference.top + reference.bottom) / 2;
        EXPECT_EQ(own.At(x - reference.left + own.left, y - reference.top + own.top), reference.At(x, y));
    }
    EXPECT_TRUE(reference.At(reference.left + (reference.right - reference.left) / 4, (reference.top + reference.bottom) / 2));
}

} // namespace
