#include "tools/RoudCorner.h"

#include "dialoghelpers/CDialog3d.h"
#include "geometry/Units.h"
#include "pathops/RoundCornerProfile.h"
#include "platform/ui/DataExchange.h"
#include "view/SView.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace {

constexpr int32_t FirstAngle = 90; // degrees, offered when none is stored

std::unique_ptr<RoudCorner>& OpenInstance()
{
    static std::unique_ptr<RoudCorner> instance;
    return instance;
}

// Runs after the event being handled, as a posted message would.
void Post(std::function<void()> work)
{
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(work));
}

} // namespace

RoudCorner::RoudCorner(QWidget* frame)
    : Dialog(IDD, "Arrondir les coins", 106, 60, frame), parentFrame(frame)
{
}

RoudCorner::~RoudCorner() = default;

RoudCorner* RoudCorner::Instance()
{
    return OpenInstance().get();
}

void RoudCorner::OpenWindow(QWidget* frame)
{
    if (OpenInstance())
        return;
    auto window = std::make_unique<RoudCorner>(frame);
    window->angle = RoundCornerProfile::ReadAngle(FirstAngle);
    window->radius =
        static_cast<float>(RoundCornerProfile::ReadRadius(CurrentGeometrySettings().MeasureUnit));
    window->radiusScale = 10000.0;
    if (!window->EnsureWindow())
        return;
    QDialog& dialog = *window->Window();
    dialog.setModal(false);
    // Beside the drawings, above the main window.
    if (frame)
        dialog.setWindowFlag(Qt::Tool, true);
    window->OnInitDialog();
    dialog.show();
    dialog.activateWindow();
    OpenInstance() = std::move(window);
}

void RoudCorner::CloseWindow()
{
    if (std::unique_ptr<RoudCorner> window = std::move(OpenInstance()))
        window->DestroyWindowNow();
}

void RoudCorner::BuildControls()
{
    auto* grid = new QGridLayout(Content());
    grid->addWidget(MakeLabel("Rayon"), 0, 0);
    grid->addWidget(MakeLabel("Angle"), 0, 1);
    grid->addWidget(MakeEdit(IDC_RADIUS), 1, 0);
    grid->addWidget(MakeEdit(IDC_ANGLE), 1, 1);
    grid->addWidget(MakeButton(IDOK, "Appliquer", true), 2, 0, 1, 2, Qt::AlignHCenter);
    // Each change is read back at once, so the fields always hold the last valid entries.
    for (int id : {IDC_ANGLE, IDC_RADIUS})
        OnChange(id, [this] {
            if (!writing_)
                UpdateData(true);
        });
}

void RoudCorner::DoDataExchange(plat::ui::DataExchange& dx)
{
    // Writing the fields changes the edits: those changes are not the user's.
    writing_ = !dx.Saving();
    dx.Text(IDC_ANGLE, angle);
    dx.Text(IDC_RADIUS, radius, 0.0f, static_cast<float>(RoundCornerProfile::LargestRadius));
    writing_ = false;
}

bool RoudCorner::OnInitDialog()
{
    return Dialog::OnInitDialog();
}

bool RoudCorner::OnOK()
{
    RoundCornerProfile::Write(angle, radius, radiusScale, CurrentGeometrySettings().MeasureUnit);
    if (SView* view = GetActiveView())
        Post([view] {
            // The drawing may have closed meanwhile: only a view still active is told.
            if (GetActiveView() == view)
                view->OnRoundCornersAccepted();
        });
    return true;
}

void RoudCorner::OnCancel()
{
    Post([] { CloseWindow(); });
    Dialog::OnCancel();
}

void RoudCorner::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 8, 3);
}
