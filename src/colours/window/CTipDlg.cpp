#include "colours/window/CTipDlg.h"

#include "dialoghelpers/CDialog3d.h"
#include "platform/archive/RegularFile.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/text/Text.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "settings/ProgramFiles.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int IDS_DID_YOU_KNOW = 2021;
constexpr int IDS_NO_TIPS_FILE = 2022;
// A tip file larger than this is no tip file.
constexpr int64_t MaxTipFileBytes = 16 * 1024 * 1024;
constexpr int IDS_TIPS_READ_ERROR = 2023;
constexpr const char* NoTipText = "Le fichier de conseil ne contient aucun conseil.";

plat::Profile& Settings()
{
    return plat::Profile::Application();
}

// The file's creation time where the file system keeps one, its last change otherwise.
bool CreationTime(std::FILE* file, int64_t& seconds)
{
    struct statx info {};
    if (statx(fileno(file), "", AT_EMPTY_PATH, STATX_BTIME | STATX_MTIME, &info) != 0)
        return false;
    seconds = (info.stx_mask & STATX_BTIME) ? info.stx_btime.tv_sec : info.stx_mtime.tv_sec;
    return true;
}

bool Skipped(const std::string& line)
{
    return line.empty() || line[0] == ' ' || line[0] == '\t' || line[0] == '\n' || line[0] == '\r' ||
           line[0] == ';';
}

} // namespace

std::string CTipDlg::FormatTimeStamp(int64_t secondsSinceEpoch)
{
    static const char* const Days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t when = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    localtime_r(&when, &local);
    // Names in English whatever the user's locale: the stored text is compared, not read.
    return plat::text::Format("%s %s %02d %02d:%02d:%02d %d", Days[local.tm_wday % 7],
                              Months[local.tm_mon % 12], local.tm_mday, local.tm_hour, local.tm_min,
                              local.tm_sec, local.tm_year + 1900);
}

CTipDlg::CTipDlg(const std::string& folder, QWidget* parent)
    : Dialog(IDD, "Conseil du jour", 231, 164, parent)
{
    startUp = Settings().GetInt("Tip", "StartUp", 0) == 0 ? 1 : 0;
    long offset = Settings().GetInt("Tip", "FilePos", 0);
    const std::string path = FindFileNoCase(folder, "tips.txt");
    // A pipe or a device under the name would hold the start-up: only a regular file is read.
    if (const plat::RegularFileOpening opening = plat::OpenRegularFile(path, MaxTipFileBytes); opening.descriptor >= 0) {
        file_ = ::fdopen(opening.descriptor, "r");
        if (!file_)
            ::close(opening.descriptor);
    }
    if (!file_) {
        tip = plat::ui::LoadString(IDS_NO_TIPS_FILE);
        return;
    }
    int64_t created = 0;
    if (CreationTime(file_, created)) {
        const std::string stamp = FormatTimeStamp(created);
        if (stamp != Settings().GetString("Tip", "TimeStamp", "")) {
            offset = 0;
            Settings().WriteString("Tip", "TimeStamp", stamp);
        }
    }
    // A position no file has (a profile edited by hand) starts at the first tip.
    if (offset < 0)
        offset = 0;
    if (std::fseek(file_, offset, SEEK_SET) != 0)
        plat::ui::ShowMessage(IDS_TIPS_READ_ERROR);
    else
        ReadNextTip();
}

CTipDlg::~CTipDlg()
{
    if (!file_)
        return;
    const long position = std::ftell(file_);
    if (position >= 0)
        Settings().WriteInt("Tip", "FilePos", static_cast<int32_t>(position));
    std::fclose(file_);
}

void CTipDlg::ReadNextTip()
{
    if (!file_)
        return;
    char buffer[LineBufferSize];
    // A file without a single tip line is read through once, not for ever.
    bool wrapped = false;
    while (true) {
        if (std::fgets(buffer, sizeof buffer, file_)) {
            const std::string line(buffer);
            if (!Skipped(line)) {
                tip = plat::text::Cp1252ToUtf8(line);
                // The line end stays out of the text shown.
                while (!tip.empty() && (tip.back() == '\n' || tip.back() == '\r'))
                    tip.pop_back();
                return;
            }
            continue;
        }
        if (wrapped) {
            tip = NoTipText;
            std::clearerr(file_);
            std::fseek(file_, 0, SEEK_SET);
            return;
        }
        wrapped = true;
        std::clearerr(file_);
        if (std::fseek(file_, 0, SEEK_SET) != 0) {
            plat::ui::ShowMessage(IDS_TIPS_READ_ERROR);
            return;
        }
    }
}

void CTipDlg::BuildControls()
{
    auto* column = new QVBoxLayout(Content());
    QLabel* heading = MakeLabel(plat::ui::LoadString(IDS_DID_YOU_KNOW), IDC_PICTURE);
    heading->setStyleSheet("background: white; font-weight: bold; padding: 8px");
    column->addWidget(heading);
    QLabel* text = MakeLabel("", IDC_TIP);
    text->setWordWrap(true);
    text->setMinimumHeight(UnitsY(60));
    text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    text->setStyleSheet("background: white; padding: 8px");
    column->addWidget(text, 1);
    column->addWidget(MakeCheck(IDC_STARTUP, "&Afficher au démarrage"));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(MakeButton(IDC_NEXT, "&Prochain conseil"));
    row->addWidget(MakeButton(IDOK, "&Fermer", true));
    column->addLayout(row);
    OnCommand(IDC_NEXT, [this] { OnNextTip(); });
}

void CTipDlg::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Check(IDC_STARTUP, startUp);
    dx.Text(IDC_TIP, tip);
}

bool CTipDlg::OnInitDialog()
{
    if (!EnsureWindow())
        return false;
    const bool result = Dialog::OnInitDialog();
    if (!file_)
        EnableItem(IDC_NEXT, false);
    return result;
}

void CTipDlg::OnNextTip()
{
    ReadNextTip();
    UpdateData(false);
}

bool CTipDlg::OnOK()
{
    if (!Dialog::OnOK())
        return false;
    Settings().WriteInt("Tip", "StartUp", startUp ? 0 : 1);
    return true;
}

void CTipDlg::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 8, 3);
}
