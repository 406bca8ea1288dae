// Finding in the custom code: where the next, the previous and every
// place of a pattern is, with its options.
#include <QTest>

#include "designer/code/text_search.h"

// Checks the search functions of the custom code on fixed texts, without a window. Table rows feed
// FindInText() a start, options and a direction; the place it gives is then put to MatchesAt(), so
// that finding and checking must agree on the same options. FindAllInText() is compared as a list
// of positions. A failed search is position -1 with length 0.
Q_DECLARE_METATYPE(TextMatch)

class TextSearchTest : public QObject {
  Q_OBJECT

 private slots:
  void findsTheNextPlace_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<int>("position");
    const QString cats = QStringLiteral("a cat, a Cat, concat");
    QTest::newRow("first") << cats << "cat" << 0 << false << false << false << 2;
    // Position 3 is inside the match at 2, so that match no longer counts and the next one starts
    // at 9.
    QTest::newRow("from inside a match") << cats << "cat" << 3 << false << false << false << 9;
    QTest::newRow("case") << cats << "Cat" << 0 << true << false << false << 9;
    // From 10 only the "cat" in "concat" at 17 is left, and the n before it rules it out; the
    // search goes round to 2.
    QTest::newRow("whole words skip concat") << cats << "cat" << 10 << false << true << false << 2;
    QTest::newRow("round the end") << cats << "cat" << 18 << false << false << false << 2;
    QTest::newRow("backward") << cats << "cat" << 9 << false << false << true << 2;
    // Backward looks for matches that start before `from`. None starts before 2, so it goes round
    // to the last one, at 17.
    QTest::newRow("backward round the start") << cats << "cat" << 2 << false << false << true << 17;
    QTest::newRow("backward whole words") << cats << "cat" << 20 << false << true << true << 9;
    QTest::newRow("none") << cats << "dog" << 0 << false << false << false << -1;
    QTest::newRow("empty pattern") << cats << "" << 0 << false << false << false << -1;
    QTest::newRow("chinese") << QStringLiteral("春季上新，上新") << QStringLiteral("上新") << 3 << false << false << false << 5;
    // A Chinese character counts as part of a word, as the digit in "img2" does, so neither place
    // is a whole word.
    QTest::newRow("a whole word beside chinese") << QStringLiteral("图片img，img2") << "img" << 0 << false << true << false << -1;
    QTest::newRow("a whole word beside markup") << QStringLiteral("<img src=\"img.jpg\">") << "img" << 2 << false << true << false << 10;
    QTest::newRow("across a line break") << QStringLiteral("ab\ncd") << "b\nc" << 0 << false << false << false << 1;
  }

  void findsTheNextPlace() {
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(int, from);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, wholeWords);
    QFETCH(bool, backward);
    QFETCH(int, position);
    const TextMatch match = FindInText(text, pattern, from, {caseSensitive, wholeWords}, backward);
    QCOMPARE(match.position, position);
    QCOMPARE(match.length, position < 0 ? 0 : static_cast<int>(pattern.size()));
    if (match.found()) {
      QVERIFY(MatchesAt(text, pattern, match.position, match.length, {caseSensitive, wholeWords}));
    }
  }

  // Replacing all replaces places that do not overlap, in order.
  void findsEveryPlace() {
    const auto positions = [](const QString &text, const QString &pattern, SearchOptions options) {
      QList<int> found;
      for (const TextMatch &match : FindAllInText(text, pattern, options)) found << match.position;
      return found;
    };
    // The search goes on behind a match: after 0 comes 2, not the overlapping 1.
    QCOMPARE(positions(QStringLiteral("aaaa"), QStringLiteral("aa"), {}), QList<int>({0, 2}));
    QCOMPARE(positions(QStringLiteral("a cat, a Cat, concat"), QStringLiteral("cat"), {}), QList<int>({2, 9, 17}));
    QCOMPARE(positions(QStringLiteral("a cat, a Cat, concat"), QStringLiteral("cat"), {true, true}), QList<int>({2}));
    QCOMPARE(positions(QStringLiteral("x"), QString(), {}), QList<int>());
    QVERIFY(!MatchesAt(QStringLiteral("concat"), QStringLiteral("cat"), 3, 3, {false, true}));
    // The length must be the pattern's too: two characters of "cat" are no match.
    QVERIFY(!MatchesAt(QStringLiteral("cat"), QStringLiteral("cat"), 0, 2, {}));
  }
};

QTEST_MAIN(TextSearchTest)
#include "text_search_test.moc"
