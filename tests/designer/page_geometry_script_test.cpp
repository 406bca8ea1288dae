/*
 * Loads page_geometry.js into a QJSEngine with the window's own constants, gives a script rule and
 * its C++ counterpart the same input, and compares the answers, mostly as text. Converters turn
 * zones, images and drags into script objects, and paired text functions write either side's
 * answer in one format. The comparing slots draw from one seeded generator, and each adds its
 * rules' names to a list once its rounds have passed. The last slot compares that list with the
 * names the script exports, so it needs the others to have run before it.
 */
#include <QFile>
#include <QJSEngine>
#include <QJSValue>
#include <QJSValueIterator>
#include <QStringList>
#include <QTest>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "design/attribute_values.h"
#include "design/box_size.h"
#include "design/placement.h"
#include "design/snap.h"
#include "design/zone.h"
#include "design/zone_geometry.h"

// The preview page draws and labels a drag with its own copy of the
// window's arithmetic (page_geometry.js), so that the numbers shown are the
// ones the release writes. Both are held to the same answers here, case by
// case over seeded random rounds, each rule of the script against the
// window's rule of the same name: the box moved and snapped (the centre
// line from either side, half-pixel centres, at 100 % and 150 %) and sized,
// coords read, shapes and what is editable, zones moved, resized and drawn
// on images of known, unknown and smaller size than their maps were drawn
// for, with and without snapping, and the arrow keys' steps. A failure
// prints its round.
class PageGeometryScriptTest : public QObject {
  Q_OBJECT

 private:
  // Declared before the values made from it: members are destroyed in reverse order, so geometry
  // is released while its engine still exists.
  QJSEngine engine;
  QJSValue geometry;
  // The fixed seed gives the same cases on every run of one build. The slots share this generator,
  // so a round's numbers depend on all draws made before it: a round printed by a full run comes
  // back only if the same slots run in the same order. An added or removed draw changes every
  // later case.
  std::mt19937 random{20261216};

  // Both ends are included, so between(0, 3) has four outcomes, and an index into a list needs
  // size - 1 as its upper end.
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

  // An exception in the script comes back as an error value instead of being thrown here. A name
  // the script doesn't have yields undefined, whose numbers read as NaN, so a comparison with a
  // real answer fails rather than passing unnoticed.
  QJSValue call(const char *rule, const QJSValueList &arguments) {
    return geometry.property(QLatin1String(rule)).call(arguments);
  }

  QJSValue Script(const std::vector<double> &values) {
    QJSValue array = engine.newArray(static_cast<uint>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
      array.setProperty(static_cast<quint32>(i), values[i]);
    }
    return array;
  }

  // The shape goes over as the word the script uses for it, with "rect" for whatever the three
  // tests before it don't match. The shapeOf rounds also use this to put the window's shape into
  // the script's words.
  QJSValue ScriptZone(const design::Zone &zone) {
    QJSValue value = engine.newObject();
    value.setProperty(QStringLiteral("shape"), zone.shape == design::ZoneShape::Circle ? QStringLiteral("circle")
                                               : zone.shape == design::ZoneShape::Poly ? QStringLiteral("poly")
                                               : zone.shape == design::ZoneShape::Default ? QStringLiteral("default")
                                                                                          : QStringLiteral("rect"));
    value.setProperty(QStringLiteral("coords"), Script(zone.coords));
    return value;
  }

  QJSValue ScriptImage(const design::ImageBox &image) {
    QJSValue value = engine.newObject();
    value.setProperty(QStringLiteral("width"), image.width);
    value.setProperty(QStringLiteral("height"), image.height);
    return value;
  }

