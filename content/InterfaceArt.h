#pragma once
#include <string>

#include "platform/display/ArtLibrary.h"

namespace content {

// Every interface symbol of the package file, in package order.
ArtPackage InterfaceArtPackage();

}  // namespace content
