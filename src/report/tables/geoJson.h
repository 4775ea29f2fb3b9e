// The report's rows as a GeoJSON layer for a GIS (RFC 7946): a FeatureCollection with one
// Feature per cross-section, its plan line as the geometry and the CSV's columns as properties.
#pragma once

#include "LineWriter.h"
#include "reportData.h"

#include <span>
#include <string>
#include <string_view>

// The property that tells what the geometry is: "cut line", "surface line ends", or null
// without one.
inline constexpr std::string_view planFromProperty = "plan from";

// Appends `text` as a JSON string (RFC 8259), quoted: quotes, backslashes and control characters
// escaped, and each invalid UTF-8 sequence (the longest start of a valid one, or one byte)
// replaced by U+FFFD, so that any bytes make valid UTF-8.
void appendJsonString(std::string &out, std::string_view text);

// Appends `value` in the shortest form that reads back as the same double; null when it is not
// finite, which JSON cannot write.
void appendJsonNumber(std::string &out, double value);

// Writes the FeatureCollection of `rows`, in order, one Feature to a line. Each has a LineString
// of its plan points, or a null geometry with fewer than two or with a coordinate that is not
// finite, and as properties the CSV's columns under its headers (figures as numbers, null when
// not finite; texts as strings) and then planFromProperty. `crs`, when not empty, is an
// EPSG code (isEpsgCode) written as the collection's "crs" member, which GDAL reads.
void writeGeoJson(std::span<const SectionRow> rows, std::string_view crs, LineWriter &out);
