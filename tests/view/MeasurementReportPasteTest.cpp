// The measurement report added to the drawing: the view pastes the report that the report puts
// on the clipboard as text lines, the header and one line a record (the report itself:
// tests/pathops/MeasurementReportTest).

#include "elements/RecordCodes.h"
#include "support/PathBuilders.h"
#include "support/ViewDocumentFixtures.h"

#include "elements/ETextLine.h"
#include "geometry/Units.h"
#include "pathops/MeasurementReport.h"
#include "platform/system/SystemClipboard.h"
#include "platform/ui/Dialog.h"
#include "tools/elements/CMesureInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string ClipboardText()
{
    const auto bytes = plat::system::GetClipboardData("text/plain");
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// The measurement dialog answered at once: the report is added.
class MeasurementReport : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        EditGeometrySettings().MeasureUnit = 1;
        ShowMeasurementDialog = [](const MeasureRecords&) { return true; };
    }
    void TearDown() override
    {
        ShowMeasurementDialog = nullptr;
        plat::ui::Dialog::SetModalRunner({});
        ViewDocumentTest::TearDown();
    }
    template <typename T> T* AddSelected(std::unique_ptr<T> element)
    {
        T* raw = Add(std::move(element));
        raw->Select(true);
        return raw;
    }

private:
    ScopedGeometrySettings unit_;
};

} // namespace

TEST_F(MeasurementReport, AddPutsTheReportOnTheClipboardAndPastesIt)
{
    AddSelected(MakeRect(0, 0, 10000, 10000));
    AddSelected(MakeRect(0, 0, 20000, 10000));
    doc.ShowMeasurements(&view, nullptr);
    std::vector<std::string> pasted;
    for (auto& element : doc.elements)
        if (auto* line = element->IsTextLine() ? element->GetTextLine() : nullptr)
            pasted.push_back(line->GetText());
    EXPECT_EQ(pasted.size(), 3u) << "the header and one text line a record";
    EXPECT_EQ(ClipboardText(), "Numéro          Longueur           Surface         Angle\n"
                               " 01                    4.000               1.000             0.000\n "
                               " 02                    6.000               2.000             0.000\n ");
}
