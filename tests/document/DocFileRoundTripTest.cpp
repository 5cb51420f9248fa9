// A page holding every element kind, saved and read back with every save-as code that a save
// or an export uses (codes 106 and 107 are never chosen: path records have no layout for them).

#include "DocFileTestSupport.h"

#include "elements/ECircle.h"
#include "elements/EEllipse.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"

#include <memory>

namespace {

std::unique_ptr<EPath> CurvedPath()
{
    auto path = std::make_unique<EPath>();
    path->m_kinds = {PathMoveTo, PathLineTo, PathBezier, PathArc};
    path->m_points = {{0, 0},        {10000, 0},    {12000, 2000}, {12000, 4000},
                      {10000, 6000}, {10000, 3000}, {1, 0},        {10000, 0}};
    path->m_closed = 0;
    path->Recalc(0);
    return path;
}

// A path, an ellipse, a circle, a group of a path and an ellipse with a group inside it, and a
// deleted rectangle that the file leaves out.
void FillPage(SDoc& doc)
{
    doc.AddElementNoUndo(CurvedPath());
    doc.AddElementNoUndo(std::make_unique<EEllipse>(20000, 30000, 26000, 27000));
    doc.AddElementNoUndo(std::make_unique<ECircle>(40000, 45000, 45000, 40000));

    auto inner = std::make_unique<EPicture>();
    inner->InsertChild(0, std::make_unique<EPath>(0, 500, 500, 0, 1));
    inner->Recalc(0);
    auto group = std::make_unique<EPicture>();
    group->InsertChild(0, std::make_unique<EPath>(60000, 61000, 61000, 60000, 1));
    group->InsertChild(1, std::make_unique<EEllipse>(62000, 63000, 64000, 62000));
    group->InsertChild(2, std::move(inner));
    group->Recalc(0);
    doc.AddElementNoUndo(std::move(group));

    doc.AddElementNoUndo(std::make_unique<EPath>(0, 100, 100, 0, 1));
    doc.elements.back()->m_deleted = 1;
}

} // namespace

class DocFileRoundTrip : public DocFileFixture {};

TEST_F(DocFileRoundTrip, EveryElementKindReadsBackWithEverySaveAsCode)
{
    for (const int32_t code : {71, 72, 80, 90, 100, 101, 102, 103, 104, 105}) {
        SCOPED_TRACE(code);
        EditRecordCodes().SaveAsCode = code;
        SDoc doc;
        FillPage(doc);
        const std::vector<uint8_t> bytes = SaveToBytes(doc);

        SDoc copy;
        LoadFromBytes(copy, bytes);
        EXPECT_TRUE(responder_.Texts().empty());
        ASSERT_EQ(copy.elements.size(), 4u);
        auto it = copy.elements.begin();
        EXPECT_TRUE((*it++)->IsPath());
        EXPECT_TRUE((*it++)->IsEllipse());
        EXPECT_TRUE((*it++)->IsCircle());
        SElem& group = **it;
        ASSERT_TRUE(group.IsPicture());
        EXPECT_EQ(static_cast<EPicture&>(group).GetChildCount(), 3);
        EXPECT_EQ(static_cast<EPicture&>(group).CountChildrenDeep(), 3);
        const auto& path = static_cast<const EPath&>(*copy.elements.front());
        EXPECT_EQ(path.m_kinds, static_cast<const EPath&>(*doc.elements.front()).m_kinds);
        EXPECT_EQ(path.m_points, static_cast<const EPath&>(*doc.elements.front()).m_points);
        auto original = doc.elements.begin();
        for (const auto& element : copy.elements) {
            EXPECT_EQ(element->m_doc, &copy);
            EXPECT_EQ(element->m_bounds, (*original++)->m_bounds);
        }

        // What was read is written again byte for byte.
        EXPECT_EQ(SaveToBytes(copy), bytes);
    }
}
