#ifndef PANE_LINK_OPENING_PAGE_H_
#define PANE_LINK_OPENING_PAGE_H_

#include <QWebEnginePage>

// LinkOpeningPage
//
// The pane's page. A link or a form that opens a new window (the hot words
// and the search form do, with target="_blank") opens its web address in the
// user's default browser instead; a search form's fields go into that
// address's query, since the browser is given an address, not a form.
// Navigation inside the pane is as usual, and nothing is added to the pages
// it loads.
class LinkOpeningPage : public QWebEnginePage {
  Q_OBJECT

 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  QWebEnginePage *createWindow(WebWindowType type) override;
};

#endif  // PANE_LINK_OPENING_PAGE_H_
