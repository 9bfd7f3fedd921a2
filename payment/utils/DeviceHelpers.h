#pragma once

#include <string>

namespace hexpop {

// Paths of bundled files and the device's notifications and clipboard.
class DeviceHelpers {
public:
    static std::string GetFileStreamingAssetsPath(const std::string& filename);
    static std::string FixLocalPhotoPath(const std::string& path) { return path; }
    static void ShowNotification(const std::string& text);
    static void CopyToClipboard(const std::string&) {}
};

}  // namespace hexpop
