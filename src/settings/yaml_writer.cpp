/*
 * Turns the settings records into YAML text by handing libyaml one event at a time and collecting
 * its output in a string. render_rc_text walks the records and calls Emitter, whose starts and
 * ends must nest as the document does. Once an event fails, Emitter skips the later ones, so the
 * walk needs no checks of its own: finish returns either the text with its node count or the
 * error.
 */
#include "settings/yaml_writer.h"

#include <yaml.h>

#include <string_view>

#include "settings/yaml_scalars.h"

namespace vell {

namespace {

// libyaml calls this with each flushed piece of output; `target` is the string given to
// yaml_emitter_set_output, and returning 0 would report a failed write.
int append_output(void* target, unsigned char* buffer, size_t size) {
  static_cast<std::string*>(target)->append(reinterpret_cast<const char*>(buffer), size);
  return 1;
}

yaml_char_t* bytes(std::string_view text) {
  // libyaml copies what it is given; its signatures are not const-correct.
  return reinterpret_cast<yaml_char_t*>(const_cast<char*>(text.data()));
}

class Emitter {
 public:
  Emitter() {
    ready_ = yaml_emitter_initialize(&emitter_) != 0;
    if (!ready_) {
      error_ = "the YAML writer could not start";
      return;
    }
    yaml_emitter_set_output(&emitter_, append_output, &text_);
    // Without this, libyaml would escape non-ASCII text in double quotes even where plain_is_safe
    // chose the plain style.
    yaml_emitter_set_unicode(&emitter_, 1);
    // A negative width means no limit, so long values are not folded across lines.
    yaml_emitter_set_width(&emitter_, -1);
    yaml_emitter_set_indent(&emitter_, 2);
    yaml_emitter_set_break(&emitter_, YAML_LN_BREAK);
  }
  ~Emitter() {
    if (ready_) yaml_emitter_delete(&emitter_);
  }
  // emitter_ holds the address of text_, so a copy would go on writing into the original's string.
  Emitter(const Emitter&) = delete;
  Emitter& operator=(const Emitter&) = delete;

  void stream_start() {
    if (!start()) return;
    yaml_stream_start_event_initialize(&event_, YAML_UTF8_ENCODING);
    emit();
  }
  void stream_end() {
    if (!start()) return;
    yaml_stream_end_event_initialize(&event_);
    emit();
  }
  void document_start() {
    if (!start()) return;
    // The final 1 makes the document start implicit, leaving out the "---" line.
    yaml_document_start_event_initialize(&event_, nullptr, nullptr, nullptr, 1);
    emit();
  }
  void document_end() {
    if (!start()) return;
    yaml_document_end_event_initialize(&event_, 1);
    emit();
  }
  void mapping_start() {
    if (!start()) return;
    // A collection counts as one node at its start; its end adds nothing.
    ++nodes_;
    yaml_mapping_start_event_initialize(&event_, nullptr, nullptr, 1, YAML_BLOCK_MAPPING_STYLE);
    emit();
  }
  void mapping_end() {
    if (!start()) return;
    yaml_mapping_end_event_initialize(&event_);
    emit();
  }
  void sequence_start() {
    if (!start()) return;
    ++nodes_;
    yaml_sequence_start_event_initialize(&event_, nullptr, nullptr, 1, YAML_BLOCK_SEQUENCE_STYLE);
    emit();
  }
  void sequence_end() {
    if (!start()) return;
    yaml_sequence_end_event_initialize(&event_);
    emit();
  }
  // A text that reads back as itself: plain when nothing could mistake it,
  // else double-quoted, which escapes whatever needs it.
  void text(std::string_view value) {
    scalar(value, plain_is_safe(value) ? YAML_PLAIN_SCALAR_STYLE : YAML_DOUBLE_QUOTED_SCALAR_STYLE);
  }
  // Bypasses text(), which would quote the word and turn the null into a string.
  void null_value() { scalar("null", YAML_PLAIN_SCALAR_STYLE); }

  // Call this once, after stream_end: libyaml buffers output until it flushes, and text_ is moved
  // out here.
  Expected<RcText, std::string> finish() {
    if (!error_.empty()) return Unexpected(error_);
    return RcText{std::move(text_), nodes_};
  }

 private:
  bool start() { return ready_ && error_.empty(); }

  void scalar(std::string_view value, yaml_scalar_style_t style) {
    if (!start()) return;
    ++nodes_;
    // The length is passed because a string_view need not end in a NUL. The two 1s let the scalar
    // go without a tag in either plain or quoted style.
    if (!yaml_scalar_event_initialize(&event_, nullptr, nullptr, bytes(value),
                                      static_cast<int>(value.size()), 1, 1, style)) {
      error_ = "cannot write a text that is not valid UTF-8";
      return;
    }
    emit();
  }

  void emit() {
    // yaml_emitter_emit takes the event over, also when it fails.
    if (!yaml_emitter_emit(&emitter_, &event_)) {
      error_ = emitter_.problem != nullptr ? emitter_.problem : "the YAML writer failed";
    }
  }

  yaml_emitter_t emitter_;
  // One event is enough, since emit() gives up its contents before the next is built.
  yaml_event_t event_;
  bool ready_ = false;
  std::string text_;
  std::size_t nodes_ = 0;
  std::string error_;
};

// Adds 13 nodes: the mapping, six keys and six values, as a missing bearer token is still written
// as null.
void write_credentials(Emitter& out, const Credentials& credentials) {
  out.mapping_start();
  out.text("username");
  out.text(credentials.username);
  out.text("consumer_key");
  out.text(credentials.consumer_key);
  out.text("consumer_secret");
  out.text(credentials.consumer_secret);
  out.text("token");
  out.text(credentials.token);
  out.text("secret");
  out.text(credentials.secret);
  out.text("bearer_token");
  if (credentials.bearer_token) {
    out.text(*credentials.bearer_token);
  } else {
    out.null_value();
  }
  out.mapping_end();
}

}  // namespace

Expected<RcText, std::string> render_rc_text(const RcData& data) {
  Emitter out;
  out.stream_start();
  out.document_start();
  out.mapping_start();

  out.text("configuration");
  out.mapping_start();
  // With no active profile the mapping stays empty and is written as `{}`; a bare `configuration:`
  // would read back as null.
  if (const auto& active = data.configuration.default_profile) {
    out.text("default_profile");
    out.sequence_start();
    out.text(active->first);
    out.text(active->second);
    out.sequence_end();
  }
  out.mapping_end();

  out.text("profiles");
  out.mapping_start();
  // A profile with one key takes 16 nodes: its name, its mapping, the key and the 13 of the
  // credentials.
  for (const auto& [name, keys] : data.profiles) {
    out.text(name);
    out.mapping_start();
    for (const auto& [key, credentials] : keys) {
      out.text(key);
      write_credentials(out, credentials);
    }
    out.mapping_end();
  }
  out.mapping_end();

  // Closes the outermost mapping; libyaml would refuse the document end while it is open.
  out.mapping_end();
  out.document_end();
  out.stream_end();
  return out.finish();
}

}  // namespace vell
