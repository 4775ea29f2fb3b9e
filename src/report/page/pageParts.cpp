// The head of the report's pages and the statement of their acceptance limits.
#include "pageParts.h"

#include "reportFormat.h"

#include <cstddef>

void appendPageHead(std::string &html, std::string_view title, std::string_view inputName,
                    std::string_view style) {
  html += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
          "<title>";
  html += title;
  html += ": ";
  appendEscaped(html, inputName);
  html += "</title>\n<style>";
  html += style;
  html += "</style>\n</head>\n<body>\n";
}

void appendLimitsStatement(std::string &html, const AcceptanceLimits &limits) {
  static constexpr std::string_view labels[limitCount] = {
      "max deviation", "rise of the lowest point", "points kept"};
  html += "Acceptance limits:";
  bool first = true;
  for (std::size_t k = 0; k < limitCount; ++k) {
    const Limit &limit = limits.limits[k];
    if (!limit.given)
      continue;
    html += first ? " " : ", ";
    html += labels[k];
    html += " at most ";
    appendEscaped(html, limit.text);
    first = false;
  }
  html += ". A cross-section is beyond a limit when its figure is greater.";
}
