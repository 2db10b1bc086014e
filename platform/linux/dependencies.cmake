# Libraries of the real Linux services; each service's helper adds its own here.

# PCRE2, 8-bit code units: the custom list's address pattern.
find_package(PkgConfig REQUIRED)
pkg_check_modules(KORVANE_PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
target_link_libraries(korvane_platform_linux PRIVATE PkgConfig::KORVANE_PCRE2)

# libcurl: HTTP GET with time-outs and a body cap.
pkg_check_modules(KORVANE_CURL REQUIRED IMPORTED_TARGET libcurl)
target_link_libraries(korvane_platform_linux PRIVATE PkgConfig::KORVANE_CURL)