  // The property names are what the script reads. A field added to design::ZoneDrag must be set
  // here too, or the script would find undefined where the window has a value.
  QJSValue ScriptDrag(const design::ZoneDrag &drag) {
    QJSValue value = engine.newObject();
    value.setProperty(QStringLiteral("dx"), drag.dx);
    value.setProperty(QStringLiteral("dy"), drag.dy);
    value.setProperty(QStringLiteral("scale"), drag.scale);
    value.setProperty(QStringLiteral("snap"), drag.snap);
    return value;
  }

  // The box's drag nests its rectangle under "box" and carries the block's size, which a zone's
  // drag leaves to the separate image argument.
  QJSValue ScriptDrag(const design::Drag &drag) {
    QJSValue box = engine.newObject();
    box.setProperty(QStringLiteral("left"), drag.box.left);
    box.setProperty(QStringLiteral("top"), drag.box.top);
    box.setProperty(QStringLiteral("width"), drag.box.width);
    box.setProperty(QStringLiteral("height"), drag.box.height);
    QJSValue value = engine.newObject();
    value.setProperty(QStringLiteral("box"), box);
    value.setProperty(QStringLiteral("blockWidth"), drag.blockWidth);
    value.setProperty(QStringLiteral("blockHeight"), drag.blockHeight);
    value.setProperty(QStringLiteral("dx"), drag.dx);
    value.setProperty(QStringLiteral("dy"), drag.dy);
    value.setProperty(QStringLiteral("scale"), drag.scale);
    value.setProperty(QStringLiteral("snap"), drag.snap);
    return value;
  }

  // A missing guide gets a word of its own, since 0 is a possible position. The number is written
  // with the default six significant digits, in both overloads alike.
  static QString Guide(const std::optional<double> &guide) {
    return guide ? QString::number(*guide) : QStringLiteral("none");
  }

  // The script may say "no guide" with null or by leaving the property out; both become the word
  // that stands for an empty optional.
  static QString Guide(const QJSValue &guide) {
    return guide.isNull() || guide.isUndefined() ? QStringLiteral("none") : QString::number(guide.toNumber());
  }

