// How the printers lay records out. The commands read it from their options
// (commands/option_values.h); the printers take nothing else of them.
#pragma once

namespace vell {

enum class PrintLayout {
  Human,  // text blocks, names or label/value rows
  Long,   // the column table (`long`)
  Csv,    // CSV (`csv`, which wins over `long`)
};

struct PrintFormat {
  PrintLayout layout = PrintLayout::Human;
  bool reverse = false;         // post listings: the last post first
  bool relative_dates = false;  // table times as distances to now
  bool decode_uris = false;     // links in texts expanded
};

}  // namespace vell
