#pragma once
#include <string>
#include <vector>

// Trace lines that tell of data the pack lacks or gets wrong: a match or a
// page that writes one has met a fault in the pack or in its reader.
bool DataError(const std::string& line);
// The data-error lines of a whole trace or program output, in order.
std::vector<std::string> DataErrors(const std::string& text);
