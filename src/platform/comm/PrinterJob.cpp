#include "platform/comm/PrinterJob.h"

#include <cups/cups.h>

namespace plat::comm {

namespace {

class PrinterJob : public Port {
public:
    PrinterJob(std::string queue, int job) : queue_(std::move(queue)), job_(job) {}
    ~PrinterJob() override
    {
        if (job_ > 0)
            ::cupsCancelJob2(CUPS_HTTP_DEFAULT, queue_.c_str(), job_, 0);
    }

    WriteOutcome Write(std::span<const uint8_t> bytes, const WriteControl& control) override
    {
        WriteOutcome outcome;
        if (job_ <= 0)
            return {WriteResult::Failed, 0, 0};
        if (control.poll && control.poll())
            return {WriteResult::Cancelled, 0, 0};
        if (::cupsWriteRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(bytes.data()),
                                   bytes.size()) != HTTP_STATUS_CONTINUE)
            return {WriteResult::Failed, 0, 0};
        outcome.written = bytes.size();
        return outcome;
    }

    bool Close(bool complete, const WriteControl&) override
    {
        if (job_ <= 0)
            return false;
        const int job = job_;
        job_ = 0;
        if (!complete) {
            ::cupsFinishDocument(CUPS_HTTP_DEFAULT, queue_.c_str());
            ::cupsCancelJob2(CUPS_HTTP_DEFAULT, queue_.c_str(), job, 0);
            return true;
        }
        return ::cupsFinishDocument(CUPS_HTTP_DEFAULT, queue_.c_str()) == IPP_STATUS_OK;
    }

private:
    std::string queue_;
    int job_ = 0;
};

} // namespace

PrinterJobOpening StartRawPrinterJob(const std::string& queue, const std::string& title)
{
    PrinterJobOpening opening;
    if (queue.empty()) {
        opening.error = "no queue";
        return opening;
    }
    const int job = ::cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(), 0, nullptr);
    if (job <= 0) {
        opening.error = ::cupsLastErrorString();
        return opening;
    }
    if (::cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, title.c_str(), CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE) {
        opening.step = PrinterJobStep::NoDocument;
        opening.error = ::cupsLastErrorString();
        ::cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
        return opening;
    }
    opening.step = PrinterJobStep::Started;
    opening.port = std::make_unique<PrinterJob>(queue, job);
    return opening;
}

} // namespace plat::comm
