#include "ui/zorvaform.h"
