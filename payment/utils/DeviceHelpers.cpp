/*
 * Turns the name of a bundled file into a file URL under the engine's configured content
 * directory, and writes notification texts to the log.
 */
#include "payment/utils/DeviceHelpers.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace hexpop {

std::string DeviceHelpers::GetFileStreamingAssetsPath(const std::string& filename) {
    std::string dir = hx::Engine::Current().config().contentDir;
    return "file:///" + dir + "/" + filename;
}

void DeviceHelpers::ShowNotification(const std::string& text) {
    hx::Log::Info("ShowNotification = " + text);
}

}  // namespace hexpop
