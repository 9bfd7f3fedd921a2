#pragma once

#include <string_view>

namespace hexpop::fuzz {

// Feeds one hostile answer text through every reader of the clients. Nothing may crash,
// leak or throw out of these: bad answers become error codes and failed envelopes.
void ParseGameServerAnswer(std::string_view text);
void ParsePayCenterAnswer(std::string_view text);

}  // namespace hexpop::fuzz
