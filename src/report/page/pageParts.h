// Pieces both HTML pages of the report program write: the head of the page, and the sentence
// that states the acceptance limits of a run.
#pragma once

#include "acceptanceLimits.h"

#include <string>
#include <string_view>

// Everything up to and including <body>: the title "TITLE: INPUT" (the input's name escaped)
// and `style` inline.
void appendPageHead(std::string &html, std::string_view title, std::string_view inputName,
                    std::string_view style);

// "Acceptance limits: max deviation at most 0.25, points kept at most 10. A cross-section is
// beyond a limit when its figure is greater." for the limits given, their texts escaped.
void appendLimitsStatement(std::string &html, const AcceptanceLimits &limits);
