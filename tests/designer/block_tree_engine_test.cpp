// The code check's tree of a custom block held against the pane's own web
// engine: each block is put where the shop page keeps it, inside the custom
// module's frame and before the next module, the engine builds the page, and
// its body, outlined, must be the check's tree; whether the next module
// stands where it should must be what the check says of the block.

#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QtTest>

#include <string>

#include "check/block_tree.h"
#include "check/memo_text.h"

namespace {

// The body outlined as BlockTree::outline() does: an element a line, a text
// in quotes with its blanks collapsed, blank texts and comments left out, a
// template's content not followed; and whether the next module is the
// body's second child, holding only its form and the form's text.
const char kOutline[] = R"(
(function () {
  const out = [];
  const walk = (node, depth) => {
    for (const child of node.childNodes) {
      if (child.nodeType === 1) {
        out.push('  '.repeat(depth) + '<' + child.localName.toLowerCase() + '>');
        if (child.localName !== 'template') walk(child, depth + 1);
      } else if (child.nodeType === 3) {
        const text = child.data.replace(/[ \t\n\r\f]+/g, ' ').replace(/^ | $/g, '');
        if (text) out.push('  '.repeat(depth) + '"' + text + '"');
      }
    }
  };
  walk(document.body, 0);
  const modules = document.body.children;
  const next = modules[modules.length - 1];
  const form = next.firstChild;
  const intact = modules.length === 2 && next.className === 'J_TModule' && next.childNodes.length === 1 &&
                 form.localName === 'form' && form.childNodes.length === 1 && form.firstChild.nodeType === 3;
  return (intact ? 'intact' : 'damaged') + '\n' + out.join('\n') + '\n';
})()
)";

}  // namespace

// For each row of the table, the block goes two ways: through BlockTree, and through the web
// engine by way of engineOutline(). Both ways end in one string, a first line saying intact or
// damaged and then the indented outline, so a single comparison covers the tree and the fate of
// the next module. The engine's answer is the expected value, which is why the rows carry no
// outlines of their own. One profile and one page serve all the rows.
class BlockTreeEngineTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  // Qt Test finds this by its name, the test's name with _data added, and runs it first to fill
  // the table.
  void treeAsTheEngineBuildsIt_data();
  void treeAsTheEngineBuildsIt();

 private:
  // Blocks until the engine has built and outlined the framed block. Returns an empty string when
  // no answer came in time or the script gave no value; a script that finishes gives at least its
  // first line, so empty can't be mistaken for an outline.
  QString engineOutline(const std::string &block);
  // Owned by this object through its QObject parent.
  QWebEngineProfile *profile = nullptr;
  // Reused from row to row: each setHtml() replaces the document of the row before.
  QWebEnginePage *page = nullptr;
};

void BlockTreeEngineTest::initTestCase() {
  // A profile made without a storage name is off the record, so no cookies or cache on disk carry
  // over from one run to the next.
  profile = new QWebEngineProfile(this);
  page = new QWebEnginePage(profile, profile);
}

// The page has to go before its profile. Left to the parent chain, it would be deleted as the
// profile's child, when the profile's own destructor has already run.
void BlockTreeEngineTest::cleanupTestCase() { delete page; }

QString BlockTreeEngineTest::engineOutline(const std::string &block) {
  // The engine gets the block with its surroundings, because whether the next module stays intact
  // can be seen only when there is one after the block.
  const QString html = QString::fromStdString(check::BlockTree::Framed(block));
  // Loading and scripting both answer asynchronously; this local loop turns them into a plain call
  // that returns a string.
  QEventLoop loop;
  QString result;
  // The way out when the page never loads or the script never answers: after 20 seconds the loop
  // ends with the result still empty. The loop is the timer's receiver, so a timer still pending
  // when this call returns has nothing left to quit.
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  // Connected before setHtml(), so that the signal can't be missed. The success flag is ignored:
  // the outline itself shows what was built.
  const auto loaded = connect(page, &QWebEnginePage::loadFinished, &loop, [&](bool) {
    // The application world sees the same document as the page but has its own globals, so a
    // script inside a block, such as the rows declaring s or a, can't clash with the outlining
    // script.
    page->runJavaScript(QString::fromUtf8(kOutline), QWebEngineScript::ApplicationWorld,
                        [&](const QVariant &value) {
                          result = value.toString();
                          // The loop ends here and not at loadFinished, since the outline arrives
                          // later than the load.
                          loop.quit();
                        });
  });
  // The base address gives relative ones in the blocks, such as a.jpg, something to resolve
  // against.
  page->setHtml(html, QUrl(QStringLiteral("https://shop.example.com/")));
  loop.exec();
  // The page outlives this call and loads again for the next row, while the handler refers to this
  // call's locals.
  disconnect(loaded);
  return result;
}

