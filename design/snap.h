#ifndef DESIGN_SNAP_H_
#define DESIGN_SNAP_H_

#include <optional>

namespace design {

// SnapDistance
//
// How near, in CSS pixels, an edge or a centre must come to a line to snap
// onto it: the box on the custom block, a hot zone on its image.
inline constexpr double SnapDistance = 5;

// SnapShift()
//
// The shift along one axis that snaps a span from `start` to `start + size`
// inside an extent from 0 to `extent`: the span's edges are drawn to the
// extent's edges (0 and `extent`), its centre to the extent's centre line
// (`extent` / 2), and nothing else to anything else, so that a span said to
// be centred is centred. The nearest pair within SnapDistance wins; of
// equals, the first of: start onto 0, end onto 0, start onto `extent`, end
// onto `extent`, centre onto the centre line (the order of the pane's drag
// script, which mirrors this rule). The line it snapped to is written to
// `guide`, which is left alone when nothing is near.
//
// Example: in an extent of 150, SnapShift(40, 35, 150, &g) == 0 (the end,
// 75, lies on the centre line, which attracts only centres);
// SnapShift(3, 20, 150, &g) == -3 with g == 0; SnapShift(56, 35, 150, &g)
// == 1.5 with g == 75 (the centre 73.5 onto 75).
double SnapShift(double start, double size, double extent, std::optional<double> *guide);

// SnapEdgeShift()
//
// The shift that snaps a lone edge at `edge` onto 0 or `extent` when one is
// within SnapDistance (the nearer; 0 of equals), writing it to `guide`; 0
// and `guide` untouched otherwise. For an edge dragged on its own, as when a
// zone is resized.
double SnapEdgeShift(double edge, double extent, std::optional<double> *guide);

}  // namespace design

#endif  // DESIGN_SNAP_H_
