/*
 * Builds the bytes of sprite and limb-picture files in memory: class names are registered first,
 * then the leading text, counts, records and payloads go into one RecordContainerWriter, whose
 * Finish returns the result.
 */
#include "sprite/SptFileWriter.h"

std::vector<uint8_t> WriteSptFile(const Spt& spt, RecordForm form) {
  Spt::RegisterRequiredClasses();
  RecordContainerWriter out;
  out.WriteText(form == RecordForm::Amf0 ? "Spt" : "SptO");
  out.WriteRecord(spt, form);
  return out.Finish();
}

std::vector<uint8_t> WriteLimbInfoFile(const std::vector<std::shared_ptr<LimbPic>>& limbPics,
                                       const std::vector<std::shared_ptr<Limb>>& limbs, RecordForm form) {
  AMF_util::RegisterClassAlias<LimbPic>();
  AMF_util::RegisterClassAlias<Limb>();
  RecordContainerWriter out;
  out.WriteText(form == RecordForm::Amf0 ? "limbInfo" : "limbInfoO");
  out.WriteInt32(static_cast<int32_t>(limbPics.size()));
  const LimbPic blank;
  // An empty entry is written as a blank record, so the number of records matches the count above.
  for (const auto& pic : limbPics) out.WriteRecord(pic ? *pic : blank, form);
  for (const auto& pic : limbPics) out.WritePayload(pic ? pic->ba : nullptr);
  out.WriteInt32(static_cast<int32_t>(limbs.size()));
  const Limb blankLimb;
  for (const auto& limb : limbs) out.WriteRecord(limb ? *limb : blankLimb, form);
  return out.Finish();
}
