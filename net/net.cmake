# The game-server and pay-center clients.
file(GLOB_RECURSE hexpop_net_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
add_library(hexpop_net STATIC ${hexpop_net_srcs})
target_link_libraries(hexpop_net PUBLIC hx_platform hx_core nlohmann_json::nlohmann_json)
