#pragma once
// The maker's servers: where suggestions, shared logos and crash reports go. Every value is a
// profile setting (section "Internet"); the program holds no password of its own, so uploads
// need the account to be set up first. Files go to the FTP server, forms to the web server.

#include <cstdint>
#include <ctime>
#include <string_view>
#include <string>
#include <vector>

namespace plat {
class Profile;
namespace net {
struct FtpAccount;
class FtpSession;
} // namespace net
} // namespace plat

struct MakerServers {
    std::string webServer = "https://www.calquerix.example";           // "WebServer": scheme and host
    std::string ftpServer = "ftp.calquerix.example";                   // "FtpServer"
    int32_t ftpPort = 21;                                              // "FtpPort"
    std::string ftpUser = "calquerix.example";                         // "FtpUser"
    std::string ftpPassword;                                           // "FtpPassword": no default
    int32_t ftpRequireTls = 1;                                         // "FtpRequireTls": 0 allows plain FTP
    std::string siteFolder;                                            // "SiteFolder": the site's root
    std::string suggestionFolder = "www/SuggestionErreur/Suggestion/"; // "SuggestionFolder"
    std::string userLogoFolder = "www/userlogo/";                      // "UserLogoFolder"
    std::string crashReportFolder = "www/SuggestionErreur/Erreur/";    // "CrashReportFolder"
    int32_t timeoutSeconds = 60;                                       // "Timeout"
};

MakerServers ReadMakerServers(const plat::Profile& profile);

// The FTP account of the settings. TLS is required unless "FtpRequireTls" is 0; the first
// account of a run built without it shows a warning (once per run).
plat::net::FtpAccount MakerFtpAccount(const MakerServers& servers);
// What to show for a failed FTP exchange: the session's error, and for a server refused for
// want of TLS, the setting that would allow it.
std::string MakerFtpError(const plat::net::FtpSession& session);
// The warning about plain FTP is due again (true) or counts as shown (false); for tests.
void SetPlainFtpWarningDue(bool due);
// The texts shown.
constexpr std::string_view PlainFtpWarning =
    "Le réglage FtpRequireTls=0 de la section [Internet] du profil permet d'envoyer le mot de passe FTP et "
    "les fichiers en clair à un serveur sans chiffrement (TLS) : quiconque se trouve sur le chemin peut "
    "les lire. Remettez FtpRequireTls=1 pour l'interdire.";
constexpr std::string_view TlsSettingHint =
    " Le réglage FtpRequireTls=1 de la section [Internet] du profil l'exige ; un serveur sans TLS "
    "n'est accepté qu'avec FtpRequireTls=0.";

// A page of the maker's web server: the server's address without trailing slashes, then the
// path (with its query).
std::string WebServerPage(const MakerServers& servers, const std::string& path);

// Whether the address may carry the user's data or be opened for the user: https, or http to
// this computer.
bool IsSecureOrLocal(const std::string& url);

// A folder of the site, under the site's root folder.
std::string SiteFolder(const MakerServers& servers, const std::string& folder);

// The name a file is stored under: the local time as day, month, hours, minutes and seconds,
// two digits each, then the file's name without folder.
std::string RemoteUploadName(const std::string& localPath, std::time_t when);

// Sends the files in order to that folder of the FTP server. `nameList` receives each file's
// remote name followed by "|", also for a file the server refused. A refused file is reported
// with the server's answer and the others still go; a connection failure is reported and ends
// the upload with false.
bool UploadToMaker(const MakerServers& servers, const std::string& remoteFolder,
                   const std::vector<std::string>& paths, std::string& nameList);
