#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace hexpop {

// The node at path below a window's root; a missing one is logged with the window's name, as
// the layouts are resources that may change.
inline hx::Transform* WindowNode(hx::Transform& root, const std::string& path, const char* window) {
    hx::Transform* node = root.Find(path);
    if (!node) hx::Log::Warning(std::string(window) + ": the window has no node " + path);
    return node;
}

// The component of type T on that node, or none.
template <class T>
T* WindowPart(hx::Transform& root, const std::string& path, const char* window) {
    hx::Transform* node = WindowNode(root, path, window);
    return node ? node->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace hexpop
