#pragma once
// Keeps a local folder of logo group files (.pic) in step with a folder of the maker's FTP
// server. The list file ListLogo.ini, in both folders, names every group file with its
// last-write time; an update fetches what differs from the server's list, a publish sends what
// differs from it and then a fresh list. Server, account and folder are settings (section
// "Internet"); the program holds no account of its own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CInfoweb {
public:
    // One listed group file.
    struct ListEntry {
        std::string name;
        int32_t date = 0; // last-write time, seconds since 1970 (UTC)
    };

    virtual ~CInfoweb() = default;

    // Fetches the listed files that are missing or dated otherwise, then dates each fetched
    // file as listed. Returns 0.
    int UpdateFolder(const std::string& folder);
    // Sends the group files that are unlisted or dated otherwise, then a fresh list. Returns 0.
    int PublishFolder(const std::string& folder);

    // Fetches one file of the server's logo folder; non-zero on success.
    int DownloadFile(const std::string& serverPath, const std::string& localPath);
    // The names of the listed files to fetch, and their count.
    int ListChangedRemoteFiles(std::vector<std::string>& names, const std::string& folder);
    // The full paths of the local group files to send, their count and total size.
    int ListChangedLocalFiles(std::vector<std::string>& paths, const std::string& folder,
                              uint64_t& totalSize);
    // 1 when every file was handled without a stop; `fetched` (when given) receives the names
    // whose complete copy arrived.
    int DownloadFiles(const std::vector<std::string>& names, const std::string& serverFolder,
                      const std::string& localFolder, int overallRange,
                      std::vector<std::string>* fetched = nullptr);
    // 1 when every file was sent without a stop; 0 at once for an empty list.
    int UploadFiles(const std::vector<std::string>& paths, const std::string& serverFolder,
                    uint64_t totalSize, bool showProgress);
    // Rewrites the folder's list from its group files and sends it.
    void WriteLocalList(const std::string& folder);
    // Dates every listed local file as listed, except those named in `skipped`.
    void StampFileDates(const std::string& folder, const std::vector<std::string>& skipped = {});

    // The folder's list rewritten from its group files; false when it holds none or the list
    // cannot be written.
    static bool WriteList(const std::string& folder);
    // The usable entries of a list file (a plain group file name and a date that is not 0),
    // in list order; nothing when the file has no count.
    static std::optional<std::vector<ListEntry>> ReadList(const std::string& listPath);
    // Whether a name from the server may become a local file: a plain group file name.
    static bool IsGroupFileName(const std::string& name);

    static constexpr const char* ListFileName = "ListLogo.ini";

private:
    enum class Direction { Upload, Download };
    // As ListChangedRemoteFiles; `listFetched` tells whether the server's list arrived.
    int ChangedRemoteFiles(std::vector<std::string>& names, const std::string& folder, bool& listFetched);
    int TransferFiles(Direction direction, const std::vector<std::string>& entries,
                      const std::string& serverFolder, const std::string& localFolder, uint64_t overallRange,
                      bool showProgress, std::vector<std::string>* fetched);
};
