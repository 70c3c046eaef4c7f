#pragma once

// The exit statuses of the game, the match runner and the tools alike.
namespace exit_status {
inline constexpr int kRan = 0;
// Missing data, or a file or folder that cannot be read or written.
inline constexpr int kFailed = 1;
// The command line is wrong, or a script or key file it names is.
inline constexpr int kBadArgument = 2;
}  // namespace exit_status
