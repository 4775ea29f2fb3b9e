// The style sheets, the head of the report's pages and the statement of their acceptance limits.
#include "pageParts.h"

#include "reportFormat.h"

#include <cstddef>

std::string_view sheetRules(std::string_view sheet) {
  if (!sheet.starts_with("/*"))
    return sheet;
  std::size_t end = sheet.find("*/");
  if (end == std::string_view::npos)
    return {};
  sheet.remove_prefix(end + 2);
  if (sheet.starts_with('\n'))
    sheet.remove_prefix(1);
  return sheet;
}

// Only the first marker line of each part is replaced, newline included; a part whose marker is
// absent is silently left out.
std::string composedSheet(std::string_view sheet, std::initializer_list<NamedSheet> parts) {
  std::string style(sheetRules(sheet));
  for (const NamedSheet &part : parts) {
    std::string line = "/*@";
    line += part.name;
    line += "@*/\n";
    std::size_t at = style.find(line);
    if (at != std::string::npos)
      style.replace(at, line.size(), sheetRules(part.sheet));
  }
  return style;
}

void appendPageHead(std::string &html, std::string_view title, std::string_view inputName,
                    std::string_view style) {
  // The title is written as given; only the input name is escaped.
  html += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
          "<title>";
  html += title;
  html += ": ";
  appendEscaped(html, inputName);
  html += "</title>\n<style>\n";
  html += style;
  html += "</style>\n</head>\n<body>\n";
}

void appendLimitsStatement(std::string &html, const AcceptanceLimits &limits) {
  // The labels are indexed like limits.limits, one per limit kind.
  static constexpr std::string_view labels[limitCount] = {
      "max deviation", "rise of the lowest point", "points kept"};
  html += "Acceptance limits:";
  bool first = true;
  for (std::size_t k = 0; k < limitCount; ++k) {
    const Limit &limit = limits.limits[k];
    if (!limit.given)
      continue;
    // The first given limit follows the colon after a space, each later one after a comma.
    html += first ? " " : ", ";
    html += labels[k];
    html += " at most ";
    appendEscaped(html, limit.text);
    first = false;
  }
  html += ". A cross-section is beyond a limit when its figure is greater.";
}
