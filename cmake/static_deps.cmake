# Which libraries are linked into the program itself (VELL_STATIC_DEPS).
#
# RE2, libyaml and the C++ runtime (libstdc++ or libc++, with libgcc) are
# used by vell alone, and loading and relocating them as shared objects is a
# good part of every start. Where their static archives exist and a test
# program links with them, they are linked statically; where they do not
# (FreeBSD's packages, for one, may ship shared objects only), the build
# falls back to shared linking of that library and says so. libcrypto stays
# shared: libcurl, loaded at run time, brings its own OpenSSL TLS, and two
# copies of OpenSSL in one process do not share their state. Sanitizer
# builds keep shared linking: their runtimes interpose on the C++ runtime.
#
# Sets VELL_RE2_LINK and VELL_YAML_LINK (what the records, manifest and settings layers link) and
# VELL_RUNTIME_LINK_OPTIONS (link options of the vell executable).

include(CheckCXXSourceCompiles)

option(VELL_STATIC_DEPS
       "Link RE2, libyaml and the C++ runtime statically where their archives exist" ON)

set(VELL_RE2_LINK PkgConfig::RE2)
set(VELL_YAML_LINK PkgConfig::YAML)
set(VELL_RUNTIME_LINK_OPTIONS "")

if(VELL_STATIC_DEPS AND (VELL_SANITIZE OR VELL_FUZZ))
  message(STATUS "vell: sanitizer build, every library linked shared")
elseif(VELL_STATIC_DEPS)
  # Whether a small program that uses the library links with `archive`.
  function(vell_archive_links out archive include_dirs source)
    set(CMAKE_REQUIRED_INCLUDES ${include_dirs})
    set(CMAKE_REQUIRED_LIBRARIES ${archive} Threads::Threads)
    set(CMAKE_REQUIRED_QUIET ON)
    check_cxx_source_compiles("${source}" ${out})
  endfunction()

  find_library(VELL_RE2_ARCHIVE NAMES libre2.a HINTS ${RE2_LIBRARY_DIRS})
  if(VELL_RE2_ARCHIVE)
    vell_archive_links(VELL_RE2_ARCHIVE_LINKS "${VELL_RE2_ARCHIVE}" "${RE2_INCLUDE_DIRS}"
      "#include <re2/re2.h>\nint main() { return RE2::FullMatch(\"a\", \"a+\") ? 0 : 1; }")
  endif()
  if(VELL_RE2_ARCHIVE AND VELL_RE2_ARCHIVE_LINKS)
    # The archive's own dependencies (threads on every platform so far).
    set(VELL_RE2_LINK ${VELL_RE2_ARCHIVE} Threads::Threads)
    list(APPEND vell_static_names RE2)
  else()
    list(APPEND vell_shared_names RE2)
  endif()

  find_library(VELL_YAML_ARCHIVE NAMES libyaml.a HINTS ${YAML_LIBRARY_DIRS})
  if(VELL_YAML_ARCHIVE)
    vell_archive_links(VELL_YAML_ARCHIVE_LINKS "${VELL_YAML_ARCHIVE}" "${YAML_INCLUDE_DIRS}"
      "#include <yaml.h>\nint main() { yaml_parser_t p; if (!yaml_parser_initialize(&p)) return 1;\n yaml_parser_delete(&p); return 0; }")
  endif()
  if(VELL_YAML_ARCHIVE AND VELL_YAML_ARCHIVE_LINKS)
    set(VELL_YAML_LINK ${VELL_YAML_ARCHIVE})
    list(APPEND vell_static_names libyaml)
  else()
    list(APPEND vell_shared_names libyaml)
  endif()

  # RE2 is the one C++ library: a shared RE2 brings the shared C++ runtime,
  # and a second, static copy beside it would be a trap.
  if(VELL_RE2_LINK STREQUAL PkgConfig::RE2)
    set(VELL_STATIC_RUNTIME_LINKS OFF)
  else()
    set(CMAKE_REQUIRED_LINK_OPTIONS -static-libstdc++ -static-libgcc)
    set(CMAKE_REQUIRED_QUIET ON)
    check_cxx_source_compiles(
      "#include <string>\n#include <stdexcept>\nint main(int c, char**) { try { if (c > 5) throw std::runtime_error(std::string(\"x\")); } catch (const std::exception&) { return 1; } return 0; }"
      VELL_STATIC_RUNTIME_LINKS)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    unset(CMAKE_REQUIRED_QUIET)
  endif()
  if(VELL_STATIC_RUNTIME_LINKS)
    set(VELL_RUNTIME_LINK_OPTIONS -static-libstdc++ -static-libgcc)
    list(APPEND vell_static_names "the C++ runtime")
  else()
    list(APPEND vell_shared_names "the C++ runtime")
  endif()

  if(vell_static_names)
    list(JOIN vell_static_names ", " names)
    message(STATUS "vell: linked statically: ${names}")
  endif()
  if(vell_shared_names)
    list(JOIN vell_shared_names ", " names)
    message(STATUS "vell: linked shared: ${names}")
  endif()
else()
  message(STATUS "vell: VELL_STATIC_DEPS is off, every library linked shared")
endif()
