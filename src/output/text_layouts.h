// The shared text layouts: CSV lines, column tables, aligned label/value rows
// and wrapped post blocks. They know nothing of records; the printers build
// the cells. Each line is built in memory and written with one call; a failed
// write is dropped and the next line is still written.
//
// The human layouts (tables, label/value rows, blocks) show control
// characters in the texts they are given as visible escapes (terminal_text);
// csv_row keeps every byte. In a table row, a label/value row and a listing
// of one record a line (write_one_line) every line break of a value (CR LF,
// CR or LF) shows as one blank, so that one record stays one row and one
// field one line: a value can never add a row or a label of its own. Post
// blocks keep their line breaks as white space.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/console.h"

namespace vell {

using TableRow = std::vector<std::string>;
using KeyValueRow = std::pair<std::string, std::string>;

// Widest line of a post block before a word moves to the next line, in bytes.
inline constexpr std::size_t kBlockWidth = 77;

// The fields joined with ","; a field holding a comma, a double quote or a
// line feed is put between double quotes with its double quotes doubled.
// No line end.
std::string csv_row(std::span<const std::string> fields);
std::string csv_row(std::initializer_list<std::string_view> fields);

// csv_row of the fields and a line feed written in one write, ignoring a
// failure; `line` is the caller's buffer, kept from one line to the next so
// that a listing builds its lines without an allocation each.
void write_csv_line(OutputStream& out, std::string& line,
                    std::initializer_list<std::string_view> fields);

// ID,Posted at,Screen name,Text
std::string tweet_csv_header();

// The texts one after another, built in one allocation.
std::string concat(std::initializer_list<std::string_view> parts);

// "@{}" with the name.
std::string at_name(std::string_view name);

// Writes `line` and a line feed in one write, ignoring a failure.
void write_line(OutputStream& out, std::string line);

// Appends the cell and blanks after it up to `width` characters (Unicode
// scalar values); a wider cell is appended whole.
void append_padded(std::string& line, std::string_view cell, std::size_t width);

// A value as a table row or a label/value row shows it, on one line: every
// CR LF, CR and LF one blank, the other controls escaped (terminal_text).
std::string one_line_text(std::string_view text);

// One record of a listing that shows one record a line: one_line_text of
// `text` and a line feed, in one write, ignoring a failure.
void write_one_line(OutputStream& out, std::string_view text);

// Nothing when there are no rows. Otherwise the heading line and one line per
// row: each cell left-aligned in its column, columns joined with two blanks.
// A column is as wide in characters as its longest entry is in bytes, so
// every cell of a column takes the same number of characters (a column whose
// longest entry holds multi-byte characters comes out wider than that entry
// looks). The last column is padded too.
void print_table(const std::vector<std::string>& headings, std::vector<TableRow> rows,
                 OutputStream& out);

// One line per row: the label padded with blanks to the longest label, two
// blanks, the value.
void print_key_values(const std::vector<KeyValueRow>& rows, OutputStream& out);

// One line per row: the label, a colon, a blank and the value; labels are
// not padded.
void print_labelled_lines(const std::vector<KeyValueRow>& rows, OutputStream& out);

// "   @name" (the name kept on that one line: one_line_text), the text's
// paragraphs (split at "\n\n") filled greedily into lines of at most
// kBlockWidth bytes (a longer word stands alone), each line indented by three
// blanks, then an empty line. A text without words gives one line of three
// blanks.
void print_tweet_block(OutputStream& out, std::string_view screen_name, std::string_view text);

}  // namespace vell
