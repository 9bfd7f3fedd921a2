/*
 * Hands each libFuzzer input to the pay-centre readers as raw bytes.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzParse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hexpop::fuzz::ParsePayCenterAnswer({reinterpret_cast<const char*>(data), size});
    return 0;
}
