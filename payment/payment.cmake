# The payment layer: configuration, deposit flow and its utilities. The utilities are built
# on by the network client, and the deposit flow uses the client: the two static libraries
# name each other, which CMake resolves on the link line.
file(GLOB_RECURSE hexpop_payment_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
add_library(hexpop_payment STATIC ${hexpop_payment_srcs})
target_link_libraries(hexpop_payment PUBLIC hexpop_net hx_platform hx_ui hx_anim hx_core
                      nlohmann_json::nlohmann_json)
target_link_libraries(hexpop_net PUBLIC hexpop_payment)
