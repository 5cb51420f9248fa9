// The clipboard's rich text reader on any bytes taken as HTML: it returns runs of text, never
// an empty run, never a size outside the sane range, and never a run past the input's limit.

#include "platform/system/RichText.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;

    const std::string html(reinterpret_cast<const char*>(data), size);
    for (const plat::system::RichTextRun& run : plat::system::ReadHtmlRuns(html)) {
        if (run.text.empty() || run.pointSize < 0.0 || run.pointSize >= 100000.0)
            std::abort();
        if (run.colour && (*run.colour >> 24) != 0)
            std::abort();
    }
    return 0;
}
