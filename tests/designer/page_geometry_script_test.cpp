#include <QFile>
#include <QJSEngine>
#include <QJSValue>
#include <QTest>
#include <random>

#include "design/snap.h"
#include "design/zone_geometry.h"

// The zone script draws and labels a zone during a drag with its own copy
// of the window's zone arithmetic, so that the numbers shown are the ones
// the release writes. Both are held to the same answers here, case by case,
// for moves, resizes and drawn rectangles, with and without snapping, on
// images of known and unknown size.
class ZoneGeometryScriptTest : public QObject {
  Q_OBJECT

 private:
  QJSEngine engine;
  QJSValue geometry;

  QJSValue Script(const std::vector<double> &values) {
    QJSValue array = engine.newArray(static_cast<uint>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
      array.setProperty(static_cast<quint32>(i), values[i]);
    }
    return array;
  }

  QJSValue ScriptZone(const design::Zone &zone) {
    QJSValue value = engine.newObject();
    value.setProperty(QStringLiteral("shape"), zone.shape == design::ZoneShape::Circle ? QStringLiteral("circle")
                                               : zone.shape == design::ZoneShape::Poly ? QStringLiteral("poly")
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

  // The placement as text, alike for both: "x1,y1,… | guideX | guideY".
  static QString Text(const design::ZonePlacement &placement) {
    QStringList coords;
    for (const int value : placement.coords) {
      coords << QString::number(value);
    }
    return coords.join(',') + QStringLiteral(" | ") +
           (placement.guideX ? QString::number(*placement.guideX) : QStringLiteral("none")) + QStringLiteral(" | ") +
           (placement.guideY ? QString::number(*placement.guideY) : QStringLiteral("none"));
  }

  static QString Text(const QJSValue &placement) {
    if (placement.isError()) {
      return placement.toString();
    }
    QStringList coords;
    const QJSValue array = placement.property(QStringLiteral("coords"));
    const int length = array.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < length; ++i) {
      coords << QString::number(array.property(static_cast<quint32>(i)).toNumber());
    }
    auto guide = [&](const char *name) {
      const QJSValue line = placement.property(QLatin1String(name));
      return line.isNull() || line.isUndefined() ? QStringLiteral("none") : QString::number(line.toNumber());
    };
    return coords.join(',') + QStringLiteral(" | ") + guide("guideX") + QStringLiteral(" | ") + guide("guideY");
  }

 private slots:
  void initTestCase() {
    QFile file(QStringLiteral(SEARCHBOX_ZONE_GEOMETRY_SCRIPT));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString call = QStringLiteral("('about:preview', %1, %2);").arg(design::SnapDistance).arg(design::MinZoneSize);
    const QJSValue loaded = engine.evaluate(QStringLiteral("var self = this; var location = {href: 'about:preview'};\n") +
                                            QString::fromUtf8(file.readAll()) + call);
    QVERIFY2(!loaded.isError(), qPrintable(loaded.toString()));
    geometry = engine.globalObject().property(QStringLiteral("searchBoxZoneGeometry"));
    QVERIFY(geometry.isObject());
  }

  void scriptAndWindowAgree() {
    std::mt19937 random(20261216);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const design::ImageBox images[] = {{950, 150}, {100, 100}, {0, 0}};
    int compared = 0;
    for (int round = 0; round < 3000; ++round) {
      const design::ImageBox image = images[round % 3];
      const int w = image.width > 0 ? static_cast<int>(image.width) : 300;
      const int h = image.height > 0 ? static_cast<int>(image.height) : 200;
      const design::ZoneDrag drag{double(between(-80, 80)), double(between(-80, 80)), 1, between(0, 3) != 0};
      design::Zone zone;
      const int kind = between(0, 3);
      if (kind == 0 || kind == 3) {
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
      if (!design::IsEditableZone(zone)) {
        continue;
      }
      const QJSValue scriptZone = ScriptZone(zone);
      const QJSValue scriptImage = ScriptImage(image);
      const QJSValueList drags{drag.dx, drag.dy, drag.snap};
      const QString what = QStringLiteral("round %1, image %2 x %3, drag %4,%5 snap %6")
                               .arg(round).arg(image.width).arg(image.height).arg(drag.dx).arg(drag.dy).arg(drag.snap);

      QVERIFY2(Text(geometry.property(QStringLiteral("moveZone")).call(QJSValueList{scriptZone, scriptImage} + drags)) ==
                   Text(design::MoveZone(zone, image, drag)),
               qPrintable(what));
      if (zone.shape == design::ZoneShape::Rect) {
        const int handle = between(0, 7);
        QVERIFY2(Text(geometry.property(QStringLiteral("resizeRect"))
                          .call(QJSValueList{scriptZone, handle, scriptImage} + drags)) ==
                     Text(design::ResizeRect(zone, design::RectHandle(handle), image, drag)),
                 qPrintable(what + QStringLiteral(", handle %1").arg(handle)));
      }
      if (zone.shape == design::ZoneShape::Circle) {
        QVERIFY2(Text(geometry.property(QStringLiteral("resizeCircle")).call(QJSValueList{scriptZone, scriptImage} + drags)) ==
                     Text(design::ResizeCircle(zone, image, drag)),
                 qPrintable(what));
      }
      const double x = between(-10, w + 10);
      const double y = between(-10, h + 10);
      QVERIFY2(Text(geometry.property(QStringLiteral("drawRect")).call(QJSValueList{x, y, scriptImage} + drags)) ==
                   Text(design::DrawRect(x, y, image, drag)),
               qPrintable(what + QStringLiteral(", press %1,%2").arg(x).arg(y)));
      ++compared;
    }
    QVERIFY(compared > 1000);
  }
};

QTEST_GUILESS_MAIN(ZoneGeometryScriptTest)
#include "zone_geometry_script_test.moc"
