#include "platform/system/DesktopPrograms.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace plat::system {

namespace {

struct Program {
    const char* name;
    QStringList arguments;
};

bool StartFirst(const std::initializer_list<Program>& programs)
{
    for (const Program& program : programs) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program.name));
        if (!path.isEmpty() && QProcess::startDetached(path, program.arguments))
            return true;
    }
    return false;
}

} // namespace

bool StartSoftwareUpdater()
{
    // The updaters of the common desktops, each opened on its updates.
    return StartFirst({{"gnome-software", {"--mode=updates"}},
                       {"plasma-discover", {"--mode", "Update"}},
                       {"update-manager", {}}});
}

bool ComposeMailWithAttachment(const std::string& file)
{
    return StartFirst({{"xdg-email", {"--attach", QString::fromStdString(file)}}});
}

} // namespace plat::system
