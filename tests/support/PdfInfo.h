#pragma once
// What poppler's tools say of a PDF written by a test.

#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

// What a command prints on its standard output.
inline std::string RunText(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, got);
        pclose(pipe);
    }
    return out;
}

// The page count pdfinfo reads in the file; 0 when it reads none.
inline int PdfPageCount(const std::string& pdf)
{
    const std::string info = RunText("pdfinfo '" + pdf + "' 2>/dev/null");
    std::smatch match;
    static const std::regex pages(R"(Pages:\s+(\d+))");
    return std::regex_search(info, match, pages) ? std::stoi(match[1]) : 0;
}

// One page of a PDF as poppler's pdftoppm renders it at the resolution given, through the PNG
// file `prefix`.png; a null image when it renders nothing.
inline QImage RenderedPdfPage(const std::string& pdf, const std::string& prefix, int dotsPerInch, int page = 1)
{
    const std::string number = std::to_string(page);
    const std::string command = "pdftoppm -r " + std::to_string(dotsPerInch) + " -png -f " + number + " -l " +
                                number + " -singlefile '" + pdf + "' '" + prefix + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return {};
    return QImage(QString::fromStdString(prefix + ".png"));
}
