#pragma once
#include <string>

class Stage;

// Composites the stage on the CPU and writes it to `path` as a PNG.
// False with a reason when it cannot be encoded or written.
bool WriteStagePng(const Stage& stage, const std::string& path, std::string* error);
