#pragma once
// Palette: colour tables for art drawn once and filled many ways. A part drawn as a template
// SVG writes `{{token}}` where a colour (or any value) goes; a palette table gives one row per
// variant (a creature's colour key, say) and one column per token. The manifest names both on
// the texture's line: `source=TEMPLATE.svg palette=TABLE:ROW`.
//
// Table format (plain text): lines starting with # and blank lines are skipped; the first
// other line is the header, whose first word names the row column and whose other words are
// the tokens; every further line is a row: its key, then one value per token.
//
// Promises: a template is filled only when every token it uses is a column of the table and
// the row exists; otherwise nothing is filled and the error names what is missing.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assetc {

struct PaletteTable {
  std::vector<std::string> tokens;                                 // the header's columns
  std::map<std::string, std::map<std::string, std::string>> rows;  // key -> token -> value

  // Parses the table; on a malformed table returns nothing and fills `error` ("LINE: why").
  static std::optional<PaletteTable> parse(std::string_view text, std::string* error);
};

// The template with every `{{token}}` replaced by the row's value. On an unknown row or token
// (or an unclosed `{{`) returns nothing and fills `error`.
std::optional<std::string> fillTemplate(std::string_view svg, const PaletteTable& table,
                                        const std::string& row, std::string* error);

}  // namespace assetc
