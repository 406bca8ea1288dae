#ifndef MARKUP_SEARCH_FORM_H_
#define MARKUP_SEARCH_FORM_H_

// Internal to the markup library: the search form shared by the search box
// code and the preview page, which differ only in the parts named here.

#include <string>
#include <string_view>

#include "markup/settings.h"

namespace markup {

struct SearchFormVariant {
  std::string_view opening;            // the form tag up to and including action="
  std::string_view keywordWidth;       // the keyword input's width, in decimal
  std::string_view afterKeywordWidth;  // from the width's unit to the height's property name
  std::string_view buttonHeightName;   // from the button width's unit to its height
  std::string_view buttonHeight;       // the button's height as written
};

// Appends the form, from its opening tag to "</form>", to `out`.
void AppendSearchForm(std::string &out, const TSearchBoxSettings &settings,
                      const SearchFormVariant &variant);

}  // namespace markup

#endif  // MARKUP_SEARCH_FORM_H_
