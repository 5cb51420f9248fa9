#pragma once
// The segment page of the precision sheet: a segment typed by its two ends, whole or divided
// into equal parts, or cut into equal pieces with gaps between them. When the sheet opens on
// a path with a selected line segment, the page edits that segment instead.

#include "tools/PrecisionPage.h"

#include <cstdint>

class EPath;

class CSegmentPrecision : public PrecisionPage {
public:
    enum {
        IDD = 2147,
        IDC_START_X = 3375,
        IDC_START_Y = 3376,
        IDC_END_X = 3232,
        IDC_END_Y = 3237,
        IDC_DIVISIONS = 3378,
        IDC_SPACING = 3609,
        IDC_ADD = 3377,
    };

    CSegmentPrecision();

    // Decides between adding and editing, once, and shows the fields.
    bool OnInitDialog() override;
    void OnAdd();

    double m_startX = 0.0;
    double m_startY = 0.0;
    double m_endX = 0.0;
    double m_endY = 0.0;
    int32_t m_divisions = 1;
    double m_spacing = 0.0;
    // The path whose segment is edited; null when the page adds.
    EPath* m_editPath = nullptr;
    int32_t m_nodeA = 0;
    int32_t m_nodeB = 0;
    int32_t m_kindA = 0;
    int32_t m_kindB = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void ChooseEditedSegment();
    void AddNew(IPoint start, IPoint end, double spacing);
    void EditSegment(IPoint start, IPoint end, double spacing);
    bool m_decided = false;
};
