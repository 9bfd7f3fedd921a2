#pragma once

#include <string>

#include "engine/render/DrawList.h"

namespace hx {

// PNG files of RGBA images (8 bits per channel). Loading accepts 8-bit greyscale, grey +
// alpha, RGB and RGBA without interlacing: what this engine and common tools write.
bool SavePng(const Image& image, const std::string& path);
// On failure out is left empty and error (when given) says why.
bool LoadPng(const std::string& path, Image& out, std::string* error = nullptr);

}  // namespace hx
