#pragma once
// The preference sheet: five pages editing the program-wide preferences. Built from the
// preferences in force and the document's page; OK stores every page that was shown (pages
// never shown keep their settings), and the caller then takes the page size, colour and
// format back from the unit page.

#include "dialogs/CPreference1.h"
#include "dialogs/CPreference2.h"
#include "dialogs/CPreference3.h"
#include "dialogs/CPreference4.h"
#include "dialogs/CPreference5.h"
#include "platform/ui/PropertySheet.h"

#include <cstdint>

class QWidget;

class CPreferenceSheet : public plat::ui::PropertySheet {
public:
    enum { DocumentPage = 0, SavingPage, UnitPage, VectorPage, SnapPage };

    // `width` and `height` are the page size in the display unit; `colour` is 0x00BBGGRR.
    CPreferenceSheet(double width, double height, uint32_t colour, int32_t format, QWidget* parent = nullptr);

    CPreference1 m_document;
    CPreference2 m_saving;
    CPreference3 m_unit;
    CPreference4 m_vector;
    CPreference5 m_snap;
};
