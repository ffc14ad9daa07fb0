#pragma once

// How tumanika-calc ends, for the shell that runs it: every row ok, some rows flagged, or a
// usage or input/output error (the manual page's "EXIT STATUS").
namespace cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFlagged = 1;
inline constexpr int kExitError = 2;

} // namespace cli
