/*
 * Defines the shared platform pointer, null until code elsewhere sets it.
 */
#include "core/Runtime.h"

Platform* Runtime::platform = nullptr;
