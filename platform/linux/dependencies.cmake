# Libraries of the real Linux services; each service's helper adds its own here.

# PCRE2, 8-bit code units: the custom list's address pattern.
find_package(PkgConfig REQUIRED)
pkg_check_modules(KORVANE_PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
target_link_libraries(korvane_platform_linux PRIVATE PkgConfig::KORVANE_PCRE2)
