// The settings reader on any text; what it reads must be written back and
// read again as the very same records (the save-and-reload of every command
// that changes the settings).
#include "fuzz_input.h"
#include "settings/rc_limits.h"
#include "settings/yaml_reader.h"
#include "settings/yaml_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vell;
  auto read = parse_rc_text(fuzz::as_text(data, size));
  if (!read) return 0;
  auto written = render_rc_text(*read);
  fuzz::check(written.has_value(), "settings that were read cannot be written");
  // Aliases may make the records larger than the file: a save refuses a text
  // past the limits instead of writing it.
  if (written->text.size() > kRcSizeLimit || written->nodes > kRcNodeLimit) return 0;
  auto reread = parse_rc_text(written->text);
  fuzz::check(reread.has_value(), "written settings do not read back");
  fuzz::check(*reread == *read, "written settings read back as other records");
  auto rewritten = render_rc_text(*reread);
  fuzz::check(rewritten.has_value() && rewritten->text == written->text &&
                  rewritten->nodes == written->nodes,
              "writing is not stable");
  return 0;
}
