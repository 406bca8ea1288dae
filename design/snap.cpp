#include "design/snap.h"

#include <cmath>
#include <cstddef>

namespace design {

namespace {

struct Pair {
  double from;
  double line;
};

// The shift of the nearest pair within SnapDistance, the first of equals.
template <std::size_t N>
double NearestShift(const Pair (&pairs)[N], std::optional<double> *guide) {
  double best = SnapDistance + 1;
  double shift = 0;
  for (const Pair &pair : pairs) {
    const double distance = std::fabs(pair.line - pair.from);
    if (distance <= SnapDistance && distance < best) {
      best = distance;
      shift = pair.line - pair.from;
      *guide = pair.line;
    }
  }
  return shift;
}

}  // namespace

double SnapShift(double start, double size, double extent, std::optional<double> *guide) {
  const double end = start + size;
  const Pair pairs[] = {{start, 0}, {end, 0}, {start, extent}, {end, extent}, {start + size / 2, extent / 2}};
  return NearestShift(pairs, guide);
}

double SnapEdgeShift(double edge, double extent, std::optional<double> *guide) {
  const Pair pairs[] = {{edge, 0}, {edge, extent}};
  return NearestShift(pairs, guide);
}

}  // namespace design
