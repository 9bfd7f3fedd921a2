#pragma once

#include <string>

namespace hexpop {

// The sprite that pictures a reward's resource ("Coins", "Life" or a boost record name).
std::string RewardIconSprite(const std::string& resource);

}  // namespace hexpop
