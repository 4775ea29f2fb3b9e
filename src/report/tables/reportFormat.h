// Text pieces of the report: numbers with a fixed number of decimals, counts, percentages,
// and text escaped for HTML. Everything appends to a growing string; nothing can overflow.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// `value` with `decimals` decimals (0 to 9); "-0.000" is written "0.000". Values that are not
// numbers or infinite are written "nan", "inf" or "-inf".
void appendFixed(std::string &out, double value, int decimals);
// `value` in the shortest plain decimal form that reads back as the same double ("0.1", "12",
// "0.000015"); 0 without a sign; "nan", "inf" and "-inf" as appendFixed writes them.
void appendShortest(std::string &out, double value);
void appendCount(std::string &out, std::size_t value);
// A count with a thin space every three digits, for reading on the page.
void appendGroupedCount(std::string &out, std::size_t value);
// How many of `in` are gone in `out`, in percent; 0 when `in` is 0.
double reductionPercent(std::size_t in, std::size_t out);
// The reduction with one decimal.
void appendReduction(std::string &text, std::size_t in, std::size_t out);

// Escapes &, <, >, " and ' so that the text can stand in element content and in quoted
// attribute values.
void appendEscaped(std::string &out, std::string_view text);

// The number of characters `text` shows as UTF-8 (bytes that do not continue a character).
std::size_t displayWidth(std::string_view text);
