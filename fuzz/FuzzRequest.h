#pragma once

#include <string_view>

namespace hexpop::fuzz {

// Feeds one hostile request through everything the servers' side reads before it answers:
// the sandbox's parameter reading (query, form, JSON), both signature checks, the envelope
// (as sent, re-signed so its layers are opened, and as a valid envelope around the text), and
// the Base64, zlib and AES decoders of the engine and the sandbox. Nothing may crash, leak,
// hang or throw out of these: a bad request is refused.
//
// The first byte chooses the form: GET query, form body, JSON body, or an envelope around
// the rest; every input also goes to the decoders as it is.
void ReadRequest(std::string_view input);

}  // namespace hexpop::fuzz
