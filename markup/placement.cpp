#include "markup/placement.h"

#include <cstdint>

#include "markup/read_integer.h"

namespace markup {

TPlacement ComputePlacement(const TSearchBoxSettings &settings) {
  const std::int32_t keywordWidth = ReadInteger(settings.edtwenbenkuan);
  const std::int32_t buttonWidth = ReadInteger(settings.edtanniukuan);
  const std::int32_t borderWidth = ReadInteger(settings.cbbxiankuan);
  const std::int32_t imageWidth = ReadInteger(settings.edtwenbentukuan);
  const std::int32_t blockHeight = ReadInteger(settings.edtzidingyigao);
  const std::int32_t topMargin = ReadInteger(settings.edtdingbianju);
  const std::int32_t rightMargin = ReadInteger(settings.edtyoubianju);

  TPlacement placement;
  placement.BoxWidth =
      WrapAdd(WrapAdd(WrapAdd(keywordWidth, buttonWidth), WrapMul(4, borderWidth)), imageWidth);
  placement.BoxTop = WrapAdd(WrapSub(blockHeight, topMargin), 5);
  placement.BoxRight = WrapSub(WrapSub(rightMargin, imageWidth), WrapMul(2, borderWidth));
  return placement;
}

}  // namespace markup