void BlockTreeEngineTest::treeAsTheEngineBuildsIt_data() {
  QTest::addColumn<QString>("block");
  // Each row is a name and a bare block, without the frame. A new case needs only these two
  // strings, as the engine supplies the expected tree.
  const char *const kBlocks[][2] = {
      // Whole blocks, obsolete and unknown elements.
      {"closed div", "<div><p>a</p></div>"},
      {"marquee", "<marquee direction=\"left\"><img src=\"a.jpg\"></marquee><p>after</p>"},
      {"template element", "<volist name=\"list\"><a href=\"#\">{$vo.name}</a></volist><p>after</p>"},
      {"custom element", "<my-banner><b>x</b></my-banner>after"},
      {"center and font", "<center><font color=\"red\" size=\"4\">红字</font></center>"},
      {"nobr", "<nobr>a<nobr>b</nobr>c"},
      // Elements left open.
      {"div left open", "<div><p>a</p>"},
      {"span left open", "<span>a"},
      {"p left open", "<p>a"},
      {"list left open", "<ul><li>a<li>b"},
      {"b left open", "<b>bold"},
      {"a left open", "<a href=\"#\">link"},
      {"font around a block", "<font color=\"red\"><div>红字</div>"},
      {"link cut by its paragraph", "<p><a href=\"#\">link</p>text"},
      {"formatting cut by its div", "<div><b>x</div>y"},
      {"table left open", "<table><tr><td>a"},
      {"select left open", "<select><option>a"},
      {"form left open", "<form action=\"/s\"><input name=\"q\">"},
      {"textarea left open", "<textarea>a"},
      {"comment left open", "<p>a</p><!-- b"},
      {"tag never finished", "<p>a</p><img src=\"a.jpg\""},
      {"quote never closed", "<p>a</p><img src=\"a.jpg"},
      // Implied end tags.
      {"paragraphs", "<p>a<p>b<div>c</div>"},
      {"list items", "<ul><li>a<li>b</ul>"},
      {"definition list", "<dl><dt>a<dd>b<dt>c</dl>"},
      {"options", "<select><option>a<option>b<optgroup><option>c</select>"},
      {"cells and rows", "<table><tr><td>a<td>b<tr><td>c</table>"},
      {"headings", "<h1>a<h2>b</h1>c"},
      {"p closed by table", "<p>a<table><tr><td>b</td></tr></table>"},
      // End tags without their start.
      {"stray div", "<div>a</div></div><p>b</p>"},
      {"stray span", "a</span>b"},
      {"stray p", "a</p>b"},
      {"stray br", "a</br>b"},
      {"stray b", "a</b>b"},
      {"void end tag", "<img src=\"a.jpg\"></img>b"},
      {"stray cell end", "<table><tr><td>a</td></td></tr></table>"},
      {"end of the page", "<p>a</p></body></html>"},
      // Misnested inline elements.
      {"b and i crossed", "<b><i>a</b></i>b"},
      {"b across a paragraph", "<b>1<p>2</b>3</p>"},
      {"a around a div", "<a href=\"#\"><div>x</a>y</div>"},
      {"a inside a", "<a href=\"#1\">a<a href=\"#2\">b</a>"},
      {"many bs", "<b><b><b><b>x</b></b></b></b>y"},
      {"font across cells", "<table><tr><td><font>a</td><td>b</font></td></tr></table>"},
      {"text in a table", "<table>a<tr><td>b</td></tr></table>"},
      {"div in a table", "<table><div>a</div><tr><td>b</td></tr></table>"},
      // Raw text and comments.
      {"end tags in a script", "<script>var s = \"</div></b>\";</script><p>a</p>"},
      {"tags in a style", "<style>.a{color:red}</style><div>a</div>"},
      {"tags in a textarea", "<textarea></div><b></textarea>after"},
      {"tags in a comment", "<!-- </div> --><p>a</p>"},
      {"title", "<title>a</b></title>b"},
      // Foreign content.
      {"svg", "<svg><circle r=\"1\"/><g><path d=\"M0 0\"/></g></svg>after"},
      {"svg left open", "<svg><g>a"},
      {"html in svg", "<svg><g><p>a</p></g></svg>"},
      {"math", "<math><mi>x</mi><mtext><b>y</b></mtext></math>after"},
      {"foreign object", "<svg><foreignObject><div>a</div></foreignObject><text>b</text></svg>"},
      {"svg title", "<svg><title>a<b>b</b></title></svg>c"},
      // Tables as sliced exports and templates write them.
      {"sliced export",
       "<table id=\"Table_01\" width=\"950\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n<tr>\r\n"
       "<td><img id=\"img1\" src=\"images/a_01.jpg\" width=\"475\" height=\"100\" alt=\"\"></td>\r\n"
       "<td><a href=\"#\"><img src=\"images/a_02.jpg\" width=\"475\" height=\"100\" alt=\"\"></a></td>\r\n"
       "</tr>\r\n</table>"},
      {"caption and sections",
       "<table><caption>c<b>d</caption><colgroup><col><col></colgroup><thead><tr><th>h</thead>"
       "<tbody><tr><td>a</tbody><tfoot><tr><td>f</table>"},
      {"col without colgroup", "<table><col><tr><td>a</td></tr></table>"},
      {"nested tables", "<table><tr><td><table><tr><td>a</td></tr></table>b</td></tr></table>"},
      {"table inside table", "<table><tr><td>a<table><tr><td>b</table></table>"},
      {"stray table end", "<div>a</table>b</div>"},
      {"form in a table", "<table><form><tr><td><input name=\"q\"></td></tr></form></table>"},
      {"hidden input in a table", "<table><input type=\"hidden\" name=\"a\"><input name=\"b\"><tr><td>c</table>"},
      {"link in a table row", "<table><tr><a href=\"#\">x</a><td>y</td></tr></table>"},
      {"select in a table", "<table><tr><td><select><option>a<td>b</table>"},
      {"comment and blanks in a table", "<table> <!-- c --> <tr> <td>a</td> </tr> </table>"},
      // The adoption agency's harder cases.
      {"a around p and b", "<a href=\"#\"><p><b>x</a>y</p>"},
      {"b around div and i", "<b><div><i>x</b>y</i></div>"},
      {"b around deep divs", "<b><div><div><div><div><div>x</b>y</div></div></div></div></div>"},
      {"formatting in deep formatting",
       "<b><i><u><s><em><div>x</b>y</div></em></s></u></i>"},
      {"a in a table cell", "<a href=\"#\"><table><tr><td>x</a>y</td></tr></table>"},
      // Blocks and their closing by others.
      {"lists nested", "<ul><li>a<ul><li>b</ul><li>c</ul>"},
      {"button in button", "<button>a<button>b</button>"},
      {"heading in heading", "<h2>a<h3>b</h3></h2>"},
      {"p in button", "<button><p>a</button>b"},
      {"stray form end", "</form><p>a</p>"},
      {"form in form", "<form><form><input></form></form>"},
      {"marquee with formatting", "<marquee><b>a</marquee>b"},
      {"object left open", "<object data=\"a.swf\"><param name=\"a\" value=\"b\"><b>x"},
      {"ruby", "<ruby>a<rt>b<rp>(<rt>c</ruby>"},
      {"image", "<image src=\"a.jpg\">b"},
      {"br pair", "a<br></br>b"},
      {"pre", "<pre>\na</pre>"},
      // Raw text elements of other kinds.
      {"noscript", "<noscript><div>a</div></noscript>b"},
      {"iframe", "<iframe src=\"https://a.com/\"><b>x</iframe>y"},
      {"xmp", "<p>a<xmp><b></xmp>c"},
      {"script left open", "<script>var a = 1;"},
      {"style left open", "<style>.a{}"},
      // A pasted page.
      {"whole page", "<html><head><title>t</title></head><body bgcolor=\"#eee\"><div>a</div></body></html>"},
      {"body in the middle", "<div>a</div><body leftmargin=\"0\"><div>b</div>"},
      {"frameset", "<frameset><frame src=\"a.htm\"></frameset>x"},
      {"head contents", "<head><meta charset=\"utf-8\"><link rel=\"stylesheet\" href=\"a.css\"></head>x"},
  };
  // Decoded as UTF-8 because some blocks hold Chinese text.
  for (const auto &row : kBlocks) QTest::newRow(row[0]) << QString::fromUtf8(row[1]);
}

void BlockTreeEngineTest::treeAsTheEngineBuildsIt() {
  QFETCH(QString, block);
  // Both sides get the text as MemoText gives it back, so a change it makes to the block can't
  // show up as a difference between the trees.
  const std::string text = check::MemoText(block.toStdString()).text();
  const check::BlockTree tree(text);
  const QString expected = engineOutline(text);
  // Checked apart from the comparison, so that a timeout or a failed script is reported as such
  // and not as a wrong tree.
  QVERIFY2(!expected.isEmpty(), "the engine built no page");
  // Put together in the layout the script returns: the verdict's line, then the outline with a
  // newline after its last line. For the closed div row the block adds a div line, a p line two
  // spaces deeper and the quoted a two deeper again. An empty swallowing() must go with intact;
  // anything in it, with damaged.
  const QString ours = QString::fromUtf8(tree.swallowing().empty() ? "intact\n" : "damaged\n") +
                       QString::fromStdString(tree.outline());
  QCOMPARE(ours, expected);
}

// Makes the application object before the test object; a web engine profile can't be created
// without one.
QTEST_MAIN(BlockTreeEngineTest)
#include "block_tree_engine_test.moc"