  // 17 significant digits tell any two different doubles apart, so equal texts mean equal numbers.
  // As text, two NaNs also agree, which comparing them with == would deny.
  static QString Numbers(const QJSValue &array) {
    QStringList numbers;
    const int length = array.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < length; ++i) {
      numbers << QString::number(array.property(static_cast<quint32>(i)).toNumber(), 'g', 17);
    }
    return numbers.join(',');
  }

  // Takes any number type and widens it to double, so that the whole coordinates of a placement
  // and the fractional ones of a zone come out in the same format as the script's.
  template <typename Number>
  static QString Numbers(const std::vector<Number> &values) {
    QStringList numbers;
    for (const Number value : values) {
      numbers << QString::number(static_cast<double>(value), 'g', 17);
    }
    return numbers.join(',');
  }

  // A placement as text, alike for both: "x1,y1,… | guideX | guideY".
  static QString Text(const design::ZonePlacement &placement) {
    return Numbers(placement.coords) + QStringLiteral(" | ") + Guide(placement.guideX) + QStringLiteral(" | ") +
           Guide(placement.guideY);
  }

  // A script error becomes its message, which can't equal a placement's text, so an exception
  // fails the round instead of being read as an empty placement.
  static QString Text(const QJSValue &placement) {
    if (placement.isError()) {
      return placement.toString();
    }
    return Numbers(placement.property(QStringLiteral("coords"))) + QStringLiteral(" | ") +
           Guide(placement.property(QStringLiteral("guideX"))) + QStringLiteral(" | ") +
           Guide(placement.property(QStringLiteral("guideY")));
  }

  // The box's placement, "right top | offsetX offsetY | guideX | guideY".
  static QString Text(const design::Placement &p) {
    return QStringLiteral("%1 %2 | %3 %4 | %5 | %6")
        .arg(p.right).arg(p.top).arg(p.offsetX).arg(p.offsetY).arg(Guide(p.guideX), Guide(p.guideY));
  }

  // The default six digits would turn 2147483647 into 2.14748e+09, so the margins at the ends of
  // an int need the 17 asked for here.
  static QString BoxText(const QJSValue &p) {
    if (p.isError()) {
      return p.toString();
    }
    const auto number = [&](const char *name) {
      return QString::number(p.property(QLatin1String(name)).toNumber(), 'g', 17);
    };
    return QStringLiteral("%1 %2 | %3 %4 | %5 | %6")
        .arg(number("right"), number("top"), number("offsetX"), number("offsetY"),
             Guide(p.property(QStringLiteral("guideX"))), Guide(p.property(QStringLiteral("guideY"))));
  }

  // The rules whose rounds passed, for the check that none is left out.
  QStringList held;

 private slots:
  void initTestCase() {
    QFile file(QStringLiteral(SEARCHBOX_PAGE_GEOMETRY_SCRIPT));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The snap distance, the smallest zone and the two arrow steps come from the window's code, so
    // changing one there changes both sides. What is left to compare is the arithmetic.
    const QString call = QStringLiteral("('about:preview', {snap: %1, minZoneSize: %2, nudgeSteps: [%3, %4]});")
                             .arg(design::SnapDistance)
                             .arg(design::MinZoneSize)
                             .arg(design::NudgeStep(false))
                             .arg(design::NudgeStep(true));
    // A bare QJSEngine has neither self nor location, so both are defined before the script's
    // text. The argument list is joined directly to the end of that text, which makes the script's
    // last expression a function call; a script ending in anything that can't be called fails at
    // the next check.
    const QJSValue loaded = engine.evaluate(QStringLiteral("var self = this; var location = {href: 'about:preview'};\n") +
                                            QString::fromUtf8(file.readAll()) + call);
    QVERIFY2(!loaded.isError(), qPrintable(loaded.toString()));
    // With self set to the global object, what the script hangs on self is found here as a global
    // property.
    geometry = engine.globalObject().property(QStringLiteral("searchBoxGeometry"));
    QVERIFY(geometry.isObject());
  }

  // The box dragged on the block: moves of every kind, and those that end
  // within reach of the block's centre lines from either side, where the
  // window rounds a half-pixel shift away from zero.
  void theBoxsPlacementAgrees() {
    int compared = 0;
    for (int round = 0; round < 6000; ++round) {
      design::Drag drag;
      // The remainders mix the conditions: scale goes by 2, the fixed sizes by 3, snapping by 5.
      // The near-centre drags below take remainders 0 and 1 of 4, one even and one odd, so they
      // meet both scales.
      drag.scale = round % 2 == 0 ? 1 : 1.5;
      drag.snap = round % 5 != 0;
      drag.blockWidth = round % 3 == 0 ? 950 : between(100, 1200);
      drag.blockHeight = round % 3 == 0 ? 150 : between(50, 600);
      // Every third round has a 275 x 35 box in a 950 x 150 block. Centred, its left edge would be
      // at 475 - 137.5 = 337.5 and its top at 75 - 17.5 = 57.5, so both directions need a
      // half-pixel shift.
      drag.box = {double(between(-50, 1000)), double(between(-200, 200)), double(round % 3 == 0 ? 275 : between(1, 400)),
                  double(round % 3 == 0 ? 35 : between(1, 80))};
      const int right = between(-300, 300);
      const int top = between(-300, 300);
      if (round % 4 < 2) {
        // The box's centre from 7 px left to 7 px right of the centre line,
        // in whichever direction the box was moved, in device pixels.
        const double towardsX = drag.blockWidth / 2 - drag.box.width / 2 - drag.box.left + between(-7, 7);
        // The distance is in page pixels and the drag in device pixels, hence the factor. With the
        // box's left at 300 and 3 px past the line, 475 - 137.5 - 300 + 3 = 40.5, which at 1.5 is
        // 60.75 and rounds to 61; the last term moves it to 60, 61 or 62.
        const double towardsY = drag.blockHeight / 2 - drag.box.height / 2 - drag.box.top + between(-7, 7);
        drag.dx = std::round(towardsX * drag.scale) + between(-1, 1);
        drag.dy = std::round(towardsY * drag.scale) + between(-1, 1);
      } else {
        // Wide enough to carry the box far beyond the block on either side, mostly out of reach of
        // the centre lines.
        drag.dx = between(-600, 600);
        drag.dy = between(-300, 300);
      }
      const QString what = QStringLiteral("round %1: margins %2,%3, box %4,%5 %6x%7 in %8x%9, drag %10,%11 at %12, snap %13")
                               .arg(round).arg(right).arg(top).arg(drag.box.left).arg(drag.box.top).arg(drag.box.width)
                               .arg(drag.box.height).arg(drag.blockWidth).arg(drag.blockHeight).arg(drag.dx)
                               .arg(drag.dy).arg(drag.scale).arg(drag.snap);
      // QVERIFY2 is used for its message: it prints the round with all its inputs, where QCOMPARE
      // would show just the two texts.
      QVERIFY2(BoxText(call("placeByDrag", {right, top, ScriptDrag(drag)})) ==
                   Text(design::PlaceByDrag(right, top, drag)),
               qPrintable(what));
      ++compared;
    }
    // At the ends of the fields' range, and with numbers no page sends.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    // In turn: margins 3 short of an int's ends with a drag of 100, margins at the ends with a
    // drag no int can hold, a drag that is not a number, a scale of 0, and a scale that is not a
    // number. The two sides must give the same answer, whatever that answer is.
    for (const auto &[right, top, dx, scale] : {std::tuple{least + 3, most - 3, 100.0, 1.0}, {most, least, -1e300, 1.0},
                                                {0, 0, nan, 1.5}, {5, 5, 30.0, 0.0}, {5, 5, 30.0, nan}}) {
      design::Drag drag;
      // The box lies flush with the block's right edge: 675 + 275 = 950.
      drag.box = {675, 5, 275, 35};
      drag.blockWidth = 950;
      drag.blockHeight = 150;
      drag.dx = dx;
      drag.dy = -dx;
      drag.scale = scale;
      QVERIFY2(BoxText(call("placeByDrag", {right, top, ScriptDrag(drag)})) ==
                   Text(design::PlaceByDrag(right, top, drag)),
               qPrintable(QStringLiteral("margins %1,%2, drag %3 at %4").arg(right).arg(top).arg(dx).arg(scale)));
      ++compared;
    }
    qInfo("placeByDrag: %d cases", compared);
    // Reached only if every case agreed, since a failed QVERIFY2 returns from the slot. A failing
    // rule is therefore also missing from the list in everyRuleOfTheScriptIsHeld.
    held << QStringLiteral("placeByDrag");
  }

  // The box's handles: the field's number and 右边距 that keeps the left edge.
  void theBoxsSizeAgrees() {
    const int most = std::numeric_limits<int>::max();
    int compared = 0;
    for (int round = 0; round < 4000; ++round) {
      // Handle goes by 3 and scale by 5, which share no factor, so each of the 15 pairs comes up
      // once in 15 rounds, the scale of 0 included.
      const int handle = round % 3;
      const int start = round % 50 == 0 ? most - between(0, 100) : between(-20, 500);
      const double scale = std::vector<double>{1, 1.5, 2, 1.25, 0}[static_cast<std::size_t>(round % 5)];
      // 1e300 is far outside an int, so both sides have to limit the result before or while making
      // it whole. Round 0 is the one round that joins it with a size near the upper end and a
      // margin near the lower.
      const double dx = round % 97 == 0 ? 1e300 : between(-800, 800);
      const double dy = between(-300, 300);
      const int right = round % 40 == 0 ? -most + between(0, 100) : between(-300, 300);
      const auto box = static_cast<design::BoxHandle>(handle);
      const QString what = QStringLiteral("round %1: handle %2 from %3 by %4,%5 at %6, 右边距 %7")
                               .arg(round).arg(handle).arg(start).arg(dx).arg(dy).arg(scale).arg(right);
      const int size = design::SizeByHandle(box, start, dx, dy, scale);
      QVERIFY2(call("sizeByHandle", {handle, start, dx, dy, scale}).toNumber() == size, qPrintable(what));
      // The window's size serves both sides here. The check above has just shown that the script
      // arrives at the same one, so a failure at this point belongs to the margin's rule alone.
      QVERIFY2(call("rightMarginForSize", {handle, right, start, size}).toNumber() ==
                   design::RightMarginForSize(box, right, start, size),
               qPrintable(what));
      ++compared;
    }
    qInfo("sizeByHandle, rightMarginForSize: %d cases", compared);
    held << QStringLiteral("sizeByHandle") << QStringLiteral("rightMarginForSize");
  }

  // Coords read as browsers read them, from texts of numbers, delimiters
  // and garbage; a shape's name in any case; what the window edits.
  void numberListsShapesAndEditabilityAgree() {
    // The last letter is not ASCII: the script sees one character where the window's std::string
    // has two bytes, and the lists must agree all the same.
    const QString alphabet = QStringLiteral("0123456789.,; -+eE\t\fx\u00e9");
    int compared = 0;
    for (int round = 0; round < 4000; ++round) {
      QString text;
      for (int length = between(0, 24); length > 0; --length) {
        text += alphabet[between(0, int(alphabet.size()) - 1)];
      }
      if (round % 10 == 0) {
        // The exponent runs past what a double holds in both directions: 1e400 is too large for
        // one and 1e-400 too small. Random letters would hardly ever form such a number.
        text = QStringLiteral("1e%1,-0,%2").arg(between(-400, 400)).arg(between(0, 1000));
      }
      const design::NumberList list = design::ParseNumberList(text.toStdString());
      const QJSValue read = call("parseNumbers", {text});
      QVERIFY2(Numbers(read.property(QStringLiteral("numbers"))) == Numbers(list.numbers) &&
                   read.property(QStringLiteral("clean")).toBool() == list.clean,
               qPrintable(QStringLiteral("round %1: \"%2\"").arg(round).arg(text)));
      ++compared;
    }
    // Beside the full names stand near misses: a space before or after, one letter too many, a
    // beginning cut short, and no text at all.
    const QStringList words = {QStringLiteral("circle"), QStringLiteral("circ"),    QStringLiteral("poly"),
                               QStringLiteral("polygon"), QStringLiteral("default"), QStringLiteral("rect"),
                               QStringLiteral("rectangle"), QString(),              QStringLiteral(" poly"),
                               QStringLiteral("circ "),   QStringLiteral("polygons"), QStringLiteral("ci")};
    for (int round = 0; round < 2000; ++round) {
      QString word = words[between(0, int(words.size()) - 1)];
      for (QChar &c : word) {
        // Each letter is raised or left by its own draw, so "circle" may arrive as "cIrCLe".
        c = between(0, 1) ? c.toUpper() : c;
      }
      QVERIFY2(ScriptZone({design::ZoneShapeOf(word.toStdString()), {}}).property(QStringLiteral("shape")).toString() ==
                   call("shapeOf", {word}).toString(),
               qPrintable(QStringLiteral("round %1: \"%2\"").arg(round).arg(word)));
      ++compared;
    }
    // About one coordinate in ten is taken from these. With 0 to 9 coordinates per zone, there are
    // also lists too short for their shape and polygons with an odd count.
    const double special[] = {0, -3, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (int round = 0; round < 3000; ++round) {
      // Relies on the four shapes having the values 0 to 3; a shape added to the enum needs a
      // wider range here and a word in ScriptZone.
      design::Zone zone{static_cast<design::ZoneShape>(between(0, 3)), {}};
      for (int count = between(0, 9); count > 0; --count) {
        zone.coords.push_back(between(0, 9) == 0 ? special[between(0, 3)] : between(-5, 100));
      }
      const QJSValue scriptZone = ScriptZone(zone);
      // This rule takes shape and coords as two arguments, unlike the zone rules below, which take
      // the whole object.
      QVERIFY2(call("editableZone", {scriptZone.property(QStringLiteral("shape")), scriptZone.property(QStringLiteral("coords"))})
                       .toBool() == design::IsEditableZone(zone),
               qPrintable(QStringLiteral("round %1: %2 %3").arg(round).arg(scriptZone.property("shape").toString(),
                                                                          Numbers(zone.coords))));
      ++compared;
    }
    qInfo("parseNumbers, shapeOf, editableZone: %d cases", compared);
    held << QStringLiteral("parseNumbers") << QStringLiteral("shapeOf") << QStringLiteral("editableZone");
  }

  // Zones moved, resized and drawn, with and without snapping, at 100 %
  // and 150 %, on images of known and unknown size and on an image shown
  // at half the size its map was drawn for.
  void zoneRulesAgree() {
    // The round modulo 4 selects the image, so the last one, half of 950 x 150 each way, is the
    // case where map and shown size differ.
    const design::ImageBox images[] = {{950, 150}, {100, 100}, {0, 0}, {475, 75}};
    int compared = 0;
    for (int round = 0; round < 6000; ++round) {
      const design::ImageBox image = images[round % 4];
      // The map drawn for the banner at its natural size, whatever the size shown.
      const int w = image.width > 0 ? (round % 4 == 3 ? 950 : static_cast<int>(image.width)) : 300;
      // An image of unknown size gives no range to draw from, so its zones are spread over 300 x
      // 200 instead.
      const int h = image.height > 0 ? (round % 4 == 3 ? 150 : static_cast<int>(image.height)) : 200;
      const design::ZoneDrag drag{double(between(-120, 120)), double(between(-120, 120)), round % 3 == 2 ? 1.5 : 1,
                                  between(0, 3) != 0};
      design::Zone zone;
      const int kind = between(0, 3);
      // Two of the four outcomes are rectangles, so about half the rounds share out the eight
      // handles tried below.
      if (kind == 0 || kind == 3) {
        // The corners are drawn independently: the second may lie left of or above the first, and
        // either may be up to 5 px outside the map.
        zone = {design::ZoneShape::Rect, {double(between(-5, w)), double(between(-5, h)), double(between(0, w + 5)),
                                          double(between(0, h + 5))}};
      } else if (kind == 1) {
        zone = {design::ZoneShape::Circle, {double(between(0, w)), double(between(0, h)), double(between(1, 60))}};
      } else {
        zone = {design::ZoneShape::Poly, {}};
        for (int point = between(3, 5); point > 0; --point) {
          zone.coords.push_back(between(0, w));
          zone.coords.push_back(between(0, h));
        }
      }
      if (round % 7 == 0) {
        zone.coords[0] += 0.5;  // written with a fraction: rounded half away from zero first
      }
      // Zones the window wouldn't edit are passed over without being counted. The count checked
      // after the loop keeps this from quietly emptying the test.
      if (!design::IsEditableZone(zone)) {
        continue;
      }
      const QJSValue scriptZone = ScriptZone(zone);
      const QJSValue scriptImage = ScriptImage(image);
      const QJSValue scriptDrag = ScriptDrag(drag);
      const QString what = QStringLiteral("round %1, zone %2, image %3 x %4, drag %5,%6 at %7, snap %8")
                               .arg(round).arg(Numbers(zone.coords)).arg(image.width).arg(image.height).arg(drag.dx)
                               .arg(drag.dy).arg(drag.scale).arg(drag.snap);

      QVERIFY2(Text(call("moveZone", {scriptZone, scriptImage, scriptDrag})) == Text(design::MoveZone(zone, image, drag)),
               qPrintable(what));
      if (zone.shape == design::ZoneShape::Rect) {
        const int handle = between(0, 7);
        // The script gets the handle as a plain number and the window as a RectHandle, so the
        // enum's order has to match the script's numbering of the eight handles.
        QVERIFY2(Text(call("resizeRect", {scriptZone, handle, scriptImage, scriptDrag})) ==
                     Text(design::ResizeRect(zone, design::RectHandle(handle), image, drag)),
                 qPrintable(what + QStringLiteral(", handle %1").arg(handle)));
      }
      if (zone.shape == design::ZoneShape::Circle) {
        QVERIFY2(Text(call("resizeCircle", {scriptZone, scriptImage, scriptDrag})) ==
                     Text(design::ResizeCircle(zone, image, drag)),
                 qPrintable(what));
      }
      // The press may be up to 10 px outside the map, and every fifth round puts it on a half
      // pixel in x only.
      const double x = between(-10, w + 10) + (round % 5 == 0 ? 0.5 : 0);
      const double y = between(-10, h + 10);
      // Drawing starts from a point and needs no zone, so this runs in each counted round,
      // whatever its shape.
      QVERIFY2(Text(call("drawRect", {x, y, scriptImage, scriptDrag})) == Text(design::DrawRect(x, y, image, drag)),
               qPrintable(what + QStringLiteral(", press %1,%2").arg(x).arg(y)));
      ++compared;
    }
    QVERIFY(compared > 3000);
    qInfo("moveZone, resizeRect or resizeCircle, drawRect: %d cases", compared);
    held << QStringLiteral("moveZone") << QStringLiteral("resizeRect") << QStringLiteral("resizeCircle")
         << QStringLiteral("drawRect");
  }

  // The arrow keys' steps, and the rounding every rule starts from: half
  // away from zero, as the window rounds, where the script's own
  // Math.round goes up.
  void stepsAndRoundingAgree() {
    QCOMPARE(call("nudgeStep", {false}).toInt(), design::NudgeStep(false));
    QCOMPARE(call("nudgeStep", {true}).toInt(), design::NudgeStep(true));
    int compared = 2;
    for (int round = 0; round < 2000; ++round) {
      // Quarters are exact in binary, so one value in four is a true half. For -2.5 the window's
      // llround gives -3, while Math.round would give -2.
      const double value = between(-4000, 4000) / 4.0;
      QVERIFY2(call("whole", {value}).toNumber() == static_cast<double>(std::llround(value)),
               qPrintable(QStringLiteral("round %1: %2").arg(round).arg(value)));
      ++compared;
    }
    // Checked apart from the loop because llround has no defined result for NaN; the script's
    // answer is fixed at 0.
    QCOMPARE(call("whole", {std::numeric_limits<double>::quiet_NaN()}).toNumber(), 0.0);
    qInfo("nudgeStep, whole: %d cases", compared);
    held << QStringLiteral("nudgeStep") << QStringLiteral("whole");
  }

  // A rule added to the script without rounds here fails.
  void everyRuleOfTheScriptIsHeld() {
    // Qt Test runs slots in the order they are declared, so this one has to stay last. Run by
    // itself, it finds the list empty and fails.
    QStringList rules;
    QJSValueIterator each(geometry);
    while (each.hasNext()) {
      each.next();
      rules << each.name();
    }
    rules.sort();
    // Both lists are sorted because the script's order is not the order of the tests. A name added
    // twice fails the comparison as well, so each rule belongs to one slot.
    held.sort();
    QCOMPARE(rules, held);
  }
};

// Evaluating the script needs no window, so a QCoreApplication is enough and the test runs without
// a display.
QTEST_GUILESS_MAIN(PageGeometryScriptTest)
#include "page_geometry_script_test.moc"
