#pragma once
// The PostScript writer of the EPS and AI export. Elements write their geometry and colours
// into it one text line at a time.

#include <string>
#include <string_view>

class CPrn {
public:
    CPrn();
    virtual ~CPrn();
    CPrn(const CPrn&) = delete;
    CPrn& operator=(const CPrn&) = delete;

    // Appends text as it is given ("\n" ends a line).
    void WriteString(std::string_view text);
    // Everything written so far.
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};
