#pragma once
// The record of a plain HP-GL cutter the benchmarks cut to: 40 steps a millimetre, 24 inches wide.

#include "cutlink/PInformation.h"

namespace benchsupport {

inline PInformation HpglCutterRecord()
{
    PInformation r;
    r.type = "HPGL";
    r.resolution = r.endcorner = "40";
    r.startcmd = "IN;";
    r.movecmd = "PU%d,%d;";
    r.plotcmd = "PD%d,%d;";
    r.endcmd = "PU;";
    r.AANGLE = "YES";
    r.hardwareWidth = "24";
    return r;
}

} // namespace benchsupport
