#include "markup/search_form.h"

#include "markup/pieces.h"

namespace markup {

void AppendSearchForm(std::string &out, const TSearchBoxSettings &s,
                      const SearchFormVariant &variant) {
  AppendPieces(out, {
      variant.opening,
      s.edtdizhi,
      "/search.htm?search=y&v=1\" method=\"post\" target=\"_blank\">",
      "\t",
      "<input class=\"keyword\" name=\"keyword\"  type=\"text\" style=\"border:",
      s.edtsexi,
      " ",
      s.cbbxiankuan,
      "px solid; width:",
      variant.keywordWidth,
      variant.afterKeywordWidth,
      s.edtgaodu,
      "px;background:url(",
      s.edtwenbenbeijing,
      ") ",
      s.edtwenbense,
      " no-repeat; padding-left:",
      s.edtwenbentukuan,
      "px; color:",
      s.edtguanjianzise,
      "\" value=\"",
      s.edtguanjianzi,
      "\" /><input class=\"submit\" ",
      "style=\"border:",
      s.cbbxiankuan,
      "px solid ",
      s.edtsexi,
      "; color:",
      s.edtwenzise,
      ";width:",
      s.edtanniukuan,
      variant.buttonHeightName,
      variant.buttonHeight,
      "px; background:url(",
      s.edtanniubeijing,
      ") ",
      s.edtsexi,
      "; font-weight:700\" ",
      "type=\"submit\" name=\"submit\"  value=\"",
      s.edtanniuwenzi,
      "\"/>",
      "</form>",
  });
}

}  // namespace markup
