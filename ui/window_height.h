#pragma once

// The heights of the main window, as the layout gives them at 96 pixels per inch and as they
// scale with the screen's resolution. No Qt here: plain arithmetic, tested on its own.
namespace ui::windowheight {

// The resolution at which the layout's pixel figures hold.
constexpr double kLayoutPixelsPerInch = 96.0;
// The window's whole height, frame and caption included, at 96 pixels per inch, in pixels.
constexpr int kSimpleViewOuterHeight = 162;
constexpr int kExpertViewOuterHeight = 404;
// The frame that the layout's outer heights include: caption and borders of the original
// platform's windows at 96 pixels per inch, in pixels. 162 - 22 leaves the 140 pixels of the
// page control, so the simple view shows exactly the page.
constexpr int kNominalFrameHeight = 22;

// Outer height of the simple view at the given pixels per inch: the fraction is cut off
// (96 -> 162, 100 -> 168, 120 -> 202, 144 -> 243).
int SimpleViewOuterHeight(double pixelsPerInch);

// Outer height of the expert view: rounded to the nearest pixel, halves to the even neighbour
// (96 -> 404, 100 -> 421, 120 -> 505).
int ExpertViewOuterHeight(double pixelsPerInch);

// The frame of kNominalFrameHeight scaled to the given pixels per inch, fraction cut off like
// the simple view's height, so that the simple view keeps the whole page (120 -> 27: 202 - 27
// leaves the page's 175).
int NominalFrameHeight(double pixelsPerInch);

// The height of the client area for an outer height, both in device pixels.
int ClientHeight(int outerHeight, double pixelsPerInch);

} // namespace ui::windowheight
