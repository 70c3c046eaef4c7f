#pragma once
#include "platform/codec/amf/AmfValue.h"
#include "stage/BgInfoFile.h"

// Binding of the stage file's typed records to the structs of Bg.h, by member
// name, both ways. A member the stored record lacks keeps its default; a
// member whose value does not fit its field fails the read.
namespace bgrecords {

// The thirteen record classes, by class name ("Bg_layer"); aliases are "Data." + name.
extern const char* const kClassNames[13];

std::shared_ptr<BgInfoFile> BgInfoFileFromValue(const amf::Value& v);
amf::Value BgInfoFileToValue(const BgInfoFile& file);

}  // namespace bgrecords
