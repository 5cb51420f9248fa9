#pragma once
// A logo group file of `logos` one-square logos named L1, L2, ... written where asked.

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "logos/CLogo.h"
#include "logos/LogoRecord.h"
#include "platform/archive/Archive.h"
#include "platform/archive/DiskFile.h"

#include <filesystem>
#include <memory>
#include <string>

inline void WriteLogoGroupFile(const std::filesystem::path& path, int logos)
{
    SDoc scratch;
    CLogo group(&scratch);
    for (int i = 1; i <= logos; ++i) {
        auto logo = std::make_unique<EPicture>();
        EPath square(0, 0, 5000, 5000, 1);
        logo->AddChildCopy(square, nullptr);
        logo->Recalc(0);
        logo::SetName(*logo, "L" + std::to_string(i));
        group.AddLogo(std::move(logo));
    }
    group.ResetKeywords(logos);
    plat::DiskFile file(path, plat::DiskFile::Mode::Write);
    plat::Archive archive(file, plat::Archive::Mode::Store, &scratch);
    group.WriteGroup(archive, false);
    archive.Close();
    file.Close();
}
