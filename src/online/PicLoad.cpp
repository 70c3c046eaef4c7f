#include "online/PicLoad.h"

void PicLoad::init() {}
