#include "app/CrashReportSending.h"

#include "settings/MakerServers.h"

#include <QDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// The report's sections that copy memory, from the first line of the first one to the line
// that opens the section after the last one.
constexpr const char* FirstMemorySection = "Bytes at CS:EIP:";
constexpr const char* SectionAfterMemory = "Call stack:";

// Reports are small; a larger file is not a report of ours.
constexpr std::uintmax_t MaxReportBytes = 4 * 1024 * 1024;

std::string WithoutLineEnd(const std::string& line)
{
    std::string text = line;
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

} // namespace

std::string CrashReportForSending(const std::string& report)
{
    std::string kept;
    bool skipping = false;
    std::size_t start = 0;
    while (start < report.size()) {
        std::size_t end = report.find('\n', start);
        end = end == std::string::npos ? report.size() : end + 1;
        const std::string line = report.substr(start, end - start);
        const std::string text = WithoutLineEnd(line);
        if (text == FirstMemorySection)
            skipping = true;
        else if (skipping && text == SectionAfterMemory)
            skipping = false;
        if (!skipping)
            kept += line;
        start = end;
    }
    return kept;
}

CCrashReportPreview::CCrashReportPreview(std::string text, QWidget* parent)
    : plat::ui::Dialog(IDD, "Rapport d'erreur", 320, 220, parent), text_(std::move(text))
{
}

void CCrashReportPreview::BuildControls()
{
    auto* layout = new QVBoxLayout(Content());
    layout->addWidget(MakeLabel("Ce rapport sera envoyé tel quel :"));
    auto* report = new QPlainTextEdit(Content());
    report->setReadOnly(true);
    report->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    report->setPlainText(QString::fromStdString(text_));
    AddControl(IDC_REPORT, report);
    layout->addWidget(report, 1);
    layout->addLayout(MakeOkCancel("Envoyer", "Annuler"));
}

bool SendCrashReport(const MakerServers& servers, const std::string& reportFile)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(reportFile, error);
    if (error || size > MaxReportBytes)
        return false;
    std::ifstream in(reportFile, std::ios::binary);
    const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof())
        return false;

    CCrashReportPreview preview(CrashReportForSending(report));
    if (preview.DoModal() != plat::ui::Dialog::IDOK)
        return false;

    // The text the user read goes out from a private folder, under the report's own name.
    std::string pattern = (std::filesystem::temp_directory_path(error) / "calquerix-report-XXXXXX").string();
    if (error || !mkdtemp(pattern.data()))
        return false;
    const std::filesystem::path folder = pattern;
    const std::filesystem::path copy = folder / "ERRORLOG.TXT";
    bool sent = false;
    {
        std::ofstream out(copy, std::ios::binary);
        out << preview.Text();
        out.close();
        if (out) {
            std::string names;
            sent = UploadToMaker(servers, SiteFolder(servers, servers.crashReportFolder), {copy.string()},
                                 names);
        }
    }
    std::filesystem::remove_all(folder, error);
    return sent;
}
