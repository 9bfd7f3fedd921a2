/*
 * Maps a resource name to a sprite name through a table built on the first call; the match is
 * exact, so "coins" or an unknown name gives "icon_plus".
 */
#include "game/ui/RewardIcon.h"

#include <map>

namespace hexpop {

std::string RewardIconSprite(const std::string& resource) {
    static const std::map<std::string, std::string> sprites = {
        {"Coins", "coin"},
        {"Life", "heart"},
        {"ExtraMoves", "boost_extra_moves"},
        {"ExtraTime", "boost_extra_time"},
        {"Bomb", "boost_bomb"},
        {"Multicolor", "boost_multicolor"},
        {"Aim", "boost_aim"},
        {"Rocket", "boost_rocket"},
    };
    auto it = sprites.find(resource);
    return it == sprites.end() ? "icon_plus" : it->second;
}

}  // namespace hexpop
