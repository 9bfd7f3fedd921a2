/*
 * Hands each libFuzzer input to ReadRequest as a non-owning byte view.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hexpop::fuzz::ReadRequest({reinterpret_cast<const char*>(data), size});
    return 0;
}
