#pragma once
// The colour-matching choices of a document's setup, as the "Gestion des couleurs" dialog edits
// them: colour matching on or off (flags), the printer's render intent, the proofing intent and
// the monitor, printer and proofed device profiles.

#include <cstdint>
#include <string>

struct ColourMatchingChoices {
    uint32_t flags = 1;
    uint32_t renderIntent = 0;
    uint32_t proofingIntent = 0;
    std::string monitorProfile;
    std::string printerProfile;
    std::string targetProfile;
};
