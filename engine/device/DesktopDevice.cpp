/*
 * Backs the device interface with POSIX calls: it spawns a program to open links, reads the
 * network interfaces and keeps the device id in memory once loaded. TryOpenUrl waits briefly for
 * the opener and hands one that is still running to running_, which Poll and the destructor clear
 * of finished processes.
 */
#include "engine/device/DesktopDevice.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/DeviceIdStore.h"
#include "engine/device/UrlPolicy.h"
#include "engine/net/NetworkAccess.h"

extern char** environ;

namespace engine {

DesktopDevice::DesktopDevice(Options options) : options_(std::move(options)) {}

DesktopDevice::~DesktopDevice() {
    // Openers still running are left to finish on their own; only their exit status is lost.
    Poll();
}

// Blocks the calling thread for up to about openerWaitSeconds, checking every 2 ms. False means
// the link was refused, the opener did not start, or it ended with a failure in that time.
bool DesktopDevice::TryOpenUrl(std::string_view url) {
    if (!UrlPolicy::IsOpenable(url)) {
        Log::Warning("[Device] refused to open a link that is not http, https or mailto");
        return false;
    }
    // The argument vector needs NUL-terminated text, which a string_view does not promise.
    const std::string target(url);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener must not read the game's terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string program = options_.opener;
    char* argv[] = {program.data(), const_cast<char*>(target.c_str()), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so rc and not errno goes to strerror.
    if (rc != 0) {
        Log::Warning("[Device] could not start " + program + ": " + std::strerror(rc));
        return false;
    }
    const auto limit =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(options_.openerWaitSeconds);
    for (;;) {
        int status = 0;
        // WNOHANG makes this return 0 while the opener is still running, which leads on to the
        // time check.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            if (!ok) Log::Warning("[Device] " + program + " could not open the link");
            return ok;
        }
        if (done < 0 && errno != EINTR) return false;
        if (std::chrono::steady_clock::now() >= limit) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Kept so that Poll can collect the exit status; without that the finished process would stay
    // as a zombie.
    running_.push_back(pid);
    return true;
}

// Drops processes reaped here and those that are no longer waitable children (ECHILD). Others stay
// for the next call.
void DesktopDevice::Poll() {
    running_.erase(std::remove_if(running_.begin(), running_.end(),
                                  [](pid_t pid) {
                                      int status = 0;
                                      const pid_t r = waitpid(pid, &status, WNOHANG);
                                      return r == pid || (r < 0 && errno == ECHILD);
                                  }),
                   running_.end());
}

std::string DesktopDevice::DeviceId() {
    // Kept so that later calls return the same id even when there is no file to store it in.
    if (deviceId_.empty()) deviceId_ = DeviceIdStore::LoadOrCreate(options_.idFile);
    return deviceId_;
}

SystemLanguage DesktopDevice::Language() {
    return Device::LanguageFromEnvironment();
}

// Looks only at local interfaces and sends nothing, so LocalNetwork does not prove that the
// internet can be reached.
Reachability DesktopDevice::NetworkReachability() {
    if (!NetworkAccess::enabled()) return Reachability::None;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return Reachability::None;
    Reachability found = Reachability::None;
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        // An interface can be listed without an address, so the pointer is tested before its
        // family is read.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) ||
            !(a->ifa_flags & IFF_RUNNING))
            continue;
        const int family = a->ifa_addr->sa_family;
        if (family == AF_INET) {
            found = Reachability::LocalNetwork;
            break;
        }
        if (family == AF_INET6) {
            const auto* in6 = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
            // A link-local IPv6 address can exist without any router, so it does not count as a
            // connection.
            if (!IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr)) {
                found = Reachability::LocalNetwork;
                break;
            }
        }
    }
    freeifaddrs(list);
    return found;
}

bool DesktopDevice::TryOpenSettingsScreen(std::string_view action) {
    Log::Info("[Device] no system settings screen \"" + std::string(action) + "\" on the desktop");
    return false;
}

}  // namespace engine
