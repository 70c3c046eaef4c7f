#pragma once
// Private to the SDL backend.
#include <string>
#include <vector>

#include "platform/api/Input.h"

// Facts about this machine for DeviceInfo; call after SDL_Init(VIDEO).
DeviceInfo ProbeDevice();
// "en_GB.UTF-8" -> "en-GB"; empty for "C", "POSIX" and empty values.
std::string LocaleFromPosix(const std::string& lang);
