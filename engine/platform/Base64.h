#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hx::Base64 {

std::string Encode(std::string_view bytes);
// Strict standard alphabet with padding; white space is ignored. Nothing for anything else.
std::optional<std::string> Decode(std::string_view text);

}  // namespace hx::Base64
