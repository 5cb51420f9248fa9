#pragma once
// Points SANE at a configuration folder of the test's own for its lifetime: "test" lists SANE's
// virtual test scanners, an empty list leaves no scanner at all. The virtual scanners' settings
// (SANE's test.conf lines) may be given too.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

class SaneConfig {
public:
    explicit SaneConfig(const std::string& backends, const std::string& testScannerSettings = "")
        : folder_(std::filesystem::temp_directory_path() / ("calquerix-sane-" + std::to_string(::getpid())))
    {
        if (const char* previous = std::getenv("SANE_CONFIG_DIR"))
            previous_ = previous;
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "dll.conf") << backends << "\n";
        if (!testScannerSettings.empty())
            std::ofstream(folder_ / "test.conf") << testScannerSettings << "\n";
        ::setenv("SANE_CONFIG_DIR", folder_.c_str(), 1);
    }
    ~SaneConfig()
    {
        if (previous_)
            ::setenv("SANE_CONFIG_DIR", previous_->c_str(), 1);
        else
            ::unsetenv("SANE_CONFIG_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    SaneConfig(const SaneConfig&) = delete;
    SaneConfig& operator=(const SaneConfig&) = delete;

private:
    std::filesystem::path folder_;
    std::optional<std::string> previous_;
};
