# CLI11 (header-only) for a cross build: its headers alone.
include(${CMAKE_CURRENT_LIST_DIR}/../HeaderOnlyPackage.cmake)
quellor_header_only_package(CLI11::CLI11 CLI)
