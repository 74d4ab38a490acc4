# nlohmann-json (header-only) for a cross build: its headers alone.
include(${CMAKE_CURRENT_LIST_DIR}/../HeaderOnlyPackage.cmake)
quellor_header_only_package(nlohmann_json::nlohmann_json nlohmann)
