#include "check/tidy_document.h"

#include <tidy/tidybuffio.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace check {

namespace {

// Reports tidy may make before its work is taken to have run away: a fixed
// allowance, then a few per byte read. Ordinary markup, faulty or not, makes
// well under one report per byte.
constexpr std::size_t kReportAllowance = 10000;
constexpr std::size_t kReportsPerByte = 4;

std::mutex &TidyLock() {
  static std::mutex lock;
  return lock;
}

// Whether tidy must see the end of the text now; marks the feed cut when
// text is left unread.
bool Ended(TidyDocument::Feed &feed) {
  if (feed.cut) return true;
  if (feed.at >= feed.limit || feed.at >= feed.text.size()) {
    feed.cut = feed.at < feed.text.size();
    return true;
  }
  if (feed.reports > kReportAllowance + kReportsPerByte * feed.at) {
    feed.cut = true;
    return true;
  }
  return false;
}

int TIDY_CALL GetByte(void *data) {
  auto &feed = *static_cast<TidyDocument::Feed *>(data);
  if (Ended(feed)) return EOF;
  return static_cast<unsigned char>(feed.text[feed.at++]);
}

void TIDY_CALL UngetByte(void *data, byte) {
  auto &feed = *static_cast<TidyDocument::Feed *>(data);
  if (feed.at > 0) --feed.at;
}

Bool TIDY_CALL IsEnd(void *data) { return Ended(*static_cast<TidyDocument::Feed *>(data)) ? yes : no; }

void FreeBuffer(TidyBuffer *buffer) {
  tidyBufFree(buffer);
  delete buffer;
}

}  // namespace

Bool TIDY_CALL TidyDocument::Keep(TidyMessage message) {
  auto *document = static_cast<TidyDocument *>(tidyGetAppData(tidyGetMessageDoc(message)));
  ++document->feed.reports;
  const unsigned code = tidyGetMessageCode(message);
  if (std::find(document->keptCodes.begin(), document->keptCodes.end(), code) != document->keptCodes.end()) {
    TidyReport report;
    report.code = code;
    report.position = {tidyGetMessageLine(message), tidyGetMessageColumn(message)};
    report.consumed = document->feed.at;
    report.afterCut = document->feed.cut;
    for (TidyIterator it = tidyGetMessageArguments(message); it;) {
      TidyMessageArgument argument = tidyGetNextMessageArgument(message, &it);
      if (tidyGetArgType(message, &argument) == tidyFormatType_STRING) {
        const char *value = tidyGetArgValueString(message, &argument);
        report.arguments.emplace_back(value ? value : "");
      }
    }
    document->kept.push_back(std::move(report));
  }
  // Nothing reaches tidy's own output.
  return no;
}

TidyDocument::TidyDocument(std::string_view text, std::size_t limit, std::initializer_list<unsigned> keptCodes)
    : keptCodes(keptCodes), errors(new TidyBuffer, &FreeBuffer), doc(nullptr, &tidyRelease) {
  feed.text = text;
  feed.limit = limit;
  tidyBufInit(errors.get());

  static std::once_flag languageChosen;
  std::call_once(languageChosen, [] { tidySetLanguage("en"); });

  const std::lock_guard<std::mutex> lock(TidyLock());
  doc.reset(tidyCreate());
  TidyDoc tdoc = doc.get();
  tidySetAppData(tdoc, this);
  tidySetErrorBuffer(tdoc, errors.get());
  tidySetMessageCallback(tdoc, &TidyDocument::Keep);
  tidyOptSetValue(tdoc, TidyInCharEncoding, "utf8");
  tidyOptSetBool(tdoc, TidyKeepTabs, yes);
  tidyOptSetBool(tdoc, TidyDropEmptyElems, no);
  tidyOptSetBool(tdoc, TidyDropEmptyParas, no);
  tidyOptSetInt(tdoc, TidyDuplicateAttrs, TidyKeepFirst);
  tidyOptSetBool(tdoc, TidyFixBackslash, no);
  tidyOptSetBool(tdoc, TidyFixUri, no);
  tidyOptSetBool(tdoc, TidyCoerceEndTags, no);
  tidyOptSetInt(tdoc, TidyUseCustomTags, TidyCustomInline);
  tidyOptSetBool(tdoc, TidyQuiet, yes);
  tidyOptSetBool(tdoc, TidyShowWarnings, no);
  tidyOptSetBool(tdoc, TidyShowInfo, no);

  TidyInputSource source;
  tidyInitSource(&source, &feed, &GetByte, &UngetByte, &IsEnd);
  tidyParseSource(tdoc, &source);
}

TidyDocument::~TidyDocument() = default;

}  // namespace check
