#pragma once

#include <functional>
#include <string>
#include <vector>

namespace hx {

class Engine;

// Device services the game asks for: opening addresses in the system browser or mail client,
// and runtime permissions. Headless engines use a null backend that records the calls.
class Platform {
public:
    virtual ~Platform() = default;

    // The engine's platform backend, created on first use (null when the engine is headless).
    static Platform& Of(Engine& engine);
    static Platform& Current();

    virtual bool OpenURL(const std::string& url) = 0;
    virtual bool HasUserAuthorizedPermission(const std::string& permission) = 0;
    virtual void RequestUserPermission(const std::string& permission) = 0;
    // Whether the device has a network it could reach a server through (not whether a given
    // server answers).
    virtual bool IsNetworkReachable() = 0;

    // What the null backend was asked to do, for tests and the headless driver.
    std::vector<std::string> openedUrls;
    std::vector<std::string> requestedPermissions;
};

// Does nothing on the device: desktop builds have no runtime permissions.
class NullPlatform : public Platform {
public:
    bool OpenURL(const std::string& url) override;
    bool HasUserAuthorizedPermission(const std::string&) override { return false; }
    void RequestUserPermission(const std::string& permission) override;
    bool IsNetworkReachable() override { return networkReachable; }

    // Tests switch the network off here.
    bool networkReachable = true;
};

class DesktopPlatform : public Platform {
public:
    // Hands the address to xdg-open (no shell involved).
    bool OpenURL(const std::string& url) override;
    bool HasUserAuthorizedPermission(const std::string&) override { return true; }
    void RequestUserPermission(const std::string& permission) override;
    // An interface other than loopback is up and has an address.
    bool IsNetworkReachable() override;
};

}  // namespace hx
