// Pieces both HTML pages of the report program write: the style sheet put together from the
// embedded .css files, the head of the page, and the sentence that states the acceptance limits
// of a run.
#pragma once

#include "acceptanceLimits.h"

#include <initializer_list>
#include <string>
#include <string_view>

// An embedded style sheet and the name a line "/*@NAME@*/" of another sheet calls it by.
struct NamedSheet {
  std::string_view name;
  std::string_view sheet;
};

// The rules of an embedded style sheet: its text after the comment it opens with and that
// comment's line end.
std::string_view sheetRules(std::string_view sheet);
// The rules of `sheet` with each line "/*@NAME@*/" replaced by the rules of the part so named.
std::string composedSheet(std::string_view sheet, std::initializer_list<NamedSheet> parts);

// Everything up to and including <body>: the title "TITLE: INPUT" (the input's name escaped)
// and `style` inline, on the line after <style>.
void appendPageHead(std::string &html, std::string_view title, std::string_view inputName,
                    std::string_view style);

// "Acceptance limits: max deviation at most 0.25, points kept at most 10. A cross-section is
// beyond a limit when its figure is greater." for the limits given, their texts escaped.
void appendLimitsStatement(std::string &html, const AcceptanceLimits &limits);
