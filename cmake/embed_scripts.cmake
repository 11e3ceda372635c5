# Writes a C++ source holding each command script as a string literal.
# Inputs: CLASSES (class names), FILES (script paths, same order), OUT.
list(LENGTH CLASSES count)
math(EXPR last "${count} - 1")
set(body "// Generated from scripts/ at build time; do not edit.\n#include \"manifest/embedded_scripts.h\"\n\nnamespace vell {\n\nconst std::array<EmbeddedScript, ${count}>& embedded_scripts() {\n  static const std::array<EmbeddedScript, ${count}> scripts{{\n")
foreach(i RANGE ${last})
  list(GET CLASSES ${i} class_name)
  list(GET FILES ${i} path)
  file(READ ${path} text HEX)
  # Emit the bytes as escaped characters so that any content survives.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${text}")
  # Break long literals so compilers stay comfortable.
  string(REGEX REPLACE "((\\\\x[0-9a-f][0-9a-f]){64})" "\\1\"\n      \"" escaped "${escaped}")
  string(LENGTH "${text}" hex_length)
  math(EXPR byte_count "${hex_length} / 2")
  string(APPEND body "    EmbeddedScript{\"${class_name}\", std::string_view(\n      \"${escaped}\", ${byte_count})},\n")
endforeach()
string(APPEND body "  }};\n  return scripts;\n}\n\n}  // namespace vell\n")
file(WRITE ${OUT}.tmp "${body}")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
