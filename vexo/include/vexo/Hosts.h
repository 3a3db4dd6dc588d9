#pragma once

// The maker's hosts, mail address and social pages: the one place they are
// written down. Each server root can be redirected with a setting of the
// group "Links" (a scheme and a host, optionally a port, no trailing slash),
// read once per process.

#include <QString>

namespace Vexo::Hosts {

// Built-in values.
inline constexpr const char* defaultWebSite = "https://www.vexoapps.com";
inline constexpr const char* defaultDownloadServer = "https://download.vexoapps.com";
inline constexpr const char* defaultFeedbackSite = "https://feedback.vexoapps.com";
inline constexpr const char* defaultCrashServer = "https://crash.vexoapps.com";

inline constexpr const char* supportMail = "support@vexoapps.com";
inline constexpr const char* twitterPage = "https://twitter.com/vexoapps";
inline constexpr const char* youTubeChannel = "https://www.youtube.com/@vexoapps";
inline constexpr const char* redditForum = "https://www.reddit.com/r/vexoapps/";
inline constexpr const char* trustPilotPage = "https://www.trustpilot.com/review/vexoapps.com";
inline constexpr const char* socialAccount = "vexoapps";

// The crash collector's project and the key we ship in place of a real one.
inline constexpr const char* crashProject = "42";
inline constexpr const char* crashKeyPlaceholder = "00000000000000000000000000000000";

// The settings naming the replacements.
inline constexpr const char* webSiteKey = "Links/webSite";
inline constexpr const char* downloadServerKey = "Links/downloadServer";
inline constexpr const char* feedbackSiteKey = "Links/feedbackSite";
inline constexpr const char* crashServerKey = "Links/crashServer";
inline constexpr const char* crashKeyKey = "Crash/sentryKey";

// The root in force: the setting when it holds an http or https address,
// else the built-in value.
QString webSite();
QString downloadServer();
QString feedbackSite();
QString crashServer();

// The crash collector's key: the setting when it holds 32 lowercase
// hexadecimal digits, else the placeholder. Read at each call; the value
// never reaches the log.
QString crashKey();

}  // namespace Vexo::Hosts
