#pragma once
#include "platform/api/Clock.h"

// Conversions between the wall clock and the local calendar of this machine
// (the TZ rules of the C library). Shared by both backends' clocks.
LocalTime EpochToLocal(double epoch_ms);
// Out-of-range fields roll over into the next unit, as a calendar would
// (month 13 is January of the next year).
double LocalToEpoch(const LocalTime& t);
