// JSON pieces for the browser page's worker besides strings, which the GeoJSON layer's
// appendJsonString writes (always valid UTF-8, escaped): numbers that are only ever valid JSON
// numbers, and booleans.
#pragma once

#include <string>
#include <string_view>

// Appends `number` when it is a plain decimal ("-12", "0.5"), as the report's CSV writes its
// figures; "null" for anything else ("nan", "inf", an empty cell).
void appendJsonNumberText(std::string &out, std::string_view number);

void appendJsonBool(std::string &out, bool value);
