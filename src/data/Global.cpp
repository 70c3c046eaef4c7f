#include "data/Global.h"

void Global::Reset() {}
