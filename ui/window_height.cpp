#include "ui/window_height.h"

#include <cfenv>
#include <cmath>

namespace ui::windowheight {

namespace {

double Scaled(double pixelsPerInch, int heightAt96) {
    return pixelsPerInch * heightAt96 / kLayoutPixelsPerInch;
}

// Rounding to nearest with halves to the even neighbour, whatever the caller's rounding mode.
double RoundHalfEven(double value) {
    const int savedMode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(savedMode);
    return rounded;
}

} // namespace

int SimpleViewOuterHeight(double pixelsPerInch) {
    return static_cast<int>(std::trunc(Scaled(pixelsPerInch, kSimpleViewOuterHeight)));
}

int ExpertViewOuterHeight(double pixelsPerInch) {
    return static_cast<int>(RoundHalfEven(Scaled(pixelsPerInch, kExpertViewOuterHeight)));
}

int NominalFrameHeight(double pixelsPerInch) {
    return static_cast<int>(std::trunc(Scaled(pixelsPerInch, kNominalFrameHeight)));
}

int ClientHeight(int outerHeight, double pixelsPerInch) {
    return outerHeight - NominalFrameHeight(pixelsPerInch);
}

} // namespace ui::windowheight
