/*
 * Reads a text table of values per variant and writes one of its rows into a template. parse()
 * builds the nested row and token maps, and fillTemplate() then looks up one row and copies the
 * template across, swapping each marked token for its value. Both report failure with an empty
 * optional; parse() accepts a null error pointer, and so does fillTemplate().
 */
#include "tools/assetc/Palette.h"

#include <sstream>

namespace assetc {

namespace {

std::vector<std::string> wordsOf(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace

std::optional<PaletteTable> PaletteTable::parse(std::string_view text, std::string* error) {
  PaletteTable t;
  std::istringstream in{std::string(text)};
  bool header = false;
  int number = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = std::to_string(number) + ": " + why;
    return std::nullopt;
  };
  for (std::string line; std::getline(in, line);) {
    ++number;
    auto words = wordsOf(line);
    // The empty test must come first, because words[0] does not exist on a blank line. Skipped
    // lines are still counted, so errors give the file's own line numbers.
    if (words.empty() || words[0][0] == '#') continue;
    if (!header) {
      if (words.size() < 2) return fail("the header names no token");
      t.tokens.assign(words.begin() + 1, words.end());
      header = true;
      continue;
    }
    // With the header "key body eye" a row needs three words; "red #f00" fails with 1 value for 2
    // tokens. This check also keeps words[i + 1] below in range.
    if (words.size() != t.tokens.size() + 1)
      return fail("row '" + words[0] + "' has " + std::to_string(words.size() - 1) +
                  " values for " + std::to_string(t.tokens.size()) + " tokens");
    if (t.rows.count(words[0])) return fail("row '" + words[0] + "' is given twice");
    auto& row = t.rows[words[0]];
    for (size_t i = 0; i < t.tokens.size(); ++i) row[t.tokens[i]] = words[i + 1];
  }
  if (!header) return fail("no header line");
  return t;
}

std::optional<std::string> fillTemplate(std::string_view svg, const PaletteTable& table,
                                        const std::string& row, std::string* error) {
  auto r = table.rows.find(row);
  if (r == table.rows.end()) {
    if (error) *error = "the palette has no row '" + row + "'";
    return std::nullopt;
  }
  std::string out;
  out.reserve(svg.size());
  size_t i = 0;
  while (i < svg.size()) {
    size_t open = svg.find("{{", i);
    if (open == std::string_view::npos) {
      out.append(svg.substr(i));
      break;
    }
    out.append(svg.substr(i, open - i));
    size_t close = svg.find("}}", open + 2);
    if (close == std::string_view::npos) {
      if (error) *error = "a '{{' is never closed";
      return std::nullopt;
    }
    // The token is taken exactly as written, blanks included, so "{{ body }}" does not match the
    // column "body".
    std::string token(svg.substr(open + 2, close - open - 2));
    auto v = r->second.find(token);
    if (v == r->second.end()) {
      if (error) *error = "the palette has no column '" + token + "'";
      return std::nullopt;
    }
    out += v->second;
    // Scanning resumes after the closing braces in the template, so a value that itself holds "{{"
    // is copied as it is, not expanded.
    i = close + 2;
  }
  return out;
}

}  // namespace assetc
