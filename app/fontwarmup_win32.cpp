#include "app/fontwarmup.h"

FontWarmUp::FontWarmUp() = default;

void FontWarmUp::Wait() {}
