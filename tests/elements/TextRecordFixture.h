#pragma once
// The text line record tests' fixture: records stored and read back at a save-as code, with the
// shipped stroke fonts and the option of TrueType heights restored after each test.

#include "ElementSamples.h"
#include "TextLineSamples.h"
#include "elements/EPath.h"
#include "support/FontFaces.h"
#include "support/StrokeFontFolderScope.h"

#include "fonts/elements/CurrentTextFont.h"

#include "elements/ETextLine.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ModelSettings.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

class TextRecord : public RecordSettings {
protected:
    void SetUp() override
    {
        RecordSettings::SetUp();
        EditRecordCodes().SaveAsCode = 105;
    }

    // Two lines in the shipped HELVE stroke font, the second character carrying an attached
    // outline path, the text on a circle with its engraving values set.
    std::unique_ptr<ETextLine> MakeStrokeText()
    {
        auto line = StrokeLine(folder, "AB\rC", 1.0, 500, 7000);
        EPath outline;
        outline.m_kinds = {PathMoveTo, PathLineTo, PathLineTo};
        outline.m_points = {{0, 0}, {3000, 0}, {3000, 4000}};
        outline.m_pen.color = 0x0000FF;
        line->m_chars[1].m_attachedPaths.push_back(outline);
        line->Recalc(1);
        line->m_chars[1].m_valueA = 5.0;
        line->m_chars[0].m_logFont.height = -120;
        line->m_engraveDepth = 0.25;
        line->m_machining.passes = 3;
        line->m_machining.values[2] = 1.5;
        line->m_machining.moreValues[0] = 2.5;
        line->m_circleDirection = 1;
        line->m_hatch = 2;
        line->m_flagB = 1;
        line->m_circleRadius = 3.0;
        line->m_circleCenterX = 1000.0;
        line->m_circleCenterY = -2000.0;
        line->m_circleFlag = 0;
        line->m_logFont.height = -80;
        return line;
    }

    std::unique_ptr<ETextLine> Reload(ETextLine& line, int32_t code)
    {
        EditRecordCodes().SaveAsCode = code;
        const std::vector<uint8_t> bytes = StoreRecord(line);
        auto read = std::make_unique<ETextLine>();
        read->m_schemaRead = code;
        LoadRecord(*read, bytes);
        return read;
    }

    StrokeFontFolderScope folder{ShippedStrokeFontFolder()};
    plat::ui::ScriptedResponder responder_;

private:
    ScopedSettings settings_;
};
