/*
 * Reads the server settings from the profile and uses them to build web addresses, folder names
 * and FTP accounts. UploadToMaker() joins the FTP pieces: it makes the account, connects, sets the
 * folder and sends the files under stamped names, telling the user of failures itself. The one
 * state shared between calls is the flag for the plain FTP warning.
 */
#include "settings/MakerServers.h"

#include "platform/net/FtpSession.h"
#include "platform/net/HttpPost.h"
#include "platform/settings/Profile.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"

#include <atomic>

namespace {

constexpr const char* Section = "Internet";
// The server's answer to a refused file is shown up to this length.
constexpr std::size_t MaxResponseShown = 500;

// The warning is shown once for the whole program, not once per account;
// SetPlainFtpWarningDue(true) makes it due again.
std::atomic<bool> plainFtpWarningDue{true};

} // namespace

void SetPlainFtpWarningDue(bool due)
{
    plainFtpWarningDue = due;
}

// Building an account may show a message box and wait for the user, when TLS is not required and
// the warning is still due.
plat::net::FtpAccount MakerFtpAccount(const MakerServers& servers)
{
    plat::net::FtpAccount account;
    account.host = servers.ftpServer;
    account.port = servers.ftpPort;
    account.user = servers.ftpUser;
    account.password = servers.ftpPassword;
    account.requireTls = servers.ftpRequireTls != 0;
    account.timeoutSeconds = servers.timeoutSeconds;
    // exchange() reads and clears the flag in one step, so two threads cannot both show the
    // warning. An account that requires TLS never reaches it and leaves the warning due.
    if (!account.requireTls && plainFtpWarningDue.exchange(false))
        plat::ui::ShowMessage(std::string(PlainFtpWarning), plat::ui::Buttons::Ok, plat::ui::Icon::Warning);
    return account;
}

std::string MakerFtpError(const plat::net::FtpSession& session)
{
    // The session's own error comes first; the server's last response serves when there is none.
    std::string text = session.Error().empty() ? session.LastResponse() : session.Error();
    if (session.RefusedWithoutTls())
        text += TlsSettingHint;
    return text;
}

MakerServers ReadMakerServers(const plat::Profile& profile)
{
    MakerServers servers;
    // Each field's present value is passed as the fallback, so the defaults live in MakerServers
    // and not here.
    const auto text = [&](const char* key, std::string& value) {
        value = profile.GetString(Section, key, value);
    };
    const auto number = [&](const char* key, int32_t& value) { value = profile.GetInt(Section, key, value); };
    text("WebServer", servers.webServer);
    text("FtpServer", servers.ftpServer);
    number("FtpPort", servers.ftpPort);
    text("FtpUser", servers.ftpUser);
    text("FtpPassword", servers.ftpPassword);
    number("FtpRequireTls", servers.ftpRequireTls);
    text("SiteFolder", servers.siteFolder);
    text("SuggestionFolder", servers.suggestionFolder);
    text("UserLogoFolder", servers.userLogoFolder);
    text("CrashReportFolder", servers.crashReportFolder);
    number("Timeout", servers.timeoutSeconds);
    return servers;
}

// Strips all slashes at the end of the site, so `path` must bring its own: a site ending in "//"
// and the path "/a" join with one slash.
std::string WebServerPage(const MakerServers& servers, const std::string& path)
{
    std::string site = servers.webServer;
    while (!site.empty() && site.back() == '/')
        site.pop_back();
    return site + path;
}

// Plain http passes only for a loopback host, where nothing leaves the machine. An address that
// cannot be split, or has another scheme, gives false.
bool IsSecureOrLocal(const std::string& url)
{
    plat::net::UrlParts parts;
    if (!plat::net::SplitUrl(url, parts))
        return false;
    return parts.scheme == "https" || (parts.scheme == "http" && plat::net::IsLoopbackHost(parts.host));
}

// "www" and "www/" both turn "logos" into "www/logos"; with no site folder set, the name is
// returned unchanged.
std::string SiteFolder(const MakerServers& servers, const std::string& folder)
{
    if (servers.siteFolder.empty())
        return folder;
    std::string root = servers.siteFolder;
    if (root.back() != '/')
        root += '/';
    return root + folder;
}

std::string RemoteUploadName(const std::string& localPath, std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[16] = {};
    // Day, month, hour, minute and second in local time, ten digits that fit the buffer with its
    // end mark. On 5 March at 14:07:09, "a.jpg" becomes "0503140709a.jpg".
    std::strftime(stamp, sizeof stamp, "%d%m%H%M%S", &local);
    return stamp + plat::text::NameAfterLastSeparator(localPath);
}

// False means that the connection or a transfer failed, and the remaining files are not tried. A
// refused file is reported but does not stop the others or change the result.
bool UploadToMaker(const MakerServers& servers, const std::string& remoteFolder,
                   const std::vector<std::string>& paths, std::string& nameList)
{
    nameList.clear();
    plat::net::FtpSession session(MakerFtpAccount(servers));
    if (!session.Connect()) {
        plat::ui::ShowMessage(MakerFtpError(session), plat::ui::Buttons::Ok, plat::ui::Icon::Error);
        return false;
    }
    session.SetFolder(remoteFolder);
    for (const std::string& path : paths) {
        const std::string name = RemoteUploadName(path, std::time(nullptr));
        // Each name is followed by a bar, as in "x|y|". It is added before the transfer, so the
        // list also holds the names of refused files and of the one that failed.
        nameList += name + "|";
        switch (session.PutFile(path, name)) {
        case plat::net::FtpSession::Put::Sent:
            break;
        case plat::net::FtpSession::Put::Refused:
            plat::ui::ShowMessage(plat::text::CutUtf8(session.LastResponse(), MaxResponseShown));
            break;
        case plat::net::FtpSession::Put::Failed:
            plat::ui::ShowMessage(MakerFtpError(session), plat::ui::Buttons::Ok, plat::ui::Icon::Error);
            return false;
        }
    }
    return true;
}
