// The recording device context.

#include "platform/gdi/RecordingDC.h"

#include "platform/gdi/DCQt.h"

namespace plat::gdi {

namespace {
std::unique_ptr<DC::Impl> MakeImpl(int width, int height, int pixelsPerInch)
{
    auto impl = std::make_unique<DC::Impl>();
    impl->ownImage = std::make_unique<QImage>(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    impl->ownImage->fill(0xFFFFFFFFu);
    impl->image = impl->ownImage.get();
    impl->width = impl->image->width();
    impl->height = impl->image->height();
    impl->dpiX = impl->dpiY = pixelsPerInch > 0 ? pixelsPerInch : 96;
    return impl;
}
} // namespace

RecordingDC::RecordingDC(int width, int height, int pixelsPerInch)
    : DC(MakeImpl(width, height, pixelsPerInch))
{
    SetRecording(true);
}

void RecordingDC::Record(std::string_view name, std::string arguments)
{
    calls_.push_back(Call{std::string(name), std::move(arguments)});
}

std::vector<std::string> RecordingDC::CallTexts() const
{
    std::vector<std::string> texts;
    texts.reserve(calls_.size());
    for (const Call& call : calls_)
        texts.push_back(call.Text());
    return texts;
}

std::vector<RecordingDC::Call> RecordingDC::CallsNamed(std::string_view name) const
{
    std::vector<Call> found;
    for (const Call& call : calls_)
        if (call.name == name)
            found.push_back(call);
    return found;
}

} // namespace plat::gdi
