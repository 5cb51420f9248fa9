#pragma once
// The cutter information record: every setting of one cutter, as the 66 texts of its cutter
// file. The cutter library fills or reads a record the caller owns and keeps none between
// calls. Yes/no settings hold "YES" or "NO"; a missing cutter reads as the type "ABSENT".

#include <string>

struct PInformation {
    std::string units; // device length unit word: "POUCE", "CENTIMÈTRE", "MILLIMÈTRE"
    std::string type;  // the cutter's name; "ABSENT" marks a missing record
    std::string ANGLE;
    std::string OFFSET; // yes/no
    std::string AOFFSET;
    std::string AANGLE; // yes/no
    std::string origin;
    std::string freeAxis;  // upper case
    std::string DELIMITER; // send buffer size
    std::string pageGap;
    std::string resolution;   // X steps per millimetre
    std::string endcorner;    // Y steps per millimetre
    std::string strendcorner; // starting point
    std::string cutCmd;
    std::string arcCmd;
    std::string drawCmd;
    std::string vinylCmd; // the cutter family word
    std::string posCmd;
    std::string horizAxis;   // yes/no
    std::string bottomToTop; // yes/no
    std::string leftToRight; // yes/no
    std::string width;
    std::string height;
    std::string hardwareHeight; // material width
    std::string hardwareWidth;  // material length
    std::string port;           // "COM1".."COM7", "LPT1".."LPT4", "Windows Port" or "USB"
    std::string baud;
    std::string data_bits;
    std::string IRQ;
    std::string stop_bits;
    std::string parity;
    std::string cts; // yes/no
    std::string dcd; // yes/no
    std::string rts; // yes/no
    std::string dtr; // yes/no
    std::string dsr; // yes/no
    std::string accelerationCmd;
    std::string acceleration;
    std::string accelerationMin;
    std::string accelerationMax;
    std::string movecmd; // pen-up move template
    std::string plotcmd; // pen-down move template
    std::string endcmd;
    std::string startcmd;
    std::string resetcmd;
    std::string axisresetcmd;
    std::string clipcmd;
    std::string movezd; // router tool down
    std::string movezu; // router tool up
    std::string speedCmd;
    std::string speedMin;
    std::string speedMax;
    std::string option1; // speed presets: a value, or a name, "=" and a value
    std::string option2;
    std::string option3;
    std::string option4;
    std::string option5;
    std::string option6;
    std::string pressureCmd;
    std::string pressure;
    std::string pressureMax;
    std::string pressureMin;
    std::string tangentCmd; // "XONXOFF" when the serial line uses XON/XOFF
    std::string tangent;
    std::string tangentMin;
    std::string tangentMax; // device name: the printer queue or the USB device

    bool operator==(const PInformation&) const = default;
};
