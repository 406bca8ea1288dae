#include "markup/placement.h"

#include <cstdint>

#include "markup/read_integer.h"

namespace markup {

Placement ComputePlacement(const TSearchBoxSettings &settings) {
  const std::int32_t keywordWidth = ReadField(settings, &TSearchBoxSettings::edtwenbenkuan);
  const std::int32_t buttonWidth = ReadField(settings, &TSearchBoxSettings::edtanniukuan);
  const std::int32_t borderWidth = ReadField(settings, &TSearchBoxSettings::cbbxiankuan);
  const std::int32_t imageWidth = ReadField(settings, &TSearchBoxSettings::edtwenbentukuan);
  const std::int32_t blockHeight = ReadField(settings, &TSearchBoxSettings::edtzidingyigao);
  const std::int32_t topMargin = ReadField(settings, &TSearchBoxSettings::edtdingbianju);
  const std::int32_t rightMargin = ReadField(settings, &TSearchBoxSettings::edtyoubianju);

  Placement placement;
  placement.BoxWidth =
      WrapAdd(WrapAdd(WrapAdd(keywordWidth, buttonWidth), WrapMul(4, borderWidth)), imageWidth);
  placement.BoxTop = WrapAdd(WrapSub(blockHeight, topMargin), 5);
  placement.BoxRight = WrapSub(WrapSub(rightMargin, imageWidth), WrapMul(2, borderWidth));
  return placement;
}

}  // namespace markup
