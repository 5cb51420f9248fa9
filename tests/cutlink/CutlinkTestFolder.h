#pragma once
// A temporary program folder for the cutter library: config.cfg, cutter files in cfg, and
// records made by the test.

#include "app/AppTestFolder.h"
#include "cutlink/PInformation.h"

#include <string>
#include <vector>

class CutlinkTestFolder : public AppTestFolder {
public:
    std::string Folder() const { return Path().string(); }
    std::string ConfigPath() const { return (Path() / "config.cfg").string(); }
    std::string CutterPath(const std::string& file) const { return (Path() / "cfg" / file).string(); }

    // A cutter file holding only its type (and whatever `extra` lines say).
    void WriteCutter(const std::string& file, const std::string& type, const std::string& extra = {}) const
    {
        Write(CutterPath(file), "[Plotter]\r\ntype=" + type + "\r\n" + extra);
    }
    // config.cfg listing (type, file value) pairs.
    void WriteList(const std::vector<std::pair<std::string, std::string>>& cutters, int sel = 0) const
    {
        std::string text = "[Info]\r\nCount=" + std::to_string(cutters.size()) +
                           "\r\nSel=" + std::to_string(sel) + "\r\n[Plotter]\r\n";
        for (std::size_t i = 0; i < cutters.size(); ++i)
            text += "type" + std::to_string(i) + "=" + cutters[i].first + "\r\n";
        text += "[File]\r\n";
        for (std::size_t i = 0; i < cutters.size(); ++i)
            text += "File" + std::to_string(i) + "=" + cutters[i].second + "\r\n";
        Write(ConfigPath(), text);
    }
};

// A record whose every field holds its own text ("units-value", "type-value", ...).
PInformation FilledRecord(const std::string& tag = "value");
