#pragma once

// The version the cover shows; every program of the build prints it for --version.
inline constexpr char kVersionString[] = "v1.09";
