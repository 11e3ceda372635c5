/*
 * Formats cells into lines and writes them, along two separate paths. CSV fields are only quoted,
 * while the human layouts pass values through terminal_text, directly or by way of one_line_text,
 * before they measure them. That order matters because an escape is longer than the character it
 * replaces, and widths taken earlier would not fit the printed text. Table widths are counted in
 * bytes but padding in characters, which keeps columns aligned since a text never has more
 * characters than bytes.
 */
#include "output/text_layouts.h"

#include <algorithm>

#include "core/utf8.h"
#include "output/terminal_text.h"

namespace vell {
namespace {

bool needs_quotes(std::string_view field) {
  for (char c : field) {
    if (c == ',' || c == '"' || c == '\n') return true;
  }
  return false;
}

void append_csv_field(std::string& out, std::string_view field) {
  if (!needs_quotes(field)) {
    out += field;
    return;
  }
  // Traced for the field say "hi": the runs are say " and hi", each followed by one more quote,
  // then an empty rest and the closing quote, which gives "say ""hi""".
  out += '"';
  // Each run up to and with a double quote, that quote doubled.
  for (std::size_t quote = field.find('"'); quote != std::string_view::npos;
       quote = field.find('"')) {
    out.append(field.substr(0, quote + 1));
    out += '"';
    // Drops the part already written; without this the next search would find the same quote again
    // and the loop would not end.
    field.remove_prefix(quote + 1);
  }
  out.append(field);
  out += '"';
}

// Appends instead of returning a string, so that write_csv_line can reuse its buffer. The template
// lets strings and views share one implementation.
template <class Fields>
void append_csv(std::string& out, const Fields& fields) {
  // A flag is needed because an empty `out` does not mean that no field came before: the fields ""
  // and "a" must give ",a".
  bool first = true;
  for (const auto& field : fields) {
    if (!first) out += ',';
    first = false;
    append_csv_field(out, field);
  }
}

template <class Fields>
std::string join_csv(const Fields& fields) {
  std::string out;
  append_csv(out, fields);
  return out;
}

// Unicode scalar values in UTF-8 text: the bytes that do not continue a
// sequence.
std::size_t char_count(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    // Continuation bytes have the form 10xxxxxx. The two bytes C3 A9 of "é" count as one
    // character: C3 masked gives C0, A9 masked gives 80 and is skipped.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The byte length of the White_Space character at `at`, or 0.
std::size_t white_space_at(std::string_view text, std::size_t at) {
  const auto b = static_cast<unsigned char>(text[at]);
  if (b < 0x80) return (b >= 0x09 && b <= 0x0D) || b == 0x20 ? 1 : 0;
  const Utf8Char c = utf8_char_at(text, at);
  // A byte that starts no well-formed sequence has length 0 and counts as part of a word, so it is
  // not lost.
  return c.length != 0 && is_white_space(c.code_point) ? c.length : 0;
}

// Adds the lines of one paragraph to `lines`.
void fill_paragraph(std::string_view paragraph, std::vector<std::string>& lines) {
  std::string line;
  std::size_t at = 0;
  while (at < paragraph.size()) {
    if (const std::size_t blank = white_space_at(paragraph, at); blank != 0) {
      at += blank;
      continue;
    }
    // The byte here is known not to be white space, so each word holds at least one byte and the
    // outer loop moves on.
    const std::size_t start = at;
    while (at < paragraph.size() && white_space_at(paragraph, at) == 0) ++at;
    // Escaped before it is measured: an ESC takes one byte in the text but four as \x1b.
    const std::string word = terminal_text(paragraph.substr(start, at - start));
    // The first word of a line is taken whatever its length, so an overlong word is not split.
    // After that the limit is inclusive: a line of 70 bytes takes a word of 6 (70 + 1 + 6 = 77),
    // while one of 7 starts a new line.
    if (line.empty()) {
      line = word;
    } else if (line.size() + 1 + word.size() <= kBlockWidth) {
      line += ' ';
      line += word;
    } else {
      lines.push_back(std::move(line));
      line = word;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
}

}  // namespace

void append_padded(std::string& line, std::string_view cell, std::size_t width) {
  line += cell;
  const std::size_t chars = char_count(cell);
  // The comparison also guards the subtraction, which is unsigned and would wrap to a huge count
  // for a cell wider than the column.
  if (chars < width) line.append(width - chars, ' ');
}

std::string csv_row(std::span<const std::string> fields) { return join_csv(fields); }

std::string csv_row(std::initializer_list<std::string_view> fields) { return join_csv(fields); }

void write_csv_line(OutputStream& out, std::string& line,
                    std::initializer_list<std::string_view> fields) {
  line.clear();
  append_csv(line, fields);
  line += '\n';
  (void)out.write(line);
}

std::string tweet_csv_header() { return csv_row({"ID", "Posted at", "Screen name", "Text"}); }

std::string concat(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  std::string out;
  out.reserve(size);
  for (std::string_view part : parts) out += part;
  return out;
}

std::string at_name(std::string_view name) { return concat({"@", name}); }

void write_line(OutputStream& out, std::string line) {
  line += '\n';
  (void)out.write(line);
}

std::string one_line_text(std::string_view text) {
  if (text.find_first_of("\r\n") == std::string_view::npos) return terminal_text(text);
  std::string flat;
  flat.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c != '\r' && c != '\n') {
      flat += c;
      continue;
    }
    flat += ' ';
    // Skips the LF of a CR LF pair so that it gives one blank: "a\r\nb" becomes "a b", whereas LF
    // followed by CR gives two.
    if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
  }
  // Runs after the line breaks are gone, since terminal_text would keep a line feed and show a
  // carriage return as \x0d.
  return terminal_text(flat);
}

void write_one_line(OutputStream& out, std::string_view text) {
  write_line(out, one_line_text(text));
}

void print_table(const std::vector<std::string>& headings, std::vector<TableRow> rows,
                 OutputStream& out) {
  if (rows.empty()) return;
  std::vector<std::string> heads;
  heads.reserve(headings.size());
  for (const std::string& heading : headings) heads.push_back(one_line_text(heading));

  std::vector<std::size_t> widths;
  widths.reserve(heads.size());
  for (const std::string& head : heads) widths.push_back(head.size());
  for (TableRow& row : rows) {
    // A row may have more cells than there are headings. The widths only ever grow, so `write_row`
    // finds one for each cell it prints.
    if (row.size() > widths.size()) widths.resize(row.size(), 0);
    for (std::size_t j = 0; j < row.size(); ++j) {
      // The cleaned text replaces the cell, so what is measured here is exactly what is printed
      // below.
      row[j] = one_line_text(row[j]);
      // With "é" (2 bytes) and "ab" in a column the width is 2: "é" counts as one character and
      // gets one blank, "ab" gets none, and both fill two places.
      widths[j] = std::max(widths[j], row[j].size());
    }
  }

  auto write_row = [&](const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t j = 0; j < cells.size(); ++j) {
      if (j != 0) line += "  ";
      append_padded(line, cells[j], widths[j]);
    }
    write_line(out, std::move(line));
  };
  write_row(heads);
  for (const TableRow& row : rows) write_row(row);
}

void print_key_values(const std::vector<KeyValueRow>& rows, OutputStream& out) {
  std::size_t width = 0;
  // Labels are measured and printed as given and only values are cleaned, so a label must be a
  // fixed text without line breaks or control characters.
  for (const KeyValueRow& row : rows) width = std::max(width, row.first.size());
  for (const KeyValueRow& row : rows) {
    std::string line;
    append_padded(line, row.first, width);
    line += "  ";
    line += one_line_text(row.second);
    write_line(out, std::move(line));
  }
}

void print_labelled_lines(const std::vector<KeyValueRow>& rows, OutputStream& out) {
  for (const KeyValueRow& row : rows) {
    write_line(out, concat({row.first, ": ", one_line_text(row.second)}));
  }
}

void print_tweet_block(OutputStream& out, std::string_view screen_name, std::string_view text) {
  write_line(out, concat({"   @", one_line_text(screen_name)}));

  std::vector<std::string> lines;
  std::size_t from = 0;
  // Traced for "a\n\nb": the separator is at 1, "a" is filled, `from` becomes 3, and the last pass
  // fills "b". Paragraphs without words add no line, so runs of line feeds leave no gaps in the
  // block.
  for (;;) {
    const std::size_t separator = text.find("\n\n", from);
    const std::size_t end = separator == std::string_view::npos ? text.size() : separator;
    fill_paragraph(text.substr(from, end - from), lines);
    if (separator == std::string_view::npos) break;
    from = separator + 2;
  }
  if (lines.empty()) lines.emplace_back();
  for (const std::string& line : lines) write_line(out, concat({"   ", line}));
  // The empty line sets this block apart from the next one in a listing.
  write_line(out, std::string());
}

}  // namespace vell
