#pragma once
// The suggestion form: the user's name, e-mail, company and phone, the suggestion and files
// to attach (3,000,000 bytes at most in all). Sending runs on a worker thread: the files go
// to the maker's FTP server, then the form is posted to the maker's web server, its personal
// data in the request body. While the worker runs, the form's buttons are disabled and the
// dialog cannot be closed; a one-second timer notices the end of the worker.

#include "dialoghelpers/ShadedDialog.h"
#include "settings/MakerServers.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class QPlainTextEdit;

namespace plat::ui {
class ListBox;
class Timer;
class WaitCursor;
} // namespace plat::ui

class CDlgSuggestion : public ShadedDialog {
public:
    static constexpr int IDD = 129;
    static constexpr int IDC_NAME = 4745;
    static constexpr int IDC_EMAIL = 4747;
    static constexpr int IDC_COMPANY = 1010;
    static constexpr int IDC_PHONE = 1012;
    static constexpr int IDC_SUGGESTION = 4728;
    static constexpr int IDC_FILES = 4751;
    static constexpr int IDC_ATTACHED = 4756;
    static constexpr int IDC_ATTACH = 4749;
    static constexpr int IDC_REMOVE = 4548;
    static constexpr int SendTimer = 1;
    static constexpr uint64_t MaxAttachedBytes = 3000000;
    static constexpr const char* FormPage = "/SuggestionErreur/Suggestion.aspx";
    static constexpr const char* AgentName = "Calquerix Ardoval";

    // The servers come from the program's profile.
    explicit CDlgSuggestion(QWidget* parent = nullptr);
    CDlgSuggestion(MakerServers servers, QWidget* parent);
    ~CDlgSuggestion() override;

    bool OnInitDialog() override;
    // Starts sending; the dialog stays open.
    bool OnOK() override;
    // Closes the dialog, unless a worker is sending.
    void OnCancel() override;
    void OnAttachFile();
    void OnRemoveFile();
    void OnTimer(int id);

    bool IsSending() const { return worker_ != nullptr; }

    // The worker's work: false when nothing could be sent or the server did not take the form.
    bool SendWorker();
    // Posts `body` to `url`; true when the server answered with status 200, its answer then
    // in `response`. Personal data goes only to a web server over HTTPS (or on this computer).
    bool PostForm(const std::string& url, std::string& response, const std::string& body) const;
    bool UploadFiles(const std::string& remoteFolder, const std::vector<std::string>& paths,
                     std::string& nameList) const;
    bool IsConnected() const;
    static int64_t GetFileLength(const std::string& path);
    bool AttachmentsFit() const;

    // The form's address and body, every value encoded as the form content type requires.
    std::string FormUrl() const;
    std::string FormBody() const;

    std::string name;
    std::string email;
    std::string company;
    std::string phone;
    std::string suggestion;
    int64_t attachedBytes = 0;
    // The attached files in list order: what the worker sends.
    std::vector<std::string> attachedPaths;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void EnableButtons(bool enabled);
    plat::ui::ListBox* Files() const;

    MakerServers servers_;
    QPlainTextEdit* suggestionEditor_ = nullptr;
    std::unique_ptr<plat::ui::Timer> timer_;
    std::unique_ptr<std::thread> worker_;
    std::atomic<bool> workerEnded_{false};
    std::unique_ptr<plat::ui::WaitCursor> waitCursor_;
};
