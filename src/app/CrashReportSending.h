#pragma once
// Sending the crash report to the maker: the user reads the very text that will leave the
// computer and agrees to it first. That text is the report without its copies of raw memory
// (the code bytes at the fault and the stack dump), which may hold the user's data.

#include "platform/ui/Dialog.h"

#include <string>

struct MakerServers;
class QPlainTextEdit;

// The report without the code bytes and the stack dump; the rest as written.
std::string CrashReportForSending(const std::string& report);

// The text that will be sent, read-only, with "Envoyer" (OK) and "Annuler".
class CCrashReportPreview : public plat::ui::Dialog {
public:
    static constexpr int IDD = 61448;
    static constexpr int IDC_REPORT = 4867;

    explicit CCrashReportPreview(std::string text, QWidget* parent = nullptr);
    const std::string& Text() const { return text_; }

protected:
    void BuildControls() override;

private:
    std::string text_;
};

// Shows the report of `reportFile` as it would be sent and, when the user agrees, uploads it to
// the crash-report folder of the maker's FTP server under the time of sending followed by
// "ERRORLOG.TXT". False when the report cannot be read, the user declines or the connection
// failed (reported).
bool SendCrashReport(const MakerServers& servers, const std::string& reportFile);
