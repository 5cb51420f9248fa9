#include "app/ProgramIcons.h"

#include "platform/ui/StringTableData.h"

#include <QFile>
#include <QIcon>
#include <QStringList>

#include <algorithm>
#include <cstddef>

extern const plat::ui::StringEntry ProgramCommandIcons[];
extern const std::size_t ProgramCommandIconsCount;

void InstallIconTheme()
{
    // Without a desktop (a bare X server, a remote session) Qt knows no theme, or only the
    // base theme that holds no actions: the standard pictures then come from the fallback.
    const QString theme = QIcon::themeName();
    if (theme.isEmpty() || theme == "hicolor")
        QIcon::setThemeName(FallbackIconTheme);
    QIcon::setFallbackThemeName(FallbackIconTheme);
    QStringList paths = QIcon::themeSearchPaths();
    if (!paths.contains("/usr/share/icons")) {
        paths.append("/usr/share/icons");
        QIcon::setThemeSearchPaths(paths);
    }
}

std::string CommandIcon(int id)
{
    const plat::ui::StringEntry* end = ProgramCommandIcons + ProgramCommandIconsCount;
    const plat::ui::StringEntry* entry = std::lower_bound(
        ProgramCommandIcons, end, id, [](const plat::ui::StringEntry& e, int key) { return e.id < key; });
    if (entry == end || entry->id != id)
        return {};
    const std::string own = std::string(":/icons/") + entry->text + ".svg";
    return QFile::exists(QString::fromStdString(own)) ? own : entry->text;
}
