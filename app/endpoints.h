#pragma once

#include "platform/files.h"
#include "platform/ini_files.h"
#include "platform/network.h"
#include "platform/text.h"

namespace korvane::app {

// The web services the program talks to. Each host is a setting of config.ini ("" turns
// that service off: nothing is requested); a host may carry a port, as in "127.0.0.1:8080".
struct Endpoints {
  Text listLocationHost;    // lists and the route trace: /ip/ip.php?ip=<address>
  Text publicLocationHost;  // the single ping: /<address>
  Text updateHost;          // /Ver.ini
  Text helpHost;            // https://<host>/korvane/
  Text networkTestPage;     // a whole URL that opens while the machine is online
};

// Keys in 设置, their defaults, and what they hold.
inline const Text kListLocationHostKey = "地址库主机";
inline const Text kPublicLocationHostKey = "公共地址库主机";
inline const Text kUpdateHostKey = "更新主机";
inline const Text kHelpHostKey = "帮助主机";
inline const Text kNetworkTestPageKey = "网络测试页面";
inline const Text kHttpConnectTimeoutKey = "HTTP连接超时";  // seconds
inline const Text kHttpTotalTimeoutKey = "HTTP总超时";      // seconds

inline const Text kDefaultListLocationHost = "";
inline const Text kDefaultPublicLocationHost = "freeapi.ipip.net";
inline const Text kDefaultUpdateHost = "";
inline const Text kDefaultHelpHost = "";
inline const Text kDefaultNetworkTestPage = "http://www.msftconnecttest.com/connecttest.txt";
inline const Text kDefaultHttpConnectTimeout = "10";
inline const Text kDefaultHttpTotalTimeout = "30";

// The endpoints as config.ini names them in the program's folder, defaults for what it
// lacks.
Endpoints readEndpoints(platform::IniFiles& ini, platform::Files& files);

// The time-outs of every request, from config.ini; a value below one second, or none,
// gives the default.
platform::HttpLimits readHttpLimits(platform::IniFiles& ini, platform::Files& files);

// "http://" + host + path, or "" when the host is "" (the service is off).
Text httpUrl(const Text& host, const Text& pathAndQuery);

}  // namespace korvane::app
