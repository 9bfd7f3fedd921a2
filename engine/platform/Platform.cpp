/*
 * Gives each engine one backend for opening addresses, permissions and the network check. Of picks
 * it on first use and stores it in the engine's services: NullPlatform for headless engines,
 * DesktopPlatform otherwise. Both record the requested addresses and permissions, but only the
 * desktop one starts a process or looks at the network interfaces.
 */
#include "engine/platform/Platform.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Engine.h"

extern char** environ;

namespace hx {

namespace {
struct PlatformHolder {
    std::unique_ptr<Platform> platform;
};
}  // namespace

Platform& Platform::Of(Engine& engine) {
    auto* holder = engine.services().Get<PlatformHolder>();
    // The headless setting is read only when no holder exists yet; changing it later does not swap
    // the backend.
    if (!holder) {
        auto h = std::make_shared<PlatformHolder>();
        if (engine.config().headless)
            h->platform = std::make_unique<NullPlatform>();
        else
            h->platform = std::make_unique<DesktopPlatform>();
        holder = engine.services().Set(h);
    }
    return *holder->platform;
}

Platform& Platform::Current() {
    return Of(Engine::Current());
}

bool NullPlatform::OpenURL(const std::string& url) {
    openedUrls.push_back(url);
    return true;
}

void NullPlatform::RequestUserPermission(const std::string& permission) {
    requestedPermissions.push_back(permission);
}

bool DesktopPlatform::OpenURL(const std::string& url) {
    openedUrls.push_back(url);
    pid_t pid = 0;
    // argv wants writable strings, so the child gets a copy of the address.
    std::string arg = url;
    char* argv[] = {const_cast<char*>("xdg-open"), arg.data(), nullptr};
    // posix_spawnp returns an error number directly, with 0 for success. The child inherits our
    // environment, where the desktop session is described.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("OpenURL: xdg-open is not available");
        return false;
    }
    // xdg-open returns at once after handing over; reap it so no zombie stays behind.
    int status = 0;
    waitpid(pid, &status, 0);
    // A helper killed by a signal counts as a failure, as does a non-zero exit code.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void DesktopPlatform::RequestUserPermission(const std::string& permission) {
    requestedPermissions.push_back(permission);
}

bool DesktopPlatform::IsNetworkReachable() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return true;  // cannot tell: let the request find out
    bool reachable = false;
    for (ifaddrs* i = list; i && !reachable; i = i->ifa_next) {
        // Interfaces without an address are listed with a null ifa_addr.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK)) continue;
        const bool up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
        const int family = i->ifa_addr->sa_family;
        // An interface is listed once per address. Link-layer entries do not count, so a running
        // interface without an IP address is not enough.
        reachable = up && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return reachable;
}

}  // namespace hx
