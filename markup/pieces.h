#ifndef MARKUP_PIECES_H_
#define MARKUP_PIECES_H_

// Internal to the markup library: the generated texts are joins of many short
// pieces, some of them user texts of any size, so each join sizes its result
// once and copies every piece exactly once.

#include <initializer_list>
#include <string>
#include <string_view>

namespace markup {

inline void AppendPieces(std::string &out, std::initializer_list<std::string_view> pieces) {
  std::size_t size = out.size();
  for (std::string_view piece : pieces) size += piece.size();
  out.reserve(size);
  for (std::string_view piece : pieces) out.append(piece);
}

inline std::string JoinPieces(std::initializer_list<std::string_view> pieces) {
  std::string out;
  AppendPieces(out, pieces);
  return out;
}

}  // namespace markup

#endif  // MARKUP_PIECES_H_
